#pragma once

// .mpk containers built and taken apart byte by byte from the container layout, independently of the file
// layer they test: a check word (the byte sum from offset 4 on), the data start, one table entry per packet
// (the type in the top three bits, the offset below), then the packets' bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/Bytes.h"

namespace test_support {

struct Packet {
    Bytes bytes;
    uint32_t type = 0;
};

// A finished container of `packets`.
Bytes BuildContainer(const std::vector<Packet>& packets);
// A finished container of packets of type 0, as texts.
std::string BuildContainer(const std::vector<std::string>& packets);

// The two-packet container that Save writes for packet 0 and the description bytes (zero byte included).
Bytes BuildMissionContainer(const Bytes& packet0, const Bytes& packet1);

// The packets of a finished container, or none when its table or its check word does not hold up, or a
// packet is not of type 0.
std::optional<std::vector<std::string>> ContainerPackets(std::string_view file);

}  // namespace test_support
