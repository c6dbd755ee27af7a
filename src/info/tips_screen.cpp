/*
 * Shows the tips page: a banner strip and a borderless, non-editable FlexGrid that holds fixed tip
 * lines in its second column. The constructor creates both widgets, wires mouse-move help (cleared
 * over the page, a tip explanation over the grid) and then runs Form_Load once to fill the sheet.
 * Afterwards, resizeEvent keeps the grid's right and bottom edges a fixed margin inside the page.
 */
#include "info/tips_screen.h"

#include <QResizeEvent>

#include "app/shared_services.h"
#include "platform/colours.h"
#include "platform/mouse_events.h"
#include "platform/twips.h"

namespace tavelin {

namespace {

// One string per sheet row, rows 0–14. Rows 0 and 3 are empty spacers. Form_Load reads exactly 15
// entries, so the array must keep at least 15.
const char* const kTips[] = {
    "",
    "「ハガキ」は意外としっかり読まれています。",
    "以下10のポイントを押さえつつ「読む側の気持ち」になって「感想」を書いてみましょう！",
    "",
    " 1.読みやすい字で書く",
    " 2.適切なボリュームで書く",
    " 3.必要項目以外にも、必要であろう自分の情報も入れておく",
    " ～海外旅行のプレゼントだったら「パスポートの有効期限は、◯年◯月◯日です！」など",
    " 4.当選したら◯◯に利用したい！と期待を書くのも、担当者の心に響きます",
    " 5.懸賞の対象に対しての意見や感想を書く",
    " 6.応募先に対しての「要望」を記載することにより、ファンであることをアピールしよう",
    " 7.ボリュームは少なくても、イラストやシールなどで特徴をだす",
    " 8.コメントは明るく前向きなメッセージにする",
    " 9.「毛筆」で書く",
    "10. 「情報」を盛り込む相手がマスコミの場合は特に、有効な情報を盛り込むと好印象になります",
};

// The sheet's top-left corner in twips, and the gap kept to the page's right and bottom edges when
// it is resized.
constexpr double kSheetLeft = 180;
constexpr double kSheetTop = 750;
constexpr double kMargin = 700;

}  // namespace

Form94::Form94(QWidget* parent) : QWidget(parent) {
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    Picture1 = new QLabel(this);
    // The negative offsets push the strip past the page's top-left corner, so no edge of it shows
    // there.
    Picture1->setGeometry(TwipsRect(-1230, -60, 20280, 600));
    SetBackColor(Picture1, QColor(165, 34, 50));
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setGeometry(TwipsRect(kSheetLeft, kSheetTop, 16035, 7575));
    connect(MouseEvents::Of(this), &MouseEvents::mouseMove, this, [] { ShowMouseHelp(QString()); });
    connect(VSFlexGrid1, &FlexGrid::mouseMove, this, [] {
        ShowMouseHelp(QStringLiteral("懸賞当選のコツを表示しています。ちょっとした工夫で当選確率が高まる場合があります。"));
    });
    Form_Load();
}

// The sheet: a narrow margin column and the tips, no lines, nothing editable or highlighted.
void Form94::Form_Load() {
    FlexGrid* sheet = VSFlexGrid1;
    sheet->SetWordWrap(true);
    sheet->SetEditable(FlexEdit::None);
    const QColor white(255, 255, 255);
    sheet->SetGridColor(white);
    sheet->SetBackColorSel(white);
    sheet->SetBackColorBkg(white);
    sheet->SetBorderStyle(FlexBorder::None);
    sheet->SetRows(15);
    sheet->SetCols(2);
    sheet->SetFixedRows(0);
    sheet->SetFixedCols(0);
    sheet->SetColWidth(0, 200);
    sheet->SetExtendLastCol(true);
    for (int row = 0; row < 15; ++row) {
        // Row heights in twips: row 0 is 150, row 3 is 50, and every other row is 500.
        sheet->SetRowHeight(row, row == 0 ? 150 : row == 3 ? 50 : 500);
        sheet->SetText(row, 1, QString::fromUtf8(kTips[row]));
    }
    // Both columns of all 15 rows are set to 14 points first, then rows 1–2, the two intro lines,
    // are raised to 15.
    sheet->SetCellFontSize(0, 0, 14, 1, 14);
    sheet->SetCellFontSize(1, 0, 2, 1, 15);
    sheet->SetHighLight(FlexHighLight::Never);
}

void Form94::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The width loses the sheet's left offset and the right margin, 180 + 700 = 880 twips in
    // pixels, and the height likewise loses 750 + 700. A window too small to leave a positive size
    // keeps the grid's previous size.
    const int width = event->size().width() - Px(kSheetLeft) - Px(kMargin);
    const int height = event->size().height() - Px(kSheetTop) - Px(kMargin);
    if (width > 0 && height > 0) VSFlexGrid1->resize(width, height);
}

}  // namespace tavelin
