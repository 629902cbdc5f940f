// The page in a second engine: Debian's Firefox ESR, driven through
// WebDriver BiDi by puppeteer-core. The window's boxes at their places at
// 100 %, every label broken into lines at the same characters as Chromium
// breaks it, a whole game played with Firefox's own mouse, and one by keys
// alone with keyboard play switched on.
import { after, before, test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import puppeteer from "puppeteer-core";
import { ELEMENTS } from "./expected.mjs";
import { launch, openPage, serve } from "./page_support.mjs";
import { COLOUR_RGB, PUZZLES } from "./written_puzzles.mjs";

const FIREFOX = process.env.KUORINA_FIREFOX ?? "/usr/lib/firefox-esr/firefox-esr";

// The window's elements in pixels at 100 %, as the design places them:
// [name, index, left, top, width, height] from the window's top left.
const BARS = [
    ["Picture12", 5, 32, 160, 41, 9], ["Picture12", 4, 32, 112, 41, 9], ["Picture12", 3, 224, 160, 41, 9],
    ["Picture12", 2, 224, 112, 41, 9], ["Picture14", 5, 168, 216, 9, 41], ["Picture14", 4, 120, 216, 9, 41],
    ["Picture14", 3, 168, 24, 9, 41], ["Picture14", 2, 120, 24, 9, 41], ["Picture14", 1, 168, 120, 9, 41],
    ["Picture14", 0, 120, 120, 9, 41], ["Picture12", 1, 128, 160, 41, 9], ["Picture12", 0, 128, 112, 41, 9],
    ["Picture10", 3, 216, 168, 9, 89], ["Picture10", 2, 72, 168, 9, 89], ["Picture10", 1, 216, 24, 9, 89],
    ["Picture10", 0, 72, 24, 9, 89], ["Picture9", 3, 176, 208, 89, 9], ["Picture9", 2, 32, 208, 89, 9],
    ["Picture9", 1, 176, 64, 89, 9], ["Picture9", 0, 32, 64, 89, 9], ["Picture8", 5, 168, 168, 9, 41],
    ["Picture8", 4, 120, 168, 9, 41], ["Picture8", 3, 216, 120, 9, 41], ["Picture8", 2, 72, 120, 9, 41],
    ["Picture8", 1, 168, 72, 9, 41], ["Picture8", 0, 120, 72, 9, 41], ["Picture7", 5, 120, 208, 57, 9],
    ["Picture7", 4, 168, 160, 57, 9], ["Picture7", 3, 72, 160, 57, 9], ["Picture7", 2, 168, 112, 57, 9],
    ["Picture7", 1, 72, 112, 57, 9], ["Picture7", 0, 120, 64, 57, 9], ["Picture6", 1, 24, 24, 9, 233],
    ["Picture6", 0, 264, 24, 9, 233], ["Picture5", 1, 24, 256, 249, 9], ["Picture5", 0, 24, 16, 249, 9],
];
const OTHERS = [
    ["Picture2", 0, 32, 312, 25, 25], ["Picture2", 1, 64, 312, 25, 25], ["Picture2", 2, 96, 312, 25, 25],
    ["Picture2", 3, 128, 312, 25, 25], ["Picture2", 4, 160, 312, 25, 25], ["Picture2", 9, 224, 304, 41, 41],
    ["Picture4", -1, 368, 240, 97, 137],
    ["Text1", -1, 320, 48, 49, 28], ["Text2", -1, 384, 104, 25, 25], ["Text3", -1, 344, 200, 161, 33],
    ["Command1", -1, 432, 40, 73, 41], ["Command2", -1, 432, 88, 73, 41],
    ["Command3", -1, 400, 40, 25, 25], ["Command4", -1, 400, 64, 25, 25],
    ["Label1", -1, 296, 50, 113, 33], ["Label2", -1, 40, 288, 153, 17], ["Label3", -1, 288, 144, 217, 49],
    ["Label4", -1, 288, 112, 153, 33], ["Label5", -1, 216, 280, 65, 25], ["Label6", -1, 16, 464, 497, 65],
    ["Label7", -1, 288, 208, 57, 33], ["Label8", -1, 32, 432, 465, 25], ["Label9", -1, 296, 8, 217, 25],
    ["Label10", -1, 8, 384, 505, 49], ["Label11", -1, 32, 560, 473, 25], ["Label12", -1, 16, 536, 177, 25],
    ["Label13", -1, 0, 584, 529, 49],
];
// Cell i stands at 32 + 48 × column, 24 + 48 × row; its answer square 8
// pixels inside its two-pixel border.
const CELLS = Array.from({ length: 25 }, (_, i) => ["Picture1", i, 32 + 48 * (i % 5), 24 + 48 * Math.floor(i / 5), 41, 41]);
const ANSWERS = CELLS.map(([, i, left, top]) => ["Picture3", i, left + 10, top + 10, 25, 25]);
const PLACES = [...BARS, ...OTHERS, ...CELLS, ...ANSWERS];
const WINDOW = { width: 545, height: 644 };
const NAMES = ELEMENTS.map(({ name, index }) => ({ name, index }));

let firefox;
let site;
before(async () => {
    assert.ok(existsSync(FIREFOX), `no Firefox at ${FIREFOX} (apt-get install firefox-esr)`);
    site = await serve();
    firefox = await puppeteer.launch({ browser: "firefox", executablePath: FIREFOX, headless: true });
});
after(async () => {
    await firefox?.close();
    await site?.close();
});

// A Firefox page of the site at 800 × 700, whose errors fail the test.
async function firefoxPage(t) {
    const page = await firefox.newPage();
    t.after(() => page.close());
    const errors = [];
    page.on("pageerror", (error) => errors.push(`page error: ${error.message}`));
    page.on("console", (message) => message.type() === "error" && errors.push(`console: ${message.text()}`));
    t.after(() => assert.deepEqual(errors, [], errors.join("\n")));
    await page.setViewport({ width: 800, height: 700 });
    await page.goto(site.url);
    // The window is in the page from the first frame; the module, which plays it, runs.
    await page.waitForFunction(() => globalThis.kuorinaPage?.exports !== undefined);
    await page.evaluate(() => document.fonts.ready);
    return page;
}

// Every element of the window by its name and index, an id being its line
// in the written table (`elements`, from expected.mjs): its box from the
// window's top left, and its text.
function elementsShown(elements) {
    const window = document.querySelector(".window").getBoundingClientRect();
    const shown = {};
    for (const node of document.querySelectorAll(".window *")) {
        if (elements[node.kuorinaId] === undefined) continue; // not the window's (the board's groups)
        const { name, index } = elements[node.kuorinaId];
        const rect = node.getBoundingClientRect();
        shown[`${name} ${index}`] = { left: rect.left - window.left, top: rect.top - window.top,
            width: rect.width, height: rect.height, originX: window.left, originY: window.top,
            text: node.value ?? node.textContent };
    }
    return { shown, width: window.width, height: window.height };
}

// Where each label's lines begin: the index and character of each line's
// first character, from the boxes of its characters.
function labelLines() {
    const lines = {};
    for (const node of document.querySelectorAll(".window .label")) {
        const text = node.firstChild;
        if (!text) continue;
        const range = document.createRange();
        const starts = [];
        let lineTop = -Infinity;
        for (let i = 0; i < text.length; i++) {
            range.setStart(text, i);
            range.setEnd(text, i + 1);
            const rect = range.getClientRects()[0];
            if (rect && rect.top > lineTop + 2) {
                starts.push(`${i}:${text.data[i]}`);
                lineTop = rect.top;
            }
        }
        lines[node.textContent] = starts;
    }
    return lines;
}

test("every box of the window stands at its place at 100 %", async (t) => {
    const page = await firefoxPage(t);
    const { shown, width, height } = await page.evaluate(elementsShown, NAMES);
    assert.deepEqual([width, height], [WINDOW.width, WINDOW.height]);
    assert.equal(Object.keys(shown).length, PLACES.length);
    for (const [name, index, left, top, w, h] of PLACES) {
        const at = shown[`${name} ${index}`];
        assert.ok(at, `${name}(${index}) is missing`);
        assert.deepEqual([at.left, at.top, at.width, at.height], [left, top, w, h], `${name}(${index})'s place`);
    }
});

test("every label breaks into lines at the same characters as in Chromium", async (t) => {
    const page = await firefoxPage(t);
    const inFirefox = await page.evaluate(labelLines);
    const chromium = await launch();
    t.after(() => chromium.close());
    const ui = await openPage(chromium, site);
    const inChromium = await ui.page.evaluate(labelLines);
    await ui.close();
    // The rules, in bold, take three lines: the title, then the rule from 枠 and from 重.
    const rules = Object.keys(inChromium).find((text) => text.includes("ルール"));
    assert.deepEqual(inChromium[rules].map((start) => start.split(":")[1]), ["　", "枠", "重"]);
    assert.deepEqual(inFirefox, inChromium);
});

test("a whole game of puzzle 1 played with Firefox's mouse ends in success", async (t) => {
    const page = await firefoxPage(t);
    const { shown } = await page.evaluate(elementsShown, NAMES);
    const click = async (name, index = -1) => {
        const at = shown[`${name} ${index}`];
        await page.mouse.click(at.originX + at.left + at.width / 2, at.originY + at.top + at.height / 2);
    };
    const textOf = async (name) => (await page.evaluate(elementsShown, NAMES)).shown[`${name} -1`].text;
    const status = () => textOf("Label3");

    await click("Command1"); // the number box holds "1"
    assert.equal(await status(), "お手つきは１０回までです。");
    const { solution, givens } = PUZZLES[0];
    for (let cell = 0; cell < 25; cell++) {
        if (givens[cell] !== "0") continue;
        await click("Picture2", Number(solution[cell]) - 1);
        await click("Picture1", cell);
    }
    assert.match(await status(), /^正解です。時間は 0: 0: \d+でした。$/);
    assert.equal(await textOf("Text2"), "0", "no miss");
    assert.equal(await textOf("Text3"), "", "the time box is cleared");
    assert.equal(await page.evaluate(() => globalThis.kuorinaPage.beeps), 1, "the success beeps once");
});

// Firefox keeps its minimum font size out of the computed style, so the
// page measures the text it draws: with 24 px as the least for Japanese
// pages, the window grows to twice its size (its buttons' 12 px texts at
// 24) and no label's or button's text is cut.
test("with a 24 px minimum font size the window grows as a whole, nothing cut", { timeout: 60_000 }, async () => {
    const browser = await puppeteer.launch({ browser: "firefox", executablePath: FIREFOX, headless: true,
        extraPrefsFirefox: { "font.minimum-size.ja": 24 } });
    try {
        const page = await browser.newPage();
        await page.setViewport({ width: 1280, height: 1024 });
        await page.goto(site.url);
        await page.waitForSelector(".window");
        await page.evaluate(() => document.fonts.ready);
        const { shown } = await page.evaluate(elementsShown, NAMES);
        assert.equal(shown["Picture1 0"].width, 82);
        const cut = await page.evaluate(() => [...document.querySelectorAll(".window .label, .window .button")]
            .filter((node) => node.scrollWidth > node.clientWidth || node.scrollHeight > node.clientHeight)
            .map((node) => node.textContent));
        assert.deepEqual(cut, []);
    } finally {
        await browser.close();
    }
});

test("a whole game of puzzle 1 by keys alone, keyboard play switched on from the keyboard", async (t) => {
    const page = await firefoxPage(t);
    const { shown } = await page.evaluate(elementsShown, NAMES);
    const idOf = (name, index = -1) => NAMES.findIndex((element) => element.name === name && element.index === index);
    const focused = () => page.evaluate(() => document.activeElement?.id || (document.activeElement?.kuorinaId ?? -1));
    const press = (key) => page.keyboard.press(key);
    const back = async () => {
        await page.keyboard.down("Shift");
        await press("Tab");
        await page.keyboard.up("Shift");
    };
    const backUntil = async (reached) => {
        for (let presses = 0; presses < 130 && !reached(await focused()); presses++) await back();
        assert.ok(reached(await focused()), "Shift+Tab reached it");
    };
    assert.equal(await focused(), idOf("Picture1", 0), "the opening focus");
    // Back from the first cell to the last switch, and Space turns it on.
    await back();
    assert.equal(await focused(), "kuorina-aid-keyboardPlay");
    await press(" ");
    assert.equal(await page.evaluate(() => document.getElementById("kuorina-aid-keyboardPlay").checked), true);
    // 問題セット with the number box's 1, by Enter.
    await backUntil((id) => id === idOf("Command1"));
    await press("Enter");
    const status = async () => (await page.evaluate(elementsShown, NAMES)).shown["Label3 -1"].text;
    assert.equal(await status(), "お手つきは１０回までです。");
    // To the board's last cell, then each empty cell by arrows, its colour by its digit, placed by Space.
    await backUntil((id) => id === idOf("Picture1", 24));
    const { solution, givens } = PUZZLES[0];
    let at = 24;
    for (let cell = 0; cell < 25; cell++) {
        if (givens[cell] !== "0") continue;
        await press(solution[cell]);
        const [rows, columns] = [Math.floor(cell / 5) - Math.floor(at / 5), (cell % 5) - (at % 5)];
        for (let i = 0; i < Math.abs(rows); i++) await press(rows > 0 ? "ArrowDown" : "ArrowUp");
        for (let i = 0; i < Math.abs(columns); i++) await press(columns > 0 ? "ArrowRight" : "ArrowLeft");
        at = cell;
        assert.equal(await focused(), idOf("Picture1", cell));
        await press(cell % 2 ? " " : "Enter");
    }
    const colours = await page.evaluate(() => [...document.querySelectorAll(".window *")]
        .filter((node) => node.getAttribute("aria-label")?.endsWith("列のマス")).map((node) => getComputedStyle(node).backgroundColor));
    assert.deepEqual(colours, [...solution].map((digit) => COLOUR_RGB[Number(digit) - 1]));
    assert.match(await status(), /^正解です。時間は 0: 0: \d+でした。$/);
    assert.equal(shown["Text2 -1"].text, "", "no miss box written before the game");
    assert.equal((await page.evaluate(elementsShown, NAMES)).shown["Text2 -1"].text, "0", "no miss");
    assert.equal(await page.evaluate(() => globalThis.kuorinaPage.beeps), 1, "the success beeps once");
});
