// Form8: the schedule page with the list of every entry and the month calendar.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "data/entry_record.h"
#include "platform/check_button.h"
#include "platform/flex_grid.h"
#include "platform/header_sort.h"
#include "platform/text_boxes.h"

namespace tavelin {

class Form8 : public QWidget {
    Q_OBJECT
public:
    explicit Form8(QWidget* parent = nullptr);

    // ---- The schedule list.
    FlexGrid* VSFlexGrid1 = nullptr;      // the schedule list: column 5 result, 6 report state, 8 record
    QLabel* Label2 = nullptr;             // "当選時のみ変更可", shown briefly over the list
    QPushButton* Xls出力1 = nullptr;      // exports the list as a workbook
    QLabel* Label6 = nullptr;             // link to the statistics page
    QLabel* Label7 = nullptr;             // link to the results editor
    QLabel* Image1 = nullptr;             // the picture behind the two links
    CheckButton* Check2 = nullptr;        // 当選連絡: the win-report button
    // The direction of the last header sort (ScheduleSortOrder); it outlives rebuilds.
    HeaderSort ScheduleSortOrder;
    // The generation of the entries (entry_copy.h) the list shows, 0 before its first build,
    // and whether its rows still stand in record order (no header sort since).
    std::uint64_t ListGeneration = 0;
    bool ListInRecordOrder = true;
    // Set while a press on the list runs its cycle: presses meanwhile are ignored, so that the
    // list and the file never take the cycle's steps in different orders.
    bool ListPressRunning = false;

    // ---- The month calendar.
    FlexGrid* VSFlexGrid2 = nullptr;      // the month calendar
    QFrame* Shape1 = nullptr;             // the selection frame
    QFrame* Shape2 = nullptr;             // the today frame
    QFrame* Frame2 = nullptr;             // the navigation bar inside the calendar
    std::array<QLabel*, 2> Image4{};      // previous and next year
    std::array<QLabel*, 2> Image5{};      // previous and next month
    std::array<LineBox*, 2> Text1{};    // year and month of the calendar
    std::array<QLabel*, 3> Label1{};      // "年" (0) and "月" (2)
    std::array<QPushButton*, 2> Command2{};  // 今年, 今月
    std::array<QLabel*, 2> Image8{};      // the previous and next pictures, pressed (hidden)
    std::array<QLabel*, 2> Image9{};      // the previous and next pictures, normal (hidden)

    // ---- The win-report panel.
    QFrame* Frame1 = nullptr;             // the panel; the user may drag it
    QFrame* Shape3 = nullptr;             // its border
    FlexGrid* VSFlexGrid3 = nullptr;      // the report form: labels and values
    CheckButton* Check1 = nullptr;        // メールに転送
    CheckButton* Check3 = nullptr;        // 戻る
    QLabel* Label4 = nullptr;             // the record number the panel was filled from (hidden)
    double WinReportDragX = 0;            // where the left button took hold of the panel (twips)
    double WinReportDragY = 0;

    // Header sort, result cycle (column 5) and report-state cycle (column 6).
    void VSFlexGrid1_MouseDown(int button, int shift, double x, double y);
    void Xls出力1_Click();
    void Label6_Click();
    void Label7_Click();

    // A press on a day frames it and colours the list's dates of that day.
    void VSFlexGrid2_MouseDown(int button, int shift, double x, double y);
    void Image4_Click(int index);
    void Image5_Click(int index);
    void Command2_Click(int index);

    // Finds the first won and unreported entry of the list and offers its win report.
    void Check2_MouseDown();
    // Fills the report form from the entry of list row `row` and shows the panel.
    void PrepareWinReport(int row);
    // Marks the panel's entry reported and hands the report e-mail to the mail program.
    void Check1_MouseDown();
    void Check3_MouseDown();
    void Frame1_MouseDown(int button, int shift, double x, double y);
    void Frame1_MouseMove(int button, int shift, double x, double y);

private:
    void CreateScheduleList();
    void CreateCalendar();
    void CreateNavigationBar();
    void FitNavigationBar();
    void ConnectListHandlers();
    void ConnectCalendarHandlers();
    void CreateWinReportPanel();
    void LayOutReportForm();
    void AdvanceResult(int row, int col);
    void AdvanceReportState(int row, int col, double y);
    void WriteCellIntoEntry(int row, int col, int n, std::string EntryRecord::*field, int entryField);
    void StepCalendar(QLabel* button, int index, int yearStep, int monthStep);
};

}  // namespace tavelin
