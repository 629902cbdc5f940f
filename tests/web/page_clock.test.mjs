// The clock under the page's clock held by the test: ticks, the stop at the
// end of a game, and the catch-up of a throttled timer and of a hidden tab.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { openPage, pauseClock, sharedBrowser } from "./page_support.mjs";

const shared = sharedBrowser();

async function startedGame() {
    const ui = await openPage(shared.browser, shared.site, { clock: true });
    await pauseClock(ui);
    assert.equal((await ui.state()).timeBoxText, ui.layout.timeTexts["-1"], "stopped before any puzzle");
    await ui.page.clock.runFor(5000);
    assert.equal((await ui.state()).elapsedSeconds, -1, "no tick before a puzzle is set");
    await ui.page.getByRole("button", { name: "問題セット" }).click();
    return ui;
}

const timeBox = (ui) => ui.page.getByRole("textbox", { name: "時間" }).inputValue();

test("the clock ticks once a second from a set puzzle", async () => {
    const ui = await startedGame();
    assert.equal(await timeBox(ui), ui.layout.timeTexts["0"]);
    await ui.page.clock.runFor(999);
    assert.equal(await timeBox(ui), ui.layout.timeTexts["0"]);
    for (const seconds of [1, 2, 3]) {
        await ui.page.clock.runFor(seconds === 1 ? 1 : 1000);
        assert.equal(await timeBox(ui), ui.layout.timeTexts[String(seconds)]);
    }
    await ui.page.clock.runFor(62_000);
    assert.equal(await timeBox(ui), ui.layout.timeTexts["65"]);
    // Setting a puzzle again starts the count over.
    await ui.page.getByRole("button", { name: "問題セット" }).click();
    await ui.page.clock.runFor(2000);
    assert.equal(await timeBox(ui), ui.layout.timeTexts["2"]);
    await ui.check();
    await ui.close();
});

test("a throttled timer that runs late delivers one tick per whole second passed", async () => {
    const ui = await startedGame();
    await ui.page.clock.runFor(2000);
    // The laptop's lid closed: the timer runs once, 60 s later.
    await ui.page.clock.fastForward(60_500);
    assert.equal((await ui.state()).elapsedSeconds, 62);
    assert.equal(await timeBox(ui), ui.layout.timeTexts["62"]);
    await ui.page.clock.runFor(500);
    assert.equal((await ui.state()).elapsedSeconds, 63);
    await ui.check();
    await ui.close();
});

test("a tab visible again catches up on the seconds it was hidden", async () => {
    const ui = await startedGame();
    const { page } = ui;
    await page.clock.runFor(3000);
    // Hidden: the browser runs no timer of the page (the test drops them).
    await page.evaluate(() => {
        globalThis.realSetTimeout = globalThis.setTimeout;
        globalThis.setTimeout = () => 0;
        Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.clock.runFor(30_000);
    const hidden = (await ui.state()).elapsedSeconds;
    assert.ok(hidden <= 4, `the dropped timers counted ${hidden}`);
    await page.evaluate(() => {
        globalThis.setTimeout = globalThis.realSetTimeout;
        Object.defineProperty(document, "visibilityState", { value: "visible", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
    });
    assert.equal((await ui.state()).elapsedSeconds, 33);
    await page.clock.runFor(1000);
    assert.equal((await ui.state()).elapsedSeconds, 34, "the timer runs on");
    await ui.check();
    await ui.close();
});
