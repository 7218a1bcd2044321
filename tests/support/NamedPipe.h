#pragma once

// A named pipe with a writer, for tests of readers that must refuse one without waiting on it: the writer
// holds the pipe open with `bytes` written into it, so that a reader that did open it would read them
// instead of waiting for a writer, and it closes its end after a few seconds, so that such a reader still
// ends (with the bytes, which the test then refuses) rather than hanging the test. The pipe stays; the
// test's scratch folder takes it away.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

class NamedPipe {
  public:
    // Makes the pipe at `path` (which must not exist) with `bytes` in it. Throws std::runtime_error when it
    // cannot be made.
    NamedPipe(const std::string& path, const std::string& bytes);
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

  private:
    int writer_ = -1;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool ending_ = false;
    std::thread closer_;
};

}  // namespace test_support
