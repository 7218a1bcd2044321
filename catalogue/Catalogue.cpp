#include "catalogue/Catalogue.h"

#include <memory>
#include <new>

#include "catalogue/CataloguePieces.h"
#include "platform/files/FileServices.h"

namespace catalogue {
namespace {

const std::shared_ptr<const std::vector<std::string>>& NoNames() {
    static const std::shared_ptr<const std::vector<std::string>> none =
        std::make_shared<const std::vector<std::string>>();
    return none;
}

// The whole file at `path` into `bytes`: one open under the sharing rule, one size, reads until it is in.
bool ReadWholeFile(std::string_view path, std::string& bytes) {
    platform::FileServices& files = platform::Files();
    const platform::FileHandle handle =
        files.CreateFile(path, platform::FileAccess::Read, platform::FileDisposition::OpenExisting);
    if (handle == platform::InvalidFileHandle) {
        return false;
    }
    const uint32_t size = files.GetFileSize(handle);
    bool read = !(size == platform::InvalidFileSize && files.GetLastError() != 0);
    if (read) {
        try {
            bytes.resize(size);
        } catch (const std::bad_alloc&) {
            files.CloseHandle(handle);
            return false;
        }
        uint32_t got = 0;
        // A file that shrank meanwhile gives what it still has; one that fails to read gives nothing.
        read = files.ReadFile(handle, bytes.data(), size, &got);
        bytes.resize(got);
    }
    files.CloseHandle(handle);
    return read;
}

}  // namespace

uint32_t LinesPerRecord(CatalogueKind kind) {
    return kind == CatalogueKind::Mech ? 4 : 2;
}

Catalogue::Catalogue(CatalogueKind kind) : kind_(kind), listNames_(NoNames()) {}

bool Catalogue::Load(std::string_view path) {
    Free();
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        return false;
    }
    lineStarts_ = SplitStoredLines(bytes);
    text_ = std::move(bytes);

    std::vector<std::string> names;
    names.reserve(RecordCount());
    for (uint32_t r = 0; r < RecordCount(); ++r) {
        names.emplace_back(Line(int64_t{r} * LinesPerRecord(kind_)));
    }
    // Catalogues are read once and every list filled from one shows the same texts, so the order and the
    // map are computed here once instead of on every fill.
    ListOrder order = ComputeListOrder(names);
    listNames_ = std::make_shared<const std::vector<std::string>>(std::move(order.names));
    listMap_ = std::move(order.listMap);
    return true;
}

void Catalogue::Free() {
    text_.clear();
    text_.shrink_to_fit();
    lineStarts_.clear();
    lineStarts_.shrink_to_fit();
    listNames_ = NoNames();
}

std::vector<std::string> Catalogue::lines() const {
    std::vector<std::string> all;
    all.reserve(lineStarts_.size());
    for (uint32_t start : lineStarts_) {
        all.emplace_back(text_.c_str() + start);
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
    return text_.c_str() + lineStarts_[static_cast<std::size_t>(index)];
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
    return catalogue::PositionOfName(*listNames_, name);
}

}  // namespace catalogue
