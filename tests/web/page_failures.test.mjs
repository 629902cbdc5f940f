// What the page says when the game cannot start, each in its own words
// written down here: a browser without WebAssembly (which then fetches no
// module), a module or a script the server has not got, a module that
// never comes (and the game once it does come), and a browser with
// JavaScript off, which shows only its own words. Each message is a polite
// live region in Chromium's accessibility tree, and the window it replaces
// is not shown.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { sharedBrowser } from "./page_support.mjs";

const shared = sharedBrowser();
const NO_WEBASSEMBLY = "このブラウザーではゲームを動かせません（WebAssembly に対応していません）。新しいブラウザーで開いてください。";
const NOT_LOADED = "ゲームを読み込めませんでした。通信の状態を確かめてから、ページを再読み込みしてください。";
const TOO_SLOW = "ゲームの読み込みに時間がかかっています。通信の状態を確かめてから、ページを再読み込みしてください。";
const NO_SCRIPT = "このゲームを遊ぶには JavaScript を有効にしてください。";
// The page may report the failed load itself, and nothing else.
const EXPECTED_ERRORS = /^(console error: Failed to load resource: .*\b404\b|page error: kuorina\.wasm: 404)/;

async function failingPage({ prepare = async () => {}, clock = false } = {}) {
    const context = await shared.browser.newContext({ locale: "ja-JP", serviceWorkers: "block" });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(`page error: ${error.message}`));
    page.on("console", (message) => {
        if (message.type() === "error") errors.push(`console error: ${message.text()}`);
    });
    if (clock) await page.clock.install();
    const requests = [];
    page.on("request", (request) => requests.push(new URL(request.url()).pathname));
    await prepare(page);
    await page.goto(shared.site.url);
    return {
        page, requests, context,
        async close() {
            await context.close();
            assert.deepEqual(errors.filter((error) => !EXPECTED_ERRORS.test(error)), []);
        },
    };
}

// The message as a screen reader finds it: the live region that holds it.
async function liveRegion(page, text) {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    await cdp.detach();
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const textOf = (node) => (node.role?.value === "StaticText" ? node.name.value : (node.childIds ?? []).map((id) => textOf(byId.get(id))).join(""));
    const region = nodes.find((node) => !node.ignored && textOf(node) === text &&
        node.properties?.some((property) => property.name === "live"));
    return region && Object.fromEntries(region.properties.map((property) => [property.name, property.value.value]));
}

async function assertTold(page, text) {
    const message = page.getByText(text, { exact: true });
    await message.waitFor({ timeout: 5000 });
    assert.equal((await liveRegion(page, text))?.live, "polite", "the message is no polite live region");
    assert.equal(await page.locator(".window").isVisible(), false, "a window that cannot be played is shown");
}

const CASES = [
    { name: "a browser without WebAssembly", message: NO_WEBASSEMBLY,
        prepare: (page) => page.addInitScript(() => delete globalThis.WebAssembly) },
    { name: "a module the server has not got", message: NOT_LOADED,
        prepare: (page) => page.route("**/kuorina.wasm", (route) => route.fulfill({ status: 404, body: "" })) },
    { name: "a script the server has not got", message: NOT_LOADED,
        prepare: (page) => page.route("**/kuorina.js", (route) => route.fulfill({ status: 404, body: "" })) },
];

for (const { name, message, prepare } of CASES) {
    test(`${name}: the page says so, in a live region, in place of the window`, async () => {
        const failing = await failingPage({ prepare });
        await assertTold(failing.page, message);
        if (message === NO_WEBASSEMBLY) {
            assert.deepEqual(failing.requests.filter((path) => /kuorina\.(wasm|js)$/.test(path)), [],
                "the page fetched what could not run");
        }
        await failing.close();
    });
}

test("a module that does not come: the page says so after 20 s, and the game starts if it comes after all", async () => {
    let release;
    let asked;
    const released = new Promise((done) => (release = done));
    const askedFor = new Promise((done) => (asked = done));
    const failing = await failingPage({
        clock: true,
        prepare: (page) => page.route("**/kuorina.wasm", async (route) => {
            asked();
            await released;
            await route.continue();
        }),
    });
    const { page } = failing;
    await askedFor;
    await page.clock.runFor(19_000);
    assert.equal(await page.locator("#kuorina-message").textContent(), "", "it spoke too soon");
    await page.clock.runFor(1_000);
    await assertTold(page, TOO_SLOW);
    release();
    await page.getByRole("button", { name: "問題セット" }).click();
    await page.getByRole("status").getByText("お手つきは１０回までです。").waitFor();
    assert.equal(await page.locator("#kuorina-message").textContent(), "");
    await failing.close();
});

test("with JavaScript off the page shows only its words for it", async () => {
    const context = await shared.browser.newContext({ locale: "ja-JP", javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(shared.site.url);
    assert.equal((await page.locator("body").innerText()).trim(), NO_SCRIPT);
    assert.equal(await page.locator(".window").isVisible(), false);
    await context.close();
});
