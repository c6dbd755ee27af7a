/*
 * Builds the information page: a brand-coloured banner, painted title and maker artwork, a brown
 * lower panel with two white boxes, two link labels laid over those boxes, a version label, and a
 * hidden group of two pink developer buttons. Every position and size is given in twips and turned
 * into pixels through TwipsRect and Px, so the labels and the panel's painted boxes line up only
 * while both keep their twips figures. The link labels get clicks through MouseEvents. Each click
 * handler tints its label blue while it works and then restores the colour the label had before.
 */
#include "info/info_screen.h"

#include <QFileInfo>
#include <QPainter>

#include "app/shared_services.h"
#include "platform/colours.h"
#include "platform/desktop.h"
#include "platform/message_box.h"
#include "platform/mouse_events.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {

namespace {

// The brand red, shared by the banner strip, the title text, the symbols in the lower panel and
// the link labels' text.
const QColor kBrand(165, 34, 50);

// The result the Windows shell gives when no application is associated with a file.
constexpr int kNoAssociation = 31;

// An empty label at a twips rectangle; the caller gives it a pixmap or a background colour.
QLabel* Picture(QWidget* parent, double left, double top, double width, double height) {
    auto* label = new QLabel(parent);
    label->setGeometry(TwipsRect(left, top, width, height));
    return label;
}

// Painted at the label's own pixel size, so the centred text stays centred whatever size the twips
// conversion gives.
QPixmap TitleArtwork(QSize size) {
    QPixmap art(size);
    art.fill(Qt::white);
    QPainter p(&art);
    p.setPen(kBrand);
    p.setFont(QFont(QStringLiteral("Meiryo UI"), 48, QFont::Bold));
    p.drawText(art.rect(), Qt::AlignCenter, QStringLiteral("Tavelin"));
    return art;
}

QPixmap MakerLogo(QSize size) {
    QPixmap art(size);
    art.fill(Qt::white);
    QPainter p(&art);
    p.setPen(QColor(122, 106, 85));
    p.setFont(QFont(QStringLiteral("Meiryo UI"), 14, QFont::Bold));
    p.drawText(art.rect(), Qt::AlignCenter, QStringLiteral("Velmora"));
    return art;
}

// A brown field with two white boxes: a person symbol behind "ユーザー登録" and a speech
// bubble behind "ヘルプ".
QPixmap LowerPanel(QSize size) {
    // The box rectangles are in twips from the panel's own corner. Image2 sits at (-30, 5220), so
    // the person box covers form twips 2970–11370 across and 5820–6720 down, and Label1 (3780,
    // 6030, 7815 wide, 465 high) falls inside it. The bubble covers 8670–12270 and 6920–7820,
    // which holds Label2 at (9480, 7140).
    QPixmap art(size);
    art.fill(QColor(122, 106, 85));
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    const QRect person = TwipsRect(3000, 600, 8400, 900);
    const QRect bubble = TwipsRect(8700, 1700, 3600, 900);
    p.drawRoundedRect(person, 8, 8);
    p.drawRoundedRect(bubble, 8, 8);
    p.setBrush(kBrand);
    // The brand-coloured ellipses are inset from each box's top-left corner, so the symbols sit at
    // the left end of each box.
    p.drawEllipse(QRect(person.left() + Px(240), person.top() + Px(180), Px(300), Px(300)));
    p.drawEllipse(QRect(bubble.left() + Px(240), bubble.top() + Px(200), Px(420), Px(300)));
    return art;
}

// Every link label is 465 twips high, centred, bold Meiryo UI at 20.25 points, brand red, with a
// pointing-hand cursor.
QLabel* Link(const QString& text, QWidget* parent, double left, double top, double width) {
    auto* link = new QLabel(text, parent);
    link->setGeometry(TwipsRect(left, top, width, 465));
    link->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSizeF(20.25);
    font.setBold(true);
    link->setFont(font);
    SetForeColor(link, kBrand);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}


}  // namespace

// The address comes from a macro that must be defined when the program is built.
QString UserRegistrationUrl() { return QStringLiteral(TAVELIN_USER_REGISTRATION_URL); }

Form93::Form93(QWidget* parent) : QWidget(parent) {
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    SetBackColor(this, QColor(255, 255, 255));
    Picture1 = Picture(this, 0, 0, 20280, 600);
    SetBackColor(Picture1, kBrand);
    Image3 = Picture(this, 3150, 1590, 8610, 2295);
    Image3->setPixmap(TitleArtwork(Image3->size()));
    Image1 = Picture(this, 11520, 690, 3000, 630);
    Image1->setPixmap(MakerLogo(Image1->size()));
    // The panel starts 30 twips left of the form's edge, so no white gap shows at the left.
    Image2 = Picture(this, -30, 5220, 20175, 4545);
    Image2->setPixmap(LowerPanel(Image2->size()));
    Label1 = Link(QStringLiteral("ユーザー登録"), this, 3780, 6030, 7815);
    Label2 = Link(QStringLiteral("ヘルプ"), this, 9480, 7140, 1875);
    Label3 = new QLabel(QStringLiteral("Ver 000"), this);
    Label3->setGeometry(TwipsRect(9480, 7860, 1455, 255));
    Label3->setAlignment(Qt::AlignCenter);
    Frame2 = new QGroupBox(this);
    Frame2->setGeometry(TwipsRect(300, 5400, 2295, 1335));
    Command6 = new QPushButton(QStringLiteral("保存DB初期化"), Frame2);
    Command6->setGeometry(TwipsRect(120, 150, 1995, 495));
    Command8 = new QPushButton(QStringLiteral("サンプルデータ読込"), Frame2);
    Command8->setGeometry(TwipsRect(120, 660, 1995, 495));
    for (QPushButton* button : {Command6, Command8}) SetBackColor(button, QColor(255, 128, 255));
    // Hidden when the page is built; nothing in this constructor shows it again.
    Frame2->setVisible(false);
    connect(Command6, &QPushButton::clicked, this, &Form93::Command6_Click);
    connect(Command8, &QPushButton::clicked, this, &Form93::Command8_Click);
    HelpOnHover(Command6, QStringLiteral("保存したデータを全てクリアし、起動時のサンプルデータのみに戻します。リリース時は削除します。  "));
    HelpOnHover(Command8, QStringLiteral("サンプルデータを読み込みます。入力したデータは削除されます。リリース時は削除します。"));

    HelpOnHover(Label1, QStringLiteral("株式会社 Velmoraのユーザー登録ページにアクセスします。インターネットエクスプローラが必要です。  "));
    HelpOnHover(Label2, QStringLiteral("このアプリの取扱説明書を起動します。　アクロバットリーダーが必要です。 "));
    // Gives the lower panel an empty help text.
    HelpOnHover(Image2, QString());
    // QLabel has no click signal of its own, so MouseEvents supplies one.
    connect(MouseEvents::Of(Label1), &MouseEvents::click, this, &Form93::Label1_Click);
    connect(MouseEvents::Of(Label2), &MouseEvents::click, this, &Form93::Label2_Click);
}

void Form93::Label2_Click() {
    // The colour is kept so that both the early return and the normal end can restore it.
    const QColor kept = ForeColor(Label2);
    SetForeColor(Label2, QColor(0, 0, 255));
    // AddBackslash makes sure a separator comes between the program folder and the manual's file
    // name.
    const QString path = QString::fromStdString(AddBackslash(ProgramFolder())) + QStringLiteral("【ユーザーマニュアル】Tavelin.pdf");
    if (!QFileInfo(path).isFile()) {
        MessageLines[1] = QStringLiteral("選択されたファイルにアクセス出来ません。");
        MessageLines[2] = path + QStringLiteral("\r が存在しません。");
        MessageLines[3] = QStringLiteral("お手数ですがファイル場所を確認して下さい。");
        MessageLines[4] = QStringLiteral("処理を中止します");
        MessageLines[5] = QStringLiteral("*");
        LastAnswer = ShowMessageBox(BuildMessageText(), MessageButtons::AbortRetryIgnore, MessageIcon::Critical);
        SetForeColor(Label2, kept);
        return;
    }
    // DoEvents lets pending events, such as the blue repaint, be handled before any failure
    // message appears.
    const bool opened = OpenLocalFile(path);
    DoEvents();
    if (!opened)
        ShowMessageBox(path + QStringLiteral(" にアクセスができませんでした。   Res=") + QString::number(kNoAssociation),
                       MessageButtons::Ok, MessageIcon::None);
    // The short wait keeps the blue tint visible before the original colour comes back.
    WaitSeconds(0.2);
    SetForeColor(Label2, kept);
}

// Same tint-and-restore pattern as Label2_Click, with no check before the page is opened.
void Form93::Label1_Click() {
    const QColor kept = ForeColor(Label1);
    SetForeColor(Label1, QColor(0, 0, 255));
    OpenWebAddress(UserRegistrationUrl());
    WaitSeconds(0.2);
    SetForeColor(Label1, kept);
}

}  // namespace tavelin
