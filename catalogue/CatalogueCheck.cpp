/*
 * Examines a catalogue's bytes line by line and reports where the reader would take them otherwise
 * than they look in an editor. SplitFileLines cuts the text at its line feeds, and one Checker
 * walks the lines, deriving each line's record and its place in it from the index. The checks
 * append to a shared findings list, and two maps remember the names and profiles met so far, so
 * the lines must be visited in file order. The UTF-8 test serves both the encoding check and the
 * quoting of text in messages.
 */
#include "catalogue/CatalogueCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "catalogue/CataloguePieces.h"

namespace catalogue {

namespace {

// One line of the file as written: its text without the line end (a carriage return before the line feed
// is no part of it, as the reader drops it too), and whether a line feed ends it.
struct FileLine {
    std::string_view text;
    bool hasLineEnd = true;
};

// The lines are views into `bytes`, which must outlive them. A line feed at the very end starts no
// further line, so "a\n" gives one line and an empty file none. Only the last line can lack a line
// end, and a carriage return at its end then stays in the text.
std::vector<FileLine> SplitFileLines(std::string_view bytes) {
    std::vector<FileLine> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back({bytes.substr(start), false});
            break;
        }
        std::string_view text = bytes.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        lines.push_back({text, true});
        start = end + 1;
    }
    return lines;
}

bool IsUtf8Text(std::string_view text);

// A line's text in double quotes, control bytes, quotes and backslashes as \xNN, and the bytes of 0x80 and
// above so as well in a text that is not UTF-8.
std::string Quoted(std::string_view text) {
    const bool utf8 = IsUtf8Text(text);
    std::string quoted = "\"";
    for (char c : text) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and so pass them
        // as below 0x20.
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\' || (byte >= 0x80 && !utf8)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The number of lines the reader makes of a line of `length` characters: pieces of at most 24, the line
// feed counting as one character of the last piece.
uint32_t PiecesOf(std::size_t length, bool hasLineEnd) {
    std::size_t characters = length + (hasLineEnd ? 1 : 0);
    // Division rounded up: 23 characters and a line feed make (24 + 23) / 24 = 1 piece, 24
    // characters and a line feed make (25 + 23) / 24 = 2.
    return static_cast<uint32_t>((characters + kPieceLength - 1) / kPieceLength);
}

std::string RecordRange(uint32_t first, uint32_t last) {
    // Happens when the long line is the last line of the last record, so that nothing after it can
    // shift.
    if (first > last) {
        return "no record follows it";
    }
    if (first == last) {
        return "record " + std::to_string(first) + " is read from the wrong lines";
    }
    return "records " + std::to_string(first) + " to " + std::to_string(last) +
           " are read from the wrong lines";
}

class Checker {
  public:
    // lines_ keeps views into `bytes`, so the caller's text must stay in place until Run has
    // returned.
    Checker(std::string_view bytes, CatalogueKind kind)
        : lines_(SplitFileLines(bytes)), perRecord_(LinesPerRecord(kind)), kind_(kind) {}

    // Meant for one call per Checker: the findings are moved out at the end, and the maps keep the
    // names and profiles already met.
    std::vector<CatalogueFinding> Run() {
        const uint32_t count = static_cast<uint32_t>(lines_.size());
        // Rounded up, so a cut-off record counts as well: 10 lines of a mech catalogue give (10 +
        // 3) / 4 = 3 records. The third would need 3 * 4 = 12 lines, so inWholeRecord is false for
        // its two lines.
        const uint32_t records = (count + perRecord_ - 1) / perRecord_;
        for (uint32_t i = 0; i < count; ++i) {
            const FileLine& line = lines_[i];
            const uint32_t number = i + 1;
            const bool isName = i % perRecord_ == 0;
            const uint32_t record = i / perRecord_ + 1;
            const bool inWholeRecord = record * perRecord_ <= count;
            CheckLength(line, number, records);
            if (i == count - 1 && !line.hasLineEnd && !line.text.empty()) {
                Add(CatalogueFindingKind::NoLineEnd, number,
                    "the last line has no line end, so the reader drops its last character (" +
                        Quoted(line.text) + " is read as " +
                        Quoted(line.text.substr(0, line.text.size() - 1)) + ")");
            }
            // Tested on the name line alone, so a cut-off record is reported once. Its lines still
            // get the length and encoding checks, but they enter neither map, as the reader keeps
            // them in no record.
            if (isName && !inWholeRecord) {
                Add(CatalogueFindingKind::CutOffRecord, number,
                    "the last record is cut off: it has " + std::to_string(count - i) + " of its " +
                        std::to_string(perRecord_) + " lines, which the reader keeps in no record");
            }
            if (isName && inWholeRecord) {
                CheckName(line, number, record);
            } else if (inWholeRecord) {
                CheckProfile(line, number);
            }
            CheckEncoding(line, number);
        }
        return std::move(findings_);
    }

  private:
    void Add(CatalogueFindingKind kind, uint32_t line, std::string message) {
        findings_.push_back({kind, line, std::move(message)});
    }

    void CheckLength(const FileLine& line, uint32_t number, uint32_t records) {
        const uint32_t pieces = PiecesOf(line.text.size(), line.hasLineEnd);
        if (pieces <= 1) {
            return;
        }
        // The lines after this one move: the rest of its own record when more of it follows, and every
        // record after it.
        const uint32_t record = (number - 1) / perRecord_ + 1;
        const uint32_t firstShifted = number % perRecord_ != 0 ? record : record + 1;
        // The first piece takes 24 characters and loses its last, which leaves 23. A line of 50
        // characters and its line feed make 3 pieces, so later lines move down by 2.
        Add(CatalogueFindingKind::LongLine, number,
            Quoted(line.text) + " has " + std::to_string(line.text.size()) + " characters, more than the " +
                std::to_string(kPieceLength - 1) + " a line can hold: the reader splits it into " +
                std::to_string(pieces) + " lines and keeps " + Quoted(line.text.substr(0, kPieceLength - 1)) +
                ", so every later line moves down by " + std::to_string(pieces - 1) + " and " +
                RecordRange(firstShifted, records));
    }

    void CheckName(const FileLine& line, uint32_t number, uint32_t record) {
        if (line.text.empty()) {
            Add(CatalogueFindingKind::EmptyName, number,
                "record " + std::to_string(record) +
                    " has an empty name, which its list shows as a blank entry");
            // Left out of names_, so several empty names are not reported as duplicates of each
            // other too.
            return;
        }
        // emplace leaves an existing entry alone, so a third use of a name still points to the
        // line of the first. The comparison is by exact bytes, letter case included.
        auto [it, isNew] = names_.emplace(std::string(line.text), number);
        if (!isNew) {
            Add(CatalogueFindingKind::DuplicateName, number,
                "the name " + Quoted(line.text) + " is already on line " + std::to_string(it->second) +
                    ", so its list shows two entries the user cannot tell apart");
        }
    }

    void CheckProfile(const FileLine& line, uint32_t number) {
        if (line.text.empty()) {
            return;  // an empty profile is no id that two records could share
        }
        auto [it, isNew] = profiles_.emplace(std::string(line.text), number);
        if (!isNew) {
            Add(CatalogueFindingKind::DuplicateProfile, number,
                "the profile " + Quoted(line.text) + " is already on line " + std::to_string(it->second) +
                    ", so two " + (kind_ == CatalogueKind::Pilot ? "pilots" : "units") +
                    " are saved as the same one");
        }
    }

    void CheckEncoding(const FileLine& line, uint32_t number) {
        std::size_t badAt = 0;
        // IsUtf8 stops at the first bad sequence, so a line gets at most one finding here. badAt
        // counts bytes from 0, and the reported column counts bytes from 1.
        if (!IsUtf8(line.text, badAt)) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(line.text[badAt]));
            Add(CatalogueFindingKind::NotUtf8, number,
                std::string("the byte ") + byte + " at column " + std::to_string(badAt + 1) +
                    " is neither ASCII nor part of valid UTF-8, so the name reads differently in each "
                    "program");
        }
    }

    std::vector<FileLine> lines_;
    uint32_t perRecord_;
    CatalogueKind kind_;
    // The line where each text first stood. Names and profiles have separate maps, so a name that
    // equals a profile is no duplicate.
    std::map<std::string, uint32_t> names_;
    std::map<std::string, uint32_t> profiles_;
    std::vector<CatalogueFinding> findings_;
};

bool IsUtf8Text(std::string_view text) {
    std::size_t badAt = 0;
    return IsUtf8(text, badAt);
}

}  // namespace

// Decodes one sequence at a time: the lead byte gives the length, the following bytes add six bits
// each, and the finished code point is checked for range. On failure `badAt` is the offset of the
// sequence's lead byte, even when a later byte is the wrong one; on success it is left untouched.
bool IsUtf8(std::string_view bytes, std::size_t& badAt) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        uint32_t low = 0;  // the smallest code point of that length: below it the form is overlong
        uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, low = 0x80, point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, low = 0x800, point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, low = 0x10000, point = lead & 0x07;
        } else {
            // Bytes 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong
            // forms, and 0xF5 and above would pass U+10FFFF.
            badAt = i;
            return false;
        }
        // Must come before the loop, which reads up to bytes[i + length - 1].
        if (i + length > bytes.size()) {
            badAt = i;
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                badAt = i;
                return false;
            }
            // For the bytes C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
            point = (point << 6) | (next & 0x3F);
        }
        // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below 0x800; ED A0 80
        // to the surrogate 0xD800; F4 90 80 80 to 0x110000.
        if (point < low || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            badAt = i;
            return false;
        }
        i += length;
    }
    return true;
}

std::vector<CatalogueFinding> CheckCatalogueText(std::string_view bytes, CatalogueKind kind) {
    return Checker(bytes, kind).Run();
}

const char* FindingKindName(CatalogueFindingKind kind) {
    switch (kind) {
        case CatalogueFindingKind::LongLine:
            return "long-line";
        case CatalogueFindingKind::CutOffRecord:
            return "cut-off-record";
        case CatalogueFindingKind::NoLineEnd:
            return "no-line-end";
        case CatalogueFindingKind::EmptyName:
            return "empty-name";
        case CatalogueFindingKind::DuplicateName:
            return "duplicate-name";
        case CatalogueFindingKind::DuplicateProfile:
            return "duplicate-profile";
        case CatalogueFindingKind::NotUtf8:
            return "not-utf8";
    }
    // Reached only by a value that is none of the enumerators; a new kind needs its own case
    // above, or it is reported under this name.
    return "unknown";
}

}  // namespace catalogue
