// The texts a player may want to copy (the maker's web and mail addresses,
// the book the notice names, the terms) select and copy on every screen;
// every other text of the window stays unselectable, and a drag over the
// board selects nothing.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { ELEMENTS, idOf } from "./expected.mjs";
import { openPage, sharedBrowser } from "./page_support.mjs";

const shared = sharedBrowser();

const COPYABLE = ["Label10", "Label11", "Label13"];
const NOT_COPYABLE = ["Label6", "Label8", "Label12", "Label2"];
const textOf = (name) => ELEMENTS.find((element) => element.name === name).text;

const SCREENS = [
    { name: "a desktop", options: { viewport: { width: 800, height: 700 } } },
    { name: "a phone upright", options: { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 } },
    { name: "a phone on its side", options: { viewport: { width: 740, height: 360 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 } },
];

const selected = (page) => page.evaluate(() => getSelection().toString());

for (const { name, options } of SCREENS) {
    test(`on ${name}, the contact texts select whole and the window's other texts and the board do not`, async () => {
        const ui = await openPage(shared.browser, shared.site, options);
        const { page } = ui;
        // A triple click selects a text's paragraph, here the label's whole text.
        const tripleClick = async (label) => {
            await page.evaluate((id) => {
                [...document.querySelectorAll(".window *")].find((node) => node.kuorinaId === id).scrollIntoView({ block: "center" });
                getSelection().removeAllRanges();
            }, idOf(label));
            await page.mouse.click(...(await ui.point(idOf(label), 0.2, 0.3)), { clickCount: 3 });
            return selected(page);
        };
        for (const label of COPYABLE) assert.equal(await tripleClick(label), textOf(label), `${label} selects`);
        for (const label of NOT_COPYABLE) assert.equal(await tripleClick(label), "", `${label} selects`);

        // A drag from a cell across the board and on over a contact text.
        await page.evaluate(() => {
            scrollTo(0, 0);
            getSelection().removeAllRanges();
        });
        await page.mouse.move(...(await ui.point(ui.layout.cells[0])));
        await page.mouse.down();
        await page.mouse.move(...(await ui.point(ui.layout.cells[24])), { steps: 5 });
        await page.mouse.move(...(await ui.point(idOf("Label10"))), { steps: 5 });
        await page.mouse.up();
        assert.equal(await selected(page), "", "a drag from the board selects");
        await ui.close();
    });
}

test("a contact text copies to the clipboard by the keyboard and keeps the browser's context menu", async () => {
    const ui = await openPage(shared.browser, shared.site);
    const { page } = ui;
    await ui.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: shared.site.url });
    await page.mouse.click(...(await ui.point(idOf("Label11"), 0.2, 0.5)), { clickCount: 3 });
    await page.keyboard.press("Control+C");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), textOf("Label11"));
    // Seen after the page's own handler: whether it kept the browser's menu.
    await page.evaluate(() => {
        globalThis.menus = [];
        window.addEventListener("contextmenu", (event) => globalThis.menus.push(!event.defaultPrevented));
    });
    for (const label of ["Label11", "Label6"]) await ui.click(idOf(label), { button: "right" });
    assert.deepEqual(await page.evaluate(() => globalThis.menus), [true, false]);
    await page.keyboard.press("Escape");
    await ui.close();
});
