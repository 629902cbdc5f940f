// The player's aids on the page, in Chromium: the page's two switches
// (where they stand, what the browser's store keeps of them), the colours'
// marks as drawn, keyboard play through a whole game by keys alone with its
// focus rings, and whole games in forced colours and under the browser's
// automatic dark mode, each cell's drawn colour checked. Every expectation
// is written down here or in written_puzzles.mjs, never read from the module.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { chromium } from "playwright-core";
import { CHROMIUM_OPTIONS, openPage, pauseClock, sharedBrowser } from "./page_support.mjs";
import { COLOUR_RGB, EMPTY_RGB, PUZZLES, cellName } from "./written_puzzles.mjs";

const shared = sharedBrowser();
const AXE = await readFile(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf-8");

const MARKS_SWITCH = "色に字を添える";
const KEYS_SWITCH = "キーボードで遊ぶ";
const AIDS_HEADING = "遊び方の補助";
// What the browser's store keeps, by key, once a switch is turned.
const STORED = { [MARKS_SWITCH]: "kuorina.colourMarks", [KEYS_SWITCH]: "kuorina.keyboardPlay" };
const NOT_KEPT = "この切り替えを保存できませんでした。次に起動したときは元に戻ります。";

const BLACK = "rgb(0, 0, 0)";
const WHITE = "rgb(255, 255, 255)";
// Each palette colour's mark and its ink (black or white, whichever stands
// out more from the colour), by colour number − 1; the legend's two colours.
const MARKS = [["赤", BLACK], ["青", WHITE], ["黄", BLACK], ["緑", BLACK], ["水", BLACK]];
const DIAGONAL_MARK = ["対", BLACK];
const PLUS_MARK = ["＋", BLACK];
// The legend before the first puzzle: the diagonals' cells and squares, the
// central plus's; the centre cell is the plus's, its square the diagonals'.
const DIAGONAL_CELLS = [0, 4, 6, 8, 16, 18, 20, 24];
const PLUS_CELLS = [7, 11, 13, 17];
const CENTRE = 12;
// The border's inner ring as keyboard play's focus ring draws it, all round.
const RING_BORDER = "rgb(118, 118, 118)";

async function gamePage(options = {}) {
    const ui = await openPage(shared.browser, shared.site, { clock: true, ...options });
    await pauseClock(ui);
    return ui;
}

const nodeOf = (ui, id) => ui.page.evaluateHandle((which) =>
    [...document.querySelectorAll(".window *")].find((node) => node.kuorinaId === which), id);
const switchOf = (ui, name) => ui.page.getByRole("checkbox", { name });
// The focused element: the window's by its id in the table, the page's own by its element's id.
const focused = (ui) => ui.page.evaluate(() => document.activeElement?.id || (document.activeElement?.kuorinaId ?? -1));
const stored = (ui) => ui.page.evaluate(() => ({ ...localStorage }));
// Turns a switch with the mouse, then scrolls back to the window above it.
async function turn(ui, name) {
    await switchOf(ui, name).click();
    await ui.page.evaluate(() => scrollTo(0, 0));
}

async function reload(ui) {
    await ui.page.reload();
    await ui.page.waitForFunction(() => globalThis.kuorinaPage?.exports !== undefined);
    await ui.page.evaluate(() => document.fonts.ready);
}

// A colour's mark as drawn: the text of the box's generated content, its ink
// and size; null where the box draws none.
async function markOf(ui, id) {
    return (await nodeOf(ui, id)).evaluate((node) => {
        const style = getComputedStyle(node, "::before");
        if (style.content === "none" || style.content === "normal") return null;
        return { content: style.content, ink: style.color, size: style.fontSize };
    });
}
// The generated content of a mark, with the empty alternative text that keeps
// it from a screen reader.
const markContent = (mark) => `"${mark}" / ""`;

// How many of the pixels in a box's interior (four pixels in from its edge)
// are nearer `ink` than the box's own colour `colour`, both "rgb(r, g, b)".
async function inkPixelsIn(ui, id, colour, ink) {
    const [x, y] = await ui.point(id, 0, 0);
    const [right, bottom] = await ui.point(id, 1, 1);
    const points = [];
    for (let py = y + 4; py < bottom - 4; py++) for (let px = x + 4; px < right - 4; px++) points.push([px, py]);
    const channels = (text) => text.match(/\d+/g).map(Number);
    const distance = (a, b) => a.reduce((sum, value, i) => sum + Math.abs(value - b[i]), 0);
    return (await drawnAt(ui, points)).map(channels)
        .filter((pixel) => distance(pixel, channels(ink)) < distance(pixel, channels(colour))).length;
}

// The colours drawn at points of the page: a screenshot, read back pixel by pixel.
async function drawnAt(ui, points) {
    const png = await ui.page.screenshot();
    return ui.page.evaluate(async ({ data, points }) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        return points.map(([x, y]) => {
            const [r, g, b] = context.getImageData(Math.floor(x), Math.floor(y), 1, 1).data;
            return `rgb(${r}, ${g}, ${b})`;
        });
    }, { data: png.toString("base64"), points });
}

// The colours drawn in a box, from its right edge inwards along its middle
// row (where its border's inner ring is light): one pixel at each depth given.
async function ringsOf(ui, id, depths) {
    const [right, middle] = await ui.point(id, 1, 0.5);
    return drawnAt(ui, depths.map((depth) => [right - depth - 0.5, middle]));
}

test("the switches stand under the window as the page's own, a group named for the aids", async () => {
    for (const options of [{}, { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true },
        { viewport: { width: 740, height: 360 }, hasTouch: true, isMobile: true }]) {
        const ui = await openPage(shared.browser, shared.site, options);
        const what = JSON.stringify(options.viewport ?? "the desktop");
        const boxes = await ui.page.evaluate(() => {
            const rect = (node) => node.getBoundingClientRect().toJSON();
            return { window: rect(document.querySelector(".frame")), labels: [...document.querySelectorAll(".aids label")].map(rect),
                scrollWidth: document.scrollingElement.scrollWidth, width: document.documentElement.clientWidth };
        });
        assert.equal(boxes.labels.length, 2, what);
        for (const label of boxes.labels) {
            assert.ok(label.top >= boxes.window.bottom, `${what}: a switch under the window`);
            assert.ok(label.left >= 0 && label.right <= boxes.width, `${what}: a switch within the width`);
            assert.ok(label.height >= 44, `${what}: a switch ${label.height} px high`);
        }
        assert.equal(boxes.scrollWidth, boxes.width, `${what}: no sideways scroll`);
        const group = ui.page.getByRole("group", { name: AIDS_HEADING });
        for (const name of [MARKS_SWITCH, KEYS_SWITCH]) {
            assert.equal(await group.getByRole("checkbox", { name }).isChecked(), false, `${what}: ${name} off`);
        }
        await ui.close();
    }
});

test("a switch is kept only once the player turns it, and holds after a reload", async () => {
    const ui = await gamePage();
    const { page, layout } = ui;
    // A game played with the mouse and keys, the switches untouched: nothing is kept.
    await page.getByRole("button", { name: "問題セット" }).click();
    await ui.click(layout.palette[0]);
    await page.keyboard.press("Tab");
    await reload(ui);
    assert.deepEqual(await stored(ui), {}, "nothing kept by a player who never turned a switch");
    // The tab keeps its game, and nothing of the aids beside it.
    assert.deepEqual(await page.evaluate(() => Object.keys(sessionStorage).filter((key) => !key.startsWith("kuorina-game "))), []);
    // Turned on from the keyboard: Shift+Tab from the opening focus reaches the last switch.
    await page.keyboard.press("Shift+Tab");
    assert.equal(await focused(ui), "kuorina-aid-keyboardPlay");
    await page.keyboard.press("Space");
    assert.deepEqual(await stored(ui), { [STORED[KEYS_SWITCH]]: "1" });
    await switchOf(ui, MARKS_SWITCH).click();
    assert.deepEqual(await stored(ui), { [STORED[KEYS_SWITCH]]: "1", [STORED[MARKS_SWITCH]]: "1" });
    await reload(ui);
    for (const name of [MARKS_SWITCH, KEYS_SWITCH]) assert.equal(await switchOf(ui, name).isChecked(), true, name);
    assert.ok(await markOf(ui, layout.palette[0]), "the marks are drawn after the reload");
    // Off again, kept off.
    await switchOf(ui, MARKS_SWITCH).click();
    await reload(ui);
    assert.equal(await switchOf(ui, MARKS_SWITCH).isChecked(), false);
    assert.equal(await markOf(ui, layout.palette[0]), null);
    assert.deepEqual(await stored(ui), { [STORED[KEYS_SWITCH]]: "1", [STORED[MARKS_SWITCH]]: "0" });
    await ui.close();
});

test("a store that will not keep a switch leaves the aid on for the visit, and says so", async () => {
    const ui = await openPage(shared.browser, shared.site);
    await ui.page.evaluate(() => {
        Storage.prototype.setItem = () => {
            throw new DOMException("refused", "QuotaExceededError");
        };
    });
    const note = ui.page.locator("#kuorina-aids-note");
    assert.equal(await note.isVisible(), false, "no note before anything failed");
    await switchOf(ui, MARKS_SWITCH).click();
    assert.ok(await markOf(ui, ui.layout.palette[0]), "the marks are drawn");
    assert.equal(await note.textContent(), NOT_KEPT);
    assert.equal(await note.isVisible(), true);
    await ui.close();
});

test("with the marks on, each colour's box shows its mark in its ink, an empty one none, and a screen reader hears the same", async () => {
    const ui = await gamePage();
    const { page, layout } = ui;
    const axTree = async () => {
        const cdp = await page.context().newCDPSession(page);
        const { nodes } = await cdp.send("Accessibility.getFullAXTree");
        await cdp.detach();
        return nodes.filter((node) => !node.ignored).map((node) =>
            [node.role?.value, node.name?.value, node.description?.value, node.childIds?.length ?? 0]);
    };
    const window = await page.evaluate(() => document.querySelector(".frame").getBoundingClientRect().toJSON());
    const windowPixels = () => page.screenshot({ clip: { x: window.x, y: window.y, width: window.width, height: window.height } });
    const unmarked = await windowPixels();
    const heardUnmarked = await axTree();
    for (let slot = 0; slot < 5; slot++) {
        assert.equal(await inkPixelsIn(ui, layout.palette[slot], COLOUR_RGB[slot], MARKS[slot][1]), 0, "no mark while off");
    }
    await switchOf(ui, MARKS_SWITCH).click();
    // The legend before the first puzzle: on its diagonals and its plus, in
    // the cells' rims and in the answer squares; nothing on the plain cells.
    for (let cell = 0; cell < 25; cell++) {
        const onDiagonal = DIAGONAL_CELLS.includes(cell);
        const onPlus = PLUS_CELLS.includes(cell);
        const cellMark = onPlus || cell === CENTRE ? PLUS_MARK : onDiagonal ? DIAGONAL_MARK : null;
        const squareMark = onDiagonal || cell === CENTRE ? DIAGONAL_MARK : onPlus ? PLUS_MARK : null;
        for (const [id, mark, size] of [[layout.cells[cell], cellMark, "23px"], [layout.answers[cell], squareMark, "14px"]]) {
            assert.deepEqual(await markOf(ui, id), mark && { content: markContent(mark[0]), ink: mark[1], size }, `${cellName(cell)}: ${id}`);
        }
    }
    for (let slot = 0; slot < 5; slot++) {
        const [mark, ink] = MARKS[slot];
        assert.deepEqual(await markOf(ui, layout.palette[slot]), { content: markContent(mark), ink, size: "14px" }, mark);
    }
    assert.equal(await markOf(ui, layout.palette[5]), null, "the swatch before any choice");
    // A screen reader hears exactly what it heard without the marks.
    assert.deepEqual(await axTree(), heardUnmarked);
    // Every mark, and the switches' words, drawn from the page's own face, which holds their characters.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("DOM.enable");
    await cdp.send("CSS.enable");
    const { root } = await cdp.send("DOM.getDocument", { depth: -1, pierce: true });
    const drawnFrom = [];
    const walk = (node, inAids) => {
        const aids = inAids || node.attributes?.includes("kuorina-aids");
        for (const pseudo of node.pseudoElements ?? []) if (pseudo.pseudoType === "before") drawnFrom.push(pseudo.nodeId);
        if (aids && node.nodeType === 3 && node.nodeValue.trim() !== "") drawnFrom.push(node.parentId);
        for (const child of node.children ?? []) walk(child, aids);
    };
    walk(root, false);
    const faces = new Set();
    for (const nodeId of drawnFrom) {
        for (const font of (await cdp.send("CSS.getPlatformFontsForNode", { nodeId })).fonts) faces.add(font.familyName);
    }
    await cdp.detach();
    assert.ok(drawnFrom.length >= 31 + 3, `${drawnFrom.length} marks and words`);
    assert.deepEqual([...faces], ["Kuorina Gothic"]);
    // Drawn: each palette box shows its ink inside its border, which it shows nowhere without its mark.
    await page.evaluate(() => scrollTo(0, 0));
    for (let slot = 0; slot < 5; slot++) {
        const inks = await inkPixelsIn(ui, layout.palette[slot], COLOUR_RGB[slot], MARKS[slot][1]);
        assert.ok(inks >= 30, `${MARKS[slot][0]}: ${inks} pixels of its ink`);
    }

    // A puzzle: givens and placed colours show theirs, an empty cell none, the swatch the chosen colour's.
    await page.getByRole("button", { name: "問題セット" }).click();
    const { solution, givens } = PUZZLES[0];
    const empty = [...givens].findIndex((digit) => digit === "0");
    const given = [...givens].findIndex((digit) => digit !== "0");
    assert.equal(await markOf(ui, layout.cells[empty]), null, "an empty cell");
    const givenMark = MARKS[Number(givens[given]) - 1];
    assert.deepEqual(await markOf(ui, layout.cells[given]), { content: markContent(givenMark[0]), ink: givenMark[1], size: "23px" });
    for (let slot = 0; slot < 5; slot++) {
        await ui.click(layout.palette[slot]);
        await page.clock.runFor(600);
        const [mark, ink] = MARKS[slot];
        assert.deepEqual(await markOf(ui, layout.palette[5]), { content: markContent(mark), ink, size: "23px" }, `the swatch, ${mark}`);
    }
    const colour = Number(solution[empty]) - 1;
    await ui.click(layout.palette[colour]);
    await page.clock.runFor(600);
    await ui.click(layout.cells[empty]);
    assert.deepEqual(await markOf(ui, layout.cells[empty]), { content: markContent(MARKS[colour][0]), ink: MARKS[colour][1], size: "23px" });
    await page.getByRole("button", { name: "解答を見る" }).click();
    assert.deepEqual(await markOf(ui, layout.answers[empty]), { content: markContent(MARKS[colour][0]), ink: MARKS[colour][1], size: "14px" });
    await ui.check();

    // Switched off, a fresh window draws as if the marks had never been on:
    // a new tab of the same browser, which keeps the switch as turned and
    // starts its own game (a reload would bring this tab's game back).
    await switchOf(ui, MARKS_SWITCH).click();
    const next = await page.context().newPage();
    await next.goto(shared.site.url);
    await next.waitForFunction(() => globalThis.kuorinaPage?.exports !== undefined && globalThis.kuorinaPageStart?.running !== false);
    await next.evaluate(() => document.fonts.ready);
    assert.equal(await next.getByRole("checkbox", { name: MARKS_SWITCH }).isChecked(), false);
    await next.evaluate(() => {
        document.activeElement.blur();
        scrollTo(0, 0);
    });
    const nextPixels = await next.screenshot({ clip: { x: window.x, y: window.y, width: window.width, height: window.height } });
    assert.ok(nextPixels.equals(unmarked), "the window's pixels as before the marks");
    await ui.close();
});

test("on a phone, a mark's size follows its box's", async () => {
    const ui = await openPage(shared.browser, shared.site, { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true });
    const { layout } = ui;
    await switchOf(ui, MARKS_SWITCH).click();
    // The portrait arrangement at 360 px, at its own size: cells of 50, answer squares of 30, palette boxes of 44, the swatch 48.
    assert.equal((await markOf(ui, layout.cells[0])).size, "28px");
    assert.equal((await markOf(ui, layout.answers[0])).size, "17px");
    assert.equal((await markOf(ui, layout.palette[0])).size, "25px");
    await ui.page.getByRole("button", { name: "問題セット" }).click();
    await ui.page.touchscreen.tap(...(await ui.point(layout.palette[1])));
    assert.equal((await markOf(ui, layout.palette[5])).size, "27px");
    await ui.close();
});

// Presses `key` until `reached` holds, at most `most` times; how many it took.
async function pressUntil(ui, key, reached, most = 130) {
    for (let presses = 0; presses <= most; presses++) {
        if (await reached(await focused(ui))) return presses;
        await ui.page.keyboard.press(key);
    }
    assert.fail(`${key} ${most} times did not reach it`);
}

// The arrows that take the focus from cell `from` to cell `to`.
function arrowsBetween(from, to) {
    const rows = Math.floor(to / 5) - Math.floor(from / 5);
    const columns = (to % 5) - (from % 5);
    return [...Array(Math.abs(rows)).fill(rows > 0 ? "ArrowDown" : "ArrowUp"),
        ...Array(Math.abs(columns)).fill(columns > 0 ? "ArrowRight" : "ArrowLeft")];
}

test("with keyboard play, a whole game by keys alone from the opening focus", async () => {
    const ui = await gamePage();
    const { page, layout } = ui;
    const press = (key) => page.keyboard.press(key);
    const state = () => ui.state();
    const beeps = () => page.evaluate(() => globalThis.kuorinaPage.beeps);
    const isCell = (id) => layout.cells.includes(id);
    assert.equal(await focused(ui), layout.cells[0], "the opening focus");
    // Keyboard play on, from the keyboard: back from the first cell to the last switch.
    await press("Shift+Tab");
    await press("Space");
    assert.equal(await switchOf(ui, KEYS_SWITCH).isChecked(), true);

    // Puzzle 3 through the number box and 問題セット.
    await pressUntil(ui, "Shift+Tab", (id) => id === layout.named.Text1);
    await page.keyboard.type("3");
    for (let i = 0; i < 4; i++) await press("Shift+Tab");
    assert.equal(await focused(ui), layout.named.Command1);
    await press("Enter");
    const { solution, givens } = PUZZLES[2];
    assert.equal((await state()).lastNumber, 3);
    assert.equal((await state()).statusText, layout.statusNewGame);

    // Back to the board: Shift+Tab leaves the palette for the last cell.
    await pressUntil(ui, "Shift+Tab", isCell);
    let at = 24;
    assert.equal(await focused(ui), layout.cells[at]);
    const empties = [...givens].map((digit, cell) => (digit === "0" ? cell : -1)).filter((cell) => cell >= 0);
    const colourOf = (cell) => Number(solution[cell]) - 1;
    const goTo = async (cell) => {
        for (const arrow of arrowsBetween(at, cell)) await press(arrow);
        at = cell;
        assert.equal(await focused(ui), layout.cells[cell], `the focus on ${cellName(cell)}`);
    };

    // The first colour from the palette, by arrows and Space.
    const first = empties[0];
    await pressUntil(ui, "Tab", (id) => id === layout.palette[0]);
    for (let slot = 0; slot < colourOf(first); slot++) await press("ArrowRight");
    assert.equal(await focused(ui), layout.palette[colourOf(first)]);
    await press("Space");
    assert.equal((await state()).selectedSlot, colourOf(first));
    assert.equal((await state()).swatchColour, layout.elements[layout.palette[colourOf(first)]].background);
    // And the arrows run along to the swatch and stop there.
    for (let slot = colourOf(first); slot < 7; slot++) await press("ArrowRight");
    assert.equal(await focused(ui), layout.palette[5]);
    await pressUntil(ui, "Shift+Tab", isCell);
    await goTo(first);
    await press("Space");
    assert.equal((await state()).cellColour[first], COLOUR_RGB_HEX[colourOf(first)]);

    // A wrong colour is a miss, with its beep; the right one by its digit, placed with Enter.
    const second = empties[1];
    await goTo(second);
    await press(String(((colourOf(second) + 1) % 5) + 1));
    await press("Enter");
    assert.equal((await state()).missCount, 1);
    assert.equal(await beeps(), 1);
    await press(String(colourOf(second) + 1));
    await press("Enter");
    assert.equal((await state()).cellColour[second], COLOUR_RGB_HEX[colourOf(second)]);

    // The answers shown, by Tab to 解答を見る: the keys still reach the cells.
    await pressUntil(ui, "Tab", (id) => id === layout.named.Command2);
    await press("Space");
    assert.deepEqual((await state()).answerVisible, Array(25).fill(true));
    await pressUntil(ui, "Shift+Tab", (id) => layout.answers.includes(id) || isCell(id));
    assert.equal(await focused(ui), layout.answers[24], "Shift+Tab reaches the last square first");
    await press("Space"); // a square takes the key and does nothing, as its click
    assert.equal((await state()).missCount, 1);
    await press("ArrowUp"); // from a square to the cell above its own
    at = 19;
    assert.equal(await focused(ui), layout.cells[19]);

    // The rest, each colour by its digit, placed with Space while the squares show.
    const rest = empties.slice(2);
    for (const cell of rest) {
        if (cell === rest.at(-1)) await page.clock.runFor(65_000);
        await press(String(colourOf(cell) + 1));
        await goTo(cell);
        await press("Space");
    }
    const solved = await state();
    assert.deepEqual(solved.cellColour, [...solution].map((digit) => COLOUR_RGB_HEX[Number(digit) - 1]));
    assert.equal(solved.missCount, 1);
    assert.equal(solved.statusText, `${layout.statusSolvedPrefix} 0: 1: 5${layout.statusSolvedSuffix}`);
    assert.equal(solved.clockPeriod, 0);
    assert.equal(await beeps(), 2, "the miss and the success");

    // Again, and ten misses on a given cell: the tenth ends the game.
    await pressUntil(ui, "Tab", (id) => id === layout.named.Command1);
    await press("Enter");
    await pressUntil(ui, "Shift+Tab", (id) => layout.answers.includes(id) || isCell(id));
    await press("ArrowUp");
    at = 19;
    const given = [...givens].findIndex((digit) => digit !== "0");
    await goTo(given);
    for (let miss = 1; miss <= 10; miss++) {
        await press("Space");
        assert.equal((await state()).missCount, miss);
    }
    assert.equal((await state()).statusText, layout.statusTooManyMisses);
    await press("Space");
    assert.equal((await state()).missCount, 10, "no miss after the tenth");
    await ui.check();
    await ui.close();
});

// The palette's colours as the game's state writes them, by colour number − 1.
const COLOUR_RGB_HEX = ["#ff0000", "#0000ff", "#ffff00", "#00c000", "#00ffff"];

test("keyboard play's keys at the edges, in the text boxes, held down and with a shortcut's modifier", async () => {
    const ui = await gamePage();
    const { page, layout } = ui;
    await switchOf(ui, KEYS_SWITCH).click();
    await page.getByRole("button", { name: "問題セット" }).click();
    const focusOn = async (id) => (await nodeOf(ui, id)).evaluate((node) => node.focus());
    const cases = [
        // [what, focused before, keys, focused after]
        ["left from the first cell", layout.cells[0], ["ArrowLeft"], layout.cells[0]],
        ["up from the first cell", layout.cells[0], ["ArrowUp"], layout.cells[0]],
        ["down from the last cell", layout.cells[24], ["ArrowDown"], layout.cells[24]],
        ["right from the swatch", layout.palette[5], ["ArrowRight"], layout.palette[5]],
        ["left from red", layout.palette[0], ["ArrowLeft"], layout.palette[0]],
        ["down from a palette box", layout.palette[2], ["ArrowDown"], layout.palette[2]],
        ["a held arrow goes on", layout.cells[0], ["ArrowRight", "ArrowRight", "ArrowRight"], layout.cells[3]],
    ];
    for (const [what, from, keys, to] of cases) {
        await focusOn(from);
        for (const key of keys) await page.keyboard.press(key);
        assert.equal(await focused(ui), to, what);
        assert.equal(await page.evaluate(() => scrollY), 0, `${what}: no scroll`);
    }
    // A text box keeps its digits and its caret; the buttons keep their arrows' nothing.
    const box = page.getByRole("textbox", { name: "問題番号" });
    await box.fill("");
    await box.focus();
    await page.keyboard.type("12");
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.type("3");
    assert.equal(await box.inputValue(), "132");
    assert.equal((await ui.state()).selectedSlot, 0, "no colour chosen from the text box");
    // Control with a digit is the browser's (a tab's shortcut): no colour.
    await focusOn(layout.cells[0]);
    await page.keyboard.press("Control+2");
    assert.equal((await ui.state()).selectedSlot, 0);
    // Space held down on a cell: one click, one miss.
    const given = [...PUZZLES[0].givens].findIndex((digit) => digit !== "0");
    await focusOn(layout.cells[given]);
    await page.keyboard.down(" ");
    for (let repeat = 0; repeat < 3; repeat++) await page.keyboard.down(" ");
    await page.keyboard.up(" ");
    assert.equal((await ui.state()).missCount, 1);
    // Switched off, the boxes ignore keys again.
    await switchOf(ui, KEYS_SWITCH).click();
    await focusOn(layout.cells[given]);
    const before = await ui.state();
    for (const key of ["Space", "Enter", "ArrowDown", "3"]) await page.keyboard.press(key);
    assert.equal(await focused(ui), layout.cells[given]);
    assert.deepEqual({ ...(await ui.state()), events: 0, checked: 0 }, { ...before, events: 0, checked: 0 });
    await ui.check();
    await ui.close();
});

// Where a key moves the focus, the ring: two pixels just inside the box's
// two-pixel border (a button's one-pixel border), in the ink that stands out
// from the box, the border's inner ring dark beside it.
const RINGS = [
    { what: "a white cell of the legend", from: ["Picture1", 0], key: "ArrowRight", to: ["Picture1", 1], ink: BLACK, border: 2 },
    { what: "the grey swatch", from: ["Picture2", 4], key: "ArrowRight", to: ["Picture2", 9], ink: BLACK, border: 2 },
    { what: "the blue palette box", from: ["Picture2", 0], key: "ArrowRight", to: ["Picture2", 1], ink: WHITE, border: 2 },
    { what: "問題セット's red face", from: ["Picture2", 9], key: "Tab", to: ["Command1"], ink: BLACK, border: 1 },
    // A text box shows its ring whenever it has the focus, a click's too, as browsers have it.
    { what: "the number box", from: ["Command4"], key: "Tab", to: ["Text1"], ink: BLACK, border: 1, clicked: true },
];

test("keyboard play's focus ring shows where a key moved the focus, never after a click", async () => {
    const ui = await gamePage();
    const { page, layout } = ui;
    await turn(ui, KEYS_SWITCH);
    const id = (name, index = -1) => layout.elements.find((e) => e.name === name && e.index === index).id;
    const ring = async (element) => (await nodeOf(ui, element)).evaluate((node) => {
        const style = getComputedStyle(node);
        return { visible: node.matches(":focus-visible"), style: style.outlineStyle, width: style.outlineWidth,
            colour: style.outlineColor, offset: style.outlineOffset };
    });
    for (const { what, from, key, to, ink, border, clicked = false } of RINGS) {
        const target = id(...to);
        const unfocused = await ringsOf(ui, target, [1, border, border + 1]);
        // A click gives the focus without a ring, and the element draws as before.
        await page.mouse.click(...(await ui.point(target, 0.2, 0.2)));
        await page.clock.runFor(600);
        assert.equal(await focused(ui), target, `${what} clicked`);
        assert.equal((await ring(target)).visible, clicked, `${what} clicked`);
        if (!clicked) assert.deepEqual(await ringsOf(ui, target, [1, border, border + 1]), unfocused, `${what} clicked: no ring`);
        // A key that moves the focus there shows it.
        await (await nodeOf(ui, id(...from))).evaluate((node) => node.focus());
        await page.keyboard.press(key);
        assert.equal(await focused(ui), target, what);
        assert.deepEqual(await ring(target), { visible: true, style: "solid", width: "2px", colour: ink,
            offset: `-${border + 2}px` }, what);
        const drawn = await ringsOf(ui, target, [1, border, border + 1]);
        assert.deepEqual(drawn.slice(1), [ink, ink], `${what}: the ring drawn`);
        if (border === 2) assert.equal(drawn[0], RING_BORDER, `${what}: the border's inner ring beside it`);
    }
    await ui.close();
});

test("axe-core finds nothing but the design's own colour contrast with both aids on and a ring shown", async () => {
    const ui = await openPage(shared.browser, shared.site);
    const { page } = ui;
    await switchOf(ui, MARKS_SWITCH).click();
    await switchOf(ui, KEYS_SWITCH).click();
    await page.getByRole("button", { name: "問題セット" }).click();
    await (await nodeOf(ui, ui.layout.cells[0])).evaluate((node) => node.focus());
    await page.keyboard.press("ArrowDown");
    assert.equal(await page.evaluate(() => document.activeElement.matches(":focus-visible")), true);
    await page.addScriptTag({ content: AXE });
    const violations = await page.evaluate(async () => (await globalThis.axe.run(document)).violations.map((v) => v.id));
    assert.deepEqual(violations, ["color-contrast"]);
    await ui.close();
});

// A whole game of puzzle 1 by the mouse, each cell's drawn colour checked
// against the puzzle as written down after every placement.
async function playCheckingDrawnCells(ui) {
    const { page, layout } = ui;
    const cellPoints = await Promise.all(layout.cells.map((cell) => ui.point(cell, 0.3, 0.3)));
    const { solution, givens } = PUZZLES[0];
    const expected = [...givens].map((digit) => (digit === "0" ? EMPTY_RGB : COLOUR_RGB[Number(digit) - 1]));
    await page.getByRole("button", { name: "問題セット" }).click();
    assert.deepEqual(await drawnAt(ui, cellPoints), expected, "the board set up");
    for (let cell = 0; cell < 25; cell++) {
        if (givens[cell] !== "0") continue;
        await ui.click(layout.palette[Number(solution[cell]) - 1]);
        await page.clock.runFor(600);
        await ui.click(layout.cells[cell]);
        await page.clock.runFor(600);
        expected[cell] = COLOUR_RGB[Number(solution[cell]) - 1];
        assert.deepEqual(await drawnAt(ui, cellPoints), expected, `after ${cellName(cell)}`);
    }
    assert.match((await ui.state()).statusText, /^正解です。/);
    await ui.check();
}

test("in forced colours the game's colours stay, every other colour is the system's, and a whole game plays", async () => {
    const ui = await gamePage();
    const { page, layout } = ui;
    await page.emulateMedia({ forcedColors: "active" });
    // The content's colours keep theirs, exactly: the cells, the answer squares, the palette, the swatch and the cover.
    const kept = await page.evaluate(() => [...document.querySelectorAll(".window *")]
        .filter((node) => getComputedStyle(node).forcedColorAdjust === "none").map((node) => node.kuorinaId).sort((a, b) => a - b));
    assert.deepEqual(kept, [...layout.cells, ...layout.answers, ...layout.palette, layout.named.Picture4].sort((a, b) => a - b));
    // A label and a bar take the system's colours (the emulated theme's black on white).
    const title = layout.elements.find((e) => e.name === "Label9");
    const bar = layout.elements.find((e) => e.name === "Picture5");
    assert.deepEqual(await (await nodeOf(ui, title.id)).evaluate((node) => [getComputedStyle(node).color, getComputedStyle(node).backgroundColor]),
        [BLACK, WHITE]);
    const [barX, barY] = await ui.point(bar.id);
    assert.deepEqual(await drawnAt(ui, [[barX, barY]]), [BLACK], "a bar in the system's text colour");
    // The marks keep their ink with their colours.
    await switchOf(ui, MARKS_SWITCH).click();
    assert.equal((await markOf(ui, layout.palette[1])).ink, WHITE);
    await switchOf(ui, MARKS_SWITCH).click();
    await page.evaluate(() => scrollTo(0, 0));
    await playCheckingDrawnCells(ui);
    await ui.close();
});

test("under the browser's automatic dark mode the page keeps its own colours, and a whole game plays", async () => {
    // Chromium's dark mode for web contents, for a system that prefers dark.
    const browser = await chromium.launch({ ...CHROMIUM_OPTIONS,
        args: [...CHROMIUM_OPTIONS.args, "--enable-features=WebContentsForceDark"] });
    try {
        const plain = await (await browser.newContext({ colorScheme: "dark" })).newPage();
        await plain.setContent('<body style="margin:0;background:#efefef"><div style="width:50px;height:50px;background:#ffff00"></div></body>');
        const darkened = await drawnAt({ page: plain }, [[10, 10], [80, 80]]);
        assert.notDeepEqual(darkened, ["rgb(255, 255, 0)", "rgb(239, 239, 239)"], "the browser darkens a page that does not opt out");
        const ui = await openPage(browser, shared.site, { clock: true, colorScheme: "dark" });
        await pauseClock(ui);
        const [faceX, faceY] = await ui.point(ui.layout.named.Label3, 0, 0);
        assert.deepEqual(await drawnAt(ui, [[faceX - 2, faceY - 2]]), ["rgb(239, 239, 239)"], "the window's face");
        await playCheckingDrawnCells(ui);
        await ui.close();
    } finally {
        await browser.close();
    }
});
