// The site's own files as a browser takes them: every file in place, the
// game's font the subset one and wide enough where the layout needs it, the
// licence beside it, and a manifest that Chromium reads as installable.
import { describe, test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { access, cp, mkdtemp, readFile, readdir, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { SITE, browserAndSiteForFile, launchProfile, watchedPage } from "./site_support.mjs";

// The names the page asks for, and those any static server must have.
const SITE_FILES = [
    "index.html", "kuorina.js", "kuorina.css", "kuorina.wasm", "cover.png", "cover-2x.png", "cover-3x.png",
    "kuorina-gothic.woff2", "kuorina-gothic-bold.woff2", "kuorina-gothic-LICENSE.txt",
    "icon-16.png", "icon-32.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png",
    "manifest.webmanifest", "screenshot.png", "screenshot-phone-portrait.png", "service-worker.js",
];
// What the module's build writes, before make-assets.sh adds the rest.
const BUILT_FILES = ["index.html", "kuorina.js", "kuorina.css", "kuorina.wasm", "cover.png", "cover-2x.png", "cover-3x.png"];
const MAKE_ASSETS = resolve(fileURLToPath(import.meta.url), "../../../web/assets/make-assets.sh");
// What make-assets.sh adds to the folder the module's build writes.
const ASSET_FILES = SITE_FILES.filter((file) => !BUILT_FILES.includes(file));
const FAMILY = "Kuorina Gothic";
// Each weight's own cut, by its PostScript name: a bold text drawn from the
// regular cut would be a synthetic bold, whose widths differ between engines.
const CUTS = { normal: "KuorinaGothic-Regular", bold: "KuorinaGothic-Bold" };
// The label whose four ideographic spaces the layout leaves room for on one line.
const MISS_LABEL = "お手つき回数　　　　回";
const DOCS = resolve(fileURLToPath(import.meta.url), "../../../docs");
// The manifest's screenshots for a browser's install dialog: the README's
// pictures of the window (for wide screens) and of a phone upright (narrow).
const SCREENSHOTS = [
    { file: "screenshot.png", sizes: "545x644", formFactor: "kWide" },
    { file: "screenshot-phone-portrait.png", sizes: "720x1480", formFactor: "kNarrow" },
];
const pngSize = (png) => `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;

const shared = browserAndSiteForFile();

describe("the site folder", () => {
    test("holds every file the page and the manifest name", async () => {
        const missing = [];
        for (const file of SITE_FILES) await access(join(SITE, file)).catch(() => missing.push(file));
        assert.deepEqual(missing, []);
    });

    test("comes out the same, byte for byte, when its assets are made again", async (t) => {
        const folder = await mkdtemp(join(tmpdir(), "kuorina-assets-"));
        t.after(() => rm(folder, { recursive: true, force: true }));
        for (const file of await readdir(SITE)) {
            if (!ASSET_FILES.includes(file)) await cp(join(SITE, file), join(folder, file));
        }
        await promisify(execFile)("bash", [MAKE_ASSETS, folder]);
        const differ = [];
        for (const file of ASSET_FILES) {
            if (!(await readFile(join(folder, file))).equals(await readFile(join(SITE, file)))) differ.push(file);
        }
        assert.deepEqual(differ, []);
    });

    test("ships the font's licence beside it, naming the font and what it came from", async () => {
        const licence = await readFile(join(SITE, "kuorina-gothic-LICENSE.txt"), "utf-8");
        for (const needed of [FAMILY, "Monapo", "IPAフォントライセンスv1.0", "Article 5 (Governing Law)"]) {
            assert.ok(licence.includes(needed), `the licence lacks ${needed}`);
        }
    });
});

describe("in the browser", () => {
    test("every text of the window is drawn in the subset face of its weight, and the miss label fits one line", async (t) => {
        const context = await shared.browser.newContext();
        t.after(() => context.close());
        const { page, assertClean } = await watchedPage(context);
        await page.goto(shared.site.url);
        // The status label shows a message once a puzzle is set.
        await page.getByRole("button", { name: "問題セット" }).click();
        await page.evaluate(() => document.fonts.ready);

        // What the renderer really used for each element's text, as DevTools
        // reports it: the face's own name from its name table, and no other
        // face for any glyph.
        const cdp = await context.newCDPSession(page);
        await cdp.send("DOM.enable");
        await cdp.send("CSS.enable");
        const { root } = await cdp.send("DOM.getDocument", { depth: -1 });
        const { nodeIds } = await cdp.send("DOM.querySelectorAll", { nodeId: root.nodeId, selector: ".window *" });
        const faces = new Map();
        const wrongCut = [];
        for (const nodeId of nodeIds) {
            const { fonts } = await cdp.send("CSS.getPlatformFontsForNode", { nodeId });
            const { computedStyle } = await cdp.send("CSS.getComputedStyleForNode", { nodeId });
            const weight = computedStyle.find(({ name }) => name === "font-weight").value === "700" ? "bold" : "normal";
            for (const font of fonts) {
                faces.set(font.familyName, (faces.get(font.familyName) ?? 0) + font.glyphCount);
                if (font.postScriptName !== CUTS[weight]) wrongCut.push(`${weight} text in ${font.postScriptName}`);
            }
        }
        assert.deepEqual([...faces.keys()], [FAMILY], `glyphs drawn per face: ${JSON.stringify([...faces])}`);
        assert.ok(faces.get(FAMILY) > 300, `only ${faces.get(FAMILY)} glyphs drawn`);
        assert.deepEqual([...new Set(wrongCut)], []);

        const label = page.getByText(MISS_LABEL, { exact: true });
        const lineTops = await label.evaluate((element) => {
            const range = document.createRange();
            range.selectNodeContents(element);
            return [...new Set([...range.getClientRects()].map((rect) => Math.round(rect.top)))];
        });
        assert.equal(lineTops.length, 1, `the label breaks into lines at ${lineTops}`);

        const font = await page.request.get(new URL("kuorina-gothic.woff2", shared.site.url).href);
        // The whole face is 2.7 MB; the game's characters come to about 20 KB.
        assert.ok((await font.body()).length < 40_000, "the font is not the subset");
        assertClean();
    });

    test("the manifest parses, has its own id, names icons and screenshots that exist at their sizes, and makes the page installable", async (t) => {
        const context = await launchProfile();
        t.after(() => context.close());
        const { page, assertClean } = await watchedPage(context);
        await page.goto(shared.site.url);
        await page.evaluate(() => navigator.serviceWorker.ready);
        const cdp = await context.newCDPSession(page);
        // Chromium's own reading of the manifest the page links to.
        const { errors, data } = await cdp.send("Page.getAppManifest");
        assert.deepEqual(errors, []);
        const manifest = JSON.parse(data);
        assert.equal(manifest.name, "クオリナ");
        assert.equal(manifest.lang, "ja");
        assert.equal(manifest.display, "standalone");

        for (const icon of manifest.icons) {
            const size = pngSize(await readFile(join(SITE, icon.src)));
            assert.equal(size, icon.sizes, `${icon.src} is ${size}`);
        }
        assert.ok(manifest.icons.some((icon) => icon.sizes === "512x512"));

        // As Chromium reads them: the id, and each screenshot with its size,
        // form factor and a Japanese label, the README's picture itself.
        const { manifest: parsed } = await cdp.send("Page.getAppManifest");
        const origin = new URL(shared.site.url).origin;
        assert.equal(parsed.id, `${origin}/kuorina`);
        assert.equal((await cdp.send("Page.getAppId")).appId, `${origin}/kuorina`);
        assert.deepEqual(parsed.screenshots.map(({ image, formFactor }) =>
            ({ file: new URL(image.url).pathname.slice(1), sizes: image.sizes, formFactor })), SCREENSHOTS);
        for (const { file, sizes } of SCREENSHOTS) {
            const png = await readFile(join(SITE, file));
            assert.equal(pngSize(png), sizes, `${file} is ${pngSize(png)}`);
            assert.ok(png.equals(await readFile(join(DOCS, file))), `${file} is not the README's picture`);
        }
        for (const { label } of parsed.screenshots) assert.match(label ?? "", /^[^a-z]*クオリナ/, "a Japanese label");

        const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
        assert.deepEqual(installabilityErrors, []);
        assertClean();
    });
});
