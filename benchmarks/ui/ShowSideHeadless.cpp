// ShowSide on catalogues of 10,000 records each, on the headless backend, beside filling the lists that
// ShowSide refills (the twelve unit lists) straight from the catalogue's sorted names. ShowSide's own work
// beyond those fills (type buttons, selections, group captions) should keep the ratio close to 1; the goal
// is at most 2. Prints both timings and the ratio.
//
// The offscreen Qt variant of this benchmark is a separate executable (ShowSideQt.cpp), built when the Qt
// backend is.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/tarsoqDlg.h"
#include "benchmarks/ui/LargeCatalogues.h"
#include "benchmarks/ui/RatioReporter.h"
#include "platform/ui/headless/HeadlessServices.h"
#include "platform/ui/headless/Scenario.h"

namespace {

constexpr uint32_t kRecords = 10000;

// One editor, started once on the large catalogues, shared by the benchmarks.
struct Editor {
    benchmark_support::LargeCatalogueWorkspace workspace{kRecords};
    ui::headless::HeadlessServices services{
        [](const std::string& message) { std::fprintf(stderr, "unexpected: %s\n", message.c_str()); }};
    ui::Application application{"tarsoq", services};
    app::MissionUtilityDialog dialog{application};
    ui::headless::Scenario user{services, dialog};

    Editor() { user.Start(); }
};

Editor& SharedEditor() {
    static Editor editor;
    return editor;
}

void BM_ShowSide(benchmark::State& state) {
    Editor& editor = SharedEditor();
    int32_t side = 0;
    for (auto _ : state) {
        editor.dialog.ShowSide(side);
        side = 1 - side;
    }
    benchmark::DoNotOptimize(editor.dialog.UnitList(0).Count());
}
BENCHMARK(BM_ShowSide)->Unit(benchmark::kMillisecond);

void BM_FillUnitListsFromSortedNames(benchmark::State& state) {
    Editor& editor = SharedEditor();
    const std::vector<std::string>& names = editor.dialog.mechCatalogue.listNames();
    for (auto _ : state) {
        for (int32_t slot = 0; slot < mission::kSlotsPerSide; ++slot) {
            editor.dialog.UnitList(slot).SetContents(names);
        }
    }
    benchmark::DoNotOptimize(editor.dialog.UnitList(0).Count());
}
BENCHMARK(BM_FillUnitListsFromSortedNames)->Unit(benchmark::kMillisecond);

// Reading the three catalogues and filling the twelve pilot lists: what start-up pays once.
void BM_LoadCatalogues(benchmark::State& state) {
    Editor& editor = SharedEditor();
    for (auto _ : state) {
        editor.dialog.LoadMechCatalogue();
        editor.dialog.LoadVehicleCatalogue();
        editor.dialog.LoadPilotCatalogue();
    }
}
BENCHMARK(BM_LoadCatalogues)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double showSide = reporter.Time("BM_ShowSide");
    double fill = reporter.Time("BM_FillUnitListsFromSortedNames");
    if (showSide > 0 && fill > 0) {
        std::printf("ShowSide / fill of the same lists from sorted names: %.2f (goal: at most 2)\n",
                    showSide / fill);
    }
    benchmark::Shutdown();
    return 0;
}
