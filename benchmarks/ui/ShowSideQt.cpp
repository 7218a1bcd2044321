// ShowSide on catalogues of 10,000 records each, with the editor in its Qt window (run with
// QT_QPA_PLATFORM=offscreen), beside the fastest plain Qt fill of twelve combo boxes with the same names
// that we could write: the names converted to one QStringList beforehand, shared by twelve string list
// models through setStringList, in a window of their own (goal: at most 1.5); and, for scale, the same fill
// of the editor's own twelve unit combo boxes in its window. Each variant ends by letting Qt process its
// pending events (layout and painting of the shown window). Rounds interleaved; see
// benchmarks/support/Rounds.h.
//
// Usage: showside_qt_benchmark [ROUNDS]

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QStringListModel>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/tarsoq.h"
#include "app/tarsoqDlg.h"
#include "benchmarks/support/Rounds.h"
#include "benchmarks/ui/LargeCatalogues.h"
#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/QtServices.h"

namespace {

constexpr uint32_t kRecords = 10000;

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

}  // namespace

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    auto editor = std::make_unique<Editor>();

    const std::vector<std::string>& names = editor->dialog.mechCatalogue.listNames();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) {
        texts.append(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    // Two floors: the editor's own twelve unit combo boxes, in its shown window, and twelve fresh combo
    // boxes in a window of their own; each filled through its model from the one QStringList.
    std::vector<QStringListModel*> editorModels;
    for (int32_t slot = 0; slot < mission::kSlotsPerSide; ++slot) {
        auto* combo = qobject_cast<QComboBox*>(editor->window.WidgetOf(editor->dialog.UnitList(slot)));
        auto* model = combo != nullptr ? qobject_cast<QStringListModel*>(combo->model()) : nullptr;
        if (model == nullptr) {
            std::fprintf(stderr, "unit list %d has no string list model\n", slot);
            return 1;
        }
        editorModels.push_back(model);
    }
    QWidget holder;
    std::vector<QStringListModel*> models;
    for (int32_t slot = 0; slot < mission::kSlotsPerSide; ++slot) {
        auto* combo = new QComboBox(&holder);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        auto* model = new QStringListModel(combo);
        combo->setModel(model);
        combo->move(0, 24 * slot);
        models.push_back(model);
    }
    holder.show();
    QApplication::processEvents();

    int32_t side = 0;
    const std::vector<bench::Variant> variants = {
        {"ShowSide",
         [&] {
             editor->dialog.ShowSide(side);
             QApplication::processEvents();
             side = 1 - side;
         }},
        {"editor's combo boxes",
         [&] {
             for (QStringListModel* model : editorModels) {
                 model->setStringList(texts);
             }
             QApplication::processEvents();
         }},
        {"plain",
         [&] {
             for (QStringListModel* model : models) {
                 model->setStringList(texts);
             }
             QApplication::processEvents();
         }},
    };
    const auto times = bench::RunInterleaved(variants, rounds, 5);
    bench::ReportRatio("ShowSide, Qt offscreen", "the fastest plain Qt fill of 12 combo boxes", 1.5,
                       bench::SpreadOf(bench::RatiosPerRound(times[0], times[2])));
    bench::ReportInformation("ShowSide, Qt offscreen", "the same fill of the editor's 12 unit combo boxes",
                             "", bench::SpreadOf(bench::RatiosPerRound(times[0], times[1])));
    for (std::size_t v = 0; v < variants.size(); ++v) {
        std::vector<double> milliseconds;
        for (double seconds : times[v]) {
            milliseconds.push_back(seconds * 1000 / 5);
        }
        bench::ReportInformation(variants[v].name + ", Qt offscreen", "-", "ms",
                                 bench::SpreadOf(milliseconds));
    }
    editor.reset();
    return 0;
}
