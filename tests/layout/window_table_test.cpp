// The layout's element table, names, roles and orders against the window as
// written out by hand in tests/support/window_elements.tsv: a fault in any of
// the program's tables shows here as the element and column that differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "accessible_names.h"
#include "expected_elements.h"
#include "focus_order.h"
#include "reading_order.h"
#include "window_layout.h"

namespace kuorina {
namespace {

using testing::ExpectedElement;
using testing::expectedElements;

std::string kindName(ElementKind kind) {
    switch (kind) {
        case ElementKind::Box: return "box";
        case ElementKind::Picture: return "picture";
        case ElementKind::Label: return "label";
        case ElementKind::TextBox: return "textbox";
        case ElementKind::Button: return "button";
    }
    return "?";
}

std::string roleName(const std::optional<AccessibleDescription>& description) {
    if (!description) return "-";
    switch (description->role) {
        case AccessibleRole::Cell: return "cell";
        case AccessibleRole::Graphic: return "graphic";
        case AccessibleRole::Button: return "button";
        case AccessibleRole::Separator: return "separator";
        case AccessibleRole::EditableText: return "editabletext";
        case AccessibleRole::PushButton: return "pushbutton";
        case AccessibleRole::StaticText: return "statictext";
        case AccessibleRole::Status: return "status";
    }
    return "?";
}

// A colour of the table: "0x00BBGGRR", or "default", the system colour of the
// element's kind for its background or its text.
ColourValue colourOf(const std::string& text, const std::string& kind, bool background) {
    if (text != "default") return ColourValue{static_cast<std::uint32_t>(std::stoul(text, nullptr, 16))};
    const bool face = kind == "label" || kind == "button";
    if (background) return face ? SYSTEM_BUTTON_FACE : SYSTEM_WINDOW_BACKGROUND;
    return face ? SYSTEM_BUTTON_TEXT : SYSTEM_WINDOW_TEXT;
}

std::string what(const ExpectedElement& expected) {
    return expected.element + (expected.index >= 0 ? " " + std::to_string(expected.index) : "");
}

template <typename Order>
int placeIn(const Order& order, const ExpectedElement& expected) {
    const auto at = std::ranges::find(order, ElementRef{expected.element, expected.index});
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

TEST(WindowTable, EveryElementInItsStackingPlaceWithItsLook) {
    const auto elements = windowElements();
    ASSERT_EQ(elements.size(), expectedElements().size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ExpectedElement& expected = expectedElements()[i];
        const ElementSpec& element = elements[i];
        SCOPED_TRACE(what(expected));
        ASSERT_EQ(element.name, expected.element) << "in stacking place " << i;
        ASSERT_EQ(element.index, expected.index);
        EXPECT_EQ(kindName(element.kind), expected.kind);
        EXPECT_EQ(toPixels(element.place),
                  (PixelRect{expected.left, expected.top, expected.width, expected.height}));
        EXPECT_EQ(element.background, colourOf(expected.background, expected.kind, true));
        if (expected.foreground != "-") {
            EXPECT_EQ(element.foreground, colourOf(expected.foreground, expected.kind, false));
        }
        if (expected.font != "-") {
            EXPECT_EQ(element.font.pixelSize, expected.font == "default" ? 0 : std::stoi(expected.font));
            EXPECT_EQ(element.font.bold, expected.style == "bold");
            EXPECT_EQ(element.font.italic, expected.style == "italic");
            EXPECT_EQ(element.alignment == TextAlignment::Centre ? "centre" : "left", expected.align);
        }
        EXPECT_EQ(element.text, expected.text);
    }
}

TEST(WindowTable, AnswerSquaresAreTheOnlyChildren) {
    for (const ExpectedElement& expected : expectedElements()) {
        const bool child = expected.element == ANSWER_SQUARE;
        EXPECT_EQ(expected.parent, child ? std::string(BOARD_CELL) + " " + std::to_string(expected.index) : "-")
            << what(expected);
    }
}

TEST(WindowTable, EveryElementHasItsNameRoleAndOpeningDescription) {
    for (const ExpectedElement& expected : expectedElements()) {
        SCOPED_TRACE(what(expected));
        const ElementSpec* element = findElement(expected.element, expected.index);
        ASSERT_NE(element, nullptr);
        const std::optional<AccessibleDescription> description = accessibleDescriptionOf(*element);
        EXPECT_EQ(roleName(description), expected.role);
        if (description) {
            EXPECT_EQ(description->name, expected.name);
        }
        EXPECT_EQ(shownColourDescription(*element, element->background), expected.description);
    }
}

TEST(WindowTable, TabAndReadingWalkTheElementsInTheirOrder) {
    const auto focus = focusOrder();
    const auto reading = readingOrder();
    std::size_t focusable = 0;
    for (const ExpectedElement& expected : expectedElements()) {
        SCOPED_TRACE(what(expected));
        EXPECT_EQ(placeIn(focus, expected), expected.focus);
        EXPECT_EQ(placeIn(reading, expected), expected.reading);
        if (expected.focus >= 0) ++focusable;
    }
    EXPECT_EQ(focus.size(), focusable);
    EXPECT_EQ(reading.size(), expectedElements().size());
}

}  // namespace
}  // namespace kuorina
