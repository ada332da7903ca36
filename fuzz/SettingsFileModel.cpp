// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/SettingsFileModel.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

namespace glint::fuzz {

// Predicts what loading a settings file should make of given bytes. ModelSettingsFile runs the
// JSON library's event parser over them with a Collector, which keeps a nesting depth and records
// the type, text and repeat count of the values directly inside the outer object. If the file as a
// whole is readable, the known names below are then looked up in that record, and those present
// but unfit are listed. A known name that is absent is not reported.
const std::vector<std::string> KnownTextNames = {"XN", "CM", "CH", "DD", "LR", "M1", "M2",
                                                 "M3", "SF", "ST", "AG", "LA", "LO", "MD"};
const std::vector<std::string> KnownNumberNames = {"IT", "PB", "PL", "PS", "RT", "R1", "R2", "R3",
                                                   "ZM", "UN", "SD", "SM", "SY", "SH", "SN", "SS",
                                                   "ED", "EM", "EY", "EH", "EN", "ES", "AC"};

namespace {

using Json = nlohmann::json;
constexpr int DeepestNesting = 64;
constexpr size_t LargestFile = 1024 * 1024;
constexpr size_t LongestText = 256;

enum class Kind { Text, Number, Other };

// What was seen under one top-level name. After a repeat, kind and text may come from different
// occurrences, which does no harm because a count other than 1 already makes the name unusable.
struct Member {
    Kind kind = Kind::Other;
    std::string text;
    int count = 0;
};

// Plain digits with an optional sign, within 32 bits.
bool IsPlainNumber(const std::string& text) {
    size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Rejects an empty text and a lone sign. Leading zeros count towards the 30 digits, a length
    // whose value stays far inside the range of long double, so stold cannot throw.
    if (start == text.size() || text.size() - start > 30) {
        return false;
    }
    for (size_t i = start; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    const long double value = std::stold(text);
    // "-2147483648" passes, "2147483648" does not.
    return value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}

// Notes the kind of each value of the outer object and the deepest nesting.
class Collector : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Scalar(Kind::Other); }
    bool boolean(bool) override { return Scalar(Kind::Other); }
    // The parser reports negative integers here and the others through number_unsigned; integers
    // too large for 64 bits arrive as number_float and so count as Other.
    bool number_integer(number_integer_t value) override {
        return Scalar(value >= std::numeric_limits<int32_t>::min() &&
                              value <= std::numeric_limits<int32_t>::max()
                          ? Kind::Number
                          : Kind::Other);
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Scalar(value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          ? Kind::Number
                          : Kind::Other);
    }
    bool number_float(number_float_t, const string_t&) override { return Scalar(Kind::Other); }
    bool string(string_t& value) override {
        if (depth == 1) {
            members[current].kind = Kind::Text;
            members[current].text = value;
        }
        return true;
    }
    bool binary(binary_t&) override { return Scalar(Kind::Other); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& value) override {
        if (depth == 1) {
            current = value;
            ++members[current].count;
            // The value's own event follows and sets the real kind, so key must come first.
            members[current].kind = Kind::Other;
            names.push_back(value);
        }
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // Stops the parse and makes sax_parse return false.
        return false;
    }

    int depth = 0;
    int deepest = 0;
    bool outerIsObject = false;
    std::map<std::string, Member> members;
    std::vector<std::string> names;

private:
    // Depth 1 means directly inside the outer value; anything deeper leaves the record alone.
    bool Scalar(Kind kind) {
        if (depth == 1) {
            members[current].kind = kind;
        }
        return true;
    }
    bool Open(bool object) {
        if (depth == 0) {
            outerIsObject = object;
        } else if (depth == 1) {
            // An object or array as a value fits neither a text nor a number.
            members[current].kind = Kind::Other;
        }
        // Counts the outer object as well: {"IT":[1]} reaches 2.
        deepest = std::max(deepest, ++depth);
        return true;
    }
    bool Close() {
        --depth;
        return true;
    }

    std::string current;
};

}  // namespace

SettingsFileModel ModelSettingsFile(const std::string& bytes) {
    SettingsFileModel model;
    if (bytes.empty()) {
        // An empty file counts as readable, with no names and nothing unusable.
        return model;
    }
    Collector collector;
    // The size is tested first, so an oversized file is never parsed.
    const bool parsed = bytes.size() <= LargestFile && Json::sax_parse(bytes, &collector);
    if (!parsed || !collector.outerIsObject || collector.deepest > DeepestNesting) {
        model.unreadable = true;
        return model;
    }
    model.names = collector.names;
    const auto note = [&](const std::string& name, bool number) {
        const auto found = collector.members.find(name);
        if (found == collector.members.end()) {
            return;
        }
        const Member& member = found->second;
        const bool usable =
            member.count == 1 &&
            (number ? member.kind == Kind::Number ||
                          (member.kind == Kind::Text && IsPlainNumber(member.text))
                    : member.kind == Kind::Text && member.text.size() <= LongestText) &&
            member.text.find('\0') == std::string::npos;
        if (!usable) {
            model.unusable.push_back(name);
        }
    };
    // Unusable names therefore come out in the order of these lists, texts first, not in file
    // order.
    for (const std::string& name : KnownTextNames) {
        note(name, false);
    }
    for (const std::string& name : KnownNumberNames) {
        note(name, true);
    }
    return model;
}

}  // namespace glint::fuzz
