#pragma once

// Writing plain files into one folder without ever writing elsewhere: each file is opened relative to the
// folder by a plain name, without following a symbolic link, and only a regular file is written over. A
// symbolic link, a named pipe, a device or a folder already standing under a name is refused, and the
// check runs over all names before the first file is written, so a refusal changes nothing.

#include <cstddef>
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

  private:
    std::string Path(const std::string& name) const;

    int fd_ = -1;
    std::string dir_;
};

}  // namespace mpk
