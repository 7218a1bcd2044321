// The scalar and string readers of TypedIniFile.

#include <string>

#include "typedini/IniBlockLines.h"
#include "typedini/IniLineMatch.h"
#include "typedini/TypedIniFile.h"

namespace typedini {

bool TypedIniFile::FindScalarValue(std::string_view typeCode, const char* keyName) {
    const std::string_view name = typedini::NameText(keyName);
    if (useKeyIndex_) {
        bool found = false;
        if (LookUpKeyLine(typeCode, name, found)) {
            return found;
        }
    }
    typedini::ScalarKeyText(typeCode, name, keyText_);
    const bool found = ScanScalarValue(keyText_, valueText_);
    value_ = valueText_;
    return found;
}

bool TypedIniFile::LookUpKeyLine(std::string_view typeCode, std::string_view keyName, bool& found) {
    if (!keyLinesReady_ || !IsMemoryBacked()) {
        return false;
    }
    typedini::IniKeyLines::Answer answer;
    if (!keyLines_.Find(typeCode, keyName, answer)) {
        return false;
    }
    PlaceAfterLine(answer.lineStart, answer.next);
    found = answer.found;
    value_ = answer.value;
    return true;
}

void TypedIniFile::PlaceAfterLine(uint32_t lineStart, uint32_t next) {
    if (Seek(static_cast<int32_t>(next), 0) == 0) {
        return;
    }
    // Only the last line of data without its CR ends past the end, where no seek goes; reading that line
    // again puts the position there.
    Seek(static_cast<int32_t>(lineStart), 0);
    std::string_view line;
    ReadLineInPlace(line, typedini::MaxLineLength);
}

bool TypedIniFile::ScanScalarValue(std::string_view keyText, std::string& value) {
    typedini::IniBlockLines lines(*this, currentBlockStart_, currentBlockStart_ + currentBlockLength_);
    while (lines.Next()) {
        if (const auto found = typedini::ScalarValue(lines.Line(), keyText)) {
            value.assign(*found);
            return true;
        }
    }
    return false;
}

namespace {

// The common shape of the scalar readers: a missing key stores 0. `text` is taken by reference: it is the
// reader's value_, which the lookup beside it in the same call sets.
template <typename Value, typename Convert>
uint32_t StoreScalar(bool found, const std::string_view& text, Value& value, Convert convert) {
    value = found ? convert(text) : Value{};
    return found ? 0 : IniKeyNotFound;
}

}  // namespace

uint32_t TypedIniFile::ReadKeyFloat(const char* keyName, float& value) {
    return StoreScalar(FindScalarValue("f", keyName), value_, value, typedini::TextToFloat);
}

uint32_t TypedIniFile::ReadKeyLong(const char* keyName, int32_t& value) {
    return StoreScalar(FindScalarValue("l", keyName), value_, value, typedini::TextToLong);
}

uint32_t TypedIniFile::ReadKeyBool(const char* keyName, int32_t& value) {
    return StoreScalar(FindScalarValue("b", keyName), value_, value, typedini::TextToBool);
}

uint32_t TypedIniFile::ReadKeyShort(const char* keyName, int16_t& value) {
    return StoreScalar(FindScalarValue("s", keyName), value_, value, typedini::TextToShort);
}

uint32_t TypedIniFile::ReadKeyChar(const char* keyName, int8_t& value) {
    return StoreScalar(FindScalarValue("c", keyName), value_, value, typedini::TextToChar);
}

uint32_t TypedIniFile::ReadKeyULong(const char* keyName, uint32_t& value) {
    return StoreScalar(FindScalarValue("ul", keyName), value_, value, typedini::TextToULong);
}

uint32_t TypedIniFile::ReadKeyUShort(const char* keyName, uint16_t& value) {
    return StoreScalar(FindScalarValue("us", keyName), value_, value, typedini::TextToUShort);
}

uint32_t TypedIniFile::ReadKeyUChar(const char* keyName, uint8_t& value) {
    return StoreScalar(FindScalarValue("uc", keyName), value_, value, typedini::TextToUChar);
}

uint32_t TypedIniFile::ReadKeyString(const char* keyName, char* buffer, uint32_t capacity) {
    if (!FindScalarValue("st", keyName)) {
        return IniKeyNotFound;
    }
    return typedini::CopyQuotedText(value_, buffer, capacity);
}

uint32_t TypedIniFile::ReadKeyStringLength(const char* keyName) {
    if (!FindScalarValue("st", keyName)) {
        return IniKeyNotFound;
    }
    return typedini::QuotedTextCapacity(value_);
}

}  // namespace typedini
