// Loading several catalogues at once: the reads stay in order on the calling thread, the splitting and
// sorting of each catalogue runs beside the reads of the next ones.

#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "catalogue/Catalogue.h"

namespace catalogue {
namespace {

// A catalogue file below this size is split and sorted in less time than a thread takes to start (some
// 50 microseconds), so it is indexed on the calling thread.
constexpr std::size_t kOwnThreadBytes = 64 * 1024;

}  // namespace

std::vector<bool> LoadTogether(std::span<const CatalogueFile> files) {
    std::vector<bool> loaded(files.size(), false);
    std::vector<std::exception_ptr> failures(files.size());
    std::vector<std::jthread> indexing;  // joined on every way out
    indexing.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        Catalogue& catalogue = *files[i].catalogue;
        if (!catalogue.ReadFile(files[i].path)) {
            continue;
        }
        loaded[i] = true;
        std::exception_ptr& failure = failures[i];
        const auto index = [&catalogue, &failure] {
            try {
                catalogue.IndexLines();
            } catch (...) {
                failure = std::current_exception();  // rethrown on the calling thread, as Load would
            }
        };
        if (i + 1 == files.size() || catalogue.text_.size() < kOwnThreadBytes) {
            // Nothing is left to read, or the work is shorter than starting a thread: indexed here.
            index();
            continue;
        }
        try {
            indexing.emplace_back(index);
        } catch (const std::system_error&) {
            index();  // no thread to be had: indexed here, as Load does
        }
    }
    indexing.clear();
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    return loaded;
}

}  // namespace catalogue
