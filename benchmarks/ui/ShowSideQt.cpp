// ShowSide on catalogues of 10,000 records each, with the editor in its Qt window (run with
// QT_QPA_PLATFORM=offscreen), beside the fastest plain Qt fill of twelve combo boxes with the same names
// that we could write: the names converted to one QStringList beforehand, shared by twelve string list
// models through setStringList. Each variant ends by letting Qt process its pending events (layout and
// painting of the shown window). Goal: at most 1.5. Rounds interleaved; see benchmarks/support/Rounds.h.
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
                       bench::SpreadOf(bench::RatiosPerRound(times[0], times[1])));
    editor.reset();
    return 0;
}
