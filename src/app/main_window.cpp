/*
 * Builds the main window's top bar and switches the visible page when a menu label is clicked. The
 * top bar stacks three things over Picture1: a painted banner, six menu labels placed from kMenu
 * in twips, and a help line. Mouse moves over these parts highlight a menu label and write a help
 * sentence through ShowMouseHelp. A click records CurrentMenuIndex, hides every page in the
 * forms() registry and shows the chosen one. Closing the window asks a Yes/No question through
 * MessageLines, and the close is refused while loading is set or when the answer is No.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPainter>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "app/forms.h"
#include "app/shared_services.h"
#include "address_side/contest_screen.h"
#include "platform/colours.h"
#include "schedule/schedule_screen.h"
#include "address_side/entry_list_screen.h"
#include "address_side/sender_screen.h"
#include "address_side/applicant_list_screen.h"
#include "info/info_screen.h"
#include "info/tips_screen.h"
#include "message_side/message_screen.h"
#include "schedule/results_screen.h"
#include "platform/message_box.h"
#include "platform/mouse_events.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {

namespace {

const QColor kMenuNormal(64, 64, 64);
const QColor kMenuHighlight(0, 0, 255);

struct MenuLabel {
    int index;
    const char* caption;
    int left, top, width, height;
};

// Positions are in twips, and each index is the label's slot in Label2. Entry 3 has no caption and
// no size, and it is created hidden.
const MenuLabel kMenu[] = {
    {1, "懸賞情報", 2880, 180, 915, 285},
    {2, "懸賞応募", 4680, 180, 915, 285},
    {3, "", 0, 0, 0, 0},
    {4, "スケジュール\n実績集計", 6480, 0, 1455, 645},
    {5, "懸賞当選のコツ", 8280, 180, 1425, 255},
    {6, "各種設定", 12120, 240, 915, 285},
};

// A highlighted label is bold and blue; every other label is regular weight and dark grey.
void SetLabelLook(QLabel* label, bool highlighted) {
    QFont f = label->font();
    f.setBold(highlighted);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, highlighted ? kMenuHighlight : kMenuNormal);
    label->setPalette(p);
}

QPixmap BannerPicture(QSize size) {
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(255, 252, 240));
    gradient.setColorAt(1, QColor(236, 226, 204));
    // The background is a vertical gradient from cream at the top to tan at the bottom, with the
    // program name drawn in red near the left edge.
    painter.fillRect(picture.rect(), gradient);
    QFont f(QStringLiteral("Meiryo UI"), 20, QFont::Bold);
    painter.setFont(f);
    painter.setPen(QColor(165, 34, 50));
    painter.drawText(QRect(Px(240), Px(60), Px(2500), Px(600)), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tavelin"));
    return picture;
}

}  // namespace

// A page added by AddPage lives inside a hidden QMdiSubWindow. Both the form and its sub-window
// must be shown, then the sub-window is maximised and raised. A top-level window such as Form4 or
// Form5 takes the other branch.
void ShowPage(QWidget* form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        form->show();
        sub->showMaximized();
        sub->raise();
        return;
    }
    form->showNormal();
    form->raise();
}

void HidePage(QWidget* form) {
    // For a page only the sub-window is hidden. ShowPage calls form->show() again, so the page
    // reappears either way.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        sub->hide();
        return;
    }
    form->hide();
}

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(kProgramName);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Picture1 = new QWidget(central);
    Picture1->setFixedHeight(Px(1275));
    mdiArea = new QMdiArea(central);
    layout->addWidget(Picture1);
    layout->addWidget(mdiArea, 1);
    setCentralWidget(central);
    BuildTopBar();
}

void MDIForm1::BuildTopBar() {
    Image1 = new QLabel(Picture1);
    Image1->setGeometry(0, 0, Px(18000), Px(1275));
    // The banner is painted once at the label's fixed size.
    Image1->setPixmap(BannerPicture(Image1->size()));
    connect(MouseEvents::Of(Image1), &MouseEvents::mouseMove, this,
            [this](int, int, double x, double y) { Image1_MouseMove(x, y); });
    connect(MouseEvents::Of(Picture1), &MouseEvents::mouseMove, this, [this] { Picture1_MouseMove(); });

    const QFont menuFont(QStringLiteral("Meiryo UI"), 11);
    for (const MenuLabel& m : kMenu) {
        auto* label = new QLabel(QString::fromUtf8(m.caption), Picture1);
        label->setFont(menuFont);
        label->setGeometry(TwipsRect(m.left, m.top, m.width, m.height));
        label->setAlignment(Qt::AlignCenter);
        label->setEnabled(false);
        // Label 3 is still created, so Label2[3] is never null. HighlightMenu and the font loop
        // below touch slots 1 to 6 unconditionally.
        label->setVisible(m.index != 3);
        label->setCursor(Qt::PointingHandCursor);
        // The index is copied into each lambda, so every label reports its own number rather than
        // the loop's last one.
        const int index = m.index;
        connect(MouseEvents::Of(label), &MouseEvents::mouseMove, this, [this, index] { Label2_MouseMove(index); });
        connect(MouseEvents::Of(label), &MouseEvents::click, this, [this, index] { Label2_Click(index); });
        Label2[index] = label;
    }
    QFont menuPointFont = menuFont;
    menuPointFont.setPointSizeF(11.25);
    // Each label is switched to 11.25 points and then widened as WidthForText decides from its
    // laid-out width and the width its text now asks for. The label keeps its height.
    for (int i = 1; i <= 6; ++i) {
        Label2[i]->setFont(menuPointFont);
        Label2[i]->resize(WidthForText(Label2[i]->width(), Label2[i]->sizeHint().width()), Label2[i]->height());
    }

    Label1 = new QLabel(Picture1);
    QFont helpFont(QStringLiteral("Meiryo UI"));
    helpFont.setPointSizeF(9.75);
    Label1->setFont(helpFont);
    Label1->setGeometry(TwipsRect(360, 780, 16815, 255));
    connect(MouseEvents::Of(Label1), &MouseEvents::mouseMove, this, [this] { Label1_MouseMove(); });
}

void MDIForm1::HighlightMenu(int index) {
    for (int i = 1; i <= 6; ++i) SetLabelLook(Label2[i], i == index);
}

void MDIForm1::Label2_MouseMove(int index) {
    HighlightMenu(index);
    if (index == 4)
        ShowMouseHelp(QStringLiteral("スケジュール、実績集計のページを開きます。"));
    else
        ShowMouseHelp(Label2[index]->text() + QStringLiteral(" のページを開きます。"));
}

void MDIForm1::Image1_MouseMove(double x, double y) {
    // CurrentMenuIndex of 0 means no page has been chosen yet, and it is treated as page 1. Moving
    // over the banner therefore puts the highlight back on the current page's label after hovering
    // another label.
    if (CurrentMenuIndex == 0) CurrentMenuIndex = 1;
    HighlightMenu(CurrentMenuIndex);
    // The top-right part of the banner, where x is above 12000 and y is below 600, gets the hint
    // about closing the program. Everywhere else on the banner the help line is cleared.
    if (x > 12000 && y < 600)
        ShowMouseHelp(QStringLiteral("  こ のアプリを終了させるには右側の×をクリックします。"));
    else
        ShowMouseHelp(QString());
}

void MDIForm1::Picture1_MouseMove() { ShowMouseHelp(QString()); }

void MDIForm1::Label1_MouseMove() {
    ShowMouseHelp(QStringLiteral(
        "マウスヘルプのコメント表示場所です。　マウスポインタのあるボタンやラベルの機能を説明します。"));
}

void MDIForm1::Label2_Click(int index) {
    // The choice is remembered so that Image1_MouseMove can restore the highlight to this label.
    CurrentMenuIndex = static_cast<int16_t>(index);
    const Forms& f = forms();
    // Every page is hidden first, so at most one shows after the switch. Index 3, or any index not
    // handled by the switch, leaves every page hidden.
    for (QWidget* page : std::initializer_list<QWidget*>{f.form1, f.form2, f.form4, f.form5, f.form6, f.form7,
                                                         f.form8, f.form93, f.form94})
        HidePage(page);
    switch (index) {
    case 1: ShowPage(f.form1); break;
    case 2:
        ShowPage(f.form2);
        // The message screen opens each time with VSFlexGrid4 hidden.
        f.form2->VSFlexGrid4->hide();
        break;
    case 4:
        ShowPage(f.form8);
        // FlashWinReportButton runs only after the schedule page is shown, so the flashes are
        // visible.
        FlashWinReportButton();
        break;
    case 5: ShowPage(f.form94); break;
    case 6: ShowPage(f.form93); break;
    default: break;
    }
}

// A row of the schedule list whose result is "当選" and whose report state is "未".
bool MDIForm1::AnyWinNotReported() {
    const FlexGrid* list = forms().form8->VSFlexGrid1;
    const QString won = QStringLiteral("当選"), unreported = QStringLiteral("未");
    // Row 0 is skipped. A row matches when column 5 reads "当選" and column 6 reads "未", and the
    // first matching row ends the scan.
    for (int row = 1; row < list->Rows(); ++row)
        if (list->TextIs(row, 5, won) && list->TextIs(row, 6, unreported)) return true;
    return false;
}

// Three flashes of the win-report button when a won entry is not yet reported.
void MDIForm1::FlashWinReportButton() {
    if (!AnyWinNotReported()) return;
    CheckButton* button = forms().form8->Check2;
    // The button's own colour is restored after each cyan flash. Each flash lasts 0.2 s on and 0.2
    // s off, which comes to about 1.2 s for all three.
    const QColor remembered = BackColor(button);
    for (int i = 0; i < 3; ++i) {
        SetBackColor(button, QColor(0, 255, 255));
        WaitSeconds(0.2);
        SetBackColor(button, remembered);
        WaitSeconds(0.2);
    }
}

bool MDIForm1::MDIForm_QueryUnload() {
    MessageLines[1] = QStringLiteral("このアプリを終了しますか？");
    MessageLines[2] = QStringLiteral("(データを修正した場合は保存してから終了してください。)");
    MessageLines[3] = QStringLiteral("*");
    LastAnswer = ShowMessageBox(BuildMessageText(), MessageButtons::YesNo, MessageIcon::Question);
    return LastAnswer == kAnswerNo;
}

void MDIForm1::MDIForm_Unload() {
    DoEvents();
    // Every other top-level window, such as Form4 and Form5, is closed once pending events have
    // been handled.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isWindow()) window->close();
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    // A close during the start-up would leave it running over destroyed screens.
    if (loading || MDIForm_QueryUnload()) {
        event->ignore();
        return;
    }
    // The contest screen is unloaded before the other windows are closed.
    forms().form1->Form_Unload();
    MDIForm_Unload();
    event->accept();
}

}  // namespace tavelin
