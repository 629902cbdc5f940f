// The WebAssembly module in node: the core's play-through scenarios and the
// shared typed-number table, through the module's own entry points, with
// the shared checker of the game's rules after every event.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { fillBoard, loadModule } from "./module_support.mjs";

function assertRulesHeld(game) {
    const state = game.state();
    assert.equal(state.broken, undefined, state.broken);
    assert.ok(state.checked > 0, "the checker saw no event");
    assert.deepEqual(game.page.consoleErrors, []);
}

test("the window opens as the layout draws it, with the clock stopped", async () => {
    const game = await loadModule();
    const { layout, page, nodes } = game;
    assert.equal(page.title, layout.caption);
    assert.equal(page.focused, layout.cells[0]);
    assert.equal(page.timerAt, null);
    const state = game.state();
    assert.equal(nodes[game.byName("Text3")].value, state.timeBoxText);
    assert.equal(state.timeBoxText, layout.timeTexts["-1"]);
    assert.equal(state.clockPeriod, 0);
    // The page's own order is the document's; the module walks the shared one.
    for (const element of layout.elements) {
        assert.equal(nodes[element.id].attributes.tabindex, element.focus >= 0 ? "0" : undefined, element.name);
    }
});

test("a second start builds no second window and leaves the game as it is", async () => {
    const game = await loadModule();
    const { page, nodes } = game;
    const creates = page.creates;
    game.clickButton("Command1");
    game.clickBox(game.layout.palette[2]);
    const before = game.state();
    const focused = page.focused;
    game.exports.kuorina_start(1024);
    assert.equal(page.creates, creates);
    assert.deepEqual(game.state(), before);
    assert.equal(page.focused, focused);
    assert.equal(nodes[game.byName("Text2")].value, "0");
    assertRulesHeld(game);
});

test("a whole game to success reports its time and stops the clock", async () => {
    const game = await loadModule();
    game.typeNumber("3");
    game.clickButton("Command1");
    let state = game.state();
    assert.equal(state.statusText, game.layout.statusNewGame);
    assert.equal(state.clockPeriod, 1000);
    assert.ok(game.page.timerAt !== null, "the clock's timer is armed");
    game.advance(65_000);
    assert.equal(game.state().elapsedSeconds, 65);
    assert.equal(game.nodes[game.byName("Text3")].value, game.layout.timeTexts["65"]);
    const beepsBefore = game.page.beeps;
    fillBoard(game, 3);
    state = game.state();
    const { statusSolvedPrefix, statusSolvedSuffix } = game.layout;
    assert.equal(state.statusText, statusSolvedPrefix + game.layout.timeTexts["65"] + statusSolvedSuffix);
    assert.equal(game.nodes[game.byName("Label3")].text, state.statusText);
    assert.equal(state.timeBoxText, "");
    assert.equal(state.clockPeriod, 0);
    assert.equal(game.page.timerAt, null);
    assert.equal(game.page.beeps - beepsBefore, 1, "one beep for the success");
    assert.equal(state.emptyCellCount, 0);
    game.advance(5000);
    assert.equal(game.state().elapsedSeconds, 65, "a stopped clock counts nothing");
    assertRulesHeld(game);
});

test("the tenth miss ends the game and stops the clock", async () => {
    const game = await loadModule();
    game.clickButton("Command1");
    const puzzle = game.puzzles()[0];
    const given = puzzle.givens.findIndex((slot) => slot >= 0);
    game.advance(3000);
    for (let miss = 1; miss <= 10; miss++) {
        game.clickBox(game.layout.cells[given]);
        assert.equal(game.nodes[game.byName("Text2")].value, String(miss));
    }
    const state = game.state();
    assert.equal(state.statusText, game.layout.statusTooManyMisses);
    assert.equal(state.clockPeriod, 0);
    assert.equal(game.page.timerAt, null);
    assert.equal(game.page.beeps, 10);
    assert.equal(state.timeBoxText, game.layout.timeTexts["3"]);
    game.clickBox(game.layout.cells[given]);
    assert.equal(game.page.beeps, 10, "no miss after the tenth");
    assertRulesHeld(game);
});

test("the answer button shows and hides every answer square", async () => {
    const game = await loadModule();
    game.clickButton("Command1");
    const shown = () => game.layout.answers.map((id) => game.nodes[id].style.display);
    assert.deepEqual(shown(), Array(25).fill("none"));
    game.clickButton("Command2");
    assert.deepEqual(shown(), Array(25).fill("block"));
    assert.deepEqual(game.state().answerVisible, Array(25).fill(true));
    game.clickButton("Command2");
    assert.deepEqual(shown(), Array(25).fill("none"));
    assertRulesHeld(game);
});

test("a palette press released elsewhere chooses nothing, and only the primary button clicks", async () => {
    const game = await loadModule();
    const [red, blue] = game.layout.palette;
    game.clickBox(red);
    assert.equal(game.state().swatchColour, game.layout.elements[red].background);
    game.clickBox(blue, { releaseAt: game.centre(game.layout.cells[0]) });
    assert.equal(game.state().swatchColour, game.layout.elements[red].background);
    assert.equal(game.state().selectedSlot, 1, "the press still chose the slot");
    game.clickBox(blue, { button: 2 });
    assert.equal(game.state().swatchColour, game.layout.elements[red].background);
    assertRulesHeld(game);
});

test("the shared typed-number table reads the same through the module", async () => {
    const game = await loadModule();
    const { numbers, noNumbers, steps } = game.typedNumbers();
    assert.ok(numbers.length > 0 && noNumbers.length > 0 && steps.length > 0);
    for (const { typed, value } of numbers) {
        assert.equal(game.readNumber(typed.normalize("NFKC")), value, JSON.stringify(typed));
    }
    for (const typed of noNumbers) {
        assert.ok(Number.isNaN(game.readNumber(typed.normalize("NFKC"))), JSON.stringify(typed));
    }
    for (const { typed, up, down } of steps) {
        assert.equal(game.stepNumber(typed.normalize("NFKC"), true), up);
        assert.equal(game.stepNumber(typed.normalize("NFKC"), false), down);
        // And through the page's own step buttons, which fold what was typed.
        game.typeNumber(typed);
        game.clickButton("Command3");
        assert.equal(game.nodes[game.byName("Text1")].value, up);
        game.typeNumber(typed);
        game.clickButton("Command4");
        assert.equal(game.nodes[game.byName("Text1")].value, down);
    }
    // A typed number that names a puzzle sets it.
    for (const { typed, value } of numbers) {
        const fresh = await loadModule();
        fresh.typeNumber(typed);
        fresh.clickButton("Command1");
        const names = Number.isInteger(value) && value >= 1 && value <= 10;
        assert.equal(fresh.state().hasPuzzle, names, JSON.stringify(typed));
        assertRulesHeld(fresh);
    }
});

test("the second press of a double click is neither a press nor a click; a cancelled press clicks nothing", async () => {
    const game = await loadModule();
    const { exports, layout, page } = game;
    game.clickButton("Command1");
    const puzzle = game.puzzles()[0];
    const given = layout.cells[puzzle.givens.findIndex((slot) => slot >= 0)];
    const [x, y] = game.centre(given);
    const press = (at) => {
        exports.kuorina_pointer_down(given, 0, x, y, at, 0);
        exports.kuorina_pointer_up(0, x, y, 0);
        exports.kuorina_click(given, 1);
    };
    press(10_000);
    press(10_200); // the double click's second press
    assert.equal(game.state().missCount, 1);
    press(10_300); // a third press is a press again
    assert.equal(game.state().missCount, 2);
    // A touch's quick second tap is a click of its own.
    exports.kuorina_pointer_down(given, 0, x, y, 10_400, 2);
    exports.kuorina_pointer_up(0, x, y, 0);
    exports.kuorina_click(given, 1);
    assert.equal(game.state().missCount, 3);
    // Cancelled by the browser: no click, and the next click event is a button's own.
    exports.kuorina_pointer_down(given, 0, x, y, 20_000, 2);
    exports.kuorina_pointer_cancel();
    assert.equal(game.state().missCount, 3);
    game.clickButton("Command2");
    assert.equal(game.state().answerVisible[0], true);
    assertRulesHeld(game);
    assert.equal(page.beeps, 3);
});

test("a late timer and a tab visible again deliver one tick per whole second", async () => {
    const game = await loadModule();
    const { exports, page } = game;
    game.clickButton("Command1");
    game.advance(2500);
    assert.equal(game.state().elapsedSeconds, 2);
    // No timer runs for a while; then it runs once, late.
    page.time += 40_000;
    exports.kuorina_timer();
    assert.equal(game.state().elapsedSeconds, 42);
    page.time += 7_000;
    exports.kuorina_visible();
    assert.equal(game.state().elapsedSeconds, 49);
    exports.kuorina_visible();
    assert.equal(game.state().elapsedSeconds, 49, "nothing more without a second passed");
    assert.ok(page.timerAt > page.time && page.timerAt <= page.time + 1000);
    assertRulesHeld(game);
});
