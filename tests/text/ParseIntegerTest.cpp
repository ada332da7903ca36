// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/ParseInteger.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace glint {
namespace {

// Checks ParseInteger against a table of texts. An optional sign followed by ASCII digits gives a
// number, and other text gives nullopt. A number beyond int64_t is no failure: it gives the
// nearest limit.
constexpr int64_t Largest = 9223372036854775807;  // 2^63 - 1
// Worked out from Largest because 9223372036854775808 without its minus sign does not fit int64_t.
constexpr int64_t Smallest = -Largest - 1;

TEST(ParseInteger, ReadsASignAndDigitsAndNothingElse) {
    // The text is a std::string so that the case with a null byte keeps its three characters; read
    // as a C string it would end after the 1 and look valid.
    const struct {
        std::string text;
        std::optional<int64_t> value;
    } cases[] = {
        {"0", 0},
        {"65535", 65535},
        {"+5", 5},
        {"-5", -5},
        {"-007", -7},
        {"-0", 0},  // the dialog refuses a signed zero itself
        {"+00", 0},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"--5", std::nullopt},
        {"+-5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"\t5", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"12a", std::nullopt},
        {std::string{'1', '\0', '2'}, std::nullopt},
        {"\xD9\xA3", std::nullopt},  // ARABIC-INDIC DIGIT THREE is no decimal digit here
        {"9223372036854775807", Largest},
        {"-9223372036854775808", Smallest},
        {"9223372036854775808", Largest},
        {"-9223372036854775809", Smallest},
        {"+99999999999999999999999", Largest},
        {"-99999999999999999999999", Smallest},
        {"00000000000000000000000000012", 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace glint
