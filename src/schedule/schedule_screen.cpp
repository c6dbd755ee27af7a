/*
 * Builds the schedule page's widgets and wires their handlers. The constructor first creates the
 * list, the calendar and the navigation bar, and only then connects handlers, because the connect
 * steps use the widget pointers those steps fill. The navigation bar is a child of the calendar
 * grid, so the calendar must exist first. All geometry is given in twips and converted to pixels
 * through TwipsRect. Hover help reaches the shared help line through ShowMouseHelp or HelpOnHover.
 */
#include "schedule/schedule_screen.h"

#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <algorithm>

#include "app/shared_services.h"
#include "platform/colours.h"
#include "platform/mouse_events.h"
#include "platform/text_fit.h"
#include "platform/twips.h"

namespace tavelin {

namespace {

// Every caller passes twips, the same units the layout tables use.
void Place(QWidget* control, double left, double top, double width, double height) {
    control->setGeometry(TwipsRect(left, top, width, height));
}

QLabel* Caption(const QString& text, QWidget* parent, double left, double top, double width, double height) {
    auto* label = new QLabel(text, parent);
    Place(label, left, top, width, height);
    return label;
}

// The picture of a previous (left) or next (right) button, raised or pressed.
QPixmap StepPicture(bool next, bool pressed) {
    // 375 twips square, the same size as the slots the navigation bar keeps for its arrow buttons.
    QPixmap picture(Px(375), Px(375));
    // A pressed button swaps colours: a red field with a white arrow, where the raised button has
    // a white field with a red arrow.
    picture.fill(pressed ? QColor(165, 34, 50) : QColor(255, 255, 255));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(165, 34, 50));
    // The rectangle shrinks by one pixel on the right and bottom so that the outline falls inside
    // the pixmap.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    painter.setBrush(pressed ? QColor(255, 255, 255) : QColor(165, 34, 50));
    const int w = picture.width(), h = picture.height();
    // With a 25-pixel square, the left arrow's points are (16,6), (8,12) and (16,18), a triangle
    // with its tip at the left third. The right arrow mirrors it.
    const QPolygon left({QPoint(w * 2 / 3, h / 4), QPoint(w / 3, h / 2), QPoint(w * 2 / 3, h * 3 / 4)});
    const QPolygon right({QPoint(w / 3, h / 4), QPoint(w * 2 / 3, h / 2), QPoint(w / 3, h * 3 / 4)});
    painter.drawPolygon(next ? right : left);
    return picture;
}


// On means blue and bold, off means black and regular. Hover turns a link on, and moving over
// Image1 turns both links off.
void HighlightLink(QLabel* link, bool on) {
    SetForeColor(link, on ? QColor(0, 0, 255) : QColor(0, 0, 0));
    QFont font = link->font();
    font.setBold(on);
    link->setFont(font);
}

}  // namespace

// The order matters: the navigation bar is placed inside VSFlexGrid2, and the connect steps need
// every control already created.
Form8::Form8(QWidget* parent) : QWidget(parent) {
    CreateScheduleList();
    CreateCalendar();
    CreateNavigationBar();
    CreateWinReportPanel();
    ConnectListHandlers();
    ConnectCalendarHandlers();
}

void Form8::CreateScheduleList() {
    Check2 = new CheckButton(QStringLiteral("当選連絡"), this);
    Place(Check2, 6360, 60, 1200, 375);
    Image1 = new QLabel(this);
    Place(Image1, 9000, 0, 4200, 450);
    SetBackColor(Image1, QColor(236, 236, 236));
    Label6 = Caption(QStringLiteral("応募実績集計"), this, 9240, 90, 1800, 300);
    Label7 = Caption(QStringLiteral("応募実績修正"), this, 11160, 90, 1800, 300);
    // The hand cursor marks the two captions as links. Their clicks come through MouseEvents in
    // ConnectListHandlers.
    for (QLabel* link : {Label6, Label7}) link->setCursor(Qt::PointingHandCursor);
    Xls出力1 = new QPushButton(this);
    Xls出力1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Place(Xls出力1, 13500, 30, 765, 405);

    VSFlexGrid1 = new FlexGrid(this);
    Place(VSFlexGrid1, 6360, 480, 8400, 5870);
    VSFlexGrid1->SetBackColorFixed(QColor(165, 34, 50));
    VSFlexGrid1->SetForeColorFixed(QColor(255, 255, 255));
    VSFlexGrid1->SetGridColor(QColor(192, 192, 192));
    VSFlexGrid1->SetGridColorFixed(QColor(192, 192, 192));
    VSFlexGrid1->SetBackColorBkg(QColor(122, 106, 85));
    // Cells never open for typing; values change only through the mouse-down cycles.
    VSFlexGrid1->SetEditable(FlexEdit::None);
    // As a child of the list, Label2 is positioned by PlaceChild in list coordinates and stays
    // hidden until a press needs it.
    Label2 = new QLabel(QStringLiteral("当選時のみ変更可"), VSFlexGrid1);
    SetBackColor(Label2, QColor(0, 255, 255));
    Label2->setVisible(false);
}

void Form8::CreateCalendar() {
    VSFlexGrid2 = new FlexGrid(this);
    Place(VSFlexGrid2, 240, 480, 5830, 5870);
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSizeF(9.75);
    VSFlexGrid2->setFont(font);
    VSFlexGrid2->SetGridLines(false);
    VSFlexGrid2->SetBackColorBkg(QColor(255, 255, 255));
    // Shape1 gets the blue border and Shape2 the yellow one.
    const struct {
        QFrame** shape;
        const char* colour;
    } frames[] = {{&Shape1, "rgb(0,183,240)"}, {&Shape2, "rgb(255,255,0)"}};
    // Both frames ignore the mouse so presses fall through to the calendar grid beneath them, and
    // they stay hidden until placed.
    for (const auto& frame : frames) {
        *frame.shape = new QFrame(VSFlexGrid2);
        (*frame.shape)->setStyleSheet(QStringLiteral("QFrame { border: 4px solid %1; background: transparent; }")
                                          .arg(QLatin1String(frame.colour)));
        (*frame.shape)->setAttribute(Qt::WA_TransparentForMouseEvents);
        (*frame.shape)->hide();
    }
}

void Form8::CreateNavigationBar() {
    Frame2 = new QFrame(VSFlexGrid2);
    // The bar's position is given inside the calendar grid, not the page.
    VSFlexGrid2->PlaceChild(Frame2, 60, 5520, 6075, 400);
    // Index 0 is previous and 1 is next, so StepPicture draws the right-pointing arrow only for i
    // == 1.
    for (int i = 0; i < 2; ++i) {
        Image8[i] = new QLabel(Frame2);
        Image8[i]->setPixmap(StepPicture(i == 1, true));
        Image8[i]->hide();
        Image9[i] = new QLabel(Frame2);
        Image9[i]->setPixmap(StepPicture(i == 1, false));
        Image9[i]->hide();
        Image4[i] = new QLabel(Frame2);
        // The visible year and month buttons start with the raised picture held by the hidden
        // Image9.
        Image4[i]->setPixmap(Image9[i]->pixmap());
        Image5[i] = new QLabel(Frame2);
        Image5[i]->setPixmap(Image9[i]->pixmap());
        Text1[i] = new LineBox(Frame2);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(14.25);
        font.setBold(true);
        Text1[i]->setFont(font);
        // Command2[0] is 今年 and Command2[1] is 今月. The placements below put 今月 to the left of 今年.
        Command2[i] = new QPushButton(i == 0 ? QStringLiteral("今年") : QStringLiteral("今月"), Frame2);
        SetBackColor(Command2[i], QColor(192, 192, 192));
    }
    Place(Image4[0], 0, 0, 375, 375);
    Place(Text1[0], 480, 0, 675, 375);
    Label1[0] = Caption(QStringLiteral("年"), Frame2, 1170, 60, 255, 300);
    Place(Image4[1], 1440, 0, 375, 375);
    Place(Image5[0], 2040, 0, 375, 375);
    Place(Text1[1], 2460, 0, 375, 375);
    Label1[2] = Caption(QStringLiteral("月"), Frame2, 2850, 60, 255, 300);
    Place(Image5[1], 3060, 0, 375, 375);
    Place(Command2[1], 3720, 15, 855, 345);
    Place(Command2[0], 4620, 15, 855, 345);
    // This must run after every control is placed, because it moves them.
    FitNavigationBar();
}

// The replacement for the boxes' serif font runs wider than the one the bar was laid out for:
// each box widens for the widest year or month it shows and the controls after it move right by
// as much. The bar then lies inside the calendar: it rises above the calendar's bottom edge and
// keeps as much room to the right edge as to the left, and "今月" and "今年" give up the space
// before them that it lacks.
void Form8::FitNavigationBar() {
    // Returns the largest width the box needs over every number from first to last.
    const auto widest = [](const QLineEdit& box, int first, int last) {
        int width = 0;
        for (int n = first; n <= last; ++n) width = std::max(width, LineEditWidthForText(box, QString::number(n)));
        return width;
    };
    // The year box fits 2011 to 2035, and every control to its right shifts by the same amount it
    // grew.
    WidenInRow(Text1[0], widest(*Text1[0], 2011, 2035),
               {Label1[0], Image4[1], Image5[0], Text1[1], Label1[2], Image5[1], Command2[1], Command2[0]});
    WidenInRow(Text1[1], widest(*Text1[1], 1, 12), {Label1[2], Image5[1], Command2[1], Command2[0]});
    const QPoint border = VSFlexGrid2->ClientOrigin();
    // The client area inside the grid's border, with the border width removed from both sides.
    const QRect inside = VSFlexGrid2->rect().adjusted(border.x(), border.y(), -border.x(), -border.y());
    QRect bar = Frame2->geometry();
    // The right margin is made equal to the left. For example, with inside.left 2 and bar.left 6,
    // a right edge of 400 limits bar.right to 396.
    bar.setRight(std::min(bar.right(), inside.right() - (bar.left() - inside.left())));
    // moveBottom keeps the height and only lifts the bar when it would reach below the client
    // area.
    bar.moveBottom(std::min(bar.bottom(), inside.bottom()));
    Frame2->setGeometry(bar);
    // Button coordinates are relative to the bar, whose last pixel column is width - 1. A right
    // edge of 410 in a 400-wide bar gives 11, and both buttons move left by that amount, keeping
    // their spacing.
    const int lacking = Command2[0]->geometry().right() - (bar.width() - 1);
    if (lacking > 0)
        for (QPushButton* button : Command2) button->move(button->x() - lacking, button->y());
}

void Form8::ConnectListHandlers() {
    connect(VSFlexGrid1, &FlexGrid::mouseDown, this, &Form8::VSFlexGrid1_MouseDown);
    connect(VSFlexGrid1, &FlexGrid::mouseMove, this, [] {
        ShowMouseHelp(QStringLiteral("登録されている応募実績を表示しています。　当選結果は 未、当選、落選から選択して修正出来ます。　当選の場合はメールが起動します。ご協力をお願いいたします。"));
    });
    connect(Xls出力1, &QPushButton::clicked, this, &Form8::Xls出力1_Click);
    HelpOnHover(Xls出力1, QStringLiteral("表示されている応募内容をエクセルに転送します。マイクロソフトエクセルが必要です。"));
    connect(Check2, &CheckButton::mouseMoved, this, [] {
        ShowMouseHelp(QStringLiteral("当選結果列が 当選 で 当選連絡が　未 の場合　当選連絡用メールを配信する準備をします。"));
    });
    // Each link pairs its caption with its help text and its click handler.
    const struct {
        QLabel* link;
        const char* help;
        void (Form8::*click)();
    } links[] = {
        {Label6, "応募済のデータから期間別の当選率や当選利益を集計します。", &Form8::Label6_Click},
        {Label7, "応募済のデータを修正または新規保存します。　座標、フォントサイズを除く全データを修正出来ます。",
         &Form8::Label7_Click},
    };
    for (const auto& link : links) {
        QLabel* label = link.link;
        const QString help = QString::fromUtf8(link.help);
        // The label pointer and a copy of the text are captured by value, because the loop
        // variables do not outlive the loop.
        connect(MouseEvents::Of(label), &MouseEvents::mouseMove, this, [label, help] {
            ShowMouseHelp(help);
            HighlightLink(label, true);
        });
        connect(MouseEvents::Of(label), &MouseEvents::click, this, link.click);
    }
    // Image1 lies behind the links, so leaving a link onto it clears both highlights.
    connect(MouseEvents::Of(Image1), &MouseEvents::mouseMove, this, [this] {
        HighlightLink(Label6, false);
        HighlightLink(Label7, false);
    });
    // Moving over the bare page empties the help line.
    connect(MouseEvents::Of(this), &MouseEvents::mouseMove, this, [] { ShowMouseHelp(QString()); });
}

void Form8::ConnectCalendarHandlers() {
    connect(VSFlexGrid2, &FlexGrid::mouseDown, this, &Form8::VSFlexGrid2_MouseDown);
    connect(VSFlexGrid2, &FlexGrid::mouseMove, this,
            [] { ShowMouseHelp(QStringLiteral("応募データのうち応募締切日■と当選発表日★を表示します。")); });
    MouseEvents::Of(Frame2);  // the navigation bar keeps the help line as it is
    // Each array is indexed like the controls: 0 for previous or 今年, and 1 for next or 今月.
    const char* const yearHelp[] = {"前年に切り替えます。", "次年に切り替えます。"};
    const char* const monthHelp[] = {"前月に切り替えます。", "次月に切り替えます。"};
    const char* const buttonHelp[] = {"本年に切り替えます。月は変更しません。", "今月に切り替えます。"};
    for (int i = 0; i < 2; ++i) {
        HelpOnHover(Image4[i], QString::fromUtf8(yearHelp[i]));
        HelpOnHover(Image5[i], QString::fromUtf8(monthHelp[i]));
        HelpOnHover(Command2[i], QString::fromUtf8(buttonHelp[i]));
        // The index is captured by value so each handler passes its own index.
        connect(MouseEvents::Of(Image4[i]), &MouseEvents::click, this, [this, i] { Image4_Click(i); });
        connect(MouseEvents::Of(Image5[i]), &MouseEvents::click, this, [this, i] { Image5_Click(i); });
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    }
}

}  // namespace tavelin
