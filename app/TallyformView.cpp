/*
 * Moves values between the form's controls and settings_, and runs the commands that convert,
 * check, preview, load and save them. A click or edit goes through OnNotification to
 * UpdateControls, which reads the controls, applies the enabling rules, shows the result and
 * refreshes the preview. Code that changes settings_ in bulk must call ShowForm before
 * UpdateControls, because the latter starts by reading the controls back. A conversion or check
 * runs on a worker that uses converter_ while RunToEnd waits; run_ marks that time, and
 * processing() keeps commands and the preview off the converter. The settings path, file name and
 * document title are updated together when a file is loaded or saved.
 */
#include "app/TallyformView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <utility>

#include "app/CheckListWindow.h"
#include "app/ConversionProgress.h"
#include "app/DefinitionsCommands.h"
#include "app/DetectFieldsDlg.h"
#include "app/DialogBuilder.h"
#include "app/Platform.h"
#include "app/PreviewWindow.h"
#include "app/ProcessRun.h"
#include "app/QtText.h"
#include "app/ResourceText.h"
#include "app/TallyformDoc.h"
#include "app/UnexpectedFailure.h"
#include "base/NumberText.h"
#include "mapping/HeaderMapping.h"
#include "engine/ProcessCommand.h"
#include "engine/RunSummary.h"
#include "engine/WholeFileCheck.h"
#include "resources/HelpTopics.h"
#include "resources/MainFormTemplate.h"
#include "resources/ResourceIds.h"
#include "settings/Responses.h"

namespace {

// Marks the form as being read or shown, so that its own notifications are ignored meanwhile.
class ExchangeGuard {
public:
    // The old value is kept rather than assuming false, so a guard created inside another one does
    // not end the outer one's protection when it goes out of scope.
    explicit ExchangeGuard(bool* exchanging) : exchanging_(exchanging), previous_(*exchanging) { *exchanging = true; }
    ~ExchangeGuard() { *exchanging_ = previous_; }

private:
    bool* exchanging_;
    bool previous_;
};

// Setting an equal text would still move the cursor, drop the selection and clear the undo
// history, so an unchanged edit is left alone when the whole form is shown again.
void SetEditText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

// Valid values run from 0 to the entry count less one: with three entries 0, 1 and 2 pass, while 3
// and the "nothing selected" value -1 do not.
bool IsChoiceWithin(int value, const AttributeOption& choice) {
    return value >= 0 && value < static_cast<int>(choice.entries.size());
}

// The include boxes whose click re-applies the rules: every row's but the required rows' (fixed on).
bool NotifiesOnClick(const AttributeRowIds& row) { return !IsRequired(row.attribute); }

// Finds the item by its kind, so the exchange order can change without touching the file pickers.
// The fallback gives the reference something to refer to and needs a list that is not empty.
const ExchangeItem& InputFileNameItem() {
    for (const ExchangeItem& item : FormExchangeOrder()) {
        if (item.kind == ExchangeKind::InputFileName) return item;
    }
    return FormExchangeOrder().front();
}

// Paragraphs of a message box's text, one blank line between them; empty ones left out.
QString Paragraphs(const QStringList& paragraphs) {
    QStringList kept;
    // Trailing line ends are cut before the test for emptiness, so a paragraph made up of line
    // ends alone is dropped too. For example, "a\n", "" and "b" become "a", one blank line, "b".
    for (QString paragraph : paragraphs) {
        while (paragraph.endsWith(QLatin1Char('\n'))) paragraph.chop(1);
        if (!paragraph.isEmpty()) kept << paragraph;
    }
    return kept.join(QStringLiteral("\n\n"));
}

// The box a Process command ends with: its message and, where there is one, the reason. After a run
// that wrote records, or failed on one, the failing line's detail and the short summary of what it
// wrote follow, with the whole summary, every warning included, in the box's details.
MessageRequest ProcessMessageBox(const ProcessMessage& message, const RunSummary& summary, int variant,
                                 const ConversionReport& report) {
    MessageRequest box;
    box.text = TextToQString(message.text);
    box.title = TextToQString(message.title);
    box.icon = message.icon;
    // Decides how the detail's bytes are decoded: as text when the command ran and its result is
    // zero or more, otherwise as a path.
    const bool recordFailed = message.ran && message.result >= 0;
    const QString detail = recordFailed ? TextToQString(message.detail) : PathToQString(message.detail);
    box.informativeText = detail;
    box.helpTopic = TextToQString(kProcessTopic);
    if (WroteOrFailedOnARecord(message)) {
        // Replaces the plain detail set above with the warning, the same detail and the short
        // summary. Paragraphs leaves out whichever of them is empty, so no stray blank lines
        // appear.
        box.informativeText = Paragraphs(
            {TextToQString(message.warning), detail, TextToQString(summary.ShortText(variant, report, LocaleCount))});
        box.detailedText = Paragraphs({detail, TextToQString(summary.Text(variant, report, LocaleCount))});
        box.helpTopic = TextToQString(kSummaryTopic);
    }
    return box;
}

// The box a whole-file check ends with: a refused check's as Process shows it; else the check's
// message, its help the check's topic.
MessageRequest CheckMessageBox(const ProcessMessage& message) {
    // The empty summary, variant 0 and empty report are fillers; ProcessMessageBox looks at them
    // only for a message about written or failed records.
    if (!message.ran) return ProcessMessageBox(message, RunSummary(), 0, ConversionReport{});
    return {.text = TextToQString(message.text),
            .informativeText = PathToQString(message.detail),
            .title = TextToQString(message.title),
            .icon = message.icon,
            .helpTopic = TextToQString(kCheckTopic)};
}

const ExchangeItem& OutputFileNameItem() {
    for (const ExchangeItem& item : FormExchangeOrder()) {
        if (item.kind == ExchangeKind::OutputFileName) return item;
    }
    return FormExchangeOrder().front();
}

// A settings file's full path, made from the path's bytes and the working folder's, so that a name
// that is not valid UTF-8 stays as it is (QFileInfo would decode the folder's name and lose it).
QString AbsolutePath(const QString& path) {
    // The overload with an error code does not throw. If the working folder cannot be found, the
    // path is used as it was given. Normalising works on the text alone: "/data/a/../b" becomes
    // "/data/b".
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(PathFromQString(path), error);
    return error ? path : PathToQString(absolute.lexically_normal().native());
}

}  // namespace

CTallyformView::CTallyformView(Platform* platform, CTallyformDoc* document, QWidget* parent)
    : QScrollArea(parent),
      platform_(platform),
      document_(document),
      form_(new QWidget(this)),
      processCommand_(RunProcessCommand) {
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Window);
    // Sizes in the template are in dialog units, which are converted to pixels by way of this
    // widget's font, for the controls and for the form's fixed size alike.
    const DialogUnits units(font());
    DialogBuilder(units).Build(kMainForm, form_);
    form_->setFixedSize(units.ToPixels(kMainForm.size));
    setWidget(form_);
    // The form keeps its fixed size instead of being stretched or squeezed to the viewport; this
    // is what makes the scroll bars appear in a small window.
    setWidgetResizable(false);
    for (const ChoiceBinding& binding : ChoiceBindings()) {
        auto* list = FindControl<QComboBox>(form_, binding.list);
        for (std::string_view entry : binding.choice->entries) list->addItem(TextToQString(entry));
        // Adding the first entry to an empty combo box selects it. Going back to -1 leaves nothing
        // chosen until ShowForm sets the stored value.
        list->setCurrentIndex(-1);
    }
    ConnectNotifications();
    // Key presses that a child control does not handle travel up to the form, where eventFilter
    // turns Enter into a button press.
    form_->installEventFilter(this);
}

CTallyformView::~CTallyformView() = default;

QWidget* CTallyformView::control(int id) const { return FindControl(form_, id); }

// Buttons report through clicked, which setChecked does not emit, so showing the form does not set
// them off. The header line count reports through textChanged, which setText does emit, and
// therefore depends on the exchanging_ flag.
void CTallyformView::ConnectNotifications() {
    auto clicked = [this](int id) {
        connect(FindControl<QAbstractButton>(form_, id), &QAbstractButton::clicked, this, [this] { OnNotification(); });
    };
    for (const AttributeRowIds& row : kAttributeRows) {
        if (NotifiesOnClick(row)) clicked(row.includeBox);
    }
    clicked(kDelimitedRadio);
    clicked(kColumnFormattedRadio);
    clicked(kHasHeaderBox);
    for (const UseFlagBinding& binding : UseFlagBindings()) clicked(binding.useBox);

    // The file name edits are watched for loss of focus instead of text changes, so a half-typed
    // name does not re-apply the rules at every key.
    control(kInputFileNameEdit)->installEventFilter(this);
    control(kOutputFileNameEdit)->installEventFilter(this);
    connect(FindControl<QLineEdit>(form_, kHeaderLineCountEdit), &QLineEdit::textChanged, this,
            [this] { OnNotification(); });

    // Binds a push button to a member function and runs it through RunReportingFailures, with this
    // view as the parent for whatever is reported.
    auto button = [this](int id, void (CTallyformView::*handler)()) {
        connect(FindControl<QPushButton>(form_, id), &QPushButton::clicked, this,
                [this, handler] { RunReportingFailures(platform_, this, [this, handler] { (this->*handler)(); }); });
    };
    button(kBrowseInputButton, &CTallyformView::OnBrowseInput);
    button(kSaveAsOutputButton, &CTallyformView::OnSaveAsOutput);
    button(kProcessButton, &CTallyformView::OnProcess);
    button(kPreviewButton, &CTallyformView::OnPreview);
    button(kDetectFieldsButton, &CTallyformView::OnDetectFields);
    button(kStatusDefinitionsButton, &CTallyformView::OnStatusDefinitions);
    button(kSpeciesDefinitionsButton, &CTallyformView::OnSpeciesDefinitions);
    button(kDamageDefinitionsButton, &CTallyformView::OnDamageDefinitions);
    button(kValueDefinitionsButton, &CTallyformView::OnValueDefinitions);
}

void CTallyformView::OnNotification() {
    // While a run goes on nothing on the form can change (the progress window is modal), and the
    // rules are not re-applied: a file name edit that loses the focus to that window starts nothing.
    if (exchanging_ || processing()) return;
    RunReportingFailures(platform_, this, [this] { UpdateControls(); });
}

bool CTallyformView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        (watched == control(kInputFileNameEdit) || watched == control(kOutputFileNameEdit))) {
        // There is no early return here: the event still goes on to the base class and then to the
        // edit, which needs it to finish its own focus handling.
        OnNotification();
    } else if (watched == form_ && event->type() == QEvent::KeyPress) {
        // Enter presses the focused push button, else the default button "&Process".
        const auto* key = static_cast<QKeyEvent*>(event);
        // The Enter key of the number pad carries KeypadModifier, so that one is masked out. With
        // Ctrl, Shift or Alt held, the key is passed on as usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            // A focused button outside this form does not count, so Enter falls back to the
            // Process button in that case.
            if (focused == nullptr || !form_->isAncestorOf(focused))
                focused = FindControl<QPushButton>(form_, kProcessButton);
            // A disabled button is not clicked, yet the key is still consumed and does not reach
            // another handler.
            if (focused->isEnabled()) focused->click();
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

// Reading and showing the form.

bool CTallyformView::ReadForm() {
    // The guard is also held while a failed number's message is on screen, so the focus changes
    // which that box causes do not start a second read.
    ExchangeGuard guard(&exchanging_);
    // Cleared for every read, so that UpdateControls selects the control that failed in this read
    // and not one left over from an earlier one.
    failedEdit_ = nullptr;
    for (const ExchangeItem& item : FormExchangeOrder()) {
        // Stopping here leaves settings_ partly updated: items before the failing one hold the new
        // values, later ones keep what they had. Callers that go on after a failure work with that
        // mixture.
        if (!ReadItem(item)) return false;
    }
    return true;
}

void CTallyformView::ShowForm() {
    // Without the guard, writing a different header line count would emit textChanged and start
    // UpdateControls halfway through, reading controls that have not been shown yet.
    ExchangeGuard guard(&exchanging_);
    for (const ExchangeItem& item : FormExchangeOrder()) ShowItem(item);
}

bool CTallyformView::ReadItem(const ExchangeItem& item) {
    // The row is looked up for every item, including form-wide ones that do not use it, so row()
    // has to accept their attribute as well.
    AttributeRow& row = settings_.row(item.attribute);
    auto checked = [this](int id) { return FindControl<QAbstractButton>(form_, id)->isChecked() ? 1 : 0; };
    switch (item.kind) {
        case ExchangeKind::Include: row.include = checked(item.control); return true;
        case ExchangeKind::HasHeader: settings_.hasHeader = checked(item.control); return true;
        case ExchangeKind::BeginColumn: return ReadNumber(item.control, &row.beginColumn, true);
        case ExchangeKind::EndColumn: return ReadNumber(item.control, &row.endColumn, true);
        case ExchangeKind::FieldNumber: return ReadNumber(item.control, &row.fieldNumber, true);
        // The position range is not applied here: whatever integer parses is accepted as the
        // header line count.
        case ExchangeKind::HeaderLineCount: return ReadNumber(item.control, &settings_.headerLineCount, false);
        case ExchangeKind::InputFileName:
            settings_.inputFileName = PathFromQString(FindControl<QLineEdit>(form_, item.control)->text());
            return true;
        case ExchangeKind::OutputFileName:
            settings_.outputFileName = PathFromQString(FindControl<QLineEdit>(form_, item.control)->text());
            return true;
        case ExchangeKind::InputFormat:
            // Takes both radio buttons at once, whichever control the item names. With neither
            // checked, the result is NoInputFormat.
            settings_.inputFormat = checked(kDelimitedRadio) != 0         ? Delimited
                                    : checked(kColumnFormattedRadio) != 0 ? ColumnFormatted
                                                                          : NoInputFormat;
            return true;
        case ExchangeKind::Choice:
            // An empty selection is stored as -1. A value that ShowItem could not display
            // therefore turns into -1 at the next read.
            settings_.*item.field = FindControl<QComboBox>(form_, item.control)->currentIndex();
            return true;
        case ExchangeKind::UseFlag: settings_.*item.field = checked(item.control); return true;
    }
    return true;
}

void CTallyformView::ShowItem(const ExchangeItem& item) {
    const AttributeRow& row = settings_.row(item.attribute);
    auto check = [this](int id, int flag) { FindControl<QAbstractButton>(form_, id)->setChecked(flag != 0); };
    auto number = [this](int id, int value) { SetEditText(FindControl<QLineEdit>(form_, id), QString::number(value)); };
    switch (item.kind) {
        case ExchangeKind::Include: check(item.control, row.include); break;
        case ExchangeKind::HasHeader: check(item.control, settings_.hasHeader); break;
        case ExchangeKind::BeginColumn: number(item.control, row.beginColumn); break;
        case ExchangeKind::EndColumn: number(item.control, row.endColumn); break;
        case ExchangeKind::FieldNumber: number(item.control, row.fieldNumber); break;
        case ExchangeKind::HeaderLineCount: number(item.control, settings_.headerLineCount); break;
        case ExchangeKind::InputFileName:
            SetEditText(FindControl<QLineEdit>(form_, item.control), PathToQString(settings_.inputFileName));
            break;
        case ExchangeKind::OutputFileName:
            SetEditText(FindControl<QLineEdit>(form_, item.control), PathToQString(settings_.outputFileName));
            break;
        case ExchangeKind::InputFormat:
            SetRadioChecked(FindControl<QRadioButton>(form_, kDelimitedRadio), settings_.inputFormat == Delimited);
            SetRadioChecked(FindControl<QRadioButton>(form_, kColumnFormattedRadio),
                            settings_.inputFormat == ColumnFormatted);
            break;
        case ExchangeKind::Choice: {
            auto* list = FindControl<QComboBox>(form_, item.control);
            const int value = settings_.*item.field;
            bool shown = false;
            // The binding supplies the number of entries for the range test. With three entries
            // and a stored 5, the list shows no selection; a list without a binding shows none
            // either.
            for (const ChoiceBinding& binding : ChoiceBindings()) {
                if (binding.list == item.control) shown = IsChoiceWithin(value, *binding.choice);
            }
            list->setCurrentIndex(shown ? value : -1);
            break;
        }
        case ExchangeKind::UseFlag: check(item.control, settings_.*item.field); break;
    }
}

// Parses the text into a local first, so a text that is not an integer leaves the field's previous
// value in place.
bool CTallyformView::ReadNumber(int control, int* value, bool positionRange) {
    auto* edit = FindControl<QLineEdit>(form_, control);
    int parsed = 0;
    if (!ParseWholeInteger(TextFromQString(edit->text()), &parsed)) {
        FailControl(edit, ResourceText(kNotAnIntegerMessage));
        return false;
    }
    *value = parsed;
    // The number is already stored when its range is tested, so UpdateControls shows an
    // out-of-range number again, whereas a text that did not parse gives way to the old value.
    if (positionRange && (parsed < kMinimumPosition || parsed > kMaximumPosition)) {
        FailControl(edit, ResourceText(kIntegerRangeMessage).arg(kMinimumPosition).arg(kMaximumPosition));
        return false;
    }
    return true;
}

void CTallyformView::FailControl(QLineEdit* edit, const QString& message) {
    // The message comes first because its box takes the focus; focusing and selecting the edit
    // afterwards lets the user type the correction straight away.
    ShowFormMessage(message);
    failedEdit_ = edit;
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void CTallyformView::ShowFormMessage(const QString& text) {
    platform_->ShowMessage(this, {.text = text,
                                  .title = ResourceText(kAppTitleString),
                                  .icon = MessageIcon::Exclamation,
                                  .helpTopic = TextToQString(kProcessTopic)});
}

void CTallyformView::UpdateControls() {
    const bool read = ReadForm();
    // Must come before the loops below and before ShowForm, since it can change rows whose include
    // flags decide what is enabled and shown.
    FollowDamageRows(&settings_);
    const int format = settings_.inputFormat;
    for (const AttributeRowIds& row : kAttributeRows) {
        const bool included = settings_.row(row.attribute).include != 0;
        // Field numbers belong to delimited input and column positions to column-formatted input.
        // An included row with Delimited gets its field edit enabled and both column edits
        // disabled; with NoInputFormat all three are disabled.
        control(row.fieldEdit)->setEnabled(format == Delimited && included);
        control(row.beginEdit)->setEnabled(format == ColumnFormatted && included);
        control(row.endEdit)->setEnabled(format == ColumnFormatted && included);
    }
    control(kHeaderLineCountEdit)->setEnabled(settings_.hasHeader != 0);
    for (const UseFlagBinding& binding : UseFlagBindings()) {
        control(binding.definitionsButton)->setEnabled(settings_.*binding.field != 0);
    }
    for (const ChoiceBinding& binding : ChoiceBindings()) {
        // This list does not depend on a row being included, so its enabled state is left as it
        // is.
        if (binding.list == kDbhUnitsList) continue;
        control(binding.list)->setEnabled(settings_.row(binding.attribute).include != 0);
    }
    ShowForm();
    // Showing the form put the stored value back into the control that failed; keep it selected.
    if (!read && failedEdit_ != nullptr) {
        failedEdit_->setFocus(Qt::OtherFocusReason);
        failedEdit_->selectAll();
    }
    RefreshPreview();
}

void CTallyformView::OnInitialUpdate() {
    // Puts the initial values into the controls before UpdateControls reads them; otherwise the
    // empty edits would be read first and fail as numbers.
    ShowForm();
    emit fitFrameToForm(form_->size());
    UpdateControls();
}

// The file pickers. Only the chosen name is shown, so edits typed since the form was last read
// stay as they are.

void CTallyformView::OnBrowseInput() {
    if (const std::optional<QString> path =
            platform_->GetOpenFileName(this, FileDialogFromResource(kInputFileDialog))) {
        settings_.inputFileName = PathFromQString(*path);
        RefreshPreview();
    }
    ExchangeGuard guard(&exchanging_);
    // This runs after a cancelled dialog too and then shows the stored name again.
    ShowItem(InputFileNameItem());
}

void CTallyformView::OnSaveAsOutput() {
    if (const std::optional<QString> path =
            platform_->GetSaveFileName(this, FileDialogFromResource(kOutputFileDialog))) {
        settings_.outputFileName = PathFromQString(*path);
    }
    ExchangeGuard guard(&exchanging_);
    ShowItem(OutputFileNameItem());
}

// Process.

void CTallyformView::OnProcess() {
    // The test for a run comes first, so that settings_ is not read again during one. A failed
    // read has already shown its own message, and nothing is started.
    if (processing() || !ReadForm()) return;
    RefreshPreview();
    RunSummary summary;
    // The run receives pointers to the converter and to the local summary, and itself lives on
    // this stack frame, so it has to be finished before this method returns; RunToEnd waits for
    // that.
    ProcessRun run(processCommand_, settings_, &converter_, &summary, PathFromQString(settingsPath_));
    RunToEnd(&run, kProcessProgressTexts);
    platform_->PlayExclamation();
    platform_->ShowMessage(
        this, run.failure() ? UnexpectedFailureMessage(run.failure())
                            : ProcessMessageBox(run.message(), summary, converter_.definitions().GetVariantIndex(),
                                                converter_.report()));
    AfterRun();
}

void CTallyformView::OnCheckWholeFile() {
    if (processing() || !ReadForm()) return;
    RefreshPreview();
    CheckReport report;
    // The run and the list window both use this copy, so the listed lines are shown against the
    // values that were actually checked.
    const FormSettings checked = settings_;
    // The check goes through the same ProcessRun as Process. Its command ignores the settings
    // path, and results come back through the captured report, so no summary is passed.
    ProcessRun run(
        [&report](const FormSettings& form, TreeDataConverter* converter, const std::string&) {
            return RunCheckCommand(form, converter, &report, kCheckListLimit, {}, LocaleCount);
        },
        checked, &converter_, nullptr, std::string());
    RunToEnd(&run, kCheckProgressTexts);
    platform_->PlayExclamation();
    platform_->ShowMessage(this,
                           run.failure() ? UnexpectedFailureMessage(run.failure()) : CheckMessageBox(run.message()));
    // The list needs a check that neither failed unexpectedly nor was refused, and that succeeded.
    // The window is created for the first such check and reused afterwards.
    if (!run.failure() && run.message().ran && report.result == ConversionSucceeded) {
        if (checkList_ == nullptr) checkList_ = new CheckListWindow(platform_, this);
        checkList_->ShowReport(report, checked, converter_.definitions());
    }
    AfterRun();
}

void CTallyformView::RunToEnd(ProcessRun* run, const ProgressTexts& texts) {
    // Set before the progress window exists, so that an edit losing its focus to that window
    // already finds processing() true. If an exception leaves this method, the QPointer becomes
    // null when the run is destroyed.
    run_ = run;
    {
        // The inner block destroys the progress window while run_ is still set, so focus changes
        // caused by its closing are ignored as well.
        ConversionProgress progress(platform_, this, run, progressDelay_, texts);
        run->Start();
        progress.WaitForEnd();
    }
    run_ = nullptr;
}

void CTallyformView::AfterRun() {
    emit processEnded();
    // The flag is cleared before Exit asks its question. If the user answers Cancel, the request
    // does not come back after the next run.
    if (std::exchange(exitAfterProcess_, false)) OnAppExit();
}

void CTallyformView::CancelProcess() {
    // This passes the request on and returns; run_ stays set until RunToEnd has seen the run end.
    if (processing()) run_->Cancel();
}

// The definitions commands.

// The dialogs do not tell whether they were closed with OK, so the preview follows each of them;
// after Cancel it shows the same again.

void CTallyformView::OnSpeciesDefinitions() {
    EditSpeciesDefinitions(this, &converter_.definitions());
    RefreshPreview();
}

void CTallyformView::OnStatusDefinitions() {
    EditStatusDefinitions(this, &converter_.definitions());
    RefreshPreview();
}

void CTallyformView::OnValueDefinitions() {
    EditValueDefinitions(this, &converter_.definitions());
    RefreshPreview();
}

void CTallyformView::OnDamageDefinitions() {}

// The settings document commands.

void CTallyformView::OnFileNew() {
    ResetForNewSettings(&settings_);
    converter_.Reset();
    // With no path, the next Save asks for a file name instead of writing over the previous
    // settings file.
    settingsPath_.clear();
    settingsFileName_.clear();
    document_->SetTitle(CTallyformDoc::DefaultTitle());
    ShowForm();
    UpdateControls();
}

void CTallyformView::OnFileOpen() {
    // Cleared before the dialog opens, so after a cancelled dialog a later Save asks for a name,
    // while the title stays as it was.
    settingsPath_.clear();
    const std::optional<QString> path = platform_->GetOpenFileName(this, FileDialogFromResource(kOpenSettingsDialog));
    if (!path) return;
    LoadSettingsFile(*path);
}

bool CTallyformView::LoadSettingsFile(const QString& path) {
    if (!converter_.LoadSettings(PathFromQString(path))) {
        platform_->ShowMessage(this, {.text = ResourceText(kInvalidSettingsFileMessage),
                                      .title = ResourceText(kFileErrorTitle),
                                      .icon = MessageIcon::Stop,
                                      .helpTopic = TextToQString(kSettingsOpenTopic)});
        settingsPath_.clear();
        return false;
    }
    // The form is touched only once the converter has accepted the file. Values go from its
    // responses to settings_, then to the controls.
    CopyResponsesToForm(converter_.responses(), &settings_);
    // Made absolute so that a later Save reaches the same file even if the working folder has
    // changed.
    settingsPath_ = AbsolutePath(path);
    settingsFileName_ = QFileInfo(path).fileName();
    document_->SetTitle(settingsFileName_);
    ShowForm();
    UpdateControls();
    return true;
}

void CTallyformView::OnFileSave() { SaveCurrentSettings(); }

void CTallyformView::OnFileSaveAs() { SaveSettingsAs(); }

bool CTallyformView::SaveCurrentSettings() {
    if (settingsPath_.isEmpty()) return SaveSettingsAs();
    // The result is not used: when a number fails, its message is shown and the save continues
    // with the values settings_ then holds.
    ReadForm();
    RefreshPreview();
    return WriteSettings();
}

bool CTallyformView::SaveSettingsAs() {
    ReadForm();
    RefreshPreview();
    settingsPath_.clear();
    const std::optional<QString> path = platform_->GetSaveFileName(this, FileDialogFromResource(kSaveSettingsDialog));
    if (!path) return false;
    // Kept because WriteSettings takes the title from settingsFileName_, which must therefore hold
    // the new name before it is known whether writing succeeds.
    const QString previousName = settingsFileName_;
    settingsPath_ = *path;
    settingsFileName_ = QFileInfo(*path).fileName();
    if (WriteSettings()) return true;
    // Like a cancelled dialog: a later Save asks for a name again, and the title keeps its name.
    settingsPath_.clear();
    settingsFileName_ = previousName;
    return false;
}

// Writes to settingsPath_, so callers set the path and the file name beforehand. The title changes
// only after a successful write.
bool CTallyformView::WriteSettings() {
    // SaveSettings writes what the converter holds, so the form's values have to be copied into
    // its responses first.
    CopyFormToResponses(settings_, &converter_.responses());
    const SaveResult result = converter_.SaveSettings(PathFromQString(settingsPath_));
    if (!result.ok) {
        platform_->ShowMessage(this, {.text = ResourceText(kSettingsNotSavedMessage),
                                      .informativeText = PathToQString(result.error),
                                      .title = ResourceText(kErrorTitle),
                                      .icon = MessageIcon::Exclamation,
                                      .helpTopic = TextToQString(kSettingsSaveTopic)});
        return false;
    }
    document_->SetTitle(settingsFileName_);
    return true;
}

void CTallyformView::OnClearAll() {
    // Only settings_ is changed; the converter's definitions, the settings path and the title
    // stay, so a following Save writes to the same file.
    ClearAttributeRows(&settings_);
    ShowForm();
    UpdateControls();
}

void CTallyformView::OnAppExit() {
    if (processing()) {
        // The run is cancelled first; Exit asks its question once the run has ended.
        exitAfterProcess_ = true;
        CancelProcess();
        return;
    }
    const MessageAnswer answer = platform_->ShowMessage(this, {.text = ResourceText(kSaveBeforeExitQuestion),
                                                               .title = ResourceText(kAppTitleString),
                                                               .buttons = MessageButtons::YesNoCancel,
                                                               .helpTopic = TextToQString(kSettingsExitTopic)});
    if (answer == MessageAnswer::Yes) {
        // A failed save, or a cancelled file dialog inside it, keeps the program open. The answer
        // Cancel matches neither branch and does nothing.
        if (SaveCurrentSettings()) document_->OnCloseDocument();
    } else if (answer == MessageAnswer::No) {
        document_->OnCloseDocument();
    }
}

bool CTallyformView::OnCommand(int command) {
    // While a run goes on its worker has the converter: of the view's commands only Exit is taken.
    if (processing() && command != kAppExitCommand) return false;
    switch (command) {
        case kFileNewCommand: OnFileNew(); return true;
        case kFileOpenCommand: OnFileOpen(); return true;
        case kFileSaveCommand: OnFileSave(); return true;
        case kFileSaveAsCommand: OnFileSaveAs(); return true;
        case kClearAllCommand: OnClearAll(); return true;
        case kAppExitCommand: OnAppExit(); return true;
        case kSpeciesDefinitionsCommand: OnSpeciesDefinitions(); return true;
        case kValueDefinitionsCommand: OnValueDefinitions(); return true;
        case kStatusDefinitionsCommand: OnStatusDefinitions(); return true;
        case kDamageDefinitionsCommand: OnDamageDefinitions(); return true;
        case kPreviewCommand: OnPreview(); return true;
        case kCheckWholeFileCommand: OnCheckWholeFile(); return true;
        case kDetectFieldsCommand: OnDetectFields(); return true;
        default: break;
    }
    return false;
}

// The mapping preview.

void CTallyformView::OnPreview() {
    if (!ReadForm()) return;
    // Created on first use and then kept, so its signals are connected once and opening it again
    // brings back the same window.
    if (preview_ == nullptr) {
        preview_ = new PreviewWindow(this);
        // Refresh reads the form as a click on the form would.
        connect(preview_, &PreviewWindow::refreshRequested, this,
                [this] { RunReportingFailures(platform_, preview_, [this] { UpdateControls(); }); });
        connect(preview_, &PreviewWindow::checkRequested, this,
                [this] { RunReportingFailures(platform_, preview_, [this] { OnCheckWholeFile(); }); });
    }
    // Refreshed directly, because RefreshPreview skips a window that is not visible yet.
    preview_->Refresh(settings_, converter_.definitions());
    preview_->ShowRaised();
}

void CTallyformView::RefreshPreview() {
    // The preview reads the definitions, which a run's worker has meanwhile.
    if (processing()) return;
    // A hidden preview is left out of date on purpose of saving work; OnPreview refreshes it
    // before showing it again.
    if (preview_ != nullptr && preview_->isVisible()) preview_->Refresh(settings_, converter_.definitions());
}

// Detect Fields from Header.

void CTallyformView::OnDetectFields() {
    if (!ReadForm()) return;
    const HeaderMapping mapping = DetectHeaderMapping(settings_);
    if (mapping.problem) {
        platform_->ShowMessage(this,
                               {TextToQString(mapping.problem->text), PathToQString(mapping.problem->detail),
                                TextToQString(mapping.problem->title), mapping.problem->icon, MessageButtons::Ok});
        return;
    }
    // The mapping is applied to a copy, so leaving the dialog without accepting it needs nothing
    // to be undone.
    FormSettings proposed = settings_;
    ApplyHeaderMapping(mapping, &proposed);
    CDetectFieldsDlg dialog(platform_, this);
    dialog.ShowProposal(mapping, proposed, QFileInfo(PathToQString(settings_.inputFileName)).fileName());
    if (dialog.exec() != QDialog::Accepted) return;
    settings_ = proposed;
    // Has to precede UpdateControls, which would otherwise read the old control values over the
    // accepted mapping.
    ShowForm();
    UpdateControls();
}
