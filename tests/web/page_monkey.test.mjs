// A monkey on the page: thousands of random mouse presses, releases, drags,
// double clicks, taps, keys, typed numbers and clock steps. After every
// event the shared checker of the game's rules (compiled into the tests'
// module) holds, and the page shows exactly what the game holds.
// KUORINA_MONKEY_SEED and KUORINA_MONKEY_EVENTS replay or lengthen a run.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, pageAgainstGame, pauseClock, sharedBrowser } from "./page_support.mjs";

const DEFAULT_SEED = 0x6d6f6e6b; // as the other windows' monkeys
const seed = process.env.KUORINA_MONKEY_SEED !== undefined ? Number(process.env.KUORINA_MONKEY_SEED) >>> 0 : DEFAULT_SEED;
const events = Number(process.env.KUORINA_MONKEY_EVENTS ?? 2000);

const shared = sharedBrowser();

// mulberry32: small, and the same run from the same seed.
function random(seedValue) {
    let state = seedValue >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// The window at 100 % on a desktop, and the portrait arrangement on a phone.
const SCREENS = [
    { name: "the window", options: { hasTouch: true } },
    { name: "a phone in portrait", options: { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true,
        deviceScaleFactor: 3 } },
];

for (const screen of SCREENS) test(`the monkey on ${screen.name}: ${events} random events from seed ${seed}`, async () => {
    console.log(`monkey seed ${seed} (KUORINA_MONKEY_SEED=${seed} KUORINA_MONKEY_EVENTS=${events} to replay)`);
    const ui = await openPage(shared.browser, shared.site, { clock: true, ...screen.options });
    await pauseClock(ui);
    const { page, layout } = ui;
    const next = random(seed);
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
    const log = [];
    for (let event = 0; event < events; event++) {
        const roll = next();
        let what;
        if (roll < 0.35) {
            const [x, y] = somewhere();
            what = `click at (${x.toFixed(1)}, ${y.toFixed(1)})`;
            await page.mouse.click(x, y);
        } else if (roll < 0.45) {
            const [x, y] = somewhere();
            const [u, v] = next() < 0.5 ? somewhere() : [x + next() * 8 - 4, y + next() * 8 - 4];
            const button = pick(["left", "left", "right", "middle"]);
            what = `${button} press at (${x.toFixed(1)}, ${y.toFixed(1)}), release at (${u.toFixed(1)}, ${v.toFixed(1)})`;
            await page.mouse.move(x, y);
            await page.mouse.down({ button });
            await page.mouse.move(u, v, { steps: 2 });
            await page.mouse.up({ button });
        } else if (roll < 0.5) {
            const [x, y] = somewhere();
            what = `${next() < 0.5 ? "right" : "middle"} click at (${x.toFixed(1)}, ${y.toFixed(1)})`;
            await page.mouse.click(x, y, { button: what.startsWith("right") ? "right" : "middle" });
        } else if (roll < 0.55) {
            const [x, y] = somewhere();
            what = `double click at (${x.toFixed(1)}, ${y.toFixed(1)})`;
            await page.mouse.dblclick(x, y);
        } else if (roll < 0.63) {
            const [x, y] = somewhere();
            what = `tap at (${x.toFixed(1)}, ${y.toFixed(1)})`;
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
            const typed = pick(["1", "2", "5", "10", "１０", "－３", "2.5", "abc", "11", "0", " 7 "]);
            what = `typed ${JSON.stringify(typed)} and set the puzzle`;
            await page.getByRole("textbox", { name: "問題番号" }).fill(typed);
            await ui.click(layout.named.Command1);
        } else {
            const ms = Math.floor(next() * 3000);
            what = `clock ${ms} ms`;
            await page.clock.runFor(ms);
        }
        // Time passes between a player's events.
        const gap = Math.floor(next() * 700);
        await page.clock.runFor(gap);
        log.push(`${event}: ${what}, then ${gap} ms`);
        if (log.length > 12) log.shift();
        const problems = await pageAgainstGame(page);
        if (problems.length > 0 || ui.errors.length > 0) {
            assert.fail(`after event ${event} (seed ${seed}):\n${[...problems, ...ui.errors].join("\n")}\n` +
                `the last events:\n${log.join("\n")}`);
        }
    }
    const state = await ui.state();
    assert.ok(state.checked >= events, `the checker saw ${state.checked} of ${events} events`);
    console.log(`monkey: ${events} events, ${state.checked} checked steps, ${state.setPuzzles} puzzles set, ${state.beeps} beeps`);
    await ui.close();
});
