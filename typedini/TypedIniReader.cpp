// The scalar and string readers of TypedIniFile.

#include <string>

#include "typedini/IniBlockLines.h"
#include "typedini/IniLineMatch.h"
#include "typedini/TypedIniFile.h"

bool TypedIniFile::FindScalarValue(std::string_view typeCode, const char* keyName, std::string& value) {
    const std::string keyText = typedini::ScalarKeyText(typeCode, typedini::NameText(keyName));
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

// The common shape of the scalar readers: a missing key stores 0.
template <typename Value, typename Convert>
uint32_t StoreScalar(bool found, const std::string& text, Value& value, Convert convert) {
    value = found ? convert(text) : Value{};
    return found ? 0 : IniKeyNotFound;
}

}  // namespace

uint32_t TypedIniFile::ReadKeyFloat(const char* keyName, float& value) {
    std::string text;
    return StoreScalar(FindScalarValue("f", keyName, text), text, value, typedini::TextToFloat);
}

uint32_t TypedIniFile::ReadKeyLong(const char* keyName, int32_t& value) {
    std::string text;
    return StoreScalar(FindScalarValue("l", keyName, text), text, value, typedini::TextToLong);
}

uint32_t TypedIniFile::ReadKeyBool(const char* keyName, int32_t& value) {
    std::string text;
    return StoreScalar(FindScalarValue("b", keyName, text), text, value, typedini::TextToBool);
}

uint32_t TypedIniFile::ReadKeyShort(const char* keyName, int16_t& value) {
    std::string text;
    return StoreScalar(FindScalarValue("s", keyName, text), text, value, typedini::TextToShort);
}

uint32_t TypedIniFile::ReadKeyChar(const char* keyName, int8_t& value) {
    std::string text;
    return StoreScalar(FindScalarValue("c", keyName, text), text, value, typedini::TextToChar);
}

uint32_t TypedIniFile::ReadKeyULong(const char* keyName, uint32_t& value) {
    std::string text;
    return StoreScalar(FindScalarValue("ul", keyName, text), text, value, typedini::TextToULong);
}

uint32_t TypedIniFile::ReadKeyUShort(const char* keyName, uint16_t& value) {
    std::string text;
    return StoreScalar(FindScalarValue("us", keyName, text), text, value, typedini::TextToUShort);
}

uint32_t TypedIniFile::ReadKeyUChar(const char* keyName, uint8_t& value) {
    std::string text;
    return StoreScalar(FindScalarValue("uc", keyName, text), text, value, typedini::TextToUChar);
}

uint32_t TypedIniFile::ReadKeyString(const char* keyName, char* buffer, uint32_t capacity) {
    std::string text;
    if (!FindScalarValue("st", keyName, text)) {
        return IniKeyNotFound;
    }
    return typedini::CopyQuotedText(text, buffer, capacity);
}

uint32_t TypedIniFile::ReadKeyStringLength(const char* keyName) {
    std::string text;
    if (!FindScalarValue("st", keyName, text)) {
        return IniKeyNotFound;
    }
    return typedini::QuotedTextCapacity(text);
}
