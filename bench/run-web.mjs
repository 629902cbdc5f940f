// The web bench's driver (run by bench/run-web.sh): the bytes of a first
// visit and the times to the window's first frame and to the first click
// the game handles, cold and warm, for the game's site and its floor page,
// in headless chromium, on a desktop and on a phone in portrait (a tap for
// the click), on loopback and on a throttled network. Prints tables; never
// fails on a figure.
//
// Usage: node bench/run-web.mjs SITE_DIR FLOOR_DIR RUNS CLICKS
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";
import { CHROMIUM_OPTIONS } from "../tests/web/page_support.mjs";
import { seededRandom } from "../tests/web/seeded_random.mjs";
import { writeFloorPage } from "./web_floor/floor_page.mjs";
import { serve } from "./web_host.mjs";

const [siteDir, floorDir, runsText, clicksText] = process.argv.slice(2);
const RUNS = Number(runsText ?? 10);
const CLICKS = Number(clicksText ?? 50_000);
const VIEWPORT = { width: 800, height: 700 };
// A phone in portrait, played by taps.
const PHONE = { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
const TARGET_BYTES = 80 * 1024;
// A dense phone screen's first visit takes the denser cover picture.
const TARGET_PHONE_BYTES = 100 * 1024;
const TARGET_MODULE_BYTES = 25 * 1024;
const TARGET_FRAME_RATIO = 1.1;

// Runs in the page before its own scripts: the time of the first animation
// frame after the one that drew the window with both its faces and its
// cover picture loaded (so that frame has been painted), and the times of
// the first click and of the game's answer to it in the status label, all
// from navigation start.
function watchPage() {
    const marks = (globalThis.__bench = {});
    const cover = /\/cover(-\dx)?\.png$/;
    const drawn = () => document.querySelector(".window") !== null &&
        document.fonts.check('15px "Kuorina Gothic"', "お") && document.fonts.check('bold 15px "Kuorina Gothic"', "お") &&
        performance.getEntriesByType("resource").some((entry) => cover.test(new URL(entry.name).pathname));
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

// The network of a phone on a slow mobile link, as the field's tools call
// slow 4G: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up.
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

// On `network` where given (else loopback); `tap`: a finger's tap for the click.
async function visit(context, url, withGame, { network, tap = false } = {}) {
    const page = await context.newPage();
    if (network) {
        const cdp = await context.newCDPSession(page);
        await cdp.send("Network.enable");
        await cdp.send("Network.emulateNetworkConditions", network);
    }
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(url, { waitUntil: "commit" });
    // The click goes to the middle of 問題セット as soon as the window's
    // first frame is painted, as a player's would once they see it: the
    // button's place is taken on every animation frame. (A locator's click
    // waits longer the longer the button has been missing, up to half a
    // second between looks, which is the driver's delay, not the page's.)
    const place = await page.waitForFunction(() => {
        const button = [...document.querySelectorAll("button")].find((node) => node.textContent === "問題セット");
        const box = __bench.frame === undefined ? null : button?.getBoundingClientRect();
        return box?.width > 0 ? [box.left + box.width / 2, box.top + box.height / 2] : null;
    }, null, { polling: "raf" });
    const [x, y] = await place.jsonValue();
    await (tap ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
    await page.waitForFunction((game) => __bench.frame !== undefined && (!game || __bench.answered !== undefined), withGame);
    const marks = await page.evaluate(() => __bench);
    if (withGame) await page.evaluate(() => navigator.serviceWorker.ready);
    await page.close();
    if (errors.length) throw new Error(`the page failed: ${errors.join("; ")}`);
    return { frame: marks.frame, click: withGame ? marks.answered : marks.click };
}

// One cold visit (a new profile) and one warm one (the same profile again),
// on `network` where given (else loopback), on a desktop or, with
// `device`, on a phone by taps.
async function coldAndWarm(url, withGame, { network, device = { viewport: VIEWPORT } } = {}) {
    const profile = await mkdtemp(join(tmpdir(), "kuorina-bench-"));
    const context = await chromium.launchPersistentContext(profile, { ...CHROMIUM_OPTIONS, ...device });
    try {
        await context.addInitScript(watchPage);
        const cold = await visit(context, url, withGame, { network, tap: device.hasTouch });
        const warm = await visit(context, url, withGame, { network, tap: device.hasTouch });
        return { cold, warm };
    } finally {
        await context.close();
        await rm(profile, { recursive: true, force: true, maxRetries: 10 });
    }
}

// Until the game's module runs the window: the page's start says so where
// the page has one; a page without (the floor, an older build) runs it once
// its set-puzzle button is there.
function gameRuns(page) {
    return page.waitForFunction(() => (globalThis.kuorinaPageStart ? globalThis.kuorinaPageStart.running
        : [...document.querySelectorAll("button")].some((node) => node.textContent === "問題セット")));
}

// What one cold visit sends, until the service worker holds its copy.
async function firstVisitBytes(site, withGame, device = { viewport: VIEWPORT }) {
    const profile = await mkdtemp(join(tmpdir(), "kuorina-bench-"));
    const context = await chromium.launchPersistentContext(profile, { ...CHROMIUM_OPTIONS, ...device });
    try {
        site.sent = [];
        const page = await context.newPage();
        await page.goto(site.url, { waitUntil: "load" });
        await gameRuns(page);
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

// The resident memory of the browser's renderer processes, in bytes.
async function rendererMemory(browser) {
    const cdp = await browser.newBrowserCDPSession();
    const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
    await cdp.detach();
    let total = 0;
    for (const { type, id } of processInfo) {
        if (type !== "renderer") continue;
        const status = await readFile(`/proc/${id}/status`, "utf-8").catch(() => "");
        const rss = /^VmRSS:\s+(\d+) kB/m.exec(status);
        if (rss) total += Number(rss[1]) * 1024;
    }
    return total;
}

// Clicks before the memory is taken the second time: the first clicks
// warm the page up once (the engine optimises the module and the script,
// the audio starts), which is no growth over a game.
const WARM_UP_CLICKS = 1000;

// The renderer's memory when the page has loaded, after WARM_UP_CLICKS
// seeded clicks on the window's boxes and its set-puzzle button (which
// starts a new game, so that misses go on beeping), and after `clicks`
// more, each a press and a release of the real mouse as fast as the
// browser takes them, each taken after a garbage collection.
async function memoryOverClicks(url, clicks, seed = 1) {
    const browser = await chromium.launch(CHROMIUM_OPTIONS);
    try {
        const context = await browser.newContext({ viewport: VIEWPORT, serviceWorkers: "block" });
        const page = await context.newPage();
        await page.goto(url);
        await gameRuns(page);
        await page.evaluate(() => document.fonts.ready);
        const targets = await page.evaluate(() => [...document.querySelectorAll(".window .box:not(.picture), .window button")]
            .filter((node) => node.parentNode.classList.contains("window") && node.getBoundingClientRect().width < 50)
            .concat([...document.querySelectorAll(".window button")].filter((node) => node.textContent === "問題セット"))
            .map((node) => {
                const rect = node.getBoundingClientRect();
                return [rect.left + rect.width / 2, rect.top + rect.height / 2];
            }));
        const cdp = await context.newCDPSession(page);
        const collect = async () => {
            await cdp.send("HeapProfiler.collectGarbage");
            await page.waitForTimeout(1000);
        };
        const random = seededRandom(seed);
        const clickMany = async (count) => {
            for (let done = 0; done < count; done += 500) {
                const batch = [];
                for (let i = done; i < Math.min(count, done + 500); i++) {
                    const [x, y] = targets[Math.floor(random() * targets.length)];
                    for (const type of ["mousePressed", "mouseReleased"]) {
                        batch.push(cdp.send("Input.dispatchMouseEvent", { type, x, y, button: "left", clickCount: 1,
                            buttons: type === "mousePressed" ? 1 : 0 }));
                    }
                }
                await Promise.all(batch);
            }
            await collect();
            return rendererMemory(browser);
        };
        await collect();
        const loaded = await rendererMemory(browser);
        const warm = await clickMany(WARM_UP_CLICKS);
        const started = performance.now();
        const end = await clickMany(clicks);
        return { loaded, warm, end, seconds: (performance.now() - started) / 1000 };
    } finally {
        await browser.close();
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
        await gameRuns(page);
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
            results[phone].push(await coldAndWarm(which === "game" ? game.url : phoneFloor.url, which === "game",
                { device: PHONE }));
        }
    }

    // The same on a throttled network, on the desktop and on the phone.
    const throttled = { game: [], floor: [], phoneGame: [], phoneFloor: [] };
    for (let run = 0; run < RUNS; run++) {
        const order = run % 2 ? ["floor", "game"] : ["game", "floor"];
        for (const which of order) {
            throttled[which].push(await coldAndWarm(which === "game" ? game.url : floor.url, which === "game",
                { network: SLOW_4G }));
        }
        for (const which of order) {
            const phone = which === "game" ? "phoneGame" : "phoneFloor";
            throttled[phone].push(await coldAndWarm(which === "game" ? game.url : phoneFloor.url, which === "game",
                { network: SLOW_4G, device: PHONE }));
        }
    }

    // Memory over many clicks, when asked for.
    const memory = CLICKS > 0 ? { game: await memoryOverClicks(game.url, CLICKS), floor: await memoryOverClicks(floor.url, CLICKS) } : null;
    game.close();
    floor.close();
    phoneFloor.close();

    const figure = (which, visit, what) => stats(results[which].map((run) => run[visit][what]));
    console.log(`Median [min–max] of ${RUNS} runs, headless chromium, ${VIEWPORT.width}×${VIEWPORT.height}:\n`);
    console.log("| | game | floor (same page, no module) | ratio | target |");
    console.log("|---|---|---|---|---|");
    const gameBytes = total(gameSent);
    const floorBytes = total(floorSent);
    const moduleBytes = gameSent.find(({ path, status }) => path === "/kuorina.wasm" && status === 200).bytes;
    console.log(`| first visit, bytes sent (gzip) | ${kb(gameBytes)} | ${kb(floorBytes)} | ${(gameBytes / floorBytes).toFixed(2)} | ≤ ${kb(TARGET_BYTES)} (${gameBytes <= TARGET_BYTES ? "met" : "missed"}) |`);
    console.log(`| the module of it | ${kb(moduleBytes)} | | | ≤ ${kb(TARGET_MODULE_BYTES)} (${moduleBytes <= TARGET_MODULE_BYTES ? "met" : "missed"}) |`);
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
    console.log(`| first visit, bytes sent (gzip) | ${kb(phoneBytes)} | | | ≤ ${kb(TARGET_PHONE_BYTES)} (${phoneBytes <= TARGET_PHONE_BYTES ? "met" : "missed"}) |`);
    for (const [what, mark] of [["first frame of the window", "frame"], ["first tap handled", "click"]]) {
        for (const visit of ["cold", "warm"]) {
            const g = figure("phoneGame", visit, mark);
            const f = figure("phoneFloor", visit, mark);
            console.log(`| ${what}, ${visit} | ${ms(g)} | ${ms(f)} | ${(g.median / f.median).toFixed(2)} | |`);
        }
    }

    const slow = (which, visit, what) => stats(throttled[which].map((run) => run[visit][what]));
    for (const [where, game, floor, click] of [["the desktop", "game", "floor", "click"],
        ["the phone (by taps)", "phoneGame", "phoneFloor", "tap"]]) {
        console.log(`\nThe same on a throttled network (150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up), on ${where}, median [min–max] of ${RUNS} runs:\n`);
        console.log("| | game | floor | ratio | target |");
        console.log("|---|---|---|---|---|");
        for (const what of ["frame", "click"]) {
            for (const visit of ["cold", "warm"]) {
                const g = slow(game, visit, what);
                const f = slow(floor, visit, what);
                const label = what === "frame" ? "first frame of the window" : `first ${click} handled`;
                // No later than the floor's, within the floor's own spread over the runs.
                const target = what === "frame" && visit === "cold"
                    ? `≤ floor (${g.median <= f.max ? "met" : "missed"})` : "";
                console.log(`| ${label}, ${visit}, throttled | ${ms(g)} | ${ms(f)} | ${(g.median / f.median).toFixed(2)} | ${target} |`);
            }
        }
    }

    if (memory) {
        const mb = (bytes) => `${(bytes / 1e6).toFixed(1)} MB`;
        console.log(`\nThe renderer's resident memory over ${CLICKS} seeded clicks, after ${WARM_UP_CLICKS} to warm up (each after a garbage collection):\n`);
        console.log(`| | loaded | after ${WARM_UP_CLICKS} clicks | after ${CLICKS} more | grown over the ${CLICKS} | clicks a second |`);
        console.log("|---|---|---|---|---|---|");
        for (const which of ["game", "floor"]) {
            const { loaded, warm, end, seconds } = memory[which];
            console.log(`| ${which} | ${mb(loaded)} | ${mb(warm)} | ${mb(end)} | ${mb(end - warm)} | ${(CLICKS / seconds).toFixed(0)} |`);
        }
    }
}

await main();
