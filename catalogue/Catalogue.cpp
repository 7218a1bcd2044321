#include "catalogue/Catalogue.h"

#include <algorithm>
#include <memory>
#include <new>

#include "catalogue/CataloguePieces.h"
#include "platform/files/FileServices.h"
#include "platform/text/ListCollation.h"

namespace catalogue {
namespace {

// The whole file at `path` into `bytes`: one open under the sharing rule, one size, reads until it is in.
template <typename Bytes>
bool ReadWholeFile(std::string_view path, Bytes& bytes, std::size_t& size, std::align_val_t alignment) {
    platform::files::FileServices& files = platform::files::Files();
    const platform::files::FileHandle handle = files.CreateFile(
        path, platform::files::FileAccess::Read, platform::files::FileDisposition::OpenExisting);
    if (handle == platform::files::InvalidFileHandle) {
        return false;
    }
    const uint32_t fileSize = files.GetFileSize(handle);
    bool read = !(fileSize == platform::files::InvalidFileSize && files.GetLastError() != 0);
    if (read) {
        bytes.reset(
            static_cast<char*>(::operator new[](std::max<uint32_t>(fileSize, 1), alignment, std::nothrow)));
        if (bytes == nullptr) {
            files.CloseHandle(handle);
            return false;
        }
        uint32_t got = 0;
        // A file that shrank meanwhile gives what it still has; one that fails to read gives nothing.
        read = files.ReadFile(handle, bytes.get(), fileSize, &got);
        size = got;
    }
    files.CloseHandle(handle);
    return read;
}

}  // namespace

uint32_t LinesPerRecord(CatalogueKind kind) {
    return kind == CatalogueKind::Mech ? 4 : 2;
}

Catalogue::Catalogue(CatalogueKind kind) : kind_(kind) {}

bool Catalogue::Load(std::string_view path) {
    if (!ReadFile(path)) {
        return false;
    }
    IndexLines();
    return true;
}

bool Catalogue::ReadFile(std::string_view path) {
    Free();
    if (!ReadWholeFile(path, text_, textSize_, kTextAlignment)) {
        Free();  // nothing of a failed read stays
        return false;
    }
    return true;
}

void Catalogue::IndexLines() {
    lineStarts_ = SplitStoredLines(text_.get(), textSize_);
    if (lineStarts_.capacity() / 2 > lineStarts_.size()) {
        lineStarts_.shrink_to_fit();  // a copy, paid only where it gives back more than it keeps
    }

    // Catalogues are read once and every list filled from one shows the same texts, so the order and the
    // map are computed here once instead of on every fill. A load holds at most the file's size again
    // plus 16 MiB beyond the text: the line starts and the sort share that.
    const std::size_t held = lineStarts_.capacity() * sizeof(uint32_t);
    const std::size_t room = textSize_ + (std::size_t{16} << 20);
    ListPositions positions = ComputeListPositions(
        RecordCount(), [this](std::size_t r) { return RecordName(static_cast<uint32_t>(r)); },
        room > held ? room - held : 0);
    listRecords_ = std::move(positions.records);
    listMap_ = std::move(positions.listMap);
}

void Catalogue::Free() {
    text_.reset();
    textSize_ = 0;
    lineStarts_.clear();
    lineStarts_.shrink_to_fit();
    listRecords_.clear();
    listRecords_.shrink_to_fit();
    listNames_.reset();
}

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
    const std::size_t end = index + 1 < lineStarts_.size() ? lineStarts_[index + 1] : textSize_;
    std::size_t length = end - start - 1;  // less the NUL that ends it
    // A line that ended in a carriage return and a line feed may have kept its place: the carriage return
    // is its NUL, and the line feed follows.
    if (length > 0 && text_[start + length - 1] == '\0') {
        --length;
    }
    return std::string_view(text_.get() + start, length);
}

std::string_view Catalogue::RecordName(uint32_t record) const {
    return LineText(record * LinesPerRecord(kind_));
}

std::vector<std::string> Catalogue::lines() const {
    std::vector<std::string> all;
    all.reserve(lineStarts_.size());
    for (uint32_t start : lineStarts_) {
        all.emplace_back(text_.get() + start);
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
    return text_.get() + lineStarts_[static_cast<std::size_t>(index)];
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
