// Large text on the page, as Chromium gives it: page zoom (a smaller viewport
// at a higher density), the browser's own font size, the system's text scale
// (which the page opts into) and a minimum font size in the browser's
// profile. Every label's and button's text stays inside its box, the targets
// are larger on the screen than at 100 %, and the page scrolls sideways only
// where even the narrowest arrangement at three quarters is wider than it.
import { test, after } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { mkdtemp, mkdir, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { CHROMIUM_OPTIONS, openPage, sharedBrowser } from "./page_support.mjs";
import { TARGETS, elementKey } from "./arrangement_expectations.mjs";

const shared = sharedBrowser();
const PHONE = { hasTouch: true, isMobile: true };

// Each with the arrangement and scale it must get, and its smallest target
// at 100 % on the same screen, in device pixels (written down from the
// arrangements: a phone's smallest target is 44 px, the window's 25).
const CASES = [
    { name: "a 360 × 640 phone zoomed to 200 %", options: { ...PHONE, viewport: { width: 180, height: 320 }, deviceScaleFactor: 6 },
        cell: 50 * 0.75, sideways: true, at100: 44 * 1 * 3 },
    { name: "a 915 × 412 phone on its side zoomed to 200 %", options: { ...PHONE, viewport: { width: 457, height: 206 }, deviceScaleFactor: 6 },
        cell: 50 * 0.75, sideways: false, at100: 44 * (412 / 280) * 3 },
    { name: "a desktop zoomed to 200 %", options: { viewport: { width: 640, height: 512 }, deviceScaleFactor: 2 },
        cell: 41, sideways: false, at100: 25 },
    { name: "a desktop zoomed to 400 %", options: { viewport: { width: 320, height: 256 }, deviceScaleFactor: 4 },
        cell: 50 * 0.75, sideways: false, at100: 25 },
    { name: "a desktop with the browser's font size at 200 %", options: { viewport: { width: 1280, height: 1024 } },
        fontSize: 32, cell: 41 * 2, sideways: false, at100: 25 },
    // The page's width holds no arrangement with its texts at 150 %.
    { name: "a 412 × 811 phone with the system's text at 200 %", options: { ...PHONE, viewport: { width: 412, height: 811 }, deviceScaleFactor: 3 },
        textScale: 2, cell: 50 * 1.5, sideways: true, at100: 44 * (412 / 360) * 3 },
    { name: "a desktop with a 24 px minimum font size", options: { viewport: { width: 1280, height: 1024 } },
        minimumFont: 24, cell: 41 * 2, sideways: false, at100: 25 },
    { name: "a 412 × 811 phone with a 24 px minimum font size", options: { ...PHONE, viewport: { width: 412, height: 811 }, deviceScaleFactor: 3 },
        minimumFont: 24, cell: 50 * 1.6, sideways: true, at100: 44 * (412 / 360) * 3 },
];

const profiles = [];
after(() => Promise.all(profiles.map((dir) => rm(dir, { recursive: true, force: true }))));

// A browser of a profile whose settings hold a minimum font size.
async function profileContext(minimumFont, options) {
    const dir = await mkdtemp(join(tmpdir(), "kuorina-profile-"));
    profiles.push(dir);
    await mkdir(join(dir, "Default"));
    await writeFile(join(dir, "Default", "Preferences"), JSON.stringify({ webkit: { webprefs: { minimum_font_size: minimumFont } } }));
    return chromium.launchPersistentContext(dir, { ...CHROMIUM_OPTIONS, viewport: options.viewport,
        deviceScaleFactor: options.deviceScaleFactor ?? 1, isMobile: options.isMobile ?? false,
        hasTouch: options.hasTouch ?? false, locale: "ja-JP", serviceWorkers: "block" });
}

for (const each of CASES) {
    test(`${each.name}: larger, nothing cut, sideways only where it must`, async () => {
        const context = each.minimumFont ? await profileContext(each.minimumFont, each.options) : null;
        const ui = await openPage(shared.browser, shared.site, { ...each.options, context, beforeLoad: async (page) => {
            if (!each.fontSize && !each.textScale) return;
            const cdp = await page.context().newCDPSession(page);
            if (each.fontSize) await cdp.send("Page.setFontSizes", { fontSizes: { standard: each.fontSize } });
            if (each.textScale) await cdp.send("Emulation.setEmulatedOSTextScale", { scale: each.textScale });
        } });
        const { page, layout } = ui;
        // A message in the status too: the button's click, wherever the page is scrolled.
        await page.getByRole("button", { name: "問題セット" }).dispatchEvent("click");
        assert.equal((await ui.state()).setPuzzles, 1);
        const shown = await page.evaluate(() => {
            const byId = [];
            for (const node of document.querySelectorAll(".window *")) {
                const rect = node.getBoundingClientRect();
                byId[node.kuorinaId] = { width: rect.width, height: rect.height, scrollWidth: node.scrollWidth,
                    scrollHeight: node.scrollHeight, clientWidth: node.clientWidth, clientHeight: node.clientHeight,
                    fontSize: parseFloat(getComputedStyle(node).fontSize) };
            }
            const scroller = document.scrollingElement;
            return { byId, scrollWidth: scroller.scrollWidth, clientWidth: scroller.clientWidth, density: devicePixelRatio };
        });
        const ids = new Map(layout.elements.map((element) => [elementKey(element.name, element.index), element.id]));
        const cell = shown.byId[ids.get("Picture1/0")].width;
        assert.ok(Math.abs(cell - each.cell) < 0.05, `a cell is ${cell} CSS px, not ${each.cell}`);
        const smallest = Math.min(...TARGETS.map(([name, index]) => {
            const at = shown.byId[ids.get(elementKey(name, index))];
            return Math.min(at.width, at.height) * shown.density;
        }));
        assert.ok(smallest > each.at100, `the smallest target is ${smallest} device px, ${each.at100} at 100 %`);
        for (const element of layout.elements.filter((e) => e.kind === "label" || e.kind === "button")) {
            const at = shown.byId[element.id];
            assert.ok(at.scrollWidth <= at.clientWidth && at.scrollHeight <= at.clientHeight,
                `${element.name}'s text is cut off: ${at.scrollWidth} × ${at.scrollHeight} in ${at.clientWidth} × ${at.clientHeight}`);
            if (each.minimumFont) assert.ok(at.fontSize >= each.minimumFont - 0.05, `${element.name} at ${at.fontSize} px`);
        }
        assert.equal(shown.scrollWidth > shown.clientWidth, each.sideways,
            `the page is ${shown.scrollWidth} wide in ${shown.clientWidth}`);
        await ui.close();
    });
}
