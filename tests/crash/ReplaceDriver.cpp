// crash_replace_driver: one PacketedFile::ReplacePacket on a container opened for update, for the crash and
// fault scripts that run it under a system-call tracer. Packet INDEX of FILE becomes TEXT and its zero byte
// (INDEX equal to the packet count appends it); the container is then closed with FinishAndClose, which
// in mode 5 writes nothing more: the rebuilt file is finished and untouched since it was opened again.
//
//   crash_replace_driver FILE INDEX TEXT
//
// Exits 0 when every step reported success, 1 with the step and its status otherwise.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fileio/DataFile.h"
#include "fileio/PacketedFile.h"
#include "mission/CheckOrExit.h"
#include "platform/files/FileServices.h"

namespace crash_tests {

namespace {

int Failed(const char* step, uint32_t status) {
    std::fprintf(stderr, "crash_replace_driver: %s: status 0x%08" PRIX32 " (%s)\n", step, status,
                 mission::StatusName(status).c_str());
    return 1;
}

}  // namespace

}  // namespace crash_tests

using namespace crash_tests;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: crash_replace_driver FILE INDEX TEXT\n");
        return 2;
    }
    const int32_t index = static_cast<int32_t>(std::strtol(argv[2], nullptr, 10));
    const int32_t length = static_cast<int32_t>(std::strlen(argv[3]) + 1);

    fileio::PacketedFile container;
    if (uint32_t status = container.Open(argv[1], fileio::ModeUpdate, fileio::StandardChildSlots);
        status != 0) {
        // The file layer says FileNotFound for every open of an existing file that fails; the services
        // still hold the reason (another writer holding the container: SharingViolation), as mpk replace
        // reports it.
        if (status == fileio::FileNotFound && platform::files::Files().GetLastError() != 0) {
            status = platform::files::Files().GetLastError();
        }
        return Failed("open", status);
    }
    if (index < 0 || index > container.GetPacketCount()) {
        return Failed("index outside the table", 0);
    }
    if (const uint32_t status = container.ReplacePacket(index, argv[3], length, fileio::PacketTypeStored);
        status != 0) {
        return Failed("replace", status);
    }
    if (const uint32_t status = container.FinishAndClose(); status != 0) {
        return Failed("close", status);
    }
    return 0;
}
