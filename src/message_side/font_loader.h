// Form90: the font loader, where the user ticks the installed fonts the message side offers.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <array>

#include "platform/check_button.h"
#include "platform/rich_text_box.h"
#include "platform/text_boxes.h"

namespace tavelin {

class Form90 : public QWidget {
    Q_OBJECT
public:
    explicit Form90(QWidget* owner = nullptr);

    QGroupBox* Frame1 = nullptr;         // フォントの選択
    QListWidget* List1 = nullptr;        // every installed font, ticked when chosen
    QListWidget* List2 = nullptr;        // the chosen fonts
    std::array<QLabel*, 2> Label3{};     // the two list headings
    CheckButton* Check3 = nullptr;       // 保存
    CheckButton* Check2 = nullptr;       // 戻る
    RichTextBox* RichTextBox1 = nullptr; // preview of a clicked font
    LineBox* コメント表示 = nullptr;     // notice shown while the lists are filled
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

    // Fills both lists from the installed fonts and MyFont.csv.
    void FillLists();
    void List1_Click();
    void List2_Click();
    void Check3_MouseDown();
    void Check2_MouseDown();

private:
    void Preview(QListWidget* clicked, QListWidget* other, const QColor& back);
};

// 0 while the loader fills its lists: its click handlers then do nothing.
extern int16_t FontListReady;

}  // namespace tavelin
