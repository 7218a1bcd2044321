// The array readers of TypedIniFile and their count queries.

#include <string>

#include "typedini/IniBlockLines.h"
#include "typedini/IniConverters.h"
#include "typedini/IniLineMatch.h"
#include "typedini/TypedIniFile.h"

namespace typedini {

namespace {

// Finds the array line of `arrayCode` and `keyName` in the selected block and reads its declared count.
// On success `lines` stands on the array line.
uint32_t FindArrayLine(typedini::IniBlockLines& lines, std::string_view arrayCode, const char* keyName,
                       uint32_t& count) {
    // Built once, before the walk, since it does not change from line to line. For the key Ids the
    // searched text is "] Ids", which follows the count in "l[3] Ids=1,2,3,".
    const std::string nameText = typedini::ArrayNameText(typedini::NameText(keyName));
    while (lines.Next()) {
        if (typedini::IsArrayLineFor(lines.Line(), arrayCode, nameText)) {
            // The first matching line decides. If its count cannot be read, that status is
            // returned and no later line of the same name is tried.
            return typedini::DeclaredCount(lines.Line(), arrayCode, nameText, count);
        }
    }
    return IniKeyNotFound;
}

// Each call starts a fresh walk at the block's start, so no read depends on where an earlier one
// stopped. With no block selected, start and end are both 0.
typedini::IniBlockLines SelectedBlockLines(TypedIniFile& file) {
    return typedini::IniBlockLines(file, file.CurrentBlockStart(),
                                   file.CurrentBlockStart() + file.CurrentBlockLength());
}

// Shared body of the value readers: finds the line, checks the count against `capacity`, then
// converts token by token. The element type, `arrayCode` and `convert` must belong together, as
// nothing here compares them.
template <typename Element>
uint32_t ReadArray(TypedIniFile& file, std::string_view arrayCode, const char* keyName, Element* elements,
                   uint32_t capacity, Element (*convert)(std::string_view)) {
    typedini::IniBlockLines lines = SelectedBlockLines(file);
    uint32_t count = 0;
    const uint32_t status = FindArrayLine(lines, arrayCode, keyName, count);
    if (status != 0) {
        return status;
    }
    // Tested before the first store, so the loop below cannot write past `elements`. The
    // comparison is unsigned: a count of -1 is 4294967295 here and fails for a smaller capacity.
    if (count > capacity) {
        return IniArrayTooLarge;
    }
    std::string_view line = lines.Line();
    const std::size_t equals = line.find('=');
    // Reached for a count of 0 too, so even an empty array needs its "=".
    if (equals == std::string_view::npos) {
        return IniMalformedLine;
    }
    std::size_t cursor = equals + 1;
    // The extra character holds the NUL, which ends the text when `token` becomes the string_view
    // that `convert` takes.
    char token[typedini::MaxElementLength + 1];
    // `stored` advances only when an element is stored, so moving to another line costs nothing.
    // With l[3], "1,2," followed by a line "3," gives stored = 2, one line change, then 3. Tokens
    // beyond the count are never read.
    for (uint32_t stored = 0; stored < count;) {
        const uint32_t tokenStatus = typedini::NextToken(line, cursor, token, typedini::MaxElementLength);
        if (tokenStatus == IniEndOfLine) {
            // The elements go on in the next line of the block.
            if (!lines.Next()) {
                return IniArrayTooShort;
            }
            line = lines.Line();
            // A continuation line has no name or "=" to skip, so its elements begin at the first
            // character.
            cursor = 0;
            continue;
        }
        if (tokenStatus != 0) {
            return tokenStatus;
        }
        elements[stored++] = convert(token);
    }
    return 0;
}

// Count and status share one result, so callers test it with IsIniFailure before using it as a
// size. Unlike the value readers, it does not look for "=".
uint32_t ReadArrayCount(TypedIniFile& file, std::string_view arrayCode, const char* keyName) {
    typedini::IniBlockLines lines = SelectedBlockLines(file);
    uint32_t count = 0;
    const uint32_t status = FindArrayLine(lines, arrayCode, keyName, count);
    if (status != 0) {
        return status;
    }
    // A count with the high bit set would read as one of the statuses.
    return IsIniFailure(count) ? IniMalformedLine : count;
}

}  // namespace

uint32_t TypedIniFile::ReadKeyFloatArray(const char* keyName, float* elements, uint32_t capacity) {
    return ReadArray<float>(*this, "f[", keyName, elements, capacity, typedini::TextToFloat);
}
uint32_t TypedIniFile::ReadKeyLongArray(const char* keyName, int32_t* elements, uint32_t capacity) {
    return ReadArray<int32_t>(*this, "l[", keyName, elements, capacity, typedini::TextToLong);
}
uint32_t TypedIniFile::ReadKeyULongArray(const char* keyName, uint32_t* elements, uint32_t capacity) {
    return ReadArray<uint32_t>(*this, "ul[", keyName, elements, capacity, typedini::TextToULong);
}
// "s[" also occurs in "us[", so an earlier us[ line of that name is the one read.
uint32_t TypedIniFile::ReadKeyShortArray(const char* keyName, int16_t* elements, uint32_t capacity) {
    return ReadArray<int16_t>(*this, "s[", keyName, elements, capacity, typedini::TextToShort);
}
uint32_t TypedIniFile::ReadKeyUShortArray(const char* keyName, uint16_t* elements, uint32_t capacity) {
    return ReadArray<uint16_t>(*this, "us[", keyName, elements, capacity, typedini::TextToUShort);
}
uint32_t TypedIniFile::ReadKeyCharArray(const char* keyName, int8_t* elements, uint32_t capacity) {
    return ReadArray<int8_t>(*this, "c[", keyName, elements, capacity, typedini::TextToChar);
}
uint32_t TypedIniFile::ReadKeyUCharArray(const char* keyName, uint8_t* elements, uint32_t capacity) {
    return ReadArray<uint8_t>(*this, "uc[", keyName, elements, capacity, typedini::TextToUChar);
}

// Each count query passes the same code as its value reader, so both settle on the same line and
// the count is a sufficient capacity.
uint32_t TypedIniFile::ReadKeyFloatArrayCount(const char* keyName) {
    return ReadArrayCount(*this, "f[", keyName);
}
uint32_t TypedIniFile::ReadKeyLongArrayCount(const char* keyName) {
    return ReadArrayCount(*this, "l[", keyName);
}
uint32_t TypedIniFile::ReadKeyULongArrayCount(const char* keyName) {
    return ReadArrayCount(*this, "ul[", keyName);
}
uint32_t TypedIniFile::ReadKeyShortArrayCount(const char* keyName) {
    return ReadArrayCount(*this, "s[", keyName);
}
uint32_t TypedIniFile::ReadKeyUShortArrayCount(const char* keyName) {
    return ReadArrayCount(*this, "us[", keyName);
}
uint32_t TypedIniFile::ReadKeyCharArrayCount(const char* keyName) {
    return ReadArrayCount(*this, "c[", keyName);
}
uint32_t TypedIniFile::ReadKeyUCharArrayCount(const char* keyName) {
    return ReadArrayCount(*this, "uc[", keyName);
}

}  // namespace typedini
