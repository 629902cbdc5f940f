// The typeface the window was laid out in. Every front end asks for it by
// this name and keeps its own list of faces that stand in where it is
// missing, since which faces a system has is the platform's affair.
#pragma once

#include <string_view>

namespace kuorina {

// A proportional Japanese Gothic face (an ASCII space between its words);
// the labels' line breaks follow its glyph widths.
inline constexpr std::string_view DESIGN_FACE = "ＭＳ Ｐゴシック";

}  // namespace kuorina
