#pragma once

// The threads that index catalogues beside the reads of the next ones. They are started on first use and then
// wait for work, so a later load pays a wake-up (some tens of microseconds) instead of a thread start; and a
// thread that waits has its own processor, where a new thread is queued behind its busy creator until the
// scheduler moves it, which can take a whole tick.

#include <cstddef>
#include <functional>

namespace catalogue {

// The tasks one caller hands to the workers, and the wait for them.
class IndexingBatch {
  public:
    IndexingBatch() = default;
    IndexingBatch(const IndexingBatch&) = delete;
    IndexingBatch& operator=(const IndexingBatch&) = delete;
    // Waits for the tasks still running (those they handed over included).
    ~IndexingBatch();

    // Runs `task` on a worker, starting one when none is free. Returns false when no thread can be had, or
    // when the tasks at work or waiting for a worker, this one included, would be as many as the processors
    // the caller may run on (a task then waits for one of them, and the caller does it sooner itself): the
    // caller then runs the task itself. The task must not throw; it may hand further tasks to this batch.
    [[nodiscard]] bool Run(std::function<void()> task);

    // Returns when every task run through this batch has ended, those handed over by its tasks included.
    void Wait();

  private:
    friend class IndexingWorkers;
    std::size_t running_ = 0;  // guarded by the workers' lock
};

}  // namespace catalogue
