// The tests' module (build/web/test/kuorina-test.wasm) in node, on a page
// of plain objects: what the module makes and writes is kept, and the test
// sends it the page's events and moves its clock.
import { readFile } from "node:fs/promises";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { LAYOUT } from "./expected.mjs";

const ROOT = resolve(fileURLToPath(import.meta.url), "../../..");
export const TEST_MODULE = process.env.KUORINA_WEB_TEST_MODULE ?? join(ROOT, "build/web/test/kuorina-test.wasm");

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export async function loadModule() {
    const bytes = await readFile(TEST_MODULE);
    const nodes = [];
    const page = { nodes, body: { style: {}, attributes: {} }, creates: 0, time: 0, timerAt: null, beeps: 0, focused: -1,
        selected: -1, title: "", consoleErrors: [], kept: "" };
    const nodeOf = (id) => (id < 0 ? page.body : nodes[id]);
    let exports;
    const memory = () => new Uint8Array(exports.memory.buffer);
    const text = (pointer, length) => decoder.decode(memory().subarray(pointer, pointer + length));
    const written = (value, pointer, capacity) => {
        const encoded = encoder.encode(value);
        if (encoded.length <= capacity) memory().set(encoded, pointer);
        return encoded.length;
    };
    const imports = {
        page: {
            create(id, parent, tag) {
                page.creates += 1;
                nodes[id] = { id, parent, tag, style: {}, attributes: {}, text: "", value: "", writes: 0, clicks: false };
            },
            setStyle(id, name, nameLength, value, valueLength) {
                nodeOf(id).style[text(name, nameLength)] = text(value, valueLength);
            },
            setText(id, pointer, length) {
                const node = nodes[id];
                if (node.tag === 1) node.value = text(pointer, length);
                else node.text = text(pointer, length);
                node.writes += 1;
            },
            setAttribute(id, name, nameLength, value, valueLength) {
                nodeOf(id).attributes[text(name, nameLength)] = text(value, valueLength);
            },
            removeAttribute(id, name, nameLength) {
                delete nodeOf(id).attributes[text(name, nameLength)];
            },
            setTitle(pointer, length) {
                page.title = text(pointer, length);
            },
            // A page without the site's markup: no switches of the aids, no store.
            adopt: () => 0,
            setChecked() {},
            checked: () => 0,
            takeChanges() {},
            readSetting: () => -1,
            writeSetting: () => 0,
            focus(id) {
                page.focused = id;
            },
            blur(id) {
                if (page.focused === id) page.focused = -1;
            },
            reveal() {},
            takeClicks(id) {
                nodes[id].clicks = true;
            },
            focused: () => page.focused,
            select(id) {
                page.selected = id;
            },
            readText(id, fold, pointer, capacity) {
                let value = nodes[id].value;
                if (fold) value = value.normalize("NFKC");
                return written(value, pointer, capacity);
            },
            // The tab's kept game, which these tests leave to the page's.
            keep(pointer, length) {
                page.kept = text(pointer, length);
            },
            readKept: (pointer, capacity) => written(page.kept, pointer, capacity),
            wallClock: () => Date.UTC(2026, 11, 1, 9) + page.time,
            scrollLeft: () => 0,
            scrollTop: () => 0,
            scrollTo() {},
            armTimer(delay) {
                page.timerAt = page.time + Math.max(0, delay);
            },
            stopTimer() {
                page.timerAt = null;
            },
            now: () => page.time,
            beep() {
                page.beeps += 1;
            },
            takeNewVersion: () => 0, // no new version of the site waits here
        },
        wasi_snapshot_preview1: {
            fd_write(fd, iovs, count, written) {
                const view = new DataView(exports.memory.buffer);
                let total = 0;
                for (let i = 0; i < count; i++) {
                    const base = view.getUint32(iovs + 8 * i, true);
                    const length = view.getUint32(iovs + 8 * i + 4, true);
                    page.consoleErrors.push(text(base, length));
                    total += length;
                }
                view.setUint32(written, total, true);
                return 0;
            },
            fd_close: () => 0,
            fd_seek: () => 70,
            fd_fdstat_get: () => 8,
            environ_sizes_get(count, size) {
                const view = new DataView(exports.memory.buffer);
                view.setUint32(count, 0, true);
                view.setUint32(size, 0, true);
                return 0;
            },
            environ_get: () => 0,
            proc_exit(code) {
                throw new Error(`the module stopped (${code})`);
            },
        },
    };
    const { instance } = await WebAssembly.instantiate(bytes, imports);
    exports = instance.exports;
    exports._initialize();

    const json = (what) => {
        const pointer = exports.kuorina_test_json(what);
        return JSON.parse(text(pointer, exports.kuorina_test_json_length()));
    };
    const writeScratch = (value) => {
        const encoded = encoder.encode(value);
        memory().set(encoded, exports.kuorina_scratch(encoded.length));
        return encoded.length;
    };

    exports.kuorina_start(1024, 768, 0, 0, 1, 0);
    exports.kuorina_take_up_kept();
    const layout = LAYOUT;
    const byName = (name) => layout.named[name];
    const centre = (id) => {
        const element = layout.elements[id];
        return [element.left + element.width / 2, element.top + element.height / 2];
    };

    const game = {
        exports,
        page,
        layout,
        nodes,
        state: () => json(1),
        typedNumbers: () => json(2),
        puzzles: () => json(3),
        readNumber(folded) {
            return exports.kuorina_test_read_number(writeScratch(folded));
        },
        writeNumber(value) {
            const pointer = exports.kuorina_test_write_number(value);
            return JSON.parse(text(pointer, exports.kuorina_test_json_length()));
        },
        stepNumber(folded, up) {
            const length = writeScratch(folded);
            const pointer = exports.kuorina_test_step_number(length, up ? 1 : 0);
            return JSON.parse(text(pointer, exports.kuorina_test_json_length()));
        },
        // A press and release of a mouse button in the middle of a box,
        // with the click event the browser sends after the primary's
        // release (a count of one): on the box, which holds the pointer
        // wherever the release is, where the box listens for clicks.
        clickBox(id, { button = 0, releaseAt } = {}) {
            const [x, y] = centre(id);
            exports.kuorina_pointer_down(id, button, x, y, page.time, 0);
            const [ux, uy] = releaseAt ?? [x, y];
            exports.kuorina_pointer_up(button, ux, uy, 0);
            if (button === 0 && nodes[id].clicks) exports.kuorina_click(id, 1);
            page.time += 600; // no double click
        },
        // A click that no pointer made: the keyboard's or a screen reader's.
        clickButton(name) {
            exports.kuorina_click(byName(name), 0);
        },
        typeNumber(value) {
            nodes[byName("Text1")].value = value;
        },
        // The page's clock moves on by ms, running the timer as it falls due.
        advance(ms) {
            const end = page.time + ms;
            while (page.timerAt !== null && page.timerAt <= end) {
                page.time = Math.max(page.time, page.timerAt);
                page.timerAt = null;
                exports.kuorina_timer();
            }
            page.time = end;
        },
        byName,
        centre,
    };
    return game;
}

// Plays puzzle `number` (1..10) to its end by its solution.
export function fillBoard(game, number) {
    const puzzle = game.puzzles()[number - 1];
    for (let cell = 0; cell < 25; cell++) {
        if (puzzle.givens[cell] >= 0) continue;
        game.clickBox(game.layout.palette[puzzle.solution[cell]]);
        game.clickBox(game.layout.cells[cell]);
    }
}
