// Form2: the message-side screen, where the postcard's message side is written.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

namespace tavelin {

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

    QTextEdit* RichTextBox1 = nullptr;  // the message side being edited
    QLineEdit* Text2 = nullptr;         // the keyword
    QLabel* Label5 = nullptr;           // file name of the saved message side on screen
};

// Loads the saved message side at `path` into Form2.RichTextBox1. Not built yet: does nothing.
void RT_LoadFile(const QString& path);

}  // namespace tavelin
