#include "app/TallyformApp.h"

#include <QApplication>
#include <QScreen>

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/Pictures.h"
#include "app/ResourceText.h"
#include "app/TallyformDoc.h"
#include "app/TallyformView.h"
#include "resources/ResourceIds.h"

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
    QObject::connect(document_.get(), &CTallyformDoc::modifiedChanged, frame_.get(), &CMainFrame::ShowModified);
    QObject::connect(document_.get(), &CTallyformDoc::closed, frame_.get(), &QWidget::close);
    QObject::connect(view_, &CTallyformView::fitFrameToForm, frame_.get(), &CMainFrame::FitToForm);

    // The window starts at the size the desktop offers a new window and then fits the form.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        frame_->resize(screen->availableSize() * 9 / 10);
    }
    view_->OnInitialUpdate();
    frame_->show();

    const QString settingsFile = arguments.isEmpty() ? QString() : arguments.first();
    if (!settingsFile.isEmpty()) view_->LoadSettingsFile(settingsFile);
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
