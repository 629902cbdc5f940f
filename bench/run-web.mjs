// The web bench's driver (run by bench/run-web.sh): the bytes of a first
// visit and the times to the window's first frame and to the first click
// the game handles, cold and warm, for the game's site and its floor page,
// in headless chromium, on a desktop and on a phone in portrait (a tap for
// the click). Prints tables; never fails on a figure.
//
// Usage: node bench/run-web.mjs SITE_DIR FLOOR_DIR RUNS
import { createServer } from "node:http";
import { createHash } from "node:crypto";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { gzipSync } from "node:zlib";
import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";
import { CHROMIUM_OPTIONS, TYPES } from "../tests/web/page_support.mjs";
import { writeFloorPage } from "./web_floor/floor_page.mjs";

const [siteDir, floorDir, runsText] = process.argv.slice(2);
const RUNS = Number(runsText ?? 10);
const VIEWPORT = { width: 800, height: 700 };
// A phone in portrait, played by taps.
const PHONE = { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const TARGET_BYTES = 150 * 1024;
const TARGET_FRAME_RATIO = 1.1;

// What a static server gzips; PNG and WOFF2 are compressed already.
const GZIPPED = new Set([".html", ".js", ".css", ".wasm", ".webmanifest", ".txt"]);

// A static server as a web host would be: gzip where it helps, validators,
// and "not modified" for a file the browser holds. Counts the bytes of each
// body it sends, by path, into `sent` (swapped by the caller).
async function serve(folder) {
    const files = new Map();
    const server = createServer(async (request, response) => {
        let path = decodeURIComponent(new URL(request.url, "http://x").pathname);
        if (path.endsWith("/")) path += "index.html";
        let file = files.get(path);
        if (!file) {
            try {
                const raw = await readFile(normalize(join(folder, path)));
                const type = extname(path);
                const gzip = GZIPPED.has(type) ? gzipSync(raw, { level: 9 }) : null;
                file = { raw, gzip, type, etag: `"${createHash("sha1").update(raw).digest("hex").slice(0, 16)}"` };
                files.set(path, file);
            } catch {
                response.writeHead(404).end();
                return;
            }
        }
        const headers = { "Content-Type": TYPES[file.type] ?? "application/octet-stream", ETag: file.etag, Vary: "Accept-Encoding" };
        if (request.headers["if-none-match"] === file.etag) {
            site.sent.push({ path, bytes: 0, status: 304 });
            response.writeHead(304, headers).end();
            return;
        }
        const useGzip = file.gzip && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
        const body = useGzip ? file.gzip : file.raw;
        if (useGzip) headers["Content-Encoding"] = "gzip";
        site.sent.push({ path, bytes: body.length, raw: file.raw.length, status: 200 });
        response.writeHead(200, headers).end(body);
    });
    await new Promise((done) => server.listen(0, "127.0.0.1", done));
    const site = { url: `http://127.0.0.1:${server.address().port}/`, sent: [], close: () => server.close() };
    return site;
}

// Runs in the page before its own scripts: the time of the first animation
// frame after the one that drew the window with its face loaded (so that
// frame has been painted), and the times of the first click and of the
// game's answer to it in the status label, all from navigation start.
function watchPage() {
    const marks = (globalThis.__bench = {});
    const drawn = () =>
        document.querySelector(".window") !== null && document.fonts.check('15px "Kuorina Gothic"', "お");
    const frame = () => {
        if (marks.drawnAt === undefined) {
            if (drawn()) marks.drawnAt = performance.now();
            requestAnimationFrame(frame);
        } else {
            marks.frame = performance.now();
        }
    };
    requestAnimationFrame(frame);
    document.addEventListener("click", () => (marks.click ??= performance.now()), { capture: true });
    new MutationObserver(() => {
        const status = document.querySelector('[role="status"]');
        if (status?.textContent && marks.answered === undefined) marks.answered = performance.now();
    }).observe(document, { subtree: true, childList: true, characterData: true });
}

async function visit(context, url, withGame, tap = false) {
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(url, { waitUntil: "commit" });
    const button = page.getByRole("button", { name: "問題セット" });
    await (tap ? button.tap() : button.click());
    await page.waitForFunction((game) => __bench.frame !== undefined && (!game || __bench.answered !== undefined), withGame);
    const marks = await page.evaluate(() => __bench);
    if (withGame) await page.evaluate(() => navigator.serviceWorker.ready);
    await page.close();
    if (errors.length) throw new Error(`the page failed: ${errors.join("; ")}`);
    return { frame: marks.frame, click: withGame ? marks.answered : marks.click };
}

// One cold visit (a new profile) and one warm one (the same profile again),
// on a desktop or, with `device`, on a phone by taps.
async function coldAndWarm(url, withGame, device = { viewport: VIEWPORT }) {
    const profile = await mkdtemp(join(tmpdir(), "kuorina-bench-"));
    const context = await chromium.launchPersistentContext(profile, { ...CHROMIUM_OPTIONS, ...device });
    try {
        await context.addInitScript(watchPage);
        const cold = await visit(context, url, withGame, device.hasTouch);
        const warm = await visit(context, url, withGame, device.hasTouch);
        return { cold, warm };
    } finally {
        await context.close();
        await rm(profile, { recursive: true, force: true, maxRetries: 10 });
    }
}

// What one cold visit sends, until the service worker holds its copy.
async function firstVisitBytes(site, withGame, device = { viewport: VIEWPORT }) {
    const profile = await mkdtemp(join(tmpdir(), "kuorina-bench-"));
    const context = await chromium.launchPersistentContext(profile, { ...CHROMIUM_OPTIONS, ...device });
    try {
        site.sent = [];
        const page = await context.newPage();
        await page.goto(site.url, { waitUntil: "load" });
        await page.getByRole("button", { name: "問題セット" }).waitFor();
        await page.evaluate(() => document.fonts.ready);
        if (withGame) await page.evaluate(() => navigator.serviceWorker.ready);
        // Let late requests (the picture, the manifest) finish.
        await page.waitForTimeout(1000);
        return [...site.sent];
    } finally {
        await context.close();
        await rm(profile, { recursive: true, force: true, maxRetries: 10 });
    }
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const stats = (values) => ({ median: median(values), min: Math.min(...values), max: Math.max(...values) });
const ms = (s) => `${s.median.toFixed(1)} ms [${s.min.toFixed(1)}–${s.max.toFixed(1)}]`;
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

function byFile(sent) {
    const files = new Map();
    for (const { path, bytes, raw, status } of sent) {
        const file = files.get(path) ?? { raw: raw ?? 0, bytes: 0, requests: 0, notModified: 0 };
        file.bytes += bytes;
        file.requests += 1;
        if (status === 304) file.notModified += 1;
        if (raw) file.raw = raw;
        files.set(path, file);
    }
    return files;
}

async function main() {
    const game = await serve(siteDir);
    // The floor is the game's page as it stands once loaded, the phone's in its arrangement.
    const phoneFloorDir = `${floorDir}-phone`;
    for (const [device, folder] of [[{ viewport: VIEWPORT }, floorDir], [PHONE, phoneFloorDir]]) {
        const context = await chromium.launchPersistentContext(await mkdtemp(join(tmpdir(), "kuorina-bench-")),
            { ...CHROMIUM_OPTIONS, ...device });
        const page = await context.newPage();
        await page.goto(game.url);
        await page.getByRole("button", { name: "問題セット" }).waitFor();
        await page.evaluate(() => document.fonts.ready);
        await writeFloorPage(page, siteDir, folder);
        await context.close();
    }
    const floor = await serve(floorDir);
    const phoneFloor = await serve(phoneFloorDir);

    const gameSent = await firstVisitBytes(game, true);
    const floorSent = await firstVisitBytes(floor, false);
    const gameFiles = byFile(gameSent);
    const total = (sent) => sent.reduce((sum, { bytes }) => sum + bytes, 0);

    console.log("First visit, bytes sent by the server (bodies, gzip where the server compresses):\n");
    console.log("| file | size | sent | requests |");
    console.log("|---|---|---|---|");
    for (const [path, file] of [...gameFiles].sort((a, b) => b[1].bytes - a[1].bytes)) {
        const requests = file.notModified ? `${file.requests} (${file.notModified} not modified)` : `${file.requests}`;
        console.log(`| ${path} | ${kb(file.raw)} | ${kb(file.bytes)} | ${requests} |`);
    }
    console.log(`| all | | ${kb(total(gameSent))} | ${gameSent.length} |\n`);

    // A dense phone fetches the cover drawn for it instead of the plain one.
    const phoneBytes = total(await firstVisitBytes(game, true, PHONE));

    const results = { game: [], floor: [], phoneGame: [], phoneFloor: [] };
    // Taking turns, so that neither page always runs on a machine the other has just warmed.
    for (let run = 0; run < RUNS; run++) {
        const order = run % 2 ? ["floor", "game"] : ["game", "floor"];
        for (const which of order) {
            results[which].push(await coldAndWarm(which === "game" ? game.url : floor.url, which === "game"));
        }
        for (const which of order) {
            const phone = which === "game" ? "phoneGame" : "phoneFloor";
            results[phone].push(await coldAndWarm(which === "game" ? game.url : phoneFloor.url, which === "game", PHONE));
        }
    }
    game.close();
    floor.close();
    phoneFloor.close();

    const figure = (which, visit, what) => stats(results[which].map((run) => run[visit][what]));
    console.log(`Median [min–max] of ${RUNS} runs, headless chromium, ${VIEWPORT.width}×${VIEWPORT.height}:\n`);
    console.log("| | game | floor (same page, no module) | ratio | target |");
    console.log("|---|---|---|---|---|");
    const gameBytes = total(gameSent);
    const floorBytes = total(floorSent);
    console.log(`| first visit, bytes sent (gzip) | ${kb(gameBytes)} | ${kb(floorBytes)} | ${(gameBytes / floorBytes).toFixed(2)} | ≤ ${kb(TARGET_BYTES)} (${gameBytes <= TARGET_BYTES ? "met" : "missed"}) |`);
    for (const visit of ["cold", "warm"]) {
        const g = figure("game", visit, "frame");
        const f = figure("floor", visit, "frame");
        const ratio = g.median / f.median;
        console.log(`| first frame of the window, ${visit} | ${ms(g)} | ${ms(f)} | ${ratio.toFixed(2)} | ≤ ${TARGET_FRAME_RATIO} × floor (${ratio <= TARGET_FRAME_RATIO ? "met" : "missed"}) |`);
    }
    for (const visit of ["cold", "warm"]) {
        const g = figure("game", visit, "click");
        const f = figure("floor", visit, "click");
        console.log(`| first click handled, ${visit} | ${ms(g)} | ${ms(f)} | ${(g.median / f.median).toFixed(2)} | |`);
    }

    const { width, height } = PHONE.viewport;
    console.log(`\nThe same on a phone in portrait, ${width}×${height} at ${PHONE.deviceScaleFactor} device pixels a CSS pixel, by taps:\n`);
    console.log("| | game | floor (same page, no module) | ratio | target |");
    console.log("|---|---|---|---|---|");
    console.log(`| first visit, bytes sent (gzip) | ${kb(phoneBytes)} | | | ≤ ${kb(TARGET_BYTES)} (${phoneBytes <= TARGET_BYTES ? "met" : "missed"}) |`);
    for (const [what, mark] of [["first frame of the window", "frame"], ["first tap handled", "click"]]) {
        for (const visit of ["cold", "warm"]) {
            const g = figure("phoneGame", visit, mark);
            const f = figure("phoneFloor", visit, mark);
            console.log(`| ${what}, ${visit} | ${ms(g)} | ${ms(f)} | ${(g.median / f.median).toFixed(2)} | |`);
        }
    }
}

await main();
