/*
 * Finds the help file near the program and shows it in a text browser, scrolled to the requested
 * anchor. DataFolders gives the candidate folders, which HelpFilePath searches and ShowTopic lists
 * when the window was given an empty path. The room under the text is a bottom margin on the
 * document's root frame; ShowTopic sets it after loading and eventFilter keeps it equal to the
 * viewport's height.
 */
#include "app/HelpWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTextFrame>
#include <QUrl>
#include <QVBoxLayout>

#include "app/ResourceText.h"

HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window), helpFile_(helpFile), browser_(new QTextBrowser(this)) {
    setWindowTitle(ResourceText(kHelpWindowTitle));
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(true);
    browser_->viewport()->installEventFilter(this);  // its height is the room kept below the end
    const int em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    resize(em * 60, em * 52);

    // Esc and Ctrl+W, with the desktop's own keys that close a document window (Ctrl+F4).
    QList<QKeySequence> closeKeys = {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Close)) {
        // Keys already in the list are skipped, as the desktop's own list may hold Ctrl+W too.
        if (!closeKeys.contains(keys)) closeKeys << keys;
    }
    auto* close = new QAction(this);
    close->setShortcuts(closeKeys);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == browser_->viewport() && event->type() == QEvent::Resize) KeepRoomBelowTheEnd();
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::KeepRoomBelowTheEnd() {
    QTextFrame* root = browser_->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    const int room = browser_->viewport()->height();
    // Setting the format lays the document out again, so nothing is done when the margin already
    // fits; this also ends the round if the new layout resizes the viewport.
    if (format.bottomMargin() == room) return;
    format.setBottomMargin(room);
    root->setFrameFormat(format);
}

void HelpWindow::ShowTopic(const QString& topic) {
    topic_ = topic;
    if (helpFile_.isEmpty()) {
        QStringList places;
        for (const QString& folder : DataFolders(QCoreApplication::applicationDirPath())) {
            places << QDir(folder).filePath(QString::fromLatin1(kHelpFileName));
        }
        browser_->setPlainText(ResourceText(kHelpFileMissing).arg(places.join(QLatin1Char('\n'))));
    } else {
        QUrl url = QUrl::fromLocalFile(helpFile_);
        if (!topic.isEmpty()) url.setFragment(topic);
        browser_->setSource(url);
        KeepRoomBelowTheEnd();  // a file loaded anew has lost it
        // setSource has already gone to the fragment, but before the margin was there, so a topic
        // near the end could stop short of the top; going there again corrects that.
        if (!topic.isEmpty()) browser_->scrollToAnchor(topic);
    }
    show();
    raise();
    activateWindow();
}

QStringList DataFolders(const QString& programFolder) {
    const QDir program(programFolder);
    // For a program in /opt/app/bin, a relative ../share/x becomes /opt/app/share/x; cleanPath
    // works on the text alone and does not look at the disk.
    return {QDir::cleanPath(program.filePath(QStringLiteral(TALLYFORM_INSTALLED_DATA))),
            QDir::cleanPath(program.filePath(QStringLiteral(TALLYFORM_BUILD_DATA)))};
}

QString HelpFilePath(const QString& programFolder) {
    for (const QString& folder : DataFolders(programFolder)) {
        const QFileInfo file(QDir(folder).filePath(QString::fromLatin1(kHelpFileName)));
        if (file.isFile()) return file.absoluteFilePath();
    }
    return {};
}
