// Form5: the sender block screen, one applicant's seven sender lines and their layout, with
// its own size buttons and joystick and the save of the lines into the applicant's record.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <array>

#include "platform/check_button.h"
#include "platform/text_boxes.h"

namespace tavelin {

class Form5 : public QWidget {
    Q_OBJECT
public:
    explicit Form5(QWidget* owner = nullptr);

    // Lines 1 to 7 (element 0 unused): sender text, font size, vertical value, indent.
    std::array<LineBox*, 8> Text2{};
    std::array<LineBox*, 8> Text3{};
    std::array<LineBox*, 8> Text4{};
    std::array<LineBox*, 8> Text5{};
    std::array<QLabel*, 8> Label2{};          // captions of the seven lines
    std::array<QPushButton*, 15> Command1{};  // 2i-1 smaller, 2i larger size of line i
    std::array<QPushButton*, 5> Command2{};   // the joystick: up, down, left, right
    CheckButton* Check1 = nullptr;            // 戻る
    CheckButton* Check2 = nullptr;            // DBに修正保存
    CheckButton* Check3 = nullptr;            // ハガキへ貼付
    QLabel* Label1 = nullptr;     // record number of the applicant shown
    QGroupBox* Frame1 = nullptr;  // the developer frame: vertical values, indents, record number

    void Check1_MouseDown();
    void Check2_MouseDown();
    void Check3_Click();
    void Command1_Click(int index);
    // The gap between the address blocks, or the indent of the selected line (with Shift: of
    // all lines).
    void Command2_MouseDown(int index, int button, int shift, double x, double y);
    // A sender line is selected and hands the focus on to its size box.
    void Text2_GotFocus(int index);
    void Text3_GotFocus(int index);
    void Text3_Change(int index);
    void Text3_KeyDown(int index, int keyCode, int shift);
    void Text3_KeyPress(int index, int& keyAscii);
    // Puts the focus into size box `index` and selects its line at once, before the window
    // itself is active.
    void FocusSizeBox(int index);

private:
    void CreateLines();
    void CreateButtons();
    void CreateDeveloperFrame();
    void ConnectHandlers();
    void ConnectPointerHelp();
};

// The sender's seven lines as plain text: each line pushed right by its indent in half-width
// spaces, CR LF after lines 1 to 6. Rebuilt only by BuildSenderBlock.
extern QString SenderBlock;

// Builds SenderBlock from Form5's lines and indents.
void BuildSenderBlock();

}  // namespace tavelin
