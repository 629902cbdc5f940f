// The shipped site on a touch phone: the whole window in view, scaled as one
// to the phone's width, and a game played to its end by taps alone.
import { test } from "node:test";
import assert from "node:assert/strict";
import { browserAndSiteForFile, watchedPage } from "./site_support.mjs";

const PHONE = { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
// Puzzle 1: its solution and givens by colour number (0: empty), row by row.
const PUZZLE_1 = { solution: "5213414253453123142523541", givens: "0200000050003000000000001" };
const COLOUR_NAMES = ["赤", "青", "黄", "緑", "水色"];
const COLOUR_RGB = ["rgb(255, 0, 0)", "rgb(0, 0, 255)", "rgb(255, 255, 0)", "rgb(0, 192, 0)", "rgb(0, 255, 255)"];
const cellName = (cell) => `${Math.floor(cell / 5) + 1}行${(cell % 5) + 1}列のマス`;

const shared = browserAndSiteForFile();

async function openPhone(t) {
    const context = await shared.browser.newContext(PHONE);
    t.after(() => context.close());
    const watched = await watchedPage(context);
    await watched.page.goto(shared.site.url);
    await watched.page.getByRole("button", { name: "問題セット" }).waitFor();
    await watched.page.evaluate(() => document.fonts.ready);
    return watched;
}

// Taps the middle of what `locator` finds, as a finger would.
async function tap(page, locator) {
    const box = await locator.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

test("the whole window is in view at the phone's width, every element scaled alike", async (t) => {
    const { page, assertClean } = await openPhone(t);
    const view = await page.evaluate(() => {
        const window = document.querySelector(".window");
        const rect = window.getBoundingClientRect();
        const scale = rect.width / window.offsetWidth;
        // Each element's box against its box in the unscaled window.
        const shown = [...window.querySelectorAll("*")].filter((element) => element.offsetParent !== null);
        const worst = Math.max(...shown.map((element) => {
            const box = element.getBoundingClientRect();
            let left = 0, top = 0;
            for (let node = element; node !== window; node = node.offsetParent) {
                // Offsets count from inside the parent's border.
                const border = node.offsetParent === window ? { clientLeft: 0, clientTop: 0 } : node.offsetParent;
                left += node.offsetLeft + border.clientLeft;
                top += node.offsetTop + border.clientTop;
            }
            return Math.max(Math.abs(box.left - rect.left - left * scale), Math.abs(box.top - rect.top - top * scale),
                Math.abs(box.width - element.offsetWidth * scale), Math.abs(box.height - element.offsetHeight * scale));
        }));
        return {
            rect: rect.toJSON(), scale, worst,
            scrollWidth: document.scrollingElement.scrollWidth, innerWidth, innerHeight,
        };
    });
    assert.ok(view.scrollWidth <= view.innerWidth, `the page scrolls sideways: ${view.scrollWidth} wide`);
    assert.ok(view.rect.left >= 0 && view.rect.right <= view.innerWidth + 0.5, `the window is cut: ${JSON.stringify(view.rect)}`);
    assert.ok(view.rect.top >= 0 && view.rect.bottom <= view.innerHeight, `the window is cut: ${JSON.stringify(view.rect)}`);
    assert.ok(view.rect.width > view.innerWidth - 1, `the window leaves the width unused: ${view.rect.width}`);
    assert.ok(view.worst < 0.5, `an element is out of scale by ${view.worst} px`);
    assertClean();
});

test("a game played by taps paints each cell tapped and ends in success", async (t) => {
    const { page, assertClean } = await openPhone(t);
    await tap(page, page.getByRole("button", { name: "問題セット" }));
    const status = page.getByRole("status");
    await assert.doesNotReject(status.filter({ hasText: "お手つきは１０回までです。" }).waitFor({ timeout: 5000 }));

    for (let cell = 0; cell < 25; cell++) {
        if (PUZZLE_1.givens[cell] !== "0") continue;
        const slot = Number(PUZZLE_1.solution[cell]) - 1;
        await tap(page, page.getByRole("button", { name: `使用する色：${COLOUR_NAMES[slot]}` }));
        const target = page.getByRole("button", { name: cellName(cell) });
        await tap(page, target);
        assert.equal(await target.evaluate((element) => getComputedStyle(element).backgroundColor), COLOUR_RGB[slot],
            `${cellName(cell)} was not painted`);
    }
    assert.match(await status.textContent(), /^正解です。時間は.*でした。$/);
    assert.equal(await page.getByRole("textbox", { name: "お手つき回数" }).inputValue(), "0");
    assertClean();
});
