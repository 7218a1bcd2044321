#include "catalogue/CataloguePieces.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace catalogue {
namespace {

// One character as text-mode reading delivers it: a carriage return that a line feed follows is the line
// feed alone. Returns EOF at the end of the file.
int GetTextChar(std::FILE* file) {
    int c = std::getc(file);
    if (c != '\r') {
        return c;
    }
    int next = std::getc(file);
    if (next == '\n') {
        return next;
    }
    if (next != EOF) {
        std::ungetc(next, file);
    }
    return c;
}

// Bit i of the result is set when byte i of the 32 at `at` is `value`.
uint32_t MaskOf(const char* at, char value) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(value);
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, wanted))) |
           (static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, wanted))) << 16);
#else
    uint32_t mask = 0;
    for (int i = 0; i < 32; ++i) {
        mask |= static_cast<uint32_t>(at[i] == value) << i;
    }
    return mask;
#endif
}

// For the 32 bytes at `at`: bit i of `lineFeeds` is set when byte i is a line feed, of `odd` when it is a
// carriage return or a NUL. One load of each half serves all three comparisons.
void MasksOfBlock(const char* at, uint32_t& lineFeeds, uint32_t& odd) {
#if defined(__SSE2__)
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i nul = _mm_setzero_si128();
    const auto maskOf = [](__m128i matches) { return static_cast<uint32_t>(_mm_movemask_epi8(matches)); };
    lineFeeds = maskOf(_mm_cmpeq_epi8(low, lineFeed)) | maskOf(_mm_cmpeq_epi8(high, lineFeed)) << 16;
    odd = maskOf(_mm_or_si128(_mm_cmpeq_epi8(low, carriageReturn), _mm_cmpeq_epi8(low, nul))) |
          maskOf(_mm_or_si128(_mm_cmpeq_epi8(high, carriageReturn), _mm_cmpeq_epi8(high, nul))) << 16;
#else
    lineFeeds = MaskOf(at, '\n');
    odd = MaskOf(at, '\r') | MaskOf(at, '\0');
#endif
}

// The usual run of a file, where no piece has yet been shortened, so each stored text lies where its piece
// lay: lines of at most 24 bytes with neither a carriage return nor a NUL. Each such piece's line feed
// becomes the NUL that ends its text, in place. Starts at the piece at `read` and stops before the first
// piece it cannot take this way (or where fewer than 32 bytes remain); returns where that piece begins.
// Blocks of 32 bytes hold two or three lines of a catalogue: half the blocks of 16, and so half the
// mispredicted ends of the loop over a block's line feeds.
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
    while (size - block >= 32) {
        uint32_t lineFeeds;
        uint32_t odd;
        MasksOfBlock(data + block, lineFeeds, odd);
        // Pieces that end before the first odd byte are taken; the one holding it is not.
        const uint32_t beforeOdd = odd == 0 ? ~0u : (1u << __builtin_ctz(odd)) - 1;
        lineFeeds &= beforeOdd;
        while (lineFeeds != 0) {
            const std::size_t lineFeed = block + static_cast<std::size_t>(__builtin_ctz(lineFeeds));
            if (lineFeed - piece >= kPieceLength) {
                return stopAt(piece);  // a line of more than 23 characters: cut into pieces below
            }
            batch[inBatch++] = static_cast<uint32_t>(piece);
            data[lineFeed] = '\0';
            piece = lineFeed + 1;
            lineFeeds &= lineFeeds - 1;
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
            // The usual piece: a line of at most 24 bytes with neither a carriage return nor a NUL.
            const uint32_t lineFeeds = MaskOf(data + read, '\n') & PieceMask;
            const uint32_t length =
                lineFeeds != 0 ? static_cast<uint32_t>(__builtin_ctz(lineFeeds)) + 1 : kPieceLength;
            const uint32_t within = length == 32 ? ~0u : (1u << length) - 1;
            if (((MaskOf(data + read, '\r') | MaskOf(data + read, '\0')) & within) == 0) {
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

std::vector<std::string> ReadPieces(std::FILE* file) {
    std::vector<std::string> pieces;
    std::string piece;
    for (int c = GetTextChar(file); c != EOF; c = GetTextChar(file)) {
        piece.push_back(static_cast<char>(c));
        if (c == '\n' || piece.size() == kPieceLength) {
            pieces.push_back(std::move(piece));
            piece.clear();
        }
    }
    if (!piece.empty()) {
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::string StoredLine(const std::string& piece) {
    std::string text = piece.substr(0, piece.find('\0'));
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

}  // namespace catalogue
