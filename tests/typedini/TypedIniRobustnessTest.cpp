// Damaged and arbitrary input: random texts and random mutations of a valid text, opened as windows and by
// name, and run through every reader. Nothing may crash, hang, or write outside the caller's buffers, and
// a scan may not read more lines than the data holds. The seed is fixed, so every run sees the same cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "IniTestSupport.h"
#include "fileio/Allocation.h"
#include "tests/support/Bytes.h"
#include "tests/support/FaultInjectingFileServices.h"
#include "tests/support/ScratchDirectory.h"
#include "typedini/TypedIniFile.h"

namespace typedini_tests {

using namespace typedini;

#ifndef TYPEDINI_TEST_DATA
#error "TYPEDINI_TEST_DATA must name the folder of the typed ini test files"
#endif

namespace {

using test_support::ScratchDirectory;

// Pieces of the format, so that random texts hit header, key and array lines often.
const char* const Pieces[] = {
    "KELini \r\n", "[",  "]",    "[A]\r\n", "[B]",  "\r\n", "\r",   "\n",         "l ", "ul ", "st ",
    "b ",          "f ", "s ",   "uc ",     "K",    "Name", "=",    "\"",         "0x", "l[",  "ul[",
    "f[",          "s[", "] K=", "] Name=", ",",    " ",    "\t",   "/",          "//", "1",   "-",
    "9999999999",  "12", "ff",   "TRUE",    ".5e3", "\0",   "\xff", "KELend \r\n"};

const char* const KeyNames[] = {"K", "Name", "x", "", "Speed", "Ids", "GameStateName", "Counts", "Codes"};

std::string RandomText(std::mt19937& random) {
    std::string text = random() % 4 != 0 ? "KELini \r\n" : "";
    const std::size_t pieces = random() % 80;
    for (std::size_t i = 0; i < pieces; ++i) {
        if (random() % 5 == 0) {
            text += static_cast<char>(random() % 256);
        } else {
            const char* piece = Pieces[random() % std::size(Pieces)];
            text += piece[0] == '\0' ? std::string(1, '\0') : std::string(piece);
        }
    }
    return text;
}

std::string Mutated(std::string text, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = random() % text.size();
        switch (random() % 5) {
            case 0:
                text[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                text.insert(at, 1, "[]=\"\r\n,/ 0x"[random() % 11]);
                break;
            case 2:
                text.erase(at, 1 + random() % 16);
                break;
            case 3:
                text.insert(at, text.substr(random() % text.size(), random() % 300));
                break;
            default:
                text.resize(at);
                break;
        }
    }
    return text;
}

// Runs every reader on every block (and on no block) and checks that the caller's buffers are respected.
// Returns the number of scans made, for the bound on reads.
int ExerciseReaders(TypedIniFile& ini) {
    int scans = 0;
    const int32_t blocks = std::min(ini.BlockCount(), 6);
    for (int32_t b = -1; b < blocks; ++b) {
        if (b >= 0) {
            const char* name = ini.BlockName(b);
            EXPECT_LE(std::strlen(name), 51u);
            EXPECT_EQ(ini.SeekBlock(name), 0u) << "an indexed block is found by its name";
        }
        for (const char* key : KeyNames) {
            float f;
            int32_t l;
            int16_t s;
            int8_t c;
            uint32_t ul;
            uint16_t us;
            uint8_t uc;
            ini.ReadKeyFloat(key, f);
            ini.ReadKeyLong(key, l);
            ini.ReadKeyBool(key, l);
            ini.ReadKeyShort(key, s);
            ini.ReadKeyChar(key, c);
            ini.ReadKeyULong(key, ul);
            ini.ReadKeyUShort(key, us);
            ini.ReadKeyUChar(key, uc);
            scans += 8;

            char text[16];
            std::memset(text, '#', sizeof text);
            if (ini.ReadKeyString(key, text, 8) == 0) {
                EXPECT_NE(std::memchr(text, '\0', 8), nullptr) << "a string read gave no terminated text";
            }
            EXPECT_EQ(std::string(text + 8, 8), std::string(8, '#'))
                << "a string read wrote past its capacity";
            const uint32_t needed = ini.ReadKeyStringLength(key);
            EXPECT_TRUE(needed == IniKeyNotFound || needed == IniMalformedLine ||
                        (needed >= 1 && needed <= 255));
            scans += 2;

            int32_t longs[8];
            std::fill(std::begin(longs), std::end(longs), -7);
            ini.ReadKeyLongArray(key, longs, 4);
            EXPECT_TRUE(std::all_of(longs + 4, longs + 8, [](int32_t v) { return v == -7; }))
                << "an array read wrote past its capacity";
            float floats[4];
            ini.ReadKeyFloatArray(key, floats, 4);
            uint8_t bytes[4];
            ini.ReadKeyUCharArray(key, bytes, 4);
            uint16_t halves[4];
            ini.ReadKeyUShortArray(key, halves, 4);
            uint32_t words[4];
            ini.ReadKeyULongArray(key, words, 4);
            int16_t shorts[4];
            ini.ReadKeyShortArray(key, shorts, 4);
            int8_t chars[4];
            ini.ReadKeyCharArray(key, chars, 4);
            const uint32_t count = ini.ReadKeyLongArrayCount(key);
            EXPECT_TRUE(!IsIniFailure(count) || count == IniKeyNotFound || count == IniCountTooLong ||
                        count == IniMalformedLine);
            scans += 8;
        }
    }
    return scans;
}

const std::set<uint32_t> OpenResults = {0, IniBadHeader, IniMalformedLine};

std::vector<std::string> Cases() {
    std::mt19937 random(20240611);
    const std::string golden =
        test_support::ReadFileText(std::string(TYPEDINI_TEST_DATA) + "/every_line_form.ini");
    std::vector<std::string> cases;
    for (int i = 0; i < 1500; ++i) {
        cases.push_back(RandomText(random));
        cases.push_back(Mutated(golden, random));
    }
    return cases;
}

TEST(Robustness, ArbitraryWindowsNeverCrashOrOverrun) {
    ScratchDirectory directory;
    const std::string path = directory.File("case.dat");
    int opened = 0;
    for (const std::string& text : Cases()) {
        directory.WriteFile("case.dat", "GUARD" + text + "\r\n[Guard]\r\nl K=1\r\n");
        fileio::DataFile parent;
        ASSERT_EQ(parent.Open(path.c_str(), fileio::ModeRead, 2), 0u);
        ASSERT_EQ(parent.Seek(5, 0), 0u);
        TypedIniFile ini;
        const uint32_t status = ini.OpenChild(&parent, static_cast<uint32_t>(text.size()), 0);
        EXPECT_TRUE(OpenResults.count(status) == 1) << "status " << std::hex << status;
        opened += status == 0 ? 1 : 0;
        ExerciseReaders(ini);
        EXPECT_EQ(ini.SeekBlock("Guard"), IniBlockNotFound) << "read beyond the window";
    }
    // The cases must reach the readers, or the test shows nothing.
    EXPECT_GT(opened, 1000);
}

TEST(Robustness, ArbitraryFilesReadNoMoreLinesThanTheyHold) {
    ScratchDirectory directory;
    const std::string path = directory.File("case.ini");
    const std::vector<std::string> cases = Cases();
    for (std::size_t i = 0; i < cases.size(); i += 10) {
        const std::string& text = cases[i];
        directory.WriteFile("case.ini", text);
        platform::files::FaultInjectingFileServices counting;
        platform::files::ScopedFileServices installed(counting);
        TypedIniFile ini;
        const uint32_t status = ini.Open(path.c_str(), fileio::ModeRead, 0);
        EXPECT_TRUE(OpenResults.count(status) == 1) << "status " << std::hex << status;
        // The header line and the two passes of the index are three scans.
        const int scans = 3 + ExerciseReaders(ini);
        // Every line read moves on by at least one byte, so a scan reads at most length + 1 lines.
        EXPECT_LE(counting.CallCount(platform::files::FileCall::Read),
                  scans * static_cast<int>(text.size() + 2))
            << "case " << i;
    }
}

TEST(Robustness, BlockTableWithoutMemoryIsReported) {
    // Some allocation during the opening is the block table's; whichever the file layer's own are, making
    // each fail in turn must at some point give IniOutOfMemory, and never anything but a memory status.
    const std::string text = typedini_tests::WithFrame("[A]\r\nl a=1\r\n[B]\r\n");
    std::set<uint32_t> seen;
    for (int nth = 1; nth <= 6; ++nth) {
        ScratchDirectory directory;
        const std::string path = directory.WriteFile("a.ini", text);
        fileio::DataFile parent;
        ASSERT_EQ(parent.Open(path.c_str(), fileio::ModeRead, 2), 0u);
        TypedIniFile ini;
        uint32_t status = 0;
        {
            fileio::ScopedAllocationFailure failure(nth);
            status = ini.OpenChild(&parent, static_cast<uint32_t>(text.size()), 0);
        }
        seen.insert(status);
        if (status == IniOutOfMemory) {
            EXPECT_EQ(ini.BlockCount(), 0);
            EXPECT_EQ(ini.SeekBlock("A"), IniBlockNotFound);
        }
    }
    EXPECT_EQ(seen.count(IniOutOfMemory), 1u);
    for (uint32_t status : seen) {
        EXPECT_TRUE(status == 0 || status == IniOutOfMemory) << std::hex << status;
    }
}

TEST(Robustness, ReadFailuresDuringIndexingAreReported) {
    // A file read by name is read twice while it is indexed; a read that fails in either pass makes the
    // passes disagree, which must show as a status and never as a wrong table.
    const std::string text = typedini_tests::WithFrame("[A]\r\nl a=1\r\n[B]\r\nl b=2\r\n[C]\r\n");
    std::set<uint32_t> seen;
    for (int nth = 1; nth <= 16; ++nth) {
        ScratchDirectory directory;
        const std::string path = directory.WriteFile("a.ini", text);
        platform::files::FaultInjectingFileServices faults;
        platform::files::ScopedFileServices installed(faults);
        faults.FailCall(platform::files::FileCall::Read, nth, platform::files::ErrorGeneralFailure);
        TypedIniFile ini;
        const uint32_t status = ini.Open(path.c_str(), fileio::ModeRead, 0);
        seen.insert(status);
        if (status == 0) {
            EXPECT_EQ(ini.BlockCount(), 3) << "read " << nth;
        }
    }
    EXPECT_EQ(seen.count(IniBadHeader), 1u);
    EXPECT_EQ(seen.count(IniTooManyBlocks), 1u);
    EXPECT_EQ(seen.count(IniTooFewBlocks), 1u);
}

// A memory-backed window is indexed in one pass; it must give what the two passes through the handle give:
// status, table, position afterwards and every block's start, also under each allocation failure.
TEST(Robustness, OnePassIndexOfAMemoryWindowEqualsTheTwoPassIndex) {
    const std::string texts[] = {
        typedini_tests::WithFrame("[A]\r\nl a=1\r\n[B]\r\nl b=2\r\n[C]\r\n"),
        typedini_tests::WithFrame(""),
        typedini_tests::WithFrame("[A]\r\n[bad\r\n[C]\r\nl c=3\r\n"),
        typedini_tests::WithFrame("[" + std::string(80, 'n') + "]\r\n[B]\r\n"),
        "KELini \r\n[A]\r\nl a=1\r\n[Last]",
        "KELini \r\n\r\n[A]\r\n[A]\r\n[a]\n[B]\r\r\n",
        "no header\r\n[A]\r\n",
        // NUL bytes end a line's text: "[" after one starts no block, one inside a name cuts it.
        std::string("KELini \r\n[A\0x]\r\n\0[B]\r\nl a=1\r\n[C]\0\r\n\0\r\n[D\0]\r\n", 44),
        // A line cut at the length limit drops the byte after the cut; what follows starts a line.
        "KELini \r\n[A]\r\n" + std::string(254, 'x') + "X[Q]\r\n" + std::string(253, 'y') + "\r\n[R]",
        // A CR just after the cut is the cut line's ending, and an LF after it belongs to it too.
        "KELini \r\n[A]\r\n" + std::string(254, 'x') + "\r\n[B]\r\n" + std::string(254, 'z') +
            "\n[C]\n\r[D]\r",
        // LF alone ends no line; CR LF LF leaves an LF that begins the next line.
        "KELini \r\n[A]\n[B]\r\n\n[C]\r\r[D]\r\n\r\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ScratchDirectory directory;
        const std::string path = directory.WriteFile("a.ini", "pad" + text + "tail");
        for (int nth = 0; nth <= 4; ++nth) {
            SCOPED_TRACE(nth);
            fileio::DataFile parent;
            ASSERT_EQ(parent.Open(path.c_str(), fileio::ModeRead, 4), 0u);
            TypedIniFile plain;
            TypedIniFile fast;
            uint32_t plainStatus = 0;
            uint32_t fastStatus = 0;
            {
                std::unique_ptr<fileio::ScopedAllocationFailure> failure;
                ASSERT_EQ(parent.Seek(3, 0), 0u);
                {
                    // Without memory for its buffer the window reads through the handle, in two passes.
                    fileio::ScopedAllocationFailure noBuffer(1);
                    plainStatus = plain.OpenChild(&parent, static_cast<uint32_t>(text.size()), 0);
                }
                ASSERT_EQ(parent.Seek(3, 0), 0u);
                // The window's own buffer comes first; the failures start after it.
                if (nth > 0) {
                    failure = std::make_unique<fileio::ScopedAllocationFailure>(nth + 1);
                }
                fastStatus =
                    fast.OpenChild(&parent, static_cast<uint32_t>(text.size()), fileio::MemoryBackedWindow);
            }
            ASSERT_FALSE(plain.IsMemoryBacked());
            ASSERT_TRUE(fast.IsMemoryBacked());
            if (nth == 0) {
                EXPECT_EQ(fastStatus, plainStatus);
            }
            if (fastStatus != plainStatus) {
                // Only the table's allocation may fail here, and it fails alike on both paths.
                EXPECT_EQ(fastStatus, IniOutOfMemory);
                continue;
            }
            EXPECT_EQ(fast.GetPosition(), plain.GetPosition());
            ASSERT_EQ(fast.BlockCount(), plain.BlockCount());
            for (int32_t b = 0; b < plain.BlockCount(); ++b) {
                ASSERT_STREQ(fast.BlockName(b), plain.BlockName(b));
                EXPECT_EQ(fast.SeekBlock(plain.BlockName(b)), plain.SeekBlock(plain.BlockName(b)));
                EXPECT_EQ(fast.GetPosition(), plain.GetPosition());
            }
        }
    }
}

TEST(Robustness, ReadFailuresEndEveryScan) {
    // A read that fails moves the position nowhere; the scans must stop instead of reading the same place
    // again and again.
    ScratchDirectory directory;
    const std::string path = directory.WriteFile(
        "a.ini", typedini_tests::WithFrame("[A]\r\nl a=1\r\nst s=\"x\"\r\nl[1] v=1,\r\n"));
    TypedIniFile ini;
    ASSERT_EQ(ini.Open(path.c_str(), fileio::ModeRead, 0), 0u);
    ASSERT_EQ(ini.SeekBlock("A"), 0u);
    platform::files::FaultInjectingFileServices faults;
    platform::files::ScopedFileServices installed(faults);
    faults.FailCallsFrom(platform::files::FileCall::Read, 1, platform::files::ErrorGeneralFailure);
    int32_t a = -1;
    EXPECT_EQ(ini.ReadKeyLong("a", a), IniKeyNotFound);
    EXPECT_EQ(a, 0);
    char text[8];
    EXPECT_EQ(ini.ReadKeyString("s", text, sizeof text), IniKeyNotFound);
    int32_t v = 0;
    EXPECT_EQ(ini.ReadKeyLongArray("v", &v, 1), IniKeyNotFound);
    EXPECT_LE(faults.CallCount(platform::files::FileCall::Read), 3);
}

}  // namespace

}  // namespace typedini_tests
