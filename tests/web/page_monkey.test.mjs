// A monkey on the page: thousands of random mouse presses, releases, drags,
// double clicks, taps, keys, typed numbers and clock steps. After every
// event the shared checker of the game's rules (compiled into the tests'
// module) holds, and the page shows exactly what the game holds. Where what
// an event should do is plain, the page must also show that it did it: a
// lone click on an empty cell with a colour chosen paints it or counts a
// miss, and a press of 問題セット sets the typed number's puzzle, by the
// puzzles written down in written_puzzles.mjs.
// KUORINA_MONKEY_SEED and KUORINA_MONKEY_EVENTS replay or lengthen a run.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { openPage, pageAgainstGame, pauseClock, sharedBrowser } from "./page_support.mjs";
import { seededRandom } from "./seeded_random.mjs";
import { COLOUR_RGB, EMPTY_RGB, PUZZLES, answerRgb, cellName, setUpCells } from "./written_puzzles.mjs";

const DEFAULT_SEED = 0x6d6f6e6b; // as the other windows' monkeys
const seed = process.env.KUORINA_MONKEY_SEED !== undefined ? Number(process.env.KUORINA_MONKEY_SEED) >>> 0 : DEFAULT_SEED;
const events = Number(process.env.KUORINA_MONKEY_EVENTS ?? 2000);

const shared = sharedBrowser();

// What the typed numbers name: the puzzle's number, or null for none.
const TYPED = [["1", 1], ["2", 2], ["5", 5], ["10", 10], ["１０", 10], ["－３", null], ["2.5", null], ["abc", null],
    ["11", null], ["0", null], [" 7 ", 7]];
const NEW_GAME = "お手つきは１０回までです。";
const CELL_NAMES = Array.from({ length: 25 }, (_, cell) => cellName(cell));

// What the page shows, as a player sees it, and the accessible name of what
// lies at (x, y) (the element a press there goes to).
function view(page, [x, y] = [-1, -1]) {
    return page.evaluate(([cellNames, px, py]) => {
        const style = (name) => getComputedStyle(document.querySelector(`[aria-label="${name}"]`));
        return {
            at: document.elementFromPoint(px, py)?.getAttribute("aria-label") ?? null,
            cells: cellNames.map((name) => style(name).backgroundColor),
            answers: cellNames.map((name) => style(`${name}の解答`).backgroundColor),
            answersShown: cellNames.map((name) => style(`${name}の解答`).display !== "none"),
            swatch: style("選択色").backgroundColor,
            misses: document.querySelector('[aria-label="お手つき回数"]').value,
            status: document.querySelector('[role="status"]').textContent,
        };
    }, [CELL_NAMES, x, y]);
}

// The number of the puzzle whose solution the answer squares show, or null.
function puzzleShown(shown) {
    const number = PUZZLES.findIndex((_, k) => shown.answers.every((colour, cell) => colour === answerRgb(k + 1, cell)));
    return number < 0 ? null : number + 1;
}

// The window at 100 % on a desktop, and the portrait arrangement on a phone.
const SCREENS = [
    { name: "the window", options: { hasTouch: true } },
    { name: "a phone in portrait", options: { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true,
        deviceScaleFactor: 3 } },
];

// Some 12 ms an event here; on a loaded machine several times that.
const MONKEY_TIMEOUT_MS = 60_000 + 60 * events;

for (const screen of SCREENS) test(`the monkey on ${screen.name}: ${events} random events from seed ${seed}`, { timeout: MONKEY_TIMEOUT_MS }, async () => {
    console.log(`monkey seed ${seed} (KUORINA_MONKEY_SEED=${seed} KUORINA_MONKEY_EVENTS=${events} to replay)`);
    const ui = await openPage(shared.browser, shared.site, { clock: true, ...screen.options });
    await pauseClock(ui);
    const { page, layout } = ui;
    const next = seededRandom(seed);
    const pick = (list) => list[Math.floor(next() * list.length)];
    const { x: left, y: top } = await ui.origin();
    const elements = layout.elements;
    const cells = layout.cells;
    const buttons = ["Command1", "Command2", "Command3", "Command4"].map((name) => layout.named[name]);
    // Where the page shows each element, and the window.
    const { boxes, window } = await page.evaluate(() => {
        const byId = [];
        for (const node of document.querySelectorAll(".window *")) byId[node.kuorinaId] = node.getBoundingClientRect().toJSON();
        return { boxes: byId, window: document.querySelector(".window").getBoundingClientRect().toJSON() };
    });
    const inElement = (id) => {
        const e = boxes[id];
        return [e.left + next() * e.width, e.top + next() * e.height];
    };
    const somewhere = () => {
        const roll = next();
        if (roll < 0.3) return inElement(pick(cells));
        if (roll < 0.5) return inElement(pick(layout.palette));
        if (roll < 0.6) return inElement(pick(buttons));
        if (roll < 0.75) return inElement(Math.floor(next() * elements.length));
        return [left + next() * (window.width + 20) - 10, top + next() * (window.height + 20) - 10];
    };
    const focusedId = () => page.evaluate(() => document.activeElement?.kuorinaId ?? -1);
    // A middle click pastes X's selection into the text box under it, as
    // typing would; the miss and time boxes would then show the player's
    // text, not the game's, so the monkey pastes into the number box alone,
    // where the page shows it now (a Space on the page scrolls it).
    const pasteAway = async (point) => {
        const { at } = await view(page, point);
        return at === "お手つき回数" || at === "時間" ? ui.point(layout.named.Text1) : point;
    };
    // What the monkey knows of the window beyond what it shows: the page's
    // clock, and when it last pressed anything.
    let now = 0;
    let lastPressAt = -Infinity;
    const pressed = () => {
        lastPressAt = now;
    };
    const effects = { paints: 0, misses: 0, puzzlesSet: 0 };
    const log = [];
    const failAfter = (event, problems) => assert.fail(`after event ${event} (seed ${seed}):\n${problems.join("\n")}\n` +
        `the last events:\n${log.join("\n")}`);
    for (let event = 0; event < events; event++) {
        const roll = next();
        let what;
        // What the event must have done, where that is plain: checked after it.
        let expectEffect = null;
        if (roll < 0.35) {
            const [x, y] = somewhere();
            what = `click at (${x.toFixed(1)}, ${y.toFixed(1)})`;
            const before = await view(page, [x, y]);
            const cell = CELL_NAMES.indexOf(before.at);
            const number = puzzleShown(before);
            // A lone click (no press in the last 500 ms to make it a double
            // click's second) on an empty cell of a game under way, a colour chosen.
            if (cell >= 0 && number !== null && before.cells[cell] === EMPTY_RGB && COLOUR_RGB.includes(before.swatch) &&
                Number(before.misses) < 10 && now - lastPressAt > 500) {
                const placed = before.swatch === answerRgb(number, cell);
                expectEffect = (after) => {
                    const problems = [];
                    const cells = [...before.cells];
                    if (placed) cells[cell] = before.swatch;
                    if (JSON.stringify(after.cells) !== JSON.stringify(cells)) {
                        problems.push(`${cellName(cell)} of puzzle ${number}, swatch ${before.swatch}: the board shows ` +
                            `${JSON.stringify(after.cells)}, not ${JSON.stringify(cells)}`);
                    }
                    const misses = String(Number(before.misses) + (placed ? 0 : 1));
                    if (after.misses !== misses) problems.push(`misses ${after.misses}, not ${misses}`);
                    effects[placed ? "paints" : "misses"] += 1;
                    return problems;
                };
            }
            pressed();
            await page.mouse.click(x, y);
        } else if (roll < 0.45) {
            let [x, y] = somewhere();
            let [u, v] = next() < 0.5 ? somewhere() : [x + next() * 8 - 4, y + next() * 8 - 4];
            const button = pick(["left", "left", "right", "middle"]);
            if (button === "middle") [[x, y], [u, v]] = [await pasteAway([x, y]), await pasteAway([u, v])];
            what = `${button} press at (${x.toFixed(1)}, ${y.toFixed(1)}), release at (${u.toFixed(1)}, ${v.toFixed(1)})`;
            pressed();
            await page.mouse.move(x, y);
            await page.mouse.down({ button });
            await page.mouse.move(u, v, { steps: 2 });
            await page.mouse.up({ button });
        } else if (roll < 0.5) {
            let [x, y] = somewhere();
            const button = next() < 0.5 ? "right" : "middle";
            if (button === "middle") [x, y] = await pasteAway([x, y]);
            what = `${button} click at (${x.toFixed(1)}, ${y.toFixed(1)})`;
            pressed();
            await page.mouse.click(x, y, { button });
        } else if (roll < 0.55) {
            const [x, y] = somewhere();
            what = `double click at (${x.toFixed(1)}, ${y.toFixed(1)})`;
            pressed();
            await page.mouse.dblclick(x, y);
        } else if (roll < 0.63) {
            const [x, y] = somewhere();
            what = `tap at (${x.toFixed(1)}, ${y.toFixed(1)})`;
            pressed();
            await page.touchscreen.tap(x, y);
        } else if (roll < 0.73) {
            const key = pick(["Tab", "Shift+Tab", "Space", "Enter", "ArrowUp", "Backspace", "Digit1", "Digit3", "Escape"]);
            // Characters only where the game writes nothing: the number box, buttons and boxes.
            const focused = await focusedId();
            const inGameBox = focused === layout.named.Text2 || focused === layout.named.Text3;
            const sent = inGameBox && !key.includes("Tab") ? "Tab" : key;
            what = `key ${sent}`;
            await page.keyboard.press(sent);
        } else if (roll < 0.8) {
            const [typed, number] = pick(TYPED);
            what = `typed ${JSON.stringify(typed)} and set the puzzle`;
            await page.getByRole("textbox", { name: "問題番号" }).fill(typed);
            const before = await view(page);
            expectEffect = (after) => {
                const problems = [];
                const expected = {
                    misses: "0", status: NEW_GAME,
                    cells: number === null ? before.cells : setUpCells(number),
                    answers: number === null ? before.answers : Array.from({ length: 25 }, (_, cell) => answerRgb(number, cell)),
                    answersShown: number === null ? before.answersShown : Array(25).fill(false),
                };
                for (const [field, value] of Object.entries(expected)) {
                    if (JSON.stringify(after[field]) !== JSON.stringify(value)) {
                        problems.push(`set with ${JSON.stringify(typed)}: ${field} ${JSON.stringify(after[field])}, not ${JSON.stringify(value)}`);
                    }
                }
                effects.puzzlesSet += 1;
                return problems;
            };
            pressed();
            // Where the button is once the page is still: a Space on the page
            // may have set it scrolling.
            await page.getByRole("button", { name: "問題セット" }).click();
        } else {
            const ms = Math.floor(next() * 3000);
            what = `clock ${ms} ms`;
            await page.clock.runFor(ms);
            now += ms;
        }
        log.push(`${event}: ${what}`);
        if (expectEffect) {
            const problems = expectEffect(await view(page));
            if (problems.length > 0) failAfter(event, problems);
        }
        // Time passes between a player's events.
        const gap = Math.floor(next() * 700);
        await page.clock.runFor(gap);
        now += gap;
        log[log.length - 1] += `, then ${gap} ms`;
        if (log.length > 12) log.shift();
        const problems = await pageAgainstGame(page);
        if (problems.length > 0 || ui.errors.length > 0) failAfter(event, [...problems, ...ui.errors]);
    }
    const state = await ui.state();
    assert.ok(state.checked >= events, `the checker saw ${state.checked} of ${events} events`);
    console.log(`monkey: ${events} events, ${state.checked} checked steps, ${state.setPuzzles} puzzles set, ${state.beeps} beeps`);
    console.log(`monkey: effects checked: ${effects.paints} cells painted, ${effects.misses} misses, ` +
        `${effects.puzzlesSet} puzzles set by 問題セット`);
    await ui.close();
});
