/*
 * Measures variants against each other, condenses the samples and prints each figure with its
 * goal. RunInterleaved yields one row of times per variant; RatiosPerRound divides two such rows
 * round by round, SpreadOf condenses a row, and the public report functions settle goal text and
 * verdict before handing over to one common printer. Peak memory is read separately, from the
 * process's own status under /proc.
 */
#include "benchmarks/support/Rounds.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace bench_support {
namespace {

// `field` carries its colon, since the match is a plain prefix; strtol skips the blanks before the
// number and stops at the unit.
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) {
            return std::strtol(line.c_str() + length, nullptr, 10);
        }
    }
    // Also reached when the file cannot be opened, as getline then fails at once.
    return -1;
}

// Decimals shrink as values grow: 123.4 gives "123", 12.34 gives "12.3", 1.234 gives "1.23".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : (value >= 10 ? "%.1f" : "%.2f"), value);
    return text;
}

void Report(const std::string& figure, const std::string& floor, const std::string& goal,
            const std::string& unit, const Spread& values, const char* met) {
    const std::string suffix = unit.empty() ? "" : " " + unit;
    std::printf("%s / %s: median %s%s (min %s, max %s), goal %s\n", figure.c_str(), floor.c_str(),
                Number(values.median).c_str(), suffix.c_str(), Number(values.min).c_str(),
                Number(values.max).c_str(), goal.c_str());
    std::printf("RESULT\t%s\t%s\t%s\t%s%s\t%s\t%s\t%s\n", figure.c_str(), floor.c_str(), goal.c_str(),
                Number(values.median).c_str(), suffix.c_str(), Number(values.min).c_str(),
                Number(values.max).c_str(), met);
    // Finished figures stay visible even if a later benchmark ends the process abnormally.
    std::fflush(stdout);
}

}  // namespace

std::vector<std::vector<double>> RunInterleaved(const std::vector<Variant>& variants, int rounds,
                                                int repeat) {
    using Clock = std::chrono::steady_clock;
    const std::size_t count = variants.size();
    std::vector<std::vector<double>> times(count, std::vector<double>(static_cast<std::size_t>(rounds)));
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t step = 0; step < count; ++step) {
            // With three variants, round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0; storing by v
            // keeps each row to one variant.
            const std::size_t v = (step + static_cast<std::size_t>(round)) % count;
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < repeat; ++i) {
                variants[v].run();
            }
            const std::chrono::duration<double> spent = Clock::now() - start;
            times[v][static_cast<std::size_t>(round)] = spent.count();
        }
    }
    return times;
}

Spread SpreadOf(std::vector<double> values) {
    Spread spread;
    if (values.empty()) {
        return spread;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // Sorted 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5.
    spread.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    spread.min = values.front();
    spread.max = values.back();
    return spread;
}

std::vector<double> RatiosPerRound(const std::vector<double>& subject, const std::vector<double>& floor) {
    std::vector<double> ratios;
    for (std::size_t r = 0; r < subject.size() && r < floor.size(); ++r) {
        // A floor time of 0 yields 0 instead of a division by zero.
        ratios.push_back(floor[r] > 0 ? subject[r] / floor[r] : 0);
    }
    return ratios;
}

void ReportRatio(const std::string& figure, const std::string& floor, double goal, const Spread& ratios) {
    // The unrounded median decides: 2.004 prints as "2.00" yet misses a goal of 2.
    Report(figure, floor, "<= " + Number(goal), "", ratios, ratios.median <= goal ? "yes" : "no");
}

void ReportAtMost(const std::string& figure, const std::string& floor, double goal, const std::string& unit,
                  const Spread& values) {
    Report(figure, floor, "<= " + Number(goal) + " " + unit, unit, values,
           values.median <= goal ? "yes" : "no");
}

void ReportInformation(const std::string& figure, const std::string& floor, const std::string& unit,
                       const Spread& values) {
    Report(figure, floor, "-", unit, values, "-");
}

long PeakRiseKilobytes(const std::function<void()>& work) {
    // Writing 5 resets the high-water mark to the present size (Linux 4.0 and later).
    std::ofstream("/proc/self/clear_refs") << "5";
    // The temporary stream above is closed at the end of its statement, so the reset has been
    // written before this reading.
    const long before = StatusKilobytes("VmHWM:");
    work();
    const long after = StatusKilobytes("VmHWM:");
    return before < 0 || after < 0 ? -1 : after - before;
}

void Keep(const void* pointer) {
    // The empty assembly takes the pointer as input and claims to touch memory, so writes
    // reachable through it must be kept.
    __asm__ __volatile__("" : : "g"(pointer) : "memory");
}

}  // namespace bench_support
