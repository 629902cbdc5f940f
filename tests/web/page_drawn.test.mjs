// The window at 100 % as the page really draws it, read from the pixels of
// a screenshot (not the computed styles) against the window written down
// (expected.mjs, from tests/support/window_elements.tsv): every label on its
// background in its text colour, every grid bar in its colour, 問題セット's
// face red, and the cover at its own size from the top left of its box's
// interior, cut off at the interior's edges.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { ELEMENTS, LAYOUT } from "./expected.mjs";
import { openPage, sharedBrowser } from "./page_support.mjs";

const shared = sharedBrowser();

// One device pixel a CSS pixel, and the window, centred, at a whole pixel.
const SCREEN = { viewport: { width: 801, height: 700 } };
// The sunken border's two rings along the right and bottom edges of a box,
// outermost first, as the window draws them.
const RIGHT_AND_BOTTOM_RINGS = ["#ffffff", "#cacaca"];

// The pixels of `width` × `height` at (left, top) of the page, as "#rrggbb".
async function pixelsOf(page, clip, png) {
    const rgba = Buffer.from(await page.evaluate(async ({ base64, width, height }) => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
        const canvas = new OffscreenCanvas(width, height);
        const context = canvas.getContext("2d");
        context.drawImage(bitmap, 0, 0);
        const data = context.getImageData(0, 0, width, height).data;
        let binary = "";
        for (let at = 0; at < data.length; at += 0x8000) binary += String.fromCharCode(...data.subarray(at, at + 0x8000));
        return btoa(binary);
    }, { base64: png.toString("base64"), width: clip.width, height: clip.height }), "base64");
    return (x, y) => {
        const at = 4 * (y * clip.width + x);
        return `#${[rgba[at], rgba[at + 1], rgba[at + 2]].map((c) => c.toString(16).padStart(2, "0")).join("")}`;
    };
}

// The window's pixels, in window coordinates.
async function windowPixels(ui) {
    const { x, y } = await ui.origin();
    const clip = { x, y, width: LAYOUT.clientWidth, height: LAYOUT.clientHeight };
    return pixelsOf(ui.page, clip, await ui.page.screenshot({ clip }));
}

const inside = (element, x, y) =>
    x >= element.left && x < element.left + element.width && y >= element.top && y < element.top + element.height;
const isChildOf = (child, parent) => child.name === "Picture3" && parent.name === "Picture1" && child.index === parent.index;
// Whether the pixel (x, y) shows `element`: no element in front of it
// there (one earlier in the table, or its own child).
const shows = (element, x, y) => inside(element, x, y) &&
    !ELEMENTS.some((other) => (other.id < element.id || isChildOf(other, element)) && !isChildOf(element, other) &&
        inside(other, x, y));

// The window with a status message, the mouse away from every button.
async function drawnWindow() {
    const ui = await openPage(shared.browser, shared.site, SCREEN);
    await ui.page.getByRole("button", { name: "問題セット" }).click();
    await ui.page.mouse.move(0, 0);
    return ui;
}

test("every label shows its background and its text in its colours", async () => {
    const ui = await drawnWindow();
    const at = await windowPixels(ui);
    for (const label of ELEMENTS.filter((element) => element.kind === "label")) {
        const counts = new Map();
        for (let y = label.top; y < label.top + label.height; y++) {
            for (let x = label.left; x < label.left + label.width; x++) {
                if (shows(label, x, y)) counts.set(at(x, y), (counts.get(at(x, y)) ?? 0) + 1);
            }
        }
        const [commonest] = [...counts].sort((a, b) => b[1] - a[1])[0];
        assert.equal(commonest, label.background, `${label.name}'s background`);
        // The glyphs' stems, which cover whole pixels, are the text colour itself.
        const ink = counts.get(label.foreground) ?? 0;
        assert.ok(ink >= 20, `${label.name}: ${ink} pixels of its text colour ${label.foreground}`);
    }
    await ui.close();
});

test("every grid bar shows its colour along its middle, wherever no bar in front crosses it", async () => {
    const ui = await drawnWindow();
    const at = await windowPixels(ui);
    const BORDER = LAYOUT.boxBorder;
    for (const bar of ELEMENTS.filter((element) => /^Picture(5|6|7|8|9|10|12|14)$/.test(element.name))) {
        const across = bar.width > bar.height;
        const points = [];
        const length = across ? bar.width : bar.height;
        for (let along = BORDER; along < length - BORDER; along++) {
            const x = bar.left + (across ? along : Math.floor(bar.width / 2));
            const y = bar.top + (across ? Math.floor(bar.height / 2) : along);
            if (shows(bar, x, y)) points.push([x, y]);
        }
        assert.ok(points.length > 0, `${bar.name}(${bar.index}) shows nowhere`);
        const wrong = points.filter(([x, y]) => at(x, y) !== bar.background).map(([x, y]) => `${at(x, y)} at ${x}, ${y}`);
        assert.deepEqual(wrong, [], `${bar.name}(${bar.index}) is ${bar.background}`);
    }
    await ui.close();
});

test("問題セット's face is red under its gloss, edge to edge", async () => {
    const ui = await drawnWindow();
    const at = await windowPixels(ui);
    const button = ELEMENTS.find((element) => element.name === "Command1");
    assert.equal(button.background, "#ff0000");
    // Above and below its caption, inside its border and round corners.
    const notRed = [];
    for (const y of [...Array(6).keys()].flatMap((row) => [button.top + 3 + row, button.top + button.height - 4 - row])) {
        for (let x = button.left + 3; x < button.left + button.width - 3; x++) {
            const [r, g, b] = [1, 3, 5].map((at2) => parseInt(at(x, y).slice(at2, at2 + 2), 16));
            if (r !== 255 || g !== b || g > 200) notRed.push(`${at(x, y)} at ${x}, ${y}`);
        }
    }
    assert.deepEqual(notRed, []);
    await ui.close();
});

test("the cover is drawn at its own size from its box's interior's top left, and cut at the interior's edges", async () => {
    const ui = await drawnWindow();
    const at = await windowPixels(ui);
    const box = ELEMENTS.find((element) => element.name === "Picture4");
    // The picture file's own pixels: 95 × 134, in a box of 97 × 137 whose
    // interior, inside a border of two pixels, is 93 × 133.
    const file = await ui.page.evaluate(() => fetch("cover.png").then((response) => response.arrayBuffer())
        .then((bytes) => btoa(String.fromCharCode(...new Uint8Array(bytes)))));
    const picture = await pixelsOf(ui.page, { width: 95, height: 134 }, Buffer.from(file, "base64"));
    const BORDER = LAYOUT.boxBorder;
    const differ = [];
    for (let y = 0; y < box.height - 2 * BORDER; y++) {
        for (let x = 0; x < box.width - 2 * BORDER; x++) {
            if (at(box.left + BORDER + x, box.top + BORDER + y) !== picture(x, y)) differ.push(`${x}, ${y}`);
        }
    }
    assert.deepEqual(differ.slice(0, 10), [], `${differ.length} of the picture's pixels differ`);
    // Beyond the interior, on the right and at the bottom, the border and not
    // the picture's last two columns and last row.
    for (let ring = 0; ring < BORDER; ring++) {
        const colour = RIGHT_AND_BOTTOM_RINGS[ring];
        for (let y = box.top + BORDER; y < box.top + box.height - BORDER; y++) {
            assert.equal(at(box.left + box.width - 1 - ring, y), colour, `the right edge at ${y}`);
        }
        for (let x = box.left + BORDER; x < box.left + box.width - BORDER; x++) {
            assert.equal(at(x, box.top + box.height - 1 - ring), colour, `the bottom edge at ${x}`);
        }
    }
    await ui.close();
});
