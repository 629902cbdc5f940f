// The page on phones and desktops, each screen in the arrangement it calls
// for: every element's box against the hand-written arrangements
// (arrangement_expectations.mjs), nothing overlapping that the arrangement
// does not stack, thumb-sized targets, the play area on screen, no text cut
// off, no sideways scroll; whole games by taps in portrait and landscape, a
// rotation in the middle of one, touches on the board and the texts, and the
// number box with a phone's keyboard. The module's own tables name the
// elements here, never their places.
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPage, pauseClock, sharedBrowser } from "./page_support.mjs";
import { ARRANGEMENTS, SCREENS, TARGETS, TEXTS, elementKey, expectedBoxes } from "./arrangement_expectations.mjs";

const shared = sharedBrowser();
const PHONE = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
const PORTRAIT = { width: 360, height: 740 };
const LANDSCAPE = { width: 740, height: 360 };
const TOLERANCE = 0.05; // the page keeps 1/64 of a CSS pixel

const BAR = /^Picture(5|6|7|8|9|10|12|14)$/;

async function phonePage(viewport, options = {}) {
    const ui = await openPage(shared.browser, shared.site, { viewport, ...PHONE, clock: true, ...options });
    await pauseClock(ui);
    return ui;
}

// What the page shows of every element, by id: its box from the window's
// top left corner, its place on screen, its font size, and its content's
// size against its box.
async function shown(page) {
    return page.evaluate(() => {
        const root = document.querySelector(".window");
        const origin = root.getBoundingClientRect();
        const byId = [];
        for (const node of root.querySelectorAll("*")) {
            if (node.kuorinaId === undefined) continue;
            const rect = node.getBoundingClientRect();
            byId[node.kuorinaId] = {
                left: rect.left - origin.left, top: rect.top - origin.top, width: rect.width, height: rect.height,
                screen: rect.toJSON(), fontSize: parseFloat(getComputedStyle(node).fontSize),
                scrollWidth: node.scrollWidth, scrollHeight: node.scrollHeight,
                clientWidth: node.clientWidth, clientHeight: node.clientHeight,
            };
        }
        const scroller = document.scrollingElement;
        return { byId, origin: origin.toJSON(), scrollWidth: scroller.scrollWidth, clientWidth: scroller.clientWidth,
            viewportWidth: innerWidth, viewportHeight: innerHeight };
    });
}

const nodeOf = (ui, id) => ui.page.evaluateHandle((which) =>
    [...document.querySelectorAll(".window *")].find((node) => node.kuorinaId === which), id);

function named(ui) {
    const ids = new Map(ui.layout.elements.map((element) => [elementKey(element.name, element.index), element.id]));
    return (name, index = -1) => ids.get(elementKey(name, index));
}

// Whether the arrangement may lay `a` over `b`: the board's bars over its
// cells and each other, an answer square in its cell, and the pairs the
// arrangement stacks.
function mayOverlap(arrangement, a, b) {
    const board = (e) => BAR.test(e.name) || e.name === "Picture1";
    if (board(a) && board(b) && (BAR.test(a.name) || BAR.test(b.name))) return true;
    const [square, cell] = a.name === "Picture3" ? [a, b] : [b, a];
    if (square.name === "Picture3" && cell.name === "Picture1" && square.index === cell.index) return true;
    const keys = [elementKey(a.name, a.index), elementKey(b.name, b.index)];
    return ARRANGEMENTS[arrangement].stacked.some(([front, back]) => keys.includes(front) && keys.includes(back));
}

// The element in front at a point of the window: an answer square over its
// cell, else the one earlier in the table.
function frontAt(elements, boxes, x, y) {
    const covering = elements.filter((e) => {
        const box = boxes[e.id];
        return x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height;
    });
    return covering.find((e) => e.name === "Picture3") ?? covering.sort((a, b) => a.id - b.id)[0];
}

for (const screen of SCREENS) {
    const name = `${screen.width} × ${screen.height}${screen.touch ? ", touch" : ""}`;
    test(`${name}: the ${screen.arrangement} arrangement, every element in place, nothing cut off or off screen`, async () => {
        const viewport = { width: screen.width, height: screen.height };
        const ui = screen.touch ? await phonePage(viewport) : await openPage(shared.browser, shared.site, { viewport });
        const { elements } = ui.layout;
        const page = await shown(ui.page);
        const expected = expectedBoxes(screen.arrangement, screen.scale);
        const { width, height } = ARRANGEMENTS[screen.arrangement];
        const near = (a, b) => Math.abs(a - b) <= TOLERANCE;

        // The arrangement in the middle of the page's width, at its scale.
        assert.ok(near(page.origin.width, width * screen.scale) && near(page.origin.height, height * screen.scale),
            `the window is ${page.origin.width} × ${page.origin.height}`);
        assert.ok(near(page.origin.left, (screen.width - width * screen.scale) / 2), `the window's left: ${page.origin.left}`);
        assert.equal(elements.length, 113);
        for (const element of elements) {
            const what = elementKey(element.name, element.index);
            const want = expected.get(what);
            const at = page.byId[element.id];
            assert.ok(want && at, `${what} is expected and shown`);
            for (const side of ["left", "top", "width", "height"]) {
                assert.ok(near(at[side], want[side]), `${what}'s ${side}: ${at[side]}, not ${want[side]}`);
            }
            if (want.font !== undefined) assert.ok(near(at.fontSize, want.font), `${what}'s font: ${at.fontSize}, not ${want.font}`);
        }

        // Overlaps only where the arrangement stacks, the front one in front.
        const probes = [];
        for (const a of elements) {
            for (const b of elements) {
                if (b.id <= a.id) continue;
                const [p, q] = [page.byId[a.id], page.byId[b.id]];
                const left = Math.max(p.left, q.left), right = Math.min(p.left + p.width, q.left + q.width);
                const top = Math.max(p.top, q.top), bottom = Math.min(p.top + p.height, q.top + q.height);
                if (right - left <= TOLERANCE || bottom - top <= TOLERANCE) continue;
                assert.ok(mayOverlap(screen.arrangement, a, b),
                    `${elementKey(a.name, a.index)} overlaps ${elementKey(b.name, b.index)}`);
                const [x, y] = [(left + right) / 2, (top + bottom) / 2];
                if (page.origin.top + y < page.viewportHeight) probes.push({ x, y, front: frontAt(elements, page.byId, x, y).id });
            }
        }
        const found = await ui.page.evaluate(({ points, origin }) => points.map(({ x, y }) => {
            let node = document.elementFromPoint(origin.left + x, origin.top + y);
            while (node && node.kuorinaId === undefined) node = node.parentNode;
            return node?.kuorinaId ?? -1;
        }), { points: probes, origin: page.origin });
        assert.ok(probes.length > 20, "the bars cross the cells");
        probes.forEach((probe, i) => assert.equal(found[i], probe.front,
            `at (${probe.x}, ${probe.y}) ${elementKey(elements[probe.front].name, elements[probe.front].index)} is in front`));

        const id = named(ui);
        if (screen.arrangement !== "window") {
            // A thumb's targets from 360 × 640 up; the play area on screen; readable messages.
            for (const [target, index] of TARGETS) {
                const at = page.byId[id(target, index)];
                if (screen.width >= 360) assert.ok(at.width >= 44 && at.height >= 44, `${elementKey(target, index)} is ${at.width} × ${at.height}`);
            }
            for (const element of elements.filter((e) => !TEXTS.includes(e.name))) {
                const { left, top, right, bottom } = page.byId[element.id].screen;
                assert.ok(left >= 0 && top >= 0 && right <= page.viewportWidth + TOLERANCE && bottom <= page.viewportHeight + TOLERANCE,
                    `${elementKey(element.name, element.index)} is off screen: ${JSON.stringify(page.byId[element.id].screen)}`);
            }
            if (screen.width >= 360) {
                for (const text of ["Label3", "Text3"]) assert.ok(page.byId[id(text)].fontSize >= 16, `${text} reads at ${page.byId[id(text)].fontSize} px`);
            }
        }
        // Every label's and button's text within its box, the status's message too.
        await ui.page.getByRole("button", { name: "問題セット" }).click();
        const after = await shown(ui.page);
        for (const element of elements.filter((e) => e.kind === "label" || e.kind === "button")) {
            const at = after.byId[element.id];
            assert.ok(at.scrollWidth <= at.clientWidth && at.scrollHeight <= at.clientHeight,
                `${element.name}'s text is cut off: ${at.scrollWidth} × ${at.scrollHeight} in ${at.clientWidth} × ${at.clientHeight}`);
        }
        assert.ok(after.scrollWidth <= after.clientWidth, `the page scrolls sideways: ${after.scrollWidth} in ${after.clientWidth}`);
        await ui.close();
    });
}

// The palette's colours and the messages, as the player sees them.
const COLOUR_RGB = ["rgb(255, 0, 0)", "rgb(0, 0, 255)", "rgb(255, 255, 0)", "rgb(0, 192, 0)", "rgb(0, 255, 255)"];
const NEW_GAME = "お手つきは１０回までです。";
const TOO_MANY_MISSES = "お手つきを１０回したのでやり直しです。";

async function playerOf(ui) {
    const id = named(ui);
    const { page } = ui;
    const player = {
        id,
        async tap(elementId) {
            await page.touchscreen.tap(...(await ui.point(elementId)));
        },
        focused: () => page.evaluate(() => document.activeElement?.kuorinaId ?? -1),
        value: (elementId) => nodeOf(ui, elementId).then((node) => node.evaluate((n) => n.value ?? n.textContent)),
        colour: (elementId) => nodeOf(ui, elementId).then((node) => node.evaluate((n) => getComputedStyle(n).backgroundColor)),
        // Each label's text within its box.
        async textsFit() {
            const cut = await page.evaluate(() => [...document.querySelectorAll(".window .label")]
                .filter((label) => label.scrollWidth > label.clientWidth || label.scrollHeight > label.clientHeight)
                .map((label) => label.textContent));
            assert.deepEqual(cut, [], "labels cut off");
        },
        // A finger's press at one point, moved through others, and lifted.
        async touch(points) {
            const cdp = await page.context().newCDPSession(page);
            const [first, ...rest] = points;
            await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: first[0], y: first[1] }] });
            for (const [x, y] of rest) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y }] });
            await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
            await cdp.detach();
        },
        // Two fingers moving apart around (x, y), as a pinch zoom opens.
        async pinch(x, y, spread) {
            const cdp = await page.context().newCDPSession(page);
            const fingers = (d) => [{ x: x - 40 - d, y, id: 1 }, { x: x + 40 + d, y, id: 2 }];
            await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(0) });
            for (let step = 1; step <= 10; step++) {
                await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers((spread * step) / 10) });
            }
            await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
            await cdp.detach();
        },
        // A pinch over what zooms, until the page has zoomed: a browser short
        // of time takes the fingers for a pan, and the player tries again.
        async pinchToZoom(x, y, spread) {
            for (let attempt = 0; attempt < 3; attempt++) {
                await player.pinch(x, y, spread);
                const zoomed = await page.waitForFunction(() => visualViewport.scale > 1.2, null, { timeout: 3000 })
                    .then(() => true, () => false);
                if (zoomed) return true;
            }
            return false;
        },
    };
    return player;
}

// Clears the number box as a phone's keyboard does, with its delete key.
async function clearNumberBox(ui) {
    await ui.page.keyboard.press("End");
    const length = (await ui.page.getByRole("textbox", { name: "問題番号" }).inputValue()).length;
    for (let i = 0; i < length; i++) await ui.page.keyboard.press("Backspace");
}

for (const [arrangement, viewport] of [["portrait", PORTRAIT], ["landscape", LANDSCAPE]]) {
    test(`a whole game by taps in ${arrangement}: typed, composed and stepped numbers, paint, misses, the tenth miss and a success`, async () => {
        const ui = await phonePage(viewport);
        const player = await playerOf(ui);
        const { page } = ui;
        const { id, tap } = player;
        const box = page.getByRole("textbox", { name: "問題番号" });
        // A keyboard of digits whose Enter key is Done, and closes it.
        assert.equal(await box.getAttribute("inputmode"), "numeric");
        assert.equal(await box.getAttribute("enterkeyhint"), "done");
        await tap(id("Text1"));
        assert.equal(await player.focused(), id("Text1"));
        await clearNumberBox(ui);
        await page.keyboard.type("7");
        await page.keyboard.press("Enter");
        assert.notEqual(await player.focused(), id("Text1"), "Enter closes the keyboard");
        await tap(id("Command1"));
        assert.equal((await ui.state()).lastNumber, 7);

        // Full-width digits, composed by an input method and committed.
        await tap(id("Text1"));
        await clearNumberBox(ui);
        const cdp = await page.context().newCDPSession(page);
        await cdp.send("Input.imeSetComposition", { text: "１０", selectionStart: 2, selectionEnd: 2 });
        await cdp.send("Input.insertText", { text: "１０" });
        await cdp.detach();
        await tap(id("Command1"));
        assert.equal((await ui.state()).lastNumber, 10);
        // Stepped down twice and up once: puzzle 9.
        for (const [button, text] of [["Command4", "9"], ["Command4", "8"], ["Command3", "9"]]) {
            await tap(id(button));
            assert.equal(await box.inputValue(), text);
        }
        await tap(id("Command1"));
        let state = await ui.state();
        assert.equal(state.lastNumber, 9);
        assert.equal(await player.value(id("Label3")), NEW_GAME);

        // A wrong cell, then every empty cell with its colour, the last after a minute and five seconds.
        const puzzle = (await ui.puzzles())[8];
        const given = puzzle.givens.findIndex((slot) => slot >= 0);
        await tap(id("Picture2", 0));
        await tap(id("Picture1", given));
        assert.equal(await player.value(id("Text2")), "1");
        const empty = puzzle.givens.flatMap((slot, cell) => (slot < 0 ? [cell] : []));
        for (const cell of empty) {
            if (cell === empty.at(-1)) await page.clock.runFor(65_000);
            await tap(id("Picture2", puzzle.solution[cell]));
            assert.equal(await player.colour(id("Picture2", 9)), COLOUR_RGB[puzzle.solution[cell]]);
            await tap(id("Picture1", cell));
            assert.equal(await player.colour(id("Picture1", cell)), COLOUR_RGB[puzzle.solution[cell]], `cell ${cell}`);
        }
        assert.equal(await player.value(id("Label3")), "正解です。時間は 0: 1: 5でした。");
        assert.equal(await player.value(id("Text2")), "1");
        await player.textsFit();

        // A new game and ten taps on a given cell.
        await tap(id("Command1"));
        for (let miss = 1; miss <= 10; miss++) await tap(id("Picture1", given));
        assert.equal(await player.value(id("Text2")), "10");
        assert.equal(await player.value(id("Label3")), TOO_MANY_MISSES);
        state = await ui.state();
        await page.clock.runFor(5000);
        assert.equal((await ui.state()).elapsedSeconds, state.elapsedSeconds, "the clock stopped");
        await player.textsFit();
        await ui.check();
        await ui.close();
    });
}

test("a rotation or a resize in the middle of a game re-arranges the page and keeps the game", async () => {
    const ui = await phonePage(PORTRAIT);
    const { page } = ui;
    const { id, tap, colour } = await playerOf(ui);
    await tap(id("Command1"));
    const puzzle = (await ui.puzzles())[0];
    const [first, second] = puzzle.givens.flatMap((slot, cell) => (slot < 0 ? [cell] : []));
    for (const cell of [first, second]) {
        await tap(id("Picture2", puzzle.solution[cell]));
        await tap(id("Picture1", cell));
    }
    await tap(id("Picture1", puzzle.givens.findIndex((slot) => slot >= 0)));
    await tap(id("Picture2", 3));
    await page.clock.runFor(7000);
    const before = await ui.state();
    assert.equal(before.missCount, 1);
    // The cell's width says which arrangement at what scale the page shows.
    const steps = [
        [LANDSCAPE, 50], [{ width: 412, height: 915 }, 56 * 412 / 360], [{ width: 1280, height: 1024 }, 41], [PORTRAIT, 56],
    ];
    let seconds = before.elapsedSeconds;
    for (const [viewport, cellWidth] of steps) {
        await page.setViewportSize(viewport);
        await page.waitForFunction(([cell, width]) => Math.abs([...document.querySelectorAll(".window *")]
            .find((node) => node.kuorinaId === cell).getBoundingClientRect().width - width) < 0.05, [id("Picture1", 0), cellWidth]);
        await page.clock.runFor(1000);
        seconds += 1;
        const after = await ui.state();
        const what = `${viewport.width} × ${viewport.height}`;
        assert.deepEqual(after.cellColour, before.cellColour, what);
        assert.equal(after.swatchColour, before.swatchColour, what);
        assert.equal(after.missCount, 1, what);
        assert.equal(after.elapsedSeconds, seconds, `${what}: the clock runs on`);
        assert.equal(await colour(id("Picture1", first)), COLOUR_RGB[puzzle.solution[first]], what);
        assert.ok(await page.evaluate(() => document.scrollingElement.scrollWidth <= document.scrollingElement.clientWidth),
            `${what}: no sideways scroll`);
        await ui.check();
    }
    await ui.close();
});

test("touches on the board and the texts: a shown answer square, a press released elsewhere, two quick taps, swipes and pinches", async () => {
    const ui = await phonePage(PORTRAIT);
    const { page } = ui;
    const player = await playerOf(ui);
    const { id, tap } = player;
    await tap(id("Command1"));
    const puzzle = (await ui.puzzles())[0];
    const empty = puzzle.givens.findIndex((slot) => slot < 0);
    const given = puzzle.givens.findIndex((slot) => slot >= 0);
    await tap(id("Picture2", puzzle.solution[empty]));
    const unchanged = async (what, misses) => {
        const state = await ui.state();
        assert.equal(state.missCount, misses, what);
        assert.equal(await player.colour(id("Picture1", empty)), "rgb(192, 192, 192)", `${what}: the cell is still empty`);
    };
    // A shown answer square takes the tap, and does nothing with it.
    await tap(id("Command2"));
    await tap(id("Picture3", empty));
    await unchanged("a tap on a shown answer square", 0);
    await tap(id("Command2"));
    // Pressed on the cell and lifted over its neighbour: no click.
    const [x, y] = await ui.point(id("Picture1", empty));
    const [u, v] = await ui.point(id("Picture1", empty === 0 ? 1 : empty - 1));
    await player.touch([[x, y], [(x + u) / 2, (y + v) / 2], [u, v]]);
    await unchanged("a press released over another cell", 0);
    // Two quick taps are two clicks, never a double click.
    await tap(id("Picture1", given));
    await tap(id("Picture1", given));
    await unchanged("two quick taps on a given cell", 2);

    const scrolled = () => page.evaluate(() => scrollY);
    // A swipe up from a cell moves nothing: the board keeps the finger.
    await player.touch([[x, y], [x, y - 40], [x, y - 120], [x, y - 200]]);
    await page.clock.runFor(1000);
    assert.equal(await scrolled(), 0, "a swipe from a cell scrolls the page");
    await unchanged("a swipe from a cell", 2);
    // One from the texts scrolls the page to them.
    const [tx, ty] = await ui.point(id("Label8"));
    await player.touch([[tx, ty], [tx, ty - 40], [tx, ty - 120], [tx, ty - 200]]);
    await page.waitForFunction(() => scrollY > 100, null, { timeout: 5000 });
    await unchanged("a swipe from the texts", 2);
    // And one from the cover, once the page has come to rest.
    for (let last = -1, now = await scrolled(); now !== last; last = now, now = await scrolled()) {
        await new Promise((done) => setTimeout(done, 300));
    }
    await page.evaluate(() => scrollTo(0, 300));
    const [cx, cy] = await ui.point(id("Picture4"));
    await player.touch([[cx, cy], [cx, cy - 40], [cx, cy - 120]]);
    await page.waitForFunction(() => scrollY > 350, null, { timeout: 5000 });

    // Pinch zoom where it does not fight play: not over the board, over the texts.
    const zoom = () => page.evaluate(() => visualViewport.scale);
    await page.evaluate(() => scrollTo(0, 0));
    await player.pinch(...(await ui.point(id("Picture1", 12))), 80);
    assert.equal(await zoom(), 1, "a pinch on the board zooms");
    assert.ok(await player.pinchToZoom(...(await ui.point(id("Label8"))), 80), "a pinch on the texts zooms the page");
    await unchanged("the pinches", 2);
    await ui.check();
    await ui.close();
});

for (const [arrangement, viewport, keyboardHeight] of [["portrait", PORTRAIT, 400], ["landscape", LANDSCAPE, 150]]) {
    test(`in ${arrangement}, the number box and 問題セット stay in view above an on-screen keyboard`, async () => {
        const ui = await phonePage(viewport);
        const { page } = ui;
        const { id, tap } = await playerOf(ui);
        // Within what the screen shows, once the page has answered the change.
        const comesIntoView = (name) => page.waitForFunction((which) => {
            const rect = [...document.querySelectorAll(".window *")].find((node) => node.kuorinaId === which).getBoundingClientRect();
            const seen = visualViewport;
            return rect.left >= seen.offsetLeft - 0.5 && rect.top >= seen.offsetTop - 0.5 &&
                rect.right <= seen.offsetLeft + seen.width + 0.5 && rect.bottom <= seen.offsetTop + seen.height + 0.5;
        }, id(name), { timeout: 3000 }).then(() => true, () => false);
        const cellWidth = () => page.evaluate((cell) => [...document.querySelectorAll(".window *")]
            .find((node) => node.kuorinaId === cell).getBoundingClientRect().width, id("Picture1", 0));
        const width = await cellWidth();
        await tap(id("Text1"));
        // The player had scrolled to the texts; a keyboard that makes the
        // layout viewport shorter comes up.
        await page.evaluate(() => scrollTo(0, document.scrollingElement.scrollHeight));
        await page.setViewportSize({ width: viewport.width, height: keyboardHeight });
        await page.waitForFunction((height) => innerHeight === height, keyboardHeight);
        for (const name of ["Text1", "Command1"]) assert.ok(await comesIntoView(name), `${name} is in view`);
        assert.equal(await cellWidth(), width, "the arrangement stays as it was");
        // The keyboard goes; a pinch while the box has the focus changes the
        // visible part of the page, which keeps the box in it.
        await page.setViewportSize(viewport);
        // Once the page has answered the keyboard's going (it may scroll the box into view).
        for (let last = -1, now = await page.evaluate(() => scrollY); now !== last; last = now, now = await page.evaluate(() => scrollY)) {
            await new Promise((done) => setTimeout(done, 300));
        }
        await page.evaluate(() => scrollTo(0, document.scrollingElement.scrollHeight));
        const [x, y] = await ui.point(id("Label13"));
        const { pinchToZoom } = await playerOf(ui);
        assert.ok(await pinchToZoom(x, Math.min(y, viewport.height - 20), 40), "a pinch on the texts zooms the page");
        assert.ok(await comesIntoView("Text1"), "the number box is in view");
        await ui.close();
    });
}
