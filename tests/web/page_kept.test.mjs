// The tab's game: a game under way reloaded, brought back after the browser
// dropped its hidden tab, and left by a swipe back and come back to without
// the back-forward cache comes back as it was, its clock on by the time
// away; a solved and a lost game come back over; a new tab starts afresh;
// another version's kept game, a damaged one and one no play reaches are
// ignored. What the page must show is written down here.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { openPage, pauseClock, sharedBrowser } from "./page_support.mjs";
import { COLOUR_RGB, EMPTY_RGB, PUZZLES } from "./written_puzzles.mjs";

const shared = sharedBrowser();

const SCREENS = [
    { name: "on a desktop", options: { viewport: { width: 1280, height: 900 } } },
    { name: "on a phone upright", options: { viewport: { width: 360, height: 636 }, hasTouch: true, isMobile: true,
        deviceScaleFactor: 3 } },
];
const PHONE = SCREENS[1].options;
const NEW_GAME = "お手つきは１０回までです。";
const TOO_MANY_MISSES = "お手つきを１０回したのでやり直しです。";
const [RED, , , GREEN, CYAN] = [0, 1, 2, 3, 4];

// A page whose clock the test holds, played by its screen's own pointer: a
// finger's two quick taps are two clicks.
async function gamePage(options) {
    const ui = await openPage(shared.browser, shared.site, { clock: true, ...options });
    await pauseClock(ui);
    return withPlayer(ui, options.hasTouch);
}

function withPlayer(ui, touch) {
    ui.press = async (id) => {
        if (!touch) return ui.click(id);
        return ui.page.touchscreen.tap(...(await ui.point(id)));
    };
    return ui;
}

// What the player sees of the game: the board, the answer squares, the
// swatch, the boxes, the status, whether the clock's timer runs.
function shown(ui) {
    return ui.page.evaluate(() => {
        const byName = (name) => document.querySelector(`[aria-label="${name}"]`);
        const cells = [...Array(25).keys()].map((cell) => `${Math.floor(cell / 5) + 1}行${(cell % 5) + 1}列のマス`);
        return {
            cells: cells.map((name) => getComputedStyle(byName(name)).backgroundColor),
            answersShown: cells.map((name) => getComputedStyle(byName(`${name}の解答`)).display !== "none"),
            swatch: getComputedStyle(byName("選択色")).backgroundColor,
            numberBox: byName("問題番号").value,
            misses: byName("お手つき回数").value,
            time: byName("時間").value,
            status: document.querySelector('[role="status"]').textContent,
            timerArmed: globalThis.kuorinaPage.timerArmed(),
        };
    });
}

async function reloaded(ui) {
    await ui.page.reload();
    await ui.page.waitForFunction(() => globalThis.kuorinaPage?.exports !== undefined);
    await ui.page.evaluate(() => document.fonts.ready);
}

// Hidden, as a browser hides a tab it may drop: the page hears so, and its
// timers run no more (the test drops them).
function hide(page) {
    return page.evaluate(() => {
        globalThis.setTimeout = () => 0;
        Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
    });
}

// Puzzle 1 (its givens in cells 1, 8, 12 and 24) under way: cell 2 painted
// red and cell 0 cyan, a miss on the given cell 1, green chosen, the answers
// shown, "7" typed into the number box, 65 seconds on the clock.
async function gameUnderWay(ui) {
    const { named, cells, palette } = ui.layout;
    await ui.press(named.Command1);
    for (const [slot, cell] of [[RED, 2], [CYAN, 0]]) {
        await ui.press(palette[slot]);
        await ui.press(cells[cell]);
    }
    await ui.press(cells[1]);
    await ui.press(palette[GREEN]);
    await ui.press(named.Command2);
    await ui.page.getByRole("textbox", { name: "問題番号" }).fill("7");
    await ui.page.clock.runFor(65_000);
    const board = Array(25).fill(EMPTY_RGB);
    for (const [cell, slot] of [[1, 1], [8, 4], [12, 2], [24, 0], [2, RED], [0, CYAN]]) board[cell] = COLOUR_RGB[slot];
    return {
        cells: board, answersShown: Array(25).fill(true), swatch: COLOUR_RGB[GREEN], numberBox: "7", misses: "1",
        time: " 0: 1: 5", status: NEW_GAME, timerArmed: true,
    };
}

// The game goes on by its rules: the answers hidden, red on cell 5, which is red.
async function playsOn(ui, expected) {
    await ui.press(ui.layout.named.Command2);
    await ui.press(ui.layout.palette[RED]);
    await ui.press(ui.layout.cells[5]);
    const after = await shown(ui);
    assert.equal(after.cells[5], COLOUR_RGB[RED], "the game plays on");
    assert.equal(after.misses, expected.misses);
    await ui.check();
}

for (const screen of SCREENS) {
    test(`${screen.name}, a game under way comes back after a reload, its clock on by the time away`, async () => {
        const ui = await gamePage(screen.options);
        const expected = await gameUnderWay(ui);
        assert.deepEqual(await shown(ui), expected);
        // Hidden for 30 s, then loaded again.
        await hide(ui.page);
        await ui.page.clock.fastForward(30_000);
        await reloaded(ui);
        assert.deepEqual(await shown(ui), { ...expected, time: " 0: 1: 35" });
        assert.equal((await ui.state()).selectedSlot, GREEN);
        await ui.page.clock.runFor(1000);
        assert.equal((await shown(ui)).time, " 0: 1: 36", "the clock runs on");
        await playsOn(ui, expected);
        await ui.close();
    });
}

test("a game under way comes back from what its hidden tab kept, loaded anew as a dropped tab is", async () => {
    const ui = await gamePage(PHONE);
    const expected = await gameUnderWay(ui);
    const cdp = await ui.context.newCDPSession(ui.page);
    // What the tab holds once hidden and frozen, as a browser drops it: no
    // later word from the page (a dropped tab hears no pagehide).
    await hide(ui.page);
    await cdp.send("Page.setWebLifecycleState", { state: "frozen" });
    await cdp.send("Page.setWebLifecycleState", { state: "active" });
    const kept = await ui.page.evaluate(() => Object.fromEntries(Object.entries(sessionStorage)));
    const hiddenAt = await ui.page.evaluate(() => Date.now());
    await ui.close();
    // The tab brought back 40 s later: its storage, a new page.
    const back = withPlayer(await openPage(shared.browser, shared.site, { ...PHONE, clock: new Date(hiddenAt + 40_000),
        sessionStorage: kept }), true);
    await back.page.clock.pauseAt(new Date(hiddenAt + 40_900));
    assert.deepEqual(await shown(back), { ...expected, time: " 0: 1: 45" });
    await playsOn(back, expected);
    await back.close();
});

test("a game left by a swipe back and come back to without the back-forward cache comes back as it was", async () => {
    const ui = await gamePage(PHONE);
    const { page } = ui;
    // The page's root keeps a swipe past its edges from going back a page
    // or pulling it to refresh.
    assert.deepEqual(await page.evaluate(() => {
        const style = getComputedStyle(document.documentElement);
        return [style.overscrollBehaviorX, style.overscrollBehaviorY];
    }), ["contain", "contain"]);
    const expected = await gameUnderWay(ui);
    await page.evaluate(() => {
        globalThis.leftBehind = true;
    });
    await page.goto("data:text/html,<title>elsewhere</title><link rel=icon href=data:,>");
    await page.clock.runFor(20_000);
    await page.goBack();
    await page.waitForFunction(() => globalThis.kuorinaPage?.exports !== undefined);
    assert.deepEqual(await page.evaluate(() => [navigation.activation.navigationType, globalThis.leftBehind]),
        ["traverse", undefined], "a page gone back to, loaded anew, not one kept whole");
    assert.deepEqual(await shown(ui), { ...expected, time: " 0: 1: 25" });
    await playsOn(ui, expected);
    await ui.close();
});

test("a solved game and a lost game come back over, their clocks stopped", async () => {
    const ui = await gamePage(PHONE);
    const { named, cells, palette } = ui.layout;
    const { solution, givens } = PUZZLES[1];
    // Puzzle 2 solved after 12 seconds.
    await ui.page.getByRole("textbox", { name: "問題番号" }).fill("2");
    await ui.press(named.Command1);
    await ui.page.clock.runFor(12_000);
    for (let cell = 0; cell < 25; cell++) {
        if (givens[cell] !== "0") continue;
        await ui.press(palette[Number(solution[cell]) - 1]);
        await ui.press(cells[cell]);
    }
    const solved = await shown(ui);
    assert.equal(solved.status, "正解です。時間は 0: 0: 12でした。");
    await reloaded(ui);
    await ui.page.clock.runFor(5000);
    assert.deepEqual(await shown(ui), { ...solved, timerArmed: false });
    assert.equal(solved.time, "");
    await ui.check();

    // Then ten misses on a given cell of puzzle 2, after 3 seconds.
    await ui.press(named.Command1);
    await ui.page.clock.runFor(3000);
    const given = [...givens].findIndex((digit) => digit !== "0");
    for (let miss = 0; miss < 10; miss++) await ui.press(cells[given]);
    await reloaded(ui);
    await ui.page.clock.runFor(5000);
    const lost = await shown(ui);
    assert.deepEqual([lost.status, lost.misses, lost.time, lost.timerArmed], [TOO_MANY_MISSES, "10", " 0: 0: 3", false]);
    await ui.press(cells[given]);
    assert.equal((await shown(ui)).misses, "10", "a lost game counts no more misses");
    await ui.check();
    await ui.close();
});

// The page as it opens, before any puzzle.
async function assertFresh(ui) {
    const fresh = await shown(ui);
    assert.deepEqual([fresh.numberBox, fresh.misses, fresh.time, fresh.status, fresh.timerArmed],
        ["1", "", "-1:-1:-1", "", false]);
    assert.equal(fresh.swatch, EMPTY_RGB);
    assert.ok(fresh.cells.every((colour) => colour !== EMPTY_RGB), "the board is the legend");
    assert.equal((await ui.state()).hasPuzzle, false);
}

test("a new tab starts afresh, and leaves the first tab's game as it is", async () => {
    const ui = await gamePage(PHONE);
    const expected = await gameUnderWay(ui);
    const tab = await ui.context.newPage();
    await tab.goto(shared.site.url);
    await tab.waitForFunction(() => globalThis.kuorinaPage?.exports !== undefined);
    await assertFresh({ ...ui, page: tab, state: () => tab.evaluate(() => {
        const exports = globalThis.kuorinaPage.exports;
        const pointer = exports.kuorina_test_json(1);
        return JSON.parse(new TextDecoder().decode(new Uint8Array(exports.memory.buffer, pointer,
            exports.kuorina_test_json_length())));
    }) });
    await tab.close();
    await reloaded(ui);
    assert.deepEqual(await shown(ui), expected);
    await ui.close();
});

// Kept games written by hand: puzzle 3 with cell 0 filled beside its five
// givens (cells 4, 11, 12, 13 and 23), blue chosen, four misses, the answers
// shown, "3　" typed, read as the page's own; and texts the page must not take.
const KEY = "kuorina-game /";
const keptText = (lines) => `${lines.join("\n")}\n`;
const PUZZLE_3 = ["kuorina-game 1", "puzzle 3", "answers 1", "swatch 2", "slot 1", "misses 4", "empty 19",
    "miss-box 1", "status 1", "seconds 30", "since 1796119200000", "filled 1000100000011100000000010",
    "number-box 3%E3%80%80"];
const with_ = (name, line) => keptText(PUZZLE_3.map((each) => (each.startsWith(`${name} `) ? line : each)));

test("a kept game written down is taken up as it stands", async () => {
    const ui = await gamePage({ ...PHONE, sessionStorage: { [KEY]: keptText(PUZZLE_3) } });
    const game = await shown(ui);
    const board = [...PUZZLES[2].givens].map((digit) => (digit === "0" ? EMPTY_RGB : COLOUR_RGB[Number(digit) - 1]));
    board[0] = COLOUR_RGB[Number(PUZZLES[2].solution[0]) - 1];
    assert.deepEqual(game.cells, board);
    assert.deepEqual([game.swatch, game.numberBox, game.misses, game.status, game.timerArmed],
        [COLOUR_RGB[1], "3　", "4", NEW_GAME, true]);
    assert.ok(game.answersShown.every(Boolean));
    await ui.check();
    await ui.close();
});

const IGNORED = [
    ["another version's", keptText(["kuorina-game 2", ...PUZZLE_3.slice(1)])],
    ["another program's", '{"puzzle":3,"cells":[]}'],
    ["a damaged", keptText(PUZZLE_3).slice(0, 60)],
    ["an impossible (eleven misses)", with_("misses", "misses 11")],
    ["an impossible (a given emptied)", with_("filled", "filled 1000000000011100000000010")],
];

for (const [what, text] of IGNORED) {
    test(`${what} kept game is ignored: a fresh game, no error`, async () => {
        const ui = await gamePage({ ...PHONE, sessionStorage: { [KEY]: text } });
        await assertFresh(ui);
        await ui.check();
        await ui.close();
    });
}
