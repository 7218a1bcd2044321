// The table of key lines of the scalar and string readers against the plain scan of the selected block:
// random block texts and random lookups, read once with the table and once with UseKeyIndex(false), must
// give the same statuses, values, buffers and positions. Beside it the fact the table stands on (a line
// offers at most one key text to a lookup). The seeds are fixed, so every run sees the same cases.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "IniTestSupport.h"
#include "tests/support/ScratchDirectory.h"
#include "typedini/IniBlockLines.h"
#include "typedini/IniLineMatch.h"
#include "typedini/TypedIniFile.h"

namespace typedini_tests {

using namespace typedini;

namespace {

using test_support::ScratchDirectory;

// --- Random block texts ----------------------------------------------------------------------------------

const char* const TypeCodes[] = {"l", "ul", "st", "b", "f", "s", "c", "us", "uc", "L", "UL", "sT", "u", "lx"};
const char* const KeyNames[] = {"K",     "k",   "Name", "NAME",      "nAmE",      "x",         "xy",
                                "Slot0", "a b", "Ab",   "\xC9t\xE9", "\xE9T\xC9", "Slot0Type", "SLOT0TYPE"};
const char* const BlockNames[] = {"A", "B", "a", "Side0Units", "A", "A"};
const char* const Values[] = {"7",   "-1", "0x1F",  "\"mpk\"",  "\"\"", "\"open",  "TRUE", "=5",
                              "a=b", "",   "1.5e3", "\"x\"y\"", " 42 ", "\"a=b\"", "300",  "-0x10"};
// White space a key line may hold before its "=", and some that is not white space to the matcher.
const char* const BeforeEquals[] = {"", "", "", " ", "\t", "  \t ", "\v", "\f", "\xA0"};

// Most lines and lookups use these, so that lookups find their keys often.
const char* const CommonTypeCodes[] = {"l", "ul", "st", "L", "UL", "sT"};
const char* const CommonKeyNames[] = {"K", "k", "Name", "NAME"};

template <typename T, std::size_t N>
const T& Pick(std::mt19937& random, const T (&items)[N]) {
    return items[random() % N];
}

const char* TypeCode(std::mt19937& random) {
    return random() % 4 != 0 ? Pick(random, CommonTypeCodes) : Pick(random, TypeCodes);
}

const char* KeyName(std::mt19937& random) {
    return random() % 4 != 0 ? Pick(random, CommonKeyNames) : Pick(random, KeyNames);
}

std::string LineEnding(std::mt19937& random) {
    switch (random() % 20) {
        case 0:
        case 1:
            return "\r";
        case 2:
            return "\n";  // no line end: the next line continues this one
        case 3:
            return "\r\r\n";
        case 4:
            return "";
        default:
            return "\r\n";
    }
}

std::string KeyLine(std::mt19937& random) {
    std::string line;
    if (random() % 12 == 0) {
        line += random() % 2 == 0 ? " " : "\t";  // a leading blank: never a key line
    }
    line += TypeCode(random);
    const unsigned gap = random() % 12;
    line += gap == 0 ? "" : gap == 1 ? "  " : gap == 2 ? "\t" : " ";
    line += KeyName(random);
    if (random() % 8 == 0) {
        line += Pick(random, KeyNames);  // a longer name that begins with another
    }
    line += Pick(random, BeforeEquals);
    if (random() % 10 != 0) {
        line += '=';
    }
    line += Pick(random, Values);
    return line;
}

std::string OtherLine(std::mt19937& random) {
    switch (random() % 9) {
        case 0:
            return "";
        case 1:
            return "note = 5";
        case 2:
            return "l[2] K=1,2,";
        case 3:
            return std::string("l K\0=1", 6);  // the line ends at its NUL for the reader
        case 4:
            return std::string("ul Name=\0\"hidden\"", 17);
        case 5:
            // Cut at the line limit: the byte after the cut is dropped and the rest reads as a line of its
            // own.
            return std::string(250 + random() % 8, 'x') + "l K=9";
        case 6:
            return "st Name=\"" + std::string(240 + random() % 20, 'n') + "\"";
        case 7:
            return "[";  // a header line of its own (an unnamed block, or a malformed one)
        default:
            return "=";
    }
}

std::string BlockText(std::mt19937& random) {
    std::string text = "KELini \r\n";
    for (unsigned i = random() % 3; i > 0; --i) {
        text += KeyLine(random) + "\r\n";  // before the first block: part of no block
    }
    for (unsigned block = random() % 5; block > 0; --block) {
        text += "\r\n[";
        text += Pick(random, BlockNames);
        text += random() % 6 == 0 ? "] trailing" : "]";
        text += "\r\n";
        for (unsigned line = random() % 20; line > 0; --line) {
            text += (random() % 4 == 0 ? OtherLine(random) : KeyLine(random)) + LineEnding(random);
        }
    }
    if (random() % 2 == 0) {
        text += "KELend \r\n";
    }
    // Often the data ends without the CR of its last line, so a key line or a header line ends it.
    while (random() % 3 == 0 && !text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// --- Lookups ---------------------------------------------------------------------------------------------

enum class Reader { Float, Long, Bool, Short, Char, ULong, UShort, UChar, String, StringLength, Array, Seek };

struct Lookup {
    Reader reader;
    std::string name;
    uint32_t capacity;  // ReadKeyString
};

std::string LookupName(std::mt19937& random) {
    std::string name = KeyName(random);
    switch (random() % 24) {
        case 0:
            return name + " ";  // key texts the index leaves to the scan
        case 1:
            return name + "\t";
        case 2:
            return name + "=";
        case 3:
            return name + "=7";
        case 4:
            return "";
        case 5:
            return " " + name;
        case 6:
            return std::string(Pick(random, KeyNames)) + Pick(random, KeyNames);
        case 7:
            return std::string(300, 'K');
        default:
            return name;
    }
}

Lookup RandomLookup(std::mt19937& random) {
    const unsigned kind = random() % 40;
    if (kind < 4) {
        return Lookup{Reader::Seek, random() % 8 == 0 ? "Missing" : Pick(random, BlockNames), 0};
    }
    if (kind < 6) {
        return Lookup{Reader::Array, LookupName(random), 0};
    }
    const Reader common[] = {Reader::Long, Reader::ULong, Reader::String, Reader::StringLength};
    const Reader reader = random() % 3 != 0 ? Pick(random, common) : static_cast<Reader>(random() % 10);
    return Lookup{reader, LookupName(random), static_cast<uint32_t>(random() % 12)};
}

// What one lookup left behind: its status, the bytes it stored and the file's position.
struct Outcome {
    uint32_t status = 0;
    std::string stored;
    uint32_t position = 0;
    bool atEnd = false;

    bool operator==(const Outcome&) const = default;
};

template <typename Value>
std::string BytesOf(const Value& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Every stored value starts from a pattern, so a read that stores nothing and one that stores 0 differ.
template <typename Value>
Outcome ReadScalar(TypedIniFile& ini, uint32_t (TypedIniFile::*read)(const char*, Value&), const char* name) {
    Value value;
    std::memset(&value, 0x5A, sizeof value);
    Outcome outcome;
    outcome.status = (ini.*read)(name, value);
    outcome.stored = BytesOf(value);
    return outcome;
}

Outcome Apply(TypedIniFile& ini, const Lookup& lookup) {
    const char* name = lookup.name.c_str();
    Outcome outcome;
    switch (lookup.reader) {
        case Reader::Float:
            outcome = ReadScalar(ini, &TypedIniFile::ReadKeyFloat, name);
            break;
        case Reader::Long:
            outcome = ReadScalar(ini, &TypedIniFile::ReadKeyLong, name);
            break;
        case Reader::Bool:
            outcome = ReadScalar(ini, &TypedIniFile::ReadKeyBool, name);
            break;
        case Reader::Short:
            outcome = ReadScalar(ini, &TypedIniFile::ReadKeyShort, name);
            break;
        case Reader::Char:
            outcome = ReadScalar(ini, &TypedIniFile::ReadKeyChar, name);
            break;
        case Reader::ULong:
            outcome = ReadScalar(ini, &TypedIniFile::ReadKeyULong, name);
            break;
        case Reader::UShort:
            outcome = ReadScalar(ini, &TypedIniFile::ReadKeyUShort, name);
            break;
        case Reader::UChar:
            outcome = ReadScalar(ini, &TypedIniFile::ReadKeyUChar, name);
            break;
        case Reader::String: {
            char buffer[16];
            std::memset(buffer, '#', sizeof buffer);
            outcome.status = ini.ReadKeyString(name, buffer, lookup.capacity);
            outcome.stored.assign(buffer, sizeof buffer);
            break;
        }
        case Reader::StringLength:
            outcome.status = ini.ReadKeyStringLength(name);
            break;
        case Reader::Array: {
            // The arrays always scan; they move the position between the indexed lookups.
            int32_t elements[4] = {-7, -7, -7, -7};
            outcome.status = ini.ReadKeyLongArray(name, elements, 4);
            outcome.stored = BytesOf(elements);
            break;
        }
        case Reader::Seek:
            outcome.status = ini.SeekBlock(name);
            break;
    }
    outcome.position = ini.GetPosition();
    outcome.atEnd = ini.AtEnd();
    return outcome;
}

std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127 && c != '\\') {
            shown += c;
        } else {
            static const char* const Hex = "0123456789abcdef";
            shown += "\\x";
            shown += Hex[byte >> 4];
            shown += Hex[byte & 15];
        }
    }
    return shown;
}

// A typed ini text opened twice, as a memory-backed window or by name in ModeRead: once with the key
// index and once with the plain scan.
class IndexedAndScanned {
  public:
    IndexedAndScanned(const ScratchDirectory& directory, const std::string& text, bool byName) {
        // A window has guard bytes around it in its parent, so a read beyond the window would differ.
        const std::string path =
            byName
                ? directory.WriteFile("case.ini", text)
                : directory.WriteFile("case.dat", "GUARD" + text + "\r\n[A]\r\nl K=1\r\nst Name=\"g\"\r\n");
        for (int i = 0; i < 2; ++i) {
            if (byName) {
                status_[i] = ini_[i].Open(path.c_str(), fileio::ModeRead, 0);
            } else {
                if (parent_[i].Open(path.c_str(), fileio::ModeRead, 1) != 0 || parent_[i].Seek(5, 0) != 0) {
                    ADD_FAILURE() << "cannot open the parent file " << path;
                }
                status_[i] = ini_[i].OpenChild(&parent_[i], static_cast<uint32_t>(text.size()), 0);
            }
        }
        ini_[1].UseKeyIndex(false);
    }

    TypedIniFile& Indexed() { return ini_[0]; }
    TypedIniFile& Scanned() { return ini_[1]; }
    uint32_t Status(int i) const { return status_[i]; }

  private:
    fileio::DataFile parent_[2];
    TypedIniFile ini_[2];  // after the parents, so the windows close first
    uint32_t status_[2] = {0, 0};
};

TEST(KeyIndex, GivesTheScansResultsForRandomBlocksAndLookups) {
    std::mt19937 random(20240917);
    ScratchDirectory directory;
    int found = 0;
    int lookups = 0;
    for (int c = 0; c < 3000; ++c) {
        const std::string text = BlockText(random);
        IndexedAndScanned files(directory, text, c % 8 == 0);
        ASSERT_EQ(files.Status(0), files.Status(1)) << "case " << c;
        // Lookups without a selection first, then selections and lookups in random order.
        for (int step = 0; step < 60; ++step) {
            const Lookup lookup = step == 2 ? Lookup{Reader::Seek, "A", 0} : RandomLookup(random);
            const Outcome indexed = Apply(files.Indexed(), lookup);
            const Outcome scanned = Apply(files.Scanned(), lookup);
            ASSERT_EQ(indexed, scanned)
                << "case " << c << ", step " << step << ", reader " << static_cast<int>(lookup.reader)
                << ", name \"" << Printable(lookup.name) << "\": status " << std::hex << indexed.status
                << " / " << scanned.status << std::dec << ", position " << indexed.position << " / "
                << scanned.position << ", stored \"" << Printable(indexed.stored) << "\" / \""
                << Printable(scanned.stored) << "\"\ntext: " << Printable(text);
            if (lookup.reader != Reader::Seek && lookup.reader != Reader::Array) {
                ++lookups;
                found +=
                    indexed.status == 0 || (lookup.reader == Reader::StringLength && indexed.status < 256)
                        ? 1
                        : 0;
            }
        }
    }
    // The comparison shows something only when the cases find keys often and miss them often.
    EXPECT_GT(found, lookups / 20);
    EXPECT_LT(found, lookups - lookups / 20);
}

// --- What the index stands on ----------------------------------------------------------------------------

TEST(ScalarKeyOf, IsTheOnlyKeyTextALineMatches) {
    // For every key text the index answers, ScalarValue(line, key) holds exactly when the key equals the
    // line's ScalarKeyOf without regard to letter case, and the value ScalarKeyLineOf gives is the scan's;
    // so one lookup in a table of those texts finds the first matching line and its value.
    std::mt19937 random(7);
    int matches = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string line = random() % 3 == 0 ? OtherLine(random) : KeyLine(random);
        std::string keyText;
        typedini::ScalarKeyText(TypeCode(random), LookupName(random), keyText);
        if (random() % 4 == 0) {
            // The line's own text before its "=", in another letter case: a sure match when single.
            const auto own = typedini::ScalarKeyOf(line);
            keyText = own ? std::string(*own) : keyText;
            for (char& ch : keyText) {
                ch = random() % 2 == 0 && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
            }
        }
        if (!typedini::IsSingleKeyText(keyText)) {
            continue;
        }
        const bool scanned = typedini::ScalarValue(line, keyText).has_value();
        const auto key = typedini::ScalarKeyOf(line);
        const bool indexed = key.has_value() && typedini::EqualIgnoringCase(*key, keyText);
        ASSERT_EQ(indexed, scanned) << "line \"" << Printable(line) << "\", key \"" << Printable(keyText)
                                    << "\"";
        if (scanned) {
            ASSERT_EQ(typedini::ScalarKeyLineOf(line)->value, *typedini::ScalarValue(line, keyText))
                << "line \"" << Printable(line) << "\"";
        }
        matches += scanned ? 1 : 0;
    }
    EXPECT_GT(matches, 1000);
}

TEST(ScalarKeyOf, TheKeyTextsPartsAnswerAsTheKeyTextItself) {
    // The lookups of a window test and compare a type code and a name without putting the key text
    // together; they must say what the key text itself says.
    std::mt19937 random(11);
    const char* const Codes[] = {"l", "ul", "st", "UL", "", "l=", " "};
    int single = 0;
    int equal = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string typeCode = random() % 5 == 0 ? Pick(random, Codes) : TypeCode(random);
        const std::string name = LookupName(random);
        std::string keyText;
        typedini::ScalarKeyText(typeCode, name, keyText);
        ASSERT_EQ(typedini::IsSingleKeyText(typeCode, name), typedini::IsSingleKeyText(keyText))
            << "\"" << Printable(keyText) << "\"";
        single += typedini::IsSingleKeyText(keyText) ? 1 : 0;
        // A line's key, often the same text in another letter case.
        std::string key =
            random() % 2 == 0 ? keyText : std::string(typedini::ScalarKeyOf(KeyLine(random)).value_or(""));
        for (char& ch : key) {
            ch = random() % 3 == 0 && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
        }
        const bool same = typedini::EqualIgnoringCase(key, keyText);
        ASSERT_EQ(typedini::EqualsKeyTextIgnoringCase(key, typeCode, name), same)
            << "\"" << Printable(key) << "\" and \"" << Printable(keyText) << "\"";
        equal += same ? 1 : 0;
    }
    EXPECT_GT(single, 5000);
    EXPECT_GT(equal, 5000);
}

TEST(KeyMatching, WordComparisonsGiveTheByteByByteFolding) {
    // EqualIgnoringCase compares groups of bytes as they are, with overlapping last loads, and folds only
    // from the first group that differs: it must say what folding every byte says, for every length, with
    // one byte changed or its case flipped anywhere, and for the neighbours of the letters that folding
    // leaves alone ("@" and "`", "[" and "{", ...), which differ from a letter only in the case bit.
    std::mt19937 random(47);
    const std::string alphabet = "aZqM09 _@`[{]}~\x7F\x80\xC9\xE9\t=";
    int equal = 0;
    int cases = 0;
    for (std::size_t size = 0; size <= 40; ++size) {
        for (int c = 0; c < 400; ++c) {
            std::string a(size, ' ');
            for (char& ch : a) {
                ch = alphabet[random() % alphabet.size()];
            }
            std::string b = a;
            for (char& ch : b) {
                const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
                if (letter && random() % 2 == 0) {
                    ch = static_cast<char>(ch ^ 0x20);
                }
            }
            if (size > 0 && random() % 3 == 0) {
                // One byte changed, or its case bit flipped: a letter's other case, or another byte.
                char& ch = b[random() % size];
                ch = random() % 2 == 0 ? alphabet[random() % alphabet.size()] : static_cast<char>(ch ^ 0x20);
            }
            const bool folded = typedini::EqualIgnoringCaseFrom(a, b, 0);
            ASSERT_EQ(typedini::EqualIgnoringCase(a, b), folded)
                << "\"" << Printable(a) << "\" and \"" << Printable(b) << "\"";
            ASSERT_FALSE(typedini::EqualIgnoringCase(a, b + "x"));
            equal += folded ? 1 : 0;
            ++cases;
        }
    }
    EXPECT_GT(equal, cases / 10);
    EXPECT_LT(equal, cases - cases / 10);
}

TEST(KeyMatching, WhiteSpaceIsSpaceTabLfVtFfAndCr) {
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const bool listed = ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
        EXPECT_EQ(typedini::IsWhiteSpace(ch), listed) << c;
    }
}

TEST(WindowLines, AreTheLinesTheWindowReadsOneByOne) {
    // The indexing pass splits a window's bytes itself; every line and every place it ends must be those
    // of DataFile::ReadLineInPlace with the reader's limit: CR, CR LF, LF alone, NUL bytes, lines at and
    // past the limit (the byte after the cut is the ending, and an LF after it too), data ending anyhow.
    std::mt19937 random(31);
    const std::string pieces[] = {"\r",    "\n",  "\r\n", "\n\r", "\r\r\n", std::string(1, '\0'),
                                  "l K=1", "[A]", "="};
    for (int c = 0; c < 500; ++c) {
        std::string text;
        for (unsigned n = 1 + random() % 12; n > 0; --n) {
            const unsigned kind = random() % 10;
            text += kind < 6 ? pieces[random() % std::size(pieces)]
                             : std::string(kind < 8 ? random() % 20 : 250 + random() % 10, 'x');
        }
        typedini_tests::WindowedIni ini(text);
        TypedIniFile& window = ini.File();
        const std::string_view bytes = window.MemoryBytes();
        ASSERT_EQ(bytes, text);
        ASSERT_EQ(window.Seek(0, 0), 0u);
        uint32_t next = 0;
        while (next < bytes.size()) {
            const uint32_t start = next;
            const std::string_view split = typedini::NextWindowLine(bytes, start, next);
            std::string_view read;
            const int32_t stored = window.ReadLineInPlace(read, typedini::MaxLineLength);
            ASSERT_EQ(stored, static_cast<int32_t>(read.size() + 1));
            ASSERT_EQ(split, read) << "case " << c << " at " << start << ": " << Printable(text);
            ASSERT_EQ(next, window.GetPosition())
                << "case " << c << " at " << start << ": " << Printable(text);
        }
    }
}

struct SingleKeyCase {
    const char* keyText;
    bool single;
};

TEST(ScalarKeyOf, KeyTextsThatCanMatchSeveralTextsOfALineAreLeftToTheScan) {
    const SingleKeyCase cases[] = {{"l K", true},    {"l  K", true},  {"st \xC9", true}, {"l K ", false},
                                   {"l K\t", false}, {"l ", false},   {"l K=1", false},  {"l =", false},
                                   {"", false},      {"l K\v", false}};
    for (const SingleKeyCase& c : cases) {
        EXPECT_EQ(typedini::IsSingleKeyText(c.keyText), c.single) << "\"" << Printable(c.keyText) << "\"";
    }
    // "l K =1" is a key line for "l K" and for "l K "; the index records it as "l K".
    EXPECT_TRUE(typedini::ScalarValue("l K =1", "l K ").has_value());
    EXPECT_EQ(typedini::ScalarKeyOf("l K =1"), "l K");
    EXPECT_EQ(typedini::ScalarKeyOf("  =1"), std::nullopt);
    EXPECT_EQ(typedini::ScalarKeyOf("l K 1"), std::nullopt);
}

// --- The limits of the table ---------------------------------------------------------------------------

TEST(KeyIndex, AWindowTooLargeForTheTableOfKeyLinesGivesTheSameResults) {
    // Past 1 MiB a window's readers walk its blocks instead of keeping a table of every key line; the
    // readers of a window just below and just above that size must give the scan's results alike.
    for (const std::size_t padding : {(std::size_t{1} << 20) - 4096, (std::size_t{1} << 20) + 4096}) {
        std::string body = "[Big]\r\n";
        const std::string filler = "; " + std::string(60, 'f') + "\r\n";
        while (body.size() < padding) {
            body += filler;
        }
        body += "l K=1\r\nl k=2\r\nst Name=\"big\"\r\n[Next]\r\nl K=3\r\n";
        const std::string text = typedini_tests::WithFrame(body);
        ScratchDirectory directory;
        IndexedAndScanned files(directory, text, false);
        ASSERT_EQ(files.Status(0), 0u);
        ASSERT_EQ(files.Status(1), 0u);
        const Lookup lookups[] = {{Reader::Long, "K", 0},       {Reader::Seek, "Big", 0},
                                  {Reader::Long, "k", 0},       {Reader::String, "Name", 8},
                                  {Reader::Long, "Missing", 0}, {Reader::Seek, "Next", 0},
                                  {Reader::Long, "K", 0}};
        for (const Lookup& lookup : lookups) {
            const Outcome indexed = Apply(files.Indexed(), lookup);
            EXPECT_EQ(indexed, Apply(files.Scanned(), lookup)) << padding << " " << lookup.name;
        }
        int32_t value = 0;
        ASSERT_EQ(files.Indexed().SeekBlock("Big"), 0u);
        EXPECT_EQ(files.Indexed().ReadKeyLong("k", value), 0u);
        EXPECT_EQ(value, 1) << "the first line of the key wins";
    }
}

TEST(KeyIndex, SelectingAnotherBlockForgetsTheLinesOfTheLast) {
    // The same key in two blocks, and a key only the first block has: the index of one selection must
    // never answer for the next.
    typedini_tests::WindowedIni ini(
        typedini_tests::WithFrame("[A]\r\nl K=1\r\nl OnlyA=5\r\n\r\n[B]\r\nl K=2\r\n\r\n[A]\r\nl K=3\r\n"));
    ASSERT_EQ(ini.OpenStatus(), 0u);
    TypedIniFile& file = ini.File();
    int32_t value = -1;
    ASSERT_EQ(file.SeekBlock("A"), 0u);
    EXPECT_EQ(file.ReadKeyLong("OnlyA", value), 0u);
    EXPECT_EQ(file.ReadKeyLong("k", value), 0u);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(file.SeekBlock("B"), 0u);
    EXPECT_EQ(file.ReadKeyLong("K", value), 0u);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(file.ReadKeyLong("OnlyA", value), IniKeyNotFound);
    EXPECT_EQ(value, 0);
    ASSERT_EQ(file.SeekBlock("Missing"), IniBlockNotFound);
    EXPECT_EQ(file.ReadKeyLong("K", value), 0u) << "a failed selection keeps the block and its index";
    EXPECT_EQ(value, 2);
    ASSERT_EQ(file.SeekBlock("A"), 0u);
    EXPECT_EQ(file.ReadKeyLong("K", value), 0u) << "the first block of a name wins";
    EXPECT_EQ(value, 1);
}

}  // namespace

}  // namespace typedini_tests
