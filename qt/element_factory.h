// Makes the Qt widget of one element of the layout.
#pragma once

#include <QString>
#include <QWidget>

#include "element_spec.h"

namespace kuorina {

// "Picture1_3" for element 3 of the array Picture1, "Text1" for a single one.
QString elementObjectName(std::string_view name, int index = NO_INDEX);

// A widget of the element's kind with its place, colours, font and text.
QWidget* createElement(const ElementSpec& element, QWidget* parent);

}  // namespace kuorina
