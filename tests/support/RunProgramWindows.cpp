// RunProgram on Windows: CreateProcess with the standard streams on inherited file handles and the
// arguments quoted as the C runtime of the started program splits them again.

#include "platform/windows/WindowsApi.h"
#include "tests/support/RunProgram.h"

#include <initializer_list>

namespace test_support {

namespace {

// `word` as one argument of a command line: in double quotes where it needs them, backslashes before a
// quote doubled.
std::string Quoted(const std::string& word) {
    // An empty word is quoted too: unquoted it would vanish from the command line and shift the
    // arguments after it.
    if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) {
        return word;
    }
    std::string quoted = "\"";
    // The length of the current run of backslashes, held back because how they are written depends
    // on what follows the run.
    std::size_t backslashes = 0;
    for (const char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Before an ordinary character the run is written as it is; before a quote it is doubled,
        // with one more backslash to escape the quote. One backslash and a quote thus become three
        // backslashes and a quote.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

// The handle is made inheritable, since a child receives no others. Returns INVALID_HANDLE_VALUE
// on failure, and the caller closes what it gets.
HANDLE OpenStream(const std::filesystem::path& path, bool forWriting) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const std::string name = path.empty() ? "NUL" : path.string();
    return ::CreateFileA(name.c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                         forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workDir, const ProgramStreams& streams) {
    std::string commandLine = Quoted(program.string());
    for (const std::string& argument : arguments) {
        commandLine += " " + Quoted(argument);
    }
    // Opened before the child exists, so relative stream paths are taken from the caller's current
    // folder, not from `workDir`.
    HANDLE input = OpenStream(streams.input, false);
    HANDLE output = OpenStream(streams.output, true);
    HANDLE error = OpenStream(streams.error, true);
    // Stays -1 unless the streams open, the program starts and its exit code can be read.
    int status = -1;
    if (input != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE && error != INVALID_HANDLE_VALUE) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        startup.hStdOutput = output;
        startup.hStdError = error;
        PROCESS_INFORMATION started{};
        const std::string folder = workDir.string();
        // The TRUE lets the child inherit handles, without which the three in `startup` would be
        // of no use to it.
        if (::CreateProcessA(program.string().c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                             folder.c_str(), &startup, &started)) {
            DWORD code = 0;
            if (::WaitForSingleObject(started.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                ::GetExitCodeProcess(started.hProcess, &code)) {
                status = static_cast<int>(code);
            }
            ::CloseHandle(started.hThread);
            ::CloseHandle(started.hProcess);
        }
    }
    // These are the caller's own handles, closed whether or not the program started; a child has
    // its inherited copies.
    for (const HANDLE handle : {input, output, error}) {
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
        }
    }
    return status;
}

}  // namespace test_support
