#pragma once

// How mpk prints a JSON document: indented by two spaces, keys in the order they were set, one line end
// after it. Every document carries a "format" field with its name and version ("mpk.mission/1"); within one
// version fields are added, never renamed or removed. The JSON Schemas of the forms are in docs/.

#include <nlohmann/json.hpp>
#include <string>

namespace mpk {

// The document as mpk prints it. Texts that are not UTF-8 (a file name as the system gave it) are printed
// with U+FFFD for each byte that is not, instead of failing.
std::string DumpJson(const nlohmann::ordered_json& document);

}  // namespace mpk
