// Reads fontconfig's configuration on a thread of its own while Qt connects
// to the display, so that the window's first font finds it read.
#pragma once

#include <thread>

namespace kuorina {

// Starts reading fontconfig's configuration and font caches; call first in
// main(). Join the thread before anything asks fontconfig for a font (Qt's
// font database, when the first font is resolved): fontconfig is safe to call
// from two threads, but a caller that comes before the join reads the whole
// configuration again instead of waiting for this one.
// The thread is not joinable where none could be started.
std::jthread preloadFontconfig();

}  // namespace kuorina
