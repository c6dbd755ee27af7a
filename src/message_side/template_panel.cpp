// The template panel of the message side: keyword replacement, insertion of a template with
// the sender block, the present and class filters, and the removal of the class hint.
#include <optional>

#include "address_side/sender_screen.h"
#include "app/forms.h"
#include "app/shared_services.h"
#include "data/settings_file.h"
#include "message_side/comment_templates.h"
#include "message_side/grid_looks.h"
#include "message_side/message_screen.h"
#include "message_side/template_filters.h"
#include "platform/message_box.h"
#include "platform/numbers.h"

namespace tavelin {

namespace {

// Replaced by the keyword in Text2, both across the grid and in the template inserted into the
// message.
const QString kPlaceholder = QStringLiteral("◯◯");
const QString kShowAll = QStringLiteral("全表示");
const QString kNoClass = QStringLiteral("〔なし〕");
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

struct Span {
    int start;
    int length;
};

// The class hint: the first "〔" up to the first "〕", both included, when "〕" follows "〔".
std::optional<Span> ClassHintSpan(const QString& text) {
    const int a = static_cast<int>(text.indexOf(QStringLiteral("〔")));
    const int b = static_cast<int>(text.indexOf(QStringLiteral("〕")));
    if (a < 0 || b <= a) return std::nullopt;
    return Span{a, b - a + 1};
}

void Select(RichTextBox* box, int start, int length) {
    box->SetSelStart(start);
    box->SetSelLength(length);
}

void Colour(RichTextBox* box, const QColor& colour, bool bold) {
    box->SetSelColor(colour);
    box->SetSelBold(bold);
}

// The search resumes just past each match, so overlapping occurrences are not found twice.
void ColourKeyword(RichTextBox* box, const QString& keyword) {
    for (int p = box->Find(keyword, 0); p >= 0; p = box->Find(keyword, p + static_cast<int>(keyword.size())))
        Colour(box, kRed, false);
}

}  // namespace

void Form2::Text2_KeyPress(int keyAscii) {
    // Escape (27) clears the keyword and Enter (13) applies it; any other key is ignored here. A
    // blank or all-space keyword is refused with a message instead.
    if (keyAscii == 27) {
        Text2->clear();
        return;
    }
    if (keyAscii != 13) return;
    if (Text2->text().trimmed().isEmpty()) {
        MessageLines[1] = QStringLiteral("空白のキーワードは置換出来ません。");
        MessageLines[2] = QStringLiteral("*");
        LastAnswer = ShowMessageBox(BuildMessageText(), MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
    ReplacementTerm = Text2->text().toStdString();
    ReplaceTemplateKeyword();
}

// Runs after ReloadTemplates; in every data row's template column each ◯◯ is then replaced by the
// keyword, and row 0 is left untouched.
void ReplaceTemplateKeyword() {
    ReloadTemplates();
    Form2* form2 = forms().form2;
    FlexGrid* grid = form2->VSFlexGrid2;
    const QString keyword = form2->Text2->text();
    for (int r = 1; r < grid->Rows(); ++r) grid->SetText(r, 2, QString(grid->Text(r, 2)).replace(kPlaceholder, keyword));
}

void Form2::VSFlexGrid2_Click() { InsertTemplate(); }

void InsertTemplate() {
    Form2* form2 = forms().form2;
    const FlexGrid* grid = form2->VSFlexGrid2;
    if (grid->Row() < 1) return;
    const QString keyword = form2->Text2->text();
    const QString text = QString(grid->Text(grid->Row(), 2)).replace(kPlaceholder, keyword);
    RichTextBox* box = form2->RichTextBox1;
    // The message is the template with its keyword, then a CR, then SenderBlock. For a 4-character
    // template the sender block starts at offset 5, which the selections below use.
    box->SetText(text + QChar(13) + SenderBlock);
    Select(box, 0, static_cast<int>(text.size() + 1 + SenderBlock.size()));
    Colour(box, kBlack, false);
    // The whole text was made black first, so only the sender block keeps blue and the font size
    // typed in form5's Text3[1].
    Select(box, static_cast<int>(text.size()) + 1, static_cast<int>(SenderBlock.size()));
    box->SetSelFontSize(NumericValue(forms().form5->Text3[1]->text().toStdString()));
    box->SetSelColor(kBlue);
    ColourKeyword(box, keyword);
    Select(box, 0, 0);
    Colour(box, kBlack, false);
    // The hint is looked for in the template text, whose offsets match the box's because the
    // template starts at 0; the hint is then set bold blue.
    if (const std::optional<Span> hint = ClassHintSpan(text)) {
        Select(box, hint->start, hint->length);
        Colour(box, kBlue, true);
    }
}

void Form2::VSFlexGrid2_MouseDown(int button, int shift) {
    FlexGrid* grid = VSFlexGrid2;
    const int mouseRow = grid->MouseRow();
    const int mouseCol = grid->MouseCol();
    if (mouseRow < 0 || mouseCol < 0 || grid->Row() < 0 || grid->Col() < 0) return;
    if (mouseRow == 0 || mouseCol == 0) return;
    const int rows = grid->Rows();
    // A left click makes every data cell plain and highlights the clicked row's template cells.
    if (button == 1) {
        grid->SetCellBackColor(1, 1, rows - 1, grid->Cols() - 1, kRowPlain);
        grid->SetCellBackColor(mouseRow, 2, mouseRow, grid->Cols() - 1, kRowHighlight);
        return;
    }
    // A right click without shift opens the pop-up for the clicked column and hides the other
    // list: presents for column 1, class hints for column 2.
    if (button != 2 || shift != 0) return;
    QStringList texts;
    if (mouseCol == 1) {
        for (int r = 1; r < rows; ++r) texts << grid->Text(r, 1);
        List2->hide();
        FillPopUpList(List1, {kShowAll}, texts);
    } else if (mouseCol == 2) {
        for (int r = 1; r < rows; ++r)
            if (const std::optional<Span> hint = ClassHintSpan(grid->Text(r, 2)))
                texts << grid->Text(r, 2).mid(hint->start, hint->length);
        List1->hide();
        FillPopUpList(List2, {kShowAll, kNoClass}, texts);
    }
}

void Form2::List1_Click(const QString& item) {
    FlexGrid* grid = VSFlexGrid2;
    if (item == kShowAll)
        grid->SetRowHidden(-1, false);
    else
        ShowOnlyRows(grid, [&](int r) { return grid->Text(r, 1) == item; });
    List1->hide();
}

void Form2::List2_Click(const QString& item) {
    FlexGrid* grid = VSFlexGrid2;
    if (item == kShowAll) {
        grid->SetRowHidden(-1, false);
    } else if (item == kNoClass) {
        ShowOnlyRows(grid, [&](int r) {
            const QString text = grid->Text(r, 2);
            return !text.contains(QStringLiteral("〔")) || !text.contains(QStringLiteral("〕"));
        });
    } else {
        // A class choice shows the rows that hold that exact hint text, such as 〔B〕, anywhere in
        // their template.
        ShowOnlyRows(grid, [&](int r) { return grid->Text(r, 2).contains(item); });
    }
    List2->hide();
}

void Form2::Check2_MouseDown() {
    PressEffect(Check2);
    // Shows the grid and clears every filter.
    VSFlexGrid2->setVisible(true);
    VSFlexGrid2->SetRowHidden(-1, false);
}

void Form2::Check11_MouseDown() {
    PressEffect(Check11);
    VSFlexGrid4->hide();
    RichTextBox* box = RichTextBox1;
    // Without a 〔 nothing changes. Otherwise the first hint is deleted, and then only the first
    // occurrence of the keyword left in the text goes back to black.
    if (!box->Text().contains(QStringLiteral("〔"))) return;
    if (const std::optional<Span> hint = ClassHintSpan(box->Text())) {
        Select(box, hint->start, hint->length);
        box->SetSelText(QString());
    }
    const QString keyword = Text2->text();
    const int k = static_cast<int>(box->Text().indexOf(keyword));
    if (k < 0) return;
    Select(box, k, static_cast<int>(keyword.size()));
    Colour(box, kBlack, false);
}

}  // namespace tavelin
