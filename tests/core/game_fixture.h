// Helpers the game tests share: the whole-state snapshot, readable printing
// of the game's values, and moves that play a puzzle by its solution.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "colour.h"
#include "game_invariants.h"
#include "outcome.h"
#include "palette.h"
#include "puzzle_game.h"

namespace kuorina {

inline void PrintTo(ColourValue colour, std::ostream* out) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(colour.value));
    *out << text;
}

inline void PrintTo(FieldSet fields, std::ostream* out) {
    static constexpr struct {
        Field field;
        const char* name;
    } NAMES[] = {{Field::CellColour, "CellColour"},   {Field::AnswerColour, "AnswerColour"},
                 {Field::AnswerVisible, "AnswerVisible"}, {Field::SwatchColour, "SwatchColour"},
                 {Field::StatusText, "StatusText"},   {Field::MissBoxText, "MissBoxText"},
                 {Field::TimeBoxText, "TimeBoxText"}, {Field::ClockPeriod, "ClockPeriod"}};
    const char* separator = "";
    *out << "{";
    for (const auto& entry : NAMES) {
        if (fields.contains(entry.field)) {
            *out << separator << entry.name;
            separator = "|";
        }
    }
    *out << "}";
}

inline void PrintTo(const Outcome& outcome, std::ostream* out) {
    PrintTo(outcome.assigned, out);
    *out << " with " << outcome.beeps << " beep(s)";
}

namespace invariants {
inline void PrintTo(const GameSnapshot& snapshot, std::ostream* out) { *out << describe(snapshot); }
}  // namespace invariants

}  // namespace kuorina

namespace kuorina::fixtures {

inline constexpr int RED = 0;
inline constexpr int BLUE = 1;
inline constexpr int YELLOW = 2;
inline constexpr int GREEN = 3;
inline constexpr int CYAN = 4;

// The whole game state, as the shared checker of the game's rules takes it.
using invariants::GameSnapshot;
using invariants::takeSnapshot;
inline GameSnapshot snapshot(const PuzzleGame& game) { return invariants::snapshotOf(game); }

// The palette slot holding `colour`, or -1.
inline int slotOf(ColourValue colour) {
    for (int slot = 0; slot < PALETTE_SIZE; ++slot) {
        if (PALETTE[static_cast<std::size_t>(slot)] == colour) return slot;
    }
    return -1;
}

// A press and release on one palette element.
inline Outcome choose(PuzzleGame& game, int slot) {
    Outcome outcome = game.pressPalette(slot);
    outcome |= game.clickPalette();
    return outcome;
}

inline std::vector<int> emptyCells(const PuzzleGame& game) {
    std::vector<int> cells;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (game.cellColour(i) == EMPTY_COLOUR) cells.push_back(i);
    }
    return cells;
}

// Chooses the cell's answer colour and clicks the cell; returns the click's outcome.
inline Outcome placeAnswer(PuzzleGame& game, int cell) {
    (void)choose(game, slotOf(game.answerColour(cell)));
    return game.clickCell(cell);
}

// Places the answer in every empty cell but the last `leftOver` ones, and
// returns the clicks' outcomes together.
inline Outcome fillAllBut(PuzzleGame& game, std::size_t leftOver) {
    const std::vector<int> cells = emptyCells(game);
    Outcome outcome;
    for (std::size_t k = 0; k + leftOver < cells.size(); ++k) outcome |= placeAnswer(game, cells[k]);
    return outcome;
}

}  // namespace kuorina::fixtures
