// Form6: the applicant list page. Every applicant is one row of an editable grid; its menu
// saves the grid back to the applicant file, deletes a row and hands an applicant to the
// sender block screen.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "platform/check_button.h"
#include "platform/flex_grid.h"

namespace tavelin {

class Form6 : public QWidget {
    Q_OBJECT
public:
    explicit Form6(QWidget* parent = nullptr);

    // The applicant list: row r holds applicant r, column 0 the row number, 1 to 7 the lines,
    // 8 to 28 their layout, 29 the record number (ListApplicants).
    FlexGrid* VSFlexGrid1 = nullptr;
    CheckButton* Check1 = nullptr;           // メニュー表示
    CheckButton* Check3 = nullptr;           // 戻る
    QPushButton* Command7 = nullptr;         // developer view, hidden unless in developer mode
    QLabel* Label1 = nullptr;                // hidden: the remembered row
    QFrame* Frame11 = nullptr;               // the menu
    std::array<QPushButton*, 6> Command4{};  // 1 転送する 2 保存する 3 削除する 4 メニューを消す 5 戻る

    void Check1_MouseDown();
    void Check3_MouseDown();
    void VSFlexGrid1_MouseDown(int button, int shift, double x, double y);
    void Command4_Click(int index);
    void VSFlexGrid1_AfterEdit(int row, int col);
    void Command7_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectHandlers();
    void ConnectHelpTexts();
    void RunMenuAction(int index, int row);
    void BackToContestScreen();
    void BlinkRow(int row);

    bool menuRunning_ = false;  // a menu action is waiting; further menu presses are ignored
};

// Lays the applicant grid out, empty, for ApplicantCount records.
void SetupApplicantListGrid();
// Fills the applicant grid from the applicant file.
void ListApplicants();
// Normalises the applicant grid and rewrites the applicant file from its non-blank rows, then
// lists it again. The file is replaced whole by a rename, so it is never lost half-way.
void SaveApplicantGrid();

// The applicant of the remembered row becomes the sender of the postcard.
void TransferApplicantToSender();
// Offers the grid's current row for deletion and, on Yes, drops it from the applicant file.
void DeleteApplicantRow();

}  // namespace tavelin
