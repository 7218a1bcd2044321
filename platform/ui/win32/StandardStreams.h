#pragma once

// The standard streams of a windowed program. A program built for the window subsystem starts without a
// console; started from cmd or PowerShell it still has the one it was started from, which it attaches to,
// so that --help, --version and the error lines reach the user. Streams that the starter redirected to a
// file or a pipe stay where they are.

namespace platform::ui::win32 {

// Attaches the standard output and error streams that have nowhere to go to the console of the process
// that started this one, if it has one. Call before anything is written.
void ConnectStandardStreams();

}  // namespace platform::ui::win32
