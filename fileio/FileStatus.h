#pragma once

// Status codes of the file layer. Operations return a 32-bit status, 0 for success. Apart from
// FileNotFound, the codes have the high bit set, so a status and a count of 0 or more can share one result.
// A failed create returns the operating system's own code instead (platform/files/FileErrors.h).

#include <cstdint>

namespace fileio {

inline constexpr uint32_t FileSuccess = 0;
inline constexpr uint32_t FileNotFound = 2;               // opening an existing file failed, for any reason
inline constexpr uint32_t BadPacketFile = 0xBADF0004;     // check word wrong, damaged table, no such packet
inline constexpr uint32_t SeekOutOfRange = 0xBADF0008;    // seek target outside the file or window
inline constexpr uint32_t SeekFailed = 0xBADF0009;        // pointer move refused, or negative target
inline constexpr uint32_t ShortWrite = 0xBADF000A;        // fewer bytes written than asked
inline constexpr uint32_t BadPacketType = 0xBADF000B;     // a packet of a type that cannot be read
inline constexpr uint32_t NoMemoryForTable = 0xBADF000C;  // no memory for the packet table
inline constexpr uint32_t NoMemoryForName = 0xBADF000D;   // no memory for the copy of the file name
inline constexpr uint32_t NoParent = 0xBADF000E;          // OpenChild was given no parent
inline constexpr uint32_t NoChildSlot = 0xBADF000F;       // the parent has no free child entry
inline constexpr uint32_t FileNotOpen = 0xBADF0010;       // a transfer on a file that is not open
inline constexpr uint32_t WrongFileMode = 0xBADF0011;     // a write on a window, or a parent not in mode 1
inline constexpr uint32_t NoMemoryForChildren = 0xBADF0012;  // no memory for the children array

// The name of a status for diagnostics: "BadPacketFile", "FileNotFound", "Success" for 0; for any other
// code (an operating system's error code) nullptr.
const char* FileStatusName(uint32_t status);

}  // namespace fileio
