#include <QDir>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

#include "tests/app/AppTestSupport.h"
#include "tests/app/ScriptedPlatform.h"
#include "app/MainFrame.h"
#include "app/PreviewModel.h"
#include "app/PreviewWindow.h"
#include "app/TallyformApp.h"
#include "app/TallyformView.h"

namespace {

using enum TreeAttribute;

const QString kDone = QStringLiteral("message Done:    Processing Complete                 ");
const QString kCancelled = QStringLiteral("message Tallyform: Processing cancelled.");

}  // namespace

// Process off the user-interface thread: Cancel, an input that never comes, the refusals and the
// faults of a run, and closing the program during one. On the whole application, with the scripted
// platform.
class ProcessRunTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cancelKeepsTheOldOutputByteForByte();
    void cancelEndsARunThatWaitsOnAnInputThatNeverComes();
    void closingTheWindowDuringARunCancelsItFirst();
    void exitDuringARunCancelsItFirst();
    void theFormStartsNothingDuringARun();

    void outputThatNamesTheOpenSettingsFileIsRefused_data();
    void outputThatNamesTheOpenSettingsFileIsRefused();
    void aWorkbookIsProcessedAsItsCsv();
    void theDoneBoxWritesCountsAsTheProgressWindowDoes();
    void anInputWithoutRecordsIsDoneWithAWarning();
    void anExceptionInTheRunGivesAnErrorBoxAndTheProgramGoesOn_data();
    void anExceptionInTheRunGivesAnErrorBoxAndTheProgramGoesOn();

private:
    CTallyformView* View() const { return app->view(); }
    // Maps species to field 1 and DBH to field 2 of a delimited input, with the two file names.
    void MapDelimited(const QString& input, const QString& output);
    void Process() { ButtonOf(View()->form(), kProcessButton)->click(); }
    // An output file left by an earlier run; returns its path.
    QString OldOutput();
    // Maps an input of two million trees, long enough to cancel, onto the old output, with the
    // progress shown at once; returns the old output's bytes.
    QByteArray MapLargeRun();
    // Does `act` once, as soon as the run has written records.
    void OnceRecordsWritten(std::function<void()> act);
    // The names in the test's folder besides `kept`: temporary files a run left.
    QStringList Leftovers(const QStringList& kept) const;

    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<CTallyformApp> app;
    std::unique_ptr<QTemporaryDir> dir;
};

void ProcessRunTest::init() {
    platform = std::make_unique<ScriptedPlatform>();
    dir = std::make_unique<QTemporaryDir>();
    app = std::make_unique<CTallyformApp>(platform.get());
    QVERIFY(app->InitInstance({}));
    QVERIFY(ShowActive(app->mainFrame()));
}

void ProcessRunTest::cleanup() {
    app.reset();
    platform.reset();
    dir.reset();
}

void ProcessRunTest::MapDelimited(const QString& input, const QString& output) {
    EditOf(View()->form(), kInputFileNameEdit)->setText(input);
    EditOf(View()->form(), kOutputFileNameEdit)->setText(output);
    ButtonOf(View()->form(), kDelimitedRadio)->click();
    EditOf(View()->form(), RowIds(SpeciesCode).fieldEdit)->setText("1");
    EditOf(View()->form(), RowIds(Dbh).fieldEdit)->setText("2");
    platform->Clear();
}

QString ProcessRunTest::OldOutput() {
    return WriteTextFile(dir->filePath("old.grm"), "   1  11.00001DF 12.3                           0\r\n");
}

QByteArray ProcessRunTest::MapLargeRun() {
    QByteArray content;
    const int lines = 2000000;
    content.reserve(lines * 9);
    for (int line = 0; line < lines; ++line) content += "93,10.5\r\n";
    MapDelimited(WriteTextFile(dir->filePath("large.csv"), content), OldOutput());
    View()->SetProgressDelay(0);
    return ReadTextFile(dir->filePath("old.grm"));
}

void ProcessRunTest::OnceRecordsWritten(std::function<void()> act) {
    platform->onProgress = [platform = platform.get(), act](const ProgressReport& report) {
        if (report.records == 0) return;
        const std::function<void()> once = act;  // this closure is gone once it is cleared
        platform->onProgress = nullptr;
        once();
    };
}

QStringList ProcessRunTest::Leftovers(const QStringList& kept) const {
    QStringList names = QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : kept) names.removeAll(name);
    return names;
}

void ProcessRunTest::cancelKeepsTheOldOutputByteForByte() {
    const QByteArray before = MapLargeRun();
    OnceRecordsWritten([this] { platform->PressCancel(); });
    Process();
    QCOMPARE(platform->events, (QStringList{"progress Processing", "cancel", "progress closed", "beep", kCancelled}));
    QCOMPARE(platform->messages[0].icon, MessageIcon::Information);
    QVERIFY(platform->messages[0].informativeText.isEmpty());
    QVERIFY(platform->progress.back().percent >= 0);  // a file's size is known
    QCOMPARE(ReadTextFile(dir->filePath("old.grm")), before);
    QCOMPARE(Leftovers({"large.csv", "old.grm"}), QStringList());
    QVERIFY(!View()->processing());
}

void ProcessRunTest::cancelEndsARunThatWaitsOnAnInputThatNeverComes() {
    // A named pipe nobody writes to: opening it waits for ever.
    const QString fifo = dir->filePath("never.csv");
    QCOMPARE(mkfifo(qPrintable(fifo), 0600), 0);
    const QString output = OldOutput();
    const QByteArray before = ReadTextFile(output);
    MapDelimited(fifo, output);
    View()->SetProgressDelay(50);
    // The program stays responsive while the run waits: timers fire, and the window shows with no
    // record yet, of an input whose size is unknown.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    platform->onProgress = [this, &ticks](const ProgressReport& report) {
        QCOMPARE(report.records, 0L);
        QCOMPARE(report.percent, -1);
        QTimer::singleShot(200, [this, &ticks] {
            QVERIFY(ticks >= 5);
            platform->PressCancel();
        });
    };
    QElapsedTimer clock;
    clock.start();
    Process();
    QCOMPARE(platform->events, (QStringList{"progress Processing", "cancel", "progress closed", "beep", kCancelled}));
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(ReadTextFile(output), before);
    QCOMPARE(Leftovers({"never.csv", "old.grm"}), QStringList());
}

void ProcessRunTest::closingTheWindowDuringARunCancelsItFirst() {
    const QByteArray before = MapLargeRun();
    bool closedAtOnce = true;
    OnceRecordsWritten([this, &closedAtOnce] { closedAtOnce = app->mainFrame()->close(); });
    Process();
    QVERIFY(!closedAtOnce);  // the window waited for the run to end
    QCOMPARE(platform->events, (QStringList{"progress Processing", "progress closed", "beep", kCancelled}));
    QVERIFY(!app->mainFrame()->isVisible());
    QCOMPARE(ReadTextFile(dir->filePath("old.grm")), before);
    QCOMPARE(Leftovers({"large.csv", "old.grm"}), QStringList());
}

void ProcessRunTest::exitDuringARunCancelsItFirst() {
    const QByteArray before = MapLargeRun();
    OnceRecordsWritten([this] { app->mainFrame()->OnCommand(kAppExitCommand); });
    platform->messageAnswers = {MessageAnswer::Ok, MessageAnswer::No};
    Process();
    // Exit asks its question once the run has ended and its message has been read.
    QCOMPARE(platform->events, (QStringList{"progress Processing", "progress closed", "beep", kCancelled,
                                            "message Tallyform: Save current settings and definitions?"}));
    QVERIFY(!app->mainFrame()->isVisible());
    QCOMPARE(ReadTextFile(dir->filePath("old.grm")), before);
}

void ProcessRunTest::theFormStartsNothingDuringARun() {
    MapLargeRun();
    app->mainFrame()->OnCommand(kPreviewCommand);
    QSignalSpy previewRefreshes(View()->previewWindow()->model(), &QAbstractItemModel::modelReset);
    OnceRecordsWritten([this] {
        // The input name edit loses the focus to the progress window; a menu command arrives.
        QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(EditOf(View()->form(), kInputFileNameEdit), &focusOut);
        app->mainFrame()->OnCommand(kFileNewCommand);
        platform->PressCancel();
    });
    Process();
    QCOMPARE(platform->events, (QStringList{"progress Processing", "cancel", "progress closed", "beep", kCancelled}));
    // The preview was refreshed once, as Process began, and New did nothing.
    QCOMPARE(previewRefreshes.count(), 1);
    QCOMPARE(View()->settings().inputFormat, int(Delimited));
}

void ProcessRunTest::outputThatNamesTheOpenSettingsFileIsRefused_data() {
    QTest::addColumn<QString>("output");  // the settings file's name, or a link to it
    QTest::newRow("the settings file") << "stand.fmt";
    QTest::newRow("a symbolic link to it") << "link.grm";
    QTest::newRow("a hard link to it") << "hard.grm";
}

void ProcessRunTest::outputThatNamesTheOpenSettingsFileIsRefused() {
    QFETCH(QString, output);
    const QString settings = dir->filePath("stand.fmt");
    QVERIFY(QFile::copy(ExamplePath("inventory.fmt"), settings));
    QVERIFY(QFile::link(settings, dir->filePath("link.grm")));
    QCOMPARE(::link(qPrintable(settings), qPrintable(dir->filePath("hard.grm"))), 0);
    const QByteArray before = ReadTextFile(settings);
    QVERIFY(View()->LoadSettingsFile(settings));
    MapDelimited(ExamplePath("inventory.csv"), dir->filePath(output));
    Process();
    QCOMPARE(platform->events,
             (QStringList{"beep",
                          "message Error: The Output File Name names the open settings file. Choose another "
                          "output file."}));
    QCOMPARE(platform->messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(ReadTextFile(settings), before);

    // Any other output is written as ever.
    platform->Clear();
    EditOf(View()->form(), kOutputFileNameEdit)->setText(dir->filePath("stand.grm"));
    Process();
    QCOMPARE(platform->events, (QStringList{"beep", kDone}));
    QCOMPARE(ReadTextFile(settings), before);
}

void ProcessRunTest::aWorkbookIsProcessedAsItsCsv() {
    const QString data = QStringLiteral(TALLYFORM_TEST_DATA "/");
    QVERIFY(View()->LoadSettingsFile(data + "region-a.fmt"));
    EditOf(View()->form(), kInputFileNameEdit)->setText(data + "region-a.csv");
    EditOf(View()->form(), kOutputFileNameEdit)->setText(dir->filePath("csv.grm"));
    Process();
    QCOMPARE(platform->messages.size(), size_t(1));
    const QString summary = platform->messages[0].informativeText;
    for (const char* name : {"region-a.xlsx", "region-a.ods"}) {
        platform->Clear();
        EditOf(View()->form(), kInputFileNameEdit)->setText(data + "workbooks/" + name);
        EditOf(View()->form(), kOutputFileNameEdit)->setText(dir->filePath("workbook.grm"));
        Process();
        QCOMPARE(platform->events, (QStringList{"beep", kDone}));
        // The Done box names the sheet read, then says what the CSV's does.
        QCOMPARE(platform->messages[0].informativeText, "Sheet read: region-a\n" + summary);
        QCOMPARE(ReadTextFile(dir->filePath("workbook.grm")), ReadTextFile(dir->filePath("csv.grm")));
    }

    // By columns a workbook is refused, and the output stays as it was.
    const QByteArray before = ReadTextFile(dir->filePath("workbook.grm"));
    platform->Clear();
    ButtonOf(View()->form(), kColumnFormattedRadio)->click();
    Process();
    QCOMPARE(platform->events,
             (QStringList{"beep", "message Error: A spreadsheet can be read only as a Comma/Tab Delimited File."}));
    QCOMPARE(platform->messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(ReadTextFile(dir->filePath("workbook.grm")), before);
}

void ProcessRunTest::theDoneBoxWritesCountsAsTheProgressWindowDoes() {
    const DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    QByteArray content;
    for (int line = 0; line < 12345; ++line) content += "93,10.5\r\n";
    MapDelimited(WriteTextFile(dir->filePath("trees.csv"), content), dir->filePath("trees.grm"));
    View()->SetProgressDelay(0);
    Process();
    QVERIFY(!platform->progress.empty());
    for (const ProgressReport& report : platform->progress) {
        QVERIFY2(report.text.contains(QLocale().toString(static_cast<qlonglong>(report.records))),
                 qPrintable(report.text));
    }
    QCOMPARE(platform->messages.size(), size_t(1));
    const QString summary = platform->messages[0].informativeText;
    QVERIFY2(summary.contains(QStringLiteral("Records written: 12,345\n")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("Species: 93 12,345")), qPrintable(summary));
    QVERIFY(platform->messages[0].detailedText.contains(QStringLiteral("Records written: 12,345\n")));
}

void ProcessRunTest::anInputWithoutRecordsIsDoneWithAWarning() {
    MapDelimited(WriteTextFile(dir->filePath("header.csv"), "species,dbh\r\n"), dir->filePath("out.grm"));
    ButtonOf(View()->form(), kHasHeaderBox)->click();
    EditOf(View()->form(), kHeaderLineCountEdit)->setText("1");
    Process();
    QCOMPARE(platform->events, (QStringList{"beep", kDone}));
    QVERIFY2(platform->messages[0].informativeText.startsWith(
                 QStringLiteral("Warning: the input holds no records (1 header line).\n\n")),
             qPrintable(platform->messages[0].informativeText));
}

void ProcessRunTest::anExceptionInTheRunGivesAnErrorBoxAndTheProgramGoesOn_data() {
    QTest::addColumn<int>("fault");  // 0: out of memory, 1: a standard exception, 2: anything else
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");
    QTest::newRow("out of memory") << 0 << "There was not enough memory to finish the command."
                                   << "The command was stopped. Close other programs and try again.";
    QTest::newRow("a standard exception") << 1 << "The command was stopped by an unexpected fault."
                                          << "the converter broke";
    QTest::newRow("anything else") << 2 << "The command was stopped by an unexpected fault."
                                   << "";
}

void ProcessRunTest::anExceptionInTheRunGivesAnErrorBoxAndTheProgramGoesOn() {
    QFETCH(int, fault);
    QFETCH(QString, text);
    QFETCH(QString, detail);
    const QString input = WriteTextFile(dir->filePath("in.csv"), "DF,12.5\r\n");
    MapDelimited(input, dir->filePath("out.grm"));
    // The run meets the fault on the worker, once the conversion has run.
    View()->SetProcessCommand(
        [fault](const FormSettings& form, TreeDataConverter* converter, const std::string& path) -> ProcessMessage {
            RunProcessCommand(form, converter, path);
            if (fault == 0) throw std::bad_alloc();
            if (fault == 1) throw std::runtime_error("the converter broke");
            throw 42;
        });
    Process();
    QCOMPARE(platform->events, (QStringList{"beep", "message Error: " + text}));
    QCOMPARE(platform->messages[0].informativeText, detail);
    QCOMPARE(platform->messages[0].title, QStringLiteral("Error"));
    QCOMPARE(platform->messages[0].icon, MessageIcon::Stop);
    QVERIFY(!View()->processing());
    QCOMPARE(EditOf(View()->form(), kInputFileNameEdit)->text(), input);
    QCOMPARE(View()->settings().row(Dbh).fieldNumber, 2);

    // The program goes on: the next run works.
    View()->SetProcessCommand(RunProcessCommand);
    platform->Clear();
    Process();
    QCOMPARE(platform->events, (QStringList{"beep", kDone}));
    QCOMPARE(ReadTextFile(dir->filePath("out.grm")).count('\n'), 1);
}

QTEST_MAIN(ProcessRunTest)
#include "ProcessRunTest.moc"
