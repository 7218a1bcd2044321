#pragma once

// `mpk replace FILE INDEX DATA`: packet INDEX of the container FILE becomes the bytes of the file DATA (a
// stored packet, type 0); an INDEX equal to the packet count appends a packet.

#include <cstdint>
#include <ostream>
#include <string>

namespace mpk {

// Replaces or appends the packet through the file layer's PacketedFile::ReplacePacket, which builds the new
// container in "AF3456AF.788" in the current directory and renames it over FILE. An index beyond the count,
// a container that does not open, and a failed rebuild are reported on `err`. Returns an exit status.
int RunReplace(const std::string& file, uint64_t index, const std::string& dataFile, std::ostream& out,
               std::ostream& err);

}  // namespace mpk
