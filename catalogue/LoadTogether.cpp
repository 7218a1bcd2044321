// Loading several catalogues at once. The reads go one after the other in the order given, as the file
// services serve one caller at a time; each catalogue is split and sorted by the thread that read it, while
// the next file is read by another: the bytes a read brings are still in that processor's cache.

#include <exception>
#include <mutex>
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

    // Loads files until none is left, on the calling thread and on each worker: claims the next file and
    // reads it, and indexes it while the next file is read by another thread. After the first large file,
    // one worker is handed each file still unread at once: the later ones wake while the earlier ones are
    // read, and each waits for the reads before its own. A thread whose catalogue is done goes on with the
    // next unclaimed file, so where fewer workers can be had than files (a process on one or two
    // processors) the files are shared out as the threads come free.
    void Work() noexcept {
        for (;;) {
            std::size_t i = 0;
            std::size_t toHandOver = 0;
            {
                // Claimed and read one at a time, so the files are read in the order given.
                const std::lock_guard lock(reading_);
                if (next_ == files_.size()) {
                    return;
                }
                i = next_++;
                Read(i);
                if (!handedOver_ && outcomes_[i].loaded && files_[i].catalogue->textSize_ >= kHandOverBytes) {
                    handedOver_ = true;
                    toHandOver = files_.size() - next_;
                }
            }
            // Where fewer workers can be had (or there is no memory for the hand-over), the threads at work
            // claim the files that the missing ones would have read.
            try {
                for (std::size_t w = 0; w < toHandOver; ++w) {
                    if (!indexing_.Run([this]() noexcept { Work(); })) {
                        break;
                    }
                }
            } catch (...) {
            }
            Index(i);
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
    void Read(std::size_t i) noexcept {
        try {
            outcomes_[i].loaded = files_[i].catalogue->ReadFile(files_[i].path);
        } catch (...) {
            outcomes_[i].failure = std::current_exception();
        }
    }

    void Index(std::size_t i) noexcept {
        if (!outcomes_[i].loaded) {
            return;
        }
        try {
            files_[i].catalogue->IndexLines();
            if (files_[i].listNames) {
                (void)files_[i].catalogue->sharedListNames();
            }
        } catch (...) {
            outcomes_[i].failure = std::current_exception();
        }
    }

    std::span<const CatalogueFile> files_;
    std::vector<FileOutcome> outcomes_;  // one per file, each written by the thread that loads it
    std::mutex reading_;
    std::size_t next_ = 0;     // the first file no thread has claimed; guarded by reading_
    bool handedOver_ = false;  // the workers for the files still unread are there; guarded by reading_
    IndexingBatch indexing_;   // declared last: its end waits for the workers before the rest goes
};

std::vector<bool> LoadTogether(std::span<const CatalogueFile> files) {
    if (files.empty()) {
        return {};
    }
    TogetherLoad load(files);
    load.Work();
    return load.Results();
}

}  // namespace catalogue
