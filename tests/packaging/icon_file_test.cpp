// The program's icon images: the Windows icon file holds the three images in
// the form Windows expects, and every image shows the same pixel art.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <array>

#include "little_endian.h"

namespace kuorina::testing {
namespace {

const std::string ICON_DIR = KUORINA_ICON_DIR;

struct ImageShape {
    int size;
    int colours;
    int bitsPerPixel;
};
// 32x32 in 2 colours, 32x32 in 16 colours, 16x16 in 16 colours.
constexpr std::array<ImageShape, 3> ICON_IMAGES = {{{32, 2, 1}, {32, 16, 4}, {16, 16, 4}}};

TEST(IconFile, HoldsThreePaletteImagesWithMasks) {
    const std::string file = readFile(ICON_DIR + "/kuorina.ico");
    ASSERT_EQ(u16(file, 0), 0);  // reserved
    ASSERT_EQ(u16(file, 2), 1);  // an icon, not a cursor
    ASSERT_EQ(u16(file, 4), ICON_IMAGES.size());

    std::size_t expectedOffset = 6 + 16 * ICON_IMAGES.size();
    for (std::size_t i = 0; i < ICON_IMAGES.size(); ++i) {
        SCOPED_TRACE(i);
        const ImageShape& shape = ICON_IMAGES[i];
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(u8(file, entry), shape.size);
        EXPECT_EQ(u8(file, entry + 1), shape.size);
        EXPECT_EQ(u8(file, entry + 2), shape.colours);
        EXPECT_EQ(u16(file, entry + 4), 1);  // planes
        EXPECT_EQ(u16(file, entry + 6), shape.bitsPerPixel);
        const std::uint32_t bytes = u32(file, entry + 8);
        const std::uint32_t offset = u32(file, entry + 12);
        EXPECT_EQ(offset, expectedOffset);

        // The image: a bitmap header, the palette, the colour rows and the
        // 1-bit mask, rows padded to four bytes; the height counts both.
        const std::string_view image = slice(file, offset, bytes);
        EXPECT_EQ(u32(image, 0), 40u);
        EXPECT_EQ(u32(image, 4), static_cast<std::uint32_t>(shape.size));
        EXPECT_EQ(u32(image, 8), static_cast<std::uint32_t>(2 * shape.size));
        EXPECT_EQ(u16(image, 12), 1);
        EXPECT_EQ(u16(image, 14), shape.bitsPerPixel);
        EXPECT_EQ(u32(image, 16), 0u);  // uncompressed
        const std::size_t colourRow = static_cast<std::size_t>((shape.size * shape.bitsPerPixel + 31) / 32 * 4);
        const std::size_t maskRow = static_cast<std::size_t>((shape.size + 31) / 32 * 4);
        EXPECT_EQ(bytes, 40 + 4 * shape.colours + (colourRow + maskRow) * static_cast<std::size_t>(shape.size));
        expectedOffset += bytes;
    }
    EXPECT_EQ(file.size(), expectedOffset);
}

QImage argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

QImage png(int size) {
    const QImage image(QString::fromStdString(ICON_DIR) + QStringLiteral("/kuorina-%1.png").arg(size));
    EXPECT_EQ(image.size(), QSize(size, size));
    return argb(image);
}

// Read back by Qt's own icon decoder, the 16-colour images are the PNGs'
// pixels and the 2-colour image is their black-and-white rendering.
TEST(IconFile, ShowsTheSamePictureAsThePngs) {
    QImageReader reader(QString::fromStdString(ICON_DIR + "/kuorina.ico"));
    ASSERT_EQ(reader.imageCount(), 3);
    std::array<QImage, 3> images;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        images[static_cast<std::size_t>(i)] = argb(reader.read());
    }
    EXPECT_EQ(images[1], png(32));
    EXPECT_EQ(images[2], png(16));

    const QImage colour = png(32);
    int black = 0, white = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb mono = images[0].pixel(x, y);
            if (qAlpha(colour.pixel(x, y)) == 0) {
                EXPECT_EQ(qAlpha(mono), 0) << x << "," << y;
            }
            if (qAlpha(mono) == 0) continue;
            EXPECT_TRUE(mono == 0xFF000000u || mono == 0xFFFFFFFFu) << x << "," << y;
            (mono == 0xFF000000u ? black : white) += 1;
        }
    EXPECT_GT(black, 100);
    EXPECT_GT(white, 200);
}

// The large sizes are the pixel art enlarged by whole factors.
TEST(IconFile, LargerPngsEnlargeThePixelArt) {
    struct Enlargement {
        int size;
        int source;
    };
    for (const Enlargement& e : {Enlargement{48, 16}, Enlargement{64, 32}, Enlargement{128, 32}}) {
        SCOPED_TRACE(e.size);
        const QImage large = png(e.size);
        EXPECT_EQ(large, png(e.source).scaled(e.size, e.size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

}  // namespace
}  // namespace kuorina::testing

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
