// The writers of TypedIniFile: one line per call, formatted by typedini/IniLineFormat.h.

#include <string>

#include "typedini/IniLineFormat.h"
#include "typedini/IniLineMatch.h"
#include "typedini/TypedIniFile.h"

namespace typedini {

int32_t TypedIniFile::WriteFormatted(const std::string& line) {
    if (line.empty()) {
        // The line forms give no text for a line beyond the reader's limit.
        fileio::LastFileError = IniValueTooLong;
        return 0;
    }
    return Write(line.data(), static_cast<int32_t>(line.size()));
}

int32_t TypedIniFile::WriteArrayLine(int32_t count, const std::string& line) {
    if (count < 1) {
        fileio::LastFileError = IniArrayTooShort;
        return 0;
    }
    return WriteFormatted(line);
}

int32_t TypedIniFile::WriteBlock(const char* blockName) {
    return WriteFormatted(typedini::BlockLines(typedini::NameText(blockName)));
}

int32_t TypedIniFile::WriteKeyFloat(const char* keyName, float value) {
    return WriteFormatted(typedini::FloatKeyLine(typedini::NameText(keyName), value));
}

int32_t TypedIniFile::WriteKeyBool(const char* keyName, int32_t flag) {
    return WriteFormatted(typedini::BoolKeyLine(typedini::NameText(keyName), flag));
}

int32_t TypedIniFile::WriteKeyLong(const char* keyName, int32_t value, int32_t width) {
    return WriteFormatted(typedini::LongKeyLine(typedini::NameText(keyName), value, width));
}

int32_t TypedIniFile::WriteKeyShort(const char* keyName, int16_t value) {
    return WriteFormatted(typedini::ShortKeyLine(typedini::NameText(keyName), value));
}

int32_t TypedIniFile::WriteKeyChar(const char* keyName, int8_t value) {
    return WriteFormatted(typedini::CharKeyLine(typedini::NameText(keyName), value));
}

int32_t TypedIniFile::WriteKeyULong(const char* keyName, uint32_t value) {
    return WriteFormatted(typedini::ULongKeyLine(typedini::NameText(keyName), value));
}

int32_t TypedIniFile::WriteKeyUShort(const char* keyName, uint16_t value) {
    return WriteFormatted(typedini::UShortKeyLine(typedini::NameText(keyName), value));
}

int32_t TypedIniFile::WriteKeyUChar(const char* keyName, uint8_t value) {
    return WriteFormatted(typedini::UCharKeyLine(typedini::NameText(keyName), value));
}

int32_t TypedIniFile::WriteKeyString(const char* keyName, const char* text) {
    return WriteFormatted(typedini::StringKeyLine(typedini::NameText(keyName), typedini::NameText(text)));
}

int32_t TypedIniFile::WriteKeyUShortArray(const char* keyName, const uint16_t* elements, int32_t count) {
    return WriteArrayLine(count, typedini::UShortArrayLine(typedini::NameText(keyName), elements, count));
}

int32_t TypedIniFile::WriteKeyLongArray(const char* keyName, const int32_t* elements, int32_t count) {
    return WriteArrayLine(count, typedini::LongArrayLine(typedini::NameText(keyName), elements, count));
}

int32_t TypedIniFile::WriteKeyFloatArray(const char* keyName, const float* elements, int32_t count) {
    return WriteArrayLine(count, typedini::FloatArrayLine(typedini::NameText(keyName), elements, count));
}

int32_t TypedIniFile::WriteKeyUCharArray(const char* keyName, const uint8_t* elements, int32_t count) {
    return WriteArrayLine(count, typedini::UCharArrayLine(typedini::NameText(keyName), elements, count));
}

}  // namespace typedini
