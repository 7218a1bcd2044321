// PacketedFile::Open of a finished container, which reads the whole file once for its checksum, beside the
// floor of that read: one read() of the same file into a page-aligned buffer that was touched beforehand
// (what the kernel's copy out of the page cache costs). Sizes of 1, 64 and 256 MiB; the goal is a ratio of
// at most 1.5 at each, so the cost grows with the size as the floor's does. The peak memory that Open adds
// is measured in a fresh process (this program started again with --peak-of): at most 1 MiB beyond the
// table.
//
// Usage: fileio_open_benchmark [ROUNDS]

#include "benchmarks/support/Rounds.h"
#include "fileio/PacketedFile.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace fileio_benchmarks {

using namespace fileio;

namespace {

constexpr int32_t PacketCount = 4;
constexpr std::size_t PageSize = 4096;

// Writes a finished container of `size` bytes of pseudo-random packet data.
bool MakeContainer(const std::string& path, uint32_t size) {
    const uint32_t header = fileio::DataStartFor(PacketCount);
    const uint32_t packetSize = (size - header) / PacketCount;
    std::vector<uint8_t> data(packetSize);
    std::mt19937 random(12345);
    PacketedFile file;
    if (file.Create(path.c_str()) != FileSuccess) {
        return false;
    }
    file.ReserveTable(PacketCount, 0);
    for (int32_t index = 0; index < PacketCount; ++index) {
        for (uint8_t& byte : data) {
            byte = static_cast<uint8_t>(random());
        }
        const uint32_t length =
            index + 1 == PacketCount ? size - header - packetSize * (PacketCount - 1) : packetSize;
        data.resize(length);
        if (file.WritePacket(index, data.data(), static_cast<int32_t>(length), PacketTypeStored) !=
            static_cast<int32_t>(length)) {
            return false;
        }
    }
    return file.FinishAndClose() == FileSuccess;
}

struct AlignedBuffer {
    explicit AlignedBuffer(std::size_t size)
        : bytes(static_cast<uint8_t*>(::operator new[](size, std::align_val_t{PageSize}))), size(size) {
        std::memset(bytes, 1, size);  // touched: no page fault is left for the timed reads
    }
    ~AlignedBuffer() { ::operator delete[](bytes, std::align_val_t{PageSize}); }
    uint8_t* bytes;
    std::size_t size;
};

// The floor: open, one read() of the whole file into the touched buffer, close.
void ReadIntoBuffer(const std::string& path, AlignedBuffer& buffer) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::size_t done = 0;
    while (done < buffer.size) {
        const ssize_t got = ::read(descriptor, buffer.bytes + done, buffer.size - done);
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(descriptor);
    bench_support::Keep(buffer.bytes);
}

void OpenContainer(const std::string& path) {
    PacketedFile file;
    if (file.Open(path.c_str(), ModeRead, StandardChildSlots) != FileSuccess ||
        file.GetPacketCount() != PacketCount) {
        std::fprintf(stderr, "cannot open %s as a container\n", path.c_str());
        std::exit(1);
    }
    file.Close();
}

// Started again by PeakOf: opens the container once and prints how far the peak resident size rose. It is
// the process's first open, so the rise includes the checksum's buffer, which later opens reuse.
int MeasurePeak(const std::string& path) {
    const long rise = bench_support::PeakRiseKilobytes([&path] { OpenContainer(path); });
    std::printf("%ld\n", rise);
    return rise >= 0 ? 0 : 1;
}

long PeakOf(const std::string& path) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::execl("/proc/self/exe", "fileio_open_benchmark", "--peak-of", path.c_str(),
                static_cast<char*>(nullptr));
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

}  // namespace fileio_benchmarks

using namespace fileio_benchmarks;

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--peak-of") == 0) {
        return MeasurePeak(argv[2]);
    }
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 11;
    std::string pattern = (std::filesystem::temp_directory_path() / "mpmu-bench-XXXXXX").string();
    const char* directory = ::mkdtemp(pattern.data());
    if (directory == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }

    struct Size {
        uint32_t mebibytes;
        int repeat;
    };
    std::vector<double> perByteMedian;
    for (const Size size : {Size{1, 32}, Size{64, 1}, Size{256, 1}}) {
        const uint32_t bytes = size.mebibytes << 20;
        const std::string path = std::string(directory) + "/open-" + std::to_string(size.mebibytes) + ".mpk";
        if (!MakeContainer(path, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        AlignedBuffer buffer(bytes);
        ReadIntoBuffer(path, buffer);  // the page cache holds the file before the first round
        const std::vector<bench_support::Variant> variants = {
            {"open", [&path] { OpenContainer(path); }},
            {"read", [&path, &buffer] { ReadIntoBuffer(path, buffer); }},
        };
        const auto times = bench_support::RunInterleaved(variants, rounds, size.repeat);
        const std::string figure = "PacketedFile::Open, " + std::to_string(size.mebibytes) + " MiB";
        bench_support::ReportRatio(
            figure, "read() into a touched aligned buffer", 1.5,
            bench_support::SpreadOf(bench_support::RatiosPerRound(times[0], times[1])));
        std::vector<double> nanosecondsPerByte;
        for (double seconds : times[0]) {
            nanosecondsPerByte.push_back(seconds * 1e9 / size.repeat / bytes);
        }
        perByteMedian.push_back(bench_support::SpreadOf(nanosecondsPerByte).median);
        if (size.mebibytes == 64) {
            const long rise = PeakOf(path);
            const long beyond = rise - static_cast<long>(PacketCount * fileio::EntrySize / 1024);
            bench_support::ReportAtMost(
                "PacketedFile::Open, 64 MiB: peak memory rise beyond the table", "-", 1024, "KiB",
                {static_cast<double>(beyond), static_cast<double>(beyond), static_cast<double>(beyond)});
        }
        std::filesystem::remove(path);
    }
    // Linear cost: the time per byte stays the same from 1 MiB to 256 MiB.
    const double growth = perByteMedian[0] > 0 ? perByteMedian[2] / perByteMedian[0] : 0;
    bench_support::ReportInformation("PacketedFile::Open time per byte, 256 MiB", "the same at 1 MiB", "",
                                     {growth, growth, growth});
    std::filesystem::remove_all(directory);
    return 0;
}
