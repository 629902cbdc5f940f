// What a screen reader finds in the page, through chromium's accessibility
// tree: the shared names, roles and colour descriptions, the status label's
// polite live region and its announcements, and clicks a screen reader makes.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, pauseClock, sharedBrowser } from "./page_support.mjs";

const shared = sharedBrowser();

// The shared roles as chromium's accessibility tree names them.
const TREE_ROLES = {
    cell: "gridcell", graphic: "image", button: "button", separator: "separator", editabletext: "textbox",
    pushbutton: "button", status: "status",
};

async function tree(ui) {
    const cdp = await ui.page.context().newCDPSession(ui.page);
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    await cdp.detach();
    return nodes.filter((node) => !node.ignored).map((node) => ({
        role: node.role?.value,
        name: node.name?.value ?? "",
        description: node.description?.value ?? "",
        properties: Object.fromEntries((node.properties ?? []).map((p) => [p.name, p.value.value])),
    }));
}

test("every element has its shared name and role", async () => {
    const ui = await openPage(shared.browser, shared.site);
    const nodes = await tree(ui);
    const count = (role, name) => nodes.filter((node) => node.role === role && node.name === name).length;
    const expected = new Map();
    for (const element of ui.layout.elements) {
        if (element.role === undefined) continue;
        const key = `${TREE_ROLES[element.role]}\u0000${element.accessibleName}`;
        expected.set(key, (expected.get(key) ?? 0) + 1);
    }
    assert.ok(expected.size > 50);
    for (const [key, times] of expected) {
        const [role, name] = key.split("\u0000");
        if (role === "status") continue; // named by its message
        assert.equal(count(role, name), times, `${role} "${name}"`);
    }
    const status = nodes.filter((node) => node.role === "status");
    assert.equal(status.length, 1);
    assert.equal(status[0].properties.live, "polite");
    // Labels are their own text.
    for (const element of ui.layout.elements.filter((e) => e.kind === "label" && e.text !== "")) {
        assert.ok(nodes.some((node) => node.role === "StaticText" && node.name === element.text), element.name);
    }
    // The roles a page's reader uses find them too.
    await ui.page.getByRole("gridcell", { name: ui.layout.cellNames[12] }).waitFor();
    await ui.page.getByRole("img", { name: "パズル集の表紙" }).waitFor();
    await ui.close();
});

test("cells and the swatch describe the colour they show", async () => {
    const ui = await openPage(shared.browser, shared.site, { clock: true });
    await pauseClock(ui);
    const { page, layout } = ui;
    const described = async (name) => (await tree(ui)).find((node) => node.name === name)?.description;
    const colours = (await ui.state()).paletteColourNames;
    assert.equal(await described("選択色"), "未選択");
    await page.getByRole("button", { name: "問題セット" }).click();
    const puzzle = (await ui.puzzles())[0];
    const empty = puzzle.givens.findIndex((slot) => slot < 0);
    const given = puzzle.givens.findIndex((slot) => slot >= 0);
    assert.equal(await described(layout.cellNames[empty]), "空き");
    assert.equal(await described(layout.cellNames[given]), colours[puzzle.givens[given]]);
    await ui.click(layout.palette[puzzle.solution[empty]]);
    assert.equal(await described("選択色"), colours[puzzle.solution[empty]]);
    await page.clock.runFor(600);
    await ui.click(layout.cells[empty]);
    assert.equal(await described(layout.cellNames[empty]), colours[puzzle.solution[empty]]);
    await ui.check();
    await ui.close();
});

test("the status label announces every message written, the same one again too", async () => {
    const ui = await openPage(shared.browser, shared.site, { clock: true });
    await pauseClock(ui);
    const { page, layout } = ui;
    await page.evaluate((id) => {
        const status = [...document.querySelectorAll(".window *")].find((node) => node.kuorinaId === id);
        globalThis.announced = [];
        new MutationObserver((records) => {
            for (const record of records) {
                for (const added of record.addedNodes) globalThis.announced.push(added.textContent);
            }
        }).observe(status, { childList: true, subtree: true, characterData: true });
    }, layout.named.Label3);
    const setButton = page.getByRole("button", { name: "問題セット" });
    await setButton.click();
    await setButton.click();
    const puzzle = (await ui.puzzles())[0];
    const given = layout.cells[puzzle.givens.findIndex((slot) => slot >= 0)];
    for (let miss = 0; miss < 10; miss++) {
        await ui.click(given);
        await page.clock.runFor(600);
    }
    const announced = await page.evaluate(() => globalThis.announced);
    assert.deepEqual(announced, [layout.statusNewGame, layout.statusNewGame, layout.statusTooManyMisses]);
    const status = (await tree(ui)).find((node) => node.role === "status");
    assert.equal(status.properties.live, "polite");
    const text = (await tree(ui)).find((node) => node.role === "StaticText" && node.name === layout.statusTooManyMisses);
    assert.ok(text, "the message is in the tree");
    await ui.close();
});

test("a screen reader's click on a box presses and clicks it", async () => {
    const ui = await openPage(shared.browser, shared.site, { clock: true });
    await pauseClock(ui);
    const { page, layout } = ui;
    await page.getByRole("button", { name: "問題セット" }).click();
    const puzzle = (await ui.puzzles())[0];
    const empty = puzzle.givens.findIndex((slot) => slot < 0);
    const colours = (await ui.state()).paletteColourNames;
    // A click event with no pointer before it, as assistive technology sends.
    await page.getByRole("button", { name: `使用する色：${colours[puzzle.solution[empty]]}` }).dispatchEvent("click");
    assert.equal((await ui.state()).selectedSlot, puzzle.solution[empty]);
    await page.getByRole("gridcell", { name: layout.cellNames[empty] }).dispatchEvent("click");
    const state = await ui.state();
    assert.equal(state.missCount, 0);
    assert.equal(state.cellColour[empty], layout.elements[layout.palette[puzzle.solution[empty]]].background);
    await ui.check();
    await ui.close();
});
