// The process-wide traffic log "filetraffic.log".

#include "fileio/DataFile.h"

#include <cinttypes>
#include <cstdio>
#include <new>
#include <string>

namespace fileio {

bool FileTrafficLogging = false;
DataFile* TrafficLog = nullptr;

namespace {

constexpr const char* TrafficLogName = "filetraffic.log";

// "<tag padded to ten>Length: <ten digits>    File: <name>"
std::string FormatTrafficLine(const char* tag, uint32_t length, const char* fileName) {
    char head[64];
    std::snprintf(head, sizeof head, "%-10sLength: %010" PRIu32 "    File: ", tag, length);
    return std::string(head) + (fileName != nullptr ? fileName : "");
}

}  // namespace

void LogFileTraffic(const char* tag, uint32_t length, const char* fileName) {
    if (!FileTrafficLogging) {
        return;
    }
    if (TrafficLog == nullptr) {
        // Lives until the process ends, as the log stays open to the end.
        TrafficLog = new (std::nothrow) DataFile;
        if (TrafficLog == nullptr) {
            return;
        }
    }
    if (!TrafficLog->IsOpen() && TrafficLog->Create(TrafficLogName) != FileSuccess) {
        return;  // the line is lost; the next event tries again
    }
    TrafficLog->WriteLine(FormatTrafficLine(tag, length, fileName).c_str());
}

}  // namespace fileio
