/*
 * Stores the title before announcing it, even when unchanged, and passes a request to close on as
 * a signal.
 */
#include "app/TallyformDoc.h"

#include "app/ResourceText.h"

CTallyformDoc::CTallyformDoc(QObject* parent) : QObject(parent), title_(DefaultTitle()) {}

QString CTallyformDoc::DefaultTitle() { return ResourceText(kUntitledString); }

void CTallyformDoc::SetTitle(const QString& title) {
    title_ = title;
    emit titleChanged(title_);
}

void CTallyformDoc::OnCloseDocument() { emit closed(); }
