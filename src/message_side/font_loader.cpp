/*
 * Runs the font loader window. Form2's フォント読込 button shows it with a waiting notice. FillLists
 * puts every installed font in List1, ticks each name already in the stored font list and copies
 * those names to List2. Clicking a name in either list previews that font in RichTextBox1. 保存
 * writes List1's ticked names back and refills List2, while 戻る only hides the window;
 * FontListReady keeps the previews off while the lists are filled.
 */
#include "message_side/font_loader.h"

#include "app/forms.h"
#include "app/main_window.h"
#include "app/shared_services.h"
#include "message_side/font_list.h"
#include "message_side/message_screen.h"
#include "platform/colours.h"
#include "platform/file_table.h"
#include "platform/message_box.h"
#include "platform/mouse_events.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {

// Starts at 0, so the previews stay off until the first FillLists has completed.
int16_t FontListReady = 0;

namespace {

// The background of List1, reused as the preview background when a List1 name is clicked;
// kChosenFontsBack does the same for List2.
const QColor kAllFontsBack(192, 255, 255);
const QColor kChosenFontsBack(255, 255, 192);

// Names come in List1 order, one per checked item; the result is empty when nothing is ticked.
QStringList TickedFonts(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) names << list->item(i)->text();
    return names;
}

}  // namespace

Form90::Form90(QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(QStringLiteral("フォント読込"));
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    resize(Px(9600), Px(6600));
    Frame1 = new QGroupBox(QStringLiteral("フォントの選択"), this);
    Frame1->setGeometry(TwipsRect(120, 120, 9360, 4440));
    Label3[1] = new QLabel(QStringLiteral("全フォント一覧"), Frame1);
    Label3[1]->setGeometry(TwipsRect(120, 300, 3600, 300));
    Label3[0] = new QLabel(QStringLiteral("選択されているフォント"), Frame1);
    Label3[0]->setGeometry(TwipsRect(3840, 300, 3600, 300));
    List1 = new QListWidget(Frame1);
    List1->setGeometry(TwipsRect(120, 600, 3600, 3720));
    SetBackColor(List1, kAllFontsBack);
    List2 = new QListWidget(Frame1);
    List2->setGeometry(TwipsRect(3840, 600, 3600, 3720));
    SetBackColor(List2, kChosenFontsBack);
    Check3 = new CheckButton(QStringLiteral("保存"), Frame1);
    Check3->setGeometry(TwipsRect(7680, 600, 1440, 450));
    Check2 = new CheckButton(QStringLiteral("戻る"), Frame1);
    Check2->setGeometry(TwipsRect(7680, 1200, 1440, 450));
    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setGeometry(TwipsRect(120, 4680, 9360, 900));
    RichTextBox1->SetText(kFontSampleText);
    // The notice sits over the middle of Frame1 and stays hidden until Form2::Check14_MouseDown
    // shows it.
    コメント表示 = new LineBox(this);
    コメント表示->setGeometry(TwipsRect(1200, 2000, 7200, 600));
    コメント表示->setAlignment(Qt::AlignCenter);
    コメント表示->setReadOnly(true);
    QFont bold = コメント表示->font();
    bold.setBold(true);
    コメント表示->setFont(bold);
    SetBackColor(コメント表示, QColor(0, 192, 192));
    コメント表示->hide();
    Label1 = new QLabel(QStringLiteral("半角専用フォントの場合漢字は装飾されません。"), this);
    Label1->setGeometry(TwipsRect(120, 5700, 9360, 300));
    Label2 = new QLabel(QStringLiteral("チェックを入れて保存クリックで右側に転送されます。"), this);
    Label2->setGeometry(TwipsRect(120, 6060, 9360, 300));

    HelpOnHover(Check2, QStringLiteral("フォント読込子画面を閉じます。"));
    HelpOnHover(Check3, QStringLiteral("左のリストでチェックをいれたフォントを懸賞応募画面に転送します。"));
    HelpOnHover(List1, QStringLiteral("システムに登録されているフォントのリストを表示します。チェックをいれたフォントが懸賞応募画面に転送されます。"));
    HelpOnHover(List2, QStringLiteral("選択されたフォントのリストを表示します。懸賞応募画面に転送されます。"));
    HelpOnHover(RichTextBox1, QStringLiteral("クリックしたフォントで文字列を装飾します。"));
    HelpOnHover(Frame1, QString());
    HelpOnHover(this, QString());
    connect(List1, &QListWidget::itemClicked, this, &Form90::List1_Click);
    connect(List2, &QListWidget::itemClicked, this, &Form90::List2_Click);
    connect(Check3, &CheckButton::mouseDown, this, &Form90::Check3_MouseDown);
    connect(Check2, &CheckButton::mouseDown, this, &Form90::Check2_MouseDown);
}

// The selection frame is hidden and the notice shown before the window itself, with DoEvents after
// each step, so the notice is painted before FillLists runs.
void Form2::Check14_MouseDown() {
    PressEffect(Check14);
    Form90& loader = *forms().form90;
    loader.Frame1->hide();
    loader.コメント表示->setText(QStringLiteral("フォントを読み込み中　　少しお待ち下さい。"));
    loader.コメント表示->show();
    DoEvents();
    loader.show();
    loader.raise();
    DoEvents();
    const QRect main = forms().mdiForm1->geometry();
    loader.move(main.left() + Px(1500), main.top() + Px(1500));
    loader.FillLists();
}

void Form90::FillLists() {
    FontListReady = 0;
    OpenFiles().Close(1);
    const QStringList chosen = ReadFontList();
    List1->clear();
    List2->clear();
    // List1 stays hidden while the items go in and is shown again with no row current.
    List1->hide();
    for (const QString& name : InstalledFontNames()) {
        auto* item = new QListWidgetItem(name, List1);
        // The match is exact and case-sensitive: a stored name that differs in case from the
        // installed one is neither ticked nor copied to List2.
        const bool ticked = chosen.contains(name, Qt::CaseSensitive);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        if (ticked) List2->addItem(name);
    }
    List1->setCurrentRow(-1);
    List1->show();
    FontListReady = 1;
    Frame1->show();
    // The notice stays up a fifth of a second after the frame reappears.
    WaitSeconds(0.2);
    コメント表示->hide();
}

void Form90::Preview(QListWidget* clicked, QListWidget* other, const QColor& back) {
    // Nothing happens before FillLists has finished or when the clicked list has no current item.
    if (FontListReady == 0 || !clicked->currentItem()) return;
    const QString name = clicked->currentItem()->text();
    // Clears the other list's current row, so only one list marks the font being previewed.
    other->setCurrentRow(-1);
    // Resets the sample text, then styles its first 50 characters plain, size 11, in the clicked
    // font.
    RichTextBox1->SetText(kFontSampleText);
    RichTextBox1->SetBackColor(back);
    RichTextBox1->SetSelStart(0);
    RichTextBox1->SetSelLength(50);
    RichTextBox1->SetSelBold(false);
    RichTextBox1->SetSelFontSize(11);
    RichTextBox1->SetSelItalic(false);
    RichTextBox1->SetSelFontName(name);
}

void Form90::List1_Click() { Preview(List1, List2, kAllFontsBack); }

void Form90::List2_Click() { Preview(List2, List1, kChosenFontsBack); }

void Form90::Check3_MouseDown() {
    PressEffect(Check3);
    const QStringList ticked = TickedFonts(List1);
    // The list is written and the font lists reloaded even when nothing is ticked; only after that
    // is the user told to pick at least one.
    WriteFontList(ticked);
    LoadFontLists();
    List2->clear();
    List2->addItems(ticked);
    if (!ticked.isEmpty()) return;
    MessageLines[1] = QStringLiteral("フォントが選択されていませんので");
    MessageLines[2] = QStringLiteral("１つは選択してください。");
    MessageLines[3] = QStringLiteral("*");
    LastAnswer = ShowMessageBox(BuildMessageText(), MessageButtons::Ok, MessageIcon::Critical);
}

void Form90::Check2_MouseDown() {
    PressEffect(Check2);
    hide();
}

}  // namespace tavelin
