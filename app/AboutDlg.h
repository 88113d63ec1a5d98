#ifndef TALLYFORM_APP_ABOUTDLG_H
#define TALLYFORM_APP_ABOUTDLG_H

#include <QDialog>

// The About box on template 100: the icon, the version text, the credits and the help hint. Built
// by the About command, run modally and dropped when it closes.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

#endif
