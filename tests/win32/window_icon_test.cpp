// The window's own icon as the system shows it: the small one in its title
// bar, the big one in the task bar and the task switcher, found as the
// shell finds them (what the window answers to WM_GETICON, else its class's
// icons), against the images of the program's icon file. This test carries
// the program's resources, icon included, as kuorina.exe does.
#include "window_test_support.h"

using namespace kuorina;
using namespace kuorina::testing;

namespace {

// The icon the shell shows for the window, big or small.
HICON shownIcon(HWND window, bool big) {
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, big ? ICON_BIG : ICON_SMALL2, 0));
    if (icon == nullptr) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, big ? GCLP_HICON : GCLP_HICONSM));
    return icon;
}

SIZE sizeOf(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // A monochrome icon's mask holds the image under the mask: twice as tall.
    return {bitmap.bmWidth, info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

// The icon drawn on magenta, its pixels row by row.
std::vector<COLORREF> pixelsOf(HICON icon, int side) {
    const MemoryBitmap drawn(side, side, RGB(255, 0, 255));
    DrawIconEx(drawn.dc(), 0, 0, icon, side, side, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) pixels.push_back(drawn.at(x, y));
    }
    return pixels;
}

using WindowIconTest = WindowTest;

TEST_F(WindowIconTest, TheTitleBarAndTheTaskBarShowTheProgramsIcon) {
    const struct {
        const char* where;
        bool big;
        int side;  // of the image of the icon file shown there, at 96 DPI
    } PLACES[] = {{"the task bar", true, 32}, {"the title bar", false, 16}};
    for (const auto& place : PLACES) {
        SCOPED_TRACE(place.where);
        HICON shown = shownIcon(form(), place.big);
        ASSERT_NE(shown, nullptr);
        const SIZE size = sizeOf(shown);
        EXPECT_EQ(size.cx, place.side);
        EXPECT_EQ(size.cy, place.side);
        // The file's own image of that size, not another scaled to it.
        auto image = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, place.side, place.side, 0));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(pixelsOf(shown, place.side), pixelsOf(image, place.side));
        DestroyIcon(image);
    }
}

}  // namespace
