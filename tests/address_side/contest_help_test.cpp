// The pointer help of the contest screen: the help and guidance lines and the preview zones.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "address_side/contest_help.h"
#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "platform/colours.h"
#include "platform/twips.h"
#include "support/program_fixture.h"

namespace tavelin {
namespace {

// Sends a button-less mouse move to the widget at a local point, 2,2 by default, with the matching
// global position; sendEvent delivers it at once, so the help handlers have run before the next
// check.
void MoveOver(QWidget* widget, QPoint at = QPoint(2, 2)) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Each row gives a point in the preview's coordinates and the sentence and colour number
// PreviewGuidance must return for it; x and y are streamed on failure to name the row, and the
// point at -5,-5 still yields the two-page warning.
TEST(PreviewGuidance, ZonesOfThePreview) {
    const QString twoPages = QStringLiteral("文字の配置によっては２枚目に印刷される場合があります。\r  プレビューまたは試し印刷で確認してください。");
    const QString joystick = QStringLiteral("選択した宛先データ、応募者データは座標調整ジョイスティックで移動出来ます。");
    const QString layout = QStringLiteral("画面は簡単なレイアウト変更ができますが保存データに反映しないのでジョイスティックでの変更をおすすめします。");
    const QString lastLine = QStringLiteral("最終行に余裕がない場合は２枚目に印刷される場合があります。\r  プレビューまたは試し印刷で確認をお願いします。");
    struct Zone {
        double x, y;
        QString text;
        int colour;
    };
    const Zone zones[] = {
        {2500, 1700, twoPages, 0}, {100, 2000, joystick, 0},  {100, 4000, twoPages, 0}, {100, 6000, joystick, 0},
        {2501, 1000, joystick, 0}, {5000, 3500, layout, 0},   {3000, 5600, layout, 0},  {2501, 7500, lastLine, 12},
        {3000, 7600, joystick, 0}, {5001, 7000, joystick, 0}, {-5, -5, twoPages, 0},
    };
    for (const Zone& z : zones) {
        const Guidance g = PreviewGuidance(z.x, z.y);
        EXPECT_EQ(g.text, z.text) << z.x << "," << z.y;
        EXPECT_EQ(g.colour, z.colour) << z.x << "," << z.y;
    }
}

TEST(ContestHelp, ControlsWriteTheirSentencesAndTheBackgroundResets) {
    ProgramFixture fixture;
    ASSERT_TRUE(fixture.Start());
    Form1& form1 = *forms().form1;
    QLabel* help = fixture.program->main().Label1;

    // A control's sentence goes both to the main window's Label1 and, with one more leading space,
    // to Label26.
    MoveOver(form1.Command12[3]);
    const QString left = QStringLiteral(" 選択した項目の座標を 左 に移動します。　+Shift で　宛先全項目を移動します。");
    EXPECT_EQ(help->text(), left);
    EXPECT_EQ(form1.Label26->text(), QStringLiteral(" ") + left);
    MoveOver(form1.Text3[0]);
    EXPECT_EQ(help->text(), QStringLiteral("郵便番号 のフォントサイズを変更出来ます。　セルが選択されている状態で　↑↓キーなどで、フォントサイズを変更してください。5～30の範囲で設定出来ます。"));
    MoveOver(form1.Text2[4]);
    EXPECT_EQ(help->text(), QStringLiteral("住所または会社名を入力してください。"));

    // Label25 is made bold and Label24[2] blue first, so that the resets below can be seen.
    QFont bold = form1.Label25->font();
    bold.setBold(true);
    form1.Label25->setFont(bold);
    SetForeColor(form1.Label24[2], QColor(0, 0, 255));
    // Image5 recolours Label24[2] but leaves Label25 bold; only the form's own background, reached
    // at a twip point converted by Px, clears the bold, empties the help label and puts the
    // default guidance in black into Label26.
    MoveOver(form1.Image5);
    EXPECT_EQ(ForeColor(form1.Label24[2]), QColor(122, 106, 85));
    EXPECT_TRUE(form1.Label25->font().bold());
    MoveOver(&form1, QPoint(Px(9000), Px(9500)));
    EXPECT_FALSE(form1.Label25->font().bold());
    EXPECT_EQ(help->text(), QString());
    EXPECT_EQ(form1.Label26->text(), QStringLiteral(" 選択した宛先データ、応募者データは座標調整ジョイスティックで移動出来ます。"));
    EXPECT_EQ(ForeColor(form1.Label26), QColor(0, 0, 0));

    // Controls of the sender form report to the same help label and to the contest form's Label26.
    Form5& form5 = *forms().form5;
    MoveOver(form5.Text3[2]);
    EXPECT_EQ(help->text(), QStringLiteral("住所１ のフォントサイズを変更出来ます。　セルが選択されている状態で　↑↓キーを使い、フォントサイズを変更してください。"));
    MoveOver(form5.Command2[1]);
    EXPECT_EQ(form1.Label26->text(), QStringLiteral("  全体の位置を 上 に移動します。この機能はUndoが働きません。"));
}

}  // namespace
}  // namespace tavelin
