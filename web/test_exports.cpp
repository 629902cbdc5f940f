// The tests' entry points, in the test build of the module only.
#include "web_window.h"

namespace kuorina {
WebWindow& theWindow();
}
