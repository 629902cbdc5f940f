// What one game operation did, so the window can show exactly that.
#pragma once

#include <cstdint>

namespace kuorina {

// The shown fields of the game. An operation that assigns one reports it,
// even when the value stays the same, and the window writes it into its
// element; fields it did not assign keep what their elements show.
enum class Field : std::uint16_t {
    CellColour = 1u << 0,
    AnswerColour = 1u << 1,
    AnswerVisible = 1u << 2,
    SwatchColour = 1u << 3,
    StatusText = 1u << 4,
    MissBoxText = 1u << 5,
    TimeBoxText = 1u << 6,
    ClockPeriod = 1u << 7,  // the timer must take the clock's new period
};

class FieldSet {
public:
    constexpr FieldSet() = default;
    constexpr FieldSet(Field field) : bits_(static_cast<std::uint16_t>(field)) {}

    constexpr bool contains(Field field) const { return (bits_ & static_cast<std::uint16_t>(field)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr FieldSet& operator|=(FieldSet other) {
        bits_ = static_cast<std::uint16_t>(bits_ | other.bits_);
        return *this;
    }
    friend constexpr FieldSet operator|(FieldSet a, FieldSet b) { return a |= b; }
    friend constexpr bool operator==(FieldSet, FieldSet) = default;

private:
    std::uint16_t bits_ = 0;
};

constexpr FieldSet operator|(Field a, Field b) { return FieldSet(a) | FieldSet(b); }

// The fields an operation assigned and how many system beeps it asks for
// (a single cell click can ask for two).
struct Outcome {
    FieldSet assigned;
    int beeps = 0;

    Outcome& operator|=(const Outcome& other) {
        assigned |= other.assigned;
        beeps += other.beeps;
        return *this;
    }
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

}  // namespace kuorina
