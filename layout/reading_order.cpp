// The reading order, built once from the focus order and the labels' places.
#include "reading_order.h"

#include <array>
#include <string_view>
#include <vector>

#include "window_layout.h"

namespace kuorina {
namespace {

enum class Side { Before, After };

// Where each label is read: just before or after an element of the focus
// order. Labels at the same side of one element are read in this order.
struct LabelPlace {
    std::string_view label;
    Side side;
    ElementRef element;
};

constexpr std::array<LabelPlace, 13> LABEL_PLACES{{
    {TITLE_LABEL, Side::Before, {BOARD_CELL, 0}},
    {"Label2", Side::Before, {PALETTE_BOX, 0}},            // "使用する色（５色）"
    {"Label5", Side::Before, {PALETTE_BOX, SWATCH_SLOT}},  // "　選択色"
    {"Label1", Side::Before, {NUMBER_BOX}},                // "第　　　　問", round the number box
    {"Label4", Side::Before, {MISS_BOX}},                  // "お手つき回数　　　　回", round the miss box
    {STATUS_LABEL, Side::After, {MISS_BOX}},               // the message, under the miss counter
    {"Label7", Side::Before, {TIME_BOX}},                  // "時間"
    {"Label10", Side::After, {COVER_PICTURE}},             // the notice of the book on the cover
    {"Label8", Side::After, {COVER_PICTURE}},
    {"Label6", Side::After, {COVER_PICTURE}},              // the rules
    {"Label12", Side::After, {COVER_PICTURE}},
    {"Label11", Side::After, {COVER_PICTURE}},
    {"Label13", Side::After, {COVER_PICTURE}},
}};

std::vector<ElementRef> buildReadingOrder() {
    std::vector<ElementRef> order;
    const auto labelsAt = [&order](const ElementRef& element, Side side) {
        for (const LabelPlace& place : LABEL_PLACES) {
            if (place.side == side && place.element == element) order.push_back({place.label});
        }
    };
    for (const ElementRef& element : focusOrder()) {
        labelsAt(element, Side::Before);
        order.push_back(element);
        labelsAt(element, Side::After);
    }
    return order;
}

}  // namespace

std::span<const ElementRef> readingOrder() {
    static const std::vector<ElementRef> order = buildReadingOrder();
    return order;
}

}  // namespace kuorina
