// What the web site's tests share: the built site folder, a server of it
// that a test can stop, Debian's chromium, and a page that fails
// its test on any uncaught exception or console error.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import assert from "node:assert/strict";
import { chromium } from "playwright-core";
import { CHROMIUM_OPTIONS, SITE, launch, serve, sharedBrowser } from "./page_support.mjs";

export { SITE };

// The built site as a player's browser gets it: its own module, not the
// tests' build.
export function serveSite(folder = SITE, headers = {}) {
    return serve({ module: null, folder, headers });
}

// One browser and one server of the built site for a whole test file.
export function browserAndSiteForFile() {
    return sharedBrowser({ module: null });
}

export const launchChromium = launch;

// A browser with a real profile in a new folder, as a player's is: what
// Chromium refuses to a private window (installing the page) it allows here.
// Its `close()` also removes the folder, once the browser has let go of it.
export async function launchProfile(options = {}) {
    const folder = await mkdtemp(join(tmpdir(), "kuorina-profile-"));
    const context = await chromium.launchPersistentContext(folder, { ...CHROMIUM_OPTIONS, ...options });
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

// Until the module runs the window that the page shows from its first frame.
export function gameRuns(page) {
    return page.waitForFunction(() => globalThis.kuorinaPageStart?.running === true);
}
