#pragma once

// Writing plain files into one folder without ever writing elsewhere: each file is opened relative to the
// folder by a plain name, without following a symbolic link, and only a regular file is replaced. A
// symbolic link, a named pipe, a device, a folder, a file with other hard links or the file being read
// (by identity) already standing under a name is refused, and the check runs over all names before the
// first file is written, so a refusal changes nothing.
//
// Staged writing: after Stage, the files are written into a new hidden folder inside the folder, and
// MoveStagedIntoPlace renames them into the folder in the order given (the one naming the whole last,
// after the old one of that name was removed first), so that a failure before the move leaves the folder
// as it was, and a kill during it leaves the folder without that last file. The moves hold an exclusive
// lock on the folder, so that two unpacks into one folder never mix their files. A staging folder that is not
// moved into place is removed with the writer; one that a killed writer left is removed by the next Stage.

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

    // The file being read (its device and inode): CheckNames refuses a name that is it.
    void GuardFile(unsigned long long device, unsigned long long inode);
    // Whether the folder, opened, is the one with `device` and `inode`.
    bool IsFolder(unsigned long long device, unsigned long long inode) const;

    // Makes the hidden staging folder, after removing those of writers that were killed. False with the
    // reason in `error`.
    bool Stage(std::string& error);
    // Moves the staged files `names` into the folder, in this order; the last one's old file is removed
    // before the first move. False with the reason in `error`.
    bool MoveStagedIntoPlace(const std::vector<std::string>& names, std::string& error);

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

    // Removes the files of the staging folder `name` (plain names, no deeper folders) and the folder.
    void RemoveStagingFolder(const std::string& name) const;
    void RemoveStaleStagingFolders() const;

    int fd_ = -1;
    int stagingFd_ = -1;  // where Write and WritePieces write after Stage
    std::string stagingName_;
    std::string dir_;
    bool guarded_ = false;
    unsigned long long guardedDevice_ = 0;
    unsigned long long guardedInode_ = 0;
};

}  // namespace mpk
