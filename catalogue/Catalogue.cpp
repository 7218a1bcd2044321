/*
 * Loads a catalogue file into one buffer of NUL-ended lines and answers lookups by record number,
 * list position or name. Load reads the bytes, splits them in place and orders the record names
 * once; lookups then reach into text_ through lineStarts_. The pointers and views handed out point
 * into text_, so they end with the next Load or Free. listMap_ lives apart from that: Free leaves
 * it, ReleaseListMap empties it and a successful Load replaces it.
 */
#include "catalogue/Catalogue.h"

#include <memory>
#include <new>

#include "catalogue/CataloguePieces.h"
#include "platform/files/FileServices.h"
#include "platform/text/ListCollation.h"

namespace catalogue {
namespace {

// The whole file at `path` into `bytes`: one open under the sharing rule, one size, one read. False when
// any of them fails or there is no memory for the file.
bool ReadWholeFile(std::string_view path, std::string& bytes) {
    platform::files::FileServices& files = platform::files::Files();
    const platform::files::FileHandle handle = files.CreateFile(
        path, platform::files::FileAccess::Read, platform::files::FileDisposition::OpenExisting);
    if (handle == platform::files::InvalidFileHandle) {
        return false;
    }
    const uint32_t fileSize = files.GetFileSize(handle);
    // InvalidFileSize is also a value a real size could take, so it counts as a failure only when
    // the last error says so too.
    bool read = !(fileSize == platform::files::InvalidFileSize && files.GetLastError() != 0);
    if (read) {
        try {
            bytes.resize(fileSize);
        } catch (const std::bad_alloc&) {
            read = false;
        }
    }
    if (read) {
        uint32_t got = 0;
        // A file that shrank meanwhile gives what it still has; one that fails to read gives nothing.
        read = files.ReadFile(handle, bytes.data(), fileSize, &got);
        bytes.resize(got);
    }
    // Reached after a failed size, allocation or read as well, so the opened handle is closed on
    // those paths too.
    files.CloseHandle(handle);
    return read;
}

}  // namespace

std::string CatalogueFolder(std::string_view gameFolder, char separator) {
    std::string folder = gameFolder.empty() ? std::string() : std::string(gameFolder) + separator;
    return folder + "data" + separator + "ostrel";
}

std::string CataloguePath(CatalogueKind kind, std::string_view gameFolder, char separator) {
    const char* const file = kind == CatalogueKind::Mech      ? "mech.dat"
                             : kind == CatalogueKind::Vehicle ? "vehicle.dat"
                                                              : "pilot.dat";
    return CatalogueFolder(gameFolder, separator) + separator + file;
}

uint32_t LinesPerRecord(CatalogueKind kind) {
    return kind == CatalogueKind::Mech ? 4 : 2;
}

Catalogue::Catalogue(CatalogueKind kind) : kind_(kind) {}

bool Catalogue::Load(std::string_view path) {
    Free();
    if (!ReadWholeFile(path, text_)) {
        Free();  // nothing of a failed read stays
        return false;
    }
    // RecordCount and RecordName work from lineStarts_, so the split has to be stored before the
    // names are ordered.
    lineStarts_ = SplitStoredLines(text_);
    // Catalogues are read once and every list filled from one shows the same texts, so the order and the
    // map are computed here once instead of on every fill.
    ListPositions positions = ComputeListPositions(
        RecordCount(), [this](std::size_t r) { return RecordName(static_cast<uint32_t>(r)); });
    listRecords_ = std::move(positions.records);
    listMap_ = std::move(positions.listMap);
    return true;
}

void Catalogue::Free() {
    text_.clear();
    text_.shrink_to_fit();
    lineStarts_.clear();
    lineStarts_.shrink_to_fit();
    listRecords_.clear();
    listRecords_.shrink_to_fit();
    // Gives up only this object's share: a list that holds its own shared_ptr keeps the old names.
    listNames_.reset();
}

// The returned reference is to the member itself, which Free resets, so a caller that needs the
// names longer copies the shared_ptr.
const std::shared_ptr<const std::vector<std::string>>& Catalogue::sharedListNames() const {
    if (listNames_ == nullptr) {
        auto names = std::make_shared<std::vector<std::string>>();
        names->reserve(listRecords_.size());
        for (uint32_t record : listRecords_) {
            names->emplace_back(RecordName(record));
        }
        listNames_ = std::move(names);
    }
    return listNames_;
}

std::string_view Catalogue::LineText(uint32_t index) const {
    const uint32_t start = lineStarts_[index];
    // Stored lines lie back to back, so the next start, or the end of text_, is one past this
    // line's NUL. With "ab" and "c" stored, the starts are 0 and 3 and the size is 5: the lengths
    // are 3 - 0 - 1 = 2 and 5 - 3 - 1 = 1.
    const std::size_t end = index + 1 < lineStarts_.size() ? lineStarts_[index + 1] : text_.size();
    return std::string_view(text_.data() + start, end - start - 1);  // less the NUL that ends it
}

std::string_view Catalogue::RecordName(uint32_t record) const {
    return LineText(record * LinesPerRecord(kind_));
}

std::vector<std::string> Catalogue::lines() const {
    std::vector<std::string> all;
    all.reserve(lineStarts_.size());
    for (uint32_t start : lineStarts_) {
        all.emplace_back(text_.data() + start);
    }
    return all;
}

void Catalogue::ReleaseListMap() {
    listMap_.clear();
    listMap_.shrink_to_fit();
}

const char* Catalogue::Line(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(lineStarts_.size())) {
        return nullptr;
    }
    return text_.data() + lineStarts_[static_cast<std::size_t>(index)];
}

const char* Catalogue::MechProfile(int32_t r, uint32_t type) const {
    if (type > 2) {
        return nullptr;
    }
    return Line(int64_t{4} * r + 1 + type);
}

std::optional<int32_t> Catalogue::RecordAtPosition(int32_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= listMap_.size()) {
        return std::nullopt;
    }
    return listMap_[static_cast<std::size_t>(position)];
}

std::optional<int32_t> Catalogue::PositionOfName(std::string_view name) const {
    // The exact pass covers the whole list first, so with "Wolf" before "wolf" the name "wolf"
    // gives position 1, not 0.
    for (uint32_t p = 0; p < listSize(); ++p) {
        if (ListName(p) == name) {
            return static_cast<int32_t>(p);
        }
    }
    for (uint32_t p = 0; p < listSize(); ++p) {
        if (platform::text::EqualIgnoringCase(ListName(p), name)) {
            return static_cast<int32_t>(p);
        }
    }
    return std::nullopt;
}

}  // namespace catalogue
