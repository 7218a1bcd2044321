// The scalar and string readers of TypedIniFile.

#include <string>

#include "typedini/IniBlockLines.h"
#include "typedini/IniLineMatch.h"
#include "typedini/TypedIniFile.h"

namespace typedini {

bool TypedIniFile::FindScalarValue(std::string_view typeCode, const char* keyName) {
    typedini::ScalarKeyText(typeCode, typedini::NameText(keyName), keyText_);
    if (KeyIndexApplies()) {
        switch (keyIndex_.Find(*this, keyText_, valueText_)) {
            case typedini::IniKeyIndex::Answer::Found:
                return true;
            case typedini::IniKeyIndex::Answer::NotFound:
                return false;
            case typedini::IniKeyIndex::Answer::Unanswered:
                break;
        }
    }
    return ScanScalarValue(keyText_, valueText_);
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

// The common shape of the scalar readers: a missing key stores 0.
template <typename Value, typename Convert>
uint32_t StoreScalar(bool found, const std::string& text, Value& value, Convert convert) {
    value = found ? convert(text) : Value{};
    return found ? 0 : IniKeyNotFound;
}

}  // namespace

uint32_t TypedIniFile::ReadKeyFloat(const char* keyName, float& value) {
    return StoreScalar(FindScalarValue("f", keyName), valueText_, value, typedini::TextToFloat);
}

uint32_t TypedIniFile::ReadKeyLong(const char* keyName, int32_t& value) {
    return StoreScalar(FindScalarValue("l", keyName), valueText_, value, typedini::TextToLong);
}

uint32_t TypedIniFile::ReadKeyBool(const char* keyName, int32_t& value) {
    return StoreScalar(FindScalarValue("b", keyName), valueText_, value, typedini::TextToBool);
}

uint32_t TypedIniFile::ReadKeyShort(const char* keyName, int16_t& value) {
    return StoreScalar(FindScalarValue("s", keyName), valueText_, value, typedini::TextToShort);
}

uint32_t TypedIniFile::ReadKeyChar(const char* keyName, int8_t& value) {
    return StoreScalar(FindScalarValue("c", keyName), valueText_, value, typedini::TextToChar);
}

uint32_t TypedIniFile::ReadKeyULong(const char* keyName, uint32_t& value) {
    return StoreScalar(FindScalarValue("ul", keyName), valueText_, value, typedini::TextToULong);
}

uint32_t TypedIniFile::ReadKeyUShort(const char* keyName, uint16_t& value) {
    return StoreScalar(FindScalarValue("us", keyName), valueText_, value, typedini::TextToUShort);
}

uint32_t TypedIniFile::ReadKeyUChar(const char* keyName, uint8_t& value) {
    return StoreScalar(FindScalarValue("uc", keyName), valueText_, value, typedini::TextToUChar);
}

uint32_t TypedIniFile::ReadKeyString(const char* keyName, char* buffer, uint32_t capacity) {
    if (!FindScalarValue("st", keyName)) {
        return IniKeyNotFound;
    }
    return typedini::CopyQuotedText(valueText_, buffer, capacity);
}

uint32_t TypedIniFile::ReadKeyStringLength(const char* keyName) {
    if (!FindScalarValue("st", keyName)) {
        return IniKeyNotFound;
    }
    return typedini::QuotedTextCapacity(valueText_);
}

}  // namespace typedini
