// Pastes into the program's text boxes as a user makes them: a clipboard without owner pressed
// with Ctrl+V into the paste area and the message side, and URLs and keywords copied with their
// line ends pasted into the boxes whose values the settings file keeps.
#include <gtest/gtest.h>

#include <functional>

#include "address_side/contest_screen.h"
#include "address_side/site_button_dialog.h"
#include "data/settings_file.h"
#include "message_side/message_screen.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "support/clipboards.h"
#include "support/program_user.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

// A click on `control` with `answers` queued for the questions it asks.
void ClickAnswering(ProgramUser& user, QWidget* control, std::initializer_list<int> answers) {
    user.fixture.boxes.Clear();
    for (int answer : answers) user.fixture.boxes.QueueAnswer(answer);
    ClickAt(control);
    Settle();
}

// Ctrl+A, then Ctrl+V of `text`, into `box`.
void PasteOver(QWidget* box, const QString& text) {
    ClickAt(box);
    ClipboardWithText(text);
    KeyIntoFocus(Qt::Key_A, Qt::ControlModifier);
    KeyIntoFocus(Qt::Key_V, Qt::ControlModifier);
}

// Clicks `box`, types a word and presses Ctrl+V with a clipboard without owner: the box holds
// its text with the word typed.
void TypeThenPasteNothing(QWidget* box, const std::function<QString()>& text) {
    ClickAt(box);
    const QString before = text();
    TypeJapanese(Focused(), QStringLiteral("当選"));
    ClipboardWithoutOwner();
    KeyIntoFocus(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text().size(), before.size() + 2);
    EXPECT_TRUE(text().contains(QStringLiteral("当選")));
}

TEST(Pasting, CtrlVFromAClipboardWithoutOwnerLeavesWhatWasTypedAndTheProgramRuns) {
    ProgramUser user;
    ASSERT_TRUE(user.fixture.Start());
    QPlainTextEdit* pasteArea = user.Contest().Text1;
    TypeThenPasteNothing(pasteArea, [&] { return pasteArea->toPlainText(); });
    user.Menu(2);
    RichTextBox* side = user.MessageSide().RichTextBox1;
    TypeThenPasteNothing(side, [&] { return side->Text(); });
}

// Ten lines, each ended by CR LF, and no other line break.
bool TenSettingLines(const std::string& bytes) {
    const QString text = QString::fromStdString(FromCp932(bytes));
    return text.count(QStringLiteral("\r\n")) == 10 && text.count(QLatin1Char('\r')) == 10 &&
           text.count(QLatin1Char('\n')) == 10 && text.endsWith(QStringLiteral("\r\n"));
}

TEST(Pasting, ALineBreakPastedIntoABoxTheSettingsKeepStopsTheValueAndTheFileReadsBackWhole) {
    for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(lineBreak));
        const QString end = QString::fromLatin1(lineBreak);
        ProgramUser user;
        ASSERT_TRUE(user.fixture.Start());

        ClickAnswering(user, user.Contest().Label25, {});  // "＋": the site-button dialog
        Form95& dialog = *forms().form95;
        for (int i = 1; i <= 3; ++i) {
            PasteOver(dialog.Text1[i], QStringLiteral("サイト%1").arg(i) + end + QStringLiteral("x"));
            PasteOver(dialog.Text2[i], QStringLiteral("https://x.example/%1/").arg(i) + end);
            EXPECT_EQ(dialog.Text1[i]->text(), QStringLiteral("サイト%1").arg(i));
            EXPECT_EQ(dialog.Text2[i]->text(), QStringLiteral("https://x.example/%1/").arg(i));
        }
        ClickAnswering(user, dialog.Check5, {kAnswerYes});  // 保存
        const std::string path = user.fixture.folder.path() + "/DataCabinet/設定.int";
        EXPECT_TRUE(TenSettingLines(ReadWholeFile(path)));

        user.Menu(2);
        PasteOver(user.MessageSide().Text2, end + QStringLiteral("x"));  // ◯◯を置き換え
        EXPECT_EQ(user.MessageSide().Text2->text(), QString());
        user.fixture.boxes.Clear();
        user.fixture.boxes.QueueAnswer(kAnswerYes);
        user.fixture.program->main().close();
        user.fixture.program.reset();
        EXPECT_TRUE(TenSettingLines(ReadWholeFile(path)));

        user.fixture.boxes.Clear();
        ASSERT_TRUE(user.fixture.Start());
        EXPECT_TRUE(user.fixture.boxes.shown().empty()) << user.fixture.boxes.shown().front().text.toStdString();
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(SiteButtonNames[i], QStringLiteral("サイト%1").arg(i).toStdString());
            EXPECT_EQ(SiteButtonUrls[i], QStringLiteral("https://x.example/%1/").arg(i).toStdString());
        }
        EXPECT_EQ(ReplacementTerm, "");
    }
}

}  // namespace
}  // namespace tavelin
