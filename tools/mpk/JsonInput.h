#pragma once

// Reading a JSON document that a user wrote (a mission for build, a manifest for pack): a syntax error is
// named by its line and column, with what was found and what was expected there. A zero byte, nesting
// deeper than kMaxJsonDepth, more than kMaxJsonValues values and a number no double holds are errors of
// the same form.

#include <nlohmann/json.hpp>
#include <string>

namespace mpk {

// The deepest nesting of arrays and objects a document may have: the documents of mpk nest four levels
// deep, and the parsed form of a deep nest takes about 70 times its text.
inline constexpr std::size_t kMaxJsonDepth = 64;
// The most values a document may hold: a mission has a few hundred, a manifest six per packet. Parsed, so
// many values take about 100 MiB, whatever the text's size.
inline constexpr std::size_t kMaxJsonValues = std::size_t{1} << 20;

// Parses `text` into `json`. Returns false with "line L, column C: <what is wrong>; expected <what>" in
// `error` when it is no JSON document. Lines count from 1 at each line feed; columns count characters
// (UTF-8 sequences as one) from 1.
bool ParseJsonText(const std::string& text, nlohmann::json& json, std::string& error);

// The line and column of the byte at `offset` of `text` (0-based; an offset at or past the end names the
// place just after the last character).
void LineAndColumn(const std::string& text, std::size_t offset, std::size_t& line, std::size_t& column);

}  // namespace mpk
