// Reads only the chunk headers of the wave file: the "fmt " chunk's bytes
// per second and the "data" chunk's size give the length.
#include "wave_length.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace kuorina {
namespace {

constexpr wchar_t DEFAULT_SOUND_KEY[] = L"AppEvents\\Schemes\\Apps\\.Default\\.Default\\.Current";
// Enough for the header chunks of any wave file Windows ships.
constexpr std::size_t HEADER_BYTES = 4096;

std::uint32_t littleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool isTag(const std::uint8_t* bytes, const char* tag) { return std::memcmp(bytes, tag, 4) == 0; }

// The sound's file, as the scheme names it: a full path, or a file of the
// system's Media folder.
std::wstring defaultSoundFile() {
    std::array<wchar_t, MAX_PATH> file{};
    DWORD size = static_cast<DWORD>(file.size() * sizeof(wchar_t));
    // RRF_RT_REG_SZ takes a REG_EXPAND_SZ too, with its variables expanded.
    if (RegGetValueW(HKEY_CURRENT_USER, DEFAULT_SOUND_KEY, nullptr, RRF_RT_REG_SZ, nullptr, file.data(), &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    std::wstring path(file.data());
    if (path.empty() || path.find(L'\\') != std::wstring::npos) return path;
    std::array<wchar_t, MAX_PATH> windows{};
    const UINT length = GetWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size()));
    if (length == 0 || length >= windows.size()) return {};
    return std::wstring(windows.data(), length) + L"\\Media\\" + path;
}

}  // namespace

std::optional<DWORD> waveMilliseconds(std::span<const std::uint8_t> start) {
    if (start.size() < 12 || !isTag(start.data(), "RIFF") || !isTag(start.data() + 8, "WAVE")) return std::nullopt;
    std::uint32_t bytesPerSecond = 0;
    for (std::size_t at = 12; at + 8 <= start.size();) {
        const std::uint8_t* chunk = start.data() + at;
        const std::uint32_t size = littleEndian32(chunk + 4);
        if (isTag(chunk, "fmt ") && size >= 12 && at + 20 <= start.size()) bytesPerSecond = littleEndian32(chunk + 16);
        if (isTag(chunk, "data")) {
            if (bytesPerSecond == 0) return std::nullopt;
            return static_cast<DWORD>((static_cast<std::uint64_t>(size) * 1000 + bytesPerSecond - 1) / bytesPerSecond);
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

DWORD defaultBeepMilliseconds() {
    const std::wstring file = defaultSoundFile();
    if (file.empty()) return USUAL_BEEP_MILLISECONDS;
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return USUAL_BEEP_MILLISECONDS;
    std::array<std::uint8_t, HEADER_BYTES> header{};
    DWORD read = 0;
    const BOOL ok = ReadFile(handle, header.data(), static_cast<DWORD>(header.size()), &read, nullptr);
    CloseHandle(handle);
    if (!ok) return USUAL_BEEP_MILLISECONDS;
    const auto length = waveMilliseconds(std::span(header.data(), read));
    return length ? std::min(*length, LONGEST_BEEP_WAIT_MILLISECONDS) : USUAL_BEEP_MILLISECONDS;
}

}  // namespace kuorina
