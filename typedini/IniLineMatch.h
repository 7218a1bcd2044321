#pragma once

// How the typed ini reader recognises its lines: the header marker, block header lines, scalar key lines,
// quoted string values and array lines. Pure functions over one line's text (without its CR), so every
// rule can be tested without a file.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace typedini {

// Characters of a block name that the block table keeps; longer names are cut to this length.
inline constexpr std::size_t MaxBlockNameLength = 51;

// The longest array count text, in characters.
inline constexpr std::size_t MaxCountLength = 9;

// The longest array element, in characters.
inline constexpr std::size_t MaxElementLength = 9;

// The white space of the key matching: space, tab, LF, VT, FF and CR (tab to CR are the codes 9 to 13).
inline bool IsWhiteSpace(char c) {
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

// A name or text handed in by a caller as a C string; a null pointer is the empty text.
inline std::string_view NameText(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// The header check: the first line (as read with a limit of 11 characters) holds "KELini".
bool HasHeaderMarker(std::string_view firstLine);

// A block header line is a line whose first character is "[".
bool IsBlockHeader(std::string_view line);

// The name of a block header line: the text after "[" up to the first "]", cut to MaxBlockNameLength
// characters. IniMalformedLine when the line has no "]".
uint32_t BlockNameOf(std::string_view headerLine, std::string& name);

// Sets `keyText` to the key text of a scalar key line: the type code, one space, the key name. The
// string's storage is reused, so a reader that keeps one string allocates nothing per lookup.
void ScalarKeyText(std::string_view typeCode, std::string_view keyName, std::string& keyText);

// When `line` is a key line for `keyText` (its first characters equal keyText without regard to letter
// case, and the first character after them that is not white space is "="), the value: everything after
// the first "=" of the line. Otherwise nothing.
std::optional<std::string_view> ScalarValue(std::string_view line, std::string_view keyText);

// The letter case folding of key matching: A to Z become a to z, every other byte stays as it is.
inline char FoldLetterCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `keyText` is a text the key index can answer: not empty, not ending in white space, without "=".
// A line matches such a text only as its ScalarKeyOf text; other texts can match more (one ending in white
// space matches the line "l a =1" as "l a" does, and one holding "=" can match past the line's first "=").
bool IsSingleKeyText(std::string_view keyText);

// The one key text for which a line can be a scalar key line, among the texts IsSingleKeyText accepts: the
// text before the line's first "=" without the white space that ends it. For such a keyText,
// ScalarValue(line, keyText) holds exactly when keyText equals this text without regard to letter case.
// Nothing when the line has no "=" or only white space before it.
std::optional<std::string_view> ScalarKeyOf(std::string_view line);

// IsSingleKeyText of the key text that ScalarKeyText(typeCode, keyName) makes, without making it: the key
// text is never empty (it holds the space) and ends with the name's last character, or with the space.
inline bool IsSingleKeyText(std::string_view typeCode, std::string_view keyName) {
    const char last = keyName.empty() ? ' ' : keyName.back();
    return !IsWhiteSpace(last) && typeCode.find('=') == std::string_view::npos &&
           keyName.find('=') == std::string_view::npos;
}

// ScalarKeyOf with the value that comes with it: for a single key text equal to `key` without regard to
// letter case, `value` is what ScalarValue(line, keyText) gives (everything after the first "=").
struct ScalarKeyLine {
    std::string_view key;
    std::string_view value;
};
// Inline: the indexing pass of a window asks it of every line.
inline std::optional<ScalarKeyLine> ScalarKeyLineOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t end = equals;
    while (end > 0 && IsWhiteSpace(line[end - 1])) {
        --end;
    }
    if (end == 0) {
        return std::nullopt;
    }
    return ScalarKeyLine{line.substr(0, end), line.substr(equals + 1)};
}

// EqualIgnoringCase from byte `from` on, byte by byte.
bool EqualIgnoringCaseFrom(std::string_view a, std::string_view b, std::size_t from);

// Whether the two texts are equal without regard to letter case (FoldLetterCase). Key texts are short and
// usually spelt alike, so their bytes are compared as they are, eight or four at a time with the last load
// overlapping the ones before it; only from the first group that differs on are letters folded.
inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    const std::size_t size = a.size();
    const char* x = a.data();
    const char* y = b.data();
    // Whether the Word-sized groups of bytes at `at` are the same.
    const auto same = [x, y]<typename Word>(Word, std::size_t at) {
        Word p;
        Word q;
        std::memcpy(&p, x + at, sizeof(Word));
        std::memcpy(&q, y + at, sizeof(Word));
        return p == q;
    };
    const auto same8 = [&same](std::size_t at) { return same(uint64_t{}, at); };
    const auto same4 = [&same](std::size_t at) { return same(uint32_t{}, at); };
    if (size >= 8) {
        std::size_t at = 0;
        for (; at + 8 < size; at += 8) {
            if (!same8(at)) {
                return EqualIgnoringCaseFrom(a, b, at);
            }
        }
        // Bytes before `at` are equal as they are.
        return same8(size - 8) || EqualIgnoringCaseFrom(a, b, at);
    }
    if (size >= 4) {
        return (same4(0) && same4(size - 4)) || EqualIgnoringCaseFrom(a, b, 0);
    }
    for (std::size_t at = 0; at < size; ++at) {
        if (x[at] != y[at]) {
            return EqualIgnoringCaseFrom(a, b, at);
        }
    }
    return true;
}

// Whether `key` equals the key text ScalarKeyText(typeCode, keyName) makes without regard to letter case,
// without making it.
inline bool EqualsKeyTextIgnoringCase(std::string_view key, std::string_view typeCode,
                                      std::string_view keyName) {
    return key.size() == typeCode.size() + 1 + keyName.size() && key[typeCode.size()] == ' ' &&
           EqualIgnoringCase(key.substr(0, typeCode.size()), typeCode) &&
           EqualIgnoringCase(key.substr(typeCode.size() + 1), keyName);
}

// The quoted text of a string value: the characters after its first double quote up to the next one.
// Copies them into `buffer` with a terminating NUL and returns 0. Returns IniMalformedLine when the value
// has no double quote or ends before the closing one, and IniValueTooLong when `capacity` characters were
// copied without meeting the closing quote (no room for the NUL). A value without any double quote leaves
// the buffer untouched; after the other failures it holds an empty text (when capacity allows), never an
// unterminated copy.
uint32_t CopyQuotedText(std::string_view value, char* buffer, uint32_t capacity);

// The length of the quoted text of a string value plus 1 (the capacity it needs), or IniMalformedLine.
uint32_t QuotedTextCapacity(std::string_view value);

// The name text an array line carries for `keyName`: "]", one space, the name.
std::string ArrayNameText(std::string_view keyName);

// Whether `line` holds both the array type code (e.g. "l[") and the name text, anywhere and with regard to
// letter case. A shorter code is found inside a longer one ("l[" in "ul[") and the name text of N inside
// the line of a longer name beginning with N.
bool IsArrayLineFor(std::string_view line, std::string_view arrayCode, std::string_view nameText);

// The declared element count of an array line found by IsArrayLineFor: the text between the end of the
// first occurrence of the type code and the first occurrence of the name text, decimal or hexadecimal
// after "0x". IniCountTooLong for a count text of more than MaxCountLength characters; IniMalformedLine
// when the name text stands before the end of the type code.
uint32_t DeclaredCount(std::string_view line, std::string_view arrayCode, std::string_view nameText,
                       uint32_t& count);

}  // namespace typedini
