// The byte sum of the container's check word.

#include "fileio/PacketedFile.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace packetfile {

namespace {

// Sums with 16-bit lanes in a 64-bit word: 128 words add at most 128 * 2 * 255 = 65280 to a lane.
uint64_t AddWords(const uint8_t* data, std::size_t words) {
    constexpr uint64_t EvenBytes = 0x00FF00FF00FF00FFull;
    constexpr uint64_t LowHalves = 0x0000FFFF0000FFFFull;
    constexpr std::size_t WordsPerRound = 128;
    uint64_t total = 0;
    while (words > 0) {
        const std::size_t round = words < WordsPerRound ? words : WordsPerRound;
        uint64_t lanes = 0;
        for (std::size_t w = 0; w < round; ++w) {
            uint64_t value;
            std::memcpy(&value, data, sizeof value);
            lanes += (value & EvenBytes) + ((value >> 8) & EvenBytes);
            data += sizeof value;
        }
        lanes = (lanes & LowHalves) + ((lanes >> 16) & LowHalves);
        total += (lanes & 0xFFFFFFFFull) + (lanes >> 32);
        words -= round;
    }
    return total;
}

}  // namespace

uint32_t AddBytes(uint32_t sum, const uint8_t* data, std::size_t size) {
    uint64_t total = sum;
    std::size_t done = 0;
#if defined(__SSE2__)
    // The sum of absolute differences against zero adds 8 bytes into each 64-bit half at once.
    const __m128i zero = _mm_setzero_si128();
    __m128i halves = _mm_setzero_si128();
    for (; size - done >= 16; done += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + done));
        halves = _mm_add_epi64(halves, _mm_sad_epu8(block, zero));
    }
    uint64_t parts[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(parts), halves);
    total += parts[0] + parts[1];
#endif
    const std::size_t words = (size - done) / 8;
    total += AddWords(data + done, words);
    done += words * 8;
    for (; done < size; ++done) {
        total += data[done];
    }
    return static_cast<uint32_t>(total);
}

}  // namespace packetfile
