// DataFile: opening by name and as a window, closing, the children registry, length and seeking.

#include "fileio/DataFile.h"

#include "fileio/Allocation.h"

#include <algorithm>
#include <cstring>

namespace fileio {

uint32_t LastFileError = 0;

namespace {

constexpr int32_t CreateChildSlots = 50;

platform::files::FileAccess AccessForMode(int32_t mode) {
    switch (mode) {
        case 1:
            return platform::files::FileAccess::Read;
        case 2:
        case 3:
        case 4:
        case 5:
            return platform::files::FileAccess::ReadWrite;
        default:
            return platform::files::FileAccess::None;
    }
}

// The services' code for the failure just seen; never 0, so that a failure is never taken for success.
uint32_t LastServicesError() {
    const uint32_t error = platform::files::Files().GetLastError();
    return error != 0 ? error : platform::files::ErrorGeneralFailure;
}

// The largest pointer the services can report: 0xFFFFFFFF is their failure value.
constexpr int64_t LargestPointer = 0xFFFFFFFE;

}  // namespace

DataFile::DataFile() = default;

DataFile::~DataFile() {
    DataFile::Close();
}

uint32_t DataFile::Open(const char* fileName, int32_t mode, int32_t childSlots) {
    const char* given = fileName != nullptr ? fileName : "";
    const std::size_t nameLength = std::strlen(given);
    std::unique_ptr<char[]> nameCopy = fileio::TryAllocateUninitialized<char>(nameLength + 1);
    if (nameCopy == nullptr) {
        return NoMemoryForName;
    }
    std::memcpy(nameCopy.get(), given, nameLength + 1);
    ownedName_ = std::move(nameCopy);
    name_ = ownedName_.get();
    mode_ = mode;
    writtenSinceOpen_ = false;

    if (mode == ModeCreate) {
        handle_ = platform::files::Files().CreateFile(name_, platform::files::FileAccess::ReadWrite,
                                                      platform::files::FileDisposition::CreateAlways);
        if (handle_ == platform::files::InvalidFileHandle) {
            LastFileError = LastServicesError();
            return LastFileError;
        }
        // A new file is empty and its pointer at 0; an object used before must not keep an old position, or
        // a later ReadAt or WriteAt at that offset would skip its seek and transfer at the wrong place.
        position_ = 0;
        length_ = 0;
        windowStart_ = 0;
        windowLength_ = 0;
        pointerKnown_ = true;
        pointer_ = 0;
        return FileSuccess;
    }

    wholeFile_.reset();
    handle_ = platform::files::Files().CreateFile(name_, AccessForMode(mode),
                                                  platform::files::FileDisposition::OpenExisting);
    if (handle_ == platform::files::InvalidFileHandle) {
        openFailure_ = LastServicesError();  // before the log's own calls can change it
        LogFileTraffic("FNF", 0, name_);
        ownedName_.reset();
        name_ = nullptr;
        return FileNotFound;
    }
    const uint32_t fileLength = platform::files::Files().GetFileSize(handle_);
    if (fileLength == platform::files::InvalidFileSize && platform::files::Files().GetLastError() != 0) {
        // Unmeasured (a file of 4 GiB or more, FileTooLarge): its length would be wrong, and a reader
        // going by it would read the file modulo 4 GiB or never reach its end.
        const uint32_t error = platform::files::Files().GetLastError();
        platform::files::Files().CloseHandle(handle_);
        handle_ = platform::files::InvalidFileHandle;
        LogFileTraffic("FNF", 0, name_);
        ownedName_.reset();
        name_ = nullptr;
        LastFileError = error;
        return error;
    }
    LogFileTraffic("CFHandle", fileLength, name_);
    pointerKnown_ = true;
    pointer_ = 0;
    position_ = 0;
    length_ = fileLength;
    parent_ = nullptr;
    windowStart_ = 0;
    windowLength_ = fileLength;
    children_.reset();
    childSlots_ = childSlots > 0 ? childSlots : 0;
    if (childSlots_ > 0) {
        children_ = fileio::TryAllocate<DataFile*>(static_cast<std::size_t>(childSlots_));
        if (children_ == nullptr) {
            return NoMemoryForChildren;
        }
    }
    if (mode == ModeRead && fileLength > 0 && fileLength <= wholeReadLimit_) {
        return ReadWhole(fileLength);
    }
    return FileSuccess;
}

uint32_t DataFile::ReadWhole(uint32_t length) {
    std::unique_ptr<uint8_t[]> bytes = fileio::TryAllocateUninitialized<uint8_t>(length);
    if (bytes == nullptr) {
        return FileSuccess;  // read through the handle instead
    }
    uint32_t got = 0;
    const bool read = platform::files::Files().ReadFile(handle_, bytes.get(), length, &got);
    if (read && got == length) {
        wholeFile_ = std::move(bytes);
        return FileSuccess;  // pointer_ is 0: the file's own pointer starts where the handle's did
    }
    // The reads through the handle start where the handle's pointer was after the open. A read that moved
    // nothing has left it there.
    if (got == 0 ||
        platform::files::Files().SetFilePointer(handle_, 0, platform::files::MoveMethod::Begin) == 0) {
        return FileSuccess;
    }
    const uint32_t error = LastServicesError();
    platform::files::Files().CloseHandle(handle_);
    handle_ = platform::files::InvalidFileHandle;
    children_.reset();
    ownedName_.reset();
    name_ = nullptr;
    length_ = 0;
    LastFileError = error;
    return error;
}

uint32_t DataFile::Create(const char* fileName) {
    return Open(fileName, ModeCreate, CreateChildSlots);
}

uint32_t DataFile::OpenChild(DataFile* parent, uint32_t length, int32_t childSlots) {
    if (parent == nullptr) {
        return NoParent;
    }
    parent_ = parent;
    if (parent->mode_ != ModeRead) {
        return WrongFileMode;
    }
    windowLength_ = length;
    length_ = length;
    windowStart_ = parent->position_;
    position_ = 0;
    name_ = parent->name_;
    mode_ = parent->mode_;
    handle_ = parent->handle_;
    LogFileTraffic("CHILD", length, parent->name_);
    if (!parent->Register(this)) {
        return NoChildSlot;
    }

    if (childSlots == MemoryBackedWindow) {
        childSlots_ = 0;
        buffer_ = fileio::TryAllocateUninitialized<uint8_t>(length);
        if (buffer_ == nullptr) {
            return FileSuccess;  // without memory the window reads through the handle instead
        }
        inMemory_ = true;
        uint32_t got = 0;
        const bool read = Root().ReadAtPointer(buffer_.get(), length, &got);
        if (!read) {
            LastFileError = LastServicesError();
        }
        // Bytes the parent did not have read as zero.
        std::memset(buffer_.get() + got, 0, length - got);
        return FileSuccess;
    }

    childSlots_ = childSlots > 0 ? childSlots : 0;
    if (childSlots_ > 0) {
        children_ = fileio::TryAllocate<DataFile*>(static_cast<std::size_t>(childSlots_));
        if (children_ == nullptr) {
            return NoMemoryForChildren;
        }
    }
    return FileSuccess;
}

void DataFile::Close() {
    pointerKnown_ = false;
    wholeFile_.reset();
    writtenSinceOpen_ = false;
    ownedName_.reset();
    name_ = nullptr;
    length_ = 0;
    if (IsOpen()) {
        if (!IsWindow()) {
            platform::files::Files().CloseHandle(handle_);
        }
        handle_ = platform::files::InvalidFileHandle;
    }
    CloseChildren();
    if (parent_ != nullptr) {
        parent_->Unregister(this);
        parent_ = nullptr;
    }
    if (inMemory_) {
        buffer_.reset();
        inMemory_ = false;
    }
    // A window whose buffer could not be allocated holds none; any other leftover goes too.
    buffer_.reset();
}

void DataFile::CloseChildren() {
    if (childSlots_ == 0 || children_ == nullptr) {
        children_.reset();
        return;
    }
    for (int32_t slot = 0; slot < childSlots_; ++slot) {
        if (DataFile* child = children_[static_cast<std::size_t>(slot)]) {
            child->Close();  // unregisters itself, emptying this entry
            children_[static_cast<std::size_t>(slot)] = nullptr;
        }
    }
    children_.reset();
}

bool DataFile::Register(DataFile* child) {
    if (children_ == nullptr) {
        return false;
    }
    for (int32_t slot = 0; slot < childSlots_; ++slot) {
        DataFile*& entry = children_[static_cast<std::size_t>(slot)];
        if (entry == nullptr) {
            entry = child;
            return true;
        }
    }
    return false;
}

void DataFile::Unregister(DataFile* child) {
    if (children_ == nullptr) {
        return;
    }
    for (int32_t slot = 0; slot < childSlots_; ++slot) {
        DataFile*& entry = children_[static_cast<std::size_t>(slot)];
        if (entry == child) {
            entry = nullptr;
        }
    }
}

uint32_t DataFile::HandleOffset() const {
    // A window of a window counts its start from its parent's start, which has an offset of its own.
    return IsWindow() ? parent_->HandleOffset() + windowStart_ : 0;
}

uint32_t DataFile::GetLength() {
    if (IsWindow()) {
        return windowLength_;
    }
    if (IsOpen() && (length_ == 0 || mode_ > ModeRead)) {
        length_ = platform::files::Files().GetFileSize(handle_);
    }
    return length_;
}

bool DataFile::AtEnd() {
    return position_ >= GetLength();
}

uint32_t DataFile::Seek(int32_t offset, int32_t origin) {
    // The readers of a memory-backed window seek it to a line after every lookup: a move from the start
    // within the window only sets the position, as the general path below does.
    if (inMemory_ && origin == 0 && offset >= 0 && static_cast<uint32_t>(offset) <= windowLength_) {
        position_ = static_cast<uint32_t>(offset);
        return FileSuccess;
    }
    const uint32_t length = GetLength();
    const uint32_t distance = static_cast<uint32_t>(offset);
    uint32_t target = 0;
    switch (origin) {
        case 0:
            if (offset < 0) {
                return SeekFailed;
            }
            target = distance;
            break;
        case 1:
            target = position_ + distance;  // a sum below 0 wraps to a large value and fails the range test
            break;
        case 2:
            if (offset > 0 || static_cast<uint32_t>(-static_cast<int64_t>(offset)) > length) {
                return SeekOutOfRange;
            }
            target = length + distance;
            break;
        default:
            return SeekFailed;
    }
    if (target > length) {
        return SeekOutOfRange;
    }

    uint32_t newPosition = target;
    if (!inMemory_) {
        DataFile& root = Root();
        uint32_t pointer = platform::files::InvalidSetFilePointer;
        if (IsWindow()) {
            const uint32_t absolute = HandleOffset() + target;
            if (origin == 1) {
                // The shared pointer stands wherever the last transfer on the handle left it.
                pointer = root.MovePointer(offset, platform::files::MoveMethod::Current);
            } else if (root.pointerKnown_ && root.pointer_ == absolute) {
                pointer = absolute;
            } else {
                pointer = root.MovePointerTo(absolute);
            }
        } else if (origin == 0 && pointerKnown_ && pointer_ == target) {
            pointer = target;
        } else {
            pointer = MovePointer(offset, static_cast<platform::files::MoveMethod>(origin));
        }
        if (pointer == platform::files::InvalidSetFilePointer) {
            // A two-step move may have made its first step. The pointer of a file read whole is its own,
            // and always known.
            root.pointerKnown_ = root.wholeFile_ != nullptr;
            return SeekFailed;
        }
        root.NotePointer(pointer);
        newPosition = IsWindow() ? pointer - HandleOffset() : pointer;
    }
    position_ = newPosition;
    return FileSuccess;
}

DataFile& DataFile::Root() {
    DataFile* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return *root;
}

void DataFile::NoteTransfer(bool succeeded, uint32_t count) {
    pointerKnown_ = pointerKnown_ && succeeded;
    pointer_ += count;
}

void DataFile::NotePointer(uint32_t pointer) {
    pointerKnown_ = true;
    pointer_ = pointer;
}

bool DataFile::ReadAtPointer(void* buffer, uint32_t count, uint32_t* got) {
    if (wholeFile_ == nullptr) {
        const bool read = platform::files::Files().ReadFile(handle_, buffer, count, got);
        NoteTransfer(read, *got);
        return read;
    }
    // As a read of a file of length_ bytes: what lies between the pointer and the end, the pointer moving on.
    const uint32_t available = pointer_ < length_ ? length_ - pointer_ : 0;
    *got = std::min(count, available);
    if (*got > 0) {
        std::memcpy(buffer, wholeFile_.get() + pointer_, *got);
    }
    pointer_ += *got;
    return true;
}

uint32_t DataFile::MovePointer(int32_t distance, platform::files::MoveMethod method) {
    if (wholeFile_ == nullptr) {
        return platform::files::Files().SetFilePointer(handle_, distance, method);
    }
    // The services' rule: from the start, the pointer or the end; never below 0 or to the failure value, and
    // a refused move leaves the pointer.
    int64_t origin = 0;
    if (method == platform::files::MoveMethod::Current) {
        origin = pointer_;
    } else if (method == platform::files::MoveMethod::End) {
        origin = length_;
    }
    const int64_t target = origin + distance;
    if (target < 0 || target > LargestPointer) {
        return platform::files::InvalidSetFilePointer;
    }
    pointer_ = static_cast<uint32_t>(target);
    return pointer_;
}

uint32_t DataFile::MovePointerTo(uint32_t target) {
    constexpr uint32_t LargestStep = 0x7FFFFFFF;
    if (target <= LargestStep) {
        return MovePointer(static_cast<int32_t>(target), platform::files::MoveMethod::Begin);
    }
    if (MovePointer(static_cast<int32_t>(LargestStep), platform::files::MoveMethod::Begin) ==
        platform::files::InvalidSetFilePointer) {
        return platform::files::InvalidSetFilePointer;
    }
    return MovePointer(static_cast<int32_t>(target - LargestStep), platform::files::MoveMethod::Current);
}

void DataFile::LeaveWholeRead() {
    if (wholeFile_ == nullptr) {
        return;
    }
    wholeFile_.reset();
    const uint32_t pointer = pointer_;
    pointerKnown_ = MovePointerTo(pointer) == pointer;
}

uint32_t DataFile::SeekToEnd() {
    return Seek(0, 2);
}

void DataFile::Skip(int32_t count) {
    if (count == 0) {
        return;
    }
    Seek(static_cast<int32_t>(position_ + static_cast<uint32_t>(count)), 0);
}

bool FileExists(const char* fileName) {
    return platform::files::Files().GetFileAttributes(fileName != nullptr ? fileName : "") !=
           platform::files::InvalidFileAttributes;
}

}  // namespace fileio
