// Reads fontconfig's configuration ahead of the first font.
#include "fontconfig_preload.h"

#include <fontconfig/fontconfig.h>

namespace kuorina {

std::jthread preloadFontconfig() {
    // Qt's font database starts with FcInit() too; once this one has run,
    // that call finds the configuration loaded and returns at once.
    return std::jthread([] { FcInit(); });
}

}  // namespace kuorina
