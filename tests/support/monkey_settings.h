// How long a monkey test runs and from which seed: KUORINA_MONKEY_SEED and
// KUORINA_MONKEY_EVENTS replay or lengthen a run that the log printed.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace kuorina::testing {

inline std::uint32_t monkeySeed(std::uint32_t otherwise) {
    const char* text = std::getenv("KUORINA_MONKEY_SEED");
    return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0)) : otherwise;
}

inline int monkeyEvents(int otherwise) {
    const char* text = std::getenv("KUORINA_MONKEY_EVENTS");
    return text != nullptr ? std::atoi(text) : otherwise;
}

}  // namespace kuorina::testing
