// What the web site's tests share: the built site folder, a server of it
// that a test can stop, Debian's chromium, and a page that fails
// its test on any uncaught exception or console error.
import { createServer } from "node:http";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import assert from "node:assert/strict";
import { after, before } from "node:test";
import { chromium } from "playwright-core";

const ROOT = resolve(fileURLToPath(import.meta.url), "../../..");
export const SITE = process.env.KUORINA_WEB_SITE ?? join(ROOT, "build/web/site");

export const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".css": "text/css",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
    ".txt": "text/plain; charset=utf-8",
};

// Serves `folder` on 127.0.0.1 (service workers need a secure origin, which
// the loopback address is). `stop()` closes the port and every open
// connection, as a server gone from the network would.
export async function serveSite(folder = SITE) {
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
        const file = normalize(join(folder, path.endsWith("/") ? path + "index.html" : path));
        try {
            const body = await readFile(file);
            response.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream" });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((done) => server.listen(0, "127.0.0.1", done));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        stop: () =>
            new Promise((done) => {
                server.closeAllConnections();
                server.close(() => done());
            }),
    };
}

// One browser and one server of the built site for a whole test file, ready
// once its `before` hooks have run.
export function browserAndSiteForFile() {
    const shared = {};
    before(async () => {
        shared.browser = await launchChromium();
        shared.site = await serveSite();
    });
    after(async () => {
        await shared.browser?.close();
        await shared.site?.stop();
    });
    return shared;
}

const CHROMIUM = {
    executablePath: process.env.KUORINA_CHROMIUM ?? "/usr/bin/chromium",
    // As root, Debian's chromium runs only without its sandbox.
    args: ["--no-sandbox"],
};

export function launchChromium() {
    return chromium.launch(CHROMIUM);
}

// A browser with a real profile in a new folder, as a player's is: what
// Chromium refuses to a private window (installing the page) it allows here.
// Its `close()` also removes the folder, once the browser has let go of it.
export async function launchProfile(options = {}) {
    const folder = await mkdtemp(join(tmpdir(), "kuorina-profile-"));
    const context = await chromium.launchPersistentContext(folder, { ...CHROMIUM, ...options });
    const close = context.close.bind(context);
    context.close = async () => {
        await close();
        await rm(folder, { recursive: true, force: true, maxRetries: 10 });
    };
    return context;
}

// A new page of `context` that records every page error and console error;
// call the returned `assertClean()` at the end of the test.
export async function watchedPage(context) {
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(`uncaught: ${error.message}`));
    page.on("console", (message) => {
        if (message.type() === "error") errors.push(`console: ${message.text()}`);
    });
    return { page, errors, assertClean: () => assert.deepEqual(errors, [], "the page reported errors") };
}
