#pragma once

// Who owns a hidden file or folder that a writer makes beside or inside its target: the owner's tag goes
// into the name, so that a later writer can tell a leftover of a killed writer (remove it) from the work of
// one still running (leave it). The tag holds the process id and the process's start time, since a process
// id alone is soon given to another, unrelated process that would keep the leftover for ever. The functions
// are safe to call from any thread; PosixProcessOwners.cpp reads them from Linux's /proc.

#include <string>
#include <string_view>

namespace platform::files {

// "<pid>-<start time>" for the calling process: the start time in clock ticks since boot, as the kernel
// gives it (0 where it cannot be read).
std::string OwnerTag();
// The same for the process `pid`, or "" when it has none.
std::string OwnerTagOf(long pid);

// The owner tag at the start of `text` (as OwnerTag writes it, followed by anything but a digit); false when
// `text` starts with no such tag.
bool ReadOwnerTag(std::string_view text, std::string_view& tag);

// Whether the owner of `tag` is gone: no process has its id, the process of that id has ended but not yet
// been reaped (a zombie writes nothing more), or it started at another time (another process of the same
// id). A tag that cannot be read counts as not gone, so nothing is removed on a guess.
bool OwnerIsGone(std::string_view tag);

// Eight random hexadecimal digits, for names no other writer can guess.
std::string RandomNamePart();

}  // namespace platform::files
