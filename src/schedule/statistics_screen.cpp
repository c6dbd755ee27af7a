#include "schedule/statistics_screen.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "app/forms.h"
#include "app/main_window.h"
#include "app/shared_services.h"
#include "data/entry_record.h"
#include "platform/colours.h"
#include "platform/control_array.h"
#include "platform/mouse_events.h"
#include "platform/paths.h"
#include "platform/text_fit.h"
#include "platform/twips.h"
#include "schedule/period_statistics.h"
#include "schedule/schedule_screen.h"

namespace tavelin {

namespace {

struct Placed {
    int index;
    const char* text;
    int left, top, width, height;
};

// The second line holds the three amounts from the left edge on, since their boxes widen for the
// largest totals (FitAmountBoxes); the export button stands in the first line, before "戻る".
const Placed kLabels[] = {
    {0, "集計期間", 180, 180, 795, 195},  {1, "～", 2340, 180, 255, 195},     {2, "応募回数", 5580, 180, 915, 195},
    {3, "当選回数", 7980, 180, 735, 195}, {8, "当選率", 10320, 180, 615, 195}, {10, "％", 12120, 180, 255, 195},
    {4, "応募経費", 180, 600, 795, 195},  {6, "円", 2040, 600, 255, 195},     {5, "当選金額", 2340, 600, 855, 195},
    {7, "円", 4320, 600, 255, 195},       {9, "当選利益", 4620, 600, 735, 195}, {11, "円", 6480, 600, 255, 195},
};

const Placed kBoxes[] = {
    {1, "1948/02/02", 1020, 120, 1275, 315}, {2, "1948/02/02", 2580, 120, 1275, 315},
    {3, "", 6600, 60, 975, 375},             {4, "", 8820, 60, 975, 375},
    {7, "", 11040, 60, 1035, 375},           {5, "", 1020, 480, 975, 375},
    {6, "", 3240, 480, 1035, 375},           {8, "", 5400, 480, 1035, 375},
};

// The entry file holds at most this many entries (record numbers count in 16 bits), each
// amount in a text field of EntryRecord::Layout()[n].bytes.
constexpr double kMostEntries = 32767;
constexpr int kCostField = 36;
constexpr double kListHeight = 8085;

const char* const kBoxHelp[] = {
    "",
    "集計期間の最初を入力してください。空白の場合は全データから最小値を表示します。",
    "集計期間の最後を入力してください。空白の場合は全データから最大値を表示します。",
    "応募回数を表示しています。",
    "当選回数を表示しています。",
    "ハガキ代など応募にかかった費用を表示しています。",
    "景品の想定金額など当選した金額を表示しています。",
    "当選率を表示しています。",
    "当選金額から応募経費を引いた利益金額を表示しています。",
};

QPixmap ExportPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(QColor(33, 115, 70));
    QPainter p(&picture);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Meiryo UI"), 9, QFont::Bold));
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("XLS"));
    return picture;
}

// The widest total a money box shows: the profit of a full entry file whose every entry costs
// the largest amount its field holds, written out in digits, and that won nothing.
QString WidestTotal() {
    const double largest = std::pow(10.0, EntryRecord::Layout()[kCostField].bytes) - 1;
    return TotalText(-largest * kMostEntries);
}

}  // namespace

Form92::Form92(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Form10"));
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    QFont boxFont = font;
    boxFont.setPointSizeF(9.75);
    for (const Placed& l : kLabels) {
        Label1[l.index] = new QLabel(QString::fromUtf8(l.text), this);
        Label1[l.index]->setGeometry(TwipsRect(l.left, l.top, l.width, l.height));
    }
    for (const Placed& b : kBoxes) {
        LineBox* box = new LineBox(QString::fromUtf8(b.text), this);
        box->setGeometry(TwipsRect(b.left, b.top, b.width, b.height));
        box->setFont(boxFont);
        SetBackColor(box, b.index <= 6 ? QColor(192, 255, 255) : QColor(128, 255, 255));
        HelpOnHover(box, QString::fromUtf8(kBoxHelp[b.index]));
        Text1[b.index] = box;
    }
    FitAmountBoxes();
    Check1 = RedCheckButton(QStringLiteral("集計"), this, 3990, 60, 1095, 465);
    Check2 = RedCheckButton(QStringLiteral("戻る"), this, 13260, 0, 1095, 465);
    Xls出力1 = new QLabel(this);
    Xls出力1->setGeometry(TwipsRect(12435, 30, 765, 405));
    Xls出力1->setPixmap(ExportPicture(Xls出力1->size()));
    Xls出力1->setCursor(Qt::PointingHandCursor);
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setGeometry(TwipsRect(180, 960, 14265, kListHeight));
    VSFlexGrid1->setFont(boxFont);

    HelpOnHover(this, QString());
    HelpOnHover(Check2, QStringLiteral("スケジュー確認画面に戻ります。"));
    HelpOnHover(Xls出力1, QStringLiteral("表示のデータをエクセルに転送します。マイクロソフトエクセルが必要です。"));
    connect(Check1, &CheckButton::mouseDown, this, &Form92::Check1_MouseDown);
    connect(Check2, &CheckButton::mouseDown, this, &Form92::Check2_MouseDown);
    connect(MouseEvents::Of(Xls出力1), &MouseEvents::click, this, &Form92::Xls出力1_Click);
}

// Each money box widens to show the widest total whole, and what follows it on its line moves
// right by as much.
void Form92::FitAmountBoxes() {
    const QString widest = WidestTotal();
    WidenInRow(Text1[5], LineEditWidthForText(*Text1[5], widest),
               {Label1[6], Label1[5], Text1[6], Label1[7], Label1[9], Text1[8], Label1[11]});
    WidenInRow(Text1[6], LineEditWidthForText(*Text1[6], widest), {Label1[7], Label1[9], Text1[8], Label1[11]});
    WidenInRow(Text1[8], LineEditWidthForText(*Text1[8], widest), {Label1[11]});
}

// The list keeps the height it was laid out with, but never runs past the page's bottom edge.
void Form92::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    VSFlexGrid1->resize(VSFlexGrid1->width(), std::min(Px(kListHeight), event->size().height() - VSFlexGrid1->y()));
}

void Form92::Check1_MouseDown() {
    PressEffect(Check1);
    ComputePeriodStatistics();
}

void Form92::Check2_MouseDown() {
    PressEffect(Check2);
    HidePage(this);
    ShowPage(forms().form8);
}

// The list saved beside the program with its header row and number column as ordinary cells,
// then shown in the spreadsheet viewer.
void Form92::Xls出力1_Click() {
    const std::string target = AddBackslash(ProgramFolder()) + "応募当選実績.xls";
    VSFlexGrid1->SetFixedRows(0);
    VSFlexGrid1->SetFixedCols(0);
    try {
        VSFlexGrid1->SaveGrid(target, "当選実績");
    } catch (const Failure& failure) {
        VSFlexGrid1->SetFixedRows(1);
        VSFlexGrid1->SetFixedCols(1);
        ShowErrorReport(QStringLiteral("Sub エラー発生 :  エクセル出力：　８211  "), failure);
        return;
    }
    VSFlexGrid1->SetFixedRows(1);
    VSFlexGrid1->SetFixedCols(1);
    OpenInExcel(QString::fromStdString(target));
}

}  // namespace tavelin
