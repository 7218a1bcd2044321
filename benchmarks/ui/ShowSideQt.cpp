// ShowSide on catalogues of 10,000 records each, with the editor in its Qt window (run with
// QT_QPA_PLATFORM=offscreen), beside filling the lists that ShowSide refills (the twelve unit lists) from
// the catalogue's sorted names through the same window. The window mirrors every list it is shown, so both
// include what Qt does with 10,000 entries; the ratio says what ShowSide adds beyond those fills (the goal is
// at most 2). For scale, the same fill straight into twelve plain QComboBoxes is measured too. Each
// iteration ends by letting Qt process its pending events (layout and painting of the shown window).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/tarsoq.h"
#include "app/tarsoqDlg.h"
#include "benchmarks/ui/LargeCatalogues.h"
#include "benchmarks/ui/RatioReporter.h"
#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/QtServices.h"

namespace {

constexpr uint32_t kRecords = 10000;

// One editor, started once on the large catalogues and shown in its window, shared by the benchmarks.
struct Editor {
    benchmark_support::LargeCatalogueWorkspace workspace{kRecords};
    ui::qt::QtServices services;
    app::MissionUtilityApp application{"tarsoq", services};
    app::MissionUtilityDialog dialog{application};
    ui::qt::DialogWindow window{dialog};

    Editor() {
        window.Begin();
        window.show();
        QApplication::processEvents();
    }
};

// Made on first use and destroyed by main while the QApplication still exists.
std::unique_ptr<Editor> sharedEditor;

Editor& SharedEditor() {
    if (!sharedEditor) {
        sharedEditor = std::make_unique<Editor>();
    }
    return *sharedEditor;
}

void BM_ShowSideQt(benchmark::State& state) {
    Editor& editor = SharedEditor();
    int32_t side = 0;
    for (auto _ : state) {
        editor.dialog.ShowSide(side);
        QApplication::processEvents();
        side = 1 - side;
    }
    benchmark::DoNotOptimize(editor.dialog.UnitList(0).Count());
}
BENCHMARK(BM_ShowSideQt)->Unit(benchmark::kMillisecond);

void BM_FillUnitListsFromSortedNamesQt(benchmark::State& state) {
    Editor& editor = SharedEditor();
    const std::vector<std::string>& names = editor.dialog.mechCatalogue.listNames();
    for (auto _ : state) {
        for (int32_t slot = 0; slot < mission::kSlotsPerSide; ++slot) {
            editor.dialog.UnitList(slot).SetContents(names);
        }
        QApplication::processEvents();
    }
    benchmark::DoNotOptimize(editor.dialog.UnitList(0).Count());
}
BENCHMARK(BM_FillUnitListsFromSortedNamesQt)->Unit(benchmark::kMillisecond);

// Twelve plain combo boxes filled with QComboBox's own calls from the same names, converted each time.
void BM_FillPlainComboBoxes(benchmark::State& state) {
    Editor& editor = SharedEditor();
    const std::vector<std::string>& names = editor.dialog.mechCatalogue.listNames();
    QWidget holder;
    std::vector<QComboBox*> combos;
    for (int32_t slot = 0; slot < mission::kSlotsPerSide; ++slot) {
        auto* combo = new QComboBox(&holder);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combos.push_back(combo);
    }
    holder.show();
    for (auto _ : state) {
        for (QComboBox* combo : combos) {
            QStringList texts;
            texts.reserve(static_cast<qsizetype>(names.size()));
            for (const std::string& name : names) {
                texts.append(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
            }
            combo->clear();
            combo->addItems(texts);
        }
        QApplication::processEvents();
    }
    benchmark::DoNotOptimize(combos.front()->count());
}
BENCHMARK(BM_FillPlainComboBoxes)->Unit(benchmark::kMillisecond);

void PrintRatio(const char* what, double numerator, double denominator, const char* goal) {
    if (numerator > 0 && denominator > 0) {
        std::printf("%s: %.2f%s\n", what, numerator / denominator, goal);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double showSide = reporter.Time("BM_ShowSideQt");
    PrintRatio("Qt: ShowSide / fill of the same lists from sorted names", showSide,
               reporter.Time("BM_FillUnitListsFromSortedNamesQt"), " (goal: at most 2)");
    PrintRatio("Qt: ShowSide / the same fill into plain combo boxes", showSide,
               reporter.Time("BM_FillPlainComboBoxes"), "");
    sharedEditor.reset();
    benchmark::Shutdown();
    return 0;
}
