// What both folder writers share: a packet file written whole or in pieces, through the platform's own
// OpenForWriting and FillAndClose (FolderWriter.cpp on POSIX, FolderWriterWindows.cpp on Windows).

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tools/mpk/FolderWriter.h"
#include "tools/mpk/WriteAll.h"

namespace mpk {

// A negative descriptor ends the expression before FillAndClose, with the reason already in
// `error`; otherwise FillAndClose also closes the file.
bool FolderWriter::Write(const std::string& name, const void* data, std::size_t size,
                         std::string& error) const {
    const int fd = OpenForWriting(name, error);
    return fd >= 0 &&
           FillAndClose(
               fd, name, [data, size](int to) { return WriteAll(to, static_cast<const char*>(data), size); },
               error);
}

bool FolderWriter::WritePieces(const std::string& name, std::size_t size,
                               const std::function<bool(char* into, std::size_t count)>& fill,
                               std::string& error) const {
    constexpr std::size_t Piece = std::size_t{1} << 20;
    const int fd = OpenForWriting(name, error);
    if (fd < 0) {
        return false;
    }
    // For 2,500,000 bytes the pieces are 1,048,576, 1,048,576 and 402,848. The buffer is no larger
    // than the file, and with size 0 the loop does not run, so `fill` is not called and the file
    // is left empty.
    std::vector<char> piece(std::min(size, Piece));
    bool filled = true;
    const bool good = FillAndClose(
        fd, name,
        [&](int to) {
            for (std::size_t done = 0; done < size;) {
                const std::size_t count = std::min(size - done, Piece);
                if (!fill(piece.data(), count)) {
                    filled = false;
                    return false;
                }
                if (!WriteAll(to, piece.data(), count)) {
                    return false;
                }
                done += count;
            }
            return true;
        },
        error);
    // When `fill` fails, the errno in FillAndClose's message need not concern this file, so that
    // text is replaced. `good` is already false, as the lambda returned false.
    if (!filled) {
        error = Path(name) + ": not written";
    }
    return good;
}

}  // namespace mpk
