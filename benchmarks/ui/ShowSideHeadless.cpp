// ShowSide on catalogues of 10,000 records each, on the headless backend, beside its floor: copying the
// catalogue's sorted names into twelve lists' worth of vectors, the least a fill of the twelve unit lists
// could do by copying (goal: at most 2). And loading the three catalogues as the editor does beside
// reading the three files into memory (goal: at most 3, and at most 10 ms), and the same for files whose
// lines end in CR LF, and for scale three bare radix sorts of as many keys. Rounds interleaved; see
// benchmarks/support/Rounds.h.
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

// For scale beside the load: what a plain radix sort of 10,000 bare 64-bit keys (6 passes of 11 bits) costs,
// three times over. No texts to read keys from, no collation, no ties to settle and no lines to split: the
// load does all of that on top of ordering its three lists.
class BareKeySorts {
  public:
    BareKeySorts() : unsorted_(kKeys), keys_(kKeys), scratch_(kKeys) {
        std::mt19937_64 random(7);
        for (uint64_t& key : unsorted_) {
            key = random() >> 4;  // 60 bits, as the list sort's words
        }
    }
    void Run() {
        for (int list = 0; list < 3; ++list) {
            keys_ = unsorted_;
            SortKeys();
        }
        bench_support::Keep(keys_.data());
    }

  private:
    static constexpr std::size_t kKeys = kRecords;
    static constexpr unsigned kDigitBits = 11;
    static constexpr unsigned kPasses = 6;
    static constexpr uint32_t kBuckets = 1u << kDigitBits;

    void SortKeys() {
        std::array<std::array<uint32_t, kBuckets>, kPasses> places{};
        for (uint64_t key : keys_) {
            for (unsigned p = 0; p < kPasses; ++p) {
                ++places[p][(key >> (p * kDigitBits)) & (kBuckets - 1)];
            }
        }
        for (unsigned p = 0; p < kPasses; ++p) {
            uint32_t at = 0;
            for (uint32_t& place : places[p]) {
                const uint32_t count = place;
                place = at;
                at += count;
            }
            for (uint64_t key : keys_) {
                scratch_[places[p][(key >> (p * kDigitBits)) & (kBuckets - 1)]++] = key;
            }
            keys_.swap(scratch_);
        }
    }

    std::vector<uint64_t> unsorted_;
    std::vector<uint64_t> keys_;
    std::vector<uint64_t> scratch_;
};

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
    // What the editor does at its first show (the reads in order, each catalogue split and sorted by the
    // thread that read it while the next file is read), and for scale the three loads one after the other.
    // The two are measured in rounds of their own: the loads one after the other leave every catalogue's
    // memory with the calling thread's allocator, which slows the next loads together by about a quarter,
    // and no such mix happens in the editor.
    const bench_support::Variant read = ReadingAll(files);
    times =
        bench_support::RunInterleaved({{"load", [&] { editor.dialog.LoadCatalogues(); }}, read}, rounds, 3);
    bench_support::ReportRatio("loading the three catalogues, 10,000 records each",
                               "reading the three files into memory", 3,
                               bench_support::SpreadOf(bench_support::RatiosPerRound(times[0], times[1])));
    std::vector<double> milliseconds;
    for (double seconds : times[0]) {
        milliseconds.push_back(seconds * 1000 / 3);
    }
    bench_support::ReportAtMost("loading the three catalogues, 10,000 records each", "-", 10, "ms",
                                bench_support::SpreadOf(milliseconds));
    times = bench_support::RunInterleaved({{"load one by one",
                                            [&] {
                                                editor.dialog.LoadMechCatalogue();
                                                editor.dialog.LoadVehicleCatalogue();
                                                editor.dialog.LoadPilotCatalogue();
                                            }},
                                           read},
                                          rounds, 3);
    bench_support::ReportInformation(
        "loading the three catalogues one after the other", "reading the three files into memory", "",
        bench_support::SpreadOf(bench_support::RatiosPerRound(times[0], times[1])));

    BareKeySorts bareSorts;
    times = bench_support::RunInterleaved({{"bare sorts", [&] { bareSorts.Run(); }}, read}, rounds, 3);
    bench_support::ReportInformation(
        "three radix sorts of 10,000 bare 64-bit keys", "reading the three files into memory", "",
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
