#pragma once

// Writing a whole buffer to a descriptor (a pipe to a worker, standard output, a file being unpacked).

#include <cstddef>

namespace mpk {

// Writes all `size` bytes of `data` to `fd`, going on after short writes and interrupted calls. Returns
// false at the first failing write, with its errno; a write that moves nothing leaves EIO.
[[nodiscard]] bool WriteAll(int fd, const char* data, std::size_t size);

}  // namespace mpk
