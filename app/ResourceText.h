#ifndef TALLYFORM_APP_RESOURCETEXT_H
#define TALLYFORM_APP_RESOURCETEXT_H

#include <QString>

#include "app/Platform.h"
#include "app/QtText.h"
#include "resources/FileDialogs.h"
#include "text/StringTable.h"

// A string of the string table as Qt text.
inline QString ResourceText(int id) { return TextToQString(LoadResourceString(id)); }

// The dialog request of a file dialog resource, starting with an empty file name.
inline FileDialogRequest FileDialogFromResource(const FileDialogResource& resource) {
    FileDialogRequest request;
    request.title = TextToQString(resource.title);
    for (const FilterResource& filter : resource.filters) {
        if (!filter.label.empty()) request.filters.append({TextToQString(filter.label), TextToQString(filter.pattern)});
    }
    request.defaultExtension = TextToQString(resource.defaultExtension);
    request.mustExist = resource.mustExist;
    request.confirmReplace = resource.confirmReplace;
    return request;
}

#endif
