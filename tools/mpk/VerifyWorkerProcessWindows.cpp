// Verify's worker processes on Windows, which has no fork: a worker is this program started again with
// the very same command line, so that it reads the same arguments and catalogues and comes to the same
// list; its share is in the environment variable MPK_VERIFY_SHARE ("count begin end handle"), the handle
// being the writing end of a pipe it inherits. Its standard streams are the NUL device: what the run prints
// is the parent's to print. Nothing but that one pipe end is inherited, so each pipe ends with its worker.

#include "platform/windows/WindowsApi.h"
#include "tools/mpk/VerifyWorkerProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace mpk {

namespace {

constexpr const char* kShareVariable = "MPK_VERIFY_SHARE";

HANDLE AsHandle(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}

bool WriteAllTo(HANDLE pipe, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD put = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (!::WriteFile(pipe, bytes.data() + done, chunk, &put, nullptr) || put == 0) {
            return false;
        }
        done += put;
    }
    return true;
}

// Starts this program again with `handles` as the only handles it inherits (the pipe's writing end and the
// NUL device for its standard streams).
bool StartSelf(HANDLE pipeEnd, HANDLE nul, PROCESS_INFORMATION& started) {
    HANDLE inherited[] = {pipeEnd, nul};
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::string attributes(size, '\0');
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    if (!::InitializeProcThreadAttributeList(list, 1, 0, &size)) {
        return false;
    }
    const bool listed = ::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                                    sizeof inherited, nullptr, nullptr);
    STARTUPINFOEXA startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = nul;
    startup.StartupInfo.hStdOutput = nul;
    startup.StartupInfo.hStdError = nul;
    startup.lpAttributeList = list;
    std::string commandLine = ::GetCommandLineA();
    const bool made = listed && ::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                                 EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW, nullptr,
                                                 nullptr, &startup.StartupInfo, &started);
    ::DeleteProcThreadAttributeList(list);
    return made;
}

}  // namespace

void StartWorkerProcess(std::size_t count, std::size_t begin, std::size_t end, const CheckShare&,
                        WorkerProcess& worker) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
        return;
    }
    // Only the writing end goes to the worker.
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    const HANDLE nul = ::CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inheritable, OPEN_EXISTING, 0, nullptr);
    const std::string share = std::to_string(count) + " " + std::to_string(begin) + " " +
                              std::to_string(end) + " " +
                              std::to_string(reinterpret_cast<std::uintptr_t>(writeEnd));
    PROCESS_INFORMATION started{};
    bool made = false;
    if (nul != INVALID_HANDLE_VALUE && ::SetEnvironmentVariableA(kShareVariable, share.c_str())) {
        made = StartSelf(writeEnd, nul, started);
        ::SetEnvironmentVariableA(kShareVariable, nullptr);
    }
    // This process keeps only the reading end, so that the pipe ends when the worker does.
    ::CloseHandle(writeEnd);
    if (nul != INVALID_HANDLE_VALUE) {
        ::CloseHandle(nul);
    }
    if (!made) {
        ::CloseHandle(readEnd);
        return;
    }
    ::CloseHandle(started.hThread);
    worker.process = reinterpret_cast<std::intptr_t>(started.hProcess);
    worker.pipe = reinterpret_cast<std::intptr_t>(readEnd);
}

bool FinishWorkerProcess(WorkerProcess& worker, std::string& wire) {
    if (worker.process == -1) {
        return false;
    }
    wire.clear();
    char chunk[65536];
    DWORD got = 0;
    while (::ReadFile(AsHandle(worker.pipe), chunk, sizeof chunk, &got, nullptr) && got > 0) {
        wire.append(chunk, got);
    }
    ::CloseHandle(AsHandle(worker.pipe));
    DWORD status = 1;
    const bool ended = ::WaitForSingleObject(AsHandle(worker.process), INFINITE) == WAIT_OBJECT_0 &&
                       ::GetExitCodeProcess(AsHandle(worker.process), &status);
    ::CloseHandle(AsHandle(worker.process));
    worker = WorkerProcess{};
    return ended && status == 0;
}

void RunShareIfAskedTo(std::size_t count, const CheckShare& check) {
    const char* share = std::getenv(kShareVariable);
    if (share == nullptr) {
        return;
    }
    unsigned long long shareCount = 0;
    unsigned long long begin = 0;
    unsigned long long end = 0;
    unsigned long long handle = 0;
    bool sent = false;
    // A worker whose list is not the one its share was cut from hands back nothing, and the parent checks
    // that share itself.
    if (std::sscanf(share, "%llu %llu %llu %llu", &shareCount, &begin, &end, &handle) == 4 &&
        shareCount == count && begin <= end && end <= count) {
        try {
            std::vector<FileVerdict> verdicts;
            std::vector<std::size_t> folders;
            check(begin, end, verdicts, folders);
            sent = WriteAllTo(reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handle)),
                              VerdictsToWire(verdicts, folders));
        } catch (const std::exception&) {
            sent = false;
        }
    }
    std::fflush(nullptr);
    ::ExitProcess(sent ? 0 : 1);
}

}  // namespace mpk
