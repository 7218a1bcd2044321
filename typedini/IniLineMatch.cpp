#include "typedini/IniLineMatch.h"

#include <algorithm>
#include <cstring>

#include "typedini/IniConverters.h"
#include "typedini/IniStatus.h"

namespace typedini {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

bool HasHeaderMarker(std::string_view firstLine) {
    return firstLine.find("KELini") != std::string_view::npos;
}

bool IsBlockHeader(std::string_view line) {
    return !line.empty() && line.front() == '[';
}

uint32_t BlockNameOf(std::string_view headerLine, std::string& name) {
    const std::string_view afterBracket = headerLine.substr(1);
    const std::size_t close = afterBracket.find(']');
    name.assign(afterBracket.substr(0, std::min(close, MaxBlockNameLength)));
    return close == std::string_view::npos ? IniMalformedLine : 0;
}

void ScalarKeyText(std::string_view typeCode, std::string_view keyName, std::string& keyText) {
    // One resize and two copies: every scalar read builds its key text.
    keyText.resize(typeCode.size() + 1 + keyName.size());
    char* at = keyText.data();
    std::memcpy(at, typeCode.data(), typeCode.size());
    at[typeCode.size()] = ' ';
    if (!keyName.empty()) {
        std::memcpy(at + typeCode.size() + 1, keyName.data(), keyName.size());
    }
}

std::optional<std::string_view> ScalarValue(std::string_view line, std::string_view keyText) {
    if (!StartsWithIgnoringCase(line, keyText)) {
        return std::nullopt;
    }
    std::size_t at = keyText.size();
    while (at < line.size() && IsWhiteSpace(line[at])) {
        ++at;
    }
    if (at >= line.size() || line[at] != '=') {
        return std::nullopt;
    }
    return line.substr(line.find('=') + 1);
}

bool IsSingleKeyText(std::string_view keyText) {
    return !keyText.empty() && !IsWhiteSpace(keyText.back()) && keyText.find('=') == std::string_view::npos;
}

std::optional<std::string_view> ScalarKeyOf(std::string_view line) {
    const auto keyLine = ScalarKeyLineOf(line);
    return keyLine ? std::optional<std::string_view>(keyLine->key) : std::nullopt;
}

bool EqualIgnoringCaseFrom(std::string_view a, std::string_view b, std::size_t from) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = from; i < a.size(); ++i) {
        if (FoldLetterCase(a[i]) != FoldLetterCase(b[i])) {
            return false;
        }
    }
    return true;
}

uint32_t CopyQuotedText(std::string_view value, char* buffer, uint32_t capacity) {
    const std::size_t open = value.find('"');
    if (open == std::string_view::npos) {
        return IniMalformedLine;
    }
    uint32_t status = IniValueTooLong;
    uint32_t copied = 0;
    for (std::size_t at = open + 1; copied < capacity; ++at, ++copied) {
        if (at >= value.size()) {
            status = IniMalformedLine;
            break;
        }
        if (value[at] == '"') {
            status = 0;
            break;
        }
        buffer[copied] = value[at];
    }
    if (status == 0) {
        buffer[copied] = '\0';
    } else if (capacity > 0) {
        buffer[0] = '\0';
    }
    return status;
}

uint32_t QuotedTextCapacity(std::string_view value) {
    const std::size_t open = value.find('"');
    if (open == std::string_view::npos) {
        return IniMalformedLine;
    }
    const std::size_t close = value.find('"', open + 1);
    if (close == std::string_view::npos) {
        return IniMalformedLine;
    }
    return static_cast<uint32_t>(close - open);
}

std::string ArrayNameText(std::string_view keyName) {
    std::string nameText = "] ";
    nameText += keyName;
    return nameText;
}

bool IsArrayLineFor(std::string_view line, std::string_view arrayCode, std::string_view nameText) {
    return line.find(arrayCode) != std::string_view::npos && line.find(nameText) != std::string_view::npos;
}

uint32_t DeclaredCount(std::string_view line, std::string_view arrayCode, std::string_view nameText,
                       uint32_t& count) {
    const std::size_t countStart = line.find(arrayCode) + arrayCode.size();
    const std::size_t countEnd = line.find(nameText);
    if (countEnd < countStart) {
        return IniMalformedLine;
    }
    const std::string_view countText = line.substr(countStart, countEnd - countStart);
    if (countText.size() > MaxCountLength) {
        return IniCountTooLong;
    }
    count = TextToULong(countText);
    return 0;
}

}  // namespace typedini
