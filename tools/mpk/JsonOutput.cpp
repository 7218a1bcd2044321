/*
 * Serializes a document, replacing invalid UTF-8 where dump would by default throw.
 */
#include "tools/mpk/JsonOutput.h"

namespace mpk {

std::string DumpJson(const nlohmann::ordered_json& document) {
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace mpk
