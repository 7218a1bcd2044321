// The byte sum of the container's check word.

#include "fileio/PacketedFile.h"

#include <cstring>
#include <memory>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace fileio {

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

constexpr std::size_t PageSize = 4096;
// Large enough that the calls per byte cost nothing, small enough to stay in the processor's second-level
// cache while it is summed.
constexpr uint32_t ReusedChunkSize = 256 * 1024;
constexpr uint32_t FallbackChunkSize = 4096;

struct AlignedDelete {
    void operator()(uint8_t* bytes) const { ::operator delete[](bytes, std::align_val_t{PageSize}); }
};

#if defined(__x86_64__)
// The bytes of whole 128-byte blocks, 32 at a time in four independent sums so that the additions overlap;
// for processors with AVX2, chosen at run time. Returns the bytes it added.
__attribute__((target("avx2"))) std::size_t AddBlocksAvx2(const uint8_t* data, std::size_t size,
                                                          uint64_t* total) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i sum0 = zero;
    __m256i sum1 = zero;
    __m256i sum2 = zero;
    __m256i sum3 = zero;
    std::size_t done = 0;
    for (; size - done >= 128; done += 128) {
        const auto* block = reinterpret_cast<const __m256i*>(data + done);
        sum0 = _mm256_add_epi64(sum0, _mm256_sad_epu8(_mm256_loadu_si256(block), zero));
        sum1 = _mm256_add_epi64(sum1, _mm256_sad_epu8(_mm256_loadu_si256(block + 1), zero));
        sum2 = _mm256_add_epi64(sum2, _mm256_sad_epu8(_mm256_loadu_si256(block + 2), zero));
        sum3 = _mm256_add_epi64(sum3, _mm256_sad_epu8(_mm256_loadu_si256(block + 3), zero));
    }
    const __m256i all = _mm256_add_epi64(_mm256_add_epi64(sum0, sum1), _mm256_add_epi64(sum2, sum3));
    uint64_t parts[4];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(parts), all);
    *total += parts[0] + parts[1] + parts[2] + parts[3];
    return done;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

ChecksumChunk ReusedChecksumChunk() {
    thread_local const std::unique_ptr<uint8_t[], AlignedDelete> reused(
        static_cast<uint8_t*>(::operator new[](ReusedChunkSize, std::align_val_t{PageSize}, std::nothrow)));
    if (reused != nullptr) {
        return {reused.get(), ReusedChunkSize};
    }
    alignas(PageSize) thread_local uint8_t fallback[FallbackChunkSize];
    return {fallback, FallbackChunkSize};
}

uint32_t AddBytes(uint32_t sum, const uint8_t* data, std::size_t size) {
    uint64_t total = sum;
    std::size_t done = 0;
#if defined(__x86_64__)
    if (HasAvx2()) {
        done = AddBlocksAvx2(data, size, &total);
    }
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

}  // namespace fileio
