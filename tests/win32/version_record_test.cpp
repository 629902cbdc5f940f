// What Windows reads from the built kuorina.exe: its version record through
// the version API, its manifest and its icon group through the resource API.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kuorina::testing {
namespace {

constexpr WORD JAPANESE = 0x0411;
constexpr WORD UNICODE_CODE_PAGE = 1200;

class VersionRecord : public ::testing::Test {
protected:
    void SetUp() override {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(KUORINA_EXE_FILE, &ignored);
        ASSERT_GT(size, 0u) << "no version record in " << KUORINA_EXE_FILE << ", error " << GetLastError();
        record_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(KUORINA_EXE_FILE, 0, size, record_.data()));
    }

    // The value at `path` in the record, or nullptr if it has none.
    const void* value(const wchar_t* path, UINT* length = nullptr) {
        void* found = nullptr;
        UINT size = 0;
        if (!VerQueryValueW(record_.data(), path, &found, &size)) return nullptr;
        if (length != nullptr) *length = size;
        return found;
    }

    std::vector<unsigned char> record_;
};

TEST_F(VersionRecord, FixedInfoNamesVersionOneOfAnApplication) {
    UINT length = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value(L"\\", &length));
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));  // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);              // .0.0
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);  // not debug, not pre-release
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionRecord, HasOneTranslationJapaneseUnicode) {
    UINT length = 0;
    const auto* translation = static_cast<const WORD*>(value(L"\\VarFileInfo\\Translation", &length));
    ASSERT_NE(translation, nullptr);
    ASSERT_EQ(length, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], JAPANESE);
    EXPECT_EQ(translation[1], UNICODE_CODE_PAGE);
}

TEST_F(VersionRecord, StringTableHoldsExactlyTheProgramsNames) {
    struct Entry {
        const wchar_t* name;
        const wchar_t* expected;  // nullptr: the record must not have it
    };
    // The five names of the record, and the others Explorer shows that it
    // must not carry.
    const Entry entries[] = {
        {L"ProductName", L"\u30AF\u30AA\u30EA\u30CA"},  // クオリナ
        {L"FileVersion", L"1.00"},
        {L"ProductVersion", L"1.00"},
        {L"InternalName", L"kuorina"},
        {L"OriginalFilename", L"kuorina.exe"},
        {L"FileDescription", nullptr},
        {L"CompanyName", nullptr},
        {L"LegalCopyright", nullptr},
        {L"LegalTrademarks", nullptr},
        {L"Comments", nullptr},
        {L"PrivateBuild", nullptr},
        {L"SpecialBuild", nullptr},
    };
    for (const Entry& entry : entries) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + entry.name;
        SCOPED_TRACE(::testing::PrintToString(std::wstring(entry.name)));
        UINT length = 0;
        const auto* text = static_cast<const wchar_t*>(value(path.c_str(), &length));
        if (entry.expected == nullptr) {
            EXPECT_EQ(text, nullptr);
            continue;
        }
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring_view(text), std::wstring_view(entry.expected));
    }
}

// The program's own resources, read as Windows reads them from the file.
class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryExW(KUORINA_EXE_FILE, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << "cannot open " << KUORINA_EXE_FILE << ", error " << GetLastError();
    }
    void TearDown() override {
        if (module_ != nullptr) FreeLibrary(module_);
    }

    // The bytes of resource `id` of `type`; empty if it is missing.
    std::string_view resource(const wchar_t* type, int id) const {
        HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
        if (found == nullptr) return {};
        HGLOBAL loaded = LoadResource(module_, found);
        if (loaded == nullptr) return {};
        return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module_, found)};
    }

    HMODULE module_ = nullptr;
};

TEST_F(ProgramResources, ManifestAsksForPerMonitorV2AndCommonControls6) {
    const std::string_view manifest = resource(RT_MANIFEST, 1);  // the one read at start-up
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find(">PerMonitorV2"), std::string_view::npos);
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string_view::npos);
    EXPECT_NE(manifest.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"),
              std::string_view::npos);
    EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string_view::npos);  // Windows 10 and 11
}

// The shell's icon: group 1 with the three images of the icon file, each
// image present beside it.
TEST_F(ProgramResources, IconGroupListsThreeImages) {
    const std::string_view group = resource(RT_GROUP_ICON, 1);
    ASSERT_GE(group.size(), 6u);
    auto word = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(group[at]) |
                                     static_cast<unsigned char>(group[at + 1]) << 8);
    };
    EXPECT_EQ(word(2), 1u);  // icons, not cursors
    ASSERT_EQ(word(4), 3u);
    ASSERT_EQ(group.size(), 6u + 3 * 14);
    struct Image {
        unsigned width, height, colours;
    };
    const Image expected[] = {{32, 32, 2}, {32, 32, 16}, {16, 16, 16}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::size_t entry = 6 + 14 * i;
        const Image image{static_cast<unsigned char>(group[entry]), static_cast<unsigned char>(group[entry + 1]),
                          static_cast<unsigned char>(group[entry + 2])};
        EXPECT_EQ(image.width, expected[i].width);
        EXPECT_EQ(image.height, expected[i].height);
        EXPECT_EQ(image.colours, expected[i].colours);
        EXPECT_FALSE(resource(RT_ICON, static_cast<int>(word(entry + 12))).empty());
    }
    EXPECT_NE(LoadImageW(module_, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0), nullptr);
}

}  // namespace
}  // namespace kuorina::testing
