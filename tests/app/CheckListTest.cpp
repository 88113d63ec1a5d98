#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

#include "tests/app/AppTestSupport.h"
#include "tests/app/ScriptedPlatform.h"
#include "tests/support/TestForms.h"
#include "app/CheckListWindow.h"
#include "app/CheckResultsModel.h"
#include "app/MainFrame.h"
#include "app/PreviewModel.h"
#include "app/PreviewWindow.h"
#include "app/TallyformApp.h"
#include "app/TallyformView.h"
#include "engine/WholeFileCheck.h"

namespace {

using enum TreeAttribute;

// Eleven records after a header line; four fail: the DBH of lines 3 and 10 (the second with a quote
// in its text), the height of lines 4 and 12.
const QString kSeveralBad = QStringLiteral(TALLYFORM_TEST_DATA "/check/several-bad.csv");

}  // namespace

// The whole-file check in the desktop program: started from the preview or the Edit menu, run
// behind the progress indication, and its list of failing lines with the selected line, Copy and
// Save List.
class CheckListTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listsEveryFailingLineWithItsCounts();
    void sortsByLineAsNumbersAndByAttributeInFormOrder();
    void selectingAResultShowsItsLineAsTheFormCutsIt();
    void copyPutsTheSelectedRowsOnTheClipboard();
    void saveListWritesTheListAsCsv();
    void aCheckWithoutFailingLinesSaysAllConvert();
    void countsPastTheListingLimit();
    void cancelOfALongCheckListsNothing();
    void aRefusedCheckShowsItsMessageAsProcessWould();
    void helpAndEscapeWorkInTheList();
    void tabLeavesTheListsForEveryButtonInTurn();

private:
    CTallyformView* View() const { return app->view(); }
    CheckListWindow* List() const { return View()->checkListWindow(); }
    // The form on the view: plot, species, DBH and height of `input`; the tree numbers are a run's.
    void MapSeveralBad(const QString& input);
    // Presses the preview's Check Whole File.
    void CheckFromThePreview();
    QString ListCell(int row, int column) const { return List()->sortedModel()->index(row, column).data().toString(); }
    QList<int> ListedLines() const;
    void SelectListRows(std::initializer_list<int> rows);

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<CTallyformApp> app;
    std::unique_ptr<QTemporaryDir> dir;
};

void CheckListTest::init() {
    platform = std::make_unique<ScriptedPlatform>();
    dir = std::make_unique<QTemporaryDir>();
    app = std::make_unique<CTallyformApp>(platform.get());
    QVERIFY(app->InitInstance({}));
    QVERIFY(ShowActive(app->mainFrame()));
}

void CheckListTest::cleanup() {
    app.reset();
    platform.reset();
    dir.reset();
}

void CheckListTest::MapSeveralBad(const QString& input) {
    FormSettings form = DelimitedForm(PathFromQString(input), {}, {PlotId, TreeId, SpeciesCode, Dbh, Height}, 1);
    form.row(TreeId) = {};
    View()->settings() = form;
    View()->ShowForm();
    View()->UpdateControls();
}

void CheckListTest::CheckFromThePreview() {
    app->mainFrame()->action(kPreviewCommand)->trigger();
    QVERIFY(View()->previewWindow() != nullptr);
    platform->Clear();
    View()->previewWindow()->checkButton()->click();
}

QList<int> CheckListTest::ListedLines() const {
    QList<int> lines;
    for (int row = 0; row < List()->sortedModel()->rowCount(); ++row) lines << ListCell(row, CheckResultsModel::LineColumn).toInt();
    return lines;
}

void CheckListTest::SelectListRows(std::initializer_list<int> rows) {
    QItemSelectionModel* selection = List()->list()->selectionModel();
    selection->clearSelection();
    for (int row : rows) {
        selection->select(List()->sortedModel()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void CheckListTest::listsEveryFailingLineWithItsCounts() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();

    // The Done box is the check's own message, after the warning sound, as Process shows its box.
    TreeDataConverter converter;
    CheckReport expected;
    const ProcessMessage message = RunCheckCommand(View()->settings(), &converter, &expected);
    QCOMPARE(platform->events, (QStringList{"beep", QStringLiteral("message %1: %2").arg(TextToQString(message.title),
                                                                                      TextToQString(message.text))}));
    QCOMPARE(platform->messages[0].icon, message.icon);
    QCOMPARE(platform->messages[0].helpTopic, QStringLiteral("whole-file-check"));

    QVERIFY(List() != nullptr && List()->isVisible());
    QCOMPARE(List()->windowTitle(), QStringLiteral("Whole-File Check"));
    QCOMPARE(ListedLines(), (QList<int>{3, 4, 10, 12}));
    const QStringList first = {ListCell(0, 0), ListCell(0, 1), ListCell(0, 2), ListCell(0, 3)};
    QCOMPARE(first, (QStringList{"3", "dbh", "1234.5", "error processing dbh"}));
    QCOMPARE(ListCell(2, CheckResultsModel::FieldTextColumn), QStringLiteral("2000\"x"));
    QCOMPARE(ListCell(3, CheckResultsModel::MessageColumn), QStringLiteral("error processing height"));
    QCOMPARE(List()->counts()->text(), QStringLiteral("several-bad.csv: 4 of 11 records would fail.\n"
                                                      "By attribute: dbh: 2, height: 2"));
    // The check wrote nothing and needed no output file.
    QVERIFY(View()->settings().outputFileName.empty());

    // The Edit menu's item runs the same check.
    platform->Clear();
    app->mainFrame()->action(kCheckWholeFileCommand)->trigger();
    QCOMPARE(platform->events.size(), 2);
    QCOMPARE(ListedLines(), (QList<int>{3, 4, 10, 12}));
}

void CheckListTest::sortsByLineAsNumbersAndByAttributeInFormOrder() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    QTableView* list = List()->list();
    list->sortByColumn(CheckResultsModel::LineColumn, Qt::DescendingOrder);
    QCOMPARE(ListedLines(), (QList<int>{12, 10, 4, 3}));  // 10 after 12: numbers, not texts
    list->sortByColumn(CheckResultsModel::AttributeColumn, Qt::AscendingOrder);
    QCOMPARE(ListedLines(), (QList<int>{3, 10, 4, 12}));  // dbh before height, each in line order
    list->sortByColumn(CheckResultsModel::AttributeColumn, Qt::DescendingOrder);
    QCOMPARE(ListedLines(), (QList<int>{12, 4, 10, 3}));
    list->sortByColumn(CheckResultsModel::FieldTextColumn, Qt::AscendingOrder);
    QCOMPARE(ListCell(0, CheckResultsModel::FieldTextColumn), QStringLiteral("1041"));
    // A click on a column's title sorts by it.
    QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(list->horizontalHeader()->sectionViewportPosition(CheckResultsModel::LineColumn) + 4, 4));
    QCOMPARE(list->horizontalHeader()->sortIndicatorSection(), int(CheckResultsModel::LineColumn));
    QCOMPARE(ListedLines().size(), 4);
}

void CheckListTest::selectingAResultShowsItsLineAsTheFormCutsIt() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    const PreviewModel* line = List()->lineModel();
    // The first result is selected at once.
    QCOMPARE(line->rowCount(), 1);
    QCOMPARE(line->preview().rows[0].lineNumber, 3);

    List()->list()->setCurrentIndex(List()->sortedModel()->index(2, 0));
    QCOMPARE(line->rowCount(), 1);
    const PreviewRow& row = line->preview().rows[0];
    QCOMPARE(row.lineNumber, 10);
    QVERIFY(row.failed);
    QCOMPARE(row.failedAttribute, Slot(Dbh));
    QCOMPARE(line->index(0, line->ColumnOfAttribute(Dbh)).data().toString(), QStringLiteral("2000\"x"));
    QCOMPARE(line->index(0, line->ColumnOfAttribute(SpeciesCode)).data().toString(), QStringLiteral("WH"));
    QCOMPARE(line->index(0, line->recordColumn()).data().toString(), QStringLiteral("error processing dbh"));
    QVERIFY(line->index(0, line->ColumnOfAttribute(Dbh)).data(PreviewModel::AttributeFailsRole).toBool());
    QCOMPARE(List()->lineLabel()->text(), QStringLiteral("Line 10, as the form cuts it:"));

    // The line is read again as the check read it, whatever the form says since.
    View()->settings().row(Dbh).fieldNumber = 5;
    List()->list()->setCurrentIndex(List()->sortedModel()->index(0, 0));
    QCOMPARE(List()->lineModel()->preview().rows[0].fieldTexts[Slot(Dbh)], std::string("1234.5"));

    // A file that changed since the check no longer holds the line.
    const QString shorter = WriteTextFile(dir->filePath("shorter.csv"), ReadTextFile(kSeveralBad));
    MapSeveralBad(shorter);
    CheckFromThePreview();
    WriteTextFile(shorter, "plot,tree,species,dbh,height\r\n7,1,DF,12.3,87\r\n");
    List()->list()->setCurrentIndex(List()->sortedModel()->index(3, 0));
    QCOMPARE(line->rowCount(), 0);
    QVERIFY(List()->lineLabel()->text().startsWith(QStringLiteral("Line 12 is no longer")));
}

void CheckListTest::copyPutsTheSelectedRowsOnTheClipboard() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    List()->list()->sortByColumn(CheckResultsModel::AttributeColumn, Qt::AscendingOrder);
    SelectListRows({1, 0});
    List()->copyButton()->click();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("3\tdbh\t1234.5\terror processing dbh\n10\tdbh\t2000\"x\terror processing dbh\n"));

    // Ctrl+C in the list does the same.
    SelectListRows({3});
    QTest::keyClick(List()->list(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12\theight\t5000\terror processing height\n"));
}

void CheckListTest::saveListWritesTheListAsCsv() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    List()->list()->sortByColumn(CheckResultsModel::LineColumn, Qt::DescendingOrder);
    const QString path = dir->filePath("failing.csv");
    WriteTextFile(path, "an older list\r\n");
    platform->Clear();
    platform->fileAnswers = {path};
    List()->saveButton()->click();
    QCOMPARE(platform->events, QStringList{"save Save List"});
    QCOMPARE(platform->fileDialogs[0].defaultExtension, QStringLiteral("csv"));
    QVERIFY(platform->fileDialogs[0].confirmReplace);
    QCOMPARE(ReadTextFile(path), QByteArray("Line,Attribute,Field text,Message\r\n"
                                            "12,height,5000,error processing height\r\n"
                                            "10,dbh,\"2000\"\"x\",error processing dbh\r\n"
                                            "4,height,1041,error processing height\r\n"
                                            "3,dbh,1234.5,error processing dbh\r\n"));
    QCOMPARE(FolderNames(dir->path()), (std::vector<std::string>{"failing.csv"}));

    // A folder that is not there: the message says so, nothing is written.
    platform->Clear();
    platform->fileAnswers = {dir->filePath("gone/failing.csv")};
    List()->saveButton()->click();
    QCOMPARE(platform->events.size(), 2);
    QCOMPARE(platform->messages[0].text, QStringLiteral("The list could not be saved."));
    QVERIFY(platform->messages[0].informativeText.contains(QStringLiteral("gone/failing.csv")));
    QCOMPARE(platform->messages[0].title, QStringLiteral("Error"));

    // Cancel in the dialog writes nothing.
    platform->Clear();
    List()->saveButton()->click();
    QCOMPARE(platform->events, QStringList{"save Save List"});
    QCOMPARE(FolderNames(dir->path()), (std::vector<std::string>{"failing.csv"}));
}

void CheckListTest::aCheckWithoutFailingLinesSaysAllConvert() {
    QVERIFY(View()->LoadSettingsFile(ExamplePath("inventory.fmt")));
    EditOf(View()->form(), kInputFileNameEdit)->setText(ExamplePath("inventory.csv"));
    CheckFromThePreview();
    QCOMPARE(List()->sortedModel()->rowCount(), 0);
    QCOMPARE(List()->counts()->text(), QStringLiteral("inventory.csv: All 48 records convert."));
    QCOMPARE(List()->lineModel()->rowCount(), 0);
    QVERIFY(List()->lineLabel()->text().isEmpty());
}

void CheckListTest::countsPastTheListingLimit() {
    const DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    QByteArray content = "plot,tree,species,dbh,height\r\n";
    for (int line = 0; line < 1003; ++line) content += "1,1,DF,2000,10\r\n";
    content += "1,1,DF,20,5000\r\n";
    MapSeveralBad(WriteTextFile(dir->filePath("many.csv"), content));
    CheckFromThePreview();
    QCOMPARE(List()->sortedModel()->rowCount(), 1000);
    const QStringList counts = List()->counts()->text().split(QLatin1Char('\n'));
    QCOMPARE(counts.size(), 3);
    // Counts as the progress window writes them, in the user's locale, in the Done box too.
    QCOMPARE(counts[0], QStringLiteral("many.csv: 1,004 of 1,004 records would fail (the first 1,000 are listed)."));
    QCOMPARE(counts[1], QStringLiteral("By attribute, among the 1,000 listed: dbh: 1,000"));
    QCOMPARE(counts[2], QStringLiteral("4 more fail and are not listed."));
    QCOMPARE(platform->messages.back().text, QStringLiteral("1,004 of 1,004 records would fail (the first 1,000 are listed)"));
}

void CheckListTest::cancelOfALongCheckListsNothing() {
    QByteArray content;
    const int lines = 2000000;
    content.reserve(lines * 9);
    for (int line = 0; line < lines; ++line) content += "93,10.5\r\n";
    const QString large = WriteTextFile(dir->filePath("large.csv"), content);
    View()->settings() = DelimitedForm(PathFromQString(large), {}, {SpeciesCode, Dbh});
    View()->ShowForm();
    View()->SetProgressDelay(0);
    platform->onProgress = [this](const ProgressReport&) {
        platform->onProgress = nullptr;
        platform->PressCancel();
    };
    app->mainFrame()->action(kCheckWholeFileCommand)->trigger();
    QCOMPARE(platform->events.mid(0, 4), (QStringList{"progress Checking", "cancel", "progress closed", "beep"}));
    QCOMPARE(platform->events.size(), 5);
    QVERIFY(platform->progress[0].text.startsWith(QStringLiteral("Records checked: ")));
    QVERIFY(List() == nullptr);
    QVERIFY(!View()->processing());
    QCOMPARE(FolderNames(dir->path()), (std::vector<std::string>{"large.csv"}));
}

void CheckListTest::aRefusedCheckShowsItsMessageAsProcessWould() {
    struct Case {
        const char* what;
        void (*change)(FormSettings*);
        const char* box;
    };
    const Case cases[] = {
        {"no input file", [](FormSettings* f) { f->inputFileName.clear(); },
         "message Missing Info: Input Data File Name required."},
        {"a position of 0", [](FormSettings* f) { f->row(Height).fieldNumber = 0; },
         "message Error: Zero is not a legal field or column value."},
        {"begin after end", [](FormSettings* f) {
             f->inputFormat = ColumnFormatted;
             for (int slot = 0; slot < kAttributeCount; ++slot) {
                 if (f->rows[slot].include != 0) f->rows[slot] = {1, 0, 1, 1};
             }
             f->row(Dbh) = {1, 0, 12, 11};
         },
         "message Error: End Column must be larger than Begin Column."},
    };
    for (const Case& c : cases) {
        MapSeveralBad(kSeveralBad);
        c.change(&View()->settings());
        View()->ShowForm();
        platform->Clear();
        app->mainFrame()->action(kCheckWholeFileCommand)->trigger();
        QVERIFY2(platform->events == (QStringList{"beep", c.box}), c.what);
        QCOMPARE(platform->messages[0].helpTopic, QStringLiteral("process"));
        QVERIFY2(List() == nullptr, c.what);
    }
}

void CheckListTest::helpAndEscapeWorkInTheList() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    QVERIFY(ShowActive(List()));
    List()->list()->setFocus();
    platform->Clear();
    QTest::keyClick(List()->list(), Qt::Key_F1);
    List()->saveButton()->setFocus();
    QTest::keyClick(List()->saveButton(), Qt::Key_F1);
    QCOMPARE(platform->helpTopics, (QStringList{"whole-file-check", "check-copy-save"}));
    QTest::keyClick(List()->list(), Qt::Key_Escape);
    QVERIFY(!List()->isVisible());
}

void CheckListTest::tabLeavesTheListsForEveryButtonInTurn() {
    MapSeveralBad(kSeveralBad);
    CheckFromThePreview();
    QVERIFY(ShowActive(List()));
    QTableView* list = List()->list();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);  // the arrow keys move the selection
    const QModelIndex selected = list->currentIndex();
    QCOMPARE(selected.row(), 1);
    QStringList visited;
    for (int press = 0; press < 5; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        auto* button = qobject_cast<QPushButton*>(focused);
        visited << (button != nullptr         ? button->text()
                    : focused == list         ? QStringLiteral("list")
                    : focused == List()->lineTable() ? QStringLiteral("line")
                                              : QStringLiteral("other"));
    }
    QCOMPARE(visited, (QStringList{"line", "&Copy", "&Save List...", "C&lose", "list"}));
    QCOMPARE(list->currentIndex(), selected);  // Tab moved no selection
    QTest::keyClick(list, Qt::Key_L, Qt::AltModifier);  // Close's access key
    QTRY_VERIFY(!List()->isVisible());
}

QTEST_MAIN(CheckListTest)
#include "CheckListTest.moc"
