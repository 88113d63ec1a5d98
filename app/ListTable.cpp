/*
 * Changes only the view and the headers it holds at the call, so a replacement header must be
 * installed beforehand to get left-aligned titles.
 */
#include "app/ListTable.h"

#include <QHeaderView>
#include <QTableView>

void ShowAsList(QTableView* table) {
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}
