#pragma once

// The checks of a catalogue file's text, for whoever prepares game data: what in the file makes the
// catalogue read otherwise than its author meant (CataloguePieces.h has the reading rules). Each finding
// names the file's line, counted from 1 as a text editor counts them:
// - a line of 24 or more characters, which the reader splits into several lines, so that it is cut and
//   every record after it is read from the wrong lines;
// - a record cut off at the end of the file (its lines are read but belong to no record);
// - a last line without a line end, which loses its last character;
// - an empty name, and a name or a profile that an earlier record already has;
// - bytes that are neither ASCII nor valid UTF-8, which no text editor shows as their author wrote them.
// Records and lines are those of the file as written (one line per line end), which is what its author sees.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"

namespace catalogue {

enum class CatalogueFindingKind {
    LongLine,
    CutOffRecord,
    NoLineEnd,
    EmptyName,
    DuplicateName,
    DuplicateProfile,
    NotUtf8,
};

struct CatalogueFinding {
    CatalogueFindingKind kind;
    uint32_t line = 0;    // 1 for the file's first line
    std::string message;  // in words, without the file and line: "the name ... has 30 characters, ..."
};

// The findings in the catalogue text `bytes` of a catalogue of `kind`, in line order (findings of one line
// in the order of the list above). Empty for a file that reads as written.
std::vector<CatalogueFinding> CheckCatalogueText(std::string_view bytes, CatalogueKind kind);

// A short name of the finding's kind for reports and scripts: "long-line", "cut-off-record", ...
const char* FindingKindName(CatalogueFindingKind kind);

// Whether `bytes` is ASCII or valid UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF); when not,
// `badAt` is the offset of the first byte that is neither.
bool IsUtf8(std::string_view bytes, std::size_t& badAt);

}  // namespace catalogue
