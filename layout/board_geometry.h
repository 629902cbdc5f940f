// The board's formulas, shared by the window's table (in twips) and the
// phone arrangements (in CSS pixels): cells on a square pitch, answer
// squares inside them, and grid bars across the gaps between them.
#pragma once

#include "board.h"

namespace kuorina {

struct BoardRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const BoardRect&, const BoardRect&) = default;
};

// One board's measures in one unit. The gap between two cells is
// `pitch - cellSize`; a bar is a little thicker than its gap, so that it
// covers the outermost ring of the cells on both sides equally.
struct BoardGeometry {
    int left = 0;  // the first cell's outer top-left corner
    int top = 0;
    int pitch = 0;
    int cellSize = 0;
    int barThickness = 0;
    int overhang = 0;        // how far a bar that reaches past its cells goes beyond them
    BoardRect answerPlace;   // an answer square within its cell's interior

    constexpr int gap() const { return pitch - cellSize; }
    constexpr int barInset() const { return (barThickness - gap()) / 2; }
};

constexpr BoardRect cellPlace(const BoardGeometry& board, int cell) {
    return {board.left + board.pitch * columnOf(cell), board.top + board.pitch * rowOf(cell), board.cellSize,
            board.cellSize};
}

enum class Orientation { Horizontal, Vertical };

// Where one grid bar runs: across gap `gap` (from -1, the frame before the
// first row or column, to 4, after the last), along `span` cells from row
// or column `first`, and past them at both ends when it `overhangs`.
struct BarRun {
    Orientation orientation = Orientation::Horizontal;
    int gap = 0;
    int first = 0;
    int span = 1;
    bool overhangs = false;
};

constexpr BoardRect barPlace(const BoardGeometry& board, const BarRun& bar) {
    // The gap after row (or column) `gap` starts one cell and `gap` pitches
    // from the first cell's edge.
    const int across = board.cellSize - board.barInset() + board.pitch * bar.gap;
    const int along = board.pitch * bar.first - (bar.overhangs ? board.overhang : 0);
    const int length = board.pitch * bar.span - board.gap() + (bar.overhangs ? 2 * board.overhang : 0);
    if (bar.orientation == Orientation::Horizontal) {
        return {board.left + along, board.top + across, length, board.barThickness};
    }
    return {board.left + across, board.top + along, board.barThickness, length};
}

}  // namespace kuorina
