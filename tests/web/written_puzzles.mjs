// The ten puzzles and the palette written down for the page's tests, so that
// what a click should do comes from here and not from the module under test.
// Each grid is one colour number a cell (1 red … 5 cyan; 0 in the givens
// marks an empty cell), row by row from the top left.
export const PUZZLES = [
    { solution: "5213414253453123142523541", givens: "0200000050003000000000001" },
    { solution: "5312412453453123124524531", givens: "0000402000000100000004500" },
    { solution: "4531223451521341452331245", givens: "0000200000021300000000040" },
    { solution: "2351431452453215214314235", givens: "2000000002053000000004000" },
    { solution: "4521353142125343142524351", givens: "0000303000005000040000001" },
    { solution: "3251421453452315314214325", givens: "0000000000052000000014005" },
    { solution: "1435252143435212143535214", givens: "1030000040000210000000000" },
    { solution: "5423131542423151542323154", givens: "0400000000003001000000054" },
    { solution: "1354232415453212415351234", givens: "1000230000003000400000000" },
    { solution: "4521313452521343452121345", givens: "0000003002001000050000040" },
];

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
