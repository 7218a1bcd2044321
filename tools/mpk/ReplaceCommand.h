#pragma once

// `mpk replace FILE INDEX DATA`: packet INDEX of the container FILE becomes the bytes of the file DATA (a
// stored packet, type 0); an INDEX equal to the packet count appends a packet.

#include <cstdint>
#include <ostream>
#include <string>

namespace mpk {

// Replaces or appends the packet through the file layer's PacketedFile::ReplacePacket, which rebuilds the
// container in the safe writer's private file beside FILE, checks it and renames it over FILE, under the
// lock that the container's own handle takes over. An index beyond the count, a container that does not
// open (another writer holding it: SharingViolation) and a failed rebuild (another process sharing FILE or
// having replaced it meanwhile: SharingViolation) are reported on `err`. Returns an exit status: 0 exactly
// when the new container is in place.
int RunReplace(const std::string& file, uint64_t index, const std::string& dataFile, std::ostream& out,
               std::ostream& err);

}  // namespace mpk
