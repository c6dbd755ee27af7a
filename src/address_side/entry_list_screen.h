// Form4: the entry list, a window of its own beside the main window. It lists every contest
// entry, newest entry date first, and hands the chosen one back to the contest screen.
#pragma once

#include <QLabel>
#include <QWidget>

#include "platform/check_button.h"
#include "platform/flex_grid.h"
#include "platform/header_sort.h"

namespace tavelin {

class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent = nullptr);

    CheckButton* Check1 = nullptr;  // 戻る
    CheckButton* Check2 = nullptr;  // 応募内容転送
    QLabel* Label2 = nullptr;       // the fixed hint
    QLabel* Label1 = nullptr;       // hidden: the selected row
    // One entry a row: 1 懸賞名, 2 to 4 the dates, 5 the result, 6 the applicant's name,
    // hidden 7 the entry's record number and 8 its applicant's.
    FlexGrid* VSFlexGrid1 = nullptr;
    // The direction of the last header sort; kept while the program runs.
    HeaderSort ListSortOrder;

    void VSFlexGrid1_MouseDown(int button, int shift, double x, double y);
    void VSFlexGrid1_DblClick();
    void Check2_MouseDown();
    void Check1_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectHandlers();
};

// Lays the entry list's grid out (columns, headers, sizes, colours) and opens the entry file.
void SetupEntryListGrid();
// Fills the entry list from the entry and applicant files.
void FillEntryList();
// Shows the entry of the selected row on the contest screen, after a question.
void TransferEntryToForm();

}  // namespace tavelin
