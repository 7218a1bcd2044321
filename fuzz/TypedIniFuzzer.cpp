// Fuzz target of the typed ini reader: the input as a typed ini file opened by name in ModeRead and as a
// memory-backed window of a parent file. The first blocks found and a few fixed block names are selected,
// and every reader is asked for the key names found in the input's lines (the file opened by name less
// widely). Each scalar and string read is made with the key index and again by scanning the block; both must
// give the same status, value and position.
//
// The file opened by name is served from memory (fuzz/MemoryFileServices.h): a file read by name reads
// line by line through its handle, tens of thousands of system calls for one input of a few kilobytes,
// which held the fuzzer to a few dozen inputs a second. The file layer above the services runs as on disk.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fileio/DataFile.h"
#include "fileio/FileStatus.h"
#include "fuzz/MemoryFileServices.h"
#include "fuzz/ScratchFile.h"  // Require
#include "typedini/TypedIniFile.h"

namespace {

using fuzz::Require;

// Bounds on the work of one input: every read of a file opened by name goes to the operating system.
constexpr std::size_t kMaxNames = 16;

// How much of the file one pass reads: the first `blocks` blocks of the table and the first `keys` names.
struct Reach {
    int32_t blocks;
    std::size_t keys;
    bool arrays;
};
constexpr Reach kWindowReach{8, kMaxNames, true};
constexpr Reach kByNameReach{3, 6, false};
constexpr const char* kFixedBlocks[] = {"General", "Multiplayer", "ResourcePoints", "MPQuickStart", "", "]"};
constexpr const char* kFixedKeys[] = {"MissionName", "numPoints", "", "=", "Ids"};

// The names in their first order, each once: reading the same name again gives the same results.
std::vector<std::string> Distinct(std::vector<std::string> names) {
    std::vector<std::string> distinct;
    for (std::string& name : names) {
        if (std::find(distinct.begin(), distinct.end(), name) == distinct.end()) {
            distinct.push_back(std::move(name));
        }
    }
    return distinct;
}

// The key names of the input's lines: for every line holding "=", the text before it from the last space
// on, and that whole text too.
std::vector<std::string> KeyNamesOf(std::string_view text) {
    std::vector<std::string> names(std::begin(kFixedKeys), std::end(kFixedKeys));
    std::size_t start = 0;
    while (start < text.size() && names.size() < kMaxNames) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view before = line.substr(0, equals);
            const std::size_t space = before.rfind(' ');
            names.emplace_back(space == std::string_view::npos ? before : before.substr(space + 1));
            names.emplace_back(before);
        }
        start = end + 1;
    }
    for (std::string& name : names) {
        // A C string ends at its first zero byte; the reader sees the name only that far.
        name.resize(std::strlen(name.c_str()));
    }
    return Distinct(std::move(names));
}

// What one read gave: its status, the value's bytes and the position it left.
struct ReadResult {
    uint32_t status = 0;
    std::string value;
    uint32_t position = 0;
    bool operator==(const ReadResult&) const = default;
};

template <typename T>
ReadResult Scalar(TypedIniFile& file, uint32_t (TypedIniFile::*reader)(const char*, T&), const char* name) {
    T value{};
    ReadResult result;
    result.status = (file.*reader)(name, value);
    result.value.assign(reinterpret_cast<const char*>(&value), sizeof value);
    result.position = file.GetPosition();
    return result;
}

ReadResult String(TypedIniFile& file, const char* name, uint32_t capacity) {
    std::vector<char> buffer(capacity + 1u, '\x7f');
    ReadResult result;
    result.status = file.ReadKeyString(name, buffer.data(), capacity);
    Require(buffer[capacity] == '\x7f', "ReadKeyString stays within its capacity");
    if (result.status == FileSuccess) {
        Require(std::memchr(buffer.data(), '\0', capacity) != nullptr, "a string read is NUL terminated");
        result.value = buffer.data();
    }
    result.position = file.GetPosition();
    return result;
}

ReadResult StringLength(TypedIniFile& file, const char* name) {
    ReadResult result;
    result.status = file.ReadKeyStringLength(name);
    result.position = file.GetPosition();
    return result;
}

// Every scalar and string read of `name`, in one order.
std::vector<ReadResult> ScalarReads(TypedIniFile& file, const char* name) {
    std::vector<ReadResult> results;
    results.push_back(Scalar(file, &TypedIniFile::ReadKeyFloat, name));
    results.push_back(Scalar(file, &TypedIniFile::ReadKeyLong, name));
    results.push_back(Scalar(file, &TypedIniFile::ReadKeyBool, name));
    results.push_back(Scalar(file, &TypedIniFile::ReadKeyShort, name));
    results.push_back(Scalar(file, &TypedIniFile::ReadKeyChar, name));
    results.push_back(Scalar(file, &TypedIniFile::ReadKeyULong, name));
    results.push_back(Scalar(file, &TypedIniFile::ReadKeyUShort, name));
    results.push_back(Scalar(file, &TypedIniFile::ReadKeyUChar, name));
    results.push_back(StringLength(file, name));
    results.push_back(String(file, name, 1));
    results.push_back(String(file, name, 8));
    results.push_back(String(file, name, 256));
    return results;
}

template <typename T>
void Array(TypedIniFile& file, uint32_t (TypedIniFile::*reader)(const char*, T*, uint32_t),
           uint32_t (TypedIniFile::*counter)(const char*), const char* name) {
    constexpr uint32_t kGuard = 4;
    const uint32_t count = (file.*counter)(name);
    std::vector<T> small(4 + kGuard, T{7});
    (void)(file.*reader)(name, small.data(), 4);
    Require(std::all_of(small.begin() + 4, small.end(), [](T v) { return v == T{7}; }),
            "an array read stays within its capacity");
    // A count the input declares is tried as the capacity when it is one a caller could allocate.
    if (count <= 4096) {
        std::vector<T> elements(count + kGuard, T{7});
        (void)(file.*reader)(name, elements.data(), count);
        Require(std::all_of(elements.begin() + count, elements.end(), [](T v) { return v == T{7}; }),
                "an array read of its declared count stays within it");
    }
}

void ArrayReads(TypedIniFile& file, const char* name) {
    Array(file, &TypedIniFile::ReadKeyFloatArray, &TypedIniFile::ReadKeyFloatArrayCount, name);
    Array(file, &TypedIniFile::ReadKeyLongArray, &TypedIniFile::ReadKeyLongArrayCount, name);
    Array(file, &TypedIniFile::ReadKeyULongArray, &TypedIniFile::ReadKeyULongArrayCount, name);
    Array(file, &TypedIniFile::ReadKeyShortArray, &TypedIniFile::ReadKeyShortArrayCount, name);
    Array(file, &TypedIniFile::ReadKeyUShortArray, &TypedIniFile::ReadKeyUShortArrayCount, name);
    Array(file, &TypedIniFile::ReadKeyCharArray, &TypedIniFile::ReadKeyCharArrayCount, name);
    Array(file, &TypedIniFile::ReadKeyUCharArray, &TypedIniFile::ReadKeyUCharArrayCount, name);
}

void ReadBlock(TypedIniFile& file, const std::vector<std::string>& keys, const Reach& reach, uint32_t size) {
    Require(file.CurrentBlockStart() <= size && file.CurrentBlockLength() <= size - file.CurrentBlockStart(),
            "the selected block lies within the file");
    for (std::size_t k = 0; k < keys.size() && k < reach.keys; ++k) {
        const std::string& key = keys[k];
        file.UseKeyIndex(true);
        const std::vector<ReadResult> indexed = ScalarReads(file, key.c_str());
        file.UseKeyIndex(false);
        const std::vector<ReadResult> scanned = ScalarReads(file, key.c_str());
        file.UseKeyIndex(true);
        Require(indexed == scanned, "the key index answers as the scan does");
        if (reach.arrays) {
            ArrayReads(file, key.c_str());
        }
    }
}

void ReadAllBlocks(TypedIniFile& file, const std::vector<std::string>& keys, const Reach& reach,
                   uint32_t size) {
    // Before any selection every reader reports a missing key.
    int32_t unselected = 0;
    Require(file.ReadKeyLong("MissionName", unselected) == IniKeyNotFound, "no block selected, no key found");
    const int32_t blocks = file.BlockCount();
    Require(blocks >= 0 && file.BlockName(-1) == nullptr && file.BlockName(blocks) == nullptr,
            "block names exist only within the table");
    std::vector<std::string> names;
    for (int32_t index = 0; index < blocks; ++index) {
        const char* name = file.BlockName(index);
        Require(name != nullptr && std::strlen(name) <= 51,
                "a block name is held whole within 51 characters");
        if (index < reach.blocks) {
            names.emplace_back(name);
        }
    }
    names.insert(names.end(), std::begin(kFixedBlocks), std::end(kFixedBlocks));
    // Names that select a block already read (another letter case, a fixed name among the first blocks)
    // would give the same results again.
    std::vector<std::pair<uint32_t, uint32_t>> read;
    for (const std::string& name : Distinct(std::move(names))) {
        if (file.SeekBlock(name.c_str()) != FileSuccess) {
            continue;
        }
        const std::pair<uint32_t, uint32_t> block{file.CurrentBlockStart(), file.CurrentBlockLength()};
        if (std::find(read.begin(), read.end(), block) == read.end()) {
            read.push_back(block);
            ReadBlock(file, keys, reach, size);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::MemoryFileServices files;
    static constexpr const char* kPath = "mission.ini";
    if (size > UINT32_MAX / 2) {
        return 0;
    }
    files.SetFile(kPath, data, size);
    const platform::ScopedFileServices inMemory(files);
    const uint32_t length = static_cast<uint32_t>(size);
    const std::vector<std::string> keys =
        KeyNamesOf(std::string_view(reinterpret_cast<const char*>(data), size));

    {
        TypedIniFile byName;
        if (byName.Open(kPath, ModeRead, 50) == FileSuccess) {
            ReadAllBlocks(byName, keys, kByNameReach, length);
        }
        byName.Close();
    }
    DataFile parent;
    if (parent.Open(kPath, ModeRead, 4) == FileSuccess) {
        TypedIniFile window;
        if (window.OpenChild(&parent, length, MemoryBackedWindow) == FileSuccess) {
            ReadAllBlocks(window, keys, kWindowReach, length);
        }
        window.Close();
    }
    parent.Close();
    return 0;
}
