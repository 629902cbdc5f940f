// The page's start, which the build writes into index.html's head: it
// fetches the module and the page's script once the first of the page's
// preloads has come (at once, they would slow the fonts the first frame
// waits for; at the page's load, they would wait a round trip more),
// holds the player's taps and keys on the window the build drew into the
// page until the module has adopted it (kuorina.js answers them then, in
// order), and says in the page's own words why the game cannot start
// where it cannot.
"use strict";

globalThis.kuorinaPageStart = (() => {
    const MESSAGES = {
        browser: "このブラウザーではゲームを動かせません（WebAssembly に対応していません）。新しいブラウザーで開いてください。",
        failed: "ゲームを読み込めませんでした。通信の状態を確かめてから、ページを再読み込みしてください。",
        slow: "ゲームの読み込みに時間がかかっています。通信の状態を確かめてから、ページを再読み込みしてください。",
    };
    // How long the module and the script may take before the page says so:
    // a slow phone link's first visit takes a few seconds.
    const ANSWER_WITHIN_MS = 20_000;
    // The events the module answers (kuorina.js listens for the same), which
    // are held until it runs.
    const HELD_EVENTS = ["pointerdown", "pointermove", "pointerup", "pointercancel", "contextmenu", "keydown"];

    const root = document.documentElement;
    let failure = null; // the message shown, while the game cannot start
    let running = false;
    let module = null;
    let timer = 0;
    let held = [];
    let drawn = null;
    let selectAtClick = null; // the text box this press gives the focus

    function show(text) {
        const message = document.getElementById("kuorina-message");
        if (message) message.textContent = text;
        else document.addEventListener("DOMContentLoaded", () => show(text), { once: true });
    }

    // The game cannot start: its message alone, not a window that cannot be
    // played (kuorina.css). What the player did meanwhile is let go.
    function fail(kind) {
        if (running) return;
        failure = kind;
        held = [];
        clearTimeout(timer);
        root.classList.add("kuorina-failed");
        show(MESSAGES[kind]);
    }

    function load() {
        if (module || failure === "browser") return;
        module = fetch("kuorina.wasm");
        // kuorina.js reads the response and tells a failure; until it runs, none is unhandled.
        module.catch(() => {});
        // Imported, not set as a script element's source: a host that asks
        // for Trusted Types (require-trusted-types-for 'script') takes an
        // import as its script-src allows, with no policy of the page's.
        import("./kuorina.js").catch(() => fail("failed"));
    }

    const inWindow = (node) => node instanceof Element && node.closest(".window") !== null;
    const textBox = (node) => node instanceof HTMLInputElement;

    // An event before the module runs: held with where the window was, and
    // kept from doing what the module would not let it do (web_window.cpp):
    // it walks the window's own Tab order, its boxes take no key (which
    // would scroll the page), it has no context menu but over its text
    // boxes, and a text box that a click gives the focus selects its text,
    // so that what the player types there meanwhile replaces it.
    function hold(event) {
        if (failure || running) return;
        if (event.type === "pointermove" && event.button < 0) return; // no button changed
        const target = event.target;
        if (event.type === "pointerdown") selectAtClick = textBox(target) && document.activeElement !== target ? target : null;
        if (event.type === "keydown" && !event.isComposing &&
            (event.key === "Tab" || (inWindow(target) && !textBox(target) && !(target instanceof HTMLButtonElement)))) {
            event.preventDefault();
        }
        if (event.type === "contextmenu" && inWindow(target) && !textBox(target)) event.preventDefault();
        held.push({ event, origin: document.querySelector(".window")?.getBoundingClientRect(), focus: document.activeElement });
    }

    function holdClick(event) {
        if (failure || running) return;
        const focus = document.activeElement;
        if (event.currentTarget === selectAtClick) selectAtClick.select();
        selectAtClick = null;
        held.push({ event, id: event.currentTarget.kuorinaId, focus });
    }

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        // Nothing is fetched that could not run.
        fail("browser");
    } else {
        timer = setTimeout(() => fail("slow"), ANSWER_WITHIN_MS);
        // Once the first of the page's preloads (the fonts, the cover its
        // screen shows) has come, or failed to: on a slow link the module's
        // round trip then passes while the fonts' last bytes come in. Should
        // none be seen, at the page's load.
        try {
            const preloads = new PerformanceObserver((list) => {
                const preloaded = new Set([...document.querySelectorAll('link[rel="preload"]')].map((link) => link.href));
                if (!list.getEntries().some((entry) => preloaded.has(entry.name))) return;
                preloads.disconnect();
                load();
            });
            preloads.observe({ type: "resource", buffered: true });
        } catch {
            // A browser that cannot watch its files load: at the page's load, then.
        }
        addEventListener("load", load, { once: true });
        for (const type of HELD_EVENTS) document.addEventListener(type, hold);
    }

    return {
        // The window's markup is in the page (index.html, right after it):
        // its elements are the module's by their ids, in the page's order,
        // and those it takes clicks on hold theirs. (The one it focuses is
        // the markup's autofocus.)
        windowDrawn({ roots, ids, clicks }) {
            const tops = [];
            let node = document.currentScript;
            while (tops.length < roots && (node = node.previousElementSibling)) {
                if (node.localName !== "style") tops.unshift(node);
            }
            const elements = tops.flatMap((top) => [top, ...top.querySelectorAll("*")]);
            const byId = new Map();
            elements.forEach((element, i) => {
                element.kuorinaId = ids[i];
                byId.set(ids[i], element);
            });
            const clicking = new Set(clicks.map((id) => byId.get(id)));
            for (const element of clicking) element.addEventListener("click", holdClick);
            drawn = { roots: tops, byId, clicking, sheet: document.getElementById("kuorina-first-frame"), heldClick: holdClick };
        },
        // The module's response, once asked for.
        module: () => module,
        // kuorina.js takes the page over: the window as drawn, and the events
        // held until now, which it answers; from here on its own listeners hear them.
        takeOver() {
            for (const type of HELD_EVENTS) document.removeEventListener(type, hold);
            const events = held;
            held = [];
            return { drawn, events };
        },
        // Whether the module runs the window (kuorina.js has taken it over).
        get running() {
            return running;
        },
        // The game runs: a message of a slow start gives way to it.
        ran() {
            running = true;
            clearTimeout(timer);
            if (failure === "slow") {
                failure = null;
                root.classList.remove("kuorina-failed");
                show("");
            }
        },
        fail,
    };
})();
