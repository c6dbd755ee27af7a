// Form2: the message-side screen, where the postcard's message side is written.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "platform/check_button.h"
#include "platform/flex_grid.h"
#include "platform/rich_text_box.h"

namespace tavelin {

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

    RichTextBox* RichTextBox1 = nullptr;  // the message side being edited
    QLineEdit* Text2 = nullptr;         // the keyword
    QLabel* Label5 = nullptr;           // file name of the saved message side on screen
    QGroupBox* Frame1 = nullptr;        // the saved message-side panel
    QGroupBox* Frame2 = nullptr;        // the comment-template panel
    QGroupBox* Frame3 = nullptr;        // the applicant panel
    FlexGrid* VSFlexGrid4 = nullptr;          // the font sample table
    std::array<QPushButton*, 10> Command7{};  // the nine palette buttons
    std::array<QFrame*, 10> Shape5{};         // the marker frame of each palette button

    // The font lists and the font loader's button.
    QComboBox* Combo1 = nullptr;       // font names
    QComboBox* Combo2 = nullptr;       // font sizes
    CheckButton* Check14 = nullptr;    // フォント読込
    void Check14_MouseDown();

private:
    void CreateFontControls();
};

}  // namespace tavelin
