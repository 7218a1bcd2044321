#include "typedini/IniLineFormat.h"

#include "typedini/IniNumberText.h"

namespace typedini {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// The line with its CR LF, or the empty string when its text is beyond the reader's limit.
std::string FinishLine(std::string text) {
    if (text.size() > MaxLineLength) {
        return std::string();
    }
    text += LineEnd;
    return text;
}

std::string KeyLine(std::string_view typeCode, std::string_view keyName, std::string_view valueText) {
    std::string text;
    text.reserve(typeCode.size() + keyName.size() + valueText.size() + 2);
    text += typeCode;
    text += ' ';
    text += keyName;
    text += '=';
    text += valueText;
    return FinishLine(std::move(text));
}

// Builds an array line from the element texts produced by `elementText`; stops early once the line is
// beyond the limit, so a huge count costs no more than one line's worth of formatting.
template <typename Element, typename ElementText>
std::string ArrayLine(std::string_view typeCode, std::string_view keyName, const Element* elements,
                      int32_t count, std::string_view separator, ElementText elementText) {
    if (count < 1 || elements == nullptr) {
        return std::string();
    }
    std::string text;
    text += typeCode;
    text += '[';
    text += DecimalText(count);
    text += "] ";
    text += keyName;
    text += '=';
    for (int32_t i = 0; i < count && text.size() <= MaxLineLength; ++i) {
        if (i > 0) {
            text += separator;
        }
        text += elementText(elements[i]);
        text += ',';
    }
    return FinishLine(std::move(text));
}

}  // namespace

std::string HeaderLine() {
    return "KELini \r\n";
}

std::string FooterLine() {
    return "KELend \r\n";
}

std::string BlockLines(std::string_view blockName) {
    std::string text = "[";
    text += blockName;
    text += ']';
    std::string line = FinishLine(std::move(text));
    return line.empty() ? line : std::string(LineEnd) + line;
}

std::string FloatKeyLine(std::string_view keyName, float value) {
    return KeyLine("f", keyName, FixedText(value, 6));
}

std::string BoolKeyLine(std::string_view keyName, int32_t flag) {
    return KeyLine("b", keyName, flag != 0 ? "TRUE" : "FALSE");
}

std::string LongKeyLine(std::string_view keyName, int32_t value, int32_t width) {
    // A field wider than the line limit can never fit; refuse it before building a huge text.
    if (width > static_cast<int32_t>(MaxLineLength) || width < -static_cast<int32_t>(MaxLineLength)) {
        return std::string();
    }
    return KeyLine("l", keyName, FilledDecimalText(value, width));
}

std::string ShortKeyLine(std::string_view keyName, int16_t value) {
    return KeyLine("s", keyName, DecimalText(value));
}

std::string CharKeyLine(std::string_view keyName, int8_t value) {
    return KeyLine("c", keyName, DecimalText(value));
}

std::string ULongKeyLine(std::string_view keyName, uint32_t value) {
    return KeyLine("ul", keyName, DecimalText(static_cast<int32_t>(value)));
}

std::string UShortKeyLine(std::string_view keyName, uint16_t value) {
    return KeyLine("us", keyName, DecimalText(value));
}

std::string UCharKeyLine(std::string_view keyName, uint8_t value) {
    return KeyLine("uc", keyName, DecimalText(value));
}

std::string StringKeyLine(std::string_view keyName, std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return KeyLine("st", keyName, quoted);
}

std::string UShortArrayLine(std::string_view keyName, const uint16_t* elements, int32_t count) {
    return ArrayLine("us", keyName, elements, count, "", [](uint16_t e) { return DecimalText(e); });
}

std::string LongArrayLine(std::string_view keyName, const int32_t* elements, int32_t count) {
    return ArrayLine("l", keyName, elements, count, "", [](int32_t e) { return DecimalText(e); });
}

std::string FloatArrayLine(std::string_view keyName, const float* elements, int32_t count) {
    return ArrayLine("f", keyName, elements, count, " ", [](float e) { return FixedText(e, 2); });
}

std::string UCharArrayLine(std::string_view keyName, const uint8_t* elements, int32_t count) {
    return ArrayLine("uc", keyName, elements, count, " ", [](uint8_t e) { return DecimalText(e); });
}

}  // namespace typedini
