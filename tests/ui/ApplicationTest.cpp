#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Application.h"

namespace ui_tests {

using namespace platform::ui;

namespace {

struct NameCase {
    const char* path;
    const char* name;
};

class ApplicationName : public testing::TestWithParam<NameCase> {};

TEST_P(ApplicationName, IsTheFileNameWithoutDirectoryAndExtension) {
    EXPECT_EQ(platform::ui::ApplicationNameFromPath(GetParam().path), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplicationName,
                         testing::Values(NameCase{"/usr/bin/tarsoq", "tarsoq"}, NameCase{"tarsoq", "tarsoq"},
                                         NameCase{"./build/app/tarsoq", "tarsoq"},
                                         NameCase{"C:\\KEL\\tarsoq.exe", "tarsoq"},
                                         NameCase{"./a.b.c", "a.b"}, NameCase{"dir.d/tool", "tool"},
                                         NameCase{"/opt/.hidden", ".hidden"}, NameCase{"", ""},
                                         NameCase{"dir/", ""}));

}  // namespace

}  // namespace ui_tests
