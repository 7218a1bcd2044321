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

}  // namespace

std::vector<uint32_t> SplitStoredLines(std::string& bytes) {
    std::vector<uint32_t> starts;
    const std::size_t size = bytes.size();
    char* data = bytes.data();
    std::size_t read = 0;   // the next byte of the file
    std::size_t write = 0;  // where the next stored text goes; never past `read`
    constexpr uint32_t PieceMask = (1u << kPieceLength) - 1;
    while (read < size) {
        starts.push_back(static_cast<uint32_t>(write));
        if (size - read >= 32) {
            // The usual piece: a line of at most 24 bytes with neither a carriage return nor a NUL.
            const uint32_t lineFeeds = MaskOf(data + read, '\n') & PieceMask;
            const uint32_t length =
                lineFeeds != 0 ? static_cast<uint32_t>(__builtin_ctz(lineFeeds)) + 1 : kPieceLength;
            const uint32_t within = length == 32 ? ~0u : (1u << length) - 1;
            if (((MaskOf(data + read, '\r') | MaskOf(data + read, '\0')) & within) == 0) {
                std::memmove(data + write, data + read, length - 1);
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
    bytes.resize(write);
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
