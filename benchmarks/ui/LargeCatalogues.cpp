/*
 * Generates catalogue files in a temporary directory that stays the process's current directory
 * while the workspace object lives. The constructor creates and enters the directory and writes
 * the files; WriteCatalogues can then replace them, and its fixed seeds reproduce the same names.
 * The destructor goes back and deletes everything. Relative paths anywhere in the process are
 * affected meanwhile.
 */
#include "benchmarks/ui/LargeCatalogues.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

namespace ui_benchmarks {
namespace {

// A name of at most 23 characters from a few syllables and a number; every 50th name repeats an earlier
// one in upper case, so the list has groups of equal names as real catalogues may.
std::vector<std::string> MakeNames(uint32_t records, uint32_t seed) {
    static const char* const kSyllables[] = {"ka",  "ro", "vel", "tan", "esh",
                                             "mor", "ul", "dri", "sa",  "quo"};
    std::mt19937 random(seed);
    std::vector<std::string> names{"(none)"};
    while (names.size() < records) {
        // Adding the twin moves the size off the multiple of 50, so the next pass makes a fresh
        // name. The twins equal their originals only when case is ignored.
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
        // Three syllables, a blank and five digits reach at most 15 characters, so the cut is only
        // a guard.
        names.push_back(name.substr(0, 23));
    }
    // Starting one past the beginning keeps "(none)" as the first record.
    std::shuffle(names.begin() + 1, names.end(), random);
    return names;
}

// Each record is its name line followed by its profile lines: record 2 with three profiles gets
// bench_2_0, bench_2_1 and bench_2_2.
void WriteCatalogue(const std::filesystem::path& file, uint32_t records, uint32_t profilesPerRecord,
                    uint32_t seed, const std::string& lineEnd) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    uint32_t number = 0;
    for (const std::string& name : MakeNames(records, seed)) {
        out << name << lineEnd;
        for (uint32_t p = 0; p < profilesPerRecord; ++p) {
            out << "bench_" << number << '_' << p << lineEnd;
        }
        ++number;
    }
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

LargeCatalogueWorkspace::LargeCatalogueWorkspace(uint32_t records)
    : records_(records), previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "mpmu-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    path_ = pattern;
    std::filesystem::create_directories(path_ / "data" / "ostrel");
    std::filesystem::create_directories(path_ / "data" / "savegame");
    std::filesystem::current_path(path_);
    WriteCatalogues("\n");
}

void LargeCatalogueWorkspace::WriteCatalogues(const std::string& lineEnd) {
    const std::filesystem::path data = path_ / "data" / "ostrel";
    WriteCatalogue(data / "mech.dat", records_, 3, 1, lineEnd);
    WriteCatalogue(data / "vehicle.dat", records_, 1, 2, lineEnd);
    WriteCatalogue(data / "pilot.dat", records_, 1, 3, lineEnd);
}

LargeCatalogueWorkspace::~LargeCatalogueWorkspace() {
    // Errors are swallowed because an exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace ui_benchmarks
