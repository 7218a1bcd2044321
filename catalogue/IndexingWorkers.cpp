#include "catalogue/IndexingWorkers.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace catalogue {

// One set of workers for the process. Each waits for a task, runs it and waits again; there are as many as
// tasks were ever wanted at once, up to kMostWorkers. They end when the process does.
class IndexingWorkers {
  public:
    static IndexingWorkers& Shared() {
        static IndexingWorkers workers;
        return workers;
    }

    ~IndexingWorkers() {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        taskReady_.notify_all();
        for (std::thread& worker : workers_) {
            worker.join();
        }
    }

    bool Run(IndexingBatch& batch, std::function<void()> task) {
        std::unique_lock lock(mutex_);
        if (waiting_ <= tasks_.size()) {
            // Every worker is busy or already has a task coming: one more, where threads can be had.
            try {
                if (workers_.size() < kMostWorkers) {
                    workers_.emplace_back([this] { Work(); });
                } else if (workers_.empty()) {
                    return false;
                }
            } catch (const std::system_error&) {
                if (workers_.empty()) {
                    return false;
                }
                // The task waits for a worker that is already there.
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

    void Work() noexcept {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++waiting_;
            taskReady_.wait(lock, [this] { return ending_ || !tasks_.empty(); });
            --waiting_;
            if (tasks_.empty()) {
                return;  // ending, with nothing left to do
            }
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
    std::vector<std::thread> workers_;
    std::size_t waiting_ = 0;  // workers waiting for a task
    bool ending_ = false;
};

IndexingBatch::~IndexingBatch() {
    Wait();
}

bool IndexingBatch::Run(std::function<void()> task) {
    return IndexingWorkers::Shared().Run(*this, std::move(task));
}

void IndexingBatch::Wait() {
    IndexingWorkers::Shared().Wait(*this);
}

}  // namespace catalogue
