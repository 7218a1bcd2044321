// Loading several catalogues at once: the reads stay in order on the calling thread, the splitting and
// sorting of each catalogue runs beside the reads of the next ones.

#include <exception>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/IndexingWorkers.h"

namespace catalogue {
namespace {

// A catalogue file below this size is split and sorted in less time than handing it to a worker takes, so
// it is indexed on the calling thread.
constexpr std::size_t kOwnThreadBytes = 64 * 1024;

}  // namespace

std::vector<bool> LoadTogether(std::span<const CatalogueFile> files) {
    std::vector<bool> loaded(files.size(), false);
    std::vector<std::exception_ptr> failures(files.size());
    {
        IndexingBatch indexing;  // waited for on every way out of this block
        for (std::size_t i = 0; i < files.size(); ++i) {
            Catalogue& catalogue = *files[i].catalogue;
            if (!catalogue.ReadFile(files[i].path)) {
                continue;
            }
            loaded[i] = true;
            std::exception_ptr& failure = failures[i];
            const bool listNames = files[i].listNames;
            const auto index = [&catalogue, &failure, listNames]() noexcept {
                try {
                    catalogue.IndexLines();
                    if (listNames) {
                        (void)catalogue.sharedListNames();
                    }
                } catch (...) {
                    failure = std::current_exception();  // rethrown on the calling thread, as Load would
                }
            };
            if (i + 1 == files.size() || catalogue.textSize_ < kOwnThreadBytes || !indexing.Run(index)) {
                // Nothing is left to read, the work is shorter than a hand-over, or no thread is to be
                // had: indexed here.
                index();
            }
        }
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    return loaded;
}

}  // namespace catalogue
