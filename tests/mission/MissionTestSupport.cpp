#include "MissionTestSupport.h"

#include <filesystem>

namespace mission_tests {

test_support::Bytes ReadTestData(const std::string& name) {
    return test_support::ReadFileBytes(std::filesystem::path(MISSION_TEST_DATA_DIR) / name);
}

}  // namespace mission_tests
