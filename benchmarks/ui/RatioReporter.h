#pragma once

// A console reporter that also keeps each benchmark's time per iteration (the median when repetitions run,
// else the single run), so a benchmark program can print the ratios its goals are stated in after the table.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace benchmark_support {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration) {
                singles_[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of `name`, or its single run; 0 when it did not run.
    double Time(const std::string& name) const {
        if (auto median = medians_.find(name); median != medians_.end()) {
            return median->second;
        }
        auto single = singles_.find(name);
        return single == singles_.end() ? 0.0 : single->second;
    }

  private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> singles_;
};

}  // namespace benchmark_support
