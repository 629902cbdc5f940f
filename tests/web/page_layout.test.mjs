// The window in the page at 100 % against the window as written down
// (expected.mjs, from tests/support/window_elements.tsv): every element at
// its place and size, in its colours and font, the stacking order where
// elements overlap, the title, language and summary. The phones'
// arrangements are page_phone's.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { openPage, serve, sharedBrowser } from "./page_support.mjs";

const shared = sharedBrowser();

const rgb = (hex) => `rgb(${parseInt(hex.slice(1, 3), 16)}, ${parseInt(hex.slice(3, 5), 16)}, ${parseInt(hex.slice(5, 7), 16)})`;

// What the page shows of each element: its box, colours and font.
async function shown(page) {
    return page.evaluate(() => {
        const window = document.querySelector(".window");
        const origin = window.getBoundingClientRect();
        const byId = [];
        for (const node of window.querySelectorAll("*")) {
            // The window's elements; the board's groups hold no box of their own.
            if (node.kuorinaId === undefined || getComputedStyle(node).display === "contents") continue;
            const rect = node.getBoundingClientRect();
            const style = getComputedStyle(node);
            byId[node.kuorinaId] = {
                tag: node.tagName.toLowerCase(),
                left: rect.left - origin.left, top: rect.top - origin.top, width: rect.width, height: rect.height,
                background: style.backgroundColor, color: style.color, fontSize: style.fontSize,
                fontWeight: style.fontWeight, fontStyle: style.fontStyle, textAlign: style.textAlign,
                fontFamily: style.fontFamily, text: node.tagName === "INPUT" ? node.value : node.textContent,
                overflow: style.overflow, maxLength: node.maxLength,
            };
        }
        return { byId, windowWidth: origin.width, windowHeight: origin.height, lang: document.documentElement.lang,
            title: document.title, description: document.querySelector('meta[name="description"]')?.content,
            scrollWidth: document.documentElement.scrollWidth,
            viewportWidth: document.documentElement.clientWidth };
    });
}

test("every element stands at its table place and size, in its colours and font", async () => {
    const ui = await openPage(shared.browser, shared.site);
    const { layout } = ui;
    const page = await shown(ui.page);
    assert.equal(page.title, layout.caption);
    assert.equal(page.lang, "ja");
    assert.match(page.description ?? "", /^クオリナ：.*パズル/, "a search engine's summary, in Japanese");
    assert.equal(page.windowWidth, layout.clientWidth);
    assert.equal(page.windowHeight, layout.clientHeight);
    assert.equal(layout.elements.length, page.byId.filter(Boolean).length);
    for (const element of layout.elements) {
        const at = page.byId[element.id];
        const what = `${element.name}${element.index >= 0 ? `(${element.index})` : ""}`;
        assert.deepEqual([at.left, at.top, at.width, at.height],
            [element.left, element.top, element.width, element.height], `${what}'s place`);
        assert.equal(at.background, rgb(element.background), `${what}'s background`);
        assert.ok(at.fontFamily.startsWith('"Kuorina Gothic"'), `${what}'s face: ${at.fontFamily}`);
        assert.ok(at.fontFamily.includes(layout.designFace), `${what} names the design face`);
        if (["label", "textbox", "button"].includes(element.kind)) {
            assert.equal(at.color, rgb(element.foreground), `${what}'s text colour`);
            assert.equal(at.fontSize, `${element.fontPixels}px`, `${what}'s font size`);
            assert.equal(at.fontWeight, element.bold ? "700" : "400", `${what}'s weight`);
            assert.equal(at.fontStyle, element.italic ? "italic" : "normal", `${what}'s style`);
            assert.equal(at.textAlign, element.centre ? "center" : "left", `${what}'s alignment`);
            if (element.kind !== "textbox") assert.equal(at.text, element.text, `${what}'s text`);
        }
        if (element.kind === "label") assert.equal(at.overflow, "hidden", `${what} cuts its text at its height`);
        if (element.kind === "textbox") assert.equal(at.maxLength, -1, `${what} takes text of any length`);
        const tags = { box: "div", picture: "div", label: "div", textbox: "input", button: "button" };
        assert.equal(at.tag, tags[element.kind], `${what}'s kind`);
    }
    await ui.close();
});

test("where elements overlap, the front-most of the table takes the pointer", async () => {
    const ui = await openPage(shared.browser, shared.site);
    const { layout } = ui;
    const elements = layout.elements;
    const inside = (e, x, y) => x >= e.left && x < e.left + e.width && y >= e.top && y < e.top + e.height;
    // For each element, points of it that no element before it covers;
    // elements with such points under another element are the overlaps.
    const probes = [];
    let overlapping = 0;
    for (const element of elements) {
        // A child is in front of its parent: an answer square of its cell.
        const isChild = (child, parent) => child.name === "Picture3" && parent.name === "Picture1" && child.index === parent.index;
        const covered = elements.filter((other) => (other.id < element.id || isChild(other, element)) && !isChild(element, other)).filter((other) =>
            other.left < element.left + element.width && element.left < other.left + other.width &&
            other.top < element.top + element.height && element.top < other.top + other.height);
        const front = [];
        for (let fy = 0.05; fy < 1; fy += 0.1) {
            for (let fx = 0.05; fx < 1; fx += 0.1) {
                const x = Math.floor(element.left + element.width * fx) + 0.5;
                const y = Math.floor(element.top + element.height * fy) + 0.5;
                const hidden = covered.some((other) => inside(other, x, y));
                if (!hidden) front.push([x, y]);
                else probes.push({ x, y, expected: covered.find((other) => inside(other, x, y)).id });
            }
        }
        if (covered.length > 0) overlapping += 1;
        assert.ok(front.length > 0, `${element.name}(${element.index}) shows somewhere`);
        for (const [x, y] of front.slice(0, 4)) probes.push({ x, y, expected: element.id });
    }
    assert.ok(overlapping > 20, "the board's bars, cells and answer squares overlap");
    const found = await ui.page.evaluate((points) => {
        const origin = document.querySelector(".window").getBoundingClientRect();
        return points.map(({ x, y }) => {
            let node = document.elementFromPoint(origin.left + x, origin.top + y);
            while (node && node.kuorinaId === undefined) node = node.parentNode;
            return node ? node.kuorinaId : -1;
        });
    }, probes);
    probes.forEach((probe, i) => {
        const name = (id) => `${elements[id]?.name}(${elements[id]?.index})`;
        assert.equal(found[i], probe.expected, `at (${probe.x}, ${probe.y}): ${name(found[i])}, not ${name(probe.expected)}`);
    });
    await ui.close();
});

test("the site's own module builds the same window as the tests' module", async (t) => {
    const own = await serve({ module: null });
    t.after(() => own.close());
    const tests = await openPage(shared.browser, shared.site);
    const expected = await shown(tests.page);
    await tests.close();
    const context = await shared.browser.newContext({ viewport: { width: 800, height: 700 }, serviceWorkers: "block" });
    t.after(() => context.close());
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
    await page.goto(own.url);
    await page.locator(".window").waitFor();
    await page.evaluate(() => document.fonts.ready);
    assert.equal(await page.evaluate(() => typeof globalThis.kuorinaPage), "undefined",
        "the site's page shows the tests no hooks");
    assert.deepEqual(await shown(page), expected);
    // And plays: the set-puzzle button writes the new game's message.
    await page.getByRole("button", { name: "問題セット" }).click();
    await page.getByRole("status").getByText(tests.layout.statusNewGame).waitFor();
    assert.equal(await page.getByRole("textbox", { name: "お手つき回数" }).inputValue(), "0");
    assert.deepEqual(errors, []);
});
