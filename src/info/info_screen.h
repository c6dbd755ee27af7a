// Form93: the settings and information page: the version, the user manual and the
// user-registration page, and in developer mode the developer tools.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace tavelin {

class Form93 : public QWidget {
    Q_OBJECT
public:
    explicit Form93(QWidget* parent = nullptr);

    QLabel* Picture1 = nullptr;  // the banner strip
    QLabel* Image3 = nullptr;    // the title artwork
    QLabel* Image1 = nullptr;    // the maker's logo
    QLabel* Image2 = nullptr;    // the lower panel behind the two links
    QLabel* Label1 = nullptr;    // "ユーザー登録"
    QLabel* Label2 = nullptr;    // "ヘルプ"
    QLabel* Label3 = nullptr;    // the version line
    QGroupBox* Frame2 = nullptr; // developer tools, hidden unless in developer mode
    QPushButton* Command6 = nullptr;  // 保存DB初期化
    QPushButton* Command8 = nullptr;  // サンプルデータ読込

    // Opens the user-registration page.
    void Label1_Click();
    // Opens the user manual beside the program.
    void Label2_Click();
    // Deletes the saved data and starts again as on a first run.
    void Command6_Click();
    // Rebuilds the record files from the sample workbook and starts again.
    void Command8_Click();
};

// The maker's user-registration web page, fixed when the program is built.
QString UserRegistrationUrl();

}  // namespace tavelin
