// Owner tags on Windows: the process id and the process's creation time (in 100 ns units since 1601, as
// GetProcessTimes gives it), so that a later process of the same id is not taken for the owner.

#include "platform/files/ProcessOwners.h"
#include "platform/windows/WindowsApi.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace platform::files {

namespace {

// The creation time of process `pid` and whether it still runs; false when no process has that id.
bool ReadProcess(unsigned long pid, unsigned long long& created, bool& running) {
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        return false;
    }
    FILETIME creation{};
    FILETIME exit{};
    FILETIME kernel{};
    FILETIME user{};
    DWORD code = 0;
    const bool read =
        ::GetProcessTimes(process, &creation, &exit, &kernel, &user) && ::GetExitCodeProcess(process, &code);
    ::CloseHandle(process);
    if (!read) {
        return false;
    }
    created = (uint64_t{creation.dwHighDateTime} << 32) | creation.dwLowDateTime;
    running = code == STILL_ACTIVE;
    return true;
}

bool ReadNumber(std::string_view& text, unsigned long long& value) {
    std::size_t digits = 0;
    value = 0;
    while (digits < text.size() && digits < 20 && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + static_cast<unsigned long long>(text[digits] - '0');
        ++digits;
    }
    text.remove_prefix(digits);
    return digits > 0;
}

}  // namespace

std::string OwnerTag() {
    return OwnerTagOf(static_cast<long>(::GetCurrentProcessId()));
}

std::string OwnerTagOf(long pid) {
    unsigned long long created = 0;
    bool running = false;
    return ReadProcess(static_cast<unsigned long>(pid), created, running)
               ? std::to_string(pid) + "-" + std::to_string(created)
               : "";
}

bool ReadOwnerTag(std::string_view text, std::string_view& tag) {
    std::string_view rest = text;
    unsigned long long pid = 0;
    unsigned long long created = 0;
    if (!ReadNumber(rest, pid) || rest.empty() || rest.front() != '-') {
        return false;
    }
    rest.remove_prefix(1);
    if (!ReadNumber(rest, created) || (!rest.empty() && rest.front() >= '0' && rest.front() <= '9')) {
        return false;
    }
    tag = text.substr(0, text.size() - rest.size());
    return true;
}

bool OwnerIsGone(std::string_view tag) {
    std::string_view rest = tag;
    unsigned long long pid = 0;
    unsigned long long created = 0;
    if (!ReadNumber(rest, pid) || rest.empty() || rest.front() != '-') {
        return false;
    }
    rest.remove_prefix(1);
    if (!ReadNumber(rest, created) || !rest.empty() || pid == 0 || pid > UINT32_MAX) {
        return false;
    }
    unsigned long long started = 0;
    bool running = false;
    if (!ReadProcess(static_cast<unsigned long>(pid), started, running)) {
        return true;  // no process of that id
    }
    return !running || (created != 0 && started != created);
}

std::string RandomNamePart() {
    std::random_device random;  // rand_s on Windows
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(random()));
    return text;
}

}  // namespace platform::files
