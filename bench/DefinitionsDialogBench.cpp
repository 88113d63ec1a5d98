// Benchmarks of opening the definitions dialogs, offscreen: the time from the command until the
// dialog is shown and painted, for the first opening (the dialog is built) and for later ones.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <memory>

#include "app/DefinitionsCommands.h"
#include "app/DialogBuilder.h"
#include "app/SpeciesDefinitionsDlg.h"
#include "definitions/CodeDefinitions.h"

namespace {

// Runs `command` and closes its modal dialog with OK once the dialog is shown and painted.
template <typename Command>
void OpenAndConfirm(Command command) {
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->grab();
            dialog->accept();
        }
    });
    command();
}

// Every species row holds a list, so every box has text to show.
void FillLists(CodeDefinitions* definitions, int variant) {
    definitions->SetVariantIndex(variant);
    for (int row = 0; row < kSpeciesRowCount; ++row) definitions->SetSpeciesCodes(row, "abc,def,ghi");
    definitions->RebuildTables();
}

void BM_SpeciesDialogFirstOpening(benchmark::State& state) {
    CodeDefinitions definitions;
    for (auto _ : state) {
        FillLists(&definitions, 14);
        auto owner = std::make_unique<QWidget>();
        OpenAndConfirm([&] { EditSpeciesDefinitions(owner.get(), &definitions); });
    }
}
BENCHMARK(BM_SpeciesDialogFirstOpening)->Unit(benchmark::kMillisecond);

void BM_SpeciesDialogLaterOpening(benchmark::State& state) {
    CodeDefinitions definitions;
    QWidget owner;
    OpenAndConfirm([&] { EditSpeciesDefinitions(&owner, &definitions); });
    for (auto _ : state) {
        FillLists(&definitions, 14);
        OpenAndConfirm([&] { EditSpeciesDefinitions(&owner, &definitions); });
    }
}
BENCHMARK(BM_SpeciesDialogLaterOpening)->Unit(benchmark::kMillisecond);

void BM_SpeciesDialogVariantPick(benchmark::State& state) {
    CSpeciesDefinitionsDlg dialog;
    dialog.show();
    auto* variants = FindControl<QComboBox>(&dialog, 1017);
    int variant = 14;
    for (auto _ : state) {
        variant = variant == 14 ? 5 : 14;
        variants->setCurrentIndex(variant);
    }
}
BENCHMARK(BM_SpeciesDialogVariantPick)->Unit(benchmark::kMillisecond);

void BM_StatusDialogFirstOpening(benchmark::State& state) {
    CodeDefinitions definitions;
    for (auto _ : state) {
        auto owner = std::make_unique<QWidget>();
        OpenAndConfirm([&] { EditStatusDefinitions(owner.get(), &definitions); });
    }
}
BENCHMARK(BM_StatusDialogFirstOpening)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
