// Form2: the message-side screen, where the postcard's message side is written.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "platform/check_button.h"
#include "platform/flex_grid.h"
#include "platform/rich_text_box.h"
#include "platform/text_boxes.h"

namespace tavelin {

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

    RichTextBox* RichTextBox1 = nullptr;  // the message side being edited
    RichTextBox* RichTextBox2 = nullptr;  // hidden: writes and reads the plain-text twins
    QGroupBox* Frame6 = nullptr;          // holds Label5 and Check11
    QLabel* Label5 = nullptr;             // file name of the saved message side on screen
    CheckButton* Check11 = nullptr;       // 〔　〕の削除
    QGroupBox* Frame5 = nullptr;          // holds the save and print buttons
    CheckButton* Check15 = nullptr;       // 印刷
    std::array<CheckButton*, 3> Check16{};  // 1 新規保存, 2 修正保存

    // The decoration tools: the palette and the weight buttons in Frame4, the font boxes and
    // the font sample table.
    QGroupBox* Frame4 = nullptr;
    std::array<QPushButton*, 10> Command7{};  // the nine palette buttons
    std::array<QFrame*, 10> Shape5{};         // the marker frame of each palette button
    std::array<QLabel*, 8> Label3{};          // 7: Color Style
    std::array<CheckButton*, 4> Check9{};     // 1 太字にする, 2 標準の太さ, 3 標準の装飾
    CheckButton* Check13 = nullptr;           // 全範囲選択
    CheckButton* Check10 = nullptr;           // フォント一覧
    CheckButton* Check8 = nullptr;            // 戻る: hides the font sample table
    CheckButton* Check7 = nullptr;            // 装飾: applies the typed font name
    QLabel* Label2 = nullptr;                 // サイズ
    FlexGrid* VSFlexGrid4 = nullptr;          // the font sample table

    void RichTextBox1_KeyDown(int keyCode);
    void Combo1_Click();
    void Combo2_Click();
    void Check7_MouseDown();
    void Check7_MouseMove();
    void Check9_MouseDown(int index);
    void Check13_MouseDown();
    void Command7_Click(int index);
    void Check10_MouseDown();
    void Check8_MouseDown();
    void VSFlexGrid4_Click();

    // The template panel: the templates, the keyword, the filters and the side menu.
    QGroupBox* Frame2 = nullptr;
    FlexGrid* VSFlexGrid2 = nullptr;
    LineBox* Text2 = nullptr;             // the keyword
    CheckButton* Check2 = nullptr;        // 全表示
    QListWidget* List1 = nullptr;         // presents, over the template grid
    QListWidget* List2 = nullptr;         // classes, over the template grid
    QLabel* Image1 = nullptr;             // the banner behind the side menu
    std::array<QLabel*, 4> Label10{};     // the side menu, 1 to 3

    // The saved-data panel: the saved message sides and their search.
    QGroupBox* Frame1 = nullptr;
    FlexGrid* VSFlexGrid1 = nullptr;
    LineBox* 検索箱1 = nullptr;
    QPushButton* 単純検索 = nullptr;
    QPushButton* 再表示1 = nullptr;

    // The applicant panel.
    QGroupBox* Frame3 = nullptr;
    FlexGrid* VSFlexGrid3 = nullptr;
    QLabel* Label6 = nullptr;
    void VSFlexGrid3_MouseDown(int button);

    std::array<CheckButton*, 4> Check12{};  // コメントテンプレートを表示 of panels 1 and 3

    // Template panel.
    void Text2_KeyPress(int keyAscii);
    void VSFlexGrid2_Click();
    void VSFlexGrid2_MouseDown(int button, int shift);
    void List1_Click(const QString& item);
    void List2_Click(const QString& item);
    void Check2_MouseDown();
    void Check11_MouseDown();

    // Saved message sides.
    void Check16_MouseDown(int index);
    void 再表示1_Click();
    void 単純検索_Click();
    void 検索箱1_KeyPress(int keyAscii);
    void VSFlexGrid1_MouseDown(int button);

    // Panels and printing.
    void Label10_Click(int index);
    void Check12_MouseDown(int index);
    // 印刷裏面: prints the message side through the printer dialog.
    void Check15_MouseDown();

    // The side menu's hover look: label `index` highlighted, the others plain.
    void Label10_MouseMove(int index);
    // Off the side menu: the help line cleared and every menu label at rest.
    void Frame2_MouseMove();

    // The font lists and the font loader's button.
    QComboBox* Combo1 = nullptr;       // font names
    QComboBox* Combo2 = nullptr;       // font sizes
    CheckButton* Check14 = nullptr;    // フォント読込
    void Check14_MouseDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateEditorArea();
    void CreateTemplatePanel();
    void CreateSavedDataPanel();
    void CreateApplicantPanel();
    void ConnectHandlers();
    void ShowPanel(QGroupBox* panel);
    void CreateFontControls();
    void CreateDecorationTools();
    void ConnectDecorationHandlers();
    void ConnectHelpLines();
};

// Reloads the templates and puts the keyword in place of every "◯◯".
void ReplaceTemplateKeyword();
// Composes the message side from the template of the template grid's current row.
void InsertTemplate();
// Builds the font sample table from the font-name list and shows it.
void FillFontSampleGrid();

}  // namespace tavelin
