// Form7: the results editor page: every entry in a list, one entry field by field in an
// editor, with saves as new or over the entry, the entry delete and the editor's clear.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>

#include "platform/check_button.h"
#include "platform/flex_grid.h"
#include "platform/header_sort.h"
#include "schedule/results_grids.h"

namespace tavelin {

class Form7 : public QWidget {
    Q_OBJECT
public:
    explicit Form7(QWidget* parent = nullptr);

    CheckButton* Check1 = nullptr;          // 応募実績DB: reload
    CheckButton* Check7 = nullptr;          // 削除
    std::array<CheckButton*, 3> Check3{};   // 1 修正保存, 2 新規保存
    CheckButton* Check6 = nullptr;          // 全消去
    CheckButton* Check2 = nullptr;          // 戻る
    QPushButton* Command4 = nullptr;  // developer inspection buttons, hidden unless in developer mode
    QPushButton* Command5 = nullptr;
    QPushButton* Command8 = nullptr;
    FlexGrid* VSFlexGrid1 = nullptr;  // every entry, one column per field (developer view)
    FlexGrid* VSFlexGrid2 = nullptr;  // the entry list
    FlexGrid* VSFlexGrid3 = nullptr;  // the field editor, one row per field
    // The direction of the entry list's last header sort; it outlives reloads.
    HeaderSort EntryListSortOrder;
    // How the grids follow the entries (results_grids.cpp): the entries' generation they show
    // (0 before the first load), the full grid's order, whether the list still stands in that
    // order (no header sort since) and whether the full grid holds an edit of the user's.
    std::uint64_t GridsGeneration = 0;
    FullGridOrder FullOrder;
    bool ListInFullOrder = true;
    bool FullGridEdited = false;

    void Check1_MouseDown();
    void Check2_MouseDown();
    void Check3_MouseDown(int index);
    void Check6_MouseDown();
    void Check7_MouseDown();
    void VSFlexGrid2_RowColChange();
    void VSFlexGrid2_MouseDown(int button);
    void VSFlexGrid3_AfterEdit(int row, int col);
    void VSFlexGrid3_RowColChange();
    void Command4_Click();
    void Command5_Click();
    void Command8_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    void ConnectHelp();
};

// The schedule page follows the entry file: its list is rebuilt, then the month its calendar
// shows is redrawn with the new counts.
void RefreshSchedulePage();

}  // namespace tavelin
