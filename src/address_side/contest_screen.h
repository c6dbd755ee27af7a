// Form1: the contest screen.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>

namespace tavelin {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    QLabel* Label26 = nullptr;  // the guidance line
    QPlainTextEdit* Text1 = nullptr;  // the paste area: the addressee text as one line
    // Lines 1 to 7 (element 0 unused): addressee text, font size, vertical value, indent.
    std::array<QLineEdit*, 8> Text2{};
    std::array<QLineEdit*, 8> Text3{};
    std::array<QLineEdit*, 8> Text4{};
    std::array<QLineEdit*, 8> Text5{};
    // 1 to 9 the contest fields (景品, 応募日, 応募締切日, 当選発表日, 当選結果, 想定金額(円),
    // 応募経費(円), 備考, 募集URL); 10 and 11 the record numbers of the entry and its applicant.
    std::array<QLineEdit*, 12> Text7{};
    QLineEdit* Text8 = nullptr;  // the applicant's name, display only
    std::array<QLabel*, 4> Label24{};  // the three contest-site links
};

}  // namespace tavelin
