// The page's side of the game: the few page calls the WebAssembly module
// makes (kuorina.wasm holds the game and every decision of the window), and
// the page's events handed to the module's exported functions. No framework.
// The page's start (page_start.js, in index.html) has fetched the module and
// drawn the window's first frame, which the module adopts (adopt()).
"use strict";

(() => {
    const start = globalThis.kuorinaPageStart;
    const TAGS = ["div", "input", "button"];
    const BUTTON_BITS = [1, 4, 2, 8, 16]; // PointerEvent.button to its bit in .buttons
    const BEEP_SECONDS = 0.12;
    const BEEP_GAP_SECONDS = 0.06;
    // Misses faster than the tones wait their turn, but only a few: more
    // would go on sounding long after the clicks.
    const BEEPS_WAITING_AT_MOST = 3;
    const BEEP_TIMES_KEPT = 8;
    // The page's own words beside the game, each told once in a polite note,
    // in characters the window's texts already bring into the font but one.
    const NEW_VERSION_TEXT = "ゲームが新しくなりました。問題セットで新しいゲームになります（このゲームはこのまま遊べます）。";
    const NO_OFFLINE_TEXT = "このページは、つながっていない時には遊べません。つながっている間は、このまま遊べます。";
    const NOTE_SECONDS = 20;
    // The text of the number box at a press of 問題セット that a new
    // version takes over, for the new version's page to press it with.
    const SET_PUZZLE_KEY = "kuorina-set-puzzle";
    // How long a new version may take to take over before the page presses
    // 問題セット itself.
    const TAKE_OVER_MS = 5000;
    // The tab's game, kept for as long as the tab lives, under a name of this
    // copy of the game's folder: two copies on one site keep their own.
    const KEPT_GAME = `kuorina-game ${new URL(".", location.href).pathname}`;
    // What a key's event tells the module besides the key (kuorina_key).
    const KEY_SHIFT = 1;
    const KEY_SHORTCUT = 2; // Control, Alt or Meta held
    const KEY_REPEAT = 4;

    const nodes = [];
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    let exports = null;
    let timer = 0;
    let audio = null;
    let nextBeepAt = 0;
    let waitingStarts = []; // when the tones not yet sounding start
    let waitingWorker = null; // a new version's worker, waiting to take over

    // What the tests read of the page, only when it runs the tests' module
    // (see load()): the module's exports, the beeps it asked for, when the
    // last few tones start and stop, and whether its timer is armed.
    let testHooks = null;

    function bytes() {
        return new Uint8Array(exports.memory.buffer);
    }
    function text(pointer, length) {
        return decoder.decode(bytes().subarray(pointer, pointer + length));
    }
    // A text into the module's buffer as UTF-8 where it fits; its whole length.
    function written(value, pointer, capacity) {
        const encoded = encoder.encode(value);
        if (encoded.length <= capacity) bytes().set(encoded, pointer);
        return encoded.length;
    }

    function beep() {
        if (testHooks) testHooks.beeps += 1;
        try {
            audio ??= new AudioContext();
            if (audio.state === "suspended") audio.resume().catch(() => {});
            // Two beeps of one click are heard as two: each starts after the
            // last. The tones waiting are counted, not measured out in
            // seconds, whose sums never quite come round.
            const now = audio.currentTime;
            waitingStarts = waitingStarts.filter((at) => at > now);
            const start = Math.max(now, nextBeepAt);
            if (start > now && waitingStarts.length >= BEEPS_WAITING_AT_MOST) return;
            const oscillator = audio.createOscillator();
            const gain = audio.createGain();
            oscillator.type = "sine";
            oscillator.frequency.value = 880;
            gain.gain.setValueAtTime(0.2, start);
            gain.gain.exponentialRampToValueAtTime(0.001, start + BEEP_SECONDS);
            oscillator.connect(gain).connect(audio.destination);
            // A tone's nodes let go of each other once it has sounded, or
            // the browser keeps every tone of the game.
            oscillator.addEventListener("ended", () => {
                oscillator.disconnect();
                gain.disconnect();
            }, { once: true });
            oscillator.start(start);
            oscillator.stop(start + BEEP_SECONDS);
            nextBeepAt = start + BEEP_SECONDS + BEEP_GAP_SECONDS;
            if (start > now) waitingStarts.push(start);
            if (testHooks) {
                testHooks.beepTimes.push([start, start + BEEP_SECONDS]);
                if (testHooks.beepTimes.length > BEEP_TIMES_KEPT) testHooks.beepTimes.shift();
            }
        } catch {
            // No sound on this page: the game goes on in silence.
        }
    }

    const nodeOf = (id) => (id < 0 ? document.body : nodes[id]);

    // Only the elements the module names listen for clicks: a screen
    // reader calls every element under a click listener clickable.
    const clickListeners = [];
    const clickListener = (id) => (clickListeners[id] ??= (event) => exports.kuorina_click(id, event.detail));

    // Where the window's elements that the module puts into the body go: in
    // the place of the first frame's, if the module has made them afresh.
    let bodyPlace = null;
    // The first frame's arrangements, while they place the elements they place.
    let firstFrame = null;
    // While the module answers the events held before it ran: the element
    // that had the focus when each came, which the module asks for.
    let heldFocus;

    // The page calls that make and write the window's elements.
    const making = {
        create(id, parent, tag) {
            const node = document.createElement(TAGS[tag]);
            node.kuorinaId = id;
            nodes[id] = node;
            // The page's own parts that follow the window (its aids) stay after
            // it, and a window made afresh stands where the first frame stood.
            if (parent < 0) document.body.insertBefore(node, bodyPlace ?? document.getElementById("kuorina-aids"));
            else nodeOf(parent).appendChild(node);
        },
        removeAttribute(id, name) {
            nodeOf(id).removeAttribute(name);
        },
        setStyle(id, name, value) {
            const node = nodeOf(id);
            if (firstFrame?.places(node, name)) firstFrame.drop();
            node.style.setProperty(name, value);
        },
        setText(id, value) {
            const node = nodes[id];
            if (!(node instanceof HTMLInputElement)) {
                node.textContent = value;
                return;
            }
            // A focused box keeps the player's selection, or its caret,
            // where the game writes it (the time box at each tick).
            const { selectionStart: start, selectionEnd: end } = node;
            const all = end > start && start === 0 && end === node.value.length;
            node.value = value;
            if (document.activeElement !== node) return;
            if (all) node.setSelectionRange(0, value.length);
            else node.setSelectionRange(Math.min(start, value.length), Math.min(end, value.length));
        },
        setAttribute(id, name, value) {
            nodeOf(id).setAttribute(name, value);
        },
        setTitle(value) {
            document.title = value;
        },
        takeClicks(id) {
            nodes[id].addEventListener("click", clickListener(id));
        },
        focus(id) {
            nodes[id].focus({ preventScroll: true });
        },
    };
    // Making, or while the module adopts the first frame, taking it over.
    let builder = making;

    const pageCalls = {
        create: (id, parent, tag) => builder.create(id, parent, tag),
        setStyle(id, name, nameLength, value, valueLength) {
            builder.setStyle(id, text(name, nameLength), text(value, valueLength));
        },
        setText(id, pointer, length) {
            builder.setText(id, text(pointer, length));
        },
        setAttribute(id, name, nameLength, value, valueLength) {
            builder.setAttribute(id, text(name, nameLength), text(value, valueLength));
        },
        removeAttribute(id, name, nameLength) {
            builder.removeAttribute(id, text(name, nameLength));
        },
        setTitle(pointer, length) {
            builder.setTitle(text(pointer, length));
        },
        focus: (id) => builder.focus(id),
        // The page's own elements beside the window, which the module takes
        // over by their ids in the page's markup: the aids' switches.
        adopt(id, name, nameLength) {
            const node = document.getElementById(text(name, nameLength));
            if (!node) return 0;
            node.kuorinaId = id;
            nodes[id] = node;
            return 1;
        },
        setChecked(id, checked) {
            nodes[id].checked = checked !== 0;
        },
        checked: (id) => (nodes[id].checked ? 1 : 0),
        takeChanges(id) {
            nodes[id].addEventListener("change", (event) => exports.kuorina_switch(id, event.target.checked ? 1 : 0));
        },
        // A browser may refuse its store (a private window, storage turned
        // off, a full quota): then nothing is kept, and the module says so.
        readSetting(key, keyLength) {
            try {
                const value = localStorage.getItem(text(key, keyLength));
                return value === null ? -1 : Number(value === "1");
            } catch {
                return -1;
            }
        },
        writeSetting(key, keyLength, on) {
            try {
                localStorage.setItem(text(key, keyLength), on ? "1" : "0");
                return 1;
            } catch {
                return 0;
            }
        },
        blur(id) {
            nodes[id].blur();
        },
        reveal(id) {
            nodes[id].scrollIntoView({ block: "nearest", inline: "nearest" });
        },
        takeClicks: (id) => builder.takeClicks(id),
        focused() {
            const node = heldFocus === undefined ? document.activeElement : heldFocus;
            return node ? idOf(node) : -1;
        },
        select(id) {
            // A held click's box that the player has left since keeps the focus where it went.
            if (heldFocus === undefined || document.activeElement === nodes[id]) nodes[id].select();
        },
        readText(id, fold, pointer, capacity) {
            let value = nodes[id].value ?? "";
            if (fold) value = value.normalize("NFKC");
            return written(value, pointer, capacity);
        },
        armTimer(delay) {
            clearTimeout(timer);
            timer = setTimeout(() => {
                timer = 0;
                exports.kuorina_timer();
            }, Math.max(0, delay));
        },
        stopTimer() {
            clearTimeout(timer);
            timer = 0;
        },
        now: () => performance.now(),
        wallClock: () => Date.now(),
        scrollLeft: () => window.scrollX,
        scrollTop: () => window.scrollY,
        scrollTo(left, top) {
            window.scrollTo(left, top);
        },
        // A browser that keeps nothing (storage switched off, full) plays on
        // without; a game it could not keep replaces no older one.
        keep(pointer, length) {
            try {
                sessionStorage.setItem(KEPT_GAME, text(pointer, length));
            } catch {
                try {
                    sessionStorage.removeItem(KEPT_GAME);
                } catch {
                    // Nothing kept, nothing to forget.
                }
            }
        },
        readKept(pointer, capacity) {
            let kept = "";
            try {
                kept = sessionStorage.getItem(KEPT_GAME) ?? "";
            } catch {
                // Nothing kept: a fresh game.
            }
            return written(kept, pointer, capacity);
        },
        beep,
        // At a press of 問題セット, while a new version waits: the page goes
        // over to it, and its page presses 問題セット with the same text.
        takeNewVersion(pointer, length) {
            if (waitingWorker?.state !== "installed") return 0;
            const typed = text(pointer, length);
            try {
                sessionStorage.setItem(SET_PUZZLE_KEY, typed);
            } catch {
                return 0; // no storage to carry the press over: this page sets the puzzle
            }
            const worker = waitingWorker;
            waitingWorker = null;
            takeOver(worker, () => location.reload(), () => {
                sessionStorage.removeItem(SET_PUZZLE_KEY);
                setPuzzleWith(typed);
            });
            return 1;
        },
    };

    // The few WASI calls the C library may make: a message it writes (an
    // abort's) goes to the console; nothing else is there.
    const wasi = {
        fd_write(fd, iovs, count, written) {
            const view = new DataView(exports.memory.buffer);
            let message = "";
            let total = 0;
            for (let i = 0; i < count; i++) {
                const base = view.getUint32(iovs + 8 * i, true);
                const length = view.getUint32(iovs + 8 * i + 4, true);
                message += text(base, length);
                total += length;
            }
            view.setUint32(written, total, true);
            if (message.trim() !== "") console.error(message);
            return 0;
        },
        fd_close: () => 0,
        fd_seek: () => 70, // ESPIPE
        fd_fdstat_get: () => 8, // EBADF
        environ_sizes_get(count, size) {
            const view = new DataView(exports.memory.buffer);
            view.setUint32(count, 0, true);
            view.setUint32(size, 0, true);
            return 0;
        },
        environ_get: () => 0,
        proc_exit(code) {
            throw new Error(`kuorina.wasm stopped (${code})`);
        },
    };

    function idOf(node) {
        for (let at = node; at; at = at.parentNode) {
            if (at.kuorinaId !== undefined) return at.kuorinaId;
        }
        return -1;
    }

    function windowNode() {
        return document.querySelector(".window");
    }

    // `origin`: the window's corner when the event came, for an event the
    // page's start held; else where it is now.
    function position(event, origin = windowNode().getBoundingClientRect()) {
        return [event.clientX - origin.left, event.clientY - origin.top];
    }

    const KINDS = { mouse: 0, pen: 1, touch: 2 };

    function pointerDown(event, origin) {
        const [x, y] = position(event, origin);
        const capture = exports.kuorina_pointer_down(idOf(event.target), event.button, x, y, event.timeStamp,
            KINDS[event.pointerType] ?? 0);
        if (!capture || !event.target.setPointerCapture) return;
        try {
            event.target.setPointerCapture(event.pointerId);
        } catch {
            // A held press whose pointer has gone since: nothing to capture.
        }
    }

    function pointerUp(event, origin) {
        const [x, y] = position(event, origin);
        exports.kuorina_pointer_up(event.button, x, y, event.buttons);
    }

    // What the module arranges the page for: the layout viewport, which an
    // on-screen keyboard and a pinch zoom leave alone, the pointer, and what
    // the browser does to the page's width and its texts, read from a probe
    // nobody sees: a classic scrollbar's width (0 where scrollbars overlay
    // the page), the text size against the standard 16 px (a text of 10 rem,
    // which also tells of a change), and the smallest text the browser draws
    // (a text of 1 px against the same of 100 px: not every browser says so
    // in its computed style).
    const coarsePointer = matchMedia("(pointer: coarse)");
    let probeNode = null;
    function probe() {
        if (probeNode) return probeNode;
        probeNode = document.createElement("div");
        probeNode.className = "probe";
        probeNode.setAttribute("aria-hidden", "true");
        probeNode.append(document.createElement("div"), document.createElement("span"), document.createElement("span"));
        probeNode.lastChild.textContent = probeNode.children[1].textContent = "00000";
        document.body.append(probeNode);
        return probeNode;
    }
    function viewport() {
        const root = document.documentElement;
        const box = probe();
        const [large, smallest, reference] = box.children;
        const scrollbar = box.offsetWidth - box.clientWidth;
        // The width without the scrollbar the page may show now: the module
        // takes a scrollbar's width off where its page scrolls.
        const shown = Math.min(Math.max(innerWidth - root.clientWidth, 0), scrollbar);
        const width = (node) => node.getBoundingClientRect().width;
        // Browsers offer minimum font sizes in whole pixels; the widths are
        // laid out in 64ths of one.
        const minimumFont = Math.round((100 * width(smallest)) / width(reference));
        return [root.clientWidth + shown, root.clientHeight, coarsePointer.matches ? 1 : 0, scrollbar,
            parseFloat(getComputedStyle(large).fontSize) / 160, minimumFont];
    }

    // The page's events the module answers, as they come or as the page's
    // start held them. Only the primary pointer plays, as a desktop's one
    // mouse does.
    const answers = {
        pointerdown(event, origin) {
            if (event.isPrimary) pointerDown(event, origin);
        },
        pointermove(event, origin) {
            // Another button pressed or released while one is held.
            if (!event.isPrimary || event.button < 0) return;
            if (event.buttons & (BUTTON_BITS[event.button] ?? 0)) pointerDown(event, origin);
            else pointerUp(event, origin);
        },
        pointerup(event, origin) {
            if (event.isPrimary) pointerUp(event, origin);
        },
        pointercancel(event) {
            if (event.isPrimary) exports.kuorina_pointer_cancel();
        },
        contextmenu(event) {
            if (exports.kuorina_context_menu(idOf(event.target))) event.preventDefault();
        },
        keydown(event) {
            if (event.isComposing) return; // the input method's own keys, such as the Enter that commits
            const key = encoder.encode(event.key);
            // The scratch may grow the module's memory: take its view after.
            const scratch = exports.kuorina_scratch(key.length);
            bytes().set(key, scratch);
            const modifiers = (event.shiftKey ? KEY_SHIFT : 0) |
                (event.ctrlKey || event.altKey || event.metaKey ? KEY_SHORTCUT : 0) | (event.repeat ? KEY_REPEAT : 0);
            if (exports.kuorina_key(idOf(event.target), key.length, modifiers)) event.preventDefault();
        },
    };

    function listen() {
        for (const [type, answer] of Object.entries(answers)) document.addEventListener(type, (event) => answer(event));
        document.addEventListener("focusin", (event) => exports.kuorina_focus(idOf(event.target)));
        // A hidden tab may be dropped without a word: the tab keeps its game first.
        document.addEventListener("visibilitychange", () => {
            if (document.visibilityState === "visible") exports.kuorina_visible();
            else exports.kuorina_hidden();
        });
        window.addEventListener("pagehide", () => exports.kuorina_hidden());
        const resize = () => {
            // The module places the elements for another viewport itself.
            if (firstFrame && String(viewport()) !== firstFrame.viewport) firstFrame.drop();
            exports.kuorina_resize(...viewport(), idOf(document.activeElement));
        };
        window.addEventListener("resize", resize);
        coarsePointer.addEventListener("change", resize);
        // The browser's text size changing resizes the probe's larger text.
        if ("ResizeObserver" in window) new ResizeObserver(resize).observe(probe().firstElementChild);
        window.visualViewport?.addEventListener("resize", () => exports.kuorina_visual_viewport(
            idOf(document.activeElement), visualViewport.height * visualViewport.scale));
    }

    // 問題セット pressed with `typed` in the number box.
    function setPuzzleWith(typed) {
        const encoded = encoder.encode(typed);
        const scratch = exports.kuorina_scratch(encoded.length);
        bytes().set(encoded, scratch);
        exports.kuorina_set_puzzle(encoded.length);
    }

    // A press of 問題セット that the last version's page handed over.
    function pressHandedOver() {
        let typed = null;
        try {
            typed = sessionStorage.getItem(SET_PUZZLE_KEY);
            sessionStorage.removeItem(SET_PUZZLE_KEY);
        } catch {
            // No storage: nothing was handed over.
        }
        if (typed !== null) setPuzzleWith(typed);
    }

    // The page's polite word to the player, beside the game: a live region
    // of its own at the foot of the screen, made a moment before it speaks
    // (a region that comes with its text is not always heard), and gone
    // after a while or a tap.
    function tell(message) {
        const note = document.createElement("p");
        note.className = "note";
        note.setAttribute("role", "status");
        document.body.append(note);
        const done = () => note.remove();
        note.addEventListener("click", done);
        setTimeout(() => {
            note.textContent = message;
            setTimeout(done, NOTE_SECONDS * 1000);
        }, 250);
    }

    // The worker's script, named through a Trusted Types policy where the
    // page's host asks for one (require-trusted-types-for 'script').
    function workerScript() {
        const file = "service-worker.js";
        if (!globalThis.trustedTypes) return file;
        const policy = trustedTypes.createPolicy("kuorina", {
            createScriptURL(url) {
                if (url !== file) throw new TypeError(`${url} is not the game's worker`);
                return url;
            },
        });
        return policy.createScriptURL(file);
    }

    // Asks the waiting worker to take over: `taken` runs once it has, or
    // `orElse`, where given, if it has not within TAKE_OVER_MS.
    function takeOver(worker, taken, orElse) {
        let settled = false;
        const settle = (then) => () => {
            if (settled) return;
            settled = true;
            then();
        };
        navigator.serviceWorker.addEventListener("controllerchange", settle(taken), { once: true });
        worker.postMessage("take over");
        if (orElse) setTimeout(settle(orElse), TAKE_OVER_MS);
    }

    // A new version of the site, its worker installed and waiting. Files are
    // never swapped under a game: at a load with no game under way it takes
    // over at once; otherwise the player is told, once, and it takes over at
    // the next press of 問題セット (takeNewVersion) or the next load with no
    // game under way (a reload that brings a kept game back has one).
    let toldOfNewVersion = false;
    function newVersion(worker, atLoad) {
        if (atLoad && !exports.kuorina_game_under_way()) {
            // The page loads afresh from the new files, unless a game has
            // begun in the moment that took: the next load is the new one's.
            takeOver(worker, () => {
                if (!exports.kuorina_game_under_way()) location.reload();
            });
            return;
        }
        waitingWorker = worker;
        exports.kuorina_new_version_waiting();
        if (!toldOfNewVersion) tell(NEW_VERSION_TEXT);
        toldOfNewVersion = true;
    }

    function watchForNewVersions(registration) {
        // Only a page the worker already serves has an older version to leave.
        if (!navigator.serviceWorker.controller) return;
        if (registration.waiting) newVersion(registration.waiting, true);
        const installing = (worker) => worker?.addEventListener("statechange", () => {
            if (worker.state === "installed") newVersion(worker, false);
        });
        installing(registration.installing);
        registration.addEventListener("updatefound", () => installing(registration.installing));
    }

    // Offline play: the worker that keeps the site's files. A registration
    // the browser refuses leaves the game playing, and the player told.
    async function keepForOffline(loaded) {
        let registration;
        try {
            registration = await navigator.serviceWorker.register(workerScript());
        } catch (error) {
            console.error("The game's service worker could not be registered: no offline play.", error);
            tell(NO_OFFLINE_TEXT);
            return;
        }
        if (!registration || !(await loaded)) return;
        watchForNewVersions(registration);
    }

    // --- The first frame, adopted -------------------------------------------
    //
    // The build drew the window into the page as the module makes it
    // (web/write_page.mjs), the phones' arrangements under media queries of
    // its own stylesheet. As the module starts, each page call that would
    // make or write an element is checked against the element drawn there
    // instead; the first that does not match, or anything drawn that the
    // module did not make, and the first frame goes, and what the module
    // asked for so far is made afresh. A style that the first frame's
    // stylesheet sets for an arrangement is written as it comes: while that
    // stylesheet shows the same boxes as the module's own places, it goes
    // on showing them, so that no pixel moves, until the module places an
    // element again or the viewport changes.

    // What the first frame's stylesheet sets, element by element.
    function firstFramePlaces(sheet) {
        const places = new Map();
        for (const group of sheet?.sheet?.cssRules ?? []) {
            for (const rule of group.cssRules ?? []) {
                if (!rule.selectorText) continue;
                for (const node of document.querySelectorAll(rule.selectorText)) {
                    const names = places.get(node) ?? new Set();
                    for (const name of rule.style) names.add(name);
                    places.set(node, names);
                }
            }
        }
        return places;
    }

    // Whether one of the first frame's arrangements is in force.
    const firstFrameInForce = (sheet) =>
        [...sheet.sheet.cssRules].some((group) => group.conditionText && matchMedia(group.conditionText).matches);

    // Whether the first frame's stylesheet shows the boxes the module's own
    // places give (to the 1/64 px the module rounds to).
    function firstFrameAgrees(sheet) {
        const boxes = () => nodes.map((node) => node.getBoundingClientRect());
        const shown = boxes();
        sheet.sheet.disabled = true;
        const own = boxes();
        sheet.sheet.disabled = false;
        const near = (a, b) => Math.abs(a - b) <= 0.1;
        return shown.every((box, i) => ["left", "top", "width", "height"].every((side) => near(box[side], own[i][side])));
    }

    function adopt(drawn, run) {
        const calls = [];
        const places = firstFramePlaces(drawn.sheet);
        const lastChild = new Map();
        const written = new Map(); // what the module wrote of each element
        const probe = document.createElement("div");
        const writtenOf = (node) => written.get(node) ?? { attributes: new Set(), styles: new Set(), children: 0 };
        const check = {
            create(id, parent, tag) {
                const node = drawn.byId.get(id);
                const under = nodeOf(parent);
                const previous = lastChild.get(under) ?? null;
                if (!node || !under || node.localName !== TAGS[tag] || node.parentNode !== under ||
                    ((previous !== null || parent >= 0) && node.previousElementSibling !== previous)) return false;
                lastChild.set(under, node);
                nodes[id] = node;
                written.set(node, writtenOf(node));
                if (parent >= 0) written.get(under).children += 1;
                return true;
            },
            setStyle(id, name, value) {
                const node = nodeOf(id);
                if (node !== document.body && !written.has(node)) return false;
                if (node !== document.body) written.get(node).styles.add(name);
                if (places.get(node)?.has(name)) {
                    node.style.setProperty(name, value);
                    return true;
                }
                probe.style.setProperty(name, value);
                const same = probe.style.getPropertyValue(name) === node.style.getPropertyValue(name);
                probe.style.removeProperty(name);
                return same;
            },
            setText(id, value) {
                const node = nodes[id];
                if (!node) return false;
                written.get(node).text = true;
                if (node instanceof HTMLInputElement) return node.defaultValue === value;
                return node.textContent === value && node.childNodes.length <= 1;
            },
            setAttribute(id, name, value) {
                const node = nodeOf(id);
                if (node !== document.body && !written.has(node)) return false;
                if (node !== document.body) written.get(node).attributes.add(name);
                return node.getAttribute(name) === value;
            },
            removeAttribute(id, name) {
                const node = nodeOf(id);
                if (!written.has(node)) return false;
                written.get(node).attributes.delete(name);
                return !node.hasAttribute(name);
            },
            setTitle: (value) => document.title === value,
            takeClicks(id) {
                const node = nodes[id];
                if (!drawn.clicking.has(node)) return false;
                node.removeEventListener("click", drawn.heldClick);
                drawn.clicking.delete(node);
                making.takeClicks(id);
                return true;
            },
            // The markup's autofocus gave it from the first frame; or the
            // player has moved it since.
            focus(id) {
                const node = nodes[id];
                if (!node) return false;
                written.get(node).focused = true;
                if (!document.activeElement || document.activeElement === document.body) making.focus(id);
                return true;
            },
        };

        // Anything drawn that the module did not make or write as drawn.
        const whole = () => drawn.clicking.size === 0 && [...drawn.byId.values()].every((node) => {
            const { attributes, styles, children, text, focused } = written.get(node) ?? {};
            if (!attributes) return false;
            const input = node instanceof HTMLInputElement;
            const markupOnly = (name) => name === "style" || (input && name === "value") || (focused && name === "autofocus");
            return [...node.attributes].every(({ name }) => markupOnly(name) || attributes.has(name)) &&
                [...node.style].every((name) => styles.has(name)) &&
                node.children.length === children && (text || input || node.childNodes.length === children);
        });

        const rebuild = () => {
            bodyPlace = drawn.roots.at(-1).nextSibling;
            for (const top of drawn.roots) top.remove();
            drawn.sheet?.remove();
            nodes.length = 0;
            builder = making;
            for (const [name, args] of calls) making[name](...args);
        };

        // Each call is kept, for the window to be made afresh from them all
        // at the first that finds the drawn one otherwise.
        builder = Object.fromEntries(Object.keys(making).map((name) => [name, (...args) => {
            calls.push([name, args]);
            if (!check[name](...args)) rebuild();
        }]));
        run();
        if (builder === making) return; // made afresh
        builder = making;
        if (!whole()) {
            rebuild();
            return;
        }
        // A text box's text is its value, as the module makes it, not the
        // markup's default (whatever the player has typed stays); the focus
        // is the page's now, not the markup's.
        for (const node of drawn.byId.values()) {
            node.removeAttribute("autofocus");
            if (!(node instanceof HTMLInputElement)) continue;
            node.value = node.value; // its own now: the markup's default can go
            node.removeAttribute("value");
        }
        if (!drawn.sheet || !firstFrameInForce(drawn.sheet)) {
            drawn.sheet?.remove();
            return;
        }
        firstFrame = {
            viewport: String(viewport()),
            places: (node, name) => places.get(node)?.has(name) ?? false,
            drop() {
                drawn.sheet.remove();
                firstFrame = null;
            },
        };
        // Once the frame is drawn, not before it: measuring lays the page out twice.
        requestAnimationFrame(() => setTimeout(() => {
            if (firstFrame && !firstFrameAgrees(drawn.sheet)) firstFrame.drop();
        }));
    }

    function fail(error) {
        start?.fail("failed");
        throw error;
    }

    async function load() {
        const imports = { page: pageCalls, wasi_snapshot_preview1: wasi };
        const response = await (start?.module() ?? fetch("kuorina.wasm"));
        if (!response.ok) throw new Error(`kuorina.wasm: ${response.status}`);
        let result;
        try {
            result = await WebAssembly.instantiateStreaming(response.clone(), imports);
        } catch {
            // A server that calls the module something else than
            // application/wasm: the same response's bytes, not a second download.
            result = await WebAssembly.instantiate(await response.arrayBuffer(), imports);
        }
        exports = result.instance.exports;
        if (exports.kuorina_test_json) {
            testHooks = { exports, beeps: 0, beepTimes: [], timerArmed: () => timer !== 0 };
            globalThis.kuorinaPage = testHooks;
        }
        exports._initialize?.();
        // The window's markup is all in the page.
        if (document.readyState === "loading") {
            await new Promise((parsed) => document.addEventListener("DOMContentLoaded", parsed, { once: true }));
        }
        const { drawn, events } = start?.takeOver() ?? { drawn: null, events: [] };
        if (drawn) adopt(drawn, () => exports.kuorina_start(...viewport()));
        else exports.kuorina_start(...viewport());
        // The first frame is the window as it starts: the aids and the tab's game come after.
        exports.kuorina_take_up_kept();
        document.documentElement.classList.add("game-runs");
        listen();
        pressHandedOver();
        // What the player did before the module ran, in order.
        try {
            for (const { event, origin, id, focus } of events) {
                heldFocus = focus;
                if (event.type === "click") clickListener(id)(event);
                else answers[event.type](event, origin);
            }
        } finally {
            heldFocus = undefined;
        }
        start?.ran();
    }

    const started = load();
    started.catch(fail);
    if ("serviceWorker" in navigator) keepForOffline(started.then(() => true, () => false));
})();
