// ShowSide on catalogues of 10,000 records each, on the headless backend, beside its floor: copying the
// catalogue's sorted names into twelve lists' worth of vectors, the least a fill of the twelve unit lists
// could do by copying (goal: at most 2). And loading the three catalogues as the editor does, one after the
// other on one thread (goal: at most 10 ms), with reading the three files into memory beside it for scale,
// and the same for files whose lines end in CR LF. Rounds interleaved; see benchmarks/support/Rounds.h.
//
// Usage: showside_benchmark [ROUNDS]

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "app/tarsoqDlg.h"
#include "benchmarks/support/Rounds.h"
#include "benchmarks/ui/LargeCatalogues.h"
#include "platform/ui/headless/HeadlessServices.h"
#include "platform/ui/headless/Scenario.h"

namespace ui_benchmarks {

namespace {

constexpr uint32_t kRecords = 10000;

struct Editor {
    ui_benchmarks::LargeCatalogueWorkspace workspace{kRecords};
    platform::ui::headless::HeadlessServices services{
        [](const std::string& message) { std::fprintf(stderr, "unexpected: %s\n", message.c_str()); }};
    platform::ui::Application application{"tarsoq", services};
    app::MissionUtilityDialog dialog{application};
    platform::ui::headless::Scenario user{services, dialog};

    Editor() { user.Start(); }
};

// The floor of a load: one read() of the whole file into a page-aligned buffer of its size, touched
// beforehand. Where the buffer begins matters: the kernel copies into memory that begins 16 bytes past a
// cache line (where the allocator puts a large block) up to seven times slower.
struct FileInMemory {
    explicit FileInMemory(const char* path)
        : path(path),
          size(std::filesystem::file_size(path)),
          bytes(static_cast<char*>(::operator new[](std::max<std::size_t>(size, 1), kAlignment))) {
        std::memset(bytes.get(), 1, size);
    }
    void Read() {
        const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
        std::size_t done = 0;
        while (descriptor >= 0 && done < size) {
            const ssize_t got = ::read(descriptor, bytes.get() + done, size - done);
            if (got <= 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        ::close(descriptor);
        bench_support::Keep(bytes.get());
    }
    static constexpr std::align_val_t kAlignment{4096};
    struct Delete {
        void operator()(char* memory) const { ::operator delete[](memory, kAlignment); }
    };
    const char* path;
    std::size_t size;
    std::unique_ptr<char[], Delete> bytes;
};

// The floor of loading the three catalogues: the three files read into memory.
bench_support::Variant ReadingAll(FileInMemory (&files)[3]) {
    return {"read", [&files] {
                for (FileInMemory& file : files) {
                    file.Read();
                }
            }};
}

}  // namespace

}  // namespace ui_benchmarks

using namespace ui_benchmarks;

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    Editor editor;
    const std::vector<std::string>& names = editor.dialog.mechCatalogue.listNames();
    std::vector<std::vector<std::string>> copies(mission::kSlotsPerSide);
    int32_t side = 0;
    const std::vector<bench_support::Variant> showSide = {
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
             bench_support::Keep(copies.data());
         }},
    };
    auto times = bench_support::RunInterleaved(showSide, rounds, 5);
    bench_support::ReportRatio("ShowSide, 10,000-record catalogues, headless",
                               "copying the 12 sorted name vectors", 2,
                               bench_support::SpreadOf(bench_support::RatiosPerRound(times[0], times[1])));

    FileInMemory files[3] = {FileInMemory("data/ostrel/mech.dat"), FileInMemory("data/ostrel/vehicle.dat"),
                             FileInMemory("data/ostrel/pilot.dat")};
    // What the editor does at its first show: the three loads one after the other on this thread.
    const bench_support::Variant read = ReadingAll(files);
    times =
        bench_support::RunInterleaved({{"load", [&] { editor.dialog.LoadCatalogues(); }}, read}, rounds, 3);
    std::vector<double> milliseconds;
    for (double seconds : times[0]) {
        milliseconds.push_back(seconds * 1000 / 3);
    }
    bench_support::ReportAtMost("loading the three catalogues, 10,000 records each, one thread", "-", 10,
                                "ms", bench_support::SpreadOf(milliseconds));
    bench_support::ReportInformation(
        "loading the three catalogues, 10,000 records each, one thread",
        "reading the three files into memory", "",
        bench_support::SpreadOf(bench_support::RatiosPerRound(times[0], times[1])));

    // The same catalogues with a carriage return before each line feed, as the game's files are written.
    editor.workspace.WriteCatalogues("\r\n");
    FileInMemory windowsFiles[3] = {FileInMemory("data/ostrel/mech.dat"),
                                    FileInMemory("data/ostrel/vehicle.dat"),
                                    FileInMemory("data/ostrel/pilot.dat")};
    times = bench_support::RunInterleaved(
        {{"load", [&] { editor.dialog.LoadCatalogues(); }}, ReadingAll(windowsFiles)}, rounds, 3);
    bench_support::ReportInformation(
        "loading the three catalogues, CR LF line ends", "reading the three files into memory", "",
        bench_support::SpreadOf(bench_support::RatiosPerRound(times[0], times[1])));
    return 0;
}
