/*
 * Builds and runs the dialog where the three contest-site link names and their addresses are
 * edited. The constructor lays out two columns of three text boxes in twips, adds hover help and
 * connects the two check buttons. The boxes are filled from SiteButtonNames and SiteButtonUrls by
 * Form1::Label25_MouseDown each time the dialog is opened. Saving writes the boxes back into those
 * globals and the settings file, and relabels the contest screen's links only if the write
 * succeeds.
 */
#include "address_side/site_button_dialog.h"

#include "address_side/contest_screen.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "app/settings_transfer.h"
#include "app/shared_services.h"
#include "data/settings_file.h"
#include "platform/control_array.h"
#include "platform/message_box.h"
#include "platform/mouse_events.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {

namespace {


}  // namespace

Form95::Form95(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(QStringLiteral("URL登録"));
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(9);
    setFont(font);
    resize(Px(8400), Px(3000));
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(TwipsRect(120, 120, 8160, 2040));
    CreateControls(Label1, Frame1);
    Label1[1]->setText(QStringLiteral("ボタン名"));
    Label1[1]->setGeometry(TwipsRect(120, 180, 2160, 300));
    Label1[2]->setText(QStringLiteral("URL"));
    Label1[2]->setGeometry(TwipsRect(2400, 180, 5640, 300));
    CreateControls(Text1, Frame1);
    CreateControls(Text2, Frame1);
    // Row i starts at 540 + 480 * (i - 1) twips, so the rows sit at 540, 1020 and 1500. Each is
    // 360 high, which leaves a 120-twip gap between rows.
    for (int i = 1; i <= 3; ++i) {
        Text1[i]->setGeometry(TwipsRect(120, 540 + 480 * (i - 1), 2160, 360));
        Text2[i]->setGeometry(TwipsRect(2400, 540 + 480 * (i - 1), 5640, 360));
    }
    Picture1 = new QLabel(this);
    Picture1->setGeometry(TwipsRect(120, 2280, 4000, 600));
    Check5 = new CheckButton(QStringLiteral("保存"), this);
    Check5->setGeometry(TwipsRect(5520, 2340, 1260, 450));
    Check8 = new CheckButton(QStringLiteral("戻る"), this);
    Check8->setGeometry(TwipsRect(6960, 2340, 1260, 450));

    HelpOnHover(this, QString());
    HelpOnHover(Frame1, QString());
    for (int i = 1; i <= 3; ++i) {
        HelpOnHover(Text1[i], QStringLiteral("懸賞情報画面、懸賞サイトのボタン名を入力します。"));
        HelpOnHover(Text2[i], QStringLiteral("懸賞サイトボタン名に対応したURLを入力します。ホームページからコピー/貼付をおすすめします。"));
    }
    HelpOnHover(Check5, QStringLiteral("入力されたボタン名、URLを保存します。　スペル違いの場合はアクセスできません。コピー/貼付をおすすめします。"));
    HelpOnHover(Check8, QStringLiteral("この画面を閉じます。"));
    connect(Check5, &CheckButton::mouseDown, this, &Form95::Check5_MouseDown);
    connect(Check8, &CheckButton::mouseDown, this, &Form95::Check8_MouseDown);
}

void Form95::Check5_MouseDown() {
    PressEffect(Check5);
    MessageLines[1] = QStringLiteral("現在表示されているボタン名と");
    MessageLines[2] = QStringLiteral("URLのデータを保存します。");
    MessageLines[3] = QStringLiteral("実行しますか?");
    MessageLines[4] = QStringLiteral("*");
    LastAnswer = ShowMessageBox(BuildMessageText(), MessageButtons::YesNo, MessageIcon::Question);
    // Only No stops here; any other answer goes on to the save.
    if (LastAnswer == kAnswerNo) return;
    // Copies are taken before the globals are overwritten, so a failed write can put back exactly
    // what was there before.
    const auto names = SiteButtonNames;
    const auto urls = SiteButtonUrls;
    // Only elements 1 to 3 are written; element 0 of both arrays is left as it was.
    for (int i = 1; i <= 3; ++i) {
        SiteButtonNames[i] = Text1[i]->text().toStdString();
        SiteButtonUrls[i] = Text2[i]->text().toStdString();
    }
    if (!設定int_書込()) {
        // Not saved: the buttons keep what the settings file holds, the dialog what was typed.
        SiteButtonNames = names;
        SiteButtonUrls = urls;
        return;
    }
    // The link labels take the new names only after a successful write. The addresses need no
    // copying, because Label24_MouseDown reads SiteButtonUrls at the moment a link is clicked.
    for (int i = 1; i <= 3; ++i) forms().form1->Label24[i]->setText(Text1[i]->text());
    // The dialog hides after a 0.2-second pause, and ShowPage brings the contest screen forward.
    WaitSeconds(0.2);
    hide();
    ShowPage(forms().form1);
}

void Form95::Check8_MouseDown() {
    // Opening the dialog again through Label25 refills the boxes from the saved globals, so text
    // typed before closing is replaced at that point.
    PressEffect(Check8);
    hide();
}

}  // namespace tavelin
