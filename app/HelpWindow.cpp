#include "app/HelpWindow.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setWindowTitle(tr("Tallyform Help"));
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
    QUrl url(QString::fromLatin1(kHelpFileUrl));
    if (!topic.isEmpty()) url.setFragment(topic);
    browser_->setSource(url);
    if (!topic.isEmpty()) browser_->scrollToAnchor(topic);
    show();
    raise();
    activateWindow();
}
