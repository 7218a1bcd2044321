/*
 * Checks one predicate against a table of byte strings. It must accept text that is well-formed
 * UTF-8 and holds at least one character outside ASCII, and refuse plain ASCII, empty input and
 * malformed sequences.
 */
#include "platform/text/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace text_tests {
namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool utf8;
};

TEST(IsNonAsciiUtf8, TakesWellFormedUtf8WithAWideCharacterOnly) {
    // Two literals are split because a hex escape swallows the hex digits after it: "\x80b" would
    // be one oversized escape, not byte 0x80 and the letter b.
    const Utf8Case cases[] = {
        {"plain ASCII reads the same either way", "Kite\nkite_a\n", false},
        {"empty", "", false},
        {"two-byte e with diaeresis", "Zo\xC3\xAB\nzoe_p\n", true},
        {"three-byte euro sign", "\xE2\x82\xAC", true},
        {"four-byte character", "\xF0\x9F\x98\x80", true},
        {"single-byte e with diaeresis", "Zo\xEB\nzoe_p\n", false},
        {"a continuation byte alone",
         "a\x80"
         "b",
         false},
        {"a sequence cut at the end", "Zo\xC3", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three-byte form", "\xE0\x80\xAF", false},
        {"surrogate half", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a lead byte then ASCII",
         "\xC3"
         "A",
         false},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(platform::text::IsNonAsciiUtf8(c.bytes), c.utf8) << c.name;
    }
}

}  // namespace
}  // namespace text_tests
