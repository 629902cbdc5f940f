// The main window as data: every element with its place, colours, font and
// text, front first, as the window stacks them.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "board_geometry.h"
#include "element_spec.h"
#include "puzzle_game.h"

namespace kuorina {

inline constexpr std::string_view WINDOW_NAME = "Form1";
inline constexpr std::string_view WINDOW_CAPTION = "velmoギャラリー　クオリナ";
// The client area, not the frame, in twips.
inline constexpr TwipsRect CLIENT_AREA{1710, 1650, 8175, 9660};

// Control arrays and single elements the window wires to the game.
inline constexpr std::string_view BOARD_CELL = "Picture1";
inline constexpr std::string_view PALETTE_BOX = "Picture2";  // slots 0..4 and the swatch, 9
inline constexpr std::array<int, 6> PALETTE_BOX_SLOTS{0, 1, 2, 3, 4, SWATCH_SLOT};
inline constexpr std::string_view ANSWER_SQUARE = "Picture3";  // child of the board cell of its index
inline constexpr std::string_view COVER_PICTURE = "Picture4";
inline constexpr std::string_view SET_PUZZLE_BUTTON = "Command1";
inline constexpr std::string_view ANSWER_BUTTON = "Command2";
inline constexpr std::string_view STEP_UP_BUTTON = "Command3";
inline constexpr std::string_view STEP_DOWN_BUTTON = "Command4";
inline constexpr std::string_view NUMBER_BOX = "Text1";
inline constexpr std::string_view MISS_BOX = "Text2";
inline constexpr std::string_view TIME_BOX = "Text3";
inline constexpr std::string_view STATUS_LABEL = "Label3";
// "クオリナ", the title of the window's contents: a heading where the platform has them.
inline constexpr std::string_view TITLE_LABEL = "Label9";
inline constexpr std::string_view CLOCK_TIMER = "Timer1";

// The legend the board shows until the first puzzle: the colours that mark
// the cells of the diagonals and of the central plus, and their answer squares.
inline constexpr ColourValue DIAGONAL_CELL_COLOUR{0x00C0FFC0};    // light green
inline constexpr ColourValue PLUS_CELL_COLOUR{0x00FF80FF};        // pink
inline constexpr ColourValue DIAGONAL_ANSWER_COLOUR{0x00FFFFC0};  // light cyan
inline constexpr ColourValue PLUS_ANSWER_COLOUR{0x00FFC0FF};      // light pink

// The timer's period as laid out; the window's load stops it before any
// tick can arrive, and only the clock starts it.
inline constexpr int TIMER_DESIGN_PERIOD_MS = 100;

// Every element, front first: an element listed earlier is drawn over a
// later one and takes the mouse where they overlap. Answer squares are
// placed in their cell's interior; everything else in the client area.
std::span<const ElementSpec> windowElements();

// The element with this name and index, or nullptr.
const ElementSpec* findElement(std::string_view name, int index = NO_INDEX);

// Where the grid bar with this name and index runs, for drawing the board
// in other measures; nullopt for any other element.
std::optional<BarRun> gridBarRun(std::string_view name, int index);

// Where `element`, one of windowElements() and not a copy, stands in it:
// the id a front end may give it.
std::size_t elementPosition(const ElementSpec& element);

// What the game starts from: the design colours of the cells, answer
// squares and swatch, and the design texts of the boxes it writes.
GameDesign designOfGame();

}  // namespace kuorina
