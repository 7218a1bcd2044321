#include "catalogue/CataloguePieces.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace catalogue {
namespace {

// The 32 bytes at `at`, loaded once for the comparisons that find the bytes the split looks for. A
// comparison sets bit i of its mask when byte i is the byte looked for.
class Block32 {
  public:
    explicit Block32(const char* at) {
#if defined(__SSE2__)
        low_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        high_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
#else
        at_ = at;
#endif
    }
    uint32_t Mask(char value) const {
#if defined(__SSE2__)
        const __m128i wanted = _mm_set1_epi8(value);
        return MaskOf(_mm_cmpeq_epi8(low_, wanted), _mm_cmpeq_epi8(high_, wanted));
#else
        uint32_t mask = 0;
        for (int i = 0; i < 32; ++i) {
            mask |= static_cast<uint32_t>(at_[i] == value) << i;
        }
        return mask;
#endif
    }
    // Carriage returns and NULs, the bytes that the usual lines do not hold.
    uint32_t ReturnsAndNuls() const {
#if defined(__SSE2__)
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i nul = _mm_setzero_si128();
        return MaskOf(_mm_or_si128(_mm_cmpeq_epi8(low_, cr), _mm_cmpeq_epi8(low_, nul)),
                      _mm_or_si128(_mm_cmpeq_epi8(high_, cr), _mm_cmpeq_epi8(high_, nul)));
#else
        return Mask('\r') | Mask('\0');
#endif
    }

  private:
#if defined(__SSE2__)
    static uint32_t MaskOf(__m128i low, __m128i high) {
        return static_cast<uint32_t>(_mm_movemask_epi8(low)) | static_cast<uint32_t>(_mm_movemask_epi8(high))
                                                                   << 16;
    }
    __m128i low_;
    __m128i high_;
#else
    const char* at_;
#endif
};

// The usual run of a file, where no piece has yet been shortened, so each stored text lies where its piece
// lay: lines of at most 23 characters with no NUL and no carriage return but one right before the line
// feed. The line feed of each such piece becomes the NUL that ends its text, in place; where a carriage
// return before it, which text-mode reading drops, ends the text, the carriage return becomes the NUL. Starts
// at the piece at `read` and stops before the first piece it cannot take this way (or where fewer than 32
// bytes remain); returns where that piece begins. Blocks of 32 bytes hold two or three lines of a catalogue:
// half the blocks of 16, and so half the mispredicted ends of the loop over a block's line feeds.
std::size_t SplitInPlace(char* data, std::size_t size, std::size_t read, std::vector<uint32_t>& starts) {
    // The starts are gathered in a batch of our own and added to the vector in bulk: the NUL stored for a
    // line feed could change the vector for all the compiler knows, which made push_back reload it for
    // every line.
    constexpr std::size_t kBatch = 512;
    uint32_t batch[kBatch + 32];  // room for the pieces of one more block
    std::size_t inBatch = 0;
    const auto stopAt = [&starts, &batch, &inBatch](std::size_t piece) {
        starts.insert(starts.end(), batch, batch + inBatch);
        return piece;
    };
    std::size_t piece = read;
    std::size_t block = read;
    uint32_t returnBefore = 0;  // 1 when the block before ended in a carriage return that is dropped
    // Takes the pieces that end at the line feeds in `lineFeeds` (of the block at `block`); a line feed
    // in `afterReturn` ends a text whose dropped carriage return lies right before it. False where a
    // line is too long to be taken here.
    const auto takeLines = [&](uint32_t lineFeeds, uint32_t afterReturn, auto returnsMatter) {
        while (lineFeeds != 0) {
            const uint32_t bit = static_cast<uint32_t>(__builtin_ctz(lineFeeds));
            const std::size_t lineFeed = block + bit;
            std::size_t textEnd = lineFeed;
            if constexpr (decltype(returnsMatter)::value) {
                textEnd -= afterReturn >> bit & 1;
            }
            if (textEnd - piece >= kPieceLength) {
                return false;  // a line of more than 23 characters: cut into pieces below
            }
            batch[inBatch++] = static_cast<uint32_t>(piece);
            data[textEnd] = '\0';
            piece = lineFeed + 1;
            lineFeeds &= lineFeeds - 1;
        }
        return true;
    };
    while (size - block >= 32) {
        const Block32 bytes(data + block);
        uint32_t lineFeeds = bytes.Mask('\n');
        uint32_t odd = bytes.ReturnsAndNuls();
        // A carriage return with a line feed after it (in the block, or first in the next) is dropped;
        // any other is kept, and so is a NUL: odd bytes. Pieces that end before the first odd byte are
        // taken; the one holding it is not. A file has carriage returns in nearly every block or in
        // none, so where it has none this costs one test that is always false.
        uint32_t afterReturn = 0;  // the line feeds right after a dropped carriage return
        if ((odd | returnBefore) != 0) {
            const uint32_t returns = bytes.Mask('\r');
            const uint32_t nextIsLineFeed = size - block > 32 && data[block + 32] == '\n' ? 1u : 0u;
            odd = (odd & ~returns) | (returns & ~(lineFeeds >> 1 | nextIsLineFeed << 31));
            afterReturn = (returns << 1 | returnBefore) & lineFeeds;
            returnBefore = returns >> 31;
        }
        const uint32_t beforeOdd = odd == 0 ? ~0u : (1u << __builtin_ctz(odd)) - 1;
        lineFeeds &= beforeOdd;
        const bool taken = afterReturn == 0 ? takeLines(lineFeeds, 0, std::false_type{})
                                            : takeLines(lineFeeds, afterReturn, std::true_type{});
        if (!taken) {
            return stopAt(piece);
        }
        if (odd != 0 || block + 32 - piece > kPieceLength) {
            return stopAt(piece);
        }
        if (inBatch >= kBatch) {
            starts.insert(starts.end(), batch, batch + inBatch);
            inBatch = 0;
        }
        block += 32;
    }
    return stopAt(piece);
}

}  // namespace

std::vector<uint32_t> SplitStoredLines(std::string& bytes) {
    std::size_t size = bytes.size();
    std::vector<uint32_t> starts = SplitStoredLines(bytes.data(), size);
    bytes.resize(size);
    return starts;
}

std::vector<uint32_t> SplitStoredLines(char* data, std::size_t& storedSize) {
    std::vector<uint32_t> starts;
    const std::size_t size = storedSize;
    // Room for lines of 8 bytes on average, so that catalogues of shorter lines grow the list once at most.
    starts.reserve(size / 8 + 1);
    std::size_t read = 0;   // the next byte of the file
    std::size_t write = 0;  // where the next stored text goes; never past `read`
    constexpr uint32_t PieceMask = (1u << kPieceLength) - 1;
    while (read < size) {
        if (write == read) {
            read = write = SplitInPlace(data, size, read, starts);
            if (read == size) {
                break;
            }
        }
        starts.push_back(static_cast<uint32_t>(write));
        if (size - read >= 32) {
            const Block32 bytes(data + read);
            const uint32_t allLineFeeds = bytes.Mask('\n');
            const uint32_t returns = bytes.Mask('\r');
            const uint32_t nuls = bytes.Mask('\0');
            // A line of at most 23 characters that ends in a carriage return and a line feed, with no
            // other carriage return and no NUL: its text without the two.
            const uint32_t lineFeedAt = static_cast<uint32_t>(__builtin_ctz(allLineFeeds | 1u << 31));
            if (lineFeedAt >= 1 && lineFeedAt <= kPieceLength &&
                ((returns | nuls) & ((1u << lineFeedAt) - 1)) == 1u << (lineFeedAt - 1) &&
                (returns >> (lineFeedAt - 1) & 1) != 0) {
                if (write == read) {
                    // In place, as SplitInPlace takes such a piece: no text needs to move after it.
                    data[read + lineFeedAt - 1] = '\0';
                    read = write = read + lineFeedAt + 1;
                    continue;
                }
                std::memmove(data + write, data + read, lineFeedAt - 1);
                write += lineFeedAt - 1;
                data[write++] = '\0';
                read += lineFeedAt + 1;
                continue;
            }
            // The usual piece: a line of at most 24 bytes with neither a carriage return nor a NUL.
            const uint32_t lineFeeds = allLineFeeds & PieceMask;
            const uint32_t length =
                lineFeeds != 0 ? static_cast<uint32_t>(__builtin_ctz(lineFeeds)) + 1 : kPieceLength;
            const uint32_t within = length == 32 ? ~0u : (1u << length) - 1;
            if (((returns | nuls) & within) == 0) {
                if (write != read) {
                    std::memmove(data + write, data + read, length - 1);
                }
                write += length - 1;
                data[write++] = '\0';
                read += length;
                continue;
            }
        }
        // Any other piece, character by character as text-mode reading delivers them.
        uint32_t pieceLength = 0;
        bool cut = false;  // a NUL was met: the stored text ends there
        const std::size_t start = write;
        while (read < size) {
            char c = data[read++];
            if (c == '\r' && read < size && data[read] == '\n') {
                c = '\n';
                ++read;
            }
            if (c == '\0') {
                cut = true;
            }
            if (!cut) {
                data[write++] = c;
            }
            ++pieceLength;
            if (c == '\n' || pieceLength == kPieceLength) {
                break;
            }
        }
        if (write > start) {
            --write;  // the piece's last character (of the text before a NUL)
        }
        data[write++] = '\0';
    }
    storedSize = write;
    return starts;
}

}  // namespace catalogue
