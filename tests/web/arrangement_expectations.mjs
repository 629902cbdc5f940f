// What each arrangement of the window must show, written down by hand: the
// window at 100 % from its design's table, the phone arrangements from
// their drawings, in CSS pixels at scale 1; and the screens the tests meet,
// with the arrangement and scale each must get. Nothing here is read from
// the module.

// Every grid bar by the cells it runs along and the side of them it lies
// on, as the window's design lists them, and whether it reaches past those
// cells. A bar covers its gap and one pixel of the cells on either side;
// one that reaches past its cells does so by its gap and a pixel more.
export const BARS = [
    ["Picture12", 5, "below", [10]], ["Picture12", 4, "below", [5]],
    ["Picture12", 3, "below", [14]], ["Picture12", 2, "below", [9]],
    ["Picture14", 5, "right", [22]], ["Picture14", 4, "right", [21]],
    ["Picture14", 3, "right", [2]], ["Picture14", 2, "right", [1]],
    ["Picture14", 1, "right", [12]], ["Picture14", 0, "right", [11]],
    ["Picture12", 1, "below", [12]], ["Picture12", 0, "below", [7]],
    ["Picture10", 3, "right", [18, 23]], ["Picture10", 2, "right", [15, 20]],
    ["Picture10", 1, "right", [3, 8]], ["Picture10", 0, "right", [0, 5]],
    ["Picture9", 3, "below", [18, 19]], ["Picture9", 2, "below", [15, 16]],
    ["Picture9", 1, "below", [3, 4]], ["Picture9", 0, "below", [0, 1]],
    ["Picture8", 5, "right", [17]], ["Picture8", 4, "right", [16]],
    ["Picture8", 3, "right", [13]], ["Picture8", 2, "right", [10]],
    ["Picture8", 1, "right", [7]], ["Picture8", 0, "right", [6]],
    ["Picture7", 5, "below", [17], true], ["Picture7", 4, "below", [13], true],
    ["Picture7", 3, "below", [11], true], ["Picture7", 2, "below", [8], true],
    ["Picture7", 1, "below", [6], true], ["Picture7", 0, "below", [2], true],
    ["Picture6", 1, "left", [0, 5, 10, 15, 20]], ["Picture6", 0, "right", [4, 9, 14, 19, 24]],
    ["Picture5", 1, "below", [20, 21, 22, 23, 24], true], ["Picture5", 0, "above", [0, 1, 2, 3, 4], true],
];

// The elements a finger plays with.
export const TARGETS = [
    ...Array.from({ length: 25 }, (_, cell) => ["Picture1", cell]),
    ...[0, 1, 2, 3, 4, 9].map((slot) => ["Picture2", slot]),
    ["Command1", -1], ["Command2", -1], ["Command3", -1], ["Command4", -1], ["Text1", -1],
];

// The gallery's texts and the cover, below the play area on a phone.
export const TEXTS = ["Label6", "Label8", "Label10", "Label11", "Label12", "Label13", "Picture4"];

// Each arrangement: its size, its board (the first cell's corner, the
// pitch, the cell, an answer square within its cell's interior), its
// palette and swatch, and every other element's box [left, top, width,
// height] with its font size; and the pairs of elements it stacks, front
// first, beside the board's bars over its cells.
export const ARRANGEMENTS = {
    window: {
        width: 545, height: 644, playHeight: 644,
        // The cover picture, 95 × 134 pixels, as drawn at scale 1.
        cover: [95, 134],
        board: { left: 32, top: 24, pitch: 48, cell: 41, answer: [8, 8, 25, 25] },
        palette: { left: 32, top: 312, pitch: 32, size: 25 }, swatch: [224, 304, 41, 41],
        boxes: {
            Picture4: [368, 240, 97, 137], Text3: [344, 200, 161, 33, 24], Text2: [384, 104, 25, 25, 15],
            Text1: [320, 48, 49, 28, 19], Command4: [400, 64, 25, 25, 12], Command3: [400, 40, 25, 25, 12],
            Command2: [432, 88, 73, 41, 12], Command1: [432, 40, 73, 41, 12],
            Label13: [0, 584, 529, 49, 15], Label12: [16, 536, 177, 25, 15], Label11: [32, 560, 473, 25, 15],
            Label10: [8, 384, 505, 49, 15], Label9: [296, 8, 217, 25, 19], Label8: [32, 432, 465, 25, 24],
            Label7: [288, 208, 57, 33, 21], Label6: [16, 464, 497, 65, 19], Label5: [216, 280, 65, 25, 15],
            Label2: [40, 288, 153, 17, 15], Label4: [288, 112, 153, 33, 15], Label3: [288, 144, 217, 49, 15],
            Label1: [296, 50, 113, 33, 21],
        },
        stacked: [["Text1", "Label1"], ["Command3", "Label1"], ["Command4", "Label1"], ["Text2", "Label4"],
            ["Command2", "Label4"], ["Text3", "Label7"], ["Picture2/9", "Label5"], ["Command4", "Command3"],
            ["Label4", "Label3"], ["Label10", "Label8"], ["Label12", "Label11"], ["Label13", "Label11"]],
    },
    portrait: {
        width: 360, height: 1124, playHeight: 560, cover: [142.5, 201],
        board: { left: 43, top: 37, pitch: 56, cell: 50, answer: [8, 8, 30, 30] },
        palette: { left: 15, top: 340, pitch: 52, size: 44 }, swatch: [297, 338, 48, 48],
        boxes: {
            Label9: [0, 0, 360, 26, 20],
            Label2: [15, 322, 252, 16, 15], Label5: [285, 322, 60, 16, 15],
            Label1: [15, 392, 118, 44, 24], Text1: [41, 392, 62, 44, 22], Command3: [139, 392, 44, 44, 17],
            Command4: [189, 392, 44, 44, 17], Command1: [241, 392, 104, 44, 17],
            Command2: [15, 442, 116, 44, 17], Label4: [170, 442, 175, 44, 18], Text2: [276, 447, 44, 34, 18],
            Label3: [15, 492, 330, 28, 17],
            Label7: [15, 524, 50, 32, 21], Text3: [65, 524, 280, 32, 24],
            Label8: [0, 568, 360, 36, 22], Label6: [15, 616, 330, 106, 17],
            Picture4: [15, 740, 145.5, 205.5], Label10: [172, 740, 173, 144, 16],
            Label12: [15, 958, 330, 24, 16], Label11: [15, 984, 330, 44, 15], Label13: [15, 1036, 330, 72, 15],
        },
        stacked: [["Text1", "Label1"], ["Text2", "Label4"]],
        // One-line labels drawn on the middle of their rows.
        centred: ["Label9", "Label2", "Label5", "Label1", "Label4", "Label3", "Label7", "Label8"],
    },
    landscape: {
        width: 640, height: 626, playHeight: 280, cover: [142.5, 201],
        board: { left: 15, top: 13, pitch: 52, cell: 46, answer: [7, 7, 28, 28] },
        palette: { left: 288, top: 224, pitch: 52, size: 44 }, swatch: [584, 222, 48, 48],
        boxes: {
            Label9: [288, 6, 344, 26, 20],
            Label1: [288, 36, 118, 44, 24], Text1: [314, 36, 62, 44, 22], Command3: [412, 36, 44, 44, 17],
            Command4: [462, 36, 44, 44, 17], Command1: [514, 36, 118, 44, 17],
            Command2: [288, 86, 116, 44, 17], Label4: [456, 86, 176, 44, 18], Text2: [562, 91, 44, 34, 18],
            Label3: [288, 136, 344, 28, 17],
            Label7: [288, 168, 50, 32, 21], Text3: [338, 168, 294, 32, 24],
            Label2: [288, 206, 252, 16, 15], Label5: [572, 206, 60, 16, 15],
            Label8: [0, 288, 640, 36, 22], Label6: [12, 336, 460, 80, 17], Picture4: [486.5, 336, 145.5, 205.5],
            Label10: [12, 426, 460, 72, 16], Label12: [12, 510, 460, 24, 16], Label11: [12, 536, 460, 24, 15],
            Label13: [12, 566, 616, 48, 15],
        },
        stacked: [["Text1", "Label1"], ["Text2", "Label4"]],
        centred: ["Label9", "Label2", "Label5", "Label1", "Label4", "Label3", "Label7", "Label8"],
    },
};

// The screens, each with what it must get: a finger at three device pixels
// a CSS pixel, or a desktop's mouse, and the least a target may be. Phones
// in a browser lose the height of its address and navigation bars, 104 px
// upright and 80 on the side (360 × 560 is a 360 × 664 phone); one opened
// from the home screen keeps its whole screen (390 × 844, 915 × 412).
export const SCREENS = [
    { width: 320, height: 464, touch: true, arrangement: "portrait", scale: 464 / 560, target: 36 },
    { width: 360, height: 560, touch: true, arrangement: "portrait", scale: 1, target: 44 },
    { width: 360, height: 636, touch: true, arrangement: "portrait", scale: 1, target: 44 },
    { width: 375, height: 563, touch: true, arrangement: "portrait", scale: 563 / 560, target: 44 },
    { width: 390, height: 740, touch: true, arrangement: "portrait", scale: 390 / 360, target: 44 },
    { width: 390, height: 844, touch: true, arrangement: "portrait", scale: 390 / 360, target: 44 },
    { width: 412, height: 811, touch: true, arrangement: "portrait", scale: 412 / 360, target: 44 },
    { width: 430, height: 828, touch: true, arrangement: "portrait", scale: 430 / 360, target: 44 },
    { width: 568, height: 240, touch: true, arrangement: "landscape", scale: 240 / 280, target: 36 },
    { width: 640, height: 280, touch: true, arrangement: "landscape", scale: 1, target: 44 },
    { width: 740, height: 280, touch: true, arrangement: "landscape", scale: 1, target: 44 },
    { width: 844, height: 310, touch: true, arrangement: "landscape", scale: 310 / 280, target: 44 },
    { width: 915, height: 332, touch: true, arrangement: "landscape", scale: 332 / 280, target: 44 },
    { width: 915, height: 412, touch: true, arrangement: "landscape", scale: 915 / 640, target: 44 },
    { width: 768, height: 1024, touch: true, arrangement: "portrait", scale: 1024 / 560, target: 44 },
    { width: 820, height: 1180, touch: true, arrangement: "portrait", scale: 1180 / 560, target: 44 },
    { width: 1024, height: 768, touch: true, arrangement: "landscape", scale: 1.6, target: 44 },
    { width: 1180, height: 820, touch: true, arrangement: "landscape", scale: 1180 / 640, target: 44 },
    // A touch screen as tall as the window is a tablet like any other.
    { width: 1000, height: 644, touch: true, arrangement: "landscape", scale: 1000 / 640, target: 44 },
    // Narrower than a phone (one zoomed in): three quarters, sideways scrolling.
    { width: 260, height: 500, touch: true, arrangement: "portrait", scale: 0.75, target: 33, sideways: true },
    { width: 1280, height: 1024, touch: false, arrangement: "window", scale: 1 },
];

const key = (name, index) => (index >= 0 ? `${name}/${index}` : name);

// Every element's expected box at scale `scale`, in CSS pixels from the
// window's top left corner (answer squares too), and its font size where
// it has text: a map from "name" or "name/index".
export function expectedBoxes(arrangement, scale) {
    const { board, palette, swatch, boxes } = ARRANGEMENTS[arrangement];
    const gap = board.pitch - board.cell;
    // Edges are scaled, not sizes.
    const box = (left, top, width, height, font) => ({
        left: left * scale, top: top * scale, width: (left + width) * scale - left * scale,
        height: (top + height) * scale - top * scale, font: font === undefined ? undefined : font * scale,
    });
    const cellBox = (cell) => [board.left + board.pitch * (cell % 5), board.top + board.pitch * Math.floor(cell / 5),
        board.cell, board.cell];
    const expected = new Map();
    for (let cell = 0; cell < 25; cell++) {
        const [left, top, width, height] = cellBox(cell);
        expected.set(key("Picture1", cell), box(left, top, width, height));
        // Inside the cell's border, which stays 2 CSS px at any scale.
        const [aLeft, aTop, aWidth, aHeight] = board.answer;
        const inner = box(aLeft, aTop, aWidth, aHeight);
        const outer = box(left, top, width, height);
        expected.set(key("Picture3", cell), { ...inner, left: outer.left + 2 + inner.left, top: outer.top + 2 + inner.top });
    }
    for (const [name, index, side, cells, reaches] of BARS) {
        const placed = cells.map(cellBox);
        const left = Math.min(...placed.map(([l]) => l));
        const top = Math.min(...placed.map(([, t]) => t));
        const right = Math.max(...placed.map(([l, , w]) => l + w));
        const bottom = Math.max(...placed.map(([, t, , h]) => t + h));
        const past = reaches ? gap + 1 : 0;
        const across = { below: bottom - 1, above: top - gap - 1, right: right - 1, left: left - gap - 1 }[side];
        expected.set(key(name, index), side === "below" || side === "above"
            ? box(left - past, across, right - left + 2 * past, gap + 2)
            : box(across, top - past, gap + 2, bottom - top + 2 * past));
    }
    for (const slot of [0, 1, 2, 3, 4]) {
        expected.set(key("Picture2", slot), box(palette.left + palette.pitch * slot, palette.top, palette.size, palette.size));
    }
    expected.set(key("Picture2", 9), box(...swatch));
    for (const [name, place] of Object.entries(boxes)) expected.set(name, box(...place));
    return expected;
}

export const elementKey = key;
