#pragma once

// Status codes of the typed ini files. Every code has the high bit set, so one 32-bit result can carry
// either a count of 0 or more or one of these codes (ReadKeyStringLength and the array count queries).

#include <cstdint>

namespace typedini {

inline constexpr uint32_t IniBlockNotFound = 0xFADA0000;  // SeekBlock: no block of that name
inline constexpr uint32_t IniValueTooLong = 0xFADA0003;   // text too long for its buffer, element > 9 chars
inline constexpr uint32_t IniBadHeader = 0xFADA0004;      // first line lacks the header marker
inline constexpr uint32_t IniOutOfMemory = 0xFADA0005;    // no memory for the block table
inline constexpr uint32_t IniEndOfFile = 0xFADA0006;      // internal: no further block header line
inline constexpr uint32_t IniTooManyBlocks = 0xFADA0007;  // indexing found more headers than counting
inline constexpr uint32_t IniTooFewBlocks = 0xFADA0008;   // indexing found fewer headers than counting
inline constexpr uint32_t IniKeyNotFound = 0xFADA0009;    // no line of that type code and name in the block
inline constexpr uint32_t IniMalformedLine = 0xFADA000A;  // header without "]", array or string line broken
inline constexpr uint32_t IniArrayTooShort = 0xFADA000B;  // range ended before the declared element count
inline constexpr uint32_t IniEndOfLine = 0xFADA000C;      // internal: end of line or comment reached
inline constexpr uint32_t IniArrayTooLarge = 0xFADA000D;  // declared count exceeds the caller's capacity
inline constexpr uint32_t IniCountTooLong = 0xFADA000E;   // count text of more than 9 characters

// True for a result with the high bit set, the mark that distinguishes a status from a count.
constexpr bool IsIniFailure(uint32_t result) {
    return (result & 0x80000000u) != 0;
}

// The name of a typed ini status ("IniKeyNotFound"), for diagnostics; nullptr for any other value.
const char* IniStatusName(uint32_t status);

}  // namespace typedini
