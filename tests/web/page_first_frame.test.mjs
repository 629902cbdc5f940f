// The window the build draws into the page before the module arrives, on a
// desktop and on a phone upright and on its side: the first frame's pixels,
// every element's box, Chromium's accessibility tree and the focus, the
// same once the module has adopted it (the same elements, not new ones);
// what the player taps, clicks and types before the module runs, answered
// once it does; and a first frame that is not the module's, made afresh.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { LAYOUT, STATUS_NEW_GAME } from "./expected.mjs";
import { pageAgainstGame, readJson, sharedBrowser } from "./page_support.mjs";

const shared = sharedBrowser();
const PHONE = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
const SCREENS = [
    { name: "a desktop", device: { viewport: { width: 800, height: 700 } } },
    { name: "a phone upright", device: { viewport: { width: 390, height: 844 }, ...PHONE } },
    { name: "a phone on its side", device: { viewport: { width: 844, height: 390 }, ...PHONE } },
];

// The page with its module held back until release(); `html`, where given,
// rewrites the page's markup as served.
async function heldPage(device, { html } = {}) {
    const context = await shared.browser.newContext({ ...device, locale: "ja-JP", serviceWorkers: "block" });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(`page error: ${error.message}`));
    page.on("console", (message) => {
        if (message.type() === "error") errors.push(`console error: ${message.text()}`);
    });
    let release;
    const released = new Promise((done) => (release = done));
    await page.route("**/kuorina.wasm", async (route) => {
        await released;
        await route.continue();
    });
    if (html) {
        await page.route(shared.site.url, async (route) => {
            const response = await route.fetch();
            await route.fulfill({ response, body: html(await response.text()) });
        });
    }
    await page.goto(shared.site.url, { waitUntil: "load" });
    // The first frame drawn whole: both faces and the cover loaded.
    await page.evaluate(() => document.fonts.ready);
    await page.waitForFunction(() => performance.getEntriesByType("resource")
        .some((entry) => /\/cover(-\dx)?\.png$/.test(entry.name) && entry.responseEnd > 0));
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    return {
        page,
        errors,
        async release() {
            release();
            await page.waitForFunction(() => globalThis.kuorinaPage?.exports !== undefined);
            // Past the frame after the adoption, and the task after it that
            // measures the first frame's boxes, and the frame after that.
            await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(() => requestAnimationFrame(done)))));
        },
        async close() {
            await context.close();
            assert.deepEqual(errors, [], errors.join("\n"));
        },
    };
}

// What the player sees and a screen reader finds: the screen's pixels,
// every element's box, Chromium's accessibility tree (each node with the
// page's node it stands for) and the element with the focus.
async function seen(page) {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    await cdp.detach();
    const at = new Map(nodes.map((node, i) => [node.nodeId, i]));
    const tree = nodes.map((node) => ({
        role: node.role?.value, name: node.name?.value, description: node.description?.value, ignored: node.ignored,
        properties: node.properties, domNode: node.backendDOMNodeId, children: (node.childIds ?? []).map((id) => at.get(id)),
    }));
    const { boxes, focus } = await page.evaluate(() => ({
        boxes: [...document.querySelectorAll(".frame, .frame *")].map((node) => [node.kuorinaId, node.getBoundingClientRect().toJSON()]),
        focus: document.activeElement?.kuorinaId,
    }));
    return { pixels: await page.screenshot(), boxes, tree, focus };
}

for (const { name, device } of SCREENS) {
    test(`on ${name} the first frame is the window the module adopts, pixel for pixel`, async () => {
        const held = await heldPage(device);
        const first = await seen(held.page);
        const drawnCell = await held.page.evaluateHandle(() => document.querySelector(".window > .box"));
        await held.release();
        const adopted = await seen(held.page);
        assert.ok(await drawnCell.evaluate((node) => node.isConnected), "the module made the window afresh");
        // The window's elements, the window and its frame, the board's group
        // with its five rows', and the region that tells what an action did.
        assert.equal(first.boxes.length, LAYOUT.elements.length + 2 + 1 + 5 + 1, "the window's elements and the page's own");
        assert.deepEqual(adopted.boxes, first.boxes);
        assert.equal(first.focus, LAYOUT.cells[0]);
        assert.equal(adopted.focus, first.focus);
        assert.deepEqual(adopted.tree, first.tree);
        assert.ok(first.pixels.equals(adopted.pixels), "the pixels changed when the module adopted the window");
        await held.close();
    });
}

// More screens, where the first frame's media queries must choose the
// arrangement and scale the module chooses: nothing moves when it adopts
// the window. Touch at three device pixels a CSS pixel, or a mouse.
const MORE_SCREENS = [[320, 568, true], [360, 640, true], [412, 915, true], [568, 320, true], [740, 360, true],
    [1024, 600, true], [768, 1024, true], [500, 900, false], [1280, 1024, false]];

test("on phones, tablets and desktops of every size no element moves when the module adopts the first frame", async () => {
    for (const [width, height, touch] of MORE_SCREENS) {
        const held = await heldPage({ viewport: { width, height }, ...(touch ? PHONE : {}) });
        const boxes = () => held.page.evaluate(() => [...document.querySelectorAll(".frame, .frame *")]
            .map((node) => [node.kuorinaId, node.getBoundingClientRect().toJSON()]));
        const first = await boxes();
        await held.release();
        assert.deepEqual(await boxes(), first, `${width} × ${height}${touch ? ", touch" : ""}`);
        await held.close();
    }
});

const centreOf = (page, id) => page.evaluate((which) => {
    const node = [...document.querySelectorAll(".window *")].find((each) => each.kuorinaId === which);
    const box = node.getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
}, id);

test("taps on a phone before the module runs are answered in order once it does", async () => {
    const held = await heldPage(SCREENS[1].device);
    const { page } = held;
    const yellow = LAYOUT.palette[2];
    await page.touchscreen.tap(...await centreOf(page, LAYOUT.named.Command1));
    await page.touchscreen.tap(...await centreOf(page, yellow));
    const status = () => page.evaluate((id) => [...document.querySelectorAll(".window *")]
        .find((node) => node.kuorinaId === id).textContent, LAYOUT.named.Label3);
    assert.equal(await status(), "", "nothing answers before the module");
    await held.release();
    const state = await readJson(page, 1);
    assert.equal(await status(), STATUS_NEW_GAME);
    assert.equal(state.setPuzzles, 1);
    assert.equal(state.swatchColour, "#ffff00");
    assert.equal(state.clockPeriod, 1000);
    assert.deepEqual(await pageAgainstGame(page), []);
    await held.close();
});

test("keys on a desktop before the module runs: Tab walks the window's own order, a typed number is set", async () => {
    const focused = (page) => page.evaluate(() => document.activeElement?.kuorinaId);
    const tabbed = await heldPage(SCREENS[0].device);
    await tabbed.page.keyboard.press("Tab");
    assert.equal(await focused(tabbed.page), LAYOUT.cells[0], "the browser's own Tab moved the focus");
    await tabbed.release();
    assert.equal(await focused(tabbed.page), LAYOUT.focusOrder[LAYOUT.focusOrder.indexOf(LAYOUT.cells[0]) + 1]);
    await tabbed.close();

    // A click into the number box selects its text, so that typing replaces it.
    const typed = await heldPage(SCREENS[0].device);
    const { page } = typed;
    await page.mouse.click(...await centreOf(page, LAYOUT.named.Text1));
    await page.keyboard.type("3");
    await page.mouse.click(...await centreOf(page, LAYOUT.named.Command1));
    await typed.release();
    const state = await readJson(page, 1);
    assert.equal(state.lastNumber, 3);
    assert.equal(state.setPuzzles, 1);
    assert.equal(await focused(page), LAYOUT.named.Command1);
    assert.deepEqual(await pageAgainstGame(page), []);
    await typed.close();
});

// First frames that are not what the module makes: each is made afresh.
const MISMATCHES = [
    { name: "an attribute changed", html: (text) => text.replace('aria-label="1行1列のマス"', 'aria-label="べつのマス"') },
    { name: "an attribute added", html: (text) => text.replace('aria-label="1行1列のマス"', 'aria-label="1行1列のマス" title="x"') },
    { name: "a style changed", html: (text) => text.replace(/(aria-label="1行1列のマス"[^>]*style="[^"]*?)background-color:#c0ffc0/, "$1background-color:#c0ffc1") },
    { name: "an element missing", html: (text) => text.replace(/<div class="box[^"]*"[^>]* aria-label="5行5列のマスの解答"[^>]*><\/div>/, "") },
];

for (const { name, html } of MISMATCHES) {
    test(`a first frame with ${name} is made afresh by the module`, async () => {
        const held = await heldPage(SCREENS[0].device, { html });
        const { page } = held;
        const drawnCell = await page.evaluateHandle(() => document.querySelector(".window > .box"));
        await held.release();
        assert.equal(await drawnCell.evaluate((node) => node.isConnected), false, "the first frame stayed");
        const made = await page.evaluate(() => ({
            windows: document.querySelectorAll(".window").length,
            // The window's elements, its board's groups aside.
            elements: document.querySelectorAll(".window *:not(.group)").length,
            firstFrame: document.getElementById("kuorina-first-frame") !== null,
            cell: (() => {
                const cell = document.querySelector('.window [aria-label="1行1列のマス"]');
                return cell ? { colour: cell.style.backgroundColor, title: cell.getAttribute("title"),
                    focused: document.activeElement === cell } : null;
            })(),
        }));
        assert.deepEqual(made, { windows: 1, elements: LAYOUT.elements.length, firstFrame: false,
            cell: { colour: "rgb(192, 255, 192)", title: null, focused: true } });
        await page.getByRole("button", { name: "問題セット" }).click();
        assert.deepEqual(await pageAgainstGame(page), []);
        await held.close();
    });
}
