#include "catalogue/ListOrder.h"

#include "platform/text/ListCollation.h"
#include "platform/text/ListSort.h"

namespace catalogue {

namespace {

// The listMap of the list order `records`, where `equalsPrevious(p)` says whether the name at position p
// compares equal to the one at p - 1. Names that compare equal stand next to each other, in record order:
// the list is walked group by group instead of searched once per record, which would cost a pass over the
// list for every name.
template <typename EqualsPrevious>
std::vector<int32_t> MapOfGroups(const std::vector<uint32_t>& records, EqualsPrevious equalsPrevious) {
    std::vector<int32_t> listMap(records.size(), 0);
    std::size_t first = 0;
    while (first < records.size()) {
        std::size_t end = first + 1;
        while (end < records.size() && equalsPrevious(end)) {
            ++end;
        }
        // The search starts at position 1, so a group at the top of the list is found at its second entry
        // when it has one; position 0 is reached only when it holds the one match.
        std::size_t found = (first == 0 && end > 1) ? 1 : first;
        listMap[found] = static_cast<int32_t>(records[end - 1]);
        first = end;
    }
    return listMap;
}

}  // namespace

// Through the radix sort of views of the names.
ListPositions ListPositionsOfViews(std::span<const std::string_view> names) {
    platform::text::ListSort sorted = platform::text::SortForList(names);
    ListPositions positions;
    positions.records = std::move(sorted.order);
    positions.listMap =
        MapOfGroups(positions.records, [&sorted](std::size_t p) { return sorted.equalsPrevious[p] != 0; });
    return positions;
}

ListPositions ListPositionsByComparison(std::size_t count,
                                        const std::function<std::string_view(std::size_t)>& nameOf) {
    ListPositions positions;
    positions.records = platform::text::SortedOrderOf(count, nameOf, 0);
    const std::vector<uint32_t>& records = positions.records;
    positions.listMap = MapOfGroups(records, [&records, &nameOf](std::size_t p) {
        return platform::text::EqualIgnoringCase(nameOf(records[p]), nameOf(records[p - 1]));
    });
    return positions;
}

}  // namespace catalogue
