// The site with its service worker: after one visit the game opens and plays
// with the server gone, at any address of the page; a new build replaces
// every file of the old at once, never under a game, and the player is told
// of it; what the host fails to give is never kept; the worker registers
// under Trusted Types; and a module that cannot load leaves the page's
// Japanese message.
import { after, before, describe, test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { cp, mkdtemp, readFile, rm, stat, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { SITE, gameRuns, launchChromium, serveSite, watchedPage } from "./site_support.mjs";
import { cellName, setUpCells } from "./written_puzzles.mjs";

const ASSETS = resolve(fileURLToPath(import.meta.url), "../../../web/assets");

let browser;
before(async () => {
    browser = await launchChromium();
});
after(() => browser?.close());

// A copy of the site that a test may change and serve by itself.
async function siteCopy(t) {
    const folder = await mkdtemp(join(tmpdir(), "kuorina-site-"));
    t.after(() => rm(folder, { recursive: true, force: true }));
    await cp(SITE, folder, { recursive: true });
    return folder;
}

// Opens the site and waits until its service worker has taken the files
// and the page has made its last request: the browser asks for the page's
// icon only after the load, and a server stopped before that answers it
// with a refused connection, which the page reports.
async function firstVisit(context, url) {
    const watched = await watchedPage(context);
    await watched.page.goto(url, { waitUntil: "networkidle" });
    await watched.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        return registration.active.state;
    });
    return watched;
}

// The phone the page's polite notes are read on.
const PHONE = { viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
// The page's words when a new version waits under a game, and when the
// browser refuses the worker.
const NEW_VERSION_TEXT = "ゲームが新しくなりました。問題セットで新しいゲームになります（このゲームはこのまま遊べます）。";
const NO_OFFLINE_TEXT = "このページは、つながっていない時には遊べません。つながっている間は、このまま遊べます。";
const CYAN = "rgb(0, 255, 255)";

// A copy of the site served, and a page of it in a new context that its
// worker serves: the first visit, reloaded once the worker has the files.
async function pageServedByWorker(t, contextOptions = {}) {
    const folder = await siteCopy(t);
    const site = await serveSite(folder);
    t.after(() => site.close());
    const context = await browser.newContext(contextOptions);
    t.after(() => context.close());
    const watched = await firstVisit(context, site.url);
    await watched.page.reload();
    await gameRuns(watched.page);
    return { folder, site, ...watched };
}

async function setPuzzleAndPaint(page) {
    await page.getByRole("button", { name: "問題セット" }).click();
    await page.getByRole("button", { name: "使用する色：水色" }).click();
    const cell = page.getByRole("button", { name: "1行1列のマス" });
    await cell.click();
    return cell.evaluate((element) => getComputedStyle(element).backgroundColor);
}

describe("offline", () => {
    test("after one visit a reload with the server stopped opens and plays from the worker's files", async (t) => {
        const site = await serveSite(await siteCopy(t));
        const context = await browser.newContext();
        t.after(() => context.close());
        const { page, assertClean } = await firstVisit(context, site.url);
        await site.close();
        assert.equal((await context.request.get(site.url).catch(() => null)), null, "the server still answers");

        const fromWorker = [];
        page.on("response", (response) => fromWorker.push([new URL(response.url()).pathname, response.fromServiceWorker()]));
        await page.reload();
        await gameRuns(page);
        const fetched = fromWorker.map(([path]) => path);
        for (const file of ["/", "/kuorina.js", "/kuorina.css", "/kuorina.wasm", "/kuorina-gothic.woff2"]) {
            assert.ok(fetched.includes(file), `the reload did not fetch ${file}: ${fetched}`);
        }
        assert.deepEqual(fromWorker.filter(([, cached]) => !cached), [], "files came from elsewhere than the worker");
        assert.equal(await setPuzzleAndPaint(page), CYAN);
        assertClean();
    });

    test("an address of the page with a fragment or a query opens offline", async (t) => {
        const site = await serveSite(await siteCopy(t));
        const context = await browser.newContext();
        t.after(() => context.close());
        const { page, assertClean } = await firstVisit(context, site.url);
        await site.close();
        for (const address of ["index.html#rules", "index.html?from=home#top", "#top", "?from=home"]) {
            await page.goto(new URL(address, site.url).href);
            await gameRuns(page);
        }
        assertClean();
    });

    test("a new build's worker replaces every file at once and drops the old cache", async (t) => {
        const folder = await siteCopy(t);
        const site = await serveSite(folder);
        t.after(() => site.close());
        const context = await browser.newContext();
        t.after(() => context.close());
        const old = await firstVisit(context, site.url);
        // Reloaded, the page is one the worker serves.
        await old.page.reload();
        await gameRuns(old.page);
        const oldCaches = await old.page.evaluate(() => caches.keys());

        await newBuild(folder, "new");
        // While the old page is open it keeps the old files, all of them.
        assert.equal(await newVersionInstalled(old.page), "installed");
        assert.equal(await buildServed(old.page), "old");
        old.assertClean();
        await old.page.close();
        // The new worker takes over once the browser has seen the old page
        // go, which a busy machine may take a moment for.
        assert.ok(await newWorkerActive(context), "the new build's worker never became the active one");

        const next = await watchedPage(context);
        await next.page.goto(site.url);
        await gameRuns(next.page);
        assert.equal(await next.page.locator('meta[name="build"]').count(), 1, "the next visit opened the old page");
        assert.equal(await buildServed(next.page), "new");
        const newCaches = await next.page.evaluate(() => caches.keys());
        assert.equal(newCaches.length, 1, `caches: ${newCaches}`);
        assert.notDeepEqual(newCaches, oldCaches);
        assert.equal(await setPuzzleAndPaint(next.page), CYAN);
        next.assertClean();
    });
});

// A new build of the site in `folder`: a page with a mark of its own, and its
// worker written anew.
async function newBuild(folder, mark) {
    const index = join(folder, "index.html");
    const page = (await readFile(index, "utf-8")).replace(/<meta name="build"[^>]*>/, "");
    await writeFile(index, page.replace("<head>", `<head><meta name="build" content="${mark}">`));
    await writeWorker(folder);
}

// The mark of the build whose page the worker serves, or "old" for none.
const buildServed = (page) => page.evaluate(async () =>
    /name="build" content="([^"]+)"/.exec(await (await fetch("./")).text())?.[1] ?? "old");

// Has the browser look for a new version, and gives the state its worker
// comes to once installed: "installed" while it waits.
const newVersionInstalled = (page) => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing ?? registration.waiting;
    while (worker.state === "installing") await new Promise((done) => worker.addEventListener("statechange", done, { once: true }));
    return worker.state;
});

// The mark of the build the page shown came from, once it is there.
async function buildShown(page, mark) {
    await page.locator(`meta[name="build"][content="${mark}"]`).waitFor({ state: "attached", timeout: 10_000 });
    await gameRuns(page);
}

describe("a new version", () => {
    test("waiting, it takes over at the next load when no game is under way", async (t) => {
        const { folder, page, assertClean } = await pageServedByWorker(t);
        await newBuild(folder, "new");
        assert.equal(await newVersionInstalled(page), "installed");
        // A reload alone keeps the old page open as the new one loads, which
        // would keep the old worker for good: the page itself hands over.
        await page.reload();
        await buildShown(page, "new");
        assert.equal(await buildServed(page), "new");
        assert.equal((await page.evaluate(() => caches.keys())).length, 1);
        assert.equal(await setPuzzleAndPaint(page), CYAN);
        assertClean();
    });

    test("found under a game, it is told once on a phone, swaps nothing, and comes with the next puzzle", async (t) => {
        const { folder, page, assertClean } = await pageServedByWorker(t, PHONE);
        assert.equal(await setPuzzleAndPaint(page), CYAN); // puzzle 1 under way
        await page.evaluate(() => {
            globalThis.notesMade = 0;
            new MutationObserver((changes) => {
                for (const change of changes) globalThis.notesMade += [...change.addedNodes].filter((node) => node.matches?.(".note")).length;
            }).observe(document.body, { childList: true });
        });
        // Two builds in turn, the second taking the first's place as it waits.
        for (const mark of ["second", "third"]) {
            await newBuild(folder, mark);
            assert.equal(await newVersionInstalled(page), "installed");
        }
        const note = page.getByRole("status").filter({ hasText: NEW_VERSION_TEXT });
        await note.waitFor();
        assert.equal(await page.evaluate(() => globalThis.notesMade), 1, "the player was told more than once");
        const shown = await note.evaluate((node) => {
            const box = node.getBoundingClientRect();
            return { fontSize: parseFloat(getComputedStyle(node).fontSize), left: box.left, right: box.right,
                bottom: box.bottom, width: innerWidth, height: innerHeight };
        });
        assert.ok(shown.fontSize >= 16, `${shown.fontSize} px`);
        assert.ok(shown.left >= 16 && shown.right <= shown.width - 16 && shown.bottom <= shown.height,
            `the note runs ${shown.left}–${shown.right} of ${shown.width}, down to ${shown.bottom} of ${shown.height}`);
        // Nothing swapped under the game.
        assert.equal(await buildServed(page), "old");
        const cell = page.getByRole("button", { name: "1行1列のマス" });
        assert.equal(await cell.evaluate((node) => getComputedStyle(node).backgroundColor), CYAN);

        // The next puzzle comes from the new version, with its number.
        await page.getByRole("textbox", { name: "問題番号" }).fill("3");
        await page.getByRole("button", { name: "問題セット" }).click();
        await buildShown(page, "third");
        await page.getByRole("status").filter({ hasText: "お手つきは１０回までです。" }).waitFor();
        assert.equal(await page.getByRole("textbox", { name: "問題番号" }).inputValue(), "3");
        const cells = await Promise.all(Array.from({ length: 25 }, (_, index) => page.getByRole("button", { name: cellName(index) })
            .evaluate((node) => getComputedStyle(node).backgroundColor)));
        assert.deepEqual(cells, setUpCells(3));
        assertClean();
    });
});

// Whether the site's registration comes to have an active worker and none
// waiting, within `seconds`: asked of the workers themselves, since any page
// of the site would be a client of the old one and keep it.
async function newWorkerActive(context, seconds = 20) {
    const settled = () => !self.registration.installing && !self.registration.waiting &&
        self.registration.active?.state === "activated";
    for (const deadline = Date.now() + seconds * 1000; Date.now() < deadline;) {
        for (const worker of context.serviceWorkers()) {
            if (await worker.evaluate(settled).catch(() => false)) return true;
        }
        await new Promise((done) => setTimeout(done, 100));
    }
    return false;
}

// Writes the site's worker anew for the files of `folder`, as a build does.
const writeWorker = (folder) =>
    promisify(execFile)("/usr/bin/python3", [join(ASSETS, "write_worker.py"), join(ASSETS, "service-worker.js"), folder]);

// What the worker takes when it installs: what a game needs offline (the
// page, its script, style, module, both faces of its font, the plain cover
// and the page's icon, and the manifest with the icon Chromium asks for at
// every load), and nothing a player does not need to play.
const INSTALLED = ["/", "/cover.png", "/icon-192.png", "/icon-32.png", "/kuorina-gothic-bold.woff2",
    "/kuorina-gothic.woff2", "/kuorina.css", "/kuorina.js", "/kuorina.wasm", "/manifest.webmanifest"];

describe("the worker's caches", () => {
    test("it installs what a game needs offline, and keeps the rest once a page has asked for it", async (t) => {
        const site = await serveSite(await siteCopy(t));
        const context = await browser.newContext();
        t.after(() => context.close());
        const { page, assertClean } = await firstVisit(context, site.url);
        const kept = () => page.evaluate(async () => {
            const [name] = await caches.keys();
            const requests = await (await caches.open(name)).keys();
            return requests.map((request) => new URL(request.url).pathname).sort();
        });
        assert.deepEqual(await kept(), INSTALLED);
        assert.equal(site.requests.filter((path) => path === "/kuorina-gothic-LICENSE.txt").length, 0);

        // Once the worker serves the page, the licence comes when asked for and stays.
        await page.reload();
        await gameRuns(page);
        const read = (file) => page.evaluate(async (file) => {
            const response = await fetch(file);
            return response.ok ? (await response.text()).length : response.status;
        }, file);
        const licence = await read("kuorina-gothic-LICENSE.txt");
        assert.ok(licence > 1000, `the licence came as ${licence}`);
        assert.deepEqual(await kept(), [...INSTALLED, "/kuorina-gothic-LICENSE.txt"].sort());
        await site.close();
        assert.equal(await read("kuorina-gothic-LICENSE.txt"), licence);
        // The page kept under "./" answers for its file name too.
        assert.match(await page.evaluate(async () => (await fetch("index.html")).text()), /kuorina\.js/);
        assertClean();
    });

    // What the host answers while it fails, and what the page gets then.
    const FAILURES = [
        { file: "cover-3x.png", status: 503, standIn: "cover.png" },
        { file: "icon-512.png", status: 404 },
        { file: "kuorina-gothic-LICENSE.txt", status: 503 },
    ];
    test("a file the host fails to give is never kept: it comes once the host recovers, and then offline", async (t) => {
        const { folder, site, page, errors } = await pageServedByWorker(t);
        const fetched = (file) => page.evaluate(async (file) => {
            const response = await fetch(file);
            return { status: response.status, length: (await response.arrayBuffer()).byteLength };
        }, file);
        const size = async (file) => (await stat(join(folder, file))).size;
        for (const { file, status } of FAILURES) site.failing.set(`/${file}`, status);
        for (const { file, status, standIn } of FAILURES) {
            const expected = standIn ? { status: 200, length: await size(standIn) } : { status, length: 0 };
            assert.deepEqual(await fetched(file), expected, `${file} while the host fails`);
        }
        site.failing.clear();
        for (const { file } of FAILURES) {
            assert.deepEqual(await fetched(file), { status: 200, length: await size(file) }, `${file} once the host recovers`);
        }
        await site.close();
        for (const { file } of FAILURES) {
            assert.deepEqual(await fetched(file), { status: 200, length: await size(file) }, `${file} offline`);
        }
        // The failed answers themselves are all the page reports.
        assert.deepEqual(errors.filter((error) => !/status of (404|503)/.test(error)), []);
    });

    test("two builds served from folders of one origin keep each other's files", async (t) => {
        const parent = await mkdtemp(join(tmpdir(), "kuorina-origin-"));
        t.after(() => rm(parent, { recursive: true, force: true }));
        for (const build of ["a", "b"]) await cp(SITE, join(parent, build), { recursive: true });
        // The second build differs, so its worker has a version of its own.
        const index = join(parent, "b", "index.html");
        await writeFile(index, (await readFile(index, "utf-8")).replace("<head>", '<head><meta name="build" content="b">'));
        await writeWorker(join(parent, "b"));
        const site = await serveSite(parent);
        const context = await browser.newContext();
        t.after(() => context.close());
        for (const build of ["a", "b"]) (await firstVisit(context, `${site.url}${build}/`)).assertClean();
        await site.close();

        const { page, assertClean } = await watchedPage(context);
        await page.goto(`${site.url}a/`);
        assert.equal(await setPuzzleAndPaint(page), CYAN);
        assertClean();
    });

    test("an install that fails to take every file leaves no cache behind", async (t) => {
        const folder = await siteCopy(t);
        await rm(join(folder, "icon-32.png")); // still on the worker's list
        const site = await serveSite(folder);
        t.after(() => site.close());
        const context = await browser.newContext();
        t.after(() => context.close());
        const page = await context.newPage();
        await page.goto(site.url, { waitUntil: "networkidle" });
        const { state, names } = await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.register("service-worker.js");
            const worker = registration.installing ?? registration.waiting ?? registration.active;
            while (worker.state === "installing") await new Promise((done) => worker.addEventListener("statechange", done, { once: true }));
            return { state: worker.state, names: await caches.keys() };
        });
        assert.equal(state, "redundant");
        assert.deepEqual(names, []);
    });

    test("it takes every file from the server, never from the HTTP cache, where the host sends max-age", async (t) => {
        const site = await serveSite(await siteCopy(t), { "Cache-Control": "max-age=86400" });
        t.after(() => site.close());
        const context = await browser.newContext();
        t.after(() => context.close());
        const { assertClean } = await firstVisit(context, site.url);
        // Each file the page loaded before the worker came is asked for
        // again by the worker's install, which can only follow its script:
        // the HTTP cache, which holds them for a day, answers none of it.
        // (A file the page asks for later, such as the cover the module
        // places, may come first from the worker.)
        const workerAt = site.requests.indexOf("/service-worker.js");
        assert.ok(workerAt > 0, `the worker's script was not asked for: ${site.requests}`);
        const before = site.requests.slice(0, workerAt);
        const after = site.requests.slice(workerAt + 1);
        for (const file of ["/", "/kuorina.js", "/kuorina.css", "/kuorina.wasm", "/kuorina-gothic.woff2"]) {
            assert.ok(before.includes(file), `the page did not load ${file} before the worker: ${site.requests}`);
            assert.ok(after.includes(file), `the worker took ${file} from the HTTP cache: ${site.requests}`);
        }
        assertClean();
    });
});

describe("under Trusted Types", () => {
    // The host's policy, and whether the worker is there for offline play.
    const CASES = [
        { policy: "require-trusted-types-for 'script'", offline: true },
        { policy: "require-trusted-types-for 'script'; trusted-types 'none'", offline: false },
    ];
    for (const { policy, offline } of CASES) {
        test(`with ${policy}, ${offline ? "the worker registers" : "the player is told there is no offline play"}, and the game plays`, async (t) => {
            const site = await serveSite(await siteCopy(t), { "Content-Security-Policy": policy });
            t.after(() => site.close());
            const context = await browser.newContext();
            t.after(() => context.close());
            const { page, errors } = await watchedPage(context);
            await page.goto(site.url);
            if (offline) {
                const registered = await page.evaluate(() => Promise.race([navigator.serviceWorker.ready.then(() => true),
                    new Promise((done) => setTimeout(() => done(false), 10_000))]));
                assert.ok(registered, "no worker registered");
            } else {
                await page.getByRole("status").filter({ hasText: NO_OFFLINE_TEXT }).waitFor();
                assert.equal(await page.evaluate(() => navigator.serviceWorker.getRegistration()), undefined);
            }
            assert.equal(await setPuzzleAndPaint(page), CYAN);
            // Only the policy's refusal and the page's own word of it.
            const unexpected = offline ? errors
                : errors.filter((error) => !/TrustedTypePolicy|Trusted Type|service worker could not be registered/.test(error));
            assert.deepEqual(unexpected, []);
        });
    }
});

describe("a module that fails to load", () => {
    // The page's own words for it, written down.
    const FAILURE_TEXT = "ゲームを読み込めませんでした。通信の状態を確かめてから、ページを再読み込みしてください。";
    const CASES = [
        { name: "missing", fulfil: { status: 404, body: "" } },
        { name: "broken", fulfil: { status: 200, contentType: "application/wasm", body: "\0asm\x01\0\0\0garbage" } },
    ];
    for (const { name, fulfil } of CASES) {
        test(`a ${name} module leaves a Japanese message and no window`, async (t) => {
            const site = await serveSite();
            t.after(() => site.close());
            const context = await browser.newContext({ serviceWorkers: "block" });
            t.after(() => context.close());
            const { page, errors } = await watchedPage(context);
            await page.route("**/kuorina.wasm", (route) => route.fulfill(fulfil));
            await page.goto(site.url);
            await page.getByText(FAILURE_TEXT, { exact: true }).waitFor({ timeout: 5000 });
            assert.equal(await page.locator(".window").isVisible(), false);
            // The failed load itself is all the page may report.
            const unexpected = errors.filter((error) =>
                !/^(console: Failed to load resource: .*\b404\b|uncaught: (WebAssembly\.|kuorina\.wasm: 404))/.test(error));
            assert.deepEqual(unexpected, []);
        });
    }
});
