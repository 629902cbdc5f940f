// Makes the Qt widgets of the layout's elements: one at a time, or the whole
// window's.
#pragma once

#include <QString>
#include <QWidget>

#include "element_spec.h"

namespace kuorina {

// "Picture1_3" for element 3 of the array Picture1, "Text1" for a single one.
QString elementObjectName(std::string_view name, int index = NO_INDEX);

// A widget of the element's kind with its place, colours, font and text.
QWidget* createElement(const ElementSpec& element, QWidget* parent);

// The element a widget of createElement() was made from; nullptr for any
// other widget (the window itself, a text box's inner parts, a menu).
const ElementSpec* elementOf(const QWidget& widget);

// Gives the window its name, caption and place and creates every element of
// the layout in it, stacked as the layout lists them, with each answer
// square inside its board cell and the cover picture's image. Wires nothing.
void buildWindow(QWidget& window);

}  // namespace kuorina
