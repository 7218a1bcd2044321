#include "catalogue/CataloguePieces.h"

namespace catalogue {

std::vector<uint32_t> SplitStoredLines(std::string& bytes) {
    std::vector<uint32_t> starts;
    char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t read = 0;   // the next byte of the file
    std::size_t write = 0;  // where the next stored line goes; never past `read`
    while (read < size) {
        starts.push_back(static_cast<uint32_t>(write));
        const std::size_t start = write;
        uint32_t pieceLength = 0;
        bool cut = false;  // a NUL was met: the stored line ends there
        while (read < size) {
            char c = data[read++];
            if (c == '\r' && read < size && data[read] == '\n') {
                c = '\n';
                ++read;
            }
            cut = cut || c == '\0';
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

}  // namespace catalogue
