// The applicant panel of the message side: the applicants as one cell each, and the copy of an
// applicant's lines to the clipboard.
#include "message_side/applicant_panel.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/forms.h"
#include "message_side/grid_looks.h"
#include "message_side/message_screen.h"
#include "platform/wait.h"

namespace tavelin {

namespace {

constexpr QChar kCr(13);

// True while a copy shows its notice: the clicked cell then holds the notice, not the applicant.
bool copyShowing = false;

// Each line of the cell indented by 15 spaces and ended by CR, the empty piece after the last
// CR included.
QString ClipboardText(const QString& cell) {
    QString text;
    for (const QString& piece : cell.split(kCr)) text += QString(15, QLatin1Char(' ')) + piece + kCr;
    return text;
}

}  // namespace

void TidyApplicantPanelGrid() {
    FlexGrid* grid = forms().form2->VSFlexGrid3;
    for (int r = 1; r < grid->Rows();) {
        if (QString(grid->Text(r, 1)).remove(kCr).isEmpty())
            grid->RemoveRow(r);
        else
            ++r;
    }
    grid->SetText(0, 1, QStringLiteral("応募者"));
    const int last = grid->Rows() - 1;
    for (int r = 1; r <= last; ++r) grid->SetText(r, 0, QString::number(r));
    grid->SetCellFontSize(0, 0, last, grid->Cols() - 1, 9);
    PaintHeaderCells(grid);
    grid->SetCellAlignment(0, 1, 0, grid->Cols() - 1, FlexAlign::CenterCenter);
    grid->SetExtendLastCol(true);
    grid->SetWordWrap(true);
    grid->AutoSizeRows(1, grid->Cols() - 1, 50);
    grid->SetColWidth(0, 600);
    PlainCellFonts(grid);
}

void Form2::VSFlexGrid3_MouseDown(int button) {
    FlexGrid* grid = VSFlexGrid3;
    const int mouseRow = grid->MouseRow();
    const int mouseCol = grid->MouseCol();
    if (mouseRow < 0 || mouseCol < 0 || grid->Row() < 0 || grid->Col() < 0) return;
    if (button != 1 || mouseRow < 1 || mouseCol < 1) return;
    // A press during the notice of an earlier one would copy the notice instead of the lines.
    if (copyShowing) return;
    grid->SetCellBackColor(1, 1, grid->Rows() - 1, 1, kRowPlain);
    grid->SetCellBackColor(mouseRow, 1, mouseRow, 1, kRowHighlight);
    const QString lines = grid->Text(mouseRow, 1);
    copyShowing = true;
    grid->SetText(mouseRow, 1, QStringLiteral("クリップボードに転送しました。"));
    DoEvents();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ClipboardText(lines));
    WaitSeconds(0.5);
    grid->SetText(mouseRow, 1, lines);
    copyShowing = false;
}

}  // namespace tavelin
