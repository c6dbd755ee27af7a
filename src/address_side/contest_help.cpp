/*
 * Wires the contest screen's pointer help. Each watched control gets a move handler that writes a
 * sentence to the help line, the guidance line or both, and some handlers also reset the site-link
 * looks. OnPointer is the one place a move handler is attached; HelpAndGuidance and the Connect
 * functions only choose the text. Over the preview the sentence depends on the pointer's twip
 * position, which PreviewGuidance works out. ConnectContestPointerHelp needs the controls to exist
 * and Label3 to have its captions, because the size-box sentences read those captions when they
 * are connected.
 */
#include "address_side/contest_help.h"

#include <QAbstractScrollArea>
#include <functional>

#include "address_side/contest_screen.h"
#include "app/shared_services.h"
#include "platform/colours.h"
#include "platform/mouse_events.h"

namespace tavelin {

namespace {

// Begins with a half-width space. PreviewGuidance drops it with mid(1), while the hover handlers
// below show it as it stands.
const QString kJoystickSentence = QStringLiteral(" 選択した宛先データ、応募者データは座標調整ジョイスティックで移動出来ます。");

// Runs `handler` with the pointer position (twips) whenever the pointer moves over `control`.
void OnPointer(QWidget* control, std::function<void(double x, double y)> handler) {
    // A CheckButton reports moves through its own mouseMoved signal, so it is connected directly
    // instead of through MouseEvents.
    if (auto* button = qobject_cast<CheckButton*>(control)) {
        QObject::connect(button, &CheckButton::mouseMoved, button,
                         [handler](int, int, double x, double y) { handler(x, y); });
        return;
    }
    // A scroll area receives mouse events on its viewport, so the handler is attached there and
    // not to the frame.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) control = area->viewport();
    // The control is the connection's context object, so the connection ends when the control is
    // destroyed. The lambda holds its own copy of handler.
    QObject::connect(MouseEvents::Of(control), &MouseEvents::mouseMove, control,
                     [handler](int, int, double x, double y) { handler(x, y); });
}

// The same text goes to the help line and to the guidance line, the guidance in colour index 0.
void HelpAndGuidance(QWidget* control, const QString& text) {
    OnPointer(control, [text](double, double) {
        ShowMouseHelp(text);
        ShowGuidance(text, 0);
    });
}

// Puts a link back to the given colour and takes the bold off its font.
void SetLook(QLabel* link, const QColor& colour) {
    SetForeColor(link, colour);
    QFont font = link->font();
    font.setBold(false);
    link->setFont(font);
}

// The site links lose the highlight of a hover; `weight` also takes back the bold of "＋".
void ResetSiteLinks(Form1& form1, bool weight) {
    for (int i = 1; i <= 3; ++i) SetLook(form1.Label24[i], QColor(122, 106, 85));
    if (weight)
        SetLook(form1.Label25, QColor(165, 34, 50));
    else
        SetForeColor(form1.Label25, QColor(165, 34, 50));
}

// Pointer over the bare screen: every site link and "＋" lose their hover look, the help line
// empties and the guidance line gets the joystick sentence back in black.
void Form_MouseMove(Form1& form1) {
    ResetSiteLinks(form1, true);
    ShowMouseHelp(QString());
    form1.Label26->setText(kJoystickSentence);
    SetForeColor(form1.Label26, QColor(0, 0, 0));
}

void ConnectAddressSideHelp(Form1& form1) {
    OnPointer(&form1, [&form1](double, double) { Form_MouseMove(form1); });
    // Over the picture behind the links only the colours go back; "＋" keeps its weight.
    OnPointer(form1.Image5, [&form1](double, double) { ResetSiteLinks(form1, false); });
    OnPointer(form1.Picture4, [](double, double) { ShowGuidance(QStringLiteral(" 切手面より上は印刷しないでください。"), 0); });
    OnPointer(form1.RichTextBox1, [](double x, double y) {
        const Guidance guidance = PreviewGuidance(x, y);
        ShowGuidance(guidance.text, guidance.colour);
    });
    OnPointer(form1.Frame1, [](double, double) {
        ShowMouseHelp(QString());
        ShowGuidance(kJoystickSentence, 0);
    });
    OnPointer(form1.Picture3, [](double, double) { ShowMouseHelp(QString()); });
    HelpAndGuidance(form1.Check5, QStringLiteral("ハガキ面の変更したデータを直前に戻します。　Ctrl+Z でも同じ操作ができます。"));
    // Element 0 pads the table so entry i goes to Command12[i]: 1 up, 2 down, 3 left, 4 right.
    const char* const joystick[] = {
        "",
        " 全体の位置を 上 に移動します。この機能はUndoが働きません。",
        " 全体の位置を 下 に移動します。この機能はUndoが働きません。",
        " 選択した項目の座標を 左 に移動します。　+Shift で　宛先全項目を移動します。",
        " 選択した項目の座標を 右 に移動します。　+Shift で　宛先全項目を移動します。",
    };
    for (int i = 1; i <= 4; ++i) HelpAndGuidance(form1.Command12[i], QString::fromUtf8(joystick[i]));
    // Buttons 1 to 14 are the smaller and larger size buttons of the seven lines, and all share
    // one sentence.
    for (int i = 1; i <= 14; ++i)
        HelpOnHover(form1.Command1[i], QStringLiteral("フォントサイズを5～30の範囲で変更出来ます。↑↓キーや直接入力でも変更可能です。"));
    // The caption is read once, at connect time, so a later change to a Label3 text does not reach
    // its sentence.
    for (int i = 0; i <= 7; ++i)
        HelpOnHover(form1.Text3[i],
             form1.Label3[i]->text() +
                 QStringLiteral(" のフォントサイズを変更出来ます。　セルが選択されている状態で　↑↓キーなどで、フォントサイズを変更してください。5～30の範囲で設定出来ます。"));
}

void ConnectButtonHelp(Form1& form1) {
    HelpOnHover(form1.Check14, QStringLiteral("表示データを印刷します。お手持ちのプリンターアプリでハガキにするなどの設定をお願いいたします。"));
    HelpOnHover(form1.Check17, QStringLiteral("郵便番号先端の〒番号があれば消去します。　最終文字に　様を追加します。　"));
    HelpOnHover(form1.Check18[1], QStringLiteral("現在表示している宛先データを消去します。　"));
    HelpOnHover(form1.Check18[2], QStringLiteral("現在表示している応募内容データを消去します。　"));
    HelpOnHover(form1.Check6[1], QStringLiteral("現在表示されている宛先データを新規保存します。　重複チェック機能はありませんのでご注意ください。"));
    HelpOnHover(form1.Check6[2], QStringLiteral("現在表示されている宛先データを上書き保存します。　元のデータは現在のデータに入れ替わります。"));
    HelpOnHover(form1.Check7, QStringLiteral("現在表示されている宛先データをハガキ表面に転送します。"));
    HelpOnHover(form1.Check8, QStringLiteral("保存されている宛先応募内容の一覧を表示します。既存データの読込が出来ます。"));
    HelpOnHover(form1.Check2, QStringLiteral("ハガキ表面に表示されている応募者データの座標やフォントサイズを調整します。"));
    HelpOnHover(form1.Check4, QStringLiteral("応募者を登録する画面を起動します。この画面で選択した応募者がここに表示されます。"));
    HelpOnHover(form1.Check22, QStringLiteral("貼り付けたURLを起動します。インターネットエクスプローラーが必要です。"));
    for (int i = 1; i <= 6; ++i) HelpOnHover(form1.Command4[i], QStringLiteral("カレンダーの月を変更出来ます。"));
    HelpOnHover(form1.Check3, QStringLiteral("カレンダー子画面を非表示にします。"));
    const char* calendars[] = {
        "",
        "日付クリックで応募日のデータが転送されます。赤字は休日でシアン色は祝日になります。2019年のデータに基づいた2011年～2035年の対応です。",
        " 日付クリックで応募締切日のデータが転送されます。赤字は休日でシアン色は祝日になります。2019年のデータに基づいた2011年～2035年の対応です。",
        "  日付クリックで当選発表日のデータが転送されます。赤字は休日でシアン色は祝日になります。2019年のデータに基づいた2011年～2035年の対応です。",
    };
    for (int k = 1; k <= 3; ++k) HelpOnHover(form1.VSFlexGrid1[k], QString::fromUtf8(calendars[k]));
}

void ConnectFieldHelp(Form1& form1) {
    HelpOnHover(form1.Text8, QStringLiteral("応募者登録・選択画面から選択した応募者を表示しています。"));
    HelpOnHover(form1.Text1, QStringLiteral("募集サイトの応募要領をコピーしてここに貼り付けます。スペースで区切ると項目別に展開します。適意調整してください。"));
    // Element 0 pads the table so entry i goes to Text2[i].
    const char* const lines[] = {
        "",
        "郵便番号を入力してください。　〒マークは不要です。",
        "住所を入力してください。",
        "住所または会社名を入力してください。",
        "住所または会社名を入力してください。",
        "会社名または宛先を入力してください。",
        "宛先または部署名を入力してください。",
        "担当者様の指定が可能なら入力してください。",
    };
    for (int i = 1; i <= 7; ++i) HelpOnHover(form1.Text2[i], QString::fromUtf8(lines[i]));
    const char* const fields[] = {
        "",
        "景品名を入力してください。複数または確定出来ない場合は代表になるものを登録してください。",
        "実際に応募した日付を入力してください。この日付で集計をします。　クリックで小さなカレンダーが表示されます。",
        "応募締切日を入力してください。この日付はスケジュールに表示されます。",
        "当選発表日を入力してください。◯月などと日付が確定していない場合でも近い日付を入力してください。スケジュールに表示されます。",
        "当選結果を表示します。登録時は未となります。",
        "当選した場合の金額概算を入力します。　実績集計の収支計算に使われます。",
        "応募した際のハガキや封書などの経費を入力します。実績集計の収支計算に使われます。",
        "前記項目に該当しない項目があれば記入してください。メモとして保存します。",
        "応募した際、参照したURLをコピーして貼り付けます。右側のURLクリックで起動します。インターネットエクスプローラーが必要です。",
        "",
        "",
    };
    // Indices 1 to 11 cover the nine contest fields and the two record-number boxes of the
    // developer panel.
    for (int i = 1; i <= 11; ++i) HelpOnHover(form1.Text7[i], QString::fromUtf8(fields[i]));
}

}  // namespace

// Splits the preview into a middle column (x over 2500 up to 5000 twips gives 1, anything else 0)
// and y bands valued 1, 3 and 5, so column + band picks a case. Example: x 3000, y 6000 gives 1 +
// 5 = 6, the two-page warning in colour 12; x 1000, y 4000 gives 3, which falls to default. A y
// outside 1700 to 7500 gives band 0, so in the middle column the sum is 1, the joystick sentence.
Guidance PreviewGuidance(double x, double y) {
    const int column = (x > 2500 && x <= 5000) ? 1 : 0;
    int band = 0;
    if (y > 1700 && y <= 3500) band = 1;
    else if (y > 3500 && y <= 5600) band = 3;
    else if (y > 5600 && y <= 7500) band = 5;
    switch (column + band) {
    case 1:
    case 5: return {kJoystickSentence.mid(1), 0};
    case 2:
    case 4:
        return {QStringLiteral("画面は簡単なレイアウト変更ができますが保存データに反映しないのでジョイスティックでの変更をおすすめします。"), 0};
    case 6:
        return {QStringLiteral("最終行に余裕がない場合は２枚目に印刷される場合があります。\r  プレビューまたは試し印刷で確認をお願いします。"), 12};
    default:
        return {QStringLiteral("文字の配置によっては２枚目に印刷される場合があります。\r  プレビューまたは試し印刷で確認してください。"), 0};
    }
}

void ConnectContestPointerHelp(Form1& form1) {
    ConnectAddressSideHelp(form1);
    ConnectButtonHelp(form1);
    ConnectFieldHelp(form1);
}

}  // namespace tavelin
