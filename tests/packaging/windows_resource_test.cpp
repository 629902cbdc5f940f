// The Windows resources as the resource compiler builds them: decodes the
// compiled .res and checks the version record entry by entry and the icon
// group against the icon file.
#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "little_endian.h"

namespace kuorina::testing {
namespace {

constexpr std::uint16_t RT_ICON = 3;
constexpr std::uint16_t RT_GROUP_ICON = 14;
constexpr std::uint16_t RT_VERSION = 16;
constexpr std::uint16_t JAPANESE = 0x0411;

std::size_t alignTo4(std::size_t at) { return (at + 3) & ~std::size_t{3}; }

// UTF-16 text up to its terminating zero; `end` is set past the zero.
std::u16string utf16At(std::string_view bytes, std::size_t at, std::size_t* end) {
    std::u16string text;
    for (char16_t unit; (unit = u16(bytes, at)) != 0; at += 2) text.push_back(unit);
    *end = at + 2;
    return text;
}

// A type or name of a .res entry: a number after 0xFFFF, or a string.
struct Id {
    std::optional<std::uint16_t> number;
    std::u16string name;
};

Id idAt(std::string_view bytes, std::size_t at, std::size_t* end) {
    if (u16(bytes, at) == 0xFFFF) {
        *end = at + 4;
        return {u16(bytes, at + 2), {}};
    }
    return {std::nullopt, utf16At(bytes, at, end)};
}

struct Resource {
    Id type;
    Id name;
    std::uint16_t language;
    std::string_view data;
};

// A .res file: entries of a header (sizes, type, name, flags, language) and
// their data, each aligned to four bytes; the first entry is an empty marker.
std::vector<Resource> readResources(std::string_view file) {
    std::vector<Resource> resources;
    for (std::size_t at = 0; at < file.size();) {
        const std::uint32_t dataSize = u32(file, at);
        const std::uint32_t headerSize = u32(file, at + 4);
        std::size_t next = 0;
        Resource resource;
        resource.type = idAt(file, at + 8, &next);
        resource.name = idAt(file, next, &next);
        next = alignTo4(next);
        resource.language = u16(file, next + 6);
        resource.data = slice(file, at + headerSize, dataSize);
        if (dataSize > 0) resources.push_back(resource);
        at = alignTo4(at + headerSize + dataSize);
    }
    return resources;
}

std::vector<Resource> ofType(const std::vector<Resource>& resources, std::uint16_t type) {
    std::vector<Resource> found;
    for (const Resource& r : resources)
        if (r.type.number == type) found.push_back(r);
    return found;
}

// One node of a version record: length, value length, type (1 for text),
// key, then the value and the children, each aligned to four bytes.
struct VersionNode {
    std::u16string key;
    bool text = false;
    std::string_view value;
    std::vector<VersionNode> children;
};

VersionNode readVersionNode(std::string_view bytes, std::size_t at) {
    const std::size_t length = u16(bytes, at);
    const std::size_t valueLength = u16(bytes, at + 2);
    VersionNode node;
    node.text = u16(bytes, at + 4) == 1;
    std::size_t next = 0;
    node.key = utf16At(bytes, at + 6, &next);
    next = alignTo4(next);
    // A text value's length counts UTF-16 units, a binary one's bytes.
    const std::size_t valueBytes = node.text ? 2 * valueLength : valueLength;
    node.value = slice(bytes, next, valueBytes);
    for (std::size_t child = alignTo4(next + valueBytes); child < at + length;) {
        node.children.push_back(readVersionNode(bytes, child));
        child = alignTo4(child + u16(bytes, child));
    }
    return node;
}

std::u16string textValue(const VersionNode& node) {
    std::size_t end = 0;
    return node.value.empty() ? std::u16string() : utf16At(node.value, 0, &end);
}

// The string table as UTF-8 lines, so that a failure shows what differs.
std::string describe(const std::map<std::u16string, std::u16string>& strings) {
    std::string text;
    for (const auto& [key, value] : strings)
        text += QString::fromStdU16String(key + u" = " + value).toStdString() + "\n";
    return text;
}

class WindowsResources : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = readFile(KUORINA_RES_FILE);
        resources_ = readResources(file_);
    }
    std::string file_;
    std::vector<Resource> resources_;
};

TEST_F(WindowsResources, VersionRecordIsExact) {
    const std::vector<Resource> versions = ofType(resources_, RT_VERSION);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].language, JAPANESE);
    const VersionNode root = readVersionNode(versions[0].data, 0);
    EXPECT_EQ(root.key, u"VS_VERSION_INFO");

    const std::string_view fixed = root.value;
    ASSERT_EQ(fixed.size(), 52u);
    EXPECT_EQ(u32(fixed, 0), 0xFEEF04BDu);  // signature
    EXPECT_EQ(u32(fixed, 8), 0x00010000u);   // file version 1.0
    EXPECT_EQ(u32(fixed, 12), 0x00000000u);  // .0.0
    EXPECT_EQ(u32(fixed, 16), 0x00010000u);  // product version 1.0
    EXPECT_EQ(u32(fixed, 20), 0x00000000u);  // .0.0
    EXPECT_EQ(u32(fixed, 28), 0u);           // no flags: not debug, not pre-release
    EXPECT_EQ(u32(fixed, 36), 1u);           // an application

    ASSERT_EQ(root.children.size(), 2u);
    const VersionNode& stringInfo = root.children[0];
    EXPECT_EQ(stringInfo.key, u"StringFileInfo");
    ASSERT_EQ(stringInfo.children.size(), 1u);
    const VersionNode& table = stringInfo.children[0];
    EXPECT_EQ(table.key, u"041104B0");  // Japanese, Unicode
    std::map<std::u16string, std::u16string> strings;
    for (const VersionNode& entry : table.children) {
        EXPECT_TRUE(entry.text);
        strings[entry.key] = textValue(entry);
    }
    EXPECT_EQ(strings.size(), table.children.size()) << "a name appears twice";
    const std::map<std::u16string, std::u16string> expected = {
        {u"ProductName", u"\u30AF\u30AA\u30EA\u30CA"},  // クオリナ
        {u"FileVersion", u"1.00"},
        {u"ProductVersion", u"1.00"},
        {u"InternalName", u"kuorina"},
        {u"OriginalFilename", u"kuorina.exe"},
    };
    EXPECT_EQ(describe(strings), describe(expected));

    const VersionNode& varInfo = root.children[1];
    EXPECT_EQ(varInfo.key, u"VarFileInfo");
    ASSERT_EQ(varInfo.children.size(), 1u);
    EXPECT_EQ(varInfo.children[0].key, u"Translation");
    ASSERT_EQ(varInfo.children[0].value.size(), 4u);
    EXPECT_EQ(u16(varInfo.children[0].value, 0), JAPANESE);
    EXPECT_EQ(u16(varInfo.children[0].value, 2), 1200);
}

// The icon group lists the icon file's three images, and each image
// resource holds that image's bytes unchanged.
TEST_F(WindowsResources, IconGroupHoldsTheIconFile) {
    const std::string ico = readFile(KUORINA_ICO_FILE);
    const std::vector<Resource> groups = ofType(resources_, RT_GROUP_ICON);
    ASSERT_EQ(groups.size(), 1u);
    const std::string_view group = groups[0].data;
    ASSERT_EQ(u16(group, 2), 1);
    ASSERT_EQ(u16(group, 4), 3);
    std::map<std::uint16_t, std::string_view> images;
    for (const Resource& image : ofType(resources_, RT_ICON)) images[*image.name.number] = image.data;

    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::size_t entry = 6 + 14 * i;
        const std::size_t fileEntry = 6 + 16 * i;
        // Width, height, colour count, reserved, planes, bits a pixel and
        // size are those of the file's directory entry.
        EXPECT_EQ(slice(group, entry, 12), slice(ico, fileEntry, 12));
        const std::uint16_t id = u16(group, entry + 12);
        ASSERT_TRUE(images.contains(id));
        EXPECT_TRUE(images[id] == slice(ico, u32(ico, fileEntry + 12), u32(ico, fileEntry + 8)));
    }
    for (const Resource& r : resources_) EXPECT_EQ(r.language, JAPANESE);
}

}  // namespace
}  // namespace kuorina::testing
