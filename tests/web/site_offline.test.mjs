// The site with its service worker: after one visit the game opens and plays
// with the server gone; a new build replaces every file of the old at once;
// and a module that cannot load leaves the page's Japanese message.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { SITE, gameRuns, launchChromium, serveSite, watchedPage } from "./site_support.mjs";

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
        assert.equal(await setPuzzleAndPaint(page), "rgb(0, 255, 255)");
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

        // A new build: a page with a mark of its own, and its worker written anew.
        const index = join(folder, "index.html");
        await writeFile(index, (await readFile(index, "utf-8")).replace("<head>", '<head><meta name="build" content="new">'));
        await writeWorker(folder);
        const pageOfBuild = (page) => page.evaluate(async () =>
            /name="build"/.test(await (await fetch("./")).text()) ? "new" : "old");
        const waiting = await old.page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            await registration.update();
            const worker = registration.installing ?? registration.waiting;
            while (worker.state === "installing") await new Promise((done) => worker.addEventListener("statechange", done, { once: true }));
            return worker.state;
        });
        // While the old page is open it keeps the old files, all of them.
        assert.equal(waiting, "installed");
        assert.equal(await pageOfBuild(old.page), "old");
        old.assertClean();
        await old.page.close();
        // The new worker takes over once the browser has seen the old page
        // go, which a busy machine may take a moment for.
        assert.ok(await newWorkerActive(context), "the new build's worker never became the active one");

        const next = await watchedPage(context);
        await next.page.goto(site.url);
        await gameRuns(next.page);
        assert.equal(await next.page.locator('meta[name="build"]').count(), 1, "the next visit opened the old page");
        assert.equal(await pageOfBuild(next.page), "new");
        const newCaches = await next.page.evaluate(() => caches.keys());
        assert.equal(newCaches.length, 1, `caches: ${newCaches}`);
        assert.notDeepEqual(newCaches, oldCaches);
        assert.equal(await setPuzzleAndPaint(next.page), "rgb(0, 255, 255)");
        next.assertClean();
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
// and the page's icon, and the manifest), and nothing a player does not
// need to play.
const INSTALLED = ["/", "/cover.png", "/icon-32.png", "/kuorina-gothic-bold.woff2", "/kuorina-gothic.woff2",
    "/kuorina.css", "/kuorina.js", "/kuorina.wasm", "/manifest.webmanifest"];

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
        assert.equal(await setPuzzleAndPaint(page), "rgb(0, 255, 255)");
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
