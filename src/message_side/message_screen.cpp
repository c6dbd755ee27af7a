#include "message_side/message_screen.h"

namespace tavelin {

Form2::Form2(QWidget* parent) : QWidget(parent) {
    RichTextBox1 = new QTextEdit(this);
    Text2 = new QLineEdit(this);
    Label5 = new QLabel(this);
}

void RT_LoadFile(const QString&) {}  // not built yet: loading rich text comes with the message side

}  // namespace tavelin
