#pragma once

// The file that holds standard input's bytes for the run, so that the file layer opens them by a path as
// often as it needs. On POSIX a memory file reached through /proc/self/fd; on Windows a hidden temporary
// file, removed when mpk ends (StagingFileWindows.cpp), whose path verify's worker processes are given.

#include <string>

namespace mpk {

struct StagingFile {
    int fd = -1;       // written through until FinishStagingFile
    std::string path;  // where the file layer opens it
};

// Makes the file; false with the reason in `error`.
bool OpenStagingFile(StagingFile& file, std::string& error);

// After the last byte: makes the file ready for the file layer's opens, which last for the run. False with
// the reason in `error`.
bool FinishStagingFile(StagingFile& file, std::string& error);

// Gives up a file that will not be used (nothing was read into it, or the reading failed).
void DropStagingFile(StagingFile& file);

// In a worker process of verify: the file its parent staged, handed down; false everywhere else.
bool TakeStagedFile(StagingFile& file);

}  // namespace mpk
