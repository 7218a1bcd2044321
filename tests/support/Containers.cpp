/*
 * Writes containers from packets and reads them back with full checks of the check word and the
 * table. Offsets count from the start of the file, and no packet length is stored: a packet ends
 * where the next begins, the last at the end of the file. The builder makes everything after the
 * check word first, because the check word is the sum of those bytes.
 */
#include "tests/support/Containers.h"

namespace test_support {
namespace {

constexpr std::size_t kHeaderBytes = 8;  // check word, data start
constexpr uint32_t kOffsetMask = 0x1FFFFFFF;
constexpr int kTypeShift = 29;

uint32_t GetDword(std::string_view bytes, std::size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended into the
        // higher bits. The caller makes sure that four bytes exist at `at`.
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The sum wraps modulo 2^32, as the one in BuildContainer does.
uint32_t ByteSumFrom4(std::string_view bytes) {
    uint32_t sum = 0;
    for (std::size_t i = 4; i < bytes.size(); ++i) {
        sum += static_cast<uint8_t>(bytes[i]);
    }
    return sum;
}

}  // namespace

Bytes BuildContainer(const std::vector<Packet>& packets) {
    const uint32_t dataStart = static_cast<uint32_t>(kHeaderBytes + 4 * packets.size());
    Bytes body;
    AppendDword(body, dataStart);
    uint32_t offset = dataStart;
    for (const Packet& packet : packets) {
        // Two packets of 5 and 3 bytes give dataStart 16 and the offsets 16 and 21. The type must
        // fit in three bits and the offset in 29, or they run into each other.
        AppendDword(body, (packet.type << kTypeShift) | offset);
        offset += static_cast<uint32_t>(packet.bytes.size());
    }
    for (const Packet& packet : packets) {
        body.insert(body.end(), packet.bytes.begin(), packet.bytes.end());
    }
    uint32_t checksum = 0;
    // The body starts at file offset 4, so this covers the same bytes as ByteSumFrom4 does on the
    // finished file.
    for (uint8_t byte : body) {
        checksum += byte;
    }
    Bytes file;
    AppendDword(file, checksum);
    return Concat(std::move(file), body);
}

std::string BuildContainer(const std::vector<std::string>& packets) {
    std::vector<Packet> typed;
    for (const std::string& packet : packets) {
        typed.push_back(Packet{ToBytes(packet), 0});
    }
    return ToText(BuildContainer(typed));
}

Bytes BuildMissionContainer(const Bytes& packet0, const Bytes& packet1) {
    return BuildContainer(std::vector<Packet>{Packet{packet0, 0}, Packet{packet1, 0}});
}

std::optional<std::vector<std::string>> ContainerPackets(std::string_view file) {
    // The size is tested first because GetDword does no bounds check of its own.
    if (file.size() < kHeaderBytes || GetDword(file, 0) != ByteSumFrom4(file)) {
        return std::nullopt;
    }
    const uint32_t dataStart = GetDword(file, 4);
    // These limits keep the whole table inside the file, so the entries can be read without
    // further checks. A dataStart of 8 is valid and means no packets: the result is then an empty
    // vector, not none.
    if (dataStart < kHeaderBytes || dataStart > file.size() || (dataStart - kHeaderBytes) % 4 != 0) {
        return std::nullopt;
    }
    const std::size_t count = (dataStart - kHeaderBytes) / 4;
    std::vector<std::string> packets;
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t entry = GetDword(file, kHeaderBytes + 4 * i);
        const uint32_t begin = entry & kOffsetMask;
        const std::size_t end =
            i + 1 < count ? GetDword(file, kHeaderBytes + 4 * (i + 1)) & kOffsetMask : file.size();
        // With begin <= end <= file.size() the subtraction below cannot wrap. Equal offsets are
        // allowed and give an empty packet.
        if ((entry >> kTypeShift) != 0 || begin < dataStart || begin > end || end > file.size()) {
            return std::nullopt;
        }
        packets.emplace_back(file.substr(begin, end - begin));
    }
    return packets;
}

}  // namespace test_support
