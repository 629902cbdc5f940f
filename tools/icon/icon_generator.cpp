// Makes every image of the program's icon from its pixel art in
// packaging/icon: the Windows icon file, the PNGs of the desktop theme and
// the two a phone's home screen asks the web page for.
//
// Usage: icon_generator SOURCE_DIR OUTPUT_DIR
// reads legend.txt, icon-32.txt and icon-16.txt from SOURCE_DIR and writes
// kuorina.ico, kuorina-16.png ... kuorina-128.png, kuorina-touch-180.png and
// kuorina-maskable-512.png into OUTPUT_DIR.
// The same sources give the same bytes on every run.
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// How a symbol shows in the 2-colour image, which has only black and white.
enum class Mono { Transparent, Black, White, Checker };

struct Symbol {
    std::optional<QRgb> colour;  // empty: transparent
    Mono mono = Mono::Transparent;
};

using Legend = std::map<char, Symbol>;

struct Grid {
    int size = 0;
    std::vector<std::string> rows;
    char at(int x, int y) const { return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }
};

// The standard 16-colour palette in its usual order; the 16-colour images
// use it as it is, so any viewer shows them as drawn.
constexpr std::array<QRgb, 16> STANDARD_16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Which PNG sizes come from which drawing, and by which whole factor.
struct PngSize {
    int size;
    int source;
};
constexpr std::array<PngSize, 5> PNG_SIZES = {{{16, 16}, {32, 32}, {48, 16}, {64, 32}, {128, 32}}};

// A phone's home screen takes a whole square and cuts its own shape from it:
// round corners (the touch icon), or any shape that holds the middle circle
// of four fifths of the square (the maskable icon). Both are the 32-pixel
// drawing scaled up whole pixels in the middle of a square of the window's
// face colour, as the web page draws it, which is also the colour the
// page's manifest gives its splash screen.
struct PhoneIcon {
    const char* name;
    int size;
    int factor;
};
constexpr std::array<PhoneIcon, 2> PHONE_ICONS = {{{"kuorina-touch-180.png", 180, 5},
                                                   {"kuorina-maskable-512.png", 512, 9}}};
constexpr QRgb PHONE_BACKGROUND = 0xFFEFEFEF;

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "icon_generator: %s\n", message.c_str());
    std::exit(1);
}

std::vector<std::string> contentLines(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail("cannot read " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        lines.push_back(line);
    }
    return lines;
}

Legend readLegend(const std::string& path) {
    static const std::map<std::string, Mono> monoNames = {
        {"none", Mono::Transparent}, {"black", Mono::Black}, {"white", Mono::White}, {"checker", Mono::Checker}};
    Legend legend;
    for (const std::string& line : contentLines(path)) {
        std::istringstream fields(line);
        std::string symbol, colour, mono;
        if (!(fields >> symbol >> colour >> mono) || symbol.size() != 1 || !monoNames.contains(mono))
            fail(path + ": bad line: " + line);
        Symbol entry;
        entry.mono = monoNames.at(mono);
        if (colour != "none") {
            if (colour.size() != 7 || colour.front() != '#') fail(path + ": bad colour: " + colour);
            const QRgb rgb = static_cast<QRgb>(std::stoul(colour.substr(1), nullptr, 16));
            bool standard = false;
            for (QRgb entryColour : STANDARD_16) standard = standard || entryColour == rgb;
            if (!standard) fail(path + ": not one of the 16 standard colours: " + colour);
            entry.colour = rgb;
        }
        if ((entry.colour.has_value()) != (entry.mono != Mono::Transparent))
            fail(path + ": a symbol must be transparent in every image or in none: " + line);
        legend[symbol.front()] = entry;
    }
    return legend;
}

Grid readGrid(const std::string& path, int size, const Legend& legend) {
    Grid grid{size, contentLines(path)};
    if (static_cast<int>(grid.rows.size()) != size) fail(path + ": expected " + std::to_string(size) + " rows");
    for (const std::string& row : grid.rows) {
        if (static_cast<int>(row.size()) != size) fail(path + ": row of wrong width: " + row);
        for (char symbol : row)
            if (!legend.contains(symbol)) fail(path + ": symbol not in the legend: " + std::string(1, symbol));
    }
    return grid;
}

int standardIndex(QRgb rgb) {
    for (std::size_t i = 0; i < STANDARD_16.size(); ++i)
        if (STANDARD_16[i] == rgb) return static_cast<int>(i);
    return 0;
}

// Little-endian output, since every field of an icon file is little-endian.
class Bytes {
public:
    void u8(unsigned value) { data_.push_back(static_cast<char>(value & 0xFF)); }
    void u16(unsigned value) { u8(value), u8(value >> 8); }
    void u32(std::uint32_t value) { u16(value & 0xFFFF), u16(value >> 16); }
    void append(const Bytes& other) { data_.append(other.data_); }
    std::size_t size() const { return data_.size(); }
    const std::string& data() const { return data_; }

private:
    std::string data_;
};

// One image of an icon file: a bottom-up palette bitmap of twice the height
// (the colour rows, then the 1-bit mask whose set bits are transparent), with
// every row padded to four bytes.
Bytes iconImage(const Grid& grid, const Legend& legend, int bitsPerPixel) {
    const int size = grid.size;
    const int colours = 1 << bitsPerPixel;
    const int colourRowBytes = (size * bitsPerPixel + 31) / 32 * 4;
    const int maskRowBytes = (size + 31) / 32 * 4;

    Bytes bitmap;
    bitmap.u32(40);  // header size
    bitmap.u32(static_cast<std::uint32_t>(size));
    bitmap.u32(static_cast<std::uint32_t>(2 * size));
    bitmap.u16(1);  // planes
    bitmap.u16(static_cast<unsigned>(bitsPerPixel));
    bitmap.u32(0);  // uncompressed
    bitmap.u32(static_cast<std::uint32_t>((colourRowBytes + maskRowBytes) * size));
    bitmap.u32(0), bitmap.u32(0);  // no resolution
    bitmap.u32(static_cast<std::uint32_t>(colours));
    bitmap.u32(0);  // all colours important

    for (int i = 0; i < colours; ++i) {
        const QRgb rgb = bitsPerPixel == 1 ? (i == 0 ? 0x000000 : 0xFFFFFF) : STANDARD_16[static_cast<std::size_t>(i)];
        bitmap.u8(qBlue(rgb)), bitmap.u8(qGreen(rgb)), bitmap.u8(qRed(rgb)), bitmap.u8(0);
    }

    // A transparent pixel has colour 0 under a set mask bit: black ANDed away.
    // The 2-colour image's checker is black and transparent, so the shadow
    // lets the desktop show through as a grey one does.
    auto transparent = [&](int x, int y) {
        const Symbol& symbol = legend.at(grid.at(x, y));
        if (bitsPerPixel == 4) return !symbol.colour;
        return symbol.mono == Mono::Transparent || (symbol.mono == Mono::Checker && (x + y) % 2 == 1);
    };
    auto colourIndex = [&](int x, int y) {
        const Symbol& symbol = legend.at(grid.at(x, y));
        if (bitsPerPixel == 4) return symbol.colour ? standardIndex(*symbol.colour) : 0;
        return symbol.mono == Mono::White ? 1 : 0;
    };
    for (int y = size - 1; y >= 0; --y) {
        std::vector<unsigned> row(static_cast<std::size_t>(colourRowBytes), 0);
        for (int x = 0; x < size; ++x) {
            const int bit = x * bitsPerPixel;
            const unsigned shift = static_cast<unsigned>(8 - bitsPerPixel - bit % 8);
            row[static_cast<std::size_t>(bit / 8)] |= static_cast<unsigned>(colourIndex(x, y)) << shift;
        }
        for (unsigned byte : row) bitmap.u8(byte);
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<unsigned> row(static_cast<std::size_t>(maskRowBytes), 0);
        for (int x = 0; x < size; ++x)
            if (transparent(x, y)) row[static_cast<std::size_t>(x / 8)] |= 0x80u >> (x % 8);
        for (unsigned byte : row) bitmap.u8(byte);
    }
    return bitmap;
}

// The three images in the order the program's icon lists them.
Bytes iconFile(const Grid& grid32, const Grid& grid16, const Legend& legend) {
    struct Entry {
        const Grid* grid;
        int bitsPerPixel;
    };
    const std::array<Entry, 3> entries = {{{&grid32, 1}, {&grid32, 4}, {&grid16, 4}}};

    Bytes file;
    file.u16(0), file.u16(1), file.u16(entries.size());  // reserved, icon, count
    std::vector<Bytes> images;
    std::size_t offset = 6 + 16 * entries.size();
    for (const Entry& entry : entries) {
        images.push_back(iconImage(*entry.grid, legend, entry.bitsPerPixel));
        file.u8(static_cast<unsigned>(entry.grid->size));
        file.u8(static_cast<unsigned>(entry.grid->size));
        file.u8(1u << entry.bitsPerPixel);  // colour count
        file.u8(0);
        file.u16(1);  // planes
        file.u16(static_cast<unsigned>(entry.bitsPerPixel));
        file.u32(static_cast<std::uint32_t>(images.back().size()));
        file.u32(static_cast<std::uint32_t>(offset));
        offset += images.back().size();
    }
    for (const Bytes& image : images) file.append(image);
    return file;
}

QImage pngImage(const Grid& grid, const Legend& legend, int size) {
    const int factor = size / grid.size;
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Symbol& symbol = legend.at(grid.at(x / factor, y / factor));
            image.setPixel(x, y, symbol.colour ? (0xFF000000u | *symbol.colour) : 0u);
        }
    return image;
}

// The drawing's transparent pixels show the background; no pixel is transparent.
QImage phoneImage(const Grid& grid, const Legend& legend, const PhoneIcon& icon) {
    QImage image(icon.size, icon.size, QImage::Format_RGB32);
    image.fill(PHONE_BACKGROUND);
    const int offset = (icon.size - grid.size * icon.factor) / 2;
    for (int y = 0; y < grid.size * icon.factor; ++y)
        for (int x = 0; x < grid.size * icon.factor; ++x) {
            const Symbol& symbol = legend.at(grid.at(x / icon.factor, y / icon.factor));
            if (symbol.colour) image.setPixel(offset + x, offset + y, 0xFF000000u | *symbol.colour);
        }
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) fail("usage: icon_generator SOURCE_DIR OUTPUT_DIR");
    const std::string source = argv[1];
    const std::string output = argv[2];

    const Legend legend = readLegend(source + "/legend.txt");
    const Grid grid32 = readGrid(source + "/icon-32.txt", 32, legend);
    const Grid grid16 = readGrid(source + "/icon-16.txt", 16, legend);

    const std::string icoPath = output + "/kuorina.ico";
    std::ofstream ico(icoPath, std::ios::binary);
    ico << iconFile(grid32, grid16, legend).data();
    if (!ico.flush()) fail("cannot write " + icoPath);

    for (const PngSize& png : PNG_SIZES) {
        const QString path = QString::fromStdString(output) + QStringLiteral("/kuorina-%1.png").arg(png.size);
        const QImage image = pngImage(png.source == 32 ? grid32 : grid16, legend, png.size);
        if (!image.save(path, "PNG")) fail("cannot write " + path.toStdString());
    }
    for (const PhoneIcon& icon : PHONE_ICONS) {
        const QString path = QString::fromStdString(output + "/" + icon.name);
        if (!phoneImage(grid32, legend, icon).save(path, "PNG")) fail("cannot write " + path.toStdString());
    }
    return 0;
}
