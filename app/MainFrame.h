#ifndef TALLYFORM_APP_MAINFRAME_H
#define TALLYFORM_APP_MAINFRAME_H

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>

#include <functional>
#include <memory>

class CTallyformView;
class ContextHelp;
class Platform;
class QAction;

// The main window: the menu bar and the accelerators of resource 128, the caption "<document
// title> - Tallyform", and the help commands. It routes every command to the form view first, then
// to itself, then to the application. Created by the application at start-up; lives until the
// program ends.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(Platform* platform, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The view that fills the window and takes commands first, and the handler of the commands
    // that neither the view nor the window handles.
    void SetView(CTallyformView* view);
    void SetApplicationCommands(std::function<bool(int)> handler) { applicationCommands_ = std::move(handler); }

    // Runs a command in the order view, main window, application.
    void OnCommand(int command);
    // The action of a command of the menus or accelerators; null for another id.
    QAction* action(int command) const { return actions_.value(command); }

    // Shows the document's title in the caption.
    void UpdateCaption(const QString& documentTitle);
    // Lays out the bars and shrinks, never grows, the window to show the whole form.
    void FitToForm(const QSize& formSize);

    // The help commands: the help file's contents, the topic of the focused control, and the
    // mode in which the next click chooses a topic.
    void OnHelpTopics();
    void OnHelp();
    void OnContextHelp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the window while Process runs cancels the run first; the window closes once the run
    // has ended (and its message has been answered).
    void closeEvent(QCloseEvent* event) override;

private:
    bool OnFrameCommand(int command);
    QAction* CommandAction(int command, const QString& text);
    void CreateMenus();
    void CreateAccelerators();

    Platform* platform_;
    CTallyformView* view_ = nullptr;
    std::function<bool(int)> applicationCommands_;
    QHash<int, QAction*> actions_;
    QList<QKeySequence> acceleratorKeys_;
    std::unique_ptr<ContextHelp> contextHelp_;
    bool closeAfterProcess_ = false;
};

#endif
