/*
 * Splits a catalogue file into pieces, trims a piece to its stored text, and fills and searches a
 * name list by plain linear steps. Each function works on its arguments alone, apart from the file
 * position that ReadPieces moves. The sort position and the case-blind comparison come from
 * platform::text and are not restated here.
 */
#include "tests/support/CatalogueOracles.h"

#include "catalogue/CataloguePieces.h"
#include "platform/text/ListCollation.h"

namespace test_support {

namespace {

// One character as text-mode reading delivers it: a carriage return that a line feed follows is the line
// feed alone. Returns EOF at the end of the file.
int GetTextChar(std::FILE* file) {
    int c = std::getc(file);
    if (c != '\r') {
        return c;
    }
    int next = std::getc(file);
    if (next == '\n') {
        return next;
    }
    // The character looked at goes back because it may start a pair of its own: "\r\r\n" is
    // delivered as "\r" and then "\n".
    if (next != EOF) {
        std::ungetc(next, file);
    }
    return c;
}

}  // namespace

std::vector<std::string> ReadPieces(std::FILE* file) {
    std::vector<std::string> pieces;
    std::string piece;
    for (int c = GetTextChar(file); c != EOF; c = GetTextChar(file)) {
        piece.push_back(static_cast<char>(c));
        // The line feed counts towards the length, so a line of exactly kPieceLength characters
        // fills a piece and its line feed becomes a piece of its own.
        if (c == '\n' || piece.size() == catalogue::kPieceLength) {
            pieces.push_back(std::move(piece));
            piece.clear();
        }
    }
    if (!piece.empty()) {
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::string StoredLine(const std::string& piece) {
    // Without a NUL, find gives npos and substr takes the whole piece. "Kite\n" is stored as
    // "Kite", but "Kite" at the end of the file as "Kit".
    std::string text = piece.substr(0, piece.find('\0'));
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

std::vector<int32_t> FillOneByOne(const std::vector<std::string>& recordNames,
                                  std::vector<std::string>& list) {
    list.clear();
    for (const std::string& name : recordNames) {
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(platform::text::InsertPosition(list, name)),
                    name);
    }
    std::vector<int32_t> listMap(recordNames.size(), 0);
    for (std::size_t r = 0; r < recordNames.size(); ++r) {
        // Visits 1, 2, 3, 0 in a list of four. Of two records with equal names, both stop at the
        // same position: the later record overwrites the earlier, and the other position keeps its
        // 0.
        for (std::size_t step = 1; step <= list.size(); ++step) {
            const std::size_t p = step % list.size();
            if (platform::text::EqualIgnoringCase(list[p], recordNames[r])) {
                listMap[p] = static_cast<int32_t>(r);
                break;
            }
        }
    }
    return listMap;
}

std::optional<int32_t> PositionOfName(std::span<const std::string> names, std::string_view name) {
    // The exact pass runs to the end before case is ignored, so in {"KITE", "Kite"} the name
    // "Kite" gives 1, while "kite" gives 0.
    for (std::size_t p = 0; p < names.size(); ++p) {
        if (names[p] == name) {
            return static_cast<int32_t>(p);
        }
    }
    for (std::size_t p = 0; p < names.size(); ++p) {
        if (platform::text::EqualIgnoringCase(names[p], name)) {
            return static_cast<int32_t>(p);
        }
    }
    return std::nullopt;
}

}  // namespace test_support
