// Form1: the contest screen. One contest entry with its paste area, the seven addressee lines
// and their layout, the contest fields, the address-side preview and the small calendars.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "platform/check_button.h"
#include "platform/flex_grid.h"
#include "platform/rich_text_box.h"
#include "platform/text_boxes.h"

namespace tavelin {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    QLabel* Label26 = nullptr;        // the guidance line
    PlainTextBox* Text1 = nullptr;    // the paste area: the addressee text as one line
    // Lines 1 to 7: addressee text, font size, vertical value, indent. Element 0 of the size
    // box and of its caption lies in the developer panel.
    std::array<LineBox*, 8> Text2{};
    std::array<LineBox*, 8> Text3{};
    std::array<LineBox*, 8> Text4{};
    std::array<LineBox*, 8> Text5{};
    std::array<QLabel*, 8> Label3{};             // captions of the size rows
    std::array<QPushButton*, 15> Command1{};     // 2i-1 smaller, 2i larger size of line i
    std::array<QPushButton*, 5> Command12{};     // the joystick: up, down, left, right
    // 1 to 9 the contest fields (景品, 応募日, 応募締切日, 当選発表日, 当選結果, 想定金額(円),
    // 応募経費(円), 備考, 募集URL); 10 and 11 the record numbers of the entry and its applicant.
    std::array<LineBox*, 12> Text7{};
    LineBox* Text8 = nullptr;                    // the applicant's name, display only
    QLabel* Image5 = nullptr;                    // the picture behind the contest-site links
    std::array<QLabel*, 4> Label24{};            // the three contest-site links
    QLabel* Label25 = nullptr;                   // "＋": opens the site-button dialog
    QFrame* Picture3 = nullptr;                  // the address-side panel
    QFrame* Picture4 = nullptr;                  // the stamp area
    RichTextBox* RichTextBox1 = nullptr;         // the address preview
    QGroupBox* Frame1 = nullptr;                 // the coordinate panel
    QGroupBox* Frame6 = nullptr;                 // the developer panel
    QGroupBox* Frame8 = nullptr;                 // today's events
    PlainTextBox* Text9 = nullptr;
    QFrame* Shape3 = nullptr;
    QFrame* MyFrame = nullptr;                   // the three small calendars
    QFrame* Shape2 = nullptr;
    std::array<QLabel*, 4> Label9{};             // month of small calendar k
    std::array<QPushButton*, 7> Command4{};      // previous and next month of each calendar
    std::array<FlexGrid*, 4> VSFlexGrid1{};      // small calendar k

    CheckButton* Check1 = nullptr;               // 戻る of today's events
    CheckButton* Check2 = nullptr;               // 座標調整
    CheckButton* Check3 = nullptr;               // 戻る of the calendars
    CheckButton* Check4 = nullptr;               // 応募者登録・選択
    CheckButton* Check5 = nullptr;               // undo
    std::array<CheckButton*, 3> Check6{};        // 新規保存, 修正保存
    CheckButton* Check7 = nullptr;               // ハガキへ貼付
    CheckButton* Check8 = nullptr;               // 宛先応募内容選択
    CheckButton* Check14 = nullptr;              // 印刷
    CheckButton* Check17 = nullptr;              // 〒・様変換
    std::array<CheckButton*, 3> Check18{};       // 宛先消去, 応募内容消去
    CheckButton* Check22 = nullptr;              // URL

    // Every change of the paste area splits it into the addressee lines and recomposes.
    void Text1_Change();
    // Writes the settings file unless the last question was answered No.
    void Form_Unload();
    // 1 saves the screen as a new entry, 2 over the entry shown.
    void Check6_MouseDown(int index);
    // 1 clears the addressee, 2 the contest fields 1 to 8.
    void Check18_MouseDown(int index);
    // Enter checks and formats the date boxes 2 to 4; Escape empties any contest box.
    void Text7_KeyPress(int index, int keyAscii);
    void Check1_MouseDown();
    void Check3_MouseDown();
    void Check7_MouseDown();
    // 印刷表面: prints the address preview through the printer dialog.
    void Check14_MouseDown();

    // The small calendars: the panel opens from the date fields, months step, a day is picked,
    // the panel is dragged.
    void Text7_Click(int index);
    void Command4_Click(int index);
    void VSFlexGrid1_Click(int k);
    void MyFrame_MouseDown(int button, double x, double y);
    void MyFrame_MouseMove(int button, double x, double y);

    // The contest page, the three contest-site links, an address in the notes, and "＋".
    void Check22_MouseDown();
    void Label24_MouseDown(int index);
    void Label24_MouseMove(int index);
    void Label25_MouseDown();
    void Label25_MouseMove();
    void Text7_DblClick(int index);
    // The three site links in their normal look.
    void ResetSiteLinkLooks();

    // ---- The buttons that open the applicant list and the entry list.
    // 応募者登録・選択: shows the applicant list over this screen.
    void Check4_MouseDown();
    // 宛先応募内容選択: shows the entry list, filled from the entry file.
    void Check8_MouseDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectHandlers();
    void ConnectCalendars();
    void ConnectSiteLinks();
    float MyFrameDragX = 0;
    float MyFrameDragY = 0;

    void ConnectListButtons();
    void CreateEntryFields();
    void CreateAddressSide();
    void CreateCoordinatePanel();
    void CreateButtons();
    void CreateDeveloperPanel();
    void CreateTodayEventsPanel();
    void CreateCalendarPanel();

    // ---- Layout editing of the addressee lines, undo, conversion and pointer help ----
public:
    // Selects the line: it and its size box turn yellow and it becomes the line the joystick moves.
    void Text2_GotFocus(int index);
    // Enter takes the undo copy and recomposes; Escape empties the line or puts back the text
    // last emptied so.
    void Text2_KeyPress(int index, int& keyAscii);
    // Buttons 2i-1 and 2i make line i one point smaller and larger.
    void Command1_Click(int index);
    void Text3_Change(int index);
    void Text3_KeyDown(int index, int keyCode, int shift);
    void Text3_KeyPress(int index, int& keyAscii);
    // ジョイスティック移動: the blank lines above the address side, or the indent of the selected
    // line (with Shift: the vertical values, or the indents of all lines).
    void Command12_MouseDown(int index, int button, int shift, double x, double y);
    // The undo button, with its question; Ctrl+Z undoes at once.
    void Check5_MouseDown();
    void Form_KeyDown(int keyCode, int shift);
    // 〒・様変換: postal marks off line 1, return-address words off every line, 様 after the last.
    void Check17_MouseDown();
    // 座標調整: shows the sender block screen.
    void Check2_MouseDown();

    // The text of the addressee line last emptied with Escape.
    QString ClearedLineText;

private:
    void ConnectLayoutHandlers();
};

}  // namespace tavelin
