#include "tools/mpk/JsonInput.h"

#include <algorithm>

namespace mpk {

namespace {

// nlohmann's message, "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error while
// parsing value - invalid literal; last read: 'tru,'; expected ...", without its prefix and its own
// position, which counts bytes.
std::string Reason(const std::string& what) {
    std::string reason = what;
    std::size_t bracket = reason.find("] ");
    if (reason.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos) {
        reason.erase(0, bracket + 2);
    }
    constexpr std::string_view kAt = "parse error at line ";
    if (reason.rfind(kAt, 0) == 0) {
        std::size_t colon = reason.find(": ");
        if (colon != std::string::npos) {
            reason.erase(0, colon + 2);
        }
    } else if (reason.rfind("parse error: ", 0) == 0) {
        reason.erase(0, std::string_view("parse error: ").size());
    }
    return reason;
}

}  // namespace

void LineAndColumn(const std::string& text, std::size_t offset, std::size_t& line, std::size_t& column) {
    offset = std::min(offset, text.size());
    line = 1;
    column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++column;  // a continuation byte belongs to the character before it
        }
    }
}

bool ParseJsonText(const std::string& text, nlohmann::json& json, std::string& error) {
    try {
        json = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& parseError) {
        // `byte` counts the bytes read, the one where the error showed included.
        std::size_t offset = parseError.byte > 0 ? parseError.byte - 1 : 0;
        std::size_t line = 0;
        std::size_t column = 0;
        LineAndColumn(text, offset, line, column);
        error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                Reason(parseError.what());
        return false;
    }
}

}  // namespace mpk
