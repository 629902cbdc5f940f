// The layout's elements as child windows: one window per element, its
// control id given by its place in the table, so that anyone holding the
// window can find an element by its name.
#pragma once

#include <windows.h>

#include <string_view>

#include "element_spec.h"

namespace kuorina {

// Control id of the element at position p of windowElements(): FIRST_ELEMENT_ID + p.
inline constexpr int FIRST_ELEMENT_ID = 1000;

// `element` is one of windowElements(), not a copy.
int elementId(const ElementSpec& element);
// The element of a control id, or nullptr for an id that names none.
const ElementSpec* elementOfId(int id);

// The element's window, made as a child of `parent` with the element's
// colours, alignment and text; its place and font come from placeElement.
HWND createElementWindow(const ElementSpec& element, HWND parent);
// Puts the element at its place, measured in the parent's interior, at `dpi`.
void placeElement(HWND window, const ElementSpec& element, int dpi);

// The window of the named element in the main window `form` (answer
// squares inside their cells), or nullptr.
HWND elementWindow(HWND form, std::string_view name, int index = NO_INDEX);

}  // namespace kuorina
