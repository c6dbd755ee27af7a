// Form92: the period statistics page: every entry with its applicant, prize, dates, result and
// amounts, and for a period of entry dates the entries, wins, win rate, costs and profit.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

#include "platform/check_button.h"
#include "platform/flex_grid.h"
#include "platform/text_boxes.h"

namespace tavelin {

class Form92 : public QWidget {
    Q_OBJECT
public:
    explicit Form92(QWidget* parent = nullptr);

    std::array<QLabel*, 12> Label1{};
    // 1 and 2 the period; 3 entries, 4 wins, 5 costs, 6 winnings, 7 win rate, 8 profit.
    std::array<LineBox*, 9> Text1{};
    CheckButton* Check1 = nullptr;   // 集計
    CheckButton* Check2 = nullptr;   // 戻る
    QLabel* Xls出力1 = nullptr;      // exports the list as a workbook
    FlexGrid* VSFlexGrid1 = nullptr; // the statistics list

    void Check1_MouseDown();
    void Check2_MouseDown();
    void Xls出力1_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitAmountBoxes();
};

}  // namespace tavelin
