#include "tools/mpk/JsonInput.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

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

// The place of a fault the scan below finds before the parser runs: its offset and what is wrong there.
struct TextFault {
    std::size_t offset = 0;
    std::string reason;
};

// Looks at the bytes the parser must not see: a zero byte (which JSON text cannot hold anywhere; some
// readers take it for the end and accept what follows unread), nesting deeper than kMaxJsonDepth and more
// than kMaxJsonValues values, whose parsed form would take many times the text's size (a value takes about
// a hundred bytes parsed, and "{}," three as text). Strings are passed over, escapes included.
bool ScanStructure(const std::string& text, TextFault& fault) {
    std::size_t depth = 0;
    std::size_t values = 0;
    bool inString = false;
    // A value starts at each '[', '{' and '"' outside a string and after each ',' (the first value of a
    // document or an array without one of these is counted at its ',' or not at all, which the margin of
    // the limit takes).
    auto count = [&](std::size_t at) {
        if (++values > kMaxJsonValues) {
            fault = {at, "more than " + std::to_string(kMaxJsonValues) +
                             " values, more than any mpk document holds"};
            return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (byte == '\0') {
            fault = {i, "a zero byte, which JSON text cannot hold"};
            return false;
        }
        if (inString) {
            if (byte == '\\') {
                ++i;
                if (i < text.size() && text[i] == '\0') {
                    fault = {i, "a zero byte, which JSON text cannot hold"};
                    return false;
                }
            } else if (byte == '"') {
                inString = false;
            }
            continue;
        }
        if ((byte == '"' || byte == '[' || byte == '{' || byte == ',') && !count(i)) {
            return false;
        }
        if (byte == '"') {
            inString = true;
        } else if (byte == '[' || byte == '{') {
            if (++depth > kMaxJsonDepth) {
                fault = {i, "more than " + std::to_string(kMaxJsonDepth) +
                                " levels of arrays and objects inside each other"};
                return false;
            }
        } else if ((byte == ']' || byte == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

bool IsNumberByte(char byte) {
    return (byte >= '0' && byte <= '9') || byte == '-' || byte == '+' || byte == '.' || byte == 'e' ||
           byte == 'E';
}

// The first number outside a string that no double holds, for the parser's out-of-range error, which
// names neither the place nor a number of sensible length.
bool FindOutOfRangeNumber(const std::string& text, TextFault& fault) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        if (inString) {
            if (byte == '\\') {
                ++i;
            } else if (byte == '"') {
                inString = false;
            }
            continue;
        }
        if (byte == '"') {
            inString = true;
            continue;
        }
        if (byte != '-' && (byte < '0' || byte > '9')) {
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsNumberByte(text[end])) {
            ++end;
        }
        const std::string number = text.substr(i, end - i);
        errno = 0;
        const double value = std::strtod(number.c_str(), nullptr);
        if (errno == ERANGE && std::isinf(value)) {
            constexpr std::size_t Shown = 24;
            const std::string shown = number.size() > Shown ? number.substr(0, Shown) + "..." : number;
            fault = {i, "the number " + shown + " (" + std::to_string(number.size()) +
                            " characters) is out of the range a number can have"};
            return true;
        }
        i = end - 1;
    }
    return false;
}

std::string At(const std::string& text, std::size_t offset, const std::string& reason) {
    std::size_t line = 0;
    std::size_t column = 0;
    LineAndColumn(text, offset, line, column);
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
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
    if (TextFault fault; !ScanStructure(text, fault)) {
        error = At(text, fault.offset, fault.reason);
        return false;
    }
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
    } catch (const nlohmann::json::out_of_range&) {
        TextFault fault{text.size(), "a number is out of the range a number can have"};
        (void)FindOutOfRangeNumber(text, fault);  // without a find, the fault names the end of the text
        error = At(text, fault.offset, fault.reason);
        return false;
    }
}

}  // namespace mpk
