// Reads fontconfig's configuration ahead of the first font.
#include "fontconfig_preload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace kuorina {

std::jthread preloadFontconfig() {
    // Qt's font database starts with FcInit() too; once this one has run,
    // that call finds the configuration loaded and returns at once.
    try {
        return std::jthread([] { FcInit(); });
    } catch (const std::system_error&) {
        return {};  // no thread to spare: Qt reads the configuration itself, as it would anyway
    }
}

}  // namespace kuorina
