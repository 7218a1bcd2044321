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
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fileio/DataFile.h"
#include "fileio/FileStatus.h"
#include "fuzz/MemoryFileServices.h"
#include "fuzz/ScratchFile.h"  // Require
#include "typedini/IniLineMatch.h"
#include "typedini/TypedIniFile.h"

namespace fuzz {

namespace {

using fuzz::Require;

// Bounds on the work of one input. Every key is read by every reader in every selected block, so the work
// grows with their product; a few blocks and keys of each input give the fuzzer as much of the reader to
// reach (the index's walk, resume and recorded lines, missing keys, reads out of line order) as many, and
// many more inputs a second to find new ones with.
constexpr std::size_t kMaxNames = 8;

// How much of the file one pass reads: the first `blocks` blocks of the table (and the fixed block names
// too, where `fixedBlocks`) and the first `keys` names. The file opened by name reads through its handle,
// a path the window shares but for where a line's bytes come from, so it reads less.
struct Reach {
    int32_t blocks;
    std::size_t keys;
    bool arrays;
    bool fixedBlocks;
};
constexpr Reach kWindowReach{4, kMaxNames, true, true};
constexpr Reach kByNameReach{1, 4, false, false};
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

// The key names of the input's lines after a few fixed ones, each once, at most kMaxNames: for every line
// holding "=", the text before it from the last space on, and that whole text too.
std::vector<std::string> KeyNamesOf(std::string_view text) {
    std::vector<std::string> names;
    const auto add = [&names](std::string_view name) {
        // A C string ends at its first zero byte; the reader sees the name only that far.
        std::string seen(name.substr(0, std::min(name.find('\0'), name.size())));
        if (names.size() < kMaxNames && std::find(names.begin(), names.end(), seen) == names.end()) {
            names.push_back(std::move(seen));
        }
    };
    for (const char* fixed : kFixedKeys) {
        add(fixed);
    }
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
            add(space == std::string_view::npos ? before : before.substr(space + 1));
            add(before);
        }
        start = end + 1;
    }
    return names;
}

// What one read gave: its status, the value's bytes and the position it left.
struct ReadResult {
    uint32_t status = 0;
    std::string value;
    uint32_t position = 0;
    bool operator==(const ReadResult&) const = default;
};

template <typename T>
ReadResult Scalar(typedini::TypedIniFile& file, uint32_t (typedini::TypedIniFile::*reader)(const char*, T&),
                  const char* name) {
    T value{};
    ReadResult result;
    result.status = (file.*reader)(name, value);
    result.value.assign(reinterpret_cast<const char*>(&value), sizeof value);
    result.position = file.GetPosition();
    return result;
}

ReadResult String(typedini::TypedIniFile& file, const char* name, uint32_t capacity) {
    std::vector<char> buffer(capacity + 1u, '\x7f');
    ReadResult result;
    result.status = file.ReadKeyString(name, buffer.data(), capacity);
    Require(buffer[capacity] == '\x7f', "ReadKeyString stays within its capacity");
    if (result.status == fileio::FileSuccess) {
        Require(std::memchr(buffer.data(), '\0', capacity) != nullptr, "a string read is NUL terminated");
        result.value = buffer.data();
    }
    result.position = file.GetPosition();
    return result;
}

ReadResult StringLength(typedini::TypedIniFile& file, const char* name) {
    ReadResult result;
    result.status = file.ReadKeyStringLength(name);
    result.position = file.GetPosition();
    return result;
}

// One scalar or string reader, the type code of the key lines it reads, and whether its indexed answer is
// compared with a scan. The string readers share one key text, so the index and the scan find the same
// line for all of them or for none: the length and the widest read, which hold the whole value, are
// compared; the narrow reads are made with the index and checked for their capacity.
struct Reader {
    const char* typeCode;
    ReadResult (*read)(typedini::TypedIniFile& file, const char* name);
    bool comparedWithScan = true;
};

// Every scalar and string reader, in one order.
constexpr Reader kScalarReaders[] = {
    {"f", [](typedini::TypedIniFile& f,
             const char* n) { return Scalar(f, &typedini::TypedIniFile::ReadKeyFloat, n); }},
    {"l", [](typedini::TypedIniFile& f,
             const char* n) { return Scalar(f, &typedini::TypedIniFile::ReadKeyLong, n); }},
    {"b", [](typedini::TypedIniFile& f,
             const char* n) { return Scalar(f, &typedini::TypedIniFile::ReadKeyBool, n); }},
    {"s", [](typedini::TypedIniFile& f,
             const char* n) { return Scalar(f, &typedini::TypedIniFile::ReadKeyShort, n); }},
    {"c", [](typedini::TypedIniFile& f,
             const char* n) { return Scalar(f, &typedini::TypedIniFile::ReadKeyChar, n); }},
    {"ul", [](typedini::TypedIniFile& f,
              const char* n) { return Scalar(f, &typedini::TypedIniFile::ReadKeyULong, n); }},
    {"us", [](typedini::TypedIniFile& f,
              const char* n) { return Scalar(f, &typedini::TypedIniFile::ReadKeyUShort, n); }},
    {"uc", [](typedini::TypedIniFile& f,
              const char* n) { return Scalar(f, &typedini::TypedIniFile::ReadKeyUChar, n); }},
    {"st", StringLength},
    {"st", [](typedini::TypedIniFile& f, const char* n) { return String(f, n, 1); }, false},
    {"st", [](typedini::TypedIniFile& f, const char* n) { return String(f, n, 8); }, false},
    {"st", [](typedini::TypedIniFile& f, const char* n) { return String(f, n, 256); }},
};
constexpr std::size_t kScalarReaderCount = std::size(kScalarReaders);
constexpr std::size_t kFirstStringReader = 8;
static_assert(
    [] {
        for (std::size_t r = 0; r < kScalarReaderCount; ++r) {
            if ((std::string_view(kScalarReaders[r].typeCode) == "st") != (r >= kFirstStringReader)) {
                return false;
            }
        }
        return true;
    }(),
    "the string readers come last and share one key text");

template <typename T>
void Array(typedini::TypedIniFile& file,
           uint32_t (typedini::TypedIniFile::*reader)(const char*, T*, uint32_t),
           uint32_t (typedini::TypedIniFile::*counter)(const char*), const char* name) {
    constexpr uint32_t kGuard = 4;
    const uint32_t count = (file.*counter)(name);
    std::vector<T> small(4 + kGuard, T{7});
    // The status of an array read depends on the input; what is checked is that it keeps within capacity.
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

// One array reader: the code of its lines and the reads of one name.
struct ArrayReader {
    const char* arrayCode;
    void (*read)(typedini::TypedIniFile& file, const char* name);
};

constexpr ArrayReader kArrayReaders[] = {
    {"f[",
     [](typedini::TypedIniFile& f, const char* n) {
         Array(f, &typedini::TypedIniFile::ReadKeyFloatArray, &typedini::TypedIniFile::ReadKeyFloatArrayCount,
               n);
     }},
    {"l[",
     [](typedini::TypedIniFile& f, const char* n) {
         Array(f, &typedini::TypedIniFile::ReadKeyLongArray, &typedini::TypedIniFile::ReadKeyLongArrayCount,
               n);
     }},
    {"ul[",
     [](typedini::TypedIniFile& f, const char* n) {
         Array(f, &typedini::TypedIniFile::ReadKeyULongArray, &typedini::TypedIniFile::ReadKeyULongArrayCount,
               n);
     }},
    {"s[",
     [](typedini::TypedIniFile& f, const char* n) {
         Array(f, &typedini::TypedIniFile::ReadKeyShortArray, &typedini::TypedIniFile::ReadKeyShortArrayCount,
               n);
     }},
    {"us[",
     [](typedini::TypedIniFile& f, const char* n) {
         Array(f, &typedini::TypedIniFile::ReadKeyUShortArray,
               &typedini::TypedIniFile::ReadKeyUShortArrayCount, n);
     }},
    {"c[",
     [](typedini::TypedIniFile& f, const char* n) {
         Array(f, &typedini::TypedIniFile::ReadKeyCharArray, &typedini::TypedIniFile::ReadKeyCharArrayCount,
               n);
     }},
    {"uc[",
     [](typedini::TypedIniFile& f, const char* n) {
         Array(f, &typedini::TypedIniFile::ReadKeyUCharArray, &typedini::TypedIniFile::ReadKeyUCharArrayCount,
               n);
     }},
};
constexpr std::size_t kArrayReaderCount = std::size(kArrayReaders);

// Two answers to a missing key, of any two scalar or string readers: the same status and position, and
// values of zero bytes only (a missing number stores 0, a missing string no text).
bool AnswersAlikeForAMissingKey(const ReadResult& a, const ReadResult& b) {
    const auto zeros = [](const std::string& value) {
        return value.find_first_not_of('\0') == std::string::npos;
    };
    return a.status == b.status && a.position == b.position && zeros(a.value) && zeros(b.value);
}

// Text with its letters folded as the key lines are matched, so that a plain search finds a name in it.
void Fold(std::string& text) {
    for (char& c : text) {
        c = typedini::FoldLetterCase(c);
    }
}

std::string Folded(std::string_view text) {
    std::string folded(text);
    Fold(folded);
    return folded;
}

// A key name and the texts that a line holding it must contain: the folded scalar key text of each scalar
// reader, and "] " and the name for the array readers.
struct Key {
    std::string name;
    // " " and the folded name: every scalar key text ends with it, so a block without it holds none of them.
    std::string spacedName;
    // The folded key text of each scalar reader and of the first string reader (the others share it).
    std::string scalarTexts[kFirstStringReader + 1];
    bool indexTakes[kScalarReaderCount];
    std::string arrayText;
};

std::vector<Key> KeysOf(const std::vector<std::string>& names) {
    std::vector<Key> keys(names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        keys[k].name = names[k];
        keys[k].spacedName = Folded(" " + names[k]);
        for (std::size_t r = 0; r < kScalarReaderCount; ++r) {
            if (r > kFirstStringReader) {
                // The string readers share the first one's key text.
                keys[k].indexTakes[r] = keys[k].indexTakes[kFirstStringReader];
                continue;
            }
            std::string& keyText = keys[k].scalarTexts[r];
            typedini::ScalarKeyText(kScalarReaders[r].typeCode, names[k], keyText);
            // A key text the index does not take is always found by scanning: with the index asked, the
            // read scans too, and a second read would repeat it.
            keys[k].indexTakes[r] = typedini::IsSingleKeyText(keyText);
            Fold(keyText);
        }
        keys[k].arrayText = typedini::ArrayNameText(names[k]);
    }
    return keys;
}

// What the reads of one block leave for the next blocks of the file.
struct AcrossBlocks {
    // Whether each array reader has been asked for an array the file does not hold.
    bool absentArrayRead[kArrayReaderCount] = {};
    // The scalar or string reader next asked for a key its block does not hold.
    std::size_t absentTurn = 0;
};

// Every read of every key of `keys` in the selected block; each scalar and string read with the key index
// and by scanning, which must answer alike. A key line holds its key as it stands: a scalar line begins
// with the type code, a space and the name, without regard to letter case; an array line holds its array
// code and "] " and the name. So a key whose text the block does not contain is on none of its lines: a
// scalar reader asked for it must answer as the first reader asked for the first such key of the block,
// for which the block was scanned, and one reader in turn asks the index alone; an array reader finds
// nothing, as it found nothing for the first such key of the file, and is not asked again. That keeps an
// input well under a millisecond instead of a scan of the block for every reader and every key of the file.
void ReadBlock(typedini::TypedIniFile& file, const std::vector<Key>& keys, const Reach& reach,
               std::string_view text, AcrossBlocks& across) {
    const uint32_t size = static_cast<uint32_t>(text.size());
    Require(file.CurrentBlockStart() <= size && file.CurrentBlockLength() <= size - file.CurrentBlockStart(),
            "the selected block lies within the file");
    const std::string_view bytes = text.substr(file.CurrentBlockStart(), file.CurrentBlockLength());
    const std::string block = Folded(bytes);
    // Every scalar and string reader answers a missing key alike: IniKeyNotFound, a value of zeros (or no
    // text) and the position the scan of the whole block left, whatever the key text was. So one scanned
    // answer of the block serves them all.
    std::optional<ReadResult> absent;
    for (std::size_t k = 0; k < keys.size() && k < reach.keys; ++k, ++across.absentTurn) {
        const Key& key = keys[k];
        const char* name = key.name.c_str();
        // Searched once per key and block, and once for the readers that share a key text (the strings').
        const bool nameThere = block.find(key.spacedName) != std::string::npos;
        bool stringTextThere = false;
        for (std::size_t r = 0; r < kScalarReaderCount; ++r) {
            const Reader& reader = kScalarReaders[r];
            bool mayHold = false;
            if (nameThere && r <= kFirstStringReader) {
                mayHold = block.find(key.scalarTexts[r]) != std::string::npos;
                stringTextThere = r == kFirstStringReader && mayHold;
            } else if (nameThere) {
                mayHold = stringTextThere;
            }
            if (!mayHold && absent.has_value()) {
                // Each reader answers a missing key through the same steps of the index, so one reader
                // in turn is asked for each such key (the next key, the next reader, across the blocks).
                if (key.indexTakes[r] && r == across.absentTurn % kScalarReaderCount) {
                    file.UseKeyIndex(true);
                    Require(AnswersAlikeForAMissingKey(reader.read(file, name), *absent),
                            "the key index finds no key the block does not hold");
                }
                continue;
            }
            file.UseKeyIndex(true);
            const ReadResult indexed = reader.read(file, name);
            if (key.indexTakes[r] && reader.comparedWithScan) {
                file.UseKeyIndex(false);
                const ReadResult scanned = reader.read(file, name);
                file.UseKeyIndex(true);
                Require(indexed == scanned, "the key index answers as the scan does");
            }
            if (!mayHold && !absent.has_value()) {
                Require(indexed.status == typedini::IniKeyNotFound,
                        "a key the block does not hold is not found");
                absent = indexed;
            }
        }
        if (!reach.arrays) {
            continue;
        }
        const bool arrayNameThere = bytes.find(key.arrayText) != std::string_view::npos;
        for (std::size_t a = 0; a < kArrayReaderCount; ++a) {
            const bool mayHold =
                arrayNameThere && bytes.find(kArrayReaders[a].arrayCode) != std::string_view::npos;
            if (mayHold || !across.absentArrayRead[a]) {
                kArrayReaders[a].read(file, name);
                across.absentArrayRead[a] = across.absentArrayRead[a] || !mayHold;
            }
        }
    }
}

void ReadAllBlocks(typedini::TypedIniFile& file, const std::vector<Key>& keys, const Reach& reach,
                   std::string_view text) {
    // Before any selection every reader reports a missing key.
    int32_t unselected = 0;
    Require(file.ReadKeyLong("MissionName", unselected) == typedini::IniKeyNotFound,
            "no block selected, no key found");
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
    if (reach.fixedBlocks) {
        names.insert(names.end(), std::begin(kFixedBlocks), std::end(kFixedBlocks));
    }
    // Names that select a block already read (another letter case, a fixed name among the first blocks)
    // would give the same results again.
    std::vector<std::pair<uint32_t, uint32_t>> read;
    AcrossBlocks across;
    for (const std::string& name : Distinct(std::move(names))) {
        if (file.SeekBlock(name.c_str()) != fileio::FileSuccess) {
            continue;
        }
        const std::pair<uint32_t, uint32_t> block{file.CurrentBlockStart(), file.CurrentBlockLength()};
        if (std::find(read.begin(), read.end(), block) == read.end()) {
            read.push_back(block);
            ReadBlock(file, keys, reach, text, across);
        }
    }
}

}  // namespace

}  // namespace fuzz

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::MemoryFileServices files;
    static constexpr const char* kPath = "mission.ini";
    if (size > UINT32_MAX / 2) {
        return 0;
    }
    files.SetFile(kPath, data, size);
    const platform::files::ScopedFileServices inMemory(files);
    const uint32_t length = static_cast<uint32_t>(size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<Key> keys = KeysOf(KeyNamesOf(text));

    // The file opened by name reads every line through its handle, twice to index its blocks: that pass
    // costs as much as the window's, for a path the editor's missions (windows in memory) never take. It
    // is made for the inputs whose length is a multiple of four, a mutation away from any other.
    if (size % 4 == 0) {
        typedini::TypedIniFile byName;
        if (byName.Open(kPath, fileio::ModeRead, 50) == fileio::FileSuccess) {
            ReadAllBlocks(byName, keys, kByNameReach, text);
        }
        byName.Close();
    }
    fileio::DataFile parent;
    if (parent.Open(kPath, fileio::ModeRead, 4) == fileio::FileSuccess) {
        typedini::TypedIniFile window;
        if (window.OpenChild(&parent, length, fileio::MemoryBackedWindow) == fileio::FileSuccess) {
            ReadAllBlocks(window, keys, kWindowReach, text);
        }
        window.Close();
    }
    parent.Close();
    return 0;
}
