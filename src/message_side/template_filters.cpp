/*
 * Builds duplicate-free choice lists for right-click pop-ups over a grid, and hides each grid row
 * a chosen predicate rejects while keeping the header.
 */
#include "message_side/template_filters.h"

#include <QListWidget>

#include "platform/flex_grid.h"

namespace tavelin {

void FillPopUpList(QListWidget* list, const QStringList& fixed, const QStringList& texts) {
    list->clear();
    list->addItems(fixed);
    QStringList added;
    for (const QString& text : texts) {
        // Fixed items are not checked against the texts; ["A","B","A"] adds A then B.
        if (added.contains(text)) continue;
        added << text;
        list->addItem(text);
    }
    list->show();
    list->raise();
}

void ShowOnlyRows(FlexGrid* grid, const std::function<bool(int row)>& shown) {
    grid->setVisible(false);
    grid->SetRowHidden(-1, true);
    grid->SetRowHidden(0, false);
    for (int r = 1; r < grid->Rows(); ++r)
        if (shown(r)) grid->SetRowHidden(r, false);
    grid->setVisible(true);
}

}  // namespace tavelin
