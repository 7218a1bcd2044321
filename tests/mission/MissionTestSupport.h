#pragma once

// The data files of the mission tests (tests/data/mission).

#include <string>

#include "tests/support/Bytes.h"

namespace mission_tests {

// A file under tests/data/mission.
test_support::Bytes ReadTestData(const std::string& name);

}  // namespace mission_tests
