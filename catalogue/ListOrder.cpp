#include "catalogue/ListOrder.h"

namespace catalogue {

// Names that compare equal stand next to each other in the list order, in record order: the list is walked
// group by group instead of searched once per record, which would cost a pass over the list for every name.
std::vector<int32_t> ListMapOf(const std::vector<uint32_t>& records,
                               const std::function<std::string_view(std::size_t)>& nameOf) {
    std::vector<int32_t> listMap(records.size(), 0);
    std::size_t first = 0;
    while (first < records.size()) {
        std::size_t end = first + 1;
        while (end < records.size() &&
               platform::text::EqualIgnoringCase(nameOf(records[end]), nameOf(records[end - 1]))) {
            ++end;
        }
        // The search starts at position 1, so a group at the top of the list is found at its second entry
        // when it has one; position 0 is reached only when it holds the one match.
        const std::size_t found = (first == 0 && end > 1) ? 1 : first;
        listMap[found] = static_cast<int32_t>(records[end - 1]);
        first = end;
    }
    return listMap;
}

}  // namespace catalogue
