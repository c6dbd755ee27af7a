// The help line of the message side: what each control does while the pointer is over it, and
// the hover look of the side menu.
#include "app/shared_services.h"
#include "message_side/message_screen.h"
#include "platform/colours.h"
#include "platform/mouse_events.h"

namespace tavelin {

namespace {

// Changes the label's colour and weight together; the font is copied, altered and set back.
void SetMenuLook(QLabel* label, const QColor& colour, bool bold) {
    SetForeColor(label, colour);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

// Index 0 is empty so that indices 1 to 3 line up with Label10[1] to Label10[3].
const char* const kMenuHelp[] = {
    "",
    "テンプレートを登録／削除する画面を表示します。",
    "保存した応募内容を選択する表を表示します。",
    "保存済の応募者を選択する表を表示します。",
};

}  // namespace

void Form2::ConnectHelpLines() {
    struct Help {
        QWidget* control;
        const char* text;
    };
    // The form and Frames 5 and 6 are given an empty text, so the help line shows nothing while
    // the pointer is over them.
    const Help helps[] = {
        {RichTextBox1, "表示の文字列は装飾が可能です。　画面からはみ出た文字列や画像がある場合は次ページに印刷されるのでご注意下さい。"},
        {Text2, "テンプレートの◯◯を入力したキーワードに入れ換えます。 〔イベント名〕,〔景品名〕などとの整合性を確認してください."},
        {VSFlexGrid1, "保存したリッチテキストデータの一覧を表示しています。保存日が新しい順に並んでいます。"},
        {VSFlexGrid2, "列１の右クリックでプレゼント別、列２のクリックで〔イベント名〕などの区分別リストを表示します。"},
        {List1, "クリックしたプレゼントのテンプレートを表示します。全表示で選択が解除され全データを表示します。"},
        {Check2, "プレゼントの選択を解除して全データを表示します。"},
        {Check16[1], "表示されているハガキ裏面のデータを新規保存します。"},
        {Check16[2], "表示されているハガキ裏面のデータを上書き保存します。"},
        {Check15, "表示されているデータを印刷します。お手持ちのプリンタアプリで印刷設定をお願いいたします。"},
        {Label5, "表示しているリッチテキストデータのファイル名です。"},
        {Check11, "表示データに　〔　〕　があればくくられたキーワードを削除します。　"},
        {Check10, "フォント装飾一覧表を起動します。お好みのフォントをクリックしたあと　範囲指定して装飾ボタンをクリックして下さい。"},
        {Check14, "このPCにインストールされているフォントをアプリに組み込みます。"},
        {Check13, "リッチテキストの全データを範囲として選択します。"},
        {Check9[1], "選択範囲を太字にします。フォントによっては変更出来ない場合があります。"},
        {Check9[2], "選択範囲を標準の太さにします。フォントによっては変更出来ない場合があります。"},
        {Check9[3], "選択範囲を標準の装飾にします。　Meiryo UI ,黒文字, サイズ：11, 太さ：標準にします。"},
        {Label2, "範囲選択された文字列のフォントサイズを変更します。　数字にフォーカスがある場合↑↓キーでも変更することが出来ます。"},
        {Frame4, "選択した文字列の装飾を変更します。"},
        {Check12[1], "応募する内容をリストにしたテンプレートを表示します。"},
        {Check12[3], "応募する内容をリストにしたテンプレートを表示します。"},
        {this, ""},
        {Frame5, ""},
        {Frame6, ""},
    };
    // The texts are UTF-8 byte strings, hence fromUtf8.
    for (const Help& help : helps) HelpOnHover(help.control, QString::fromUtf8(help.text));
    // Each menu label passes its own index, captured by value, to Label10_MouseMove.
    for (int i = 1; i <= 3; ++i)
        connect(MouseEvents::Of(Label10[i]), &MouseEvents::mouseMove, this, [this, i] { Label10_MouseMove(i); });
    // The banner behind the menu labels acts as the free part of the template panel.
    for (QWidget* control : {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Image1)})
        connect(MouseEvents::Of(control), &MouseEvents::mouseMove, this, &Form2::Frame2_MouseMove);
}

void Form2::Label10_MouseMove(int index) {
    // Only the hovered label turns blue and bold; the other two go black and plain, so moving
    // between labels always leaves exactly one highlighted.
    for (int i = 1; i <= 3; ++i) {
        if (i == index)
            SetMenuLook(Label10[i], QColor(0, 0, 255), true);
        else
            SetMenuLook(Label10[i], QColor(0, 0, 0), false);
    }
    // Hovering label 2, for example, shows the saved-data help text from kMenuHelp[2].
    ShowMouseHelp(QString::fromUtf8(kMenuHelp[index]));
}

void Form2::Frame2_MouseMove() {
    ShowMouseHelp(QString());
    // The rest colour is a brown-grey, not the black that Label10_MouseMove gives to unhovered
    // labels.
    for (int i = 1; i <= 3; ++i) SetMenuLook(Label10[i], QColor(122, 106, 85), false);
}

}  // namespace tavelin
