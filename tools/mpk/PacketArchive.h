#pragma once

// `mpk unpack FILE DIR` and `mpk pack DIR FILE`: every packet of a container as a file of its own, beside a
// manifest of their types and of whether the container was finished; pack builds the same container again,
// byte for byte, through a safe save (a new file beside the target, renamed over it once complete).
//
// The manifest, DIR/manifest.json ("format" may be left out by a manifest written by hand):
//   { "format": "mpk.manifest/1", "container": "finished" | "unfinished",
//     "packets": [ { "index": 0, "type": 0, "file": "packet-0.bin" }, ... ] }
// Packets are listed in index order; "file" is a plain file name inside DIR; a packet of type 7 (empty)
// has an empty file.

#include <ostream>
#include <string>

namespace mpk {

inline constexpr const char* kManifestName = "manifest.json";
inline constexpr const char* kManifestFormat = "mpk.manifest/1";

// Writes the packets of `file` and the manifest into `dir` (made when missing). Refuses, with a reason on
// `err`, a container that packing could not give back byte for byte (a failing checksum, a damaged table,
// bytes that belong to no packet). Returns an exit status.
int RunUnpack(const std::string& file, const std::string& dir, std::ostream& out, std::ostream& err);

// Builds the container that `dir`'s manifest describes at `file`. The previous `file` is replaced only when
// the new container is complete and read back as written; on failure it stays as it was. Returns an exit
// status.
int RunPack(const std::string& dir, const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace mpk
