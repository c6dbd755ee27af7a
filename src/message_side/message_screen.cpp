/*
 * Builds Form2, the message-side screen. Three panels share one place on the left: saved message
 * sides, templates with the side menu, and applicants. The editor with its save and print buttons
 * sits to their right, and the decoration and font tools are right of the editor. Each control is
 * placed in twips through Place or Button, and presses, grid clicks and list clicks are wired to
 * Form2's handlers once every control exists. Enter and Esc in the keyword and search boxes reach
 * their key handlers through the form's event filter, which also lets the key through to the box.
 */
#include "message_side/message_screen.h"

#include <QKeyEvent>

#include "platform/colours.h"
#include "platform/control_array.h"
#include "platform/mouse_events.h"
#include "platform/text_fit.h"
#include "platform/twips.h"

namespace tavelin {

namespace {

void Place(QWidget* control, double left, double top, double width, double height) {
    control->setGeometry(TwipsRect(left, top, width, height));
}

// A CheckButton placed in twips; the height defaults to 375 twips when omitted.
CheckButton* Button(const QString& caption, QWidget* parent, double left, double top, double width,
                    double height = 375) {
    auto* button = new CheckButton(caption, parent);
    Place(button, left, top, width, height);
    return button;
}

// A hidden list at one fixed spot over the template grid; List1 and List2 both use it, so they
// overlap when shown.
QListWidget* PopUpList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    Place(list, 600, 1920, 3000, 3600);
    list->hide();
    return list;
}

// The key codes the keyboard handlers take: 13 Enter, 27 Esc, 0 any other key.
int KeyAscii(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: return 0;
    }
}

}  // namespace

// Every control must exist before ConnectHandlers, which connects signals of controls made by
// every Create function; CreateFontControls connects Check14 itself.
Form2::Form2(QWidget* parent) : QWidget(parent) {
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    CreateSavedDataPanel();
    CreateTemplatePanel();
    CreateApplicantPanel();
    CreateEditorArea();
    ConnectHandlers();
}

// The editor with its file label, buttons and decoration tools, right of the panels.
void Form2::CreateEditorArea() {
    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->move(Px(5760), Px(900));
    RichTextBox2 = new RichTextBox(this);
    RichTextBox2->hide();
    Frame6 = new QGroupBox(this);
    Place(Frame6, 5760, 360, 5385, 480);
    Label5 = new QLabel(QStringLiteral("選択応募葉書"), Frame6);
    Place(Label5, 120, 90, 1800, 330);
    Check11 = Button(QStringLiteral("〔　〕の削除"), Frame6, 1920, 60, 1800);
    Frame5 = new QGroupBox(this);
    Place(Frame5, 11400, 4320, 2400, 1740);
    Check16[1] = Button(QStringLiteral("新規保存"), Frame5, 120, 180, 2160, 450);
    Check16[2] = Button(QStringLiteral("修正保存"), Frame5, 120, 690, 2160, 450);
    Check15 = Button(QStringLiteral("印刷"), Frame5, 120, 1200, 2160, 450);
    CreateDecorationTools();
    CreateFontControls();
}

// The palette (laid out at start-up) and the weight buttons in Frame4; the font sample table
// over the panels and the editor.
void Form2::CreateDecorationTools() {
    Frame4 = new QGroupBox(this);
    Place(Frame4, 11400, 420, 2400, 2400);
    CreateControls(Shape5, Frame4);
    CreateControls(Command7, Frame4);
    Label3[7] = new QLabel(QStringLiteral("Color Style"), Frame4);
    Label3[7]->setWordWrap(true);
    Place(Label3[7], 1620, 120, 720, 600);
    const char* weights[] = {"", "太字にする", "標準の太さ", "標準の装飾"};
    // Two buttons per row, each 1080 twips wide: i=1 at (120,1080), i=2 at (1200,1080), i=3 at
    // (120,1500), with Check13 filling the fourth place at (1200,1500).
    for (int i = 1; i <= 3; ++i)
        Check9[i] = Button(QString::fromUtf8(weights[i]), Frame4, 120 + 1080 * ((i - 1) % 2), 1080 + 420 * ((i - 1) / 2), 1080);
    Check13 = Button(QStringLiteral("全範囲選択"), Frame4, 1200, 1500, 1080);
    Check10 = Button(QStringLiteral("フォント一覧"), Frame4, 120, 1920, 1080);
    Check8 = Button(QStringLiteral("戻る"), Frame4, 1200, 1920, 1080);
    // The replacement font runs wider than the one the buttons were laid out for, and the frame
    // has no room to spare: "戻る" gives up the width "フォント一覧" needs and keeps its right edge.
    const QRect back = Check8->geometry();
    WidenInRow(Check10, ButtonWidthForText(*Check10));
    // Check8's new left edge is one pixel past Check10's right edge, while its top and
    // bottom-right corner stay, so it narrows by as much as Check10 grew.
    Check8->setGeometry(QRect(QPoint(Check10->geometry().right() + 1, back.top()), back.bottomRight()));
    VSFlexGrid4 = new FlexGrid(this);
    VSFlexGrid4->setGeometry(TwipsRect(1500, 1800, 10000, 6000));
    // The sample table shows no selection highlight or focus rectangle and stays hidden here.
    VSFlexGrid4->SetHighLight(FlexHighLight::Never);
    VSFlexGrid4->SetFocusRect(FlexFocusRect::None);
    VSFlexGrid4->hide();
}

void Form2::CreateFontControls() {
    Combo1 = new QComboBox(this);
    Place(Combo1, 11400, 2940, 1740, 330);
    Check7 = Button(QStringLiteral("装飾"), this, 13200, 2920, 600);
    Label2 = new QLabel(QStringLiteral("サイズ"), this);
    Place(Label2, 11400, 3360, 600, 300);
    Combo2 = new QComboBox(this);
    Place(Combo2, 12000, 3330, 900, 330);
    // A typed name or size is taken as typed: nothing completes it and it never joins the list.
    for (QComboBox* box : {Combo1, Combo2}) {
        MakeEditable(box);
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    // Its press opens the font loader through Check14_MouseDown.
    Check14 = Button(QStringLiteral("フォント読込"), this, 11400, 3780, 2400);
    connect(Check14, &CheckButton::mouseDown, this, &Form2::Check14_MouseDown);
}

void Form2::CreateTemplatePanel() {
    Frame2 = new QGroupBox(this);
    Image1 = new QLabel(Frame2);
    Place(Image1, 60, 180, 5280, 420);
    // Image1 is an empty label that serves as the banner behind the side menu, with its own
    // background colour.
    SetBackColor(Image1, QColor(255, 252, 240));
    auto* title = new QLabel(QStringLiteral("応募内容テンプレート"), Frame2);
    Place(title, 120, 660, 3000, 300);
    auto* caption = new QLabel(QStringLiteral("◯◯を置き換え"), Frame2);
    Place(caption, 120, 1020, 1320, 300);
    Text2 = new LineBox(Frame2);
    Place(Text2, 1440, 990, 2400, 330);
    Check2 = Button(QStringLiteral("全表示"), Frame2, 3960, 960, 1200);
    VSFlexGrid2 = new FlexGrid(Frame2);
    Place(VSFlexGrid2, 120, 1440, 5160, 6720);
    List1 = PopUpList(Frame2);
    List2 = PopUpList(Frame2);
    // Index 0 is empty so the names line up with Label10[1] to Label10[3].
    const char* menu[] = {"", "テンプレート登録修正", "保存済データ表示", "応募者リスト"};
    CreateControls(Label10, Frame2);
    // Holds the right edge, in pixels, of the previous menu label.
    int right = 0;
    for (int i = 1; i <= 3; ++i) {
        QLabel* label = Label10[i];
        label->setText(QString::fromUtf8(menu[i]));
        // Laid out 1740 twips apart: lefts at 120, 1860 and 3600, each 1680 wide.
        Place(label, 120 + 1740 * (i - 1), 240, 1680, 300);
        label->setCursor(Qt::PointingHandCursor);
        // The replacement Japanese font runs wider than the one the menu was drawn for: a label
        // takes the width of its text in the bold hover look, and the next one moves along.
        QFont bold = label->font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(label->text());
        label->resize(WidthForText(label->width(), needed), label->height());
        // A label that would start within Px(60) of the previous label's right edge is pushed out
        // to exactly that gap; a label already further right keeps its place, so labels only ever
        // move rightward.
        if (label->x() < right + Px(60)) label->move(right + Px(60), label->y());
        right = label->x() + label->width();
    }
}

void Form2::CreateSavedDataPanel() {
    Frame1 = new QGroupBox(QStringLiteral("応募内容　保存データ"), this);
    Place(Frame1, 120, 120, 5400, 8400);
    検索箱1 = new LineBox(Frame1);
    Place(検索箱1, 120, 420, 2640, 330);
    単純検索 = new QPushButton(QStringLiteral("検索"), Frame1);
    Place(単純検索, 2880, 400, 1080, 375);
    再表示1 = new QPushButton(QStringLiteral("再表示"), Frame1);
    Place(再表示1, 4080, 400, 1200, 375);
    VSFlexGrid1 = new FlexGrid(Frame1);
    VSFlexGrid1->SetRows(1);  // empty until the panel is opened
    Place(VSFlexGrid1, 120, 900, 5160, 6720);
    Check12[1] = Button(QStringLiteral("コメントテンプレートを表示"), Frame1, 120, 7740, 2880, 450);
    Frame1->hide();
}

void Form2::CreateApplicantPanel() {
    Frame3 = new QGroupBox(QStringLiteral("応募者リスト"), this);
    Label6 = new QLabel(
        QStringLiteral("セルクリックでクリップボードに転送します。裏面イメージに右クリックPasteで貼り付けてください。"),
        Frame3);
    Label6->setWordWrap(true);
    Place(Label6, 120, 300, 5160, 540);
    VSFlexGrid3 = new FlexGrid(Frame3);
    VSFlexGrid3->SetRows(1);
    Place(VSFlexGrid3, 120, 900, 5160, 6720);
    Check12[3] = Button(QStringLiteral("コメントテンプレートを表示"), Frame3, 120, 7740, 2880, 450);
    Frame3->hide();
}

void Form2::ConnectHandlers() {
    // Key presses of Text2 and 検索箱1 go through eventFilter below.
    Text2->installEventFilter(this);
    検索箱1->installEventFilter(this);
    connect(VSFlexGrid2, &FlexGrid::click, this, &Form2::VSFlexGrid2_Click);
    connect(VSFlexGrid2, &FlexGrid::mouseDown, this,
            [this](int button, int shift, double, double) { VSFlexGrid2_MouseDown(button, shift); });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List1_Click(item->text()); });
    connect(List2, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List2_Click(item->text()); });
    connect(Check2, &CheckButton::mouseDown, this, &Form2::Check2_MouseDown);
    connect(Check11, &CheckButton::mouseDown, this, &Form2::Check11_MouseDown);
    // Loop indices are captured by value, so each button passes its own number.
    for (int i = 1; i <= 2; ++i) connect(Check16[i], &CheckButton::mouseDown, this, [this, i] { Check16_MouseDown(i); });
    connect(再表示1, &QPushButton::clicked, this, &Form2::再表示1_Click);
    connect(単純検索, &QPushButton::clicked, this, &Form2::単純検索_Click);
    connect(VSFlexGrid1, &FlexGrid::mouseDown, this, [this](int button) { VSFlexGrid1_MouseDown(button); });
    for (int i = 1; i <= 3; ++i)
        connect(MouseEvents::Of(Label10[i]), &MouseEvents::click, this, [this, i] { Label10_Click(i); });
    // Only 1 and 3, one button each in Frame1 and Frame3; Check12[2] is never created.
    for (int i : {1, 3}) connect(Check12[i], &CheckButton::mouseDown, this, [this, i] { Check12_MouseDown(i); });
    connect(Check15, &CheckButton::mouseDown, this, &Form2::Check15_MouseDown);
    connect(VSFlexGrid3, &FlexGrid::mouseDown, this, [this](int button) { VSFlexGrid3_MouseDown(button); });
    ConnectDecorationHandlers();
    // Help lines come last: ConnectHelpLines also hooks the mouse moves of the menu labels and the
    // banner.
    ConnectHelpLines();
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are examined, and KeyAscii reduces them to 13 or 27; any other key is
    // ignored.
    if (event->type() == QEvent::KeyPress) {
        const int keyAscii = KeyAscii(static_cast<QKeyEvent*>(event));
        if (keyAscii && watched == Text2) Text2_KeyPress(keyAscii);
        if (keyAscii && watched == 検索箱1) 検索箱1_KeyPress(keyAscii);
    }
    // The event is never consumed, so Enter and Esc still reach the box after the handler has run.
    return QWidget::eventFilter(watched, event);
}

// Shows one of the three panels in the panels' place.
void Form2::ShowPanel(QGroupBox* panel) {
    // All three panels share the same place, so each is hidden before the chosen one is shown.
    for (QGroupBox* frame : {Frame1, Frame2, Frame3}) frame->hide();
    panel->show();
}

}  // namespace tavelin
