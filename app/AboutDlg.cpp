/*
 * Turns the kAboutBox template into child widgets and then wires the OK button, which can be
 * looked up only once the build has created it.
 */
#include "app/AboutDlg.h"

#include <QPushButton>

#include "app/DialogBuilder.h"
#include "app/Pictures.h"
#include "resources/AboutBoxTemplate.h"
#include "resources/ResourceIds.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    DialogBuilder(DialogUnits(font())).Build(kAboutBox, this);
    auto* ok = FindControl<QPushButton>(this, kOkButton);
    ok->setAutoDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setWindowIcon(ApplicationIcon());
}
