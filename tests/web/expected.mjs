// What the page's tests expect, written down rather than read from the
// module: the window's elements from tests/support/window_elements.tsv (the
// table the layout's tests check too), as the page places and paints them at
// 100 %, and the game's texts. An element's id is its line in the table,
// front first, as the module numbers the elements it makes.
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { fileURLToPath } from "node:url";

const TABLE = resolve(fileURLToPath(import.meta.url), "../../support/window_elements.tsv");

// The page draws a box's sunken border two pixels wide, and places an answer
// square from inside it.
const BOX_BORDER = 2;
// The system colours as the Linux window shows them, which the page follows:
// boxes, pictures and text boxes white, labels and buttons the window's face.
const FACE = "#efefef";
const WINDOW_WHITE = "#ffffff";
const TEXT_BLACK = "#000000";
// Buttons in the toolkit's default font, as the page draws it.
const DEFAULT_FONT_PIXELS = 12;

function css(colour, fallback) {
    if (colour === "default") return fallback;
    const value = Number.parseInt(colour, 16); // 0x00BBGGRR
    return `#${[value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff].map((c) => c.toString(16).padStart(2, "0")).join("")}`;
}

function readTable() {
    const lines = readFileSync(TABLE, "utf-8").split("\n").filter((line) => line !== "" && !line.startsWith("#"));
    const [header, ...rows] = lines.map((line) => line.split("\t"));
    return rows.map((fields, id) => Object.fromEntries([["id", id], ...header.map((name, i) => [name, fields[i]])]));
}

const ROWS = readTable();
const number = (text) => (text === "-" ? -1 : Number(text));

function elementOf(row) {
    const face = row.kind === "label" || row.kind === "button";
    const parent = row.parent === "-" ? null : ROWS.find((other) => `${other.element} ${other.index}` === row.parent);
    const hasText = row.font !== "-";
    return {
        id: row.id,
        name: row.element,
        index: Number(row.index),
        kind: row.kind,
        // In window pixels: an answer square from its cell's interior.
        left: Number(row.left) + (parent ? Number(parent.left) + BOX_BORDER : 0),
        top: Number(row.top) + (parent ? Number(parent.top) + BOX_BORDER : 0),
        width: Number(row.width),
        height: Number(row.height),
        background: css(row.background, face ? FACE : WINDOW_WHITE),
        foreground: hasText ? css(row.foreground, TEXT_BLACK) : undefined,
        fontPixels: hasText ? (row.font === "default" ? DEFAULT_FONT_PIXELS : Number(row.font)) : undefined,
        bold: row.style === "bold",
        italic: row.style === "italic",
        centre: row.align === "centre",
        text: row.text,
        // The cells and the palette's boxes, which a screen reader may click.
        clickable: row.element === "Picture1" || row.element === "Picture2",
        accessibleName: row.role === "-" ? undefined : row.name,
        role: row.role === "-" ? undefined : row.role,
        description: row.description,
        focus: number(row.focus),
        reading: number(row.reading),
    };
}

export const ELEMENTS = ROWS.map(elementOf);

export function idOf(name, index = -1) {
    const element = ELEMENTS.find((e) => e.name === name && e.index === index);
    if (!element) throw new Error(`no element ${name} ${index} in the table`);
    return element.id;
}

const inOrder = (key) => ELEMENTS.filter((e) => e[key] >= 0).sort((a, b) => a[key] - b[key]).map((e) => e.id);

export const STATUS_NEW_GAME = "お手つきは１０回までです。";
export const STATUS_TOO_MANY_MISSES = "お手つきを１０回したのでやり直しです。";
// The palette's colours as a player hears them, by slot.
export const COLOUR_NAMES = ["赤", "青", "黄", "緑", "水色"];

// The window as the page's tests read it, in the shape they have always
// used: every value from the table above or written here.
export const LAYOUT = {
    caption: "velmoギャラリー　クオリナ",
    designFace: "ＭＳ Ｐゴシック",
    clientWidth: 545,
    clientHeight: 644,
    boxBorder: BOX_BORDER,
    statusNewGame: STATUS_NEW_GAME,
    statusTooManyMisses: STATUS_TOO_MANY_MISSES,
    statusSolvedPrefix: "正解です。時間は",
    statusSolvedSuffix: "でした。",
    cellNames: Array.from({ length: 25 }, (_, cell) => `${Math.floor(cell / 5) + 1}行${(cell % 5) + 1}列のマス`),
    // The time box's text after so many seconds (-1: before any puzzle).
    timeTexts: {
        "-1": "-1:-1:-1", 0: " 0: 0: 0", 1: " 0: 0: 1", 2: " 0: 0: 2", 3: " 0: 0: 3", 5: " 0: 0: 5",
        59: " 0: 0: 59", 60: " 0: 1: 0", 62: " 0: 1: 2", 65: " 0: 1: 5", 3600: " 1: 0: 0",
    },
    elements: ELEMENTS,
    focusOrder: inOrder("focus"),
    readingOrder: inOrder("reading"),
    palette: [0, 1, 2, 3, 4, 9].map((slot) => idOf("Picture2", slot)),
    cells: Array.from({ length: 25 }, (_, cell) => idOf("Picture1", cell)),
    answers: Array.from({ length: 25 }, (_, cell) => idOf("Picture3", cell)),
    named: Object.fromEntries(["Command1", "Command2", "Command3", "Command4", "Text1", "Text2", "Text3", "Label3",
        "Picture4"].map((name) => [name, idOf(name)])),
};
