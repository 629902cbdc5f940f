// Whole games in the page with real input: the mouse, the touchscreen and
// the keyboard, under the page's clock held by the test.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { idOf } from "./expected.mjs";
import { openPage, pauseClock, sharedBrowser } from "./page_support.mjs";

const shared = sharedBrowser();

async function gamePage(options = {}) {
    const ui = await openPage(shared.browser, shared.site, { clock: true, ...options });
    await pauseClock(ui);
    return ui;
}

const beeps = (ui) => ui.page.evaluate(() => globalThis.kuorinaPage.beeps);
const value = (ui, name) => ui.page.evaluate((id) => {
    for (const node of document.querySelectorAll(".window *")) if (node.kuorinaId === id) return node.value ?? node.textContent;
    return null;
}, ui.id(name));

// Clicks far enough apart in time that no two make a double click.
async function click(ui, id, options) {
    await ui.click(id, options);
    await ui.page.clock.runFor(600);
}

async function setPuzzle(ui, number) {
    const box = ui.page.getByRole("textbox", { name: "問題番号" });
    await box.fill(String(number));
    await ui.page.getByRole("button", { name: "問題セット" }).click();
}

test("a whole game played with the mouse ends in success with its time", async () => {
    const ui = await gamePage();
    await setPuzzle(ui, 2);
    let state = await ui.state();
    assert.equal(state.statusText, ui.layout.statusNewGame);
    assert.equal(state.hasPuzzle, true);
    await ui.check();
    await ui.page.clock.runFor(60_000);
    assert.equal(await value(ui, "Text3"), ui.layout.timeTexts["60"]);
    const puzzle = (await ui.puzzles())[1];
    const before = await beeps(ui);
    let clicks = 0;
    for (let cell = 0; cell < 25; cell++) {
        if (puzzle.givens[cell] >= 0) continue;
        await ui.click(ui.layout.palette[puzzle.solution[cell]]);
        await ui.click(ui.layout.cells[cell]);
        clicks += 2;
        await ui.page.clock.runFor(250); // no double click: each press lands on another box than the last
    }
    state = await ui.state();
    const seconds = state.elapsedSeconds;
    assert.ok(seconds >= 60 && seconds <= 60 + Math.ceil(clicks * 0.125) + 1, `${seconds} s`);
    assert.equal(state.statusText, ui.layout.statusSolvedPrefix + state.timeText + ui.layout.statusSolvedSuffix);
    assert.equal(await value(ui, "Label3"), state.statusText);
    assert.equal(await value(ui, "Text3"), "");
    assert.equal(state.clockPeriod, 0);
    assert.equal((await beeps(ui)) - before, 1, "the success beeps once");
    await ui.page.clock.runFor(5000);
    assert.equal((await ui.state()).elapsedSeconds, seconds, "the clock stopped");
    // A click on the full board misses and succeeds again: two beeps, heard as two.
    const tones = (await ui.page.evaluate(() => globalThis.kuorinaPage.beepTimes)).length;
    await ui.click(ui.layout.cells[0]);
    assert.equal((await beeps(ui)) - before, 3);
    const [first, second] = (await ui.page.evaluate(() => globalThis.kuorinaPage.beepTimes)).slice(tones);
    assert.ok(first && second, "both tones are scheduled");
    assert.ok(second[0] > first[1], `the second tone (${second}) starts after the first (${first}) ends`);
    await ui.check();
    await ui.close();
});

test("a pen presses and clicks as the mouse does", async () => {
    const ui = await gamePage();
    const cdp = await ui.page.context().newCDPSession(ui.page);
    const [x, y] = await ui.point(ui.layout.palette[1]);
    for (const type of ["mousePressed", "mouseReleased"]) {
        await cdp.send("Input.dispatchMouseEvent", { type, x, y, button: "left", buttons: type === "mousePressed" ? 1 : 0,
            clickCount: 1, pointerType: "pen" });
    }
    assert.equal((await ui.state()).swatchColour, ui.layout.elements[ui.layout.palette[1]].background);
    await ui.check();
    await ui.close();
});

test("the tenth miss ends the game and stops the clock", async () => {
    const ui = await gamePage();
    await setPuzzle(ui, 1);
    await ui.page.clock.runFor(4000);
    const puzzle = (await ui.puzzles())[0];
    const given = ui.layout.cells[puzzle.givens.findIndex((slot) => slot >= 0)];
    for (let miss = 1; miss <= 10; miss++) {
        await click(ui, given);
        assert.equal(await value(ui, "Text2"), String(miss));
    }
    const state = await ui.state();
    assert.equal(state.statusText, ui.layout.statusTooManyMisses);
    assert.equal(state.clockPeriod, 0);
    assert.equal(await beeps(ui), 10);
    const elapsed = state.elapsedSeconds;
    await click(ui, given);
    await ui.page.clock.runFor(5000);
    assert.equal(await beeps(ui), 10, "no miss after the tenth");
    assert.equal((await ui.state()).elapsedSeconds, elapsed, "the clock stopped");
    await ui.check();
    await ui.close();
});

test("the answer button toggles the squares; a click on a shown square or a bar does nothing", async () => {
    const ui = await gamePage();
    await setPuzzle(ui, 1);
    const answerButton = ui.page.getByRole("button", { name: "解答を見る" });
    await answerButton.click();
    assert.deepEqual((await ui.state()).answerVisible, Array(25).fill(true));
    await ui.check();
    const stateBefore = await ui.state();
    // Inside a shown answer square of an empty cell, with a colour chosen.
    const puzzle = (await ui.puzzles())[0];
    const empty = puzzle.givens.findIndex((slot) => slot < 0);
    await click(ui, ui.layout.palette[puzzle.solution[empty]]);
    await click(ui, ui.layout.answers[empty]);
    // On a grid bar.
    const bar = ui.layout.elements.find((element) => element.name === "Picture5");
    await click(ui, bar.id);
    const state = await ui.state();
    assert.equal(state.missCount, 0);
    assert.deepEqual(state.cellColour, stateBefore.cellColour);
    assert.equal(await beeps(ui), 0);
    await answerButton.click();
    assert.deepEqual((await ui.state()).answerVisible, Array(25).fill(false));
    await ui.check();
    await ui.close();
});

test("a palette press released elsewhere, other buttons and a double click", async () => {
    const ui = await gamePage();
    const { page, layout } = ui;
    const [red, blue, yellow] = layout.palette;
    await click(ui, red);
    assert.equal((await ui.state()).swatchColour, layout.elements[red].background);
    // Pressed on blue, released over a cell: blue is chosen, not clicked.
    await page.mouse.move(...(await ui.point(blue)));
    await page.mouse.down();
    await page.mouse.move(...(await ui.point(layout.cells[6])), { steps: 3 });
    await page.mouse.up();
    let state = await ui.state();
    assert.equal(state.selectedSlot, 1);
    assert.equal(state.swatchColour, layout.elements[red].background);
    await page.clock.runFor(600);
    // Any button presses; only the primary button clicks.
    for (const button of ["right", "middle"]) {
        await click(ui, yellow, { button });
        state = await ui.state();
        assert.equal(state.selectedSlot, 2, `${button} presses`);
        assert.equal(state.swatchColour, layout.elements[red].background, `${button} does not click`);
    }
    // A double click on a cell is one click: one miss, not two.
    await setPuzzle(ui, 1);
    const puzzle = (await ui.puzzles())[0];
    const given = puzzle.givens.findIndex((slot) => slot >= 0);
    const [x, y] = await ui.point(layout.cells[given]);
    await page.mouse.dblclick(x, y);
    assert.equal((await ui.state()).missCount, 1);
    assert.equal(await beeps(ui), 1);
    await ui.check();
    await ui.close();
});

test("a tap is a click at once", async () => {
    const ui = await gamePage({ hasTouch: true, viewport: { width: 360, height: 740 } });
    const { page, layout } = ui;
    await setPuzzle(ui, 4);
    const puzzle = (await ui.puzzles())[3];
    const empty = puzzle.givens.findIndex((slot) => slot < 0);
    await page.touchscreen.tap(...(await ui.point(layout.palette[puzzle.solution[empty]])));
    await page.touchscreen.tap(...(await ui.point(layout.cells[empty])));
    const state = await ui.state();
    assert.equal(state.cellColour[empty], layout.elements[layout.palette[puzzle.solution[empty]]].background);
    assert.equal(state.missCount, 0);
    // Two quick taps on one cell are two clicks.
    await page.touchscreen.tap(...(await ui.point(layout.cells[empty])));
    await page.touchscreen.tap(...(await ui.point(layout.cells[empty])));
    assert.equal((await ui.state()).missCount, 2);
    await ui.check();
    await ui.close();
});

test("the full-width typed-number table, typed through the input method", async () => {
    const ui = await gamePage();
    const { page } = ui;
    const cdp = await page.context().newCDPSession(page);
    const box = page.getByRole("textbox", { name: "問題番号" });
    const typeByInputMethod = async (text) => {
        await box.click();
        await page.keyboard.press("Control+A");
        await page.keyboard.press("Delete");
        // Composed, then committed: the box takes the text when composition ends.
        await cdp.send("Input.imeSetComposition", { text, selectionStart: text.length, selectionEnd: text.length });
        await cdp.send("Input.insertText", { text });
        assert.equal(await box.inputValue(), text);
    };
    const { numbers, noNumbers, steps } = await ui.typedNumbers();
    const setButton = page.getByRole("button", { name: "問題セット" });
    for (const { typed, value } of numbers) {
        await typeByInputMethod(typed);
        await setButton.click();
        assert.equal((await ui.state()).lastNumber, value, JSON.stringify(typed));
    }
    for (const typed of noNumbers) {
        await typeByInputMethod(typed);
        await setButton.click();
        assert.equal((await ui.state()).lastNumber, null, JSON.stringify(typed));
    }
    for (const { typed, up, down } of steps) {
        await typeByInputMethod(typed);
        await page.getByRole("button", { name: "問題番号を増やす" }).click();
        assert.equal(await box.inputValue(), up);
        await typeByInputMethod(typed);
        await page.getByRole("button", { name: "問題番号を減らす" }).click();
        assert.equal(await box.inputValue(), down);
    }
    // No length limit.
    const long = "1".repeat(40000);
    await box.fill(long);
    assert.equal((await box.inputValue()).length, long.length);
    await ui.check();
    await ui.close();
});

// The page's own switches of the aids, by their elements' ids, which follow
// the window's focus order in the page's Tab round.
const SWITCHES = ["kuorina-aid-colourMarks", "kuorina-aid-keyboardPlay"];
// The focused element: the window's by its id in the table, the page's own by its element's id.
const focusedElement = (page) => page.evaluate(() => document.activeElement?.id || (document.activeElement?.kuorinaId ?? -1));

test("Tab and Shift+Tab walk the shared focus order round; boxes ignore keys", async () => {
    const ui = await gamePage();
    const { page, layout } = ui;
    const focused = () => focusedElement(page);
    const order = [...layout.focusOrder, ...SWITCHES];
    assert.equal(await focused(), order[0], "board cell 0 holds the focus at the start");
    for (let i = 1; i <= order.length; i++) {
        await page.keyboard.press("Tab");
        assert.equal(await focused(), order[i % order.length], `Tab ${i}`);
    }
    for (let i = order.length - 1; i >= 0; i--) {
        await page.keyboard.press("Shift+Tab");
        assert.equal(await focused(), order[i], `Shift+Tab to ${i}`);
    }
    // A focused box shows no focus ring.
    assert.equal(await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle), "none");
    // Boxes ignore keys.
    const before = await ui.state();
    for (const key of ["Space", "Enter", "ArrowDown", "1"]) await page.keyboard.press(key);
    assert.deepEqual({ ...(await ui.state()), events: 0, checked: 0 }, { ...before, events: 0, checked: 0 });
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    // With the answers hidden, Tab skips them.
    await setPuzzle(ui, 1);
    await page.evaluate((id) => {
        for (const node of document.querySelectorAll(".window *")) if (node.kuorinaId === id) node.focus();
    }, order[0]);
    await page.keyboard.press("Tab");
    assert.equal(await focused(), layout.cells[1]);
    await ui.check();
    await ui.close();
});

// What one press of each button does, seen in the game or the number box.
const BUTTON_PRESSES = [
    { name: "問題セット", pressed: async (ui, before) => (await ui.state()).setPuzzles === before.setPuzzles + 1 },
    { name: "解答を見る", pressed: async (ui, before) => (await ui.state()).answerVisible[0] !== before.answerVisible[0] },
    { name: "問題番号を増やす", pressed: async (ui) => (await numberBox(ui).inputValue()) === "2" },
    { name: "問題番号を減らす", pressed: async (ui) => (await numberBox(ui).inputValue()) === "4" },
];

const numberBox = (ui) => ui.page.getByRole("textbox", { name: "問題番号" });

test("Enter and Space each press a focused button once", async () => {
    const ui = await gamePage();
    for (const key of ["Enter", "Space"]) {
        for (const { name, pressed } of BUTTON_PRESSES) {
            await numberBox(ui).fill(name === "問題番号を減らす" ? "5" : "1");
            await ui.page.getByRole("button", { name }).focus();
            const before = await ui.state();
            await ui.page.keyboard.press(key);
            assert.ok(await pressed(ui, before), `${key} on ${name}`);
            // Once: a second press would have moved the number or the game on again.
            const after = await ui.state();
            assert.equal(after.setPuzzles - before.setPuzzles, name === "問題セット" ? 1 : 0, `${key} on ${name}`);
        }
    }
    await ui.check();
    await ui.close();
});

test("a text box that takes the focus by Tab or by a click selects its text, so typing replaces it", async () => {
    const ui = await gamePage();
    const { page, layout } = ui;
    const box = numberBox(ui);
    await box.fill("12");
    // Tab from the step-down button, which comes before the number box.
    await page.getByRole("button", { name: "問題番号を減らす" }).focus();
    await page.keyboard.press("Tab");
    await page.keyboard.type("2");
    assert.equal(await box.inputValue(), "2");
    await page.getByRole("button", { name: "問題セット" }).click();
    assert.equal((await ui.state()).lastNumber, 2);
    // By a click, from elsewhere; a second click, the box focused, places the caret.
    await box.fill("12");
    await ui.click(layout.cells[0]);
    await ui.click(layout.named.Text1);
    await page.keyboard.type("3");
    assert.equal(await box.inputValue(), "3");
    await page.clock.runFor(600);
    await ui.click(layout.named.Text1);
    await page.keyboard.press("End");
    await page.keyboard.type("4");
    assert.equal(await box.inputValue(), "34");
    // The miss box and the time box too.
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.selectionEnd - document.activeElement.selectionStart),
        (await ui.state()).missBoxText.length);
    await ui.check();
    await ui.close();
});

// After a click on a label, Tab and Shift+Tab go on from the label's place in
// the reading order: to the element that takes the focus after it, or before.
const FROM_LABELS = [
    { label: "Label9", tab: ["Picture1", 0], back: SWITCHES[1] },       // the title, first of all: back to the page's last switch
    { label: "Label2", tab: ["Picture2", 0], back: ["Picture3", 24] },  // 使用する色（５色）
    { label: "Label1", tab: ["Text1"], back: ["Command4"] },            // 第　　　　問
    { label: "Label3", tab: ["Text3"], back: ["Text2"] },               // the status
    { label: "Label13", tab: ["Picture5", 0], back: ["Picture4"] },     // the terms, before the bars
];

test("after a click on a label, Tab goes to the element after it, Shift+Tab to the one before", async () => {
    const ui = await gamePage();
    const { page } = ui;
    await page.getByRole("button", { name: "解答を見る" }).focus();  // the answer squares are shown
    const focused = () => focusedElement(page);
    for (const { label, tab, back } of FROM_LABELS) {
        for (const [key, to] of [["Tab", tab], ["Shift+Tab", back]]) {
            // Near its left edge, where no element stands over it.
            await page.mouse.click(...(await ui.point(idOf(label), 0.05, 0.5)));
            await page.clock.runFor(600);
            assert.equal(await focused(), -1, `a click on ${label} leaves the focus on no element`);
            await page.keyboard.press(key);
            assert.equal(await focused(), Array.isArray(to) ? idOf(...to) : to, `${key} after a click on ${label}`);
        }
    }
    await ui.close();
});

// A press on the window's background, or on the page beside the window,
// takes the focus away, as the window's background does not: Tab then goes
// to the element after the one that had the focus, Shift+Tab to the one
// before. (The answer squares are shown: the focus order holds them.)
const FROM_FOCUS = [
    { focus: ["Command2"], tab: ["Command3"], back: ["Command1"] },
    { focus: ["Text1"], tab: ["Text2"], back: ["Command4"] },
    { focus: ["Picture1", 5], tab: ["Picture3", 5], back: ["Picture3", 4] },
    { focus: ["Picture2", 9], tab: ["Command1"], back: ["Picture2", 4] },
];
// In the window, a point no element covers; beside it, the page around it.
const BACKGROUNDS = [{ name: "the window's background", x: 530, y: 300 }, { name: "the page beside the window", x: -20, y: 300 }];

test("after a click on the background, Tab goes to the element after the one that had the focus, Shift+Tab to the one before", async () => {
    const ui = await gamePage();
    const { page } = ui;
    const focused = () => page.evaluate(() => document.activeElement?.kuorinaId ?? -1);
    const origin = await ui.origin();
    for (const { focus: [name, index], tab, back } of FROM_FOCUS) {
        for (const background of BACKGROUNDS) {
            for (const [key, [next, nextIndex]] of [["Tab", tab], ["Shift+Tab", back]]) {
                await page.evaluate((id) => {
                    for (const node of document.querySelectorAll(".window *")) if (node.kuorinaId === id) node.focus();
                }, idOf(name, index));
                await page.mouse.click(origin.x + background.x, origin.y + background.y);
                await page.clock.runFor(600);
                await page.keyboard.press(key);
                assert.equal(await focused(), idOf(next, nextIndex), `${key} after a click on ${background.name} from ${name}`);
            }
        }
    }
    await ui.close();
});

test("the text boxes keep the browser's context menu; the boxes have none", async () => {
    const ui = await gamePage();
    const { page, layout } = ui;
    // Seen after the page's own handler: whether it kept the browser's menu.
    await page.evaluate(() => {
        globalThis.menus = [];
        window.addEventListener("contextmenu", (event) => globalThis.menus.push(!event.defaultPrevented));
    });
    for (const id of [layout.named.Text1, layout.named.Text2, layout.named.Text3, layout.cells[0], layout.palette[5]]) {
        await ui.click(id, { button: "right" });
        await page.clock.runFor(600);
    }
    assert.deepEqual(await page.evaluate(() => globalThis.menus), [true, true, true, false, false]);
    await page.keyboard.press("Escape");
    await ui.check();
    await ui.close();
});
