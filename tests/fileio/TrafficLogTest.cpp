// The traffic log: off by default, the three line forms exactly, and its file in the current directory.

#include "fileio/DataFile.h"

#include "tests/fileio/FileioTestSupport.h"

#include <filesystem>

namespace fileio_tests {

using namespace fileio;

namespace {

// Switches the global FileTrafficLogging flag on, opens files inside a temporary directory and
// compares filetraffic.log with the expected text. The flag and TrafficLog are shared by the
// tests, so TearDown switches logging off and closes the log. Each test makes its directory
// current first, since the log goes there, and closes the log before reading it.
class TrafficLogTest : public FileTest {
  protected:
    void TearDown() override {
        FileTrafficLogging = false;
        if (TrafficLog != nullptr) {
            TrafficLog->Close();  // the next test's log goes to its own directory
        }
    }

    std::string LogText() { return ReadFileText(dir.File("filetraffic.log")); }
};

TEST_F(TrafficLogTest, WritesTheThreeLineFormsExactly) {
    test_support::ScopedCurrentDirectory inside(dir.Path());
    Fixture("parent.dat", Bytes(1234, 'p'));
    FileTrafficLogging = true;
    DataFile missing;
    EXPECT_EQ(missing.Open("missing.dat", ModeRead, 50), FileNotFound);
    DataFile parent;
    ASSERT_EQ(parent.Open("parent.dat", ModeRead, 50), FileSuccess);
    DataFile window;
    // The window is logged with its own length, 77, but under the name of its parent.
    ASSERT_EQ(window.OpenChild(&parent, 77, MemoryBackedWindow), FileSuccess);
    DataFile created;
    ASSERT_EQ(created.Create("created.dat"), FileSuccess);  // creating writes no line
    ASSERT_NE(TrafficLog, nullptr);
    TrafficLog->Close();
    EXPECT_EQ(LogText(),
              "FNF       Length: 0000000000    File: missing.dat\r\n"
              "CFHandle  Length: 0000001234    File: parent.dat\r\n"
              "CHILD     Length: 0000000077    File: parent.dat\r\n");
}

TEST_F(TrafficLogTest, IsOffUnlessSwitchedOn) {
    test_support::ScopedCurrentDirectory inside(dir.Path());
    // Holds after other tests as well, because TearDown resets the flag.
    EXPECT_FALSE(FileTrafficLogging);
    DataFile missing;
    EXPECT_NE(missing.Open("missing.dat", ModeRead, 50), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "filetraffic.log"));
}

TEST_F(TrafficLogTest, AClosedLogIsCreatedAnewEmptyingTheOldOne) {
    test_support::ScopedCurrentDirectory inside(dir.Path());
    Fixture("filetraffic.log", ToBytes("earlier log\r\n"));
    FileTrafficLogging = true;
    DataFile missing;
    // This line opens the log, and opening it replaces the old contents instead of adding to them.
    EXPECT_NE(missing.Open("a", ModeRead, 0), 0u);
    TrafficLog->Close();
    EXPECT_EQ(LogText(), "FNF       Length: 0000000000    File: a\r\n");
}

TEST_F(TrafficLogTest, ALogThatCannotBeCreatedLosesTheLineAndTriesAgain) {
    std::filesystem::create_directory(dir.Path() / "sub");
    test_support::ScopedCurrentDirectory inside(dir.Path() / "sub");
    // A directory in the log's place makes creating it fail.
    std::filesystem::create_directory(dir.Path() / "sub" / "filetraffic.log");
    FileTrafficLogging = true;
    DataFile missing;
    // The missing log costs the line but does not change the status of the open.
    EXPECT_EQ(missing.Open("first", ModeRead, 0), FileNotFound);
    std::filesystem::remove(dir.Path() / "sub" / "filetraffic.log");
    // With the directory gone, the next line creates the log, so "second" is its first entry.
    EXPECT_EQ(missing.Open("second", ModeRead, 0), FileNotFound);
    TrafficLog->Close();
    // LogText looks in dir itself, while this log lies in sub, so the path is spelled out.
    EXPECT_EQ(ReadFileText(dir.File("sub/filetraffic.log")),
              "FNF       Length: 0000000000    File: second\r\n");
}

}  // namespace

}  // namespace fileio_tests
