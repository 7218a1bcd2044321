#include "catalogue/IndexingWorkers.h"

#include "platform/system/Processors.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace catalogue {

// One set of workers for the process. Each waits for a task, runs it and waits again; there are as many as
// tasks were ever wanted at once, up to kMostWorkers. They end with the process: the set is never destroyed,
// so no exit waits for them. A child made by fork has none of the threads, so it runs every task itself.
class IndexingWorkers {
  public:
    // The set, or none in a child made by fork.
    static IndexingWorkers* OfThisProcess() {
        static IndexingWorkers* const workers = [] {
#ifndef _WIN32  // Windows has no fork: every process starts with a set of its own
            ::pthread_atfork(nullptr, nullptr, [] { forkedChild_ = true; });
#endif
            return new IndexingWorkers;
        }();
        return forkedChild_ ? nullptr : workers;
    }

    bool Run(IndexingBatch& batch, std::function<void()> task) {
        const auto processors = static_cast<std::size_t>(platform::system::UsableProcessorCount());
        std::unique_lock lock(mutex_);
        // No more tasks at once than there are processors beside the caller's: a task beyond them would
        // wait for a processor, and the caller would have done it sooner itself.
        if ((workers_ - waiting_) + tasks_.size() + 1 >= processors) {
            return false;
        }
        if (waiting_ <= tasks_.size()) {
            // Every worker is busy or already has a task coming: one more, where threads can be had.
            try {
                if (workers_ < kMostWorkers) {
                    std::thread([this] { Work(); }).detach();
                    ++workers_;
                }
            } catch (const std::system_error&) {
                // No thread to be had: the task waits for a worker that is already there, if any.
            }
            if (workers_ == 0) {
                return false;
            }
        }
        tasks_.push_back(Task{&batch, std::move(task)});
        ++batch.running_;
        lock.unlock();
        taskReady_.notify_one();
        return true;
    }

    void Wait(IndexingBatch& batch) {
        std::unique_lock lock(mutex_);
        taskDone_.wait(lock, [&batch] { return batch.running_ == 0; });
    }

  private:
    static constexpr std::size_t kMostWorkers = 8;

    struct Task {
        IndexingBatch* batch;
        std::function<void()> run;
    };

    IndexingWorkers() = default;

    [[noreturn]] void Work() noexcept {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++waiting_;
            taskReady_.wait(lock, [this] { return !tasks_.empty(); });
            --waiting_;
            Task task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task.run();  // must not throw: this function is noexcept
            task.run = nullptr;
            lock.lock();
            --task.batch->running_;
            taskDone_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable taskReady_;
    std::condition_variable taskDone_;
    std::deque<Task> tasks_;
    std::size_t workers_ = 0;
    std::size_t waiting_ = 0;  // workers waiting for a task
    static inline bool forkedChild_ = false;
};

IndexingBatch::~IndexingBatch() {
    Wait();
}

bool IndexingBatch::Run(std::function<void()> task) {
    IndexingWorkers* const workers = IndexingWorkers::OfThisProcess();
    return workers != nullptr && workers->Run(*this, std::move(task));
}

void IndexingBatch::Wait() {
    if (IndexingWorkers* const workers = IndexingWorkers::OfThisProcess()) {
        workers->Wait(*this);
    }
}

}  // namespace catalogue
