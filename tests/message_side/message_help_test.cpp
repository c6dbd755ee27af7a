// The help line of the message side and the hover look of its side menu.
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "message_side/message_side_fixture.h"
#include "app/shared_services.h"
#include "platform/colours.h"

namespace tavelin {
namespace {

class MessageHelp : public MessageSide {
protected:
    // Moves the pointer, with no button held, onto the part of `control` that lies at `at`,
    // as the window system delivers it: to the innermost widget there.
    void Hover(QWidget* control, QPoint at = QPoint(3, 3)) {
        QWidget* target = control->childAt(at);
        if (!target) target = control;
        const QPoint local = target->mapFrom(control, at);
        QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
    }
    QString HelpLine() { return forms().mdiForm1->Label1->text(); }
    void ExpectLook(int label, const QColor& colour, bool bold) {
        SCOPED_TRACE(label);
        EXPECT_EQ(ForeColor(form2().Label10[label]), colour);
        EXPECT_EQ(form2().Label10[label]->font().bold(), bold);
    }
};

TEST_F(MessageHelp, MenuLabelsLightUpUntilThePointerReachesTheBannerOrFreePanel) {
    Hover(form2().Label10[2]);
    ExpectLook(1, QColor(0, 0, 0), false);
    ExpectLook(2, QColor(0, 0, 255), true);
    ExpectLook(3, QColor(0, 0, 0), false);
    EXPECT_EQ(HelpLine(), QStringLiteral("保存した応募内容を選択する表を表示します。"));

    // Onto the template grid or the page background: the highlight stays.
    Hover(form2().VSFlexGrid2, form2().VSFlexGrid2->CellRect(1, 2).center() + form2().VSFlexGrid2->ClientOrigin());
    EXPECT_EQ(HelpLine(), QStringLiteral("列１の右クリックでプレゼント別、列２のクリックで〔イベント名〕などの区分別リストを表示します。"));
    ExpectLook(2, QColor(0, 0, 255), true);
    Hover(&form2(), QPoint(form2().width() - 3, form2().height() - 3));
    EXPECT_EQ(HelpLine(), QString());
    ExpectLook(2, QColor(0, 0, 255), true);

    Hover(form2().Label10[3]);
    EXPECT_EQ(HelpLine(), QStringLiteral("保存済の応募者を選択する表を表示します。"));
    for (QWidget* rest : {static_cast<QWidget*>(form2().Image1), static_cast<QWidget*>(form2().Frame2)}) {
        Hover(form2().Label10[1]);
        Hover(rest, rest == form2().Image1 ? QPoint(form2().Image1->width() - 3, 3) : QPoint(3, 3));
        EXPECT_EQ(HelpLine(), QString());
        for (int i = 1; i <= 3; ++i) ExpectLook(i, QColor(122, 106, 85), false);
    }
}

// Each side-menu label holds its whole text in the bold hover look, up to its last character.
TEST_F(MessageHelp, TheSideMenuLabelsHoldTheirWholeTextWhenLitUp) {
    const char* const help[] = {"", "テンプレートを登録／削除する画面を表示します。",
                                "保存した応募内容を選択する表を表示します。", "保存済の応募者を選択する表を表示します。"};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        QLabel* label = form2().Label10[i];
        Hover(label);
        ASSERT_TRUE(label->font().bold());
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LE(textWidth, label->width());
        EXPECT_LE(label->geometry().right(), form2().Frame2->width());
        // The pointer over the last character is over this label, not the next one.
        const QPoint lastCharacter = label->geometry().topLeft() + QPoint(textWidth - 2, label->height() / 2);
        Hover(form2().Frame2, lastCharacter);
        EXPECT_EQ(HelpLine(), QString::fromUtf8(help[i]));
    }
}

TEST_F(MessageHelp, EachControlExplainsItselfAndFramesClearTheLine) {
    Form2& f = form2();
    f.Combo1->setEditText(QStringLiteral("Alpha"));
    f.List1->show();
    const std::pair<QWidget*, QString> cases[] = {
        {f.RichTextBox1, QStringLiteral("表示の文字列は装飾が可能です。　画面からはみ出た文字列や画像がある場合は次ページに印刷されるのでご注意下さい。")},
        {f.Text2, QStringLiteral("テンプレートの◯◯を入力したキーワードに入れ換えます。 〔イベント名〕,〔景品名〕などとの整合性を確認してください.")},
        {f.List1, QStringLiteral("クリックしたプレゼントのテンプレートを表示します。全表示で選択が解除され全データを表示します。")},
        {f.Check16[1], QStringLiteral("表示されているハガキ裏面のデータを新規保存します。")},
        {f.Frame5, QString()},
        {f.Check16[2], QStringLiteral("表示されているハガキ裏面のデータを上書き保存します。")},
        {f.Check9[3], QStringLiteral("選択範囲を標準の装飾にします。　Meiryo UI ,黒文字, サイズ：11, 太さ：標準にします。")},
        {f.Frame6, QString()},
        {f.Check7, QStringLiteral("選択範囲をフォント名 Alpha に変更します。")},
        {f.Command7[5], QStringLiteral("選択した文字列をボタンの色に変更します。")},
        {f.Frame4, QStringLiteral("選択した文字列の装飾を変更します。")},
        {f.Label2, QStringLiteral("範囲選択された文字列のフォントサイズを変更します。　数字にフォーカスがある場合↑↓キーでも変更することが出来ます。")},
        {f.Check12[1], QStringLiteral("応募する内容をリストにしたテンプレートを表示します。")},
    };
    for (const auto& [control, text] : cases) {
        ShowMouseHelp(QStringLiteral("before"));
        control->setVisible(true);
        Hover(control, control == f.Frame4 ? QPoint(f.Frame4->width() - 3, f.Frame4->height() - 3) : QPoint(3, 3));
        EXPECT_EQ(HelpLine(), text) << control->metaObject()->className();
    }

    // The font boxes have no help: the line stays.
    ShowMouseHelp(QStringLiteral("before"));
    Hover(f.Combo2);
    EXPECT_EQ(HelpLine(), QStringLiteral("before"));
}

}  // namespace
}  // namespace tavelin
