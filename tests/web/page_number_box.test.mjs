// The number box as a desktop player uses it, with real input: a click in
// the focused box places the caret, Enter leaves the focus there, and the
// step buttons' edge cases pressed through ▲ and ▼ themselves.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { openPage, sharedBrowser } from "./page_support.mjs";

const shared = sharedBrowser();

// Where a click lands in the box holding "12" (its text centred), and what
// typing "3" there makes of it.
const CARET_CLICKS = [
    { at: "between the digits", fx: 0.5, text: "132" },
    { at: "left of the text", fx: 0.1, text: "312" },
    { at: "right of the text", fx: 0.9, text: "123" },
];

test("a click inside the focused number box puts the caret there", async () => {
    const ui = await openPage(shared.browser, shared.site);
    const { page, layout } = ui;
    const box = page.getByRole("textbox", { name: "問題番号" });
    for (const { at, fx, text } of CARET_CLICKS) {
        // The click that focuses the box selects its text, so "12" replaces it.
        // (Each of Playwright's clicks is a single click: no double click
        // selects a word.)
        await ui.click(layout.cells[0]);
        await ui.click(layout.named.Text1);
        await page.keyboard.type("12");
        await page.mouse.click(...(await ui.point(layout.named.Text1, fx, 0.5)));
        await page.keyboard.type("3");
        assert.equal(await box.inputValue(), text, `a click ${at}`);
    }
    await ui.close();
});

test("Enter and keypad Enter in the number box on a desktop keep the focus there and press nothing", async () => {
    const ui = await openPage(shared.browser, shared.site);
    const { page, layout } = ui;
    const box = page.getByRole("textbox", { name: "問題番号" });
    const focused = () => page.evaluate(() => document.activeElement?.kuorinaId ?? -1);
    for (const key of ["Enter", "NumpadEnter"]) {
        await box.fill("4");
        const before = await ui.state();
        await page.keyboard.press(key);
        assert.equal(await focused(), layout.named.Text1, `${key} took the focus away`);
        assert.equal((await ui.state()).setPuzzles, before.setPuzzles, `${key} set a puzzle`);
        await page.keyboard.type("2");
        assert.equal(await box.inputValue(), "42", `typing after ${key}`);
    }
    await ui.close();
});

// The number box's text, the buttons pressed in turn, and its text after each.
const STEPS = [
    { typed: "1", presses: "▼▲", after: ["1", "2"] },
    { typed: "0", presses: "▼", after: ["1"] },
    { typed: "0", presses: "▲", after: ["1"] },
    { typed: "-5", presses: "▼", after: ["1"] },
    { typed: "-5", presses: "▲", after: ["-4"] },
    { typed: "0.5", presses: "▼", after: ["1"] },
    { typed: "2.5", presses: "▼▼▼", after: ["1.5", "0.5", "1"] },
    { typed: "99", presses: "▲▲", after: ["100", "100"] },
    { typed: "99.5", presses: "▲▲", after: ["100.5", "100"] },
    { typed: "150", presses: "▲", after: ["100"] },
    { typed: "150", presses: "▼", after: ["149"] },
];

test("▲ and ▼ step the number box at its edges, pressed with the mouse", async () => {
    const ui = await openPage(shared.browser, shared.site);
    const { page, layout } = ui;
    const box = page.getByRole("textbox", { name: "問題番号" });
    const buttons = { "▲": layout.named.Command3, "▼": layout.named.Command4 };
    for (const { typed, presses, after } of STEPS) {
        await box.fill(typed);
        const shown = [];
        for (const press of presses) {
            await ui.click(buttons[press]);
            shown.push(await box.inputValue());
        }
        assert.deepEqual(shown, after, `${typed}, then ${presses}`);
    }
    await ui.close();
});
