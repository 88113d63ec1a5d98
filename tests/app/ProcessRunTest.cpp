#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>

#include "AppTestSupport.h"
#include "ScriptedPlatform.h"
#include "app/MainFrame.h"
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

    void outputThatNamesTheOpenSettingsFileIsRefused_data();
    void outputThatNamesTheOpenSettingsFileIsRefused();
    void anExceptionInTheRunGivesAnErrorBoxAndTheProgramGoesOn_data();
    void anExceptionInTheRunGivesAnErrorBoxAndTheProgramGoesOn();

private:
    CTallyformView* View() const { return app->view(); }
    // Maps species to field 1 and DBH to field 2 of a delimited input, with the two file names.
    void MapDelimited(const QString& input, const QString& output);
    void Process() { ButtonOf(View()->form(), kProcessButton)->click(); }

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
             (QStringList{"beep", "message Error: The Output File Name names the open settings file. Choose another "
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

void ProcessRunTest::anExceptionInTheRunGivesAnErrorBoxAndTheProgramGoesOn_data() {
    QTest::addColumn<int>("fault");  // 0: out of memory, 1: a standard exception, 2: anything else
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");
    QTest::newRow("out of memory") << 0 << "There was not enough memory to finish the command."
                                   << "The command was stopped. Close other programs and try again.";
    QTest::newRow("a standard exception") << 1 << "The command was stopped by an unexpected fault."
                                          << "the converter broke";
    QTest::newRow("anything else") << 2 << "The command was stopped by an unexpected fault." << "";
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
