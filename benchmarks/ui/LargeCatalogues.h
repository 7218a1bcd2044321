#pragma once

// Catalogues of many records for the ShowSide benchmarks, written into a fresh temporary directory that
// becomes the current directory, so an editor started there loads them from its usual paths.

#include <cstdint>
#include <filesystem>
#include <string>

namespace ui_benchmarks {

class LargeCatalogueWorkspace {
  public:
    // Writes mech, vehicle and pilot catalogues of `records` records each (with a "(none)" record, some
    // names that compare equal and names in no particular order) and changes into their directory.
    explicit LargeCatalogueWorkspace(uint32_t records);
    ~LargeCatalogueWorkspace();
    // Writes the same catalogues again with `lineEnd` ending each line ("\r\n", as Windows writes text).
    void WriteCatalogues(const std::string& lineEnd);
    LargeCatalogueWorkspace(const LargeCatalogueWorkspace&) = delete;
    LargeCatalogueWorkspace& operator=(const LargeCatalogueWorkspace&) = delete;

  private:
    uint32_t records_;
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace ui_benchmarks
