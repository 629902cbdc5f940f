// What the page tests share: the built site served by node's http module,
// with the tests' module (the same window and the shared checker of the
// game's rules) in the place of kuorina.wasm; Debian's headless chromium
// driven by playwright-core; a page that fails its test on any uncaught
// exception or console error; the window as written down (expected.mjs);
// and readers of the game's state.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { existsSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import assert from "node:assert/strict";
import { after, before } from "./bounded_test.mjs";
import { chromium } from "playwright-core";
import { LAYOUT } from "./expected.mjs";
import { TEST_MODULE } from "./module_support.mjs";

const ROOT = resolve(fileURLToPath(import.meta.url), "../../..");
export const SITE = process.env.KUORINA_WEB_SITE ?? join(ROOT, "build/web/site");

export const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
    ".txt": "text/plain; charset=utf-8",
};

// Serves `folder` (the built site) on 127.0.0.1, which counts as a secure
// origin for service workers; `module`, where given, is the file served as
// kuorina.wasm; `headers` go with every file. `requests` lists the paths
// asked for; a path set in `failing` is answered with its status and no
// file, as a failing host answers. `close()` also ends every open
// connection, as a server gone from the network would.
export async function serve({ module = TEST_MODULE, folder = SITE, headers = {} } = {}) {
    const requests = [];
    const failing = new Map();
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
        requests.push(path);
        if (failing.has(path)) {
            response.writeHead(failing.get(path)).end();
            return;
        }
        const file = path === "/kuorina.wasm" && module ? module
            : normalize(join(folder, path.endsWith("/") ? path + "index.html" : path));
        try {
            const body = await readFile(file);
            response.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream", ...headers });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        failing,
        close: () => new Promise((ok) => {
            server.closeAllConnections();
            server.close(ok);
        }),
    };
}

function chromiumPath() {
    if (process.env.KUORINA_CHROMIUM) return process.env.KUORINA_CHROMIUM;
    for (const candidate of ["/usr/bin/chromium", "/usr/bin/chromium-browser"]) {
        if (existsSync(candidate)) return candidate;
    }
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf-8" }).trim();
}

// Debian's chromium as every web test and the bench start it.
export const CHROMIUM_OPTIONS = {
    executablePath: chromiumPath(),
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--no-first-run",
        "--disable-sync"],
};

export function launch() {
    return chromium.launch(CHROMIUM_OPTIONS);
}

// One page for one test, which fails on any page error or console error.
// `clock`: install page.clock before the page loads, at a time of the
// test's (a Date) or the tests' usual one; `isMobile` and
// `deviceScaleFactor` emulate a phone, and `colorScheme` the system's
// preference, as Playwright's own options do; `sessionStorage`: what the
// tab holds when the page first loads; `beforeLoad(page)`: what else to do
// then; `context`: a context of the test's own (a browser profile's), to
// open the page in instead of a new one.
export async function openPage(browser, site, { viewport = { width: 800, height: 700 }, hasTouch = false,
    isMobile = false, deviceScaleFactor = 1, clock = false, colorScheme = "light", sessionStorage = null,
    beforeLoad = null, context: ownContext = null } = {}) {
    const context = ownContext ?? await browser.newContext({ viewport, hasTouch, isMobile, deviceScaleFactor,
        locale: "ja-JP", serviceWorkers: "block", colorScheme });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(`page error: ${error.message}`));
    page.on("console", (message) => {
        if (message.type() === "error") errors.push(`console error: ${message.text()}`);
    });
    if (clock) await page.clock.install({ time: clock instanceof Date ? clock : new Date("2026-12-01T09:00:00Z") });
    if (sessionStorage) {
        await page.addInitScript((entries) => {
            if (globalThis.sessionStorage.length > 0) return;
            for (const [key, value] of entries) globalThis.sessionStorage.setItem(key, value);
        }, Object.entries(sessionStorage));
    }
    await beforeLoad?.(page);
    await page.goto(site.url);
    // The tests' module, and the game started on the page (the first frame adopted).
    await page.waitForFunction(() => globalThis.kuorinaPage?.exports !== undefined && globalThis.kuorinaPageStart?.running !== false);
    await page.evaluate(() => document.fonts.ready);
    const layout = LAYOUT;
    const ui = {
        page,
        context,
        errors,
        layout,
        async close() {
            await context.close();
            assert.deepEqual(errors, [], errors.join("\n"));
        },
        state: () => readJson(page, 1),
        typedNumbers: () => readJson(page, 2),
        puzzles: () => readJson(page, 3),
        id: (name) => layout.named[name],
        // The window's top left corner in the page, and its scale.
        async origin() {
            return page.evaluate(() => {
                const window = document.querySelector(".window");
                const rect = window.getBoundingClientRect();
                return { x: rect.left, y: rect.top, scale: rect.width / window.offsetWidth };
            });
        },
        // A point of element `id` as the page shows it, at (fx, fy) of its
        // width and height, in page pixels.
        async point(id, fx = 0.5, fy = 0.5) {
            const box = await page.evaluate((which) => {
                const node = [...document.querySelectorAll(".window *")].find((each) => each.kuorinaId === which);
                return node.getBoundingClientRect().toJSON();
            }, id);
            return [box.left + box.width * fx, box.top + box.height * fy];
        },
        async click(id, options = {}) {
            const [x, y] = await ui.point(id);
            await page.mouse.click(x, y, options);
        },
        async check() {
            const problems = await pageAgainstGame(page);
            assert.deepEqual(problems, [], problems.join("\n"));
        },
    };
    return ui;
}

export async function readJson(page, what) {
    return page.evaluate((which) => {
        const exports = globalThis.kuorinaPage.exports;
        const pointer = exports.kuorina_test_json(which);
        const bytes = new Uint8Array(exports.memory.buffer, pointer, exports.kuorina_test_json_length());
        return JSON.parse(new TextDecoder().decode(bytes));
    }, what);
}

// What a box's colour is read as, written down: the palette's colours by
// their names, an empty cell or swatch, and the legend the board shows before
// the first puzzle, which a cell and an answer square tell apart.
const DESCRIPTIONS = {
    "#ff0000": "赤", "#0000ff": "青", "#ffff00": "黄", "#00c000": "緑", "#00ffff": "水色",
};
const CELL_DESCRIPTIONS = { ...DESCRIPTIONS, "#c0c0c0": "空き", "#c0ffc0": "対角線の色", "#ff80ff": "中央の＋の色" };
const ANSWER_DESCRIPTIONS = { ...DESCRIPTIONS, "#c0ffff": "対角線の色", "#ffc0ff": "中央の＋の色" };
const SWATCH_DESCRIPTIONS = { ...DESCRIPTIONS, "#c0c0c0": "未選択" };

// What the page shows against what the game holds, and the shared
// checker's verdict: a list of problems, empty when all agree.
export async function pageAgainstGame(page) {
    const descriptions = { cell: CELL_DESCRIPTIONS, answer: ANSWER_DESCRIPTIONS, swatch: SWATCH_DESCRIPTIONS };
    return page.evaluate(({ layout, descriptions }) => {
        const exports = globalThis.kuorinaPage.exports;
        const json = (which) => {
            const pointer = exports.kuorina_test_json(which);
            return JSON.parse(new TextDecoder().decode(
                new Uint8Array(exports.memory.buffer, pointer, exports.kuorina_test_json_length())));
        };
        const state = json(1);
        const nodes = (globalThis.kuorinaTestNodes ??= (() => {
            const byId = [];
            for (const node of document.querySelectorAll(".window, .window *")) {
                if (node.kuorinaId !== undefined) byId[node.kuorinaId] = node;
            }
            return byId;
        })());
        const rgb = (hex) => `rgb(${parseInt(hex.slice(1, 3), 16)}, ${parseInt(hex.slice(3, 5), 16)}, ${parseInt(hex.slice(5, 7), 16)})`;
        const problems = [];
        if (state.broken) problems.push(`the game's rules: ${state.broken}`);
        const expect = (what, shown, held) => {
            if (shown !== held) problems.push(`${what}: the page shows ${JSON.stringify(shown)}, the game holds ${JSON.stringify(held)}`);
        };
        const described = (kind, colour) => descriptions[kind][colour] ?? null;
        for (let cell = 0; cell < 25; cell++) {
            const node = nodes[layout.cells[cell]];
            expect(`cell ${cell}`, getComputedStyle(node).backgroundColor, rgb(state.cellColour[cell]));
            expect(`cell ${cell}'s description`, node.getAttribute("aria-description"),
                described("cell", state.cellColour[cell]));
            const answer = nodes[layout.answers[cell]];
            expect(`answer ${cell}`, getComputedStyle(answer).backgroundColor, rgb(state.answerColour[cell]));
            expect(`answer ${cell}'s description`, answer.getAttribute("aria-description"),
                described("answer", state.answerColour[cell]));
            expect(`answer ${cell} shown`, getComputedStyle(answer).display !== "none", state.answerVisible[cell]);
        }
        const swatch = nodes[layout.palette[5]];
        expect("swatch", getComputedStyle(swatch).backgroundColor, rgb(state.swatchColour));
        expect("swatch's description", swatch.getAttribute("aria-description"), described("swatch", state.swatchColour));
        expect("status", nodes[layout.named.Label3].textContent, state.statusText);
        expect("miss box", nodes[layout.named.Text2].value, state.missBoxText);
        expect("time box", nodes[layout.named.Text3].value, state.timeBoxText);
        expect("the timer armed", globalThis.kuorinaPage.timerArmed(), state.clockPeriod !== 0);
        return problems;
    }, { layout: { cells: LAYOUT.cells, answers: LAYOUT.answers, palette: LAYOUT.palette, named: LAYOUT.named },
        descriptions });
}

// Playwright's clock: stop it, so that only the test moves it on.
export async function pauseClock(ui) {
    await ui.page.clock.pauseAt(new Date("2026-12-01T10:00:00Z"));
}

// The browser and the site's server that one test file's tests share:
// started before its first test and closed after its last; read them
// inside the tests. `serving` is what serve() takes.
export function sharedBrowser(serving = {}) {
    const shared = { browser: null, site: null };
    before(async () => {
        shared.site = await serve(serving);
        shared.browser = await launch();
    });
    after(async () => {
        await shared.browser?.close();
        await shared.site?.close();
    });
    return shared;
}
