// The program's identity towards the platform: its title, version, desktop
// entry and icon.
#pragma once

#include <QIcon>

class QApplication;

namespace kuorina {

inline constexpr char APPLICATION_TITLE[] = "クオリナ";
inline constexpr char APPLICATION_VERSION[] = "1.00";
// Names the desktop entry, the metainfo and the theme icon; on Wayland the
// compositor finds the window's icon and name through it.
inline constexpr char APPLICATION_ID[] = "com.example.kuorina";
// Also the X11 window class, which desktops match against the desktop entry.
inline constexpr char EXECUTABLE_NAME[] = "kuorina";

// The program's icon in every size it is drawn at, from the program's resources.
QIcon programIcon();

// Call right after constructing the application, before the window exists.
// The title becomes the application display name, which Qt appends to every
// window caption that does not already end with it; the window's caption
// ends with it, so the caption reaches the platform unchanged.
void applyApplicationIdentity(QApplication& application);

}  // namespace kuorina
