#pragma once

// Writing plain files into one folder without ever writing elsewhere: each file is opened relative to the
// folder by a plain name, without following a symbolic link, and only a regular file is written over. A
// symbolic link, a named pipe, a device or a folder already standing under a name is refused, and the
// check runs over all names before the first file is written, so a refusal changes nothing.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace mpk {

class FolderWriter {
  public:
    FolderWriter() = default;
    ~FolderWriter();
    FolderWriter(const FolderWriter&) = delete;
    FolderWriter& operator=(const FolderWriter&) = delete;

    // Makes the folder `dir` when it is missing (with its parents) and opens it. False with the reason in
    // `error` (naming the folder).
    bool Open(const std::string& dir, std::string& error);

    // Whether each of `names` (plain names, no "/") may be written: missing, or a regular file. False with
    // the first refusal in `error` (naming the entry).
    bool CheckNames(const std::vector<std::string>& names, std::string& error) const;

    // Creates or empties the file `name` and writes `size` bytes to it, refusing an entry that is not a
    // regular file at the moment it is opened. False with the reason in `error` (naming the file).
    bool Write(const std::string& name, const void* data, std::size_t size, std::string& error) const;
    // The same for `size` bytes that `fill(into, count)` hands over piece by piece (at most 1 MiB at a time,
    // in order), so that a large file is never held whole. A `fill` that returns false stops the write with
    // false; `error` then names the file, and the caller says what could not be read.
    bool WritePieces(const std::string& name, std::size_t size,
                     const std::function<bool(char* into, std::size_t count)>& fill,
                     std::string& error) const;

  private:
    std::string Path(const std::string& name) const;
    // Opens `name` for writing as Write does; -1 with the reason in `error`.
    int OpenForWriting(const std::string& name, std::string& error) const;
    // Empties the open file, lets `write` fill it and closes it; false with the reason in `error`.
    bool FillAndClose(int fd, const std::string& name, const std::function<bool(int fd)>& write,
                      std::string& error) const;

    int fd_ = -1;
    std::string dir_;
};

}  // namespace mpk
