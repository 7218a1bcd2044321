// Opening a 64 MiB container (PacketedFile::Open, which reads the whole file once for its checksum) beside
// one plain read of the same file into memory. Prints both times, their ratio and the peak memory each
// needs. The goals: a ratio of at most 1.5, and no more memory for the open than the file's size plus
// 1 MiB.
//
// Usage: fileio_open_benchmark [Google Benchmark flags]
// The peak memory is measured in a fresh process (this program started again with --peak-of), as the rise of
// its VmHWM over what it had before the operation.

#include "fileio/PacketedFile.h"
#include "platform/files/FileServices.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint32_t ContainerSize = 64u << 20;
constexpr int32_t PacketCount = 4;
constexpr const char* PlainReadName = "PlainRead";
constexpr const char* PacketedOpenName = "PacketedOpen";

std::string containerPath;

// Writes a finished container of ContainerSize bytes of pseudo-random packet data.
void MakeContainer(const std::string& path) {
    const uint32_t header = packetfile::DataStartFor(PacketCount);
    const uint32_t packetSize = (ContainerSize - header) / PacketCount;
    std::vector<uint8_t> data(packetSize);
    std::mt19937 random(12345);
    PacketedFile file;
    if (file.Create(path.c_str()) != FileSuccess) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        std::exit(1);
    }
    file.ReserveTable(PacketCount, 0);
    for (int32_t index = 0; index < PacketCount; ++index) {
        for (uint8_t& byte : data) {
            byte = static_cast<uint8_t>(random());
        }
        const uint32_t size =
            index + 1 == PacketCount ? ContainerSize - header - packetSize * (PacketCount - 1) : packetSize;
        data.resize(size);
        file.WritePacket(index, data.data(), static_cast<int32_t>(size), PacketTypeStored);
    }
    file.Close();
}

// One read of the whole file into a buffer of its size, through the same file services.
bool PlainRead(const std::string& path) {
    platform::FileServices& files = platform::Files();
    const platform::FileHandle handle =
        files.CreateFile(path, platform::FileAccess::Read, platform::FileDisposition::OpenExisting);
    if (handle == platform::InvalidFileHandle) {
        return false;
    }
    const uint32_t size = files.GetFileSize(handle);
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
    uint32_t got = 0;
    const bool read = files.ReadFile(handle, buffer.get(), size, &got) && got == size;
    benchmark::DoNotOptimize(buffer.get()[size - 1]);
    files.CloseHandle(handle);
    return read;
}

bool PacketedOpen(const std::string& path) {
    PacketedFile file;
    const bool opened =
        file.Open(path.c_str(), ModeRead, 50) == FileSuccess && file.GetPacketCount() == PacketCount;
    file.Close();
    return opened;
}

void BM_PlainRead(benchmark::State& state) {
    for (auto _ : state) {
        if (!PlainRead(containerPath)) {
            state.SkipWithError("plain read failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ContainerSize);
}

void BM_PacketedOpen(benchmark::State& state) {
    for (auto _ : state) {
        if (!PacketedOpen(containerPath)) {
            state.SkipWithError("open failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ContainerSize);
}

BENCHMARK(BM_PlainRead)->Name(PlainReadName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacketedOpen)->Name(PacketedOpenName)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's mean real time per iteration, in milliseconds, besides the usual console output:
// the mean of the repetitions when they are aggregated, else the average of the runs reported.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            Timing& timing = timings_[run.run_name.function_name];
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean") {
                timing.mean = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration) {
                timing.sum += run.GetAdjustedRealTime();
                ++timing.runs;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Milliseconds(const std::string& name) const {
        const auto found = timings_.find(name);
        if (found == timings_.end()) {
            return 0;
        }
        const Timing& timing = found->second;
        return timing.mean >= 0 ? timing.mean : (timing.runs > 0 ? timing.sum / timing.runs : 0);
    }

  private:
    struct Timing {
        double mean = -1;
        double sum = 0;
        int runs = 0;
    };
    std::map<std::string, Timing> timings_;
};

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
        }
    }
    return -1;
}

// In the fresh process: runs the operation once and prints how far the peak resident size rose.
int MeasurePeak(const std::string& operation, const std::string& path) {
    // Resets the high-water mark to the present size where the kernel allows it.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKilobytes("VmHWM:");
    const bool done = operation == PlainReadName ? PlainRead(path) : PacketedOpen(path);
    const long after = StatusKilobytes("VmHWM:");
    std::printf("%ld\n", done ? after - before : -1);
    return done ? 0 : 1;
}

// Starts this program again to measure `operation`; returns the peak rise in KiB, or -1.
long PeakOf(const char* self, const char* operation) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::execl(self, self, "--peak-of", operation, containerPath.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(pipeEnds[1]);
    char text[64] = {};
    const ssize_t got = ::read(pipeEnds[0], text, sizeof text - 1);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::strtol(text, nullptr, 10) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--peak-of") == 0) {
        return MeasurePeak(argv[2], argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "mpmu-bench-XXXXXX").string();
    const char* directory = ::mkdtemp(pattern.data());
    if (directory == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    containerPath = std::string(directory) + "/bench.mpk";
    MakeContainer(containerPath);

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double plain = reporter.Milliseconds(PlainReadName);
    const double open = reporter.Milliseconds(PacketedOpenName);
    const long plainPeak = PeakOf("/proc/self/exe", PlainReadName);
    const long openPeak = PeakOf("/proc/self/exe", PacketedOpenName);
    const long fileKilobytes = ContainerSize / 1024;
    std::printf("\ncontainer: %u bytes in %d packets\n", ContainerSize, PacketCount);
    std::printf("plain read:         %8.2f ms   peak memory rise %7ld KiB\n", plain, plainPeak);
    std::printf("PacketedFile::Open: %8.2f ms   peak memory rise %7ld KiB\n", open, openPeak);
    if (plain > 0) {
        std::printf("ratio open / plain read: %.2f (goal at most 1.50)\n", open / plain);
    }
    std::printf("open peak over the file size: %ld KiB (goal at most 1024 KiB)\n", openPeak - fileKilobytes);

    std::filesystem::remove_all(directory);
    return 0;
}
