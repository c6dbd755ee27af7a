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
}

}  // namespace tavelin
