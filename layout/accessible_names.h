// What assistive technology says of the window, in Japanese, as the player
// reads it: each element's name and role, and the colour a cell or the
// swatch now shows. Each window hands these to its platform's accessibility.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "colour.h"
#include "element_spec.h"

namespace kuorina {

enum class AccessibleRole {
    Cell,        // a board cell
    Graphic,     // an answer square, the cover picture
    Button,      // a palette box or the swatch
    Separator,   // a grid bar: it only draws the board's lines
    EditableText,
    PushButton,
    StaticText,
    Status,      // the status label: a polite live region whose text is the game's message
};

struct AccessibleDescription {
    std::string name;
    AccessibleRole role;
};

// The name and role of an element of the window; none for a label, whose
// caption is its name already. The status label has its role and no name of
// its own: its name is the message it shows.
std::optional<AccessibleDescription> accessibleDescriptionOf(const ElementSpec& element);

// Whether assistive technology may click the element as a mouse would
// (board cells, palette boxes and the swatch): its one default action, which
// does what a press and release of the primary button there do.
bool offersClickAction(const ElementSpec& element);
// The element whose click that action makes when assistive technology asks
// `element` for it (not the pointer): the element itself where it offers a
// click; for an answer square, the cell it stands in, which a screen reader
// that clicks the square means, though the pointer's click on the square does
// nothing; none for every other element.
const ElementSpec* accessibleClickTarget(const ElementSpec& element);
// The name of that action, as a screen reader lists it.
inline constexpr std::string_view CLICK_ACTION_NAME = "クリック";
// A grid bar's role in words, where the platform lets a window say a role in
// its own words (the page): a line of the board, which the player cannot move.
inline constexpr std::string_view SEPARATOR_ROLE_NAME = "区切り線";

// "1行1列のマス" for cell 0, counted from 1 as the player counts.
std::string cellName(int cell);

// The player-facing name of a palette colour ("赤", "青", "黄", "緑", "水色"),
// or an empty text for any other colour.
std::string_view colourName(ColourValue colour);

// What a box now shows, as its description: a board cell's or the swatch's
// colour (below), or an answer square's colour name; before the first puzzle
// what the legend's colour marks ("対角線の色", "中央の＋の色"); empty for
// every other element, and for a cell or square in the window's white.
std::string shownColourDescription(const ElementSpec& box, ColourValue shown);

// What a board cell now shows: "空き" when empty, else its colour's name, or
// what the legend's colour marks.
std::string cellColourDescription(ColourValue colour);
// What the swatch now shows: its colour's name, or "未選択" before any choice.
std::string swatchColourDescription(ColourValue colour);

}  // namespace kuorina
