#ifndef TALLYFORM_APP_TALLYFORMVIEW_H
#define TALLYFORM_APP_TALLYFORMVIEW_H

#include <QPointer>
#include <QScrollArea>
#include <QString>

#include "app/FormExchange.h"
#include "app/Platform.h"
#include "app/ProcessRun.h"
#include "engine/TreeDataConverter.h"
#include "settings/FormSettings.h"

class CTallyformDoc;
class CheckListWindow;
class PreviewWindow;
struct ProgressTexts;
class QLineEdit;

// The main form: the one working window of the program, filling the main window and scrolling
// when the window is smaller than the form. It owns everything the user works on for the whole
// run: the form's values, the current settings file and the converter with its code definitions.
// It reads and shows its controls, applies the enabling rules, and handles the Process command,
// the file pickers, the definitions commands and the settings document commands; the mapping
// preview window it opens follows the form. Created by the application at start-up with the
// document and the main window; lives until the program ends.
class CTallyformView : public QScrollArea {
    Q_OBJECT
public:
    CTallyformView(Platform* platform, CTallyformDoc* document, QWidget* parent = nullptr);
    ~CTallyformView() override;

    // Copies every control into its field in the fixed exchange order, validating the number
    // edits. On the first failure shows its message, focuses the control with its text selected
    // and stops; returns whether every control passed.
    bool ReadForm();
    // Copies every field into its control.
    void ShowForm();
    // Reads the form (a failure does not stop it), lets each severity row follow its damage row,
    // enables and disables the controls by the form's values and shows the form again.
    void UpdateControls();
    // Shows the initial values, fits the main window to the form and applies the enabling rules.
    void OnInitialUpdate();

    // The file pickers of the input and output files.
    void OnBrowseInput();
    void OnSaveAsOutput();
    // Reads the form and, when it passed, runs the Process command off the user-interface thread
    // behind the progress indication, and shows its message with a short summary of what the run
    // wrote, the whole summary in the box's details. Returns once the message has been answered.
    void OnProcess();
    // Reads the form and, when it passed, checks every line of the input off the user-interface
    // thread behind the progress indication, as Process would convert them but writing nothing;
    // shows the check's message and, when the check read the whole input, its list of failing
    // lines. Returns once the message has been answered.
    void OnCheckWholeFile();
    // Whether a Process run or a check goes on; meanwhile its worker has the converter.
    bool processing() const { return !run_.isNull(); }
    // Cancels the Process run or the check that goes on, if any; it ends soon, keeping the previous
    // output.
    void CancelProcess();
    // Reads the form and, when it passed, opens the mapping preview, which from then on follows
    // the form while it is open.
    void OnPreview();
    // Reads the form and, when it passed, proposes a mapping from the column names of the first line
    // of the input file named on the form and shows it; Apply puts it on the form, Cancel changes
    // nothing.
    void OnDetectFields();

    // The settings document commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnClearAll();
    void OnAppExit();

    // The definitions commands of the Definitions buttons and the Edit menu.
    void OnSpeciesDefinitions();
    void OnStatusDefinitions();
    void OnValueDefinitions();
    void OnDamageDefinitions();

    // Runs a command of the menus or accelerators that the view handles; returns whether it did.
    bool OnCommand(int command);

    // Loads a settings file into the form as Open does once the file is chosen: on success the form,
    // the definitions and the title follow the file; a rejected file is reported and changes nothing.
    bool LoadSettingsFile(const QString& path);

    FormSettings& settings() { return settings_; }
    TreeDataConverter& converter() { return converter_; }
    const QString& settingsPath() const { return settingsPath_; }
    const QString& settingsFileName() const { return settingsFileName_; }
    // The widget that holds the form's controls.
    QWidget* form() const { return form_; }
    // The mapping preview window; null until it is first opened.
    PreviewWindow* previewWindow() const { return preview_; }
    // The list of the last whole-file check; null until a check first lists.
    CheckListWindow* checkListWindow() const { return checkList_; }
    // The control with a template id.
    QWidget* control(int id) const;

    // How long a run goes before its progress is shown, in milliseconds.
    void SetProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }
    // What Process runs: RunProcessCommand, unless a test puts another in its place.
    void SetProcessCommand(ProcessRun::Command command) { processCommand_ = std::move(command); }

signals:
    // Asks the main window to lay out its bars and shrink, never grow, to the form's size.
    void fitFrameToForm(const QSize& formSize);
    // A Process run or a check has ended and its message has been answered.
    void processEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ReadItem(const ExchangeItem& item);
    void ShowItem(const ExchangeItem& item);
    bool ReadNumber(int control, int* value, bool positionRange);
    void FailControl(QLineEdit* edit, const QString& message);
    void ShowFormMessage(const QString& text);
    void ConnectNotifications();
    void OnNotification();
    bool SaveCurrentSettings();
    bool SaveSettingsAs();
    bool WriteSettings();
    // Runs `run` to its end behind the progress indication; meanwhile processing() is true.
    void RunToEnd(ProcessRun* run, const ProgressTexts& texts);
    // After a run's message has been answered: the end is told and an Exit that waited is taken.
    void AfterRun();
    // Shows the form's values and definitions as they are now in the preview, when it is open.
    void RefreshPreview();

    Platform* platform_;
    CTallyformDoc* document_;
    QWidget* form_;
    FormSettings settings_;
    QString settingsPath_;
    QString settingsFileName_;
    TreeDataConverter converter_;
    bool exchanging_ = false;
    QPointer<QLineEdit> failedEdit_;
    int progressDelay_ = 500;
    ProcessRun::Command processCommand_;
    QPointer<ProcessRun> run_;  // the run that goes on, on OnProcess's stack
    bool exitAfterProcess_ = false;
    PreviewWindow* preview_ = nullptr;      // a child window of the view
    CheckListWindow* checkList_ = nullptr;  // a child window of the view
};

#endif
