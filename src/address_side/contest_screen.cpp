/*
 * Builds the contest screen. The constructor creates each panel in a fixed order and then connects
 * the handlers. Geometry is given in twips and turned into pixels through TwipsRect; control
 * arrays come from CreateControls and are placed one index at a time. The order matters: the
 * developer panel moves Text7 boxes 10 and 11, made with the entry fields, and adds element 0 of
 * the size row. ConnectHandlers runs last, so every control it connects already exists. Keys and
 * releases on the contest fields reach Form1 through its event filter.
 */
#include "address_side/contest_screen.h"

#include "address_side/address_preview.h"
#include "address_side/pasted_terms.h"
#include "app/settings_transfer.h"
#include "app/shared_services.h"
#include <QKeyEvent>

#include "platform/colours.h"
#include "platform/message_box.h"
#include "platform/control_array.h"
#include "platform/twips.h"

namespace tavelin {

namespace {

// A label placed in twips, 300 twips tall unless a height is given.
QLabel* Caption(const QString& text, QWidget* parent, double left, double top, double width, double height = 300) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(TwipsRect(left, top, width, height));
    return label;
}

// A CheckButton placed in twips, 375 twips tall unless a height is given.
CheckButton* Button(const QString& caption, QWidget* parent, double left, double top, double width, double height = 375) {
    auto* button = new CheckButton(caption, parent);
    button->setGeometry(TwipsRect(left, top, width, height));
    return button;
}

void Place(QWidget* control, double left, double top, double width, double height) {
    control->setGeometry(TwipsRect(left, top, width, height));
}

// Element 0 pads the table so caption i goes to Text7[i].
const char* const kFieldCaptions[] = {"",           "景品",         "応募日",       "応募締切日", "当選発表日",
                                      "当選結果",   "想定金額(円)", "応募経費(円)", "備考",       "募集URL"};
const char* const kLineCaptions[] = {"郵便番号", "郵便番号", "住所1", "住所2", "住所3", "会社名", "部署名", "担当者名"};

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    // The developer panel reparents controls made by the entry fields and the coordinate panel, so
    // these calls must stay in this order.
    CreateEntryFields();
    CreateAddressSide();
    CreateCoordinatePanel();
    CreateButtons();
    CreateDeveloperPanel();
    CreateTodayEventsPanel();
    CreateCalendarPanel();
    ConnectHandlers();
}

void Form1::ConnectHandlers() {
    // Each change of the paste area re-splits it and recomposes the preview at once.
    connect(Text1, &QPlainTextEdit::textChanged, this, &Form1::Text1_Change);
    for (int i = 1; i <= 2; ++i) {
        connect(Check6[i], &CheckButton::mouseDown, this, [this, i] { Check6_MouseDown(i); });
        connect(Check18[i], &CheckButton::mouseDown, this, [this, i] { Check18_MouseDown(i); });
    }
    // The contest fields report key presses and mouse releases through eventFilter instead of
    // signals.
    for (int i = 1; i <= 11; ++i) Text7[i]->installEventFilter(this);
    connect(Check1, &CheckButton::mouseDown, this, &Form1::Check1_MouseDown);
    connect(Check3, &CheckButton::mouseDown, this, &Form1::Check3_MouseDown);
    connect(Check7, &CheckButton::mouseDown, this, &Form1::Check7_MouseDown);
    connect(Check14, &CheckButton::mouseDown, this, &Form1::Check14_MouseDown);
    ConnectCalendars();
    ConnectSiteLinks();
    ConnectLayoutHandlers();
    ConnectListButtons();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter map to 13, Escape to 27. Every other key maps to 0 and is not passed to
        // Text7_KeyPress.
        const int keyAscii = (key == Qt::Key_Return || key == Qt::Key_Enter) ? 13 : key == Qt::Key_Escape ? 27 : 0;
        for (int i = 1; i <= 11; ++i)
            if (watched == Text7[i] && keyAscii) Text7_KeyPress(i, keyAscii);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 1; i <= 11; ++i)
            if (watched == Text7[i]) Text7_Click(i);
    }
    // The event is handed on to the base class, so the box still gets the typing and the click.
    return QWidget::eventFilter(watched, event);
}

void Form1::Text1_Change() {
    // Splitting comes first, so the preview is composed from the new lines.
    SplitPastedTerms();
    ComposeAddressPreview();
}

void Form1::Form_Unload() {
    if (LastAnswer != kAnswerNo) 設定int_書込();
}

// The paste area, the addressee lines and the contest fields in the left column.
void Form1::CreateEntryFields() {
    Caption(QStringLiteral("募集要項の宛先を貼り付け"), this, 120, 60, 3000);
    Text1 = new PlainTextBox(this);
    Place(Text1, 120, 360, 5880, 900);
    CreateControls(Text2, this);
    for (int i = 1; i <= 7; ++i) {
        Caption(QString::fromUtf8(kLineCaptions[i]), this, 120, 1380 + 390 * (i - 1), 1020);
        Place(Text2[i], 1200, 1360 + 390 * (i - 1), 4800, 330);
    }
    CreateControls(Text7, this);
    for (int i = 1; i <= 9; ++i) {
        Caption(QString::fromUtf8(kFieldCaptions[i]), this, 120, 4200 + 390 * (i - 1), 1380);
        // Field 9, at 4180 + 8 × 390 = 7300, is only 3720 wide and ends at 5280. That leaves room
        // for the URL button at 5340 on the same row.
        Place(Text7[i], 1560, 4180 + 390 * (i - 1), i == 9 ? 3720 : 4440, 330);
    }
    Caption(QStringLiteral("応募者名"), this, 120, 7800, 1380);
    // Text8 ends at 1560 + 2640 = 4200, just left of the applicant button at 4260.
    Text8 = new LineBox(this);
    Text8->setReadOnly(true);
    Place(Text8, 1560, 7780, 2640, 330);
}

// The contest-site links and the address-side panel with the preview and the stamp area.
void Form1::CreateAddressSide() {
    Image5 = new QLabel(this);
    Place(Image5, 6240, 60, 8520, 600);
    SetBackColor(Image5, QColor(236, 226, 204));
    CreateControls(Label24, this);
    for (int i = 1; i <= 3; ++i) {
        // The links get their size, colour and cursor here but no position.
        Label24[i]->resize(Px(1800), Px(300));
        SetForeColor(Label24[i], QColor(122, 106, 85));
        Label24[i]->setCursor(Qt::PointingHandCursor);
    }
    Label25 = Caption(QStringLiteral("＋"), this, 14400, 210, 300);
    SetForeColor(Label25, QColor(165, 34, 50));
    Label25->setCursor(Qt::PointingHandCursor);

    Picture3 = new QFrame(this);
    Place(Picture3, 6240, 780, 5760, 7500);
    Picture3->setFrameShape(QFrame::Box);
    RichTextBox1 = new RichTextBox(Picture3);
    // The preview fills the whole panel, so the panel's pointer events mostly land on the preview.
    Place(RichTextBox1, 0, 0, 5760, 7500);
    QFont previewFont(QStringLiteral("Meiryo UI"));
    previewFont.setPointSizeF(9.75);
    RichTextBox1->setFont(previewFont);
    // The font is set on the widget and, separately, as the box's own base font.
    RichTextBox1->SetBaseFont(QStringLiteral("Meiryo UI"), 9.75);
    Picture4 = new QFrame(Picture3);
    // The stamp area sits in the panel's top right: 4380 + 1260 = 5640 of the 5760-twip width.
    Place(Picture4, 4380, 120, 1260, 1560);
    Picture4->setFrameShape(QFrame::Box);
    // Lies below the preview panel, which ends at 780 + 7500 = 8280. The pointer help rewrites
    // this text later.
    Label26 = Caption(QStringLiteral("　選択した宛先データ、応募者データは座標調整ジョイスティックで移動出来ます。"), this, 6240,
                      8370, 8520, 300);
}

// The joystick and the font-size rows of the seven addressee lines.
void Form1::CreateCoordinatePanel() {
    Frame1 = new QGroupBox(this);
    Place(Frame1, 12120, 780, 2640, 5400);
    CreateControls(Command12, Frame1);
    // Element 0 pads the table. 1 and 2 are up and down, which change the blank lines in
    // Command12_MouseDown; 3 and 4 are left and right.
    const char* arrows[] = {"", "▲", "▼", "◀", "▶"};
    for (int i = 1; i <= 4; ++i) {
        Command12[i]->setText(QString::fromUtf8(arrows[i]));
        Command12[i]->resize(Px(330), Px(330));
    }
    // Element 0 of Label3 and Text3 is made later, in the developer panel.
    CreateControls(Label3, Frame1, 1);
    CreateControls(Text3, Frame1, 1);
    CreateControls(Command1, Frame1);
    for (int i = 1; i <= 7; ++i) Label3[i]->setText(QString::fromUtf8(kLineCaptions[i]));
    // Every row has the size of row 1; the start-up places rows 2 to 7 below it.
    for (int i = 1; i <= 7; ++i) {
        Place(Label3[i], 60, 1320, 1080, 300);
        Place(Text3[i], 1140, 1300, 480, 330);
        // Row i owns buttons 2i-1 (smaller) and 2i (larger), so row 3 has buttons 5 and 6.
        Place(Command1[2 * i - 1], 1680, 1300, 420, 330);
        Place(Command1[2 * i], 2130, 1300, 420, 330);
        Command1[2 * i - 1]->setText(QStringLiteral("－"));
        Command1[2 * i]->setText(QStringLiteral("＋"));
    }
}

void Form1::CreateButtons() {
    // Check5 and Check17 sit inside the coordinate panel; the other buttons sit on the screen
    // itself.
    Check5 = Button(QStringLiteral("元に戻す"), Frame1, 1200, 120, 1320);
    Check17 = Button(QStringLiteral("〒・様変換"), Frame1, 1200, 540, 1320);
    Check7 = Button(QStringLiteral("ハガキへ貼付"), this, 12120, 6300, 2640, 450);
    Check14 = Button(QStringLiteral("印刷"), this, 12120, 6840, 2640, 450);
    Check2 = Button(QStringLiteral("座標調整"), this, 12120, 7380, 2640, 450);
    Check4 = Button(QStringLiteral("応募者登録・選択"), this, 4260, 7760, 1740);
    Check22 = Button(QStringLiteral("URL"), this, 5340, 7300, 660, 330);
    Check6[1] = Button(QStringLiteral("新規保存"), this, 120, 8280, 1380, 450);
    Check6[2] = Button(QStringLiteral("修正保存"), this, 1560, 8280, 1380, 450);
    Check18[1] = Button(QStringLiteral("宛先消去"), this, 3000, 8280, 1440, 450);
    Check18[2] = Button(QStringLiteral("応募内容消去"), this, 4500, 8280, 1500, 450);
    Check8 = Button(QStringLiteral("宛先応募内容選択"), this, 12120, 7920, 2640, 450);
}

// Shown only in developer mode: the record numbers and every line's vertical value and indent.
// The page has no free room of this size, so the panel lies over the foot of the preview, which
// the address side rarely fills.
void Form1::CreateDeveloperPanel() {
    Frame6 = new QGroupBox(this);
    // Its foot, 6780 + 1500 = 8280, lines up with the foot of the preview panel.
    Place(Frame6, 6240, 6780, 5880, 1500);
    Frame6->setAutoFillBackground(true);
    Frame6->setVisible(false);
    // These boxes are moved here from the entry fields, so CreateEntryFields must run before this.
    Text7[10]->setParent(Frame6);
    Text7[11]->setParent(Frame6);
    Place(Text7[10], 60, 120, 600, 300);
    Place(Text7[11], 720, 120, 600, 300);
    Label3[0] = Caption(QString::fromUtf8(kLineCaptions[0]), Frame6, 1440, 120, 900);
    Text3[0] = new LineBox(Frame6);
    Place(Text3[0], 2400, 120, 480, 300);
    CreateControls(Text4, Frame6);
    CreateControls(Text5, Frame6);
    for (int i = 1; i <= 7; ++i) {
        // Seven columns 780 twips apart: column 7 runs from 4740 to 5460 inside the 5880-wide
        // panel.
        Place(Text4[i], 60 + 780 * (i - 1), 540, 720, 300);
        Place(Text5[i], 60 + 780 * (i - 1), 960, 720, 300);
    }
}

void Form1::CreateTodayEventsPanel() {
    Frame8 = new QGroupBox(this);
    Place(Frame8, 1200, 1700, 11500, 3700);
    // Hidden at first. Shape3 gets no geometry here.
    Frame8->setVisible(false);
    Shape3 = new QFrame(Frame8);
    Shape3->setFrameShape(QFrame::Box);
    Text9 = new PlainTextBox(Frame8);
    Text9->setReadOnly(true);
    Place(Text9, 240, 240, 9600, 3180);
    Check1 = Button(QStringLiteral("戻る"), Frame8, 10080, 240, 1200, 450);
}

void Form1::CreateCalendarPanel() {
    MyFrame = new QFrame(this);
    Place(MyFrame, 7680, 2670, 6135, 2985);
    SetBackColor(MyFrame, QColor(255, 255, 255));
    MyFrame->setVisible(false);
    // A drag of the panel is the panel's alone: the screen beneath must not see its moves.
    MyFrame->setAttribute(Qt::WA_NoMousePropagation);
    Shape2 = new QFrame(MyFrame);
    Shape2->setStyleSheet(QStringLiteral("border: 1px solid rgb(165,34,50);"));
    // The border is only drawn; the pointer over it is over the panel's surface.
    Shape2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Check3 = Button(QStringLiteral("戻る"), MyFrame, 5340, 120, 675, 315);
    CreateControls(Label9, MyFrame);
    CreateControls(Command4, MyFrame);
    // Index k of these tables belongs to calendar k. The month labels and the step buttons share
    // the top value 450.
    const int monthLefts[] = {0, 480, 2460, 4500};
    const int stepLefts[] = {0, 120, 1500, 2100, 3480, 4080, 5460};
    const char* captions[] = {"", "応募日", "応募締切日", "当選発表日"};
    const int captionLefts[] = {0, 360, 2520, 4500};
    for (int k = 1; k <= 3; ++k) {
        Place(Label9[k], monthLefts[k], 450, 1035, 315);
        Label9[k]->setAlignment(Qt::AlignCenter);
        Caption(QString::fromUtf8(captions[k]), MyFrame, captionLefts[k], 2580, 1500);
    }
    CreateControls(VSFlexGrid1, MyFrame);
    const int gridLefts[] = {0, 120, 2100, 4080};
    // The grids are 1980 twips apart and each is 1890 twips square.
    for (int k = 1; k <= 3; ++k) Place(VSFlexGrid1[k], gridLefts[k], 750, 1890, 1890);
    for (int i = 1; i <= 6; ++i) {
        Place(Command4[i], stepLefts[i], 450, 435, 255);
        // Calendar k owns buttons 2k-1 ("－") and 2k ("+"), which sit on either side of its month
        // label.
        Command4[i]->setText(i % 2 ? QStringLiteral("－") : QStringLiteral("+"));
    }
}

}  // namespace tavelin
