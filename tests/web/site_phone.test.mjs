// The shipped site on phones: the cover from the file drawn for the
// screen's density and no other (the page's preload of it included),
// offline too; the icons a home screen takes; and the page's own words,
// without WebAssembly and failing, as a phone shows them.
import { describe, test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { cp, mkdtemp, rm, stat } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { SITE, browserAndSiteForFile, gameRuns, launchProfile, serveSite, watchedPage } from "./site_support.mjs";

const PHONE = { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const COVERS = ["cover.png", "cover-2x.png", "cover-3x.png"];

const shared = browserAndSiteForFile();

// The cover files a page asked the server for.
async function coversFetched(context, url) {
    const { page, assertClean } = await watchedPage(context);
    const fetched = [];
    page.on("request", (request) => {
        const file = new URL(request.url()).pathname.slice(1);
        if (COVERS.includes(file)) fetched.push(file);
    });
    await page.goto(url);
    await gameRuns(page);
    await page.getByRole("img", { name: "パズル集の表紙" }).waitFor();
    await page.waitForLoadState("networkidle");
    assertClean();
    return fetched;
}

describe("the cover", () => {
    // Each screen takes the file whose pixels come nearest to its own at the cover's size there.
    const SCREENS = [
        { name: "a desktop at 100 %", options: { viewport: { width: 800, height: 700 } }, file: "cover.png" },
        { name: "a dense desktop at 100 %", options: { viewport: { width: 800, height: 700 }, deviceScaleFactor: 2 },
            file: "cover-2x.png" },
        { name: "a desktop zoomed to 125 %", options: { viewport: { width: 800, height: 700 }, deviceScaleFactor: 1.25 },
            file: "cover-2x.png" },
        { name: "a narrow desktop window, the cover shown larger", options: { viewport: { width: 400, height: 800 } },
            file: "cover-2x.png" },
        { name: "a phone at three device pixels a CSS pixel", options: PHONE, file: "cover-3x.png" },
    ];
    for (const { name, options, file } of SCREENS) {
        test(`${name} fetches ${file} and no other cover`, async (t) => {
            const context = await shared.browser.newContext({ ...options, serviceWorkers: "block" });
            t.after(() => context.close());
            assert.deepEqual(await coversFetched(context, shared.site.url), [file]);
        });
    }

    test("a dense phone shows a cover offline: the one it kept, or else the plain one", async (t) => {
        const folder = await mkdtemp(join(tmpdir(), "kuorina-site-"));
        t.after(() => rm(folder, { recursive: true, force: true }));
        await cp(SITE, folder, { recursive: true });
        const size = async (file) => (await stat(join(SITE, file))).size;
        // The cover as the page gets it once the server is gone.
        const offlineCover = async (visitsOnline) => {
            const site = await serveSite(folder);
            const context = await launchProfile(PHONE);
            try {
                for (let visit = 0; visit < visitsOnline; visit++) {
                    const { page } = await watchedPage(context);
                    await page.goto(site.url);
                    await page.evaluate(() => navigator.serviceWorker.ready);
                    await page.getByRole("img", { name: "パズル集の表紙" }).waitFor();
                    await page.waitForLoadState("networkidle");
                    await page.close();
                }
                await site.close();
                const { page, assertClean } = await watchedPage(context);
                const answer = page.waitForResponse((response) => response.url().endsWith("/cover-3x.png"));
                await page.goto(site.url);
                const response = await answer;
                assert.ok(response.fromServiceWorker() && response.ok(), "the worker answers for the cover");
                const length = (await response.body()).length;
                assertClean();
                return length;
            } finally {
                await context.close();
            }
        };
        // The first visit's page came before the worker, which took no dense cover.
        assert.equal(await offlineCover(1), await size("cover.png"));
        // The second visit fetched it through the worker, which kept it.
        assert.equal(await offlineCover(2), await size("cover-3x.png"));
    });
});

test("a home screen takes an opaque touch icon and a maskable icon whose drawing keeps to the middle", async (t) => {
    const context = await shared.browser.newContext({ ...PHONE, serviceWorkers: "block" });
    t.after(() => context.close());
    const { page, assertClean } = await watchedPage(context);
    await page.goto(shared.site.url);
    const manifest = await (await page.request.get(new URL("manifest.webmanifest", shared.site.url).href)).json();
    const maskable = manifest.icons.filter((icon) => icon.purpose === "maskable");
    assert.equal(maskable.length, 1);
    // Each image's size, whether every pixel is opaque, its corner's colour,
    // and how far from the middle any other colour goes, as a share of its width.
    const read = (src) => page.evaluate(async (address) => {
        const image = new Image();
        image.src = address;
        await image.decode();
        const { naturalWidth: width, naturalHeight: height } = image;
        const canvas = new OffscreenCanvas(width, height);
        const context2d = canvas.getContext("2d");
        context2d.drawImage(image, 0, 0);
        const data = context2d.getImageData(0, 0, width, height).data;
        const corner = [...data.slice(0, 3)];
        let opaque = true;
        let reach = 0;
        for (let y = 0; y < height; y++) {
            for (let x = 0; x < width; x++) {
                const at = 4 * (y * width + x);
                if (data[at + 3] !== 255) opaque = false;
                if (data[at] !== corner[0] || data[at + 1] !== corner[1] || data[at + 2] !== corner[2]) {
                    reach = Math.max(reach, Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) / width);
                }
            }
        }
        return { width, height, opaque, corner, reach };
    }, src);
    const touch = await read(await page.locator('link[rel="apple-touch-icon"]').getAttribute("href"));
    assert.deepEqual([touch.width, touch.height, touch.opaque], [180, 180, true]);
    const mask = await read(maskable[0].src);
    assert.deepEqual([mask.width, mask.height, mask.opaque], [512, 512, true]);
    assert.equal(`#${mask.corner.map((c) => c.toString(16).padStart(2, "0")).join("")}`, manifest.background_color,
        "the maskable icon is filled with the splash screen's colour");
    assert.ok(mask.reach > 0.2 && mask.reach < 0.4, `the drawing reaches ${mask.reach} of the width from the middle`);
    assertClean();
});

describe("the page's own words on a phone", () => {
    const FACES = [
        { name: "without WebAssembly", prepare: (page) => page.addInitScript(() => delete globalThis.WebAssembly),
            text: "このブラウザーではゲームを動かせません（WebAssembly に対応していません）。新しいブラウザーで開いてください。" },
        { name: "failing", prepare: (page) => page.route("**/kuorina.wasm", (route) => route.fulfill({ status: 404, body: "" })),
            text: "ゲームを読み込めませんでした。通信の状態を確かめてから、ページを再読み込みしてください。" },
    ];
    for (const { name, prepare, text } of FACES) {
        test(`${name}, they read at a phone's size within its width`, async (t) => {
            const site = await serveSite();
            t.after(() => site.close());
            const context = await shared.browser.newContext({ ...PHONE, serviceWorkers: "block" });
            t.after(() => context.close());
            const page = await context.newPage();
            await prepare(page);
            await page.goto(site.url);
            const message = page.getByText(text, { exact: true });
            await message.waitFor({ timeout: 5000 });
            const shown = await message.evaluate((node) => {
                const style = getComputedStyle(node);
                const range = document.createRange();
                range.selectNodeContents(node);
                const lines = [...range.getClientRects()];
                return {
                    fontSize: parseFloat(style.fontSize), lineHeight: parseFloat(style.lineHeight),
                    left: Math.min(...lines.map((line) => line.left)), right: Math.max(...lines.map((line) => line.right)),
                    scrollWidth: document.scrollingElement.scrollWidth, width: innerWidth,
                };
            });
            assert.ok(shown.fontSize >= 16, `${shown.fontSize} px`);
            assert.ok(shown.lineHeight >= 1.4 * shown.fontSize, `lines ${shown.lineHeight} px apart`);
            assert.ok(shown.left >= 8 && shown.right <= shown.width - 8, `the text runs ${shown.left}–${shown.right}`);
            assert.ok(shown.scrollWidth <= shown.width, "the page scrolls sideways");
        });
    }
});
