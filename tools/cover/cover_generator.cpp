// Draws the cover of the maker's puzzle booklet that the window advertises
// beside the board, and writes it as a 95 x 134 pixel, 24-bit RGB PNG, or
// for a denser screen at a whole multiple of that size: the same shapes on
// the same grid, each pixel a square of pixels, and the lettering drawn
// afresh at that size.
//
// Usage: cover_generator [--scale N] OUTPUT.png [FONT_FILE]
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr int WIDTH = 95;
constexpr int HEIGHT = 134;

// The lettering is the one face the game itself prefers; loading it from its
// file keeps another installed face from changing the picture unnoticed.
constexpr const char* DEFAULT_FONT_FILE = "/usr/share/fonts/truetype/monapo/monapo.ttf";

constexpr QRgb rgb(unsigned value) { return 0xFF000000u | value; }

// The game's five colours, in palette order.
constexpr std::array<QRgb, 5> PALETTE = {
    rgb(0xFF0000),  // red
    rgb(0x0000FF),  // blue
    rgb(0xFFFF00),  // yellow
    rgb(0x00C000),  // green
    rgb(0x00FFFF),  // cyan
};
constexpr QRgb EMPTY = rgb(0xC0C0C0);
constexpr QRgb PAPER = rgb(0xFFFFFF);
constexpr QRgb EDGE = rgb(0x404040);
constexpr QRgb SPINE = rgb(0x008000);
constexpr QRgb SPINE_SHADE = rgb(0x006000);
constexpr QRgb BAND = rgb(0x00C000);
constexpr QRgb OLIVE = rgb(0x808000);
constexpr QRgb TITLE_TEXT = rgb(0xFFFFFF);
constexpr QRgb ISSUE_TEXT = rgb(0xFF0000);

// The face of the cover, right of the spine.
constexpr int FACE_LEFT = 6;
constexpr int FACE_RIGHT = WIDTH - 2;  // inclusive
constexpr int FACE_WIDTH = FACE_RIGHT - FACE_LEFT + 1;

constexpr int BAND_TOP = 1;
constexpr int BAND_HEIGHT = 34;

// The board motif: five by five cells between bars, as on the game's board.
constexpr int CELL = 13;
constexpr int BAR = 2;
constexpr int BOARD_SIDE = 5 * CELL + 6 * BAR;
constexpr int BOARD_LEFT = FACE_LEFT + (FACE_WIDTH - BOARD_SIDE) / 2;
constexpr int BOARD_TOP = BAND_TOP + BAND_HEIGHT + 5;

// Colour of cell (row, column): (2 * row + column) mod 5 differs along every
// row, column, both diagonals and the central plus, so the motif is itself a
// solved board. The cells marked '.' are left empty, as in a puzzle half done.
constexpr std::array<std::string_view, 5> SHOWN = {
    "#.#.#",
    ".##.#",
    "#.#.#",
    "#.##.",
    "#.#.#",
};

constexpr int motifColour(int row, int column) { return (2 * row + column) % 5; }

QFont letteringFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Unhinted outlines depend least on the rasteriser's settings.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void drawFrame(QPainter& painter) {
    painter.fillRect(0, 0, WIDTH, HEIGHT, QColor(EDGE));
    painter.fillRect(1, 1, WIDTH - 2, HEIGHT - 2, QColor(PAPER));
    painter.fillRect(1, 1, FACE_LEFT - 2, HEIGHT - 2, QColor(SPINE));
    painter.fillRect(FACE_LEFT - 1, 1, 1, HEIGHT - 2, QColor(SPINE_SHADE));
}

void drawTitleBand(QPainter& painter, const QString& family) {
    const QRect band(FACE_LEFT, BAND_TOP, FACE_WIDTH, BAND_HEIGHT);
    painter.fillRect(band, QColor(BAND));
    painter.fillRect(FACE_LEFT, BAND_TOP + BAND_HEIGHT, FACE_WIDTH, 1, QColor(OLIVE));

    painter.setPen(QColor(TITLE_TEXT));
    painter.setFont(letteringFont(family, 10, false));
    painter.drawText(QRect(FACE_LEFT, BAND_TOP + 2, FACE_WIDTH, 11), Qt::AlignCenter,
                     QString::fromUtf8("velmoギャラリー"));
    painter.setFont(letteringFont(family, 17, true));
    painter.drawText(QRect(FACE_LEFT, BAND_TOP + 13, FACE_WIDTH, 19), Qt::AlignCenter,
                     QString::fromUtf8("パズル集"));
}

void drawBoard(QPainter& painter) {
    painter.fillRect(BOARD_LEFT, BOARD_TOP, BOARD_SIDE, BOARD_SIDE, QColor(OLIVE));
    painter.fillRect(BOARD_LEFT + BAR, BOARD_TOP + BAR, BOARD_SIDE - 2 * BAR,
                     BOARD_SIDE - 2 * BAR, QColor(PAPER));
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const int x = BOARD_LEFT + BAR + column * (CELL + BAR);
            const int y = BOARD_TOP + BAR + row * (CELL + BAR);
            const bool shown = SHOWN[row][column] == '#';
            painter.fillRect(x, y, CELL, CELL,
                             QColor(shown ? PALETTE[motifColour(row, column)] : EMPTY));
        }
    }
}

void drawIssueLine(QPainter& painter, const QString& family) {
    const int top = BOARD_TOP + BOARD_SIDE + 2;
    painter.setPen(QColor(ISSUE_TEXT));
    painter.setFont(letteringFont(family, 11, false));
    painter.drawText(QRect(FACE_LEFT, top, FACE_WIDTH, HEIGHT - 1 - top), Qt::AlignCenter,
                     QString::fromUtf8("第２集　全３０問"));
}

QImage drawCover(const QString& family, int scale) {
    QImage image(WIDTH * scale, HEIGHT * scale, QImage::Format_RGB888);
    QPainter painter(&image);
    // Every shape below is placed on the 95 x 134 grid.
    painter.scale(scale, scale);
    drawFrame(painter);
    drawTitleBand(painter, family);
    drawBoard(painter);
    drawIssueLine(painter, family);
    painter.end();
    return image;
}

}  // namespace

// The densities a screen may ask for; beyond 3 no phone goes.
constexpr int LARGEST_SCALE = 3;

int main(int argc, char* argv[]) {
    int scale = 1;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--scale") == 0) {
        scale = std::atoi(argv[2]);
        first = 3;
    }
    const int rest = argc - first;
    if (rest < 1 || rest > 2 || scale < 1 || scale > LARGEST_SCALE) {
        std::fprintf(stderr, "usage: %s [--scale 1|2|3] OUTPUT.png [FONT_FILE]\n", argv[0]);
        return 2;
    }
    // Drawing text needs a GUI application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);

    const QString fontFile = QString::fromLocal8Bit(rest == 2 ? argv[first + 1] : DEFAULT_FONT_FILE);
    const int fontId = QFontDatabase::addApplicationFont(fontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (fontId < 0 || families.isEmpty()) {
        std::fprintf(stderr, "cannot load the font %s\n", qPrintable(fontFile));
        return 1;
    }

    const QString output = QString::fromLocal8Bit(argv[first]);
    if (!drawCover(families.first(), scale).save(output, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
