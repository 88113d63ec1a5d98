/*
 * Runs the commands that open, save, clear, renew and leave a settings document, and checks the
 * form, the caption, the remembered path and the files on disk. A test queues the user's answers
 * in the scripted platform, sends a command to the main frame and then compares the recorded
 * dialogs and messages. The caption and the remembered path are separate state: a cancelled file
 * dialog empties the path while the caption keeps the name. The application is started by the
 * tests and not by init, since some need a command-line argument or files prepared first.
 */
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWindow>

#include <fstream>
#include <memory>

#include "tests/app/AppTestSupport.h"
#include "tests/app/ScriptedPlatform.h"
#include "app/MainFrame.h"
#include "app/TallyformApp.h"
#include "app/TallyformDoc.h"
#include "app/TallyformView.h"
#include "settings/Responses.h"

namespace {

using enum TreeAttribute;

// Compared character for character, so the spaces around the words belong to the expected text.
const QString kInvalidSettings = QStringLiteral("        Invalid settings file               ");

}  // namespace

// The settings document commands and the window title, on the whole application.
class DocumentCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsUntitledWithTheFormAtItsDefaults();
    void openLoadsTheFileAndNamesTheWindow();
    void cancelledOpenForgetsThePathButKeepsTheTitle();
    void rejectedFileChangesNothingAndIsNeverWritten();
    void saveWritesTheRememberedFileWithTheFormAsTyped();
    void saveAsAsksForANameAndCancelKeepsTheTitle();
    void failedSaveIsReportedAndKeepsTheTitle();
    void clearAllResetsOnlyTheRows();
    void newStartsAFreshSet();
    // Qt Test finds the rows for a test by the _data suffix and runs the test once per row, with
    // init and cleanup around each.
    void exitAsksAndEndsOnlyWhenDone_data();
    void exitAsksAndEndsOnlyWhenDone();
    void commandLineFileIsOpenedAsSettings();
    void namesThatAreNotUtf8OpenAndSave();
    void anExceptionStopsTheCommandAndTheProgramGoesOn();
    void startUpMessagesComeOnceTheWindowShowsTheFile();

private:
    void Start(const QStringList& arguments = {});
    QWidget* Form() const { return app->view()->form(); }
    QString Caption() const { return app->mainFrame()->windowTitle(); }
    QString CopyExample(const QString& name);

    // Handed to the application as a raw pointer, so it must live longer than the application.
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<CTallyformApp> app;
    std::unique_ptr<QTemporaryDir> dir;
};

void DocumentCommandsTest::init() {
    platform = std::make_unique<ScriptedPlatform>();
    dir = std::make_unique<QTemporaryDir>();
}

void DocumentCommandsTest::cleanup() {
    // Destroyed before the platform, which it still points to.
    app.reset();
    platform.reset();
    // Qt cannot remove names that are not valid UTF-8.
    std::filesystem::remove_all(PathFromQString(dir->path()));
    // Comes last because the line above still needs the folder's path.
    dir.reset();
}

void DocumentCommandsTest::Start(const QStringList& arguments) {
    // An assignment builds the new application before it destroys the old one. A test that starts
    // a second one therefore resets app first, or two would exist at once.
    app = std::make_unique<CTallyformApp>(platform.get());
    QVERIFY(app->InitInstance(arguments));
    QVERIFY(ShowActive(app->mainFrame()));
}

QString DocumentCommandsTest::CopyExample(const QString& name) {
    const QString path = dir->filePath(name);
    // Tests save over their settings file, so they get a copy and the example stays as it is.
    // QFile::copy does not replace an existing file, so the name must be new in the folder.
    QFile::copy(ExamplePath("inventory.fmt"), path);
    return path;
}

void DocumentCommandsTest::startsUntitledWithTheFormAtItsDefaults() {
    Start();
    QCOMPARE(Caption(), QStringLiteral("Untitled - Tallyform"));
    QVERIFY(app->mainFrame()->isVisible());
    QVERIFY(app->mainFrame()->findChildren<QToolBar*>().isEmpty());
    QVERIFY(app->mainFrame()->findChild<QStatusBar*>() == nullptr);
    // -1 means that no input format is chosen; neither radio button is then checked.
    QCOMPARE(app->view()->settings().inputFormat, -1);
    QCOMPARE(app->view()->converter().definitions().GetVariantIndex(), 12);
    QVERIFY(platform->events.isEmpty());
}

void DocumentCommandsTest::openLoadsTheFileAndNamesTheWindow() {
    Start();
    const QString path = CopyExample("stand.fmt");
    EditOf(Form(), kInputFileNameEdit)->setText("/data/kept.csv");
    // The queued answer stands for the file that the user picks in the dialog.
    platform->fileAnswers = {path};
    app->mainFrame()->OnCommand(kFileOpenCommand);
    QCOMPARE(platform->fileDialogs.size(), size_t(1));
    // A reference into the platform's record, so it is read before another command or Clear can
    // change that record.
    const FileDialogRequest& request = platform->fileDialogs[0];
    QCOMPARE(request.title, QStringLiteral("Open Format File"));
    QCOMPARE(request.filters[0].label, QStringLiteral("Tallyform (*.fmt)"));
    QCOMPARE(request.filters[0].pattern, QStringLiteral("*.fmt"));
    QCOMPARE(request.filters[1].label, QStringLiteral("All Files (*.*)"));
    QVERIFY(request.mustExist && request.defaultExtension.isEmpty());

    QCOMPARE(Caption(), QStringLiteral("stand.fmt - Tallyform"));
    QCOMPARE(app->view()->settingsPath(), path);
    QCOMPARE(app->view()->settingsFileName(), QStringLiteral("stand.fmt"));
    // The dbh is the sixth column of the example's data, hence field 6.
    QCOMPARE(EditOf(Form(), RowIds(Dbh).fieldEdit)->text(), QStringLiteral("6"));
    QVERIFY(ButtonOf(Form(), kDelimitedRadio)->isChecked());
    QVERIFY(app->view()->control(RowIds(Dbh).fieldEdit)->isEnabled());  // the rules ran
    // The species definitions are loaded from the same settings file as the form.
    QCOMPARE(app->view()->converter().definitions().GetSpeciesCodes(0), std::string("119"));
    QVERIFY(platform->messages.empty());
}

void DocumentCommandsTest::cancelledOpenForgetsThePathButKeepsTheTitle() {
    Start();
    const QString path = CopyExample("stand.fmt");
    // Answers are used up in order: the first Open gets the path, and the empty string makes the
    // second one a cancelled dialog.
    platform->fileAnswers = {path, QString()};
    app->mainFrame()->OnCommand(kFileOpenCommand);
    app->mainFrame()->OnCommand(kFileOpenCommand);  // cancelled
    QCOMPARE(Caption(), QStringLiteral("stand.fmt - Tallyform"));
    QVERIFY(app->view()->settingsPath().isEmpty());
    platform->Clear();
    app->mainFrame()->OnCommand(kFileSaveCommand);  // so Save asks for a name
    // The event is Save's file dialog. Had the path been kept, Save would have written stand.fmt
    // without asking.
    QCOMPARE(platform->events, QStringList{"save Settings File Name"});
}

void DocumentCommandsTest::rejectedFileChangesNothingAndIsNeverWritten() {
    Start();
    const QByteArray junk = "not a settings file\r\n";
    const QString path = WriteTextFile(dir->filePath("junk.fmt"), junk);
    app->view()->settings().row(PlotId).include = 1;
    // Puts the changed row into the controls as well. Save reads the form, so a setting that the
    // controls do not show would be overwritten by their old state.
    app->view()->ShowForm();
    platform->fileAnswers = {path};
    app->mainFrame()->OnCommand(kFileOpenCommand);
    QCOMPARE(platform->messages.size(), size_t(1));
    QCOMPARE(platform->messages[0].text, kInvalidSettings);
    QCOMPARE(platform->messages[0].title, QStringLiteral("File error"));
    QCOMPARE(platform->messages[0].icon, MessageIcon::Stop);
    QCOMPARE(platform->messages[0].helpTopic, QStringLiteral("settings-open"));
    QCOMPARE(Caption(), QStringLiteral("Untitled - Tallyform"));
    QVERIFY(app->view()->settingsPath().isEmpty());
    // The row still holds the value set before Open, so the rejected file did not reset the form
    // on its way.
    QCOMPARE(app->view()->settings().row(PlotId).include, 1);

    platform->Clear();
    app->mainFrame()->OnCommand(kFileSaveCommand);
    // The rejected path was not remembered, so Save asks for a name; the next check shows that the
    // junk file kept its bytes.
    QCOMPARE(platform->events, QStringList{"save Settings File Name"});
    QCOMPARE(ReadTextFile(path), junk);
}

void DocumentCommandsTest::saveWritesTheRememberedFileWithTheFormAsTyped() {
    Start();
    const QString path = CopyExample("stand.fmt");
    QVERIFY(app->view()->LoadSettingsFile(path));
    EditOf(Form(), RowIds(Dbh).fieldEdit)->setText("8");     // typed, read by Save
    EditOf(Form(), RowIds(PlotId).fieldEdit)->setText("x");  // fails, Save goes on
    platform->Clear();
    app->mainFrame()->OnCommand(kFileSaveCommand);
    QCOMPARE(platform->events, QStringList{"message Tallyform: Please enter an integer."});
    // The line ends on both sides make this match a whole line, so a longer row such as 11,8,0,0,0
    // cannot pass for it. The 8 is the field number typed above.
    QVERIFY(ReadTextFile(path).contains("\r\n1,8,0,0,0\r\n"));
    QCOMPARE(Caption(), QStringLiteral("stand.fmt - Tallyform"));

    // What was saved opens again as it was saved.
    app->mainFrame()->OnCommand(kFileNewCommand);
    // New has just emptied the form and the definitions, so the 8 and the 119 checked next can
    // come only from the saved file.
    QVERIFY(app->view()->LoadSettingsFile(path));
    QCOMPARE(app->view()->settings().row(Dbh).fieldNumber, 8);
    QCOMPARE(app->view()->converter().definitions().GetSpeciesCodes(0), std::string("119"));
}

void DocumentCommandsTest::saveAsAsksForANameAndCancelKeepsTheTitle() {
    Start();
    const QString first = dir->filePath("first.fmt");
    // Only one answer is queued, so the second Save As below finds none and counts as cancelled.
    platform->fileAnswers = {first};
    app->mainFrame()->OnCommand(kFileSaveAsCommand);
    const FileDialogRequest& request = platform->fileDialogs[0];
    QCOMPARE(request.title, QStringLiteral("Settings File Name"));
    QCOMPARE(request.filters[0].label, QStringLiteral("Tallyform settings files (*.fmt)"));
    QCOMPARE(request.defaultExtension, QStringLiteral("fmt"));
    // A save dialog must accept a name that does not exist yet and must ask before it replaces one
    // that does.
    QVERIFY(request.confirmReplace && !request.mustExist);
    QVERIFY(ReadTextFile(first).startsWith("responses\r\n"));
    QCOMPARE(Caption(), QStringLiteral("first.fmt - Tallyform"));

    app->mainFrame()->OnCommand(kFileSaveAsCommand);  // cancelled
    QCOMPARE(Caption(), QStringLiteral("first.fmt - Tallyform"));
    // A cancelled Save As forgets the path just as a cancelled Open does, although first.fmt was
    // written; the next Save therefore asks again.
    QVERIFY(app->view()->settingsPath().isEmpty());
    platform->Clear();
    app->mainFrame()->OnCommand(kFileSaveCommand);
    QCOMPARE(platform->events, QStringList{"save Settings File Name"});
}

void DocumentCommandsTest::failedSaveIsReportedAndKeepsTheTitle() {
    Start();
    // An ordinary file used as a folder makes the save fail on any system, whatever rights the
    // user running the test has.
    const QString blocker = WriteTextFile(dir->filePath("plain-file"), "x");
    platform->fileAnswers = {blocker + "/settings.fmt"};
    app->mainFrame()->OnCommand(kFileSaveAsCommand);
    QCOMPARE(platform->messages.size(), size_t(1));
    QCOMPARE(platform->messages[0].title, QStringLiteral("Error"));
    QCOMPARE(platform->messages[0].text, QStringLiteral("The settings file could not be saved."));
    // The text is only required to be there, not compared.
    QVERIFY(!platform->messages[0].informativeText.isEmpty());
    QCOMPARE(Caption(), QStringLiteral("Untitled - Tallyform"));
    QVERIFY(app->view()->settingsPath().isEmpty());
}

void DocumentCommandsTest::clearAllResetsOnlyTheRows() {
    Start();
    QVERIFY(app->view()->LoadSettingsFile(CopyExample("stand.fmt")));
    EditOf(Form(), kInputFileNameEdit)->setText("/data/in.csv");
    ButtonOf(Form(), RowIds(TreeCount).includeBox)->click();
    ListOf(Form(), kTreeCountScaleList)->setCurrentIndex(3);
    ListOf(Form(), kHeightUnitsList)->setCurrentIndex(1);
    // Copies the control changes into the settings, so Clear All starts from a scale of 3 and
    // height units of 1. Afterwards the first is 0 and the second is still 1.
    app->view()->ReadForm();
    app->mainFrame()->OnCommand(kClearAllCommand);
    const FormSettings& settings = app->view()->settings();
    // An attribute's enum value is also its row index, so the loop covers each row once.
    for (int slot = 0; slot < kAttributeCount; ++slot) {
        const auto attribute = static_cast<TreeAttribute>(slot);
        // The species code and the dbh are required by every conversion, so clearing leaves these
        // two included and switches the others off.
        QCOMPARE(settings.rows[slot].include, attribute == SpeciesCode || attribute == Dbh ? 1 : 0);
        QCOMPARE(settings.rows[slot].fieldNumber, 0);
    }
    QCOMPARE(settings.treeCountScale, 0);
    QCOMPARE(settings.heightUnits, 1);
    QCOMPARE(settings.inputFileName, std::string("/data/in.csv"));
    QCOMPARE(settings.inputFormat, 0);
    QCOMPARE(settings.hasHeader, 1);
    QCOMPARE(settings.headerLineCount, 1);
    QCOMPARE(EditOf(Form(), RowIds(PlotId).fieldEdit)->text(), QStringLiteral("0"));
    // A row that is not included has its edits disabled, which shows that the enabling rules ran
    // after the clearing.
    QVERIFY(!app->view()->control(RowIds(PlotId).fieldEdit)->isEnabled());
    QCOMPARE(Caption(), QStringLiteral("stand.fmt - Tallyform"));
    QCOMPARE(app->view()->converter().definitions().GetSpeciesCodes(0), std::string("119"));
}

void DocumentCommandsTest::newStartsAFreshSet() {
    Start();
    QVERIFY(app->view()->LoadSettingsFile(CopyExample("stand.fmt")));
    EditOf(Form(), kOutputFileNameEdit)->setText("/data/out.grm");
    ListOf(Form(), kDbhUnitsList)->setCurrentIndex(4);
    // The example has the status definitions in use, so this click and the changes above give New
    // something to undo.
    ButtonOf(Form(), kUseStatusBox)->click();
    app->mainFrame()->OnCommand(kFileNewCommand);
    const FormSettings& settings = app->view()->settings();
    QVERIFY(settings.outputFileName.empty());
    QCOMPARE(settings.inputFormat, -1);
    QCOMPARE(settings.headerLineCount, 0);
    QCOMPARE(settings.hasHeader, 1);  // the header box keeps its state
    QCOMPARE(settings.dbhUnits, 0);
    QCOMPARE(settings.useStatusDefinitions, 0);
    QCOMPARE(settings.row(PlotId).include, 0);
    QVERIFY(!ButtonOf(Form(), kDelimitedRadio)->isChecked() && !ButtonOf(Form(), kColumnFormattedRadio)->isChecked());
    QVERIFY(ButtonOf(Form(), kHasHeaderBox)->isChecked());
    QCOMPARE(EditOf(Form(), kHeaderLineCountEdit)->text(), QStringLiteral("0"));
    QVERIFY(!app->view()->control(kStatusDefinitionsButton)->isEnabled());
    QCOMPARE(app->view()->converter().definitions().GetSpeciesCodes(0), std::string());
    QCOMPARE(app->view()->converter().definitions().GetStatusCodes(StatusClass::Live), std::string());
    // With no definitions left, a code passes through untranslated: "119" comes back as "119".
    QCOMPARE(app->view()->converter().definitions().TranslateSpecies("119"), std::string_view("119"));
    QCOMPARE(Caption(), QStringLiteral("Untitled - Tallyform"));
    QVERIFY(app->view()->settingsPath().isEmpty());
    QVERIFY(platform->messages.empty());
}

void DocumentCommandsTest::exitAsksAndEndsOnlyWhenDone_data() {
    // The answer travels as an int and is cast back in the test. QFETCH finds a column by name and
    // type, so both must agree with the declarations here.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("remembered");  // a settings file is open
    QTest::addColumn<QString>("saveAsAnswer");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("ends");
    QTest::newRow("cancel") << int(MessageAnswer::Cancel) << true << "" << false << false;
    QTest::newRow("no") << int(MessageAnswer::No) << true << "" << false << true;
    QTest::newRow("yes saves the open file") << int(MessageAnswer::Yes) << true << "" << true << true;
    QTest::newRow("yes asks for a name") << int(MessageAnswer::Yes) << false << "named.fmt" << true << true;
    // An empty name queues no answer, so the file dialog is cancelled. Nothing is written and the
    // program stays open.
    QTest::newRow("yes, name cancelled") << int(MessageAnswer::Yes) << false << "" << false << false;
    // plain-file is an ordinary file, so nothing can be created below it. A failed save must keep
    // the program open, or the user's changes would be lost.
    QTest::newRow("yes, save failed") << int(MessageAnswer::Yes) << false << "plain-file/x.fmt" << false << false;
}

void DocumentCommandsTest::exitAsksAndEndsOnlyWhenDone() {
    QFETCH(int, answer);
    QFETCH(bool, remembered);
    QFETCH(QString, saveAsAnswer);
    QFETCH(bool, written);
    QFETCH(bool, ends);
    Start();
    WriteTextFile(dir->filePath("plain-file"), "x");
    const QString path = CopyExample("stand.fmt");
    // Without a loaded file there is no remembered path, so answering Yes leads on to the Save As
    // dialog.
    if (remembered) QVERIFY(app->view()->LoadSettingsFile(path));
    // Makes the form differ from the file: 9 in place of 6. Without an edit, a saved file could
    // equal the old one and the write would go unnoticed.
    EditOf(Form(), RowIds(Dbh).fieldEdit)->setText("9");
    const QByteArray before = ReadTextFile(path);
    platform->Clear();
    platform->messageAnswers = {static_cast<MessageAnswer>(answer)};
    if (!saveAsAnswer.isEmpty()) platform->fileAnswers = {dir->filePath(saveAsAnswer)};

    app->mainFrame()->OnCommand(kAppExitCommand);
    QCOMPARE(platform->messages[0].text, QStringLiteral("Save current settings and definitions?"));
    QCOMPARE(platform->messages[0].title, QStringLiteral("Tallyform"));
    QCOMPARE(platform->messages[0].icon, MessageIcon::None);
    QCOMPARE(platform->messages[0].buttons, MessageButtons::YesNoCancel);
    const QString target = remembered ? path : dir->filePath(saveAsAnswer);
    // A remembered file counts as written when its bytes changed, a new one when it exists and
    // begins as a settings file. With an empty answer the target is the folder itself, which does
    // exist, so the name is tested as well.
    const bool changed =
        remembered ? ReadTextFile(path) != before
                   : QFile::exists(target) && !saveAsAnswer.isEmpty() && ReadTextFile(target).startsWith("responses");
    QCOMPARE(changed, written);
    // The end of the program is observed as the main window no longer being visible.
    QCOMPARE(!app->mainFrame()->isVisible(), ends);
}

void DocumentCommandsTest::commandLineFileIsOpenedAsSettings() {
    const QString path = CopyExample("start.fmt");
    Start({path});
    // The file may be loaded after Start has returned, so the check is repeated while events are
    // processed.
    QTRY_COMPARE(Caption(), QStringLiteral("start.fmt - Tallyform"));
    QCOMPARE(app->view()->settings().row(Dbh).fieldNumber, 6);
    QCOMPARE(app->view()->settingsPath(), path);
    // Removes the first application before the second Start builds another on the same platform.
    app.reset();

    const QString junk = WriteTextFile(dir->filePath("junk.fmt"), "junk\r\n");
    Start({junk});
    QTRY_COMPARE(platform->events, QStringList{"message File error: " + kInvalidSettings});
    QCOMPARE(Caption(), QStringLiteral("Untitled - Tallyform"));
    QVERIFY(app->view()->settingsPath().isEmpty());
    QVERIFY(app->mainFrame()->isVisible());
}

void DocumentCommandsTest::namesThatAreNotUtf8OpenAndSave() {
    // A settings file named in Latin-1 ("stand\xff.fmt"), as an older system or a copied archive
    // leaves it: not valid UTF-8.
    const std::string opened = BytePath(dir->path(), "stand\xff.fmt");
    // The standard library takes the name as plain bytes, so the 0xFF reaches the file system
    // unchanged.
    std::filesystem::copy_file(PathFromQString(ExamplePath("inventory.fmt")), opened);
    const QByteArray example = ReadTextFile(ExamplePath("inventory.fmt"));
    Start();
    platform->fileAnswers = {PathToQString(opened)};
    app->mainFrame()->OnCommand(kFileOpenCommand);
    QVERIFY(platform->messages.empty());
    QCOMPARE(app->view()->settings().row(Dbh).fieldNumber, 6);
    // Compared as bytes after the way through QString and back, so a replaced or dropped 0xFF
    // would show.
    QCOMPARE(PathFromQString(app->view()->settingsPath()), opened);
    QCOMPARE(PathFromQString(app->view()->settingsFileName()), std::string("stand\xff.fmt"));

    // Save writes that very file, and Save As a new name of the same kind; no other file appears.
    EditOf(Form(), RowIds(Dbh).fieldEdit)->setText("8");
    app->mainFrame()->OnCommand(kFileSaveCommand);
    const std::string savedAs = BytePath(dir->path(), "copy\xe9.fmt");
    platform->fileAnswers = {PathToQString(savedAs)};
    app->mainFrame()->OnCommand(kFileSaveAsCommand);
    QVERIFY(platform->messages.empty());
    // The exact folder content: a save under a re-encoded name would leave a third entry here.
    QCOMPARE(FolderNames(dir->path()), (std::vector<std::string>{"copy\xe9.fmt", "stand\xff.fmt"}));
    for (const std::string& path : {opened, savedAs}) {
        // Binary mode keeps the carriage returns that the search and the size check depend on.
        std::ifstream file(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        QVERIFY(text.find("\r\n1,8,0,0,0\r\n") != std::string::npos);
        // Field 6 became 8, one digit for one digit, so the saved file must be exactly as long as
        // the example.
        QCOMPARE(text.size(), size_t(example.size()));
    }
    // Save As makes the new file the remembered one.
    QCOMPARE(PathFromQString(app->view()->settingsPath()), savedAs);
    app.reset();

    // Named on the command line.
    Start({PathToQString(opened)});
    QVERIFY(platform->messages.empty());
    // The 8 comes from the earlier Save; the example itself has 6 there.
    QTRY_COMPARE(app->view()->settings().row(Dbh).fieldNumber, 8);
}

void DocumentCommandsTest::anExceptionStopsTheCommandAndTheProgramGoesOn() {
    Start();
    const QString path = CopyExample("stand.fmt");
    QVERIFY(app->view()->LoadSettingsFile(path));
    platform->Clear();

    // Out of memory while Open runs.
    platform->onFileDialog = [](const FileDialogRequest&) { throw std::bad_alloc(); };
    // The exception starts inside the file dialog, deep in the command. OnCommand has to catch it,
    // or it would leave this test function as well.
    app->mainFrame()->OnCommand(kFileOpenCommand);
    // The order matters: the dialog was asked for first, and the message came only after it had
    // failed.
    QCOMPARE(platform->events, (QStringList{"open Open Format File",
                                            "message Error: There was not enough memory to finish the command."}));
    QCOMPARE(platform->messages[0].informativeText,
             QStringLiteral("The command was stopped. Close other programs and try again."));
    QCOMPARE(platform->messages[0].icon, MessageIcon::Stop);
    // The stopped Open left the caption and the form as they were before it.
    QCOMPARE(Caption(), QStringLiteral("stand.fmt - Tallyform"));
    QCOMPARE(app->view()->settings().row(Dbh).fieldNumber, 6);

    // Any other exception, while Save As runs: its own words follow.
    platform->Clear();
    platform->onFileDialog = [](const FileDialogRequest&) { throw std::runtime_error("the disk caught fire"); };
    app->mainFrame()->OnCommand(kFileSaveAsCommand);
    QCOMPARE(platform->events, (QStringList{"save Settings File Name",
                                            "message Error: The command was stopped by an unexpected fault."}));
    // For an exception other than lack of memory, the text of what() is passed on to the user.
    QCOMPARE(platform->messages[0].informativeText, QStringLiteral("the disk caught fire"));

    // And the program goes on: the next command works.
    platform->Clear();
    // Without the hook the dialog no longer throws and takes the queued answer.
    platform->onFileDialog = nullptr;
    platform->fileAnswers = {path};
    app->mainFrame()->OnCommand(kFileOpenCommand);
    QVERIFY(platform->messages.empty());
    QCOMPARE(Caption(), QStringLiteral("stand.fmt - Tallyform"));
}

void DocumentCommandsTest::startUpMessagesComeOnceTheWindowShowsTheFile() {
    // A settings file whose DBH field lies beyond 9999, and one that is no settings file.
    TreeDataConverter converter;
    // A converter without a window prepares the file, so no form check can refuse the value that
    // is out of range.
    QVERIFY(converter.LoadSettings(ExamplePath("inventory.fmt").toStdString()));
    FormSettings form;
    // The values go through a FormSettings and back, so the field number can be set by attribute
    // while the rest of the example stays in place.
    CopyResponsesToForm(converter.responses(), &form);
    form.row(Dbh).fieldNumber = 12345;
    CopyFormToResponses(form, &converter.responses());
    const QString range = dir->filePath("range.fmt");
    QVERIFY(converter.SaveSettings(range.toStdString()).ok);
    const QString junk = WriteTextFile(dir->filePath("junk.fmt"), "junk\r\n");

    struct Case {
        QString file;
        QString message;
        QString caption;   // when the message shows
        QString dbhField;  // likewise
    };
    for (const Case& c : {Case{range, "message Tallyform: Please enter an integer between 0 and 9999.",
                               "range.fmt - Tallyform", "12345"},
                          Case{junk, "message File error: " + kInvalidSettings, "Untitled - Tallyform", "0"}}) {
        // Built here and not with Start, which also shows the window: the test has to look at the
        // events between InitInstance and that moment.
        app = std::make_unique<CTallyformApp>(platform.get());
        platform->Clear();
        bool onScreen = false;
        QString caption;
        QString dbhField;
        // Runs while the message is being raised and notes what the user would see behind it. It
        // refers to locals of this loop pass, so it is removed before they go out of scope.
        platform->onMessage = [&](const MessageRequest&) {
            // An exposed window is really on screen; isVisible() would already be true after
            // show().
            onScreen = app->mainFrame()->windowHandle()->isExposed();
            caption = Caption();
            dbhField = EditOf(Form(), RowIds(Dbh).fieldEdit)->text();
        };
        QVERIFY(app->InitInstance({c.file}));
        QVERIFY(platform->events.isEmpty());  // nothing before the window is on screen
        // Processes events until the window is up and the message arrives. The list must then hold
        // that one message.
        QTRY_COMPARE(platform->events, QStringList{c.message});
        QVERIFY(onScreen);
        // For range.fmt the caption and the 12345 are already in place when the message complains
        // about them; for the junk file the defaults are shown.
        QCOMPARE(caption, c.caption);
        QCOMPARE(dbhField, c.dbhField);
        // The owner may be a widget inside the frame, so its top-level window is compared.
        QCOMPARE(platform->messageOwners[0]->window(), app->mainFrame());  // centred over it
        platform->onMessage = nullptr;
        // The next pass builds a new application, so this one has to be gone before then.
        app.reset();
    }
}

// Supplies main() with a QApplication that stays for the whole run, while the tests create and
// destroy the CTallyformApp on top of it.
QTEST_MAIN(DocumentCommandsTest)
#include "DocumentCommandsTest.moc"
