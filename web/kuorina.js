// The page's side of the game: the few page calls the WebAssembly module
// makes (kuorina.wasm holds the game and every decision of the window), and
// the page's events handed to the module's exported functions. No framework.
"use strict";

(() => {
    const FAILURE_TEXT = "ゲームを読み込めませんでした。ページを再読み込みしてください。";
    const TAGS = ["div", "input", "button"];
    const BUTTON_BITS = [1, 4, 2, 8, 16]; // PointerEvent.button to its bit in .buttons
    const BEEP_SECONDS = 0.12;
    const BEEP_GAP_SECONDS = 0.06;
    // Misses faster than the tones wait their turn, but only a few: more
    // would go on sounding long after the clicks.
    const BEEPS_WAITING_AT_MOST = 3;
    const BEEP_TIMES_KEPT = 8;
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

    function beep() {
        if (testHooks) testHooks.beeps += 1;
        try {
            audio ??= new AudioContext();
            if (audio.state === "suspended") audio.resume().catch(() => {});
            // Two beeps of one click are heard as two: each starts after the last.
            const start = Math.max(audio.currentTime, nextBeepAt);
            if (start - audio.currentTime > BEEPS_WAITING_AT_MOST * (BEEP_SECONDS + BEEP_GAP_SECONDS)) return;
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
            if (testHooks) {
                testHooks.beepTimes.push([start, start + BEEP_SECONDS]);
                if (testHooks.beepTimes.length > BEEP_TIMES_KEPT) testHooks.beepTimes.shift();
            }
        } catch {
            // No sound on this page: the game goes on in silence.
        }
    }

    const nodeOf = (id) => (id < 0 ? document.body : nodes[id]);

    const pageCalls = {
        create(id, parent, tag) {
            const node = document.createElement(TAGS[tag]);
            node.kuorinaId = id;
            nodes[id] = node;
            // The page's own parts that follow the window (its aids) stay after it.
            nodeOf(parent).insertBefore(node, parent < 0 ? document.getElementById("kuorina-aids") : null);
        },
        adopt(id, name, nameLength) {
            const node = document.getElementById(text(name, nameLength));
            if (!node) return 0;
            node.kuorinaId = id;
            nodes[id] = node;
            return 1;
        },
        setStyle(id, name, nameLength, value, valueLength) {
            nodeOf(id).style.setProperty(text(name, nameLength), text(value, valueLength));
        },
        setText(id, pointer, length) {
            const node = nodes[id];
            const value = text(pointer, length);
            if (!(node instanceof HTMLInputElement)) {
                node.textContent = value;
                return;
            }
            const { selectionStart: start, selectionEnd: end } = node;
            const all = end > start && start === 0 && end === node.value.length;
            node.value = value;
            if (document.activeElement !== node) return;
            if (all) node.setSelectionRange(0, value.length);
            else node.setSelectionRange(Math.min(start, value.length), Math.min(end, value.length));
        },
        setAttribute(id, name, nameLength, value, valueLength) {
            nodeOf(id).setAttribute(text(name, nameLength), text(value, valueLength));
        },
        removeAttribute(id, name, nameLength) {
            nodeOf(id).removeAttribute(text(name, nameLength));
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
        setTitle(pointer, length) {
            document.title = text(pointer, length);
        },
        focus(id) {
            nodes[id].focus({ preventScroll: true });
        },
        blur(id) {
            nodes[id].blur();
        },
        reveal(id) {
            nodes[id].scrollIntoView({ block: "nearest", inline: "nearest" });
        },
        // Only the elements the module names listen for clicks: a screen
        // reader calls every element under a click listener clickable.
        takeClicks(id) {
            nodes[id].addEventListener("click", (event) => exports.kuorina_click(id, event.detail));
        },
        focused: () => (document.activeElement ? idOf(document.activeElement) : -1),
        select(id) {
            nodes[id].select();
        },
        readText(id, fold, pointer, capacity) {
            let value = nodes[id].value ?? "";
            if (fold) value = value.normalize("NFKC");
            const encoded = encoder.encode(value);
            if (encoded.length <= capacity) bytes().set(encoded, pointer);
            return encoded.length;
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
        beep,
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

    function position(event) {
        const rect = windowNode().getBoundingClientRect();
        return [event.clientX - rect.left, event.clientY - rect.top];
    }

    const KINDS = { mouse: 0, pen: 1, touch: 2 };

    function pointerDown(event) {
        const [x, y] = position(event);
        const capture = exports.kuorina_pointer_down(idOf(event.target), event.button, x, y, event.timeStamp,
            KINDS[event.pointerType] ?? 0);
        if (capture && event.target.setPointerCapture) event.target.setPointerCapture(event.pointerId);
    }

    function pointerUp(event) {
        const [x, y] = position(event);
        exports.kuorina_pointer_up(event.button, x, y, event.buttons);
    }

    // What the module arranges the page for: the layout viewport, which an
    // on-screen keyboard and a pinch zoom leave alone, and the pointer.
    const coarsePointer = matchMedia("(pointer: coarse)");
    function viewport() {
        const root = document.documentElement;
        return [root.clientWidth, root.clientHeight, coarsePointer.matches ? 1 : 0];
    }

    function listen() {
        // Only the primary pointer plays, as a desktop's one mouse does.
        document.addEventListener("pointerdown", (event) => {
            if (event.isPrimary) pointerDown(event);
        });
        document.addEventListener("pointermove", (event) => {
            // Another button pressed or released while one is held.
            if (!event.isPrimary || event.button < 0) return;
            if (event.buttons & (BUTTON_BITS[event.button] ?? 0)) pointerDown(event);
            else pointerUp(event);
        });
        document.addEventListener("pointerup", (event) => {
            if (event.isPrimary) pointerUp(event);
        });
        document.addEventListener("pointercancel", (event) => {
            if (event.isPrimary) exports.kuorina_pointer_cancel();
        });
        document.addEventListener("contextmenu", (event) => {
            if (exports.kuorina_context_menu(idOf(event.target))) event.preventDefault();
        });
        document.addEventListener("keydown", (event) => {
            if (event.isComposing) return; // the input method's own keys, such as the Enter that commits
            const key = encoder.encode(event.key);
            // The scratch may grow the module's memory: take its view after.
            const scratch = exports.kuorina_scratch(key.length);
            bytes().set(key, scratch);
            const modifiers = (event.shiftKey ? KEY_SHIFT : 0) |
                (event.ctrlKey || event.altKey || event.metaKey ? KEY_SHORTCUT : 0) | (event.repeat ? KEY_REPEAT : 0);
            if (exports.kuorina_key(idOf(event.target), key.length, modifiers)) event.preventDefault();
        });
        document.addEventListener("focusin", (event) => exports.kuorina_focus(idOf(event.target)));
        document.addEventListener("visibilitychange", () => {
            if (document.visibilityState === "visible") exports.kuorina_visible();
        });
        const resize = () => exports.kuorina_resize(...viewport(), idOf(document.activeElement));
        window.addEventListener("resize", resize);
        coarsePointer.addEventListener("change", resize);
        window.visualViewport?.addEventListener("resize", () =>
            exports.kuorina_visual_viewport(idOf(document.activeElement)));
    }

    function fail(error) {
        const message = document.getElementById("kuorina-message");
        if (message) message.textContent = FAILURE_TEXT;
        throw error;
    }

    async function load() {
        const imports = { page: pageCalls, wasi_snapshot_preview1: wasi };
        const response = await fetch("kuorina.wasm");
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
        document.getElementById("kuorina-message")?.remove();
        exports.kuorina_start(...viewport());
        listen();
    }

    if ("serviceWorker" in navigator) navigator.serviceWorker.register("service-worker.js").catch(() => {});
    load().catch(fail);
})();
