#include "app/TallyformApp.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/Pictures.h"
#include "app/ResourceText.h"
#include "app/TallyformDoc.h"
#include "app/TallyformView.h"
#include "app/UnexpectedFailure.h"
#include "resources/ResourceIds.h"

namespace {

// How long start-up waits for the window system to put the main window on screen before it goes
// on without (a window started minimised shows nothing until it is restored).
constexpr int kOnScreenWait = 2000;

// Runs a function once a window is on screen and has been drawn: through the event loop, at its
// first exposure or once the wait is over. A child of the window; gone once it has run.
class WhenOnScreen : public QObject {
public:
    WhenOnScreen(QWidget* window, std::function<void()> run) : QObject(window), run_(std::move(run)) {
        QWindow* handle = window->windowHandle();
        if (handle != nullptr && !handle->isExposed()) {
            handle->installEventFilter(this);
            QTimer::singleShot(kOnScreenWait, this, [this] { Run(); });
        } else {
            Run();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) Run();
        return false;
    }

private:
    void Run() {
        if (!run_) return;
        QTimer::singleShot(0, parent(), std::exchange(run_, nullptr));
        deleteLater();
    }

    std::function<void()> run_;
};

}  // namespace

CTallyformApp::CTallyformApp(Platform* platform) : platform_(platform) {}

CTallyformApp::~CTallyformApp() = default;

bool CTallyformApp::InitInstance(const QStringList& arguments) {
    QCoreApplication::setOrganizationName(QString::fromLatin1(kCompanyKey));
    QCoreApplication::setApplicationName(ResourceText(kAppTitleString));
    QCoreApplication::setApplicationVersion(ResourceText(kProductVersion));
    QApplication::setWindowIcon(ApplicationIcon());

    document_ = std::make_unique<CTallyformDoc>();
    frame_ = std::make_unique<CMainFrame>(platform_);
    view_ = new CTallyformView(platform_, document_.get());
    frame_->SetView(view_);
    frame_->SetApplicationCommands([this](int command) { return OnCommand(command); });
    frame_->UpdateCaption(document_->title());
    QObject::connect(document_.get(), &CTallyformDoc::titleChanged, frame_.get(), &CMainFrame::UpdateCaption);
    QObject::connect(document_.get(), &CTallyformDoc::closed, frame_.get(), &QWidget::close);
    QObject::connect(view_, &CTallyformView::fitFrameToForm, frame_.get(), &CMainFrame::FitToForm);

    // The window starts at the size the desktop offers a new window and then fits the form.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        frame_->resize(screen->availableSize() * 9 / 10);
    }
    view_->OnInitialUpdate();
    frame_->show();

    // A settings file named on the command line opens once the window is on screen, so that a
    // message about it stands over the window and after the form has taken the file's values.
    const QString settingsFile = arguments.isEmpty() ? QString() : arguments.first();
    if (!settingsFile.isEmpty()) {
        new WhenOnScreen(frame_.get(), [this, settingsFile] {
            RunReportingFailures(platform_, view_, [this, &settingsFile] { view_->LoadSettingsFile(settingsFile); });
        });
    }
    return true;
}

bool CTallyformApp::OnCommand(int command) {
    if (command == kAppAboutCommand) {
        OnAppAbout();
        return true;
    }
    return false;
}

void CTallyformApp::OnAppAbout() {
    CAboutDlg about(frame_.get());
    about.exec();
}
