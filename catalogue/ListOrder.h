#pragma once

// The order in which a sorted list shows a catalogue's names, and the map from a list position back to a
// record. A mission file stores list positions, so the editor's lists and the command-line tool both take
// positions from here and agree on them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/text/ListCollation.h"

namespace catalogue {

// The list order of a catalogue's records.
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

// The listMap of the list order `records` of the names `nameOf(record)`.
std::vector<int32_t> ListMapOf(const std::vector<uint32_t>& records,
                               const std::function<std::string_view(std::size_t)>& nameOf);

// The list order of `count` records whose names `nameOf(record)` gives, without copies of the names.
template <typename NameOf>
ListPositions ComputeListPositions(std::size_t count, const NameOf& nameOf) {
    ListPositions positions;
    positions.records = platform::text::SortedOrderOf(count, nameOf);
    positions.listMap = ListMapOf(positions.records, nameOf);
    return positions;
}

}  // namespace catalogue
