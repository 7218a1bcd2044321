#pragma once

// The order in which a sorted list shows a catalogue's names, and the map from a list position back to a
// record. A mission file stores list positions, so the editor's lists and the command-line tool both take
// positions from here and agree on them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// The list order of `count` records whose names `nameOf(record)` gives, without copies of the names.
struct ListPositions {
    // The record at each list position: the names as a sorted list shows them after they were added one by
    // one in record order, in the list collation, each after every name that compares equal to it.
    std::vector<uint32_t> records;
    // For each list position, the record shown there, as a list fill leaves it on a fresh map of zeros: each
    // record's name is searched exactly and without regard to case from position 1 on, wrapping round to
    // position 0 last, and the record number is stored at the position found. Of names that compare equal,
    // all find the first of them (or position 1 when that first one is at position 0), so the later
    // record's number stays there and the other positions of the group keep 0.
    std::vector<int32_t> listMap;
};
// Sorts through views of the names and the radix sort while the memory that takes, about
// kFastSortBytesPerName a name, stays within `memoryBudget`; else by comparisons through `nameOf`, which
// hold 4 bytes a name beyond the result. Both give the same order.
inline constexpr std::size_t kFastSortBytesPerName = 56;
// The two ways, for ComputeListPositions.
ListPositions ListPositionsOfViews(std::span<const std::string_view> names);
ListPositions ListPositionsByComparison(std::size_t count,
                                        const std::function<std::string_view(std::size_t)>& nameOf);
template <typename NameOf>
ListPositions ComputeListPositions(std::size_t count, const NameOf& nameOf,
                                   std::size_t memoryBudget = SIZE_MAX) {
    if (count <= memoryBudget / kFastSortBytesPerName) {
        std::vector<std::string_view> names;
        names.reserve(count);
        for (std::size_t r = 0; r < count; ++r) {
            names.push_back(nameOf(r));
        }
        return ListPositionsOfViews(names);
    }
    return ListPositionsByComparison(count, nameOf);
}

}  // namespace catalogue
