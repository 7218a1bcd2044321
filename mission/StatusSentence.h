#pragma once

// The plain sentence for a status: what a designer reads when an Open, a Save or an mpk command fails. One
// table for every status the programs report (the operating system's codes of platform/files/FileErrors.h,
// the file layer's 0xBADF00nn of fileio/FileStatus.h, the typed ini file's 0xFADA00nn of
// typedini/IniStatus.h), shared by the editor's message boxes and mpk's messages, so that the same failure
// reads the same everywhere. The status itself and its name (StatusName, mission/CheckOrExit.h) stay for
// the details and for scripts.

#include <cstdint>
#include <string>

namespace mission {

// The reason a status gives, as a clause that follows "Could not save a.mpk: " or "a.mpk could not be
// opened: ": lower-case first letter, no full stop ("the disk is full", "another program has the file
// open", "its checksum does not match, so the file is damaged"). Every status has one: a code that no
// table row names gets a sentence that still says which family reported it and, for an operating-system
// code, the number ("the operating system reported error 1234").
std::string StatusSentence(uint32_t status);

// Whether a status came from reading a file (Open, a report) or from writing one (Save).
enum class FileAction { Read, Write };

// StatusSentence for a status that reading or writing the file at `path` gave, made plainer where the disk
// says more: a file or folder that is not found names the folder that no longer exists ("the folder /x/y
// no longer exists") or says that the file does not; a write refused for want of permission says "the file
// is read-only" when the file itself may not be written, or names the folder that may not be written in.
// Looks at the disk, so it describes the failure as the disk stands now.
std::string FileStatusSentence(uint32_t status, const std::string& path, FileAction action);

}  // namespace mission
