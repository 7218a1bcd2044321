#pragma once

// A unit or pilot catalogue: the lines of one catalogue file, grouped into records of a fixed number of
// lines (4 for mechs: name and the profiles for "A", "W" and "J"; 2 for vehicles and pilots: name and
// profile), with the order in which a sorted list shows the record names. Knows no window, so the editor and
// the command-line tool share it.

#include <cstdint>
#include <memory>
#include <new>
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

// The catalogue files, relative to the current directory, written as the system writes paths.
inline constexpr const char* kMechCataloguePath = "data\\ostrel\\mech.dat";
inline constexpr const char* kVehicleCataloguePath = "data\\ostrel\\vehicle.dat";
inline constexpr const char* kPilotCataloguePath = "data\\ostrel\\pilot.dat";

class Catalogue;
class TogetherLoad;

// A catalogue and the file it is loaded from, for LoadTogether; `listNames` makes its list names
// (Catalogue::sharedListNames) as well, for a catalogue whose lists are filled as soon as it is loaded.
struct CatalogueFile {
    Catalogue* catalogue;
    std::string_view path;
    bool listNames = false;
};

// Loads each catalogue from its file as Catalogue::Load does, with the same results. The files are read
// one after the other in the order given (the file services serve one caller at a time): the calling
// thread reads the first, and after the first large catalogue each file still unread goes to a worker of
// its own (IndexingWorkers.h, which has no more at work than there are processors beside the caller),
// while the thread that read a catalogue splits and sorts it; a thread whose catalogue is done reads the
// next one still unread.
// Returns when every catalogue is complete; element i says what Load would have returned for files[i].
// The catalogues must be distinct.
std::vector<bool> LoadTogether(std::span<const CatalogueFile> files);

class Catalogue {
  public:
    explicit Catalogue(CatalogueKind kind);

    // Reads the catalogue file at `path` through the file services (backslashes separate directories;
    // letter case is looked up on the disk when the path as written does not exist; the sharing rule
    // applies), replacing the lines held. Returns false when the file cannot be opened, measured or read
    // (a folder, a file of 4 GiB or more, a failed read): the catalogue is then empty and its listMap stays
    // as it was. Any bytes are accepted; see CataloguePieces.h for how they become lines.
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
    friend class TogetherLoad;  // the steps of LoadTogether
    // The two halves of Load: the file's bytes into text_ (false when it cannot be read: the catalogue is
    // then empty), and the lines and list order made from them. IndexLines touches this catalogue's own
    // memory only, so several catalogues can be indexed at once.
    [[nodiscard]] bool ReadFile(std::string_view path);
    void IndexLines();

    CatalogueKind kind_;
    // The stored lines, each followed by a NUL (and at times by one more byte: see SplitStoredLines). Not a
    // string: the file is read into memory that nothing has written before, which saves a pass over it. The
    // memory begins on a cache line: the kernel copies a file into memory that begins 16 bytes past one
    // (where the allocator puts a large block) up to seven times slower.
    static constexpr std::align_val_t kTextAlignment{64};
    struct TextDelete {
        void operator()(char* text) const { ::operator delete[](text, kTextAlignment); }
    };
    std::unique_ptr<char[], TextDelete> text_;
    std::size_t textSize_ = 0;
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
