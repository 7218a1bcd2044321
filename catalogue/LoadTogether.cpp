// Loading several catalogues at once. The reads go one after the other in the order given, as the file
// services serve one caller at a time; each catalogue is split and sorted by the thread that read it, while
// the next file is read by another: the bytes a read brings are still in that processor's cache.

#include <atomic>
#include <exception>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/IndexingWorkers.h"

namespace catalogue {
namespace {

// What loading one file left: whether it was read, and what its indexing threw.
struct FileOutcome {
    bool loaded = false;
    std::exception_ptr failure;
};

// A catalogue file below this size is split and sorted in less time than waking a worker takes, so the
// thread that read it goes on with the next file itself.
constexpr std::size_t kHandOverBytes = 64 * 1024;

}  // namespace

class TogetherLoad {
  public:
    explicit TogetherLoad(std::span<const CatalogueFile> files) : files_(files), outcomes_(files.size()) {}

    // Loads file `i`. Once its size is known, the reader of the next file is started, so that its wake-up
    // overlaps this read; after a small file, or where no worker is to be had, this thread goes on with the
    // next file itself.
    void Step(std::size_t i) noexcept {
        const bool last = i + 1 == files_.size();
        bool handedOver = false;
        const auto handOver = [this, i, last, &handedOver](std::size_t size) noexcept {
            try {
                handedOver =
                    !last && size >= kHandOverBytes && indexing_.Run([this, i]() noexcept { Step(i + 1); });
            } catch (...) {
                handedOver = false;  // no memory for the hand-over: this thread reads the next file itself
            }
        };
        WaitForTurn(i);
        Catalogue& catalogue = *files_[i].catalogue;
        FileOutcome& outcome = outcomes_[i];
        try {
            outcome.loaded = catalogue.ReadFile(files_[i].path, handOver);
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        readsDone_.store(i + 1, std::memory_order_release);
        readsDone_.notify_all();
        if (outcome.loaded) {
            try {
                catalogue.IndexLines();
                if (files_[i].listNames) {
                    (void)catalogue.sharedListNames();
                }
            } catch (...) {
                outcome.failure = std::current_exception();
            }
        }
        if (!last && !handedOver) {
            Step(i + 1);
        }
    }

    // Waits for the workers, then gives what Load would have: the results, or the first failure thrown.
    std::vector<bool> Results() {
        indexing_.Wait();
        std::vector<bool> loaded;
        for (const FileOutcome& outcome : outcomes_) {
            if (outcome.failure) {
                std::rethrow_exception(outcome.failure);
            }
            loaded.push_back(outcome.loaded);
        }
        return loaded;
    }

  private:
    // Returns once the reads of the files before file `i` have ended. The reader sleeps meanwhile rather
    // than spin: on a machine shared with other work a spinning thread takes time from the ones it waits for.
    void WaitForTurn(std::size_t i) {
        for (std::size_t done = readsDone_.load(std::memory_order_acquire); done < i;
             done = readsDone_.load(std::memory_order_acquire)) {
            readsDone_.wait(done, std::memory_order_acquire);
        }
    }

    std::span<const CatalogueFile> files_;
    std::vector<FileOutcome> outcomes_;      // one per file, each written by the thread that loads it
    std::atomic<std::size_t> readsDone_{0};  // the files whose read has ended, in order
    IndexingBatch indexing_;  // declared last: its end waits for the workers before the rest goes
};

std::vector<bool> LoadTogether(std::span<const CatalogueFile> files) {
    if (files.empty()) {
        return {};
    }
    TogetherLoad load(files);
    load.Step(0);
    return load.Results();
}

}  // namespace catalogue
