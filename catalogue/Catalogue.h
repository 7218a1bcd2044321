#pragma once

// A unit or pilot catalogue: the lines of one catalogue file, grouped into records of a fixed number of
// lines (4 for mechs: name and the profiles for "A", "W" and "J"; 2 for vehicles and pilots: name and
// profile), with the order in which a sorted list shows the record names. Knows no window, so the editor and
// the command-line tool share it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ListOrder.h"

namespace catalogue {

// What a catalogue holds, which fixes the lines per record.
enum class CatalogueKind { Mech, Vehicle, Pilot };

// 4 for mechs, 2 for vehicles and pilots.
uint32_t LinesPerRecord(CatalogueKind kind);

// Where a game folder keeps its catalogues: the folder data/ostrel/ below it, one file per kind. The one
// statement of those names, for the editor and mpk alike.
//
// The folder below `gameFolder` with its parts joined by `separator`: CatalogueFolder() is "data\ostrel",
// relative to the game folder, as the system writes paths; CatalogueFolder("game", '/') is
// "game/data/ostrel".
std::string CatalogueFolder(std::string_view gameFolder = {}, char separator = '\\');
// The catalogue file of `kind` in that folder: CataloguePath(CatalogueKind::Mech) is
// "data\ostrel\mech.dat"; CataloguePath(CatalogueKind::Pilot, "game", '/') is
// "game/data/ostrel/pilot.dat".
std::string CataloguePath(CatalogueKind kind, std::string_view gameFolder = {}, char separator = '\\');

class Catalogue {
  public:
    explicit Catalogue(CatalogueKind kind);

    // Reads the catalogue file at `path` through the file services (backslashes separate directories;
    // letter case is looked up on the disk when the path as written does not exist; the sharing rule
    // applies), replacing the lines held: one read of the whole file, the split into lines
    // (CataloguePieces.h) and one ordering of the names in the list collation, all on the calling thread.
    // Returns false when the file cannot be opened, measured or read (a folder, a file of 4 GiB or more, a
    // failed read, no memory for it): the catalogue is then empty and its listMap stays as it was. Any
    // bytes are accepted.
    [[nodiscard]] bool Load(std::string_view path);

    // Releases the lines and the list order. The listMap stays; ReleaseListMap releases it.
    void Free();
    void ReleaseListMap();

    CatalogueKind kind() const { return kind_; }
    // The number of pieces read from the file; lines() holds one text per piece.
    uint32_t lineCount() const { return static_cast<uint32_t>(lineStarts_.size()); }
    // A copy of every line, for tests and tools; Line gives one without copying.
    std::vector<std::string> lines() const;
    // One entry per record: the record shown at each list position (ListOrder.h).
    const std::vector<int32_t>& listMap() const { return listMap_; }
    // The record names in list order: what every list filled from this catalogue shows.
    // Made on first use (a catalogue that only answers lookups never holds a copy of its names).
    const std::vector<std::string>& listNames() const { return *sharedListNames(); }
    // The same names, to share with every list filled from them (DropDownList::SetSortedContents); a new
    // object after each Load and Free.
    const std::shared_ptr<const std::vector<std::string>>& sharedListNames() const;
    // The number of names in the list, and the name at list position `position` (without a copy); the
    // position must lie below listSize().
    uint32_t listSize() const { return static_cast<uint32_t>(listRecords_.size()); }
    std::string_view ListName(uint32_t position) const { return RecordName(listRecords_[position]); }

    // lineCount / linesPerRecord: lines after the last complete record belong to no record.
    uint32_t RecordCount() const { return lineCount() / LinesPerRecord(kind_); }

    // Line `index`, or nullptr when it lies outside the lines read (a negative index included).
    const char* Line(int64_t index) const;

    // The lookups by record number `r`; each gives nullptr when the line lies outside the lines read.
    const char* MechName(int32_t r) const { return Line(int64_t{4} * r); }
    // `type` 0 "A", 1 "W", 2 "J"; any other type gives nullptr.
    const char* MechProfile(int32_t r, uint32_t type) const;
    const char* VehicleName(int32_t r) const { return Line(int64_t{2} * r); }
    const char* VehicleProfile(int32_t r) const { return Line(int64_t{2} * r + 1); }
    const char* PilotName(int32_t r) const { return Line(int64_t{2} * r); }
    const char* PilotProfile(int32_t r) const { return Line(int64_t{2} * r + 1); }

    // The record shown at list position `position`, or none when the position lies outside the listMap.
    std::optional<int32_t> RecordAtPosition(int32_t position) const;
    // The list position of a record name: the first whose text equals `name` exactly, else the first that
    // equals it without regard to letter case; none when no name matches.
    std::optional<int32_t> PositionOfName(std::string_view name) const;

  private:
    CatalogueKind kind_;
    // The stored lines, each followed by a NUL.
    std::string text_;
    std::vector<uint32_t> lineStarts_;  // where each line begins in text_
    // The name of record `record`, which must lie below RecordCount().
    std::string_view RecordName(uint32_t record) const;
    // The text of line `index`, which must lie below lineCount().
    std::string_view LineText(uint32_t index) const;

    std::vector<uint32_t> listRecords_;  // the record shown at each list position
    std::vector<int32_t> listMap_;
    mutable std::shared_ptr<const std::vector<std::string>> listNames_;  // made by sharedListNames
};

}  // namespace catalogue
