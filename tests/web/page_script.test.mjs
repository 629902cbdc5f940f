// The page's own script around the module: how it loads the module, hands
// it keys and text, beeps, and what it shows of itself to tests.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { TEST_MODULE } from "./module_support.mjs";
import { openPage, sharedBrowser } from "./page_support.mjs";

const shared = sharedBrowser();

// What a tone and the gap after it last, in seconds.
const TONE_PERIOD = 0.12 + 0.06;

test("a module served under another type than application/wasm is fetched once and plays", async () => {
    const context = await shared.browser.newContext({ serviceWorkers: "block" });
    const page = await context.newPage();
    const body = await readFile(TEST_MODULE);
    let fetched = 0;
    await page.route("**/kuorina.wasm", (route) => {
        fetched += 1;
        return route.fulfill({ status: 200, contentType: "application/octet-stream", body });
    });
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(shared.site.url);
    await page.getByRole("button", { name: "問題セット" }).click();
    await page.getByRole("status").getByText("お手つきは１０回までです。").waitFor();
    assert.equal(fetched, 1);
    assert.deepEqual(errors, []);
    await context.close();
});

test("a key whose name outgrows the module's memory is handed over whole", async () => {
    const ui = await openPage(shared.browser, shared.site);
    const pages = (bytes) => Math.ceil(bytes / 65536);
    const grown = await ui.page.evaluate((size) => {
        const memory = globalThis.kuorinaPage.exports.memory;
        const before = memory.buffer.byteLength;
        document.activeElement.dispatchEvent(new KeyboardEvent("keydown", { key: "x".repeat(size), bubbles: true }));
        return memory.buffer.byteLength - before;
    }, 4 * 65536);
    assert.ok(pages(grown) >= 4, "the key did not grow the memory");
    // And the page plays on.
    await ui.page.getByRole("button", { name: "問題セット" }).click();
    assert.equal((await ui.state()).statusText, "お手つきは１０回までです。");
    await ui.close(); // fails on the page's error, if any
});

test("misses faster than the tone keep exactly three tones waiting, however far the audio clock has moved", async () => {
    const ui = await openPage(shared.browser, shared.site);
    await ui.page.getByRole("button", { name: "問題セット" }).click();
    const puzzle = (await ui.puzzles())[0];
    const given = ui.layout.cells[puzzle.givens.findIndex((slot) => slot >= 0)];
    // Eight misses at once, by a screen reader's clicks on a given cell,
    // each burst once the tones before it have sounded: one tone sounds at
    // once and three wait, whatever the audio clock reads by then.
    for (let burst = 1; burst <= 4; burst++) {
        await ui.click(given); // a real click, which lets the page sound
        await ui.page.waitForTimeout(250 + 70 * burst);
        const { beeps, tones } = await ui.page.evaluate((id) => {
            const cell = [...document.querySelectorAll(".window *")].find((node) => node.kuorinaId === id);
            const hooks = globalThis.kuorinaPage;
            const [lastStart] = hooks.beepTimes.at(-1);
            const before = hooks.beeps;
            for (let miss = 0; miss < 8; miss++) cell.click();
            return { beeps: hooks.beeps - before, tones: hooks.beepTimes.filter(([start]) => start > lastStart) };
        }, given);
        assert.equal(beeps, 8, "the module asked for a beep a miss");
        assert.ok(tones[0][0] > 0, "the audio clock has moved");
        assert.equal(tones.length, 4, `burst ${burst}: tones start at ${tones.map(([start]) => start)}`);
        const last = tones.at(-1)[0] - tones[0][0];
        assert.ok(Math.abs(last - 3 * TONE_PERIOD) < 1e-6, `the last tone starts ${last} s after the first`);
        // New bursts come once these have sounded.
        await ui.page.waitForTimeout(1000 * (last + TONE_PERIOD));
        await ui.page.getByRole("button", { name: "問題セット" }).click();
    }
    await ui.close();
});

test("the number box's text is read folded, however much longer than a first guess it folds", async () => {
    const ui = await openPage(shared.browser, shared.site);
    await ui.page.getByRole("textbox", { name: "問題番号" }).fill("㉑".repeat(100));
    await ui.page.getByRole("button", { name: "問題セット" }).click();
    assert.equal((await ui.state()).lastNumber, Number("21".repeat(100)));
    await ui.close();
});

test("the page's font holds the full-width digits, signs and point the number box takes", async () => {
    const ui = await openPage(shared.browser, shared.site);
    const typed = "０１２３４５６７８９＋－．ｅＥ　";
    await ui.page.getByRole("textbox", { name: "問題番号" }).fill(typed);
    const cdp = await ui.context.newCDPSession(ui.page);
    await cdp.send("DOM.enable");
    await cdp.send("CSS.enable");
    const { root } = await cdp.send("DOM.getDocument", { depth: -1, pierce: true });
    const fonts = [];
    const visit = async (node) => {
        if (node.nodeName === "#text" && node.nodeValue === typed) {
            fonts.push(...(await cdp.send("CSS.getPlatformFontsForNode", { nodeId: node.parentId })).fonts);
        }
        for (const child of [...(node.children ?? []), ...(node.shadowRoots ?? [])]) await visit(child);
    };
    await visit(root);
    assert.deepEqual(fonts.map((font) => [font.postScriptName, font.glyphCount]), [["KuorinaGothic-Regular", [...typed].length]]);
    await ui.close();
});
