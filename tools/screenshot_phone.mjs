// The phone pictures' driver (run by tools/screenshot-phone.sh): opens the
// site as a 360 × 740 phone at two device pixels a CSS pixel, upright and
// then on its side, its whole screen the page's as when the game is opened
// from the home screen (the manifest names the upright picture at its
// size), plays a few moves of puzzle 1 by taps (one of them a miss), with
// the clock held at 1 minute 23 seconds, and writes what the page shows.
//
// Usage: node tools/screenshot_phone.mjs SITE_DIR OUT_DIR
import { join } from "node:path";
import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";
import { CHROMIUM_OPTIONS, serve } from "../tests/web/page_support.mjs";

const [siteDir, outDir] = process.argv.slice(2);
const SHOTS = [
    { file: "screenshot-phone-portrait.png", viewport: { width: 360, height: 740 } },
    { file: "screenshot-phone-landscape.png", viewport: { width: 740, height: 360 } },
];
// A few of puzzle 1's empty cells with their colours (palette slots), and
// the cell of one of its givens, which a tap misses.
const MOVES = [[0, 4], [6, 3], [18, 1], [3, 2], [16, 0], [20, 1]];
const GIVEN = 12;
const COLOUR_NAMES = ["赤", "青", "黄", "緑", "水色"];
const cellName = (cell) => `${Math.floor(cell / 5) + 1}行${(cell % 5) + 1}列のマス`;

const site = await serve({ module: null, folder: siteDir });
const browser = await chromium.launch(CHROMIUM_OPTIONS);
try {
    for (const { file, viewport } of SHOTS) {
        const context = await browser.newContext({ viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
            locale: "ja-JP", serviceWorkers: "block" });
        const page = await context.newPage();
        await page.clock.install({ time: new Date("2026-12-01T09:00:00Z") });
        await page.goto(site.url);
        // The window is drawn from the first frame; the module plays it once it runs.
        await page.waitForFunction(() => globalThis.kuorinaPageStart?.running === true);
        await page.evaluate(() => document.fonts.ready);
        const tap = async (locator) => {
            const box = await locator.boundingBox();
            await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        };
        await tap(page.getByRole("button", { name: "問題セット" }));
        for (const [cell, slot] of MOVES) {
            await tap(page.getByRole("button", { name: `使用する色：${COLOUR_NAMES[slot]}` }));
            await tap(page.getByRole("button", { name: cellName(cell), exact: true }));
        }
        await tap(page.getByRole("button", { name: cellName(GIVEN), exact: true }));
        await page.clock.runFor(83_000);
        await page.getByRole("img", { name: "パズル集の表紙" }).waitFor();
        await page.waitForLoadState("networkidle");
        await page.screenshot({ path: join(outDir, file) });
        console.log(`wrote ${join(outDir, file)}`);
        await context.close();
    }
} finally {
    await browser.close();
    await site.close();
}
