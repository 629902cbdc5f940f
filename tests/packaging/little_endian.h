// Reads the little-endian fields of the Windows file formats out of a byte
// string; a read past the end throws, so a truncated file fails its test.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kuorina::testing {

inline std::uint32_t readLittleEndian(std::string_view bytes, std::size_t at, int size) {
    if (at > bytes.size() || bytes.size() - at < static_cast<std::size_t>(size))
        throw std::out_of_range("read past the end at " + std::to_string(at));
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

inline std::uint8_t u8(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(readLittleEndian(bytes, at, 1));
}
inline std::uint16_t u16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(readLittleEndian(bytes, at, 2));
}
inline std::uint32_t u32(std::string_view bytes, std::size_t at) { return readLittleEndian(bytes, at, 4); }

inline std::string_view slice(std::string_view bytes, std::size_t at, std::size_t size) {
    if (at > bytes.size() || bytes.size() - at < size) throw std::out_of_range("slice past the end");
    return bytes.substr(at, size);
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kuorina::testing
