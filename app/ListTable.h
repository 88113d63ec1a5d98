#ifndef TALLYFORM_APP_LISTTABLE_H
#define TALLYFORM_APP_LISTTABLE_H

class QTableView;

// Makes a table view a read-only list of rows, as the preview and the whole-file check show lines:
// no row numbers, whole rows selected, nothing edited, one line of text a cell, titles at the left.
// The arrow keys move the selection; Tab leaves the table for the window's next control, as in
// any other control of a window, instead of walking its cells.
void ShowAsList(QTableView* table);

#endif
