#pragma once

// Interleaved rounds for the benchmark programs. Each round runs every variant of a figure once, in an order
// that rotates from round to round, so that a slow spell of the machine falls on all variants alike; the
// ratio to the floor is taken within each round, and its median, minimum and maximum are reported.
//
// Every figure is printed twice: a line for a person, and a line starting with "RESULT" whose tab-separated
// fields scripts/run-benchmarks gathers into the summary table:
//   RESULT <figure> <floor> <goal> <median> <min> <max> <met: yes|no>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench_support {

// One way of doing the work of a figure: the subject or its floor.
struct Variant {
    std::string name;
    std::function<void()> run;
};

// Seconds each variant took, round by round: times[v][r] for variant v in round r. A round runs each
// variant `repeat` times in a row and counts the total.
std::vector<std::vector<double>> RunInterleaved(const std::vector<Variant>& variants, int rounds,
                                                int repeat = 1);

struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
};

// The median (of the middle two for an even count), the least and the largest of `values`.
Spread SpreadOf(std::vector<double> values);

// subject[r] / floor[r] for every round.
std::vector<double> RatiosPerRound(const std::vector<double>& subject, const std::vector<double>& floor);

// Prints a ratio figure whose goal is "at most `goal`".
void ReportRatio(const std::string& figure, const std::string& floor, double goal, const Spread& ratios);

// Prints a figure in `unit` (ms, KiB, ...) whose goal is "at most `goal`"; `floor` says what it is
// compared with ("-" for an absolute figure).
void ReportAtMost(const std::string& figure, const std::string& floor, double goal, const std::string& unit,
                  const Spread& values);

// Prints a figure without a goal of its own (printed for scale).
void ReportInformation(const std::string& figure, const std::string& floor, const std::string& unit,
                       const Spread& values);

// The rise of this process's peak resident size (VmHWM) while `work` runs, in KiB; the high-water mark is
// reset first where the kernel allows it. -1 when it cannot be read. Meaningful in a fresh process.
long PeakRiseKilobytes(const std::function<void()>& work);

// A value that the compiler must assume is used, so that the work producing it is not left out.
void Keep(const void* pointer);

}  // namespace bench_support
