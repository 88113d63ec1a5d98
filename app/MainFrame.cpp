/*
 * Builds the main window's menus and shortcuts from resource tables and sends their commands along
 * one chain. Every menu item or accelerator becomes a QAction, shared through actions_ by command
 * id, and its trigger ends in OnCommand, which asks the view, then the window, then the
 * application's handler. An event filter on the whole application lets accelerators win over the
 * focused control. Closing is put off while the view is processing and taken up again by the
 * view's processEnded signal.
 */
#include "app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>

#include <utility>

#include "app/AccessKeys.h"
#include "app/ContextHelp.h"
#include "app/Platform.h"
#include "app/QtText.h"
#include "app/ResourceText.h"
#include "app/TallyformView.h"
#include "app/UnexpectedFailure.h"
#include "resources/HelpTopics.h"
#include "resources/MainMenu.h"
#include "resources/ResourceIds.h"

CMainFrame::CMainFrame(Platform* platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform), contextHelp_(std::make_unique<ContextHelp>(platform, this)) {
    // Menus come first: CommandAction keeps the text of whichever call creates the action, and
    // CreateAccelerators passes an empty one. In the other order, menu items with an accelerator
    // would have no text.
    CreateMenus();
    CreateAccelerators();
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() { qApp->removeEventFilter(this); }

void CMainFrame::SetView(CTallyformView* view) {
    view_ = view;
    setCentralWidget(view);
    GiveMenuBarItsAccessKeys(menuBar());
    // The exchange clears the flag before closing, so a close request is used once and the end of
    // a later run doesn't close the window. The view must report processing() as false by the time
    // it emits processEnded; otherwise closeEvent would refuse again and only cancel.
    connect(view, &CTallyformView::processEnded, this, [this] {
        if (std::exchange(closeAfterProcess_, false)) close();
    });
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (view_ != nullptr && view_->processing()) {
        closeAfterProcess_ = true;
        view_->CancelProcess();
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// Returns the command's one action, creating it on first use; `text` is ignored when the action
// already exists.
QAction* CMainFrame::CommandAction(int command, const QString& text) {
    QAction* action = actions_.value(command);
    if (action == nullptr) {
        action = new QAction(text, this);
        action->setProperty(kCommandIdProperty, command);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        // Adding the action to the window itself makes its shortcut work even when the command is
        // in no menu.
        addAction(action);
        actions_.insert(command, action);
    }
    return action;
}

void CMainFrame::CreateMenus() {
    for (const MenuResource& menuResource : kMainMenu) {
        QMenu* menu = menuBar()->addMenu(TextToQString(menuResource.title));
        for (const MenuItemResource& item : menuResource.items) {
            if (item.command == 0) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(CommandAction(item.command, TextToQString(item.text)));
        }
    }
}

void CMainFrame::CreateAccelerators() {
    for (const AcceleratorResource& accelerator : kAccelerators) {
        const QKeySequence keys = QKeySequence::fromString(TextToQString(accelerator.keys), QKeySequence::PortableText);
        QAction* action = CommandAction(accelerator.command, QString());
        // setShortcuts replaces the whole list, so the new key is appended to the existing ones; a
        // command with two accelerators keeps both.
        QList<QKeySequence> shortcuts = action->shortcuts();
        shortcuts << keys;
        action->setShortcuts(shortcuts);
        acceleratorKeys_ << keys;
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // An edit box would keep keys such as Ctrl+Delete for itself; the accelerators come first
    // everywhere in the main window.
    if (event->type() == QEvent::ShortcutOverride) {
        // The filter sees the events of every object in the application. Comparing window() limits
        // it to controls of this window, so dialogs and other top-level windows keep their own key
        // handling.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QKeySequence pressed(key->keyCombination());
            if (acceleratorKeys_.contains(pressed)) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The first handler that returns true ends the chain. The application's handler comes last, so its
// result isn't needed, and a command nobody takes does nothing.
void CMainFrame::OnCommand(int command) {
    RunReportingFailures(platform_, this, [this, command] {
        if (view_ != nullptr && view_->OnCommand(command)) return;
        if (OnFrameCommand(command)) return;
        if (applicationCommands_) applicationCommands_(command);
    });
}

bool CMainFrame::OnFrameCommand(int command) {
    switch (command) {
        case kHelpTopicsCommand:
        case kHelpIndexCommand: OnHelpTopics(); return true;
        case kHelpCommand: OnHelp(); return true;
        case kContextHelpCommand: OnContextHelp(); return true;
        default: break;
    }
    return false;
}

void CMainFrame::OnHelpTopics() { platform_->ShowHelp(this, TextToQString(kContentsTopic)); }

// A focused control without a topic of its own leads to the help's contents.
void CMainFrame::OnHelp() {
    QString topic = HelpTopicForWidget(QApplication::focusWidget());
    if (topic.isEmpty()) topic = TextToQString(kContentsTopic);
    platform_->ShowHelp(this, topic);
}

void CMainFrame::OnContextHelp() { platform_->EnterContextHelpMode(); }

void CMainFrame::UpdateCaption(const QString& documentTitle) {
    const QString programTitle = TextToQString(StringPart(LoadResourceString(kDocumentTemplateString), 0));
    setWindowTitle(documentTitle + QStringLiteral(" - ") + programTitle);
}

// The layout is activated first so that the central widget's size is current when the space around
// it is measured. For a window of 800x600 with a central widget of 800x560, that space is 0x40; a
// form of 700x500 then gives 700x540. boundedTo takes the smaller value in each direction, so a
// window already narrower or lower stays so.
void CMainFrame::FitToForm(const QSize& formSize) {
    if (layout() != nullptr) layout()->activate();
    QWidget* central = centralWidget();
    const QSize chrome = central != nullptr ? size() - central->size() : QSize();
    resize(size().boundedTo(formSize + chrome));
}
