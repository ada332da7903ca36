// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystore/JsonMembers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace glint {
namespace {

using Json = nlohmann::json;

// JSON allows just these four between tokens; std::isspace would also take a form feed.
bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

size_t SkipSpace(const std::string& bytes, size_t at) {
    while (at < bytes.size() && IsJsonSpace(bytes[at])) {
        ++at;
    }
    return at;
}

// Just past the string that starts at `at` (its opening quote).
size_t SkipString(const std::string& bytes, size_t at) {
    for (++at; at < bytes.size(); ++at) {
        // Steps over the escaped character, so that the quote in `\"` does not end the string.
        // NestingDepth calls this on unchecked text, where a string may never close; the size test
        // then ends the loop.
        if (bytes[at] == '\\') {
            ++at;
        } else if (bytes[at] == '"') {
            return at + 1;
        }
    }
    return at;
}

// The deepest nesting of objects and arrays, counted before the parser sees the text.
int NestingDepth(const std::string& bytes) {
    int depth = 0;
    int deepest = 0;
    for (size_t at = 0; at < bytes.size();) {
        const char c = bytes[at];
        // Brackets inside strings are text, not nesting: `["[["]` has depth 1. Whether brackets
        // match is left to the parser.
        if (c == '"') {
            at = SkipString(bytes, at);
            continue;
        }
        if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
        ++at;
    }
    return deepest;
}

// Just past the value that starts at `at`, in text already known to be valid JSON.
size_t SkipValue(const std::string& bytes, size_t at) {
    if (bytes[at] == '"') {
        return SkipString(bytes, at);
    }
    // A number, true, false or null has no closing mark, so it runs up to the next separator,
    // closing bracket or space.
    if (bytes[at] != '{' && bytes[at] != '[') {
        while (at < bytes.size() && bytes[at] != ',' && bytes[at] != '}' && bytes[at] != ']' &&
               !IsJsonSpace(bytes[at])) {
            ++at;
        }
        return at;
    }
    int depth = 0;
    while (at < bytes.size()) {
        const char c = bytes[at];
        if (c == '"') {
            at = SkipString(bytes, at);
            continue;
        }
        // In `{"a":[1]}` the depth goes 1, 2, 1, 0, and the scan stops just past the last brace.
        // Both kinds of bracket share one counter, which is enough because valid JSON pairs them
        // correctly.
        depth += c == '{' || c == '[' ? 1 : 0;
        depth -= c == '}' || c == ']' ? 1 : 0;
        ++at;
        if (depth == 0) {
            break;
        }
    }
    return at;
}

// Where the JSON breaks, for the user.
std::string DescribeInvalid(const std::string& bytes) {
    try {
        const Json parsed = Json::parse(bytes);
        (void)parsed;
    } catch (const Json::parse_error& failure) {
        // `byte` counts from 1 and points at the character that broke the parse.
        const size_t offset =
            std::min<size_t>(failure.byte > 0 ? failure.byte - 1 : 0, bytes.size());
        size_t line = 1;
        size_t column = 1;
        for (size_t i = 0; i < offset; ++i) {
            column = bytes[i] == '\n' ? 1 : column + 1;
            line += bytes[i] == '\n' ? 1 : 0;
        }
        return "it is not valid JSON at line " + std::to_string(line) + ", column " +
               std::to_string(column);
    } catch (const std::exception&) {
    }
    return "it holds no JSON object";
}

}  // namespace

// Validates the whole text first, then cuts it up by position. The loop reads `bytes[at]` without
// bounds checks and relies on the accepted syntax to end at the closing brace, so the checks must
// stay ahead of it.
Expected<std::vector<JsonMember>> SplitJsonObject(const std::string& bytes) {
    std::vector<JsonMember> members;
    // Answered before the parser is asked, as it rejects empty text.
    if (bytes.empty()) {
        return members;
    }
    if (NestingDepth(bytes) > MaxJsonDepth) {
        return Failure("it nests values deeper than " + std::to_string(MaxJsonDepth) + " levels");
    }
    if (!Json::accept(bytes)) {
        return Failure(DescribeInvalid(bytes));
    }
    size_t at = SkipSpace(bytes, 0);
    if (bytes[at] != '{') {
        return Failure("it holds no JSON object");
    }
    at = SkipSpace(bytes, at + 1);
    while (bytes[at] != '}') {
        JsonMember member;
        const size_t nameEnd = SkipString(bytes, at);
        member.nameText = bytes.substr(at, nameEnd - at);
        member.name = Json::parse(member.nameText).get<std::string>();
        // For `"a" : 1` the name ends at 3, the inner skip finds the colon at 4, and the outer one
        // goes from 5 to the value at 6.
        at = SkipSpace(bytes, SkipSpace(bytes, nameEnd) + 1);  // past the colon
        const size_t valueEnd = SkipValue(bytes, at);
        member.valueText = bytes.substr(at, valueEnd - at);
        members.push_back(std::move(member));
        at = SkipSpace(bytes, valueEnd);
        if (bytes[at] == ',') {
            at = SkipSpace(bytes, at + 1);
        }
    }
    return members;
}

// Adds no quotes or escapes: `nameText` and `valueText` must already be valid JSON. A value that
// spans lines keeps its own line breaks and indentation.
std::string JoinJsonObject(const std::vector<JsonMember>& members) {
    if (members.empty()) {
        return "{}\n";
    }
    std::string text = "{\n";
    for (size_t i = 0; i < members.size(); ++i) {
        text += "    " + members[i].nameText + ": " + members[i].valueText;
        text += i + 1 < members.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

}  // namespace glint
