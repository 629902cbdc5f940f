// The keys the text boxes leave alone: Enter and Escape, which a single-line
// edit control outside a dialog answers with the system's beep, a sound a
// player cannot tell from a miss.
#pragma once

#include <windows.h>

namespace kuorina {

// Whether the message is a character of Enter or Escape on its way to a text
// box (an EDIT control); the message loop drops those.
bool isSilencedTextBoxKey(const MSG& message);

}  // namespace kuorina
