#include "catalogue/Catalogue.h"

#include <cstdio>
#include <memory>

#include "catalogue/CataloguePieces.h"
#include "platform/files/Paths.h"

namespace catalogue {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

uint32_t LinesPerRecord(CatalogueKind kind) {
    return kind == CatalogueKind::Mech ? 4 : 2;
}

Catalogue::Catalogue(CatalogueKind kind) : kind_(kind) {}

bool Catalogue::Load(std::string_view path) {
    Free();
    FilePointer file(std::fopen(platform::ResolveExistingPath(path).c_str(), "r"));
    if (!file) {
        return false;
    }
    std::vector<std::string> pieces = ReadPieces(file.get());
    file.reset();

    lines_.reserve(pieces.size());
    for (const std::string& piece : pieces) {
        lines_.push_back(StoredLine(piece));
    }
    std::vector<std::string> names;
    names.reserve(RecordCount());
    for (uint32_t r = 0; r < RecordCount(); ++r) {
        names.push_back(lines_[static_cast<std::size_t>(r) * LinesPerRecord(kind_)]);
    }
    // Catalogues are read once and every list filled from one shows the same texts, so the order and the
    // map are computed here once instead of on every fill.
    ListOrder order = ComputeListOrder(names);
    listNames_ = std::move(order.names);
    listMap_ = std::move(order.listMap);
    return true;
}

void Catalogue::Free() {
    lines_.clear();
    lines_.shrink_to_fit();
    listNames_.clear();
    listNames_.shrink_to_fit();
}

void Catalogue::ReleaseListMap() {
    listMap_.clear();
    listMap_.shrink_to_fit();
}

const char* Catalogue::Line(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(lines_.size())) {
        return nullptr;
    }
    return lines_[static_cast<std::size_t>(index)].c_str();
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
    return catalogue::PositionOfName(listNames_, name);
}

}  // namespace catalogue
