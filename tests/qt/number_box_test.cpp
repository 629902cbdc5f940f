// The number box as the Qt window reads it: full-width text typed through a
// Japanese input method, folded by Qt, reads as the number the player meant.
#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <string>
#include <type_traits>

#include "case_names.h"
#include "number_box.h"
#include "typed_number_cases.h"

// Shows a failing text as text; QString lives in the global namespace.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kuorina::testing {

void PrintTo(const TypedNumber& c, std::ostream* out) { *out << '"' << c.typed << '"'; }
void PrintTo(const TypedStep& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

// Names each case by what was typed, spelled out.
template <typename Case>
std::string typedName(const ::testing::TestParamInfo<Case>& info) {
    if constexpr (std::is_same_v<Case, const char*>) {
        return case_names::spelledAsName(info.param);
    } else {
        return case_names::spelledAsName(info.param.typed);
    }
}

class QtNumberBoxReading : public ::testing::TestWithParam<TypedNumber> {};

TEST_P(QtNumberBoxReading, GivesTheNumberThePlayerMeant) {
    EXPECT_EQ(numberFromBoxText(QString::fromUtf8(GetParam().typed)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(FullWidth, QtNumberBoxReading, ::testing::ValuesIn(TYPED_NUMBERS), typedName<TypedNumber>);

class QtNumberBoxNoNumber : public ::testing::TestWithParam<const char*> {};

TEST_P(QtNumberBoxNoNumber, NamesNoNumber) {
    EXPECT_EQ(numberFromBoxText(QString::fromUtf8(GetParam())), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(FullWidth, QtNumberBoxNoNumber, ::testing::ValuesIn(TYPED_NO_NUMBERS),
                         typedName<const char*>);

class QtNumberBoxStepping : public ::testing::TestWithParam<TypedStep> {};

TEST_P(QtNumberBoxStepping, GivesTheNewBoxText) {
    const QString typed = QString::fromUtf8(GetParam().typed);
    EXPECT_EQ(boxTextSteppedUp(typed), QString::fromUtf8(GetParam().up));
    EXPECT_EQ(boxTextSteppedDown(typed), QString::fromUtf8(GetParam().down));
}

INSTANTIATE_TEST_SUITE_P(FullWidth, QtNumberBoxStepping, ::testing::ValuesIn(TYPED_STEPS), typedName<TypedStep>);

}  // namespace kuorina::testing
