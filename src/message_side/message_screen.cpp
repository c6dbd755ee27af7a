#include "message_side/message_screen.h"

#include "platform/control_array.h"
#include "platform/twips.h"

namespace tavelin {

Form2::Form2(QWidget* parent) : QWidget(parent) {
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    Frame1 = new QGroupBox(QStringLiteral("応募内容　保存データ"), this);
    Frame1->setGeometry(TwipsRect(120, 120, 5400, 8400));
    Frame2 = new QGroupBox(this);
    Frame3 = new QGroupBox(this);
    Frame1->hide();
    Frame3->hide();
    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->move(Px(5760), Px(900));
    Text2 = new QLineEdit(this);
    Text2->setGeometry(TwipsRect(5760, 420, 2400, 330));
    Label5 = new QLabel(this);
    Label5->setGeometry(TwipsRect(8400, 420, 1800, 330));
    VSFlexGrid4 = new FlexGrid(this);
    VSFlexGrid4->hide();
    auto* palette = new QWidget(this);
    palette->setGeometry(TwipsRect(11400, 900, 1800, 1200));
    CreateControls(Shape5, palette);
    CreateControls(Command7, palette);
    CreateFontControls();
}

void Form2::CreateFontControls() {
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->setGeometry(TwipsRect(11400, 2280, 2400, 330));
    Combo2 = new QComboBox(this);
    Combo2->setEditable(true);
    Combo2->setGeometry(TwipsRect(11400, 2700, 900, 330));
    Check14 = new CheckButton(QStringLiteral("フォント読込"), this);
    Check14->setGeometry(TwipsRect(12420, 2700, 1380, 330));
    connect(Check14, &CheckButton::mouseDown, this, &Form2::Check14_MouseDown);
}

}  // namespace tavelin
