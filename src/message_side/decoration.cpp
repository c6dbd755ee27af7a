// The decoration tools of the message side: font name and size, weight, standard decoration,
// select all, the colour palette, the paragraph alignment key and the font sample table.
#include "app/forms.h"
#include "app/shared_services.h"
#include "message_side/font_list.h"
#include "message_side/grid_looks.h"
#include "message_side/message_screen.h"
#include "platform/colours.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {

namespace {

// 116 is the Windows virtual-key code for F5. The alignment numbers are the values SelAlignment
// returns and SetSelAlignment takes.
constexpr int kF5 = 116;
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 1;
constexpr int kAlignCentre = 2;

// The paragraph alignment F5 turns to: left, centre, right, left again.
int NextAlignment(int alignment) {
    // Example: left (0) becomes centre (2), centre becomes right (1), and right, or any other
    // value, becomes left.
    if (alignment == kAlignLeft) return kAlignCentre;
    if (alignment == kAlignCentre) return kAlignRight;
    return kAlignLeft;
}

}  // namespace

// Each call makes new connections, so calling it twice would run every handler twice per event.
// Check9 and Command7 are used from index 1: 1–3 and 1–9.
void Form2::ConnectDecorationHandlers() {
    connect(RichTextBox1, &RichTextBox::keyDown, this, [this](int keyCode) { RichTextBox1_KeyDown(keyCode); });
    connect(Combo1, &QComboBox::activated, this, &Form2::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &Form2::Combo2_Click);
    // Enter applies what was typed, whether or not the list holds it.
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, &Form2::Combo1_Click);
    connect(Combo2->lineEdit(), &QLineEdit::returnPressed, this, &Form2::Combo2_Click);
    connect(Check7, &CheckButton::mouseDown, this, &Form2::Check7_MouseDown);
    connect(Check7, &CheckButton::mouseMoved, this, &Form2::Check7_MouseMove);
    for (int i = 1; i <= 3; ++i) connect(Check9[i], &CheckButton::mouseDown, this, [this, i] { Check9_MouseDown(i); });
    connect(Check13, &CheckButton::mouseDown, this, &Form2::Check13_MouseDown);
    for (int i = 1; i <= 9; ++i) {
        connect(Command7[i], &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
        HelpOnHover(Command7[i], QStringLiteral("選択した文字列をボタンの色に変更します。"));
    }
    connect(Check10, &CheckButton::mouseDown, this, &Form2::Check10_MouseDown);
    connect(Check8, &CheckButton::mouseDown, this, &Form2::Check8_MouseDown);
    connect(VSFlexGrid4, &FlexGrid::click, this, &Form2::VSFlexGrid4_Click);
}

// Every key but F5 is ignored.
void Form2::RichTextBox1_KeyDown(int keyCode) {
    if (keyCode != kF5) return;
    // A selection whose paragraphs differ in alignment keeps them as they are.
    if (const std::optional<int> alignment = RichTextBox1->SelAlignment())
        RichTextBox1->SetSelAlignment(NextAlignment(*alignment));
    RichTextBox1->SetFocus();
}

// Applies the box's current text, whether picked from the list or typed, as the font name of the
// selection. Check7 uses the same path.
void Form2::Combo1_Click() {
    RichTextBox1->SetFocus();
    RichTextBox1->SetSelFontName(Combo1->currentText());
    RichTextBox1->SetFocus();
}

void Form2::Combo2_Click() {
    RichTextBox1->SetSelFontSize(NumericValue(Combo2->currentText().toStdString()));
    RichTextBox1->SetFocus();
}

void Form2::Check7_MouseDown() {
    PressEffect(Check7);
    Combo1_Click();
}

void Form2::Check7_MouseMove() {
    ShowMouseHelp(QStringLiteral("選択範囲をフォント名 ") + Combo1->currentText() + QStringLiteral(" に変更します。"));
}

// Index 1 sets bold and index 2 clears it. Any other index applies the standard look: Meiryo UI,
// black, not bold, 11 points.
void Form2::Check9_MouseDown(int index) {
    PressEffect(Check9[index]);
    RichTextBox* box = RichTextBox1;
    if (index == 1) {
        box->SetSelBold(true);
    } else if (index == 2) {
        box->SetSelBold(false);
    } else {
        box->SetSelFontName(QStringLiteral("Meiryo UI"));
        box->SetSelColor(QColor(0, 0, 0));
        box->SetSelBold(false);
        box->SetSelFontSize(11);
    }
    box->SetFocus();
}

void Form2::Check13_MouseDown() {
    PressEffect(Check13);
    // Selects from 0 for the full text length, that is, the whole text.
    RichTextBox1->SetSelStart(0);
    RichTextBox1->SetSelLength(static_cast<int>(RichTextBox1->Text().size()));
    RichTextBox1->SetFocus();
}

void Form2::Command7_Click(int index) {
    // The colour applied is the button's own background, so recolouring a palette button changes
    // what it applies. Only the chosen button's Shape5 marker is left visible.
    const QColor colour = BackColor(Command7[index]);
    for (int i = 1; i <= 9; ++i) Shape5[i]->hide();
    Shape5[index]->show();
    RichTextBox1->SetSelColor(colour);
    RichTextBox1->SetFocus();
}

void Form2::Check10_MouseDown() {
    PressEffect(Check10);
    // A toggle: a visible table is hidden; otherwise the table is rebuilt from the current
    // font-name list and shown.
    if (VSFlexGrid4->isVisible())
        VSFlexGrid4->hide();
    else
        FillFontSampleGrid();
}

void Form2::Check8_MouseDown() {
    PressEffect(Check8);
    VSFlexGrid4->hide();
}

// One row per item of Combo1, in box order. Column 0 holds the number, column 1 the name, and
// column 3 the sample text drawn in that font; column 2 is a 50-twip spacer. The grid is rebuilt
// on every call, so it follows the current list, and it stays hidden until the end, when it is
// shown and raised above the other widgets.
void FillFontSampleGrid() {
    Form2* form2 = forms().form2;
    FlexGrid* grid = form2->VSFlexGrid4;
    const int n = form2->Combo1->count();
    // n + 1 rows: a header plus one per name. An empty box leaves only the header.
    grid->SetRows(n + 1);
    grid->SetCols(4);
    grid->Clear();
    grid->hide();
    grid->SetText(0, 1, QStringLiteral("FontName"));
    grid->SetText(0, 3, QStringLiteral("装飾見本"));
    for (int r = 1; r <= n; ++r) {
        const QString name = form2->Combo1->itemText(r - 1);
        grid->SetText(r, 0, QString::number(r));
        grid->SetText(r, 1, name);
        grid->SetText(r, 3, kFontSampleText);
        grid->SetCellFontName(r, 3, r, 3, name);
        grid->SetCellFontSize(r, 1, r, 1, 9);
        grid->SetCellFontSize(r, 3, r, 3, 12);
    }
    grid->SetExtendLastCol(true);
    grid->SetWordWrap(false);
    const double widths[] = {500, 2500, 50, 1500};
    for (int c = 0; c < 4; ++c) grid->SetColWidth(c, widths[c]);
    grid->SetCellAlignment(0, 1, 0, 3, FlexAlign::CenterCenter);
    // Row -1 sets every row to 600 twips; the header is then set back to 350.
    grid->SetRowHeight(-1, 600);
    grid->SetRowHeight(0, 350);
    grid->SetColAlignment(0, FlexAlign::RightCenter);
    grid->SetColAlignment(1, FlexAlign::RightCenter);
    grid->SetColAlignment(2, FlexAlign::LeftCenter);
    // Placed at twips (1500, 1800) and 10000 twips wide; the height is left as it was.
    grid->move(Px(1500), Px(1800));
    grid->resize(Px(10000), grid->height());
    PaintHeaderCells(grid);
    PlainCellFonts(grid);
    grid->show();
    grid->raise();
}

void Form2::VSFlexGrid4_Click() {
    FlexGrid* grid = VSFlexGrid4;
    const int row = grid->MouseRow();
    // Clicks on the header row or the number column are ignored.
    if (row < 1 || grid->MouseCol() < 1) return;
    const int lastCol = grid->Cols() - 1;
    grid->SetCellBackColor(1, 1, grid->Rows() - 1, lastCol, kRowPlain);
    // DoEvents paints the cleared colours before the new highlight. The 0.2-second wait keeps the
    // highlight visible before the table hides.
    DoEvents();
    grid->SetCellBackColor(row, 1, row, lastCol, kRowHighlight);
    // Only the box's text changes; the selection gets the font when Combo1_Click runs, through
    // Enter, a list choice or Check7.
    Combo1->setEditText(grid->Text(row, 1));
    WaitSeconds(0.2);
    grid->hide();
}

}  // namespace tavelin
