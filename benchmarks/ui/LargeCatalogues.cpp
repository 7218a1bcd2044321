#include "benchmarks/ui/LargeCatalogues.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

namespace benchmark_support {
namespace {

// A name of at most 23 characters from a few syllables and a number; every 50th name repeats an earlier
// one in upper case, so the list has groups of equal names as real catalogues may.
std::vector<std::string> MakeNames(uint32_t records, uint32_t seed) {
    static const char* const kSyllables[] = {"ka",  "ro", "vel", "tan", "esh",
                                             "mor", "ul", "dri", "sa",  "quo"};
    std::mt19937 random(seed);
    std::vector<std::string> names{"(none)"};
    while (names.size() < records) {
        if (names.size() % 50 == 0) {
            std::string twin = names[random() % names.size()];
            for (char& c : twin) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            names.push_back(twin);
            continue;
        }
        std::string name;
        for (int i = 0; i < 3; ++i) {
            name += kSyllables[random() % 10];
        }
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        name.append(" ").append(std::to_string(random() % 100000));
        names.push_back(name.substr(0, 23));
    }
    std::shuffle(names.begin() + 1, names.end(), random);
    return names;
}

void WriteCatalogue(const std::filesystem::path& file, uint32_t records, uint32_t profilesPerRecord,
                    uint32_t seed) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    uint32_t number = 0;
    for (const std::string& name : MakeNames(records, seed)) {
        out << name << '\n';
        for (uint32_t p = 0; p < profilesPerRecord; ++p) {
            out << "bench_" << number << '_' << p << '\n';
        }
        ++number;
    }
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

LargeCatalogueWorkspace::LargeCatalogueWorkspace(uint32_t records)
    : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mpmu-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    path_ = pattern;
    std::filesystem::path data = path_ / "data" / "ostrel";
    std::filesystem::create_directories(data);
    WriteCatalogue(data / "mech.dat", records, 3, 1);
    WriteCatalogue(data / "vehicle.dat", records, 1, 2);
    WriteCatalogue(data / "pilot.dat", records, 1, 3);
    std::filesystem::create_directories(path_ / "data" / "savegame");
    std::filesystem::current_path(path_);
}

LargeCatalogueWorkspace::~LargeCatalogueWorkspace() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace benchmark_support
