#include "platform/files/ProcessOwners.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace platform::files {

namespace {

// The state letter and the start time of process `pid`, from /proc/<pid>/stat; false when it has none.
bool ReadProcessStat(long pid, char& state, unsigned long long& startTime) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    char text[1024];
    ssize_t got = 0;
    do {
        got = ::read(fd, text, sizeof text - 1);
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got <= 0) {
        return false;
    }
    const std::string_view line(text, static_cast<std::size_t>(got));
    // The command name in parentheses may hold anything, blanks and ')' too: the fields follow the last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string_view::npos || close + 2 >= line.size()) {
        return false;
    }
    state = line[close + 2];
    // Field 3 is the state; the start time is field 22, 19 blanks further on.
    std::size_t at = close + 2;
    for (int field = 3; field < 22; ++field) {
        at = line.find(' ', at);
        if (at == std::string_view::npos) {
            return false;
        }
        ++at;
    }
    startTime = 0;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
        startTime = startTime * 10 + static_cast<unsigned long long>(line[at] - '0');
    }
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

// Reads the "PID-START" at the front of `text` and takes it off; false when it is not there. What follows
// is the caller's to judge.
bool ReadPidAndStart(std::string_view& text, unsigned long long& pid, unsigned long long& startTime) {
    if (!ReadNumber(text, pid) || text.empty() || text.front() != '-') {
        return false;
    }
    text.remove_prefix(1);
    return ReadNumber(text, startTime);
}

}  // namespace

std::string OwnerTag() {
    const long pid = static_cast<long>(::getpid());
    char state = 0;
    unsigned long long startTime = 0;
    if (!ReadProcessStat(pid, state, startTime)) {
        startTime = 0;
    }
    return std::to_string(pid) + "-" + std::to_string(startTime);
}

std::string OwnerTagOf(long pid) {
    char state = 0;
    unsigned long long startTime = 0;
    return ReadProcessStat(pid, state, startTime) ? std::to_string(pid) + "-" + std::to_string(startTime)
                                                  : "";
}

bool ReadOwnerTag(std::string_view text, std::string_view& tag) {
    std::string_view rest = text;
    unsigned long long pid = 0;
    unsigned long long startTime = 0;
    if (!ReadPidAndStart(rest, pid, startTime) ||
        (!rest.empty() && rest.front() >= '0' && rest.front() <= '9')) {
        return false;
    }
    tag = text.substr(0, text.size() - rest.size());
    return true;
}

bool OwnerIsGone(std::string_view tag) {
    std::string_view rest = tag;
    unsigned long long pid = 0;
    unsigned long long startTime = 0;
    if (!ReadPidAndStart(rest, pid, startTime) || !rest.empty() || pid == 0 || pid > INT32_MAX) {
        return false;
    }
    char state = 0;
    unsigned long long started = 0;
    if (!ReadProcessStat(static_cast<long>(pid), state, started)) {
        // No entry in /proc: the process is gone, unless /proc itself is missing.
        return ::access("/proc/self/stat", F_OK) == 0;
    }
    if (state == 'Z' || state == 'X') {
        return true;
    }
    // A start time of 0 is an owner that could not read its own: only its id can be judged.
    return startTime != 0 && started != startTime;
}

std::string RandomNamePart() {
    uint32_t value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
        // Without the kernel's random bytes, the clock's nanoseconds and the process id still differ.
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        value = static_cast<uint32_t>(now.tv_nsec) ^ static_cast<uint32_t>(::getpid()) * 2654435761u;
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

}  // namespace platform::files
