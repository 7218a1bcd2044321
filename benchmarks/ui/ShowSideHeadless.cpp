// ShowSide on catalogues of 10,000 records each, on the headless backend, beside its floor: copying the
// catalogue's sorted names into twelve lists' worth of vectors, the least a fill of the twelve unit lists
// could do by copying (goal: at most 2). And loading the three catalogues beside reading the three files
// into memory (goal: at most 3, and at most 10 ms). Rounds interleaved; see benchmarks/support/Rounds.h.
//
// Usage: showside_benchmark [ROUNDS]

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tarsoqDlg.h"
#include "benchmarks/support/Rounds.h"
#include "benchmarks/ui/LargeCatalogues.h"
#include "platform/ui/headless/HeadlessServices.h"
#include "platform/ui/headless/Scenario.h"

namespace {

constexpr uint32_t kRecords = 10000;

struct Editor {
    benchmark_support::LargeCatalogueWorkspace workspace{kRecords};
    ui::headless::HeadlessServices services{
        [](const std::string& message) { std::fprintf(stderr, "unexpected: %s\n", message.c_str()); }};
    ui::Application application{"tarsoq", services};
    app::MissionUtilityDialog dialog{application};
    ui::headless::Scenario user{services, dialog};

    Editor() { user.Start(); }
};

// The floor of a load: one read() of the whole file into a buffer of its size, touched beforehand.
struct FileInMemory {
    explicit FileInMemory(const char* path) : path(path), bytes(std::filesystem::file_size(path), 1) {}
    void Read() {
        const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
        std::size_t done = 0;
        while (descriptor >= 0 && done < bytes.size()) {
            const ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        ::close(descriptor);
        bench::Keep(bytes.data());
    }
    const char* path;
    std::vector<char> bytes;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    Editor editor;
    const std::vector<std::string>& names = editor.dialog.mechCatalogue.listNames();
    std::vector<std::vector<std::string>> copies(mission::kSlotsPerSide);
    int32_t side = 0;
    const std::vector<bench::Variant> showSide = {
        {"ShowSide",
         [&] {
             editor.dialog.ShowSide(side);
             side = 1 - side;
         }},
        {"copy",
         [&] {
             for (std::vector<std::string>& copy : copies) {
                 copy = names;
             }
             bench::Keep(copies.data());
         }},
    };
    auto times = bench::RunInterleaved(showSide, rounds, 5);
    bench::ReportRatio("ShowSide, 10,000-record catalogues, headless", "copying the 12 sorted name vectors",
                       2, bench::SpreadOf(bench::RatiosPerRound(times[0], times[1])));

    FileInMemory files[3] = {FileInMemory("data/ostrel/mech.dat"), FileInMemory("data/ostrel/vehicle.dat"),
                             FileInMemory("data/ostrel/pilot.dat")};
    const std::vector<bench::Variant> loading = {
        {"load",
         [&] {
             editor.dialog.LoadMechCatalogue();
             editor.dialog.LoadVehicleCatalogue();
             editor.dialog.LoadPilotCatalogue();
         }},
        {"read",
         [&] {
             for (FileInMemory& file : files) {
                 file.Read();
             }
         }},
    };
    times = bench::RunInterleaved(loading, rounds, 3);
    bench::ReportRatio("loading the three catalogues, 10,000 records each",
                       "reading the three files into memory", 3,
                       bench::SpreadOf(bench::RatiosPerRound(times[0], times[1])));
    std::vector<double> milliseconds;
    for (double seconds : times[0]) {
        milliseconds.push_back(seconds * 1000 / 3);
    }
    bench::ReportAtMost("loading the three catalogues, 10,000 records each", "-", 10, "ms",
                        bench::SpreadOf(milliseconds));
    return 0;
}
