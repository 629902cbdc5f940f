// The layout's texts are UTF-8 and the Win32 API's are UTF-16: the one place
// where a text crosses between them.
#pragma once

#include <string>
#include <string_view>

namespace kuorina {

std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

}  // namespace kuorina
