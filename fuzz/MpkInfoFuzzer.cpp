// Fuzz target of mpk's container layout reader: the input described as `mpk info` describes a file, then
// judged for unpacking. A file that opens is always described.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/ScratchFile.h"
#include "tools/mpk/ContainerLayout.h"
#include "tools/mpk/InfoCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile file("layout.mpk");
    if (!file.Write(data, size)) {
        return 0;
    }
    mpk::ContainerLayout layout;
    std::string error;
    fuzz::Require(mpk::ReadContainerLayout(file.path(), layout, error), "a file that opens is described");
    fuzz::Require(layout.fileSize == size, "the layout has the file's size");
    for (const mpk::PacketEntry& entry : layout.entries) {
        fuzz::Require(8 + 4 * uint64_t{entry.index} + 4 <= size, "a listed entry lies within the file");
    }
    std::string why;
    if (mpk::IsRebuildable(layout, why)) {
        // Packing writes the table and then every packet back to back, so they must make up the whole file.
        uint64_t total = layout.dataStart.value_or(0);
        for (const mpk::PacketEntry& entry : layout.entries) {
            fuzz::Require(entry.StoredSize() >= 0, "a rebuildable container has no negative packet");
            total += static_cast<uint64_t>(entry.StoredSize());
        }
        fuzz::Require(total == size, "a rebuildable container's packets fill the file");
    }
    std::ostringstream out;
    std::ostringstream err;
    (void)mpk::RunInfo({file.path()}, false, out, err);
    return 0;
}
