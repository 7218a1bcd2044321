#include "catalogue/ListOrder.h"

#include "platform/text/ListCollation.h"
#include "platform/text/ListSort.h"

namespace catalogue {

ListPositions ComputeListPositions(std::span<const std::string_view> names) {
    platform::text::ListSort sorted = platform::text::SortForList(names);
    ListPositions positions;
    positions.records = std::move(sorted.order);
    const std::vector<uint32_t>& records = positions.records;
    positions.listMap.assign(records.size(), 0);

    // Names that compare equal stand next to each other, in record order. Walk the list group by group
    // instead of searching once per record, which would cost a pass over the list for every name.
    std::size_t first = 0;
    while (first < records.size()) {
        std::size_t end = first + 1;
        while (end < records.size() && sorted.equalsPrevious[end] != 0) {
            ++end;
        }
        // The search starts at position 1, so a group at the top of the list is found at its second entry
        // when it has one; position 0 is reached only when it holds the one match.
        std::size_t found = (first == 0 && end > 1) ? 1 : first;
        positions.listMap[found] = static_cast<int32_t>(records[end - 1]);
        first = end;
    }
    return positions;
}

ListPositions ComputeListPositions(std::size_t count,
                                   const std::function<std::string_view(std::size_t)>& nameOf) {
    std::vector<std::string_view> names(count);
    for (std::size_t r = 0; r < count; ++r) {
        names[r] = nameOf(r);
    }
    return ComputeListPositions(names);
}

ListOrder ComputeListOrder(std::span<const std::string> recordNames) {
    ListPositions positions = ComputeListPositions(
        recordNames.size(), [&recordNames](std::size_t r) { return std::string_view(recordNames[r]); });
    ListOrder order;
    order.names.reserve(positions.records.size());
    for (uint32_t record : positions.records) {
        order.names.push_back(recordNames[record]);
    }
    order.listMap = std::move(positions.listMap);
    return order;
}

std::optional<int32_t> PositionOfName(std::span<const std::string> names, std::string_view name) {
    for (std::size_t p = 0; p < names.size(); ++p) {
        if (names[p] == name) {
            return static_cast<int32_t>(p);
        }
    }
    for (std::size_t p = 0; p < names.size(); ++p) {
        if (platform::text::EqualIgnoringCase(names[p], name)) {
            return static_cast<int32_t>(p);
        }
    }
    return std::nullopt;
}

}  // namespace catalogue
