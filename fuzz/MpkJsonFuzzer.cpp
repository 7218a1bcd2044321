// Fuzz target of mpk build's input: the input parsed as JSON and read as a mission document.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/ScratchFile.h"
#include "tools/mpk/MissionJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) {
        return 0;
    }
    mpk::MissionDocument document;
    std::string error;
    if (mpk::MissionFromJson(json, document, error)) {
        fuzz::Require(error.empty(), "a document read whole leaves no error");
    } else {
        fuzz::Require(!error.empty(), "a refused document says why");
    }
    return 0;
}
