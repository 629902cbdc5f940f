// The ten puzzles and the palette written down for the page's tests, so that
// what a click should do comes from here and not from the module under test.
// The grids are the ones the C++ window tests hold, read from their header
// (tests/support/written_puzzles.h) rather than copied a second time: each
// is one colour number a cell (1 red … 5 cyan; 0 in the givens marks an
// empty cell), row by row from the top left.
import { readFileSync } from "node:fs";

const HEADER = new URL("../support/written_puzzles.h", import.meta.url);

// `{{"52134", …}, {"02000", …}}`: a puzzle's solution rows, then its givens'.
function readPuzzles() {
    const text = readFileSync(HEADER, "utf-8");
    const grids = [...text.matchAll(/\{((?:\s*"[0-5]{5}",?){5})\}/g)].map(([, rows]) => rows.match(/[0-5]{5}/g).join(""));
    if (grids.length !== 20) throw new Error(`${HEADER.pathname}: ${grids.length} grids, not 10 puzzles of 2`);
    return Array.from({ length: 10 }, (_, i) => ({ solution: grids[2 * i], givens: grids[2 * i + 1] }));
}

export const PUZZLES = readPuzzles();

// By colour number − 1: the palette's colours as the page's computed style
// writes them, and their names.
export const COLOUR_RGB = ["rgb(255, 0, 0)", "rgb(0, 0, 255)", "rgb(255, 255, 0)", "rgb(0, 192, 0)", "rgb(0, 255, 255)"];
export const COLOUR_NAMES = ["赤", "青", "黄", "緑", "水色"];
// An empty cell, and the swatch before any colour is chosen.
export const EMPTY_RGB = "rgb(192, 192, 192)";

export const cellName = (cell) => `${Math.floor(cell / 5) + 1}行${(cell % 5) + 1}列のマス`;

// What a board set up with puzzle `number` (1 to 10) shows in each cell.
export function setUpCells(number) {
    const { givens } = PUZZLES[number - 1];
    return [...givens].map((digit) => (digit === "0" ? EMPTY_RGB : COLOUR_RGB[Number(digit) - 1]));
}

// The colour of cell `cell`'s answer in puzzle `number`.
export const answerRgb = (number, cell) => COLOUR_RGB[Number(PUZZLES[number - 1].solution[cell]) - 1];
