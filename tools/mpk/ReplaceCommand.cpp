#include "tools/mpk/ReplaceCommand.h"

#include "fileio/PacketedFile.h"
#include "platform/files/FileServices.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/InputFiles.h"

namespace mpk {

namespace {

std::string StatusText(uint32_t status) {
    return StatusInWords(status);
}

}  // namespace

int RunReplace(const std::string& file, uint64_t index, const std::string& dataFile, std::ostream& out,
               std::ostream& err) {
    // The container is checked before the data is read, and the data's size before its bytes.
    if (std::string refusal = RefusalOf(file); !refusal.empty()) {
        ReportFileError(err, file, refusal);
        return kExitProblems;
    }
    std::string data;
    std::string error;
    if (!ReadWholeInput(dataFile, fileio::OffsetLimit - 1, "a packet can hold", data, error)) {
        ReportFileError(err, dataFile, error);
        return kExitProblems;
    }

    fileio::PacketedFile container;
    uint32_t status = container.Open(file.c_str(), fileio::ModeRead, fileio::StandardChildSlots);
    if (status == fileio::FileNotFound) {
        // The file layer says FileNotFound for every open that fails; the services know why (a writer
        // holding the container: SharingViolation).
        const uint32_t reason = platform::files::Files().GetLastError();
        status = reason != 0 ? reason : status;
    }
    if (status != 0) {
        ReportFileError(err, file, "cannot open the container: " + StatusText(status));
        return kExitProblems;
    }
    // ReplacePacket changes nothing and reports success for an index beyond the count, so it is refused here.
    uint64_t count = static_cast<uint64_t>(container.GetPacketCount());
    if (index > count) {
        ReportFileError(err, file,
                        "packet " + std::to_string(index) + " is beyond the end: the container holds " +
                            std::to_string(count) + (count == 1 ? " packet" : " packets") + ", and " +
                            std::to_string(count) + " appends one");
        return kExitProblems;
    }
    int32_t target = static_cast<int32_t>(index);
    int32_t length = static_cast<int32_t>(data.size());
    status = container.ReplacePacket(target, data.data(), length, fileio::PacketTypeStored);
    if (status != 0) {
        ReportFileError(err, file,
                        "cannot replace packet " + std::to_string(index) + ": " + StatusText(status));
        return kExitProblems;
    }
    // ReplacePacket has read the new container back before it took the old one's place; the reopened file
    // only serves the report.
    out << file << ": packet " << index << (index == count ? " appended" : " replaced") << ", " << data.size()
        << (data.size() == 1 ? " byte" : " bytes") << '\n';
    return kExitGood;
}

}  // namespace mpk
