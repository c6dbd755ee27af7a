// Form95: the dialog that names the three contest-site links and their addresses.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <array>

#include "platform/check_button.h"
#include "platform/text_boxes.h"

namespace tavelin {

class Form95 : public QWidget {
    Q_OBJECT
public:
    explicit Form95(QWidget* owner = nullptr);

    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 3> Label1{};     // the column headings "ボタン名" and "URL"
    std::array<LineBox*, 4> Text1{};     // the three link names
    std::array<LineBox*, 4> Text2{};     // the three link addresses
    CheckButton* Check5 = nullptr;       // 保存
    CheckButton* Check8 = nullptr;       // 戻る
    QLabel* Picture1 = nullptr;

    // Saves the three names and addresses into the settings and onto the contest screen.
    void Check5_MouseDown();
    // Hides the dialog; what was typed stays until it is opened again.
    void Check8_MouseDown();
};

}  // namespace tavelin
