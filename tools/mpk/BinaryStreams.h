#pragma once

// Standard input and output carry containers byte for byte. The Windows C runtime opens them in text mode
// (CR LF becomes LF on input, LF becomes CR LF on output, and a 0x1A byte ends the input), so mpk switches
// them to binary before it reads or writes; POSIX streams are binary already.

namespace mpk {

#ifdef _WIN32
void UseBinaryStandardStreams();
#else
inline void UseBinaryStandardStreams() {}
#endif

}  // namespace mpk
