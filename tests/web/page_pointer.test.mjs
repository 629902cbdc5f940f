// The page's pointer rules at their edges, with real input (page.mouse, CDP
// touch events) under the page's clock: the double click's rectangle and
// time, a press just after one on another element, another button going down
// and up while a push button's press is held, a hand's jitter, two buttons
// at once, and a cancelled touch followed by a screen reader's click. What
// each should do is written here, the puzzles in written_puzzles.mjs.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { openPage, pauseClock, sharedBrowser } from "./page_support.mjs";
import { COLOUR_NAMES, COLOUR_RGB, EMPTY_RGB, answerRgb, cellName, setUpCells } from "./written_puzzles.mjs";

const shared = sharedBrowser();
const NEW_GAME = "お手つきは１０回までです。";

async function pointerPage(t, options = {}) {
    const ui = await openPage(shared.browser, shared.site, { clock: true, ...options });
    await pauseClock(ui);
    t.after(() => ui.close());
    return ui.page;
}

const cell = (page, index) => page.getByRole("button", { name: cellName(index), exact: true });
const paletteBox = (page, slot) => page.getByRole("button", { name: `使用する色：${COLOUR_NAMES[slot]}` });
const swatch = (page) => page.getByRole("button", { name: "選択色" });
const numberBox = (page) => page.getByRole("textbox", { name: "問題番号" });
const misses = async (page) => Number(await page.getByRole("textbox", { name: "お手つき回数" }).inputValue());
const colourOf = (locator) => locator.evaluate((element) => getComputedStyle(element).backgroundColor);
const cellColours = (page) => page.evaluate((names) => names.map((name) =>
    getComputedStyle(document.querySelector(`[aria-label="${name}"]`)).backgroundColor),
Array.from({ length: 25 }, (_, index) => cellName(index)));
const status = (page) => page.getByRole("status").textContent();

async function setPuzzle(page, number) {
    await numberBox(page).fill(String(number));
    await page.getByRole("button", { name: "問題セット" }).click();
    await page.clock.runFor(1000); // so that no press to come pairs with one before
}

// A point at (dx, dy) page pixels from the left (or right, top, bottom)
// edge or the middle of what `locator` finds.
async function pointOf(locator, { from = "middle", dx = 0, dy = 0 } = {}) {
    const box = await locator.boundingBox();
    const x = from === "left" ? box.x : from === "right" ? box.x + box.width : box.x + box.width / 2;
    const y = from === "top" ? box.y : from === "bottom" ? box.y + box.height : box.y + box.height / 2;
    return [x + dx, y + dy];
}

// The accessible name (or, for the window's background, "background") of what lies at a point.
const nameAt = (page, [x, y]) => page.evaluate(([px, py]) => {
    const element = document.elementFromPoint(px, py);
    if (element?.classList.contains("window")) return "background";
    return element?.getAttribute("aria-label") ?? element?.textContent ?? null;
}, [x, y]);

async function clickAt(page, [x, y], button = "left") {
    await page.mouse.move(x, y);
    await page.mouse.down({ button });
    await page.mouse.up({ button });
}

test("a second press at most 2 px away on each axis within 500 ms is the double click's; one further is a press", async (t) => {
    const page = await pointerPage(t);
    const given = cell(page, 1); // puzzle 1 gives this cell: every click on it is a miss
    const [x, y] = await pointOf(given);
    // Each press: [dx, dy, ms after the one before]; then the misses they count.
    const cases = [
        [[[0, 0, 0], [2, 0, 0]], 1],
        [[[0, 0, 0], [-2, 0, 0]], 1],
        [[[0, 0, 0], [0, 2, 0]], 1],
        [[[0, 0, 0], [0, -2, 0]], 1],
        [[[0, 0, 0], [2, -2, 0]], 1],
        [[[0, 0, 0], [3, 0, 0]], 2],
        [[[0, 0, 0], [-3, 0, 0]], 2],
        [[[0, 0, 0], [0, 3, 0]], 2],
        [[[0, 0, 0], [0, -3, 0]], 2],
        [[[0, 0, 0], [0, 0, 500]], 1],
        [[[0, 0, 0], [0, 0, 501]], 2],
        // After a double click the next quick press starts anew.
        [[[0, 0, 0], [0, 0, 100], [0, 0, 100]], 2],
    ];
    for (const [presses, expected] of cases) {
        await setPuzzle(page, 1);
        for (const [dx, dy, ms] of presses) {
            await page.clock.runFor(ms);
            await clickAt(page, [x + dx, y + dy]);
        }
        assert.equal(await misses(page), expected, `presses ${JSON.stringify(presses)}`);
    }
});

test("a box's press soon after and close to a press on another element is a press, and its release a click", async (t) => {
    // Each case: the points pressed and released in turn, each with what
    // must lie there, and what the last click must have done.
    const cases = [
        {
            name: "a grid bar, then the cell beside it",
            steps: (page) => [
                { at: pointOf(cell(page, 1), { from: "left", dx: -1 }), lies: "盤の区切り線" },
                { at: pointOf(cell(page, 1), { from: "left", dx: 1 }), lies: cellName(1) },
            ],
            check: async (page) => assert.equal(await misses(page), 1),
        },
        {
            name: "the window's background, then the red palette box",
            steps: (page) => [
                { at: pointOf(paletteBox(page, 0), { from: "left", dx: -1 }), lies: "background" },
                { at: pointOf(paletteBox(page, 0), { from: "left", dx: 1 }), lies: "使用する色：赤" },
            ],
            check: async (page) => assert.equal(await colourOf(swatch(page)), COLOUR_RGB[0]),
        },
        {
            name: "the red palette box pressed and released on the background, a click there, then the red box",
            steps: (page) => [
                { at: pointOf(paletteBox(page, 0), { from: "left", dx: 1 }), lies: "使用する色：赤",
                    releaseAt: pointOf(paletteBox(page, 0), { from: "left", dx: -1 }) },
                { at: pointOf(paletteBox(page, 0), { from: "left", dx: -1 }), lies: "background" },
                { at: pointOf(paletteBox(page, 0), { from: "left", dx: 1 }), lies: "使用する色：赤" },
            ],
            check: async (page) => assert.equal(await colourOf(swatch(page)), COLOUR_RGB[0]),
        },
        {
            name: "inside a shown answer square, then its cell's ring beside it",
            answersShown: true,
            steps: (page) => [
                { at: pointOf(page.getByRole("img", { name: `${cellName(1)}の解答` }), { from: "left", dx: 1 }),
                    lies: `${cellName(1)}の解答` },
                { at: pointOf(page.getByRole("img", { name: `${cellName(1)}の解答` }), { from: "left", dx: -1 }),
                    lies: cellName(1) },
            ],
            check: async (page) => assert.equal(await misses(page), 1),
        },
    ];
    for (const { name, steps, check, answersShown } of cases) {
        await t.test(name, async (t) => {
            const page = await pointerPage(t);
            await setPuzzle(page, 1);
            if (answersShown) await page.getByRole("button", { name: "解答を見る" }).click();
            await page.clock.runFor(1000);
            for (const step of steps(page)) {
                const at = await step.at;
                assert.equal(await nameAt(page, at), step.lies, `what lies at ${at}`);
                await page.mouse.move(...at);
                await page.mouse.down();
                if (step.releaseAt) await page.mouse.move(...(await step.releaseAt), { steps: 2 });
                await page.mouse.up();
                await page.clock.runFor(50);
            }
            await check(page);
        });
    }
});

test("a push button clicks when another button goes down and up while its press is held, and twice for a double click; no menu opens", async (t) => {
    const page = await pointerPage(t);
    await page.evaluate(() => {
        globalThis.menus = [];
        window.addEventListener("contextmenu", (event) => globalThis.menus.push(event.defaultPrevented));
    });
    const holdAndClick = async (locator, other) => {
        await page.mouse.move(...(await pointOf(locator)));
        await page.mouse.down();
        await page.mouse.down({ button: other });
        await page.mouse.up({ button: other });
        await page.mouse.up();
    };
    await numberBox(page).fill("1");
    await holdAndClick(page.getByRole("button", { name: "問題番号を増やす" }), "right");
    assert.equal(await numberBox(page).inputValue(), "2", "▲ steps up");
    await holdAndClick(page.getByRole("button", { name: "問題番号を減らす" }), "middle");
    assert.equal(await numberBox(page).inputValue(), "1", "▼ steps down");
    // A push button has no double click: both presses click.
    await page.mouse.dblclick(...(await pointOf(page.getByRole("button", { name: "問題番号を増やす" }))));
    assert.equal(await numberBox(page).inputValue(), "3", "a double click on ▲ steps twice");
    await numberBox(page).fill("3");
    await holdAndClick(page.getByRole("button", { name: "問題セット" }), "right");
    assert.deepEqual(await cellColours(page), setUpCells(3), "問題セット sets puzzle 3");
    assert.equal(await status(page), NEW_GAME);
    assert.deepEqual(await page.evaluate(() => globalThis.menus), [true, true], "no context menu over a button");
    // The number box keeps the browser's menu, for copy and paste.
    await numberBox(page).click({ button: "right" });
    assert.deepEqual(await page.evaluate(() => globalThis.menus), [true, true, false]);
});

test("a press clicks where it is released after a hand's jitter, and clicks nothing released elsewhere", async (t) => {
    const page = await pointerPage(t);
    await setPuzzle(page, 1);
    const given = cell(page, 1);
    const stepUp = page.getByRole("button", { name: "問題番号を増やす" });
    // Each case: what is pressed in its middle, the points the pointer then
    // moves through (dx, dy from there), and whether that was a click.
    const cases = [
        ["a cell, jittering inside it", given, [[3, 2], [-2, -3], [1, 4]], true],
        ["a cell, out onto the next cell and back", given, [[48, 0], [2, 1]], true],
        ["a cell, released on the next cell", given, [[48, 0]], false],
        ["a cell, released outside the window", given, [[-150, 0]], false],
        ["▲, jittering inside it", stepUp, [[2, -2], [-3, 1]], true],
        ["▲, released below it", stepUp, [[0, 30]], false],
    ];
    for (const [name, locator, path, clicks] of cases) {
        await numberBox(page).fill("5");
        const missesBefore = await misses(page);
        const [x, y] = await pointOf(locator);
        await page.mouse.move(x, y);
        await page.mouse.down();
        for (const [dx, dy] of path) await page.mouse.move(x + dx, y + dy, { steps: 3 });
        await page.mouse.up();
        await page.clock.runFor(1000);
        if (locator === given) {
            assert.equal(await misses(page) - missesBefore, clicks ? 1 : 0, name);
            assert.deepEqual(await cellColours(page), setUpCells(1), `${name}: no other cell clicked`);
        } else {
            assert.equal(await numberBox(page).inputValue(), clicks ? "6" : "5", name);
        }
    }
});

test("a left click right after a right click counts; two buttons together, then a quick click", async (t) => {
    const page = await pointerPage(t);
    // Each case: button moves on a given cell, all at one point and one
    // moment; the misses counted after each group of moves.
    const cases = [
        ["a right click, then a left click", [["down right", "up right", "down left", "up left"]], [1]],
        ["left and right held together, left let go first; then a left click",
            [["down left", "down right", "up left", "up right"], ["down left", "up left"]], [0, 1]],
        ["right and left held together, left let go first; then a left click",
            [["down right", "down left", "up left", "up right"], ["down left", "up left"]], [1, 1]],
    ];
    for (const [name, groups, expected] of cases) {
        await setPuzzle(page, 1);
        await page.mouse.move(...(await pointOf(cell(page, 1))));
        const counted = [];
        for (const group of groups) {
            for (const move of group) {
                const [direction, button] = move.split(" ");
                await (direction === "down" ? page.mouse.down({ button }) : page.mouse.up({ button }));
            }
            counted.push(await misses(page));
        }
        assert.deepEqual(counted, expected, name);
    }
});

test("after a touch the browser cancels, a screen reader's click does what a click does", async (t) => {
    const page = await pointerPage(t, { hasTouch: true });
    const cdp = await page.context().newCDPSession(page);
    await setPuzzle(page, 1);
    const touchThenCancel = async (locator) => {
        const [x, y] = await pointOf(locator);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
        await cdp.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
    };
    // Puzzle 1's first empty cell whose answer is red, and one whose answer is not.
    const redCell = [...Array(25).keys()].find((index) => setUpCells(1)[index] === EMPTY_RGB && answerRgb(1, index) === COLOUR_RGB[0]);
    const otherCell = [...Array(25).keys()].find((index) => setUpCells(1)[index] === EMPTY_RGB && answerRgb(1, index) !== COLOUR_RGB[0]);

    await touchThenCancel(paletteBox(page, 1));
    assert.equal(await colourOf(swatch(page)), EMPTY_RGB, "a cancelled touch clicks nothing");
    await paletteBox(page, 0).evaluate((element) => element.click());
    assert.equal(await colourOf(swatch(page)), COLOUR_RGB[0], "the screen reader's click chooses red");

    await touchThenCancel(cell(page, redCell));
    assert.equal(await misses(page), 0);
    await cell(page, redCell).dispatchEvent("click");
    assert.equal(await colourOf(cell(page, redCell)), COLOUR_RGB[0], "the click paints the cell");
    // Some readers send a click with a count of one and no pointer before it.
    await cell(page, otherCell).evaluate((element) => element.dispatchEvent(new MouseEvent("click", { bubbles: true, detail: 1 })));
    assert.equal(await misses(page), 1, "the click on a cell of another colour is a miss");

    // Nor does a mouse release that the browser gave no click take a later one away.
    await numberBox(page).fill("4");
    await page.mouse.move(...(await pointOf(page.getByRole("button", { name: "問題セット" }))));
    await page.mouse.down();
    await page.mouse.down({ button: "right" });
    await page.mouse.up({ button: "right" });
    await page.mouse.up();
    assert.deepEqual(await cellColours(page), setUpCells(4));
    await paletteBox(page, 2).evaluate((element) => element.click());
    assert.equal(await colourOf(swatch(page)), COLOUR_RGB[2]);
    await touchThenCancel(page.getByRole("button", { name: "問題セット" }));
    await numberBox(page).fill("6");
    await page.getByRole("button", { name: "問題セット" }).evaluate((element) => element.click());
    assert.deepEqual(await cellColours(page), setUpCells(6), "the screen reader's click sets the puzzle");
    assert.equal(await status(page), NEW_GAME);
});
