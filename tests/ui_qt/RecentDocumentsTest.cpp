// The desktop's recently used files: a bookmark is added to the freedesktop.org bookmark file, a file that
// lists the document already or is no bookmark file is left as it is.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "platform/ui/qt/RecentDocuments.h"

namespace ui_qt_tests {
namespace {

using platform::ui::qt::AddRecentDocument;
using platform::ui::qt::WithRecentDocument;

std::string ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

TEST(RecentDocuments, ABookmarkGoesBeforeTheEndOfTheListAndOnlyOnce) {
    const std::string theirs =
        "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n  <bookmark href=\"file:///x.txt\"/>\n</xbel>\n";
    const std::optional<std::string> added =
        WithRecentDocument(theirs, "file:///m/a%20b.mpk", "application/x-velkora-mission", "tarsoq",
                           "'tarsoq %u'", "2027-01-05T00:30:00Z");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->substr(0, theirs.size() - 8), theirs.substr(0, theirs.size() - 8));  // theirs kept
    EXPECT_NE(added->find("<bookmark href=\"file:///m/a%20b.mpk\" added=\"2027-01-05T00:30:00Z\""),
              std::string::npos);
    EXPECT_NE(added->find("<mime:mime-type type=\"application/x-velkora-mission\"/>"), std::string::npos);
    EXPECT_NE(added->find("<bookmark:application name=\"tarsoq\" exec=\"'tarsoq %u'\""), std::string::npos);
    EXPECT_EQ(added->substr(added->size() - 8), "</xbel>\n");
    // Listed already, or no bookmark file at all: nothing to change.
    EXPECT_FALSE(WithRecentDocument(*added, "file:///m/a%20b.mpk", "t", "a", "e", "n"));
    EXPECT_FALSE(WithRecentDocument("<html></html>", "file:///m.mpk", "t", "a", "e", "n"));
    // A file that is not there yet starts as an empty list.
    const std::optional<std::string> first = WithRecentDocument("", "file:///m.mpk", "t", "a", "e", "n");
    ASSERT_TRUE(first);
    EXPECT_NE(first->find("<xbel version=\"1.0\""), std::string::npos);
}

TEST(RecentDocuments, TheFileIsMadeAndThenKeptAsItIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = (dir.path() + "/share/recently-used.xbel").toStdString();
    ASSERT_TRUE(AddRecentDocument(file, "/home/d/velkora/ridge.mpk", "application/x-velkora-mission"));
    const std::string once = ReadAll(QString::fromStdString(file));
    EXPECT_NE(once.find("href=\"file:///home/d/velkora/ridge.mpk\""), std::string::npos);
    ASSERT_TRUE(AddRecentDocument(file, "/home/d/velkora/ridge.mpk", "application/x-velkora-mission"));
    EXPECT_EQ(ReadAll(QString::fromStdString(file)), once);
    EXPECT_EQ(QDir(dir.path() + "/share").entryList(QDir::Files | QDir::Hidden).size(),
              1);  // nothing beside it
}

}  // namespace
}  // namespace ui_qt_tests
