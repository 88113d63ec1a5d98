/*
 * Shows the program's help file in a text browser window and finds that file on disk. DataFolders
 * lists the candidate folders, HelpFilePath picks the first that holds the file, and ShowTopic
 * either opens the result at an anchor or, when the path is empty, lists the same candidates in a
 * message.
 */
#include "app/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/ResourceText.h"

HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window), helpFile_(helpFile), browser_(new QTextBrowser(this)) {
    setWindowTitle(ResourceText(kHelpWindowTitle));
    // Qt leaves this window out when it decides whether the last window has closed, so an open
    // help window doesn't keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(true);
    const int em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    resize(em * 60, em * 52);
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
        if (!topic.isEmpty()) browser_->scrollToAnchor(topic);
    }
    show();
    raise();
    activateWindow();
}

QStringList DataFolders(const QString& programFolder) {
    const QDir program(programFolder);
    return {QDir::cleanPath(program.filePath(QStringLiteral(TALLYFORM_INSTALLED_DATA))),
            QDir::cleanPath(program.filePath(QStringLiteral(TALLYFORM_BUILD_DATA)))};
}

// An entry of that name that is a folder is passed over, since isFile must hold; the order of
// DataFolders decides when both places have the file.
QString HelpFilePath(const QString& programFolder) {
    for (const QString& folder : DataFolders(programFolder)) {
        const QFileInfo file(QDir(folder).filePath(QString::fromLatin1(kHelpFileName)));
        if (file.isFile()) return file.absoluteFilePath();
    }
    return {};
}
