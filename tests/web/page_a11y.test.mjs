// What a screen reader finds in the page, through chromium's accessibility
// tree, against the window as written down (expected.mjs): every element's
// name, role and opening description, the reading order, the colours the
// boxes describe, the status label's live region and the messages it
// announces, a screen reader's clicks, and axe-core's rules at four points
// of a game, which find nothing but the design's own colour contrast.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { COLOUR_NAMES, ELEMENTS, STATUS_NEW_GAME, STATUS_TOO_MANY_MISSES } from "./expected.mjs";
import { openPage, pauseClock, sharedBrowser } from "./page_support.mjs";

const shared = sharedBrowser();
const AXE = await readFile(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf-8");

// The shared roles as chromium's accessibility tree gives them. A grid bar
// is an image whose role is said in its own words.
const TREE_ROLES = {
    cell: "button", graphic: "image", button: "button", separator: "image", editabletext: "textbox",
    pushbutton: "button", status: "status",
};
const SEPARATOR_WORDS = "区切り線";
const WORD_JOINER = "\u2060";

// Chromium's accessibility tree in document order, each node with the id of
// the window's element it stands for (undefined for the rest).
async function tree(ui) {
    const cdp = await ui.page.context().newCDPSession(ui.page);
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    await cdp.send("DOM.getDocument", { depth: 0 });
    const backendIds = nodes.map((node) => node.backendDOMNodeId).filter((id) => id !== undefined);
    const { nodeIds } = await cdp.send("DOM.pushNodesByBackendIdsToFrontend", { backendNodeIds: backendIds });
    const elementIds = new Map();
    for (const [i, nodeId] of nodeIds.entries()) {
        if (nodeId === 0) continue;
        const { object } = await cdp.send("DOM.resolveNode", { nodeId });
        const { result } = await cdp.send("Runtime.callFunctionOn", {
            objectId: object.objectId, functionDeclaration: "function () { return this.kuorinaId; }", returnByValue: true,
        });
        elementIds.set(backendIds[i], result.value);
    }
    await cdp.detach();
    return nodes.map((node) => ({
        nodeId: node.nodeId,
        childIds: node.childIds ?? [],
        id: elementIds.get(node.backendDOMNodeId),
        ignored: node.ignored,
        role: node.role?.value,
        name: node.name?.value ?? "",
        description: node.description?.value ?? "",
        properties: Object.fromEntries((node.properties ?? []).map((p) => [p.name, p.value.value])),
    }));
}

// The status label's text as a screen reader gets it: its text leaves, in order.
async function statusText(ui) {
    const nodes = await tree(ui);
    const byNodeId = new Map(nodes.map((node) => [node.nodeId, node]));
    const text = (node) => (node.role === "StaticText" ? node.name : node.childIds.map((id) => text(byNodeId.get(id))).join(""));
    return text(nodes.find((node) => node.role === "status"));
}

async function roleDescriptions(ui) {
    return ui.page.evaluate(() => Object.fromEntries([...document.querySelectorAll("[aria-roledescription]")]
        .map((node) => [node.kuorinaId, node.getAttribute("aria-roledescription")])));
}

test("every element has its name, role and opening description, in the reading order", async () => {
    const ui = await openPage(shared.browser, shared.site);
    const nodes = await tree(ui);
    const byId = new Map(nodes.filter((node) => node.id !== undefined && node.id < ELEMENTS.length)
        .map((node) => [node.id, node]));
    const said = await roleDescriptions(ui);
    for (const element of ELEMENTS) {
        const what = `${element.name} ${element.index}`;
        const node = byId.get(element.id);
        assert.ok(node, `${what} is in the tree`);
        if (element.role === undefined) {
            // A label is read as its own text.
            if (element.text !== "") assert.equal(nodes.find((n) => n.role === "StaticText" && n.name === element.text)?.name, element.text, what);
            continue;
        }
        assert.equal(node.role, TREE_ROLES[element.role], `${what}'s role`);
        if (element.role !== "status") assert.equal(node.name, element.accessibleName, `${what}'s name`); // named by its message
        assert.equal(node.description, element.description, `${what}'s description`);
        assert.equal(said[element.id], element.role === "separator" ? SEPARATOR_WORDS : undefined, `${what}'s role in words`);
    }
    const status = nodes.filter((node) => node.role === "status");
    assert.equal(status.length, 1);
    assert.equal(status[0].properties.live, "polite");
    assert.equal(status[0].properties.atomic, true);
    // A reader goes through the page in the tree's order, depth first (the
    // board's rows are groups): the reading order.
    const byNodeId = new Map(nodes.map((node) => [node.nodeId, node]));
    const inOrder = (node) => [node, ...node.childIds.flatMap((id) => (byNodeId.has(id) ? inOrder(byNodeId.get(id)) : []))];
    const read = [...new Set(inOrder(nodes[0]).map((node) => node.id).filter((id) => id !== undefined && id < ELEMENTS.length))];
    assert.deepEqual(read, ui.layout.readingOrder);
    // The page's landmark and its title.
    assert.equal(nodes.filter((node) => node.role === "main").length, 1);
    const heading = nodes.filter((node) => node.role === "heading");
    assert.deepEqual(heading.map((node) => [node.name, node.properties.level]), [["クオリナ", 1]]);
    // No element sets an order of its own: the module walks the shared one.
    assert.deepEqual(await ui.page.evaluate(() => [...document.querySelectorAll("[tabindex]")]
        .filter((node) => node.getAttribute("tabindex") !== "0").length), 0);
    await ui.close();
});

test("cells, answer squares and the swatch describe the colour they show", async () => {
    const ui = await openPage(shared.browser, shared.site, { clock: true });
    await pauseClock(ui);
    const { page, layout } = ui;
    const described = async (id) => (await tree(ui)).find((node) => node.id === id && !node.ignored)?.description;
    await page.getByRole("button", { name: "問題セット" }).click();
    const puzzle = (await ui.puzzles())[0];
    const empty = puzzle.givens.findIndex((slot) => slot < 0);
    const given = puzzle.givens.findIndex((slot) => slot >= 0);
    assert.equal(await described(layout.cells[empty]), "空き");
    assert.equal(await described(layout.cells[given]), COLOUR_NAMES[puzzle.givens[given]]);
    await ui.click(layout.palette[puzzle.solution[empty]]);
    assert.equal(await described(layout.palette[5]), COLOUR_NAMES[puzzle.solution[empty]]);
    await page.clock.runFor(600);
    await ui.click(layout.cells[empty]);
    assert.equal(await described(layout.cells[empty]), COLOUR_NAMES[puzzle.solution[empty]]);
    await page.getByRole("button", { name: "解答を見る" }).click();
    assert.equal(await described(layout.answers[given]), COLOUR_NAMES[puzzle.solution[given]]);
    await ui.check();
    await ui.close();
});

test("each message the status label writes differs from the last for a screen reader, the same message too", async () => {
    const ui = await openPage(shared.browser, shared.site, { clock: true });
    await pauseClock(ui);
    const { page, layout } = ui;
    const written = [];
    const setButton = page.getByRole("button", { name: "問題セット" });
    for (let press = 0; press < 3; press++) {
        await setButton.click();
        written.push(await statusText(ui));
    }
    const puzzle = (await ui.puzzles())[0];
    const given = layout.cells[puzzle.givens.findIndex((slot) => slot >= 0)];
    for (let miss = 0; miss < 10; miss++) {
        await ui.click(given);
        await page.clock.runFor(600);
    }
    written.push(await statusText(ui));
    // A screen reader takes a live region's text that is the same as the
    // last for a duplicate event and drops it: a word joiner, in the
    // accessible text alone, tells them apart.
    assert.deepEqual(written, [STATUS_NEW_GAME, STATUS_NEW_GAME + WORD_JOINER, STATUS_NEW_GAME,
        STATUS_TOO_MANY_MISSES + WORD_JOINER]);
    assert.equal((await ui.state()).statusText, STATUS_TOO_MANY_MISSES, "the label shows the message itself");
    await ui.check();
    await ui.close();
});

test("a screen reader's click on a box presses and clicks it", async () => {
    const ui = await openPage(shared.browser, shared.site, { clock: true });
    await pauseClock(ui);
    const { page, layout } = ui;
    await page.getByRole("button", { name: "問題セット" }).click();
    const puzzle = (await ui.puzzles())[0];
    const empty = puzzle.givens.findIndex((slot) => slot < 0);
    // A click event with no pointer before it, as assistive technology may send.
    await page.getByRole("button", { name: `使用する色：${COLOUR_NAMES[puzzle.solution[empty]]}` }).dispatchEvent("click");
    assert.equal((await ui.state()).selectedSlot, puzzle.solution[empty]);
    await page.getByRole("button", { name: layout.cellNames[empty] }).dispatchEvent("click");
    const state = await ui.state();
    assert.equal(state.missCount, 0);
    assert.equal(state.cellColour[empty], layout.elements[layout.palette[puzzle.solution[empty]]].background);
    await ui.check();
    await ui.close();
});

test("a screen reader's click on a cell just after a pointer's on its shown answer square places the colour", async () => {
    const ui = await openPage(shared.browser, shared.site, { clock: true });
    await pauseClock(ui);
    const { page, layout } = ui;
    await page.getByRole("button", { name: "問題セット" }).click();
    await page.getByRole("button", { name: "解答を見る" }).click();
    const puzzle = (await ui.puzzles())[0];
    const empty = puzzle.givens.findIndex((slot) => slot < 0);
    await ui.click(layout.palette[puzzle.solution[empty]]);
    await page.clock.runFor(600);
    // The pointer on the square: nothing, as designed.
    await ui.click(layout.answers[empty]);
    await page.clock.runFor(600);
    assert.equal((await ui.state()).cellColour[empty], "#c0c0c0");
    // Then the cell's own click, as Firefox gives its accessible action: a
    // mouse press, release and click at its middle, and no pointer events.
    await page.getByRole("button", { name: layout.cellNames[empty] }).evaluate((cell) => {
        for (const type of ["mousedown", "mouseup", "click"]) {
            cell.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, detail: 1, view: window }));
        }
    });
    const state = await ui.state();
    assert.equal(state.cellColour[empty], layout.elements[layout.palette[puzzle.solution[empty]]].background);
    assert.equal(state.missCount, 0);
    await ui.check();
    await ui.close();
});

// The board at a glance, as puzzle 1 (written out in written_puzzles.mjs)
// shows it: each row's group named by what its row shows, the board's by
// its empty cells.
const LEGEND_ROWS = [
    "1行：対角線の色、無地、無地、無地、対角線の色",
    "2行：無地、対角線の色、中央の＋の色、対角線の色、無地",
    "3行：無地、中央の＋の色、中央の＋の色、中央の＋の色、無地",
    "4行：無地、対角線の色、中央の＋の色、対角線の色、無地",
    "5行：対角線の色、無地、無地、無地、対角線の色",
];
const PUZZLE_1_ROWS = [
    "1行：空き、青、空き、空き、空き",
    "2行：空き、空き、空き、水色、空き",
    "3行：空き、空き、黄、空き、空き",
    "4行：空き、空き、空き、空き、空き",
    "5行：空き、空き、空き、空き、赤",
];

test("the board reads at a glance: each row's group says its colours and empty cells, the board's its empty count", async () => {
    const ui = await openPage(shared.browser, shared.site, { clock: true });
    await pauseClock(ui);
    const { page, layout } = ui;
    // The groups in the tree, in its order: the board's, then its five rows'.
    const groups = async () => (await tree(ui)).filter((node) => node.role === "group" && !node.ignored).map((node) => node.name)
        .filter((name) => name !== "遊び方の補助");
    assert.deepEqual(await groups(), ["空きなし", ...LEGEND_ROWS]);
    await page.getByRole("button", { name: "問題セット" }).click();
    assert.deepEqual(await groups(), ["空き21マス", ...PUZZLE_1_ROWS]);
    // Row 1 filled (水色, 赤, 黄, 緑 beside the given 青) and the first cell of row 4 (黄); a miss changes nothing.
    for (const [cell, slot] of [[0, 4], [2, 0], [3, 2], [4, 3], [15, 2], [24, 0]]) {
        await ui.click(layout.palette[slot]);
        await page.clock.runFor(600);
        await ui.click(layout.cells[cell]);
        await page.clock.runFor(600);
    }
    assert.equal((await ui.state()).missCount, 1, "the click on the given 赤 is a miss");
    assert.deepEqual(await groups(), ["空き16マス", "1行：水色、青、赤、黄、緑", PUZZLE_1_ROWS[1], PUZZLE_1_ROWS[2],
        "4行：黄、空き、空き、空き、空き", PUZZLE_1_ROWS[4]]);
    // Each cell in its row's group, and nothing else in them: the Tab stops and the reading order stay the window's.
    const nodes = await tree(ui);
    const byNodeId = new Map(nodes.map((node) => [node.nodeId, node]));
    const rows = nodes.filter((node) => node.role === "group" && /^\d行：/.test(node.name));
    for (const [row, group] of rows.entries()) {
        const inside = group.childIds.map((id) => byNodeId.get(id)).filter((node) => !node.ignored).map((node) => node.id);
        const expected = [0, 1, 2, 3, 4].map((column) => layout.cells[5 * row + column]);
        assert.deepEqual(inside, expected, `row ${row + 1}: its cells, the squares hidden`);
    }
    await ui.close();
});

// What assistive technology is told of each outcome beside the status
// label's messages, as the page's polite region gives it.
test("a miss with its count, the colour chosen, the answers and a step's number are told politely, a placement on the focused cell is not told twice", async () => {
    const ui = await openPage(shared.browser, shared.site, { clock: true });
    await pauseClock(ui);
    const { page, layout } = ui;
    const region = await page.evaluate(() => {
        // Beside the window's status, the aids' note and the page's word when the game cannot start.
        const told = [...document.querySelectorAll("[aria-live]")].filter((node) => !node.closest(".window") &&
            !node.closest(".aids") && node.id !== "kuorina-message");
        return told.map((node) => [node.getAttribute("aria-live"), node.getAttribute("aria-atomic"), node.getBoundingClientRect().width]);
    });
    assert.deepEqual(region, [["polite", "true", 1]], "one polite region of its own, seen by no one");
    const told = async () => {
        const nodes = await tree(ui);
        const byNodeId = new Map(nodes.map((node) => [node.nodeId, node]));
        const text = (node) => (node.role === "StaticText" ? node.name : node.childIds.map((id) => text(byNodeId.get(id))).join(""));
        const live = nodes.filter((node) => node.properties.live === "polite" && !["status", "StaticText", "paragraph"].includes(node.role));
        return live.length === 1 ? text(live[0]) : `${live.length} regions`;
    };
    const steps = [
        [async () => page.getByRole("button", { name: "問題セット" }).click(), ""],
        [async () => ui.click(layout.palette[0]), "赤を選択"],
        [async () => ui.click(layout.palette[0]), `赤を選択${WORD_JOINER}`], // the same words again, marked apart
        [async () => ui.click(layout.cells[1]), "お手つき1回"],              // puzzle 1's given 青
        [async () => ui.click(layout.cells[2]), "お手つき1回"],              // 赤 placed on the clicked, focused cell: its description says it
        [async () => page.getByRole("button", { name: "解答を見る" }).click(), `解答を表示${WORD_JOINER}`],
        [async () => page.getByRole("button", { name: "解答を見る" }).click(), "解答を非表示"],
        [async () => page.getByRole("button", { name: "問題番号を増やす" }).click(), `第2問${WORD_JOINER}`],
        [async () => page.getByRole("button", { name: "問題番号を減らす" }).click(), "第1問"],
    ];
    for (const [i, [act, expected]] of steps.entries()) {
        await act();
        await page.clock.runFor(600);
        assert.equal(await told(), expected, `step ${i}`);
        if (i === 4) {
            // The placed cell took the focus with the click, and describes its colour.
            assert.deepEqual(await page.evaluate(() => [document.activeElement.getAttribute("aria-label"),
                document.activeElement.getAttribute("aria-description")]), ["1行3列のマス", "赤"]);
        }
    }
    await ui.close();
});

// The labels whose design colours fall short of the contrast the rules ask
// for: the title, the notice, the banner, the rules and the lines under them,
// and the status label once it shows a message.
const LOW_CONTRAST_LABELS = ["Label9", "Label10", "Label8", "Label6", "Label12", "Label11", "Label13"];
const STATUS_LABEL = "Label3";

async function axeViolations(ui) {
    const { page } = ui;
    if (!(await page.evaluate(() => "axe" in globalThis))) await page.addScriptTag({ content: AXE });
    return page.evaluate(async () => {
        const { violations } = await globalThis.axe.run(document);
        return violations.map((violation) => ({
            id: violation.id,
            nodes: violation.nodes.map((node) => {
                const element = document.querySelector(node.target[0]);
                return { id: element?.kuorinaId, colours: node.any.map((check) => [check.data?.fgColor, check.data?.bgColor]) };
            }),
        }));
    });
}

test("axe-core finds nothing but the design's own colour contrast, at the start and through a game", async () => {
    // The page's own clock: axe waits on timers of its own.
    const ui = await openPage(shared.browser, shared.site);
    const { page, layout } = ui;
    const expectOnlyTheDesignsContrast = async (when) => {
        const violations = await axeViolations(ui);
        assert.deepEqual(violations.map((v) => v.id), ["color-contrast"], `${when}: ${JSON.stringify(violations)}`);
        const labels = violations[0].nodes.map((node) => layout.elements[node.id]);
        const message = (await ui.state()).statusText !== "";
        assert.deepEqual(labels.map((e) => e.name).sort(),
            [...LOW_CONTRAST_LABELS, ...(message ? [STATUS_LABEL] : [])].sort(), when);
        for (const [i, node] of violations[0].nodes.entries()) {
            assert.deepEqual(node.colours, [[labels[i].foreground, labels[i].background]], `${when}: ${labels[i].name}`);
        }
    };
    await expectOnlyTheDesignsContrast("at the start");
    await page.getByRole("button", { name: "問題セット" }).click();
    await expectOnlyTheDesignsContrast("after a puzzle is set");
    const answerButton = page.getByRole("button", { name: "解答を見る" });
    await answerButton.click();
    await expectOnlyTheDesignsContrast("with the answers shown");
    await answerButton.click();
    const puzzle = (await ui.puzzles())[0];
    for (let cell = 0; cell < 25; cell++) {
        if (puzzle.givens[cell] >= 0) continue;
        await ui.click(layout.palette[puzzle.solution[cell]]);
        await ui.click(layout.cells[cell]);
    }
    assert.equal((await ui.state()).emptyCellCount, 0);
    await expectOnlyTheDesignsContrast("after a success");
    await ui.close();
});
