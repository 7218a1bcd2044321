// pack and the 8-bit texts of the JSON form, called in the test process: a pack whose writes, flush or
// rename fail leaves the target as it was and nothing beside it, and every byte survives the way into JSON
// and back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/mpk/MissionFixtures.h"
#include "tests/mpk/MpkRun.h"
#include "tests/support/Bytes.h"
#include "tests/support/FaultInjectingFileServices.h"
#include "tools/mpk/Latin1.h"
#include "tools/mpk/PacketArchive.h"

namespace mpk_tests {

using namespace mpk;
namespace {

namespace fs = std::filesystem;

class PackFaultTest : public testing::Test {
  protected:
    void SetUp() override {
        source_ = workspace_.scratch() / "source";
        target_ = workspace_.scratch() / "target";
        fs::create_directories(target_);
        fs::copy_file(workspace_.work() / "missions/good.mpk", target_ / "mission.mpk");
        std::ostringstream out, err;
        ASSERT_EQ(mpk::RunUnpack((workspace_.work() / "containers/three-packets.mpk").string(),
                                 source_.string(), out, err),
                  0)
            << err.str();
    }

    // Packs with `faults` installed; returns the exit status and keeps the error text.
    int PackWith(platform::files::FaultInjectingFileServices& faults) {
        platform::files::ScopedFileServices installed(faults);
        std::ostringstream out;
        err_.str("");
        return mpk::RunPack(source_.string(), (target_ / "mission.mpk").string(), out, err_);
    }

    void ExpectTargetUntouched() {
        EXPECT_EQ(ReadFileTextOrEmpty(target_ / "mission.mpk"),
                  ReadFileTextOrEmpty(workspace_.work() / "missions/good.mpk"));
        EXPECT_EQ(test_support::DirectoryEntries(target_), std::vector<std::string>{"mission.mpk"});
    }

    Workspace workspace_;
    fs::path source_;
    fs::path target_;
    std::ostringstream err_;
};

TEST_F(PackFaultTest, FailedRenameLeavesTheTargetAndNoNewFile) {
    platform::files::FaultInjectingFileServices faults;
    faults.FailCallsFrom(platform::files::FileCall::Replace, 1, platform::files::ErrorAccessDenied);
    EXPECT_EQ(PackWith(faults), 1);
    EXPECT_NE(err_.str().find("cannot put the new container in place"), std::string::npos) << err_.str();
    ExpectTargetUntouched();
}

TEST_F(PackFaultTest, FailedFlushLeavesTheTargetAndNoNewFile) {
    platform::files::FaultInjectingFileServices faults;
    faults.FailCallsFrom(platform::files::FileCall::Flush, 1, platform::files::ErrorIoDevice);
    EXPECT_EQ(PackWith(faults), 1);
    ExpectTargetUntouched();
}

// Closing a container reports nothing, so a failure of the table or checksum written at the close is only
// seen when the new file is read back; every write of the pack is made to fail in turn.
TEST_F(PackFaultTest, EveryFailedWriteLeavesTheTargetAndNoNewFile) {
    int failedRuns = 0;
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE("write " + std::to_string(nth));
        platform::files::FaultInjectingFileServices faults;
        faults.FailCall(platform::files::FileCall::Write, nth, platform::files::ErrorDiskFull);
        int status = PackWith(faults);
        if (faults.FaultsHit() == 0) {
            EXPECT_EQ(status, 0) << err_.str();
            break;
        }
        ++failedRuns;
        EXPECT_EQ(status, 1);
        ExpectTargetUntouched();
    }
    // The header, the two packets, the table and the check word are written separately.
    EXPECT_GE(failedRuns, 4);
}

TEST_F(PackFaultTest, ShortWriteOfAPacketLeavesTheTargetAndNoNewFile) {
    for (int nth = 1; nth <= 3; ++nth) {
        SCOPED_TRACE("write " + std::to_string(nth));
        platform::files::FaultInjectingFileServices faults;
        faults.ShortWrite(nth, 1);
        EXPECT_EQ(PackWith(faults), 1);
        ExpectTargetUntouched();
    }
}

TEST(Latin1Test, EveryByteSurvivesTheWayIntoUtf8AndBack) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    std::string back;
    ASSERT_TRUE(mpk::Utf8ToBytes(mpk::BytesToUtf8(all), back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(mpk::BytesToUtf8("Caf\xE9"), "Caf\xC3\xA9");
}

TEST(Latin1Test, RefusesWhatNoByteStandsFor) {
    struct Case {
        const char* what;
        std::string utf8;
    };
    for (const Case& c :
         {Case{"U+0100", "\xC4\x80"}, Case{"U+263C", "\xE2\x98\xBC"}, Case{"lone lead byte", "a\xC3"},
          Case{"lone continuation byte", "\xA9"}, Case{"overlong form of A", "\xC1\x81"},
          Case{"lead byte before ASCII",
               "\xC3"
               "A"}}) {
        SCOPED_TRACE(c.what);
        std::string bytes;
        EXPECT_FALSE(mpk::Utf8ToBytes(c.utf8, bytes));
    }
}

}  // namespace
}  // namespace mpk_tests
