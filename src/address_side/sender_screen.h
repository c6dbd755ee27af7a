// Form5: the sender block screen, one applicant's seven sender lines and their layout.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace tavelin {

class Form5 : public QWidget {
    Q_OBJECT
public:
    explicit Form5(QWidget* owner = nullptr);

    // Lines 1 to 7 (element 0 unused): sender text, font size, vertical value, indent.
    std::array<QLineEdit*, 8> Text2{};
    std::array<QLineEdit*, 8> Text3{};
    std::array<QLineEdit*, 8> Text4{};
    std::array<QLineEdit*, 8> Text5{};
    std::array<QLabel*, 8> Label2{};          // captions of the seven lines
    std::array<QPushButton*, 15> Command1{};  // 2i-1 smaller, 2i larger size of line i
    QLabel* Label1 = nullptr;     // record number of the applicant shown
    QGroupBox* Frame1 = nullptr;  // the developer frame: vertical values and indents
};

// The sender's seven lines as plain text, as the last BuildSenderBlock made them.
extern QString SenderBlock;

// Builds the sender block from Form5's lines. Not built yet: does nothing.
void BuildSenderBlock();

}  // namespace tavelin
