/*
 * Makes a FIFO that already holds its bytes, then leaves the write end to a thread that closes it
 * after three seconds, or sooner when the destructor signals.
 */
#include "tests/support/NamedPipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace test_support {

NamedPipe::NamedPipe(const std::string& path, const std::string& bytes) {
    if (::mkfifo(path.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make the named pipe " + path);
    }
    // On Linux O_RDWR opens a FIFO with no reader yet; O_WRONLY with O_NONBLOCK would fail with
    // ENXIO.
    writer_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (writer_ < 0 || ::write(writer_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("cannot write into the named pipe " + path);
    }
    // Only a reader that should not be reading meets this: the test fails, it does not hang.
    closer_ = std::thread([this] {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate ignores spurious wake-ups and returns at once if `ending_` was set before
        // the wait began.
        ended_.wait_for(lock, std::chrono::seconds(3), [this] { return ending_; });
        ::close(writer_);
    });
}

NamedPipe::~NamedPipe() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    ended_.notify_one();
    closer_.join();
}

}  // namespace test_support
