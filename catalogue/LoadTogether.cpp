// Loading several catalogues at once. The reads go one after the other in the order given, as the file
// services serve one caller at a time; each catalogue is split and sorted by the thread that read it, while
// the next file is read by another: the bytes a read brings are still in that processor's cache.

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

    // Loads file `i`: reads it, hands the next file to a worker when this one is large, and indexes it
    // while the worker reads. After a small file, or where no worker is to be had, this thread goes on with
    // the next file itself.
    void Step(std::size_t i) noexcept {
        Catalogue& catalogue = *files_[i].catalogue;
        FileOutcome& outcome = outcomes_[i];
        try {
            outcome.loaded = catalogue.ReadFile(files_[i].path);
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        const bool last = i + 1 == files_.size();
        bool handedOver = false;
        if (!last && outcome.loaded && catalogue.textSize_ >= kHandOverBytes) {
            try {
                handedOver = indexing_.Run([this, i]() noexcept { Step(i + 1); });
            } catch (...) {
                handedOver = false;  // no memory for the hand-over: this thread reads the next file itself
            }
        }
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
    std::span<const CatalogueFile> files_;
    std::vector<FileOutcome> outcomes_;  // one per file, each written by the thread that loads it
    IndexingBatch indexing_;             // declared last: its end waits for the workers before the rest goes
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
