// The applicant list page on the whole program: listing the applicant file into the grid, the
// rebuild of the file from the grid, the row choice, the menu with its transfer, save and
// delete, the cell normalisation and the developer view.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <filesystem>

#include "address_side/applicant_list_screen.h"
#include "address_side/contest_screen.h"
#include "address_side/entry_list_screen.h"
#include "address_side/sender_screen.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "data/applicant_file.h"
#include "message_side/message_screen.h"
#include "platform/atomic_file.h"
#include "platform/rich_text_box.h"
#include "platform/twips.h"
#include "support/grid_mouse.h"
#include "support/program_fixture.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

// The background of rows not chosen.
const QColor kWhite(255, 255, 255);
// The background of the chosen row.
const QColor kLightCyan(0, 255, 255);

class ApplicantList : public ::testing::Test {
protected:
    // Each test starts a fresh program and shows the applicant page.
    void SetUp() override {
        ASSERT_TRUE(fixture.Start());
        ShowPage(&form6());
        Settle();
    }
    Form6& form6() { return *forms().form6; }
    FlexGrid& grid() { return *form6().VSFlexGrid1; }
    std::string ApplicantPath() const { return fixture.folder.path() + "/DataCabinet/応募者.dat"; }

    // Replaces the applicant file by applicants with these names (postal code "100-000n", size
    // 7.5, vertical 19 + line, indent 15) and lists it.
    void UseApplicants(std::vector<std::string> names) {
        // Applicant n (from 0) gets postal code "100-000" + (n+1); for every line i, size 7.5,
        // vertical 19+i and horizontal 15. 自分Rec is 99 so tests can show that listing ignores the
        // stored value.
        std::string bytes;
        for (std::size_t n = 0; n < names.size(); ++n) {
            ApplicantRecord r;
            r.AddressLine[1] = "100-000" + std::to_string(n + 1);
            r.AddressLine[4] = names[n];
            for (int i = 1; i <= 7; ++i) r.FSize[i] = 7.5f, r.縦位置[i] = 19.0f + i, r.横位置[i] = 15;
            r.自分Rec = 99;
            bytes += EncodeApplicantRecord(r);
        }
        // The file is written in one piece and then listed, so the grid always matches the bytes
        // on disk.
        WriteFileAtomically(ApplicantPath(), bytes);
        ListApplicants();
    }
    std::vector<ApplicantRecord> Stored() const { return DecodeApplicantRecords(ReadWholeFile(ApplicantPath())); }
    std::vector<std::string> StoredNames() const {
        std::vector<std::string> names;
        for (const ApplicantRecord& r : Stored()) names.push_back(r.AddressLine[4]);
        return names;
    }
    // Clears earlier messages and queues one answer before the menu button Command4[index] is
    // pressed.
    void Menu(int index, int answer = kAnswerYes) {
        fixture.boxes.Clear();
        fixture.boxes.QueueAnswer(answer);
        form6().Command4[index]->click();
    }
    QStringList Shown() const {
        QStringList texts;
        for (const ShownMessage& m : fixture.boxes.shown()) texts << m.text;
        return texts;
    }
    // Column 1 stands for the row's colour; an invalid QColor means no colour is set.
    QColor RowColour(int row) { return grid().CellBackColor(row, 1); }

    ProgramFixture fixture;
};

// Two records give four rows: the header, the two records and an empty row for a new applicant.
TEST_F(ApplicantList, ListsEveryRecordWithAnEmptyRowBelowAndTheLayoutHidden) {
    UseApplicants({"一郎", "二郎"});
    FlexGrid& g = grid();
    EXPECT_EQ(g.Rows(), 4);
    // Columns: 0 is the number, 1 to 7 the address lines, 8 to 28 size, vertical and horizontal
    // for each of the seven lines in turn, then 29 and 30.
    EXPECT_EQ(g.Cols(), 31);
    EXPECT_EQ(g.Text(0, 1), "郵便番号");
    EXPECT_EQ(g.Text(0, 7), "メールアドレス");
    EXPECT_EQ(g.Text(0, 8), "FSize1");
    EXPECT_EQ(g.Text(0, 28), "横位置7");
    EXPECT_EQ(g.Text(0, 29), "自分Rec");
    EXPECT_EQ(g.Text(2, 4), "二郎");
    EXPECT_EQ(g.Text(2, 1), "100-0002");
    EXPECT_EQ(g.Text(2, 8), "7.5");
    // Column 27 is the seventh line's vertical position: 19 + 7 = 26.
    EXPECT_EQ(g.Text(2, 27), "26");
    EXPECT_EQ(g.Text(2, 29), "2");  // its place in the file, not the stored 99
    EXPECT_EQ(g.Text(3, 0), "3");
    EXPECT_EQ(g.Text(3, 29), "");
    // Only the number and the seven address lines are visible; the layout columns are hidden.
    for (int col = 0; col < 31; ++col) EXPECT_EQ(g.ColHidden(col), col >= 8) << col;
    EXPECT_EQ(g.RowHeight(0), 350);
    EXPECT_EQ(g.RowHeight(3), 800);
    EXPECT_EQ(g.ColWidth(0), 500);
    // Listing must close the applicant file.
    EXPECT_FALSE(OpenFiles().IsOpen(kApplicantFileNumber));
}

// Rows 1 and 3 have no text in columns 1 to 7 and are dropped; row 2 is kept; the new row 4 is
// appended.
TEST_F(ApplicantList, SaveDropsBlankRowsKeepsOrderAndAppendsTheNewRowWithDefaults) {
    UseApplicants({"一郎", "二郎", "三郎"});
    FlexGrid& g = grid();
    for (int col = 1; col <= 7; ++col) g.SetText(1, col, "");
    for (int col = 1; col <= 7; ++col) g.SetText(3, col, " ");  // spaces only: dropped too
    g.SetText(2, 8, "abc");                                     // letters only: stored as 0
    g.SetText(2, 9, "12px");                                    // leading number: 12
    g.SetText(2, 10, " ");                                      // a space is not empty: 0
    g.SetText(4, 4, "新人");
    SaveApplicantGrid();

    const std::vector<ApplicantRecord> stored = Stored();
    ASSERT_EQ(StoredNames(), (std::vector<std::string>{"二郎", "新人"}));
    // A kept record stores its old place from column 29 (2); the new row has none and stores 0.
    EXPECT_EQ(stored[0].自分Rec, 2);
    EXPECT_EQ(stored[0].FSize[1], 0.0f);
    EXPECT_EQ(stored[0].縦位置[1], 12.0f);
    EXPECT_EQ(stored[0].横位置[1], 0.0f);
    EXPECT_EQ(stored[0].FSize[2], 7.5f);
    EXPECT_EQ(stored[1].自分Rec, 0);
    for (int i = 1; i <= 7; ++i) {
        // A new row gets size 10, vertical 19+i and horizontal 15.
        EXPECT_EQ(stored[1].FSize[i], 10.0f);
        EXPECT_EQ(stored[1].縦位置[i], 19.0f + i);
        EXPECT_EQ(stored[1].横位置[i], 15.0f);
    }
    // After the save the grid is listed again: two records plus the empty row.
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Text(1, 4), "二郎");
    EXPECT_EQ(g.Text(2, 4), "新人");
    EXPECT_EQ(g.Text(3, 4), "");
    EXPECT_FALSE(std::filesystem::exists(fixture.folder.path() + "/DataCabinet/応募者_Temp.dat"));

    // A second save writes the same lines and layout; 自分Rec now holds the new places.
    SaveApplicantGrid();
    // The second save reads the relisted grid, so the new applicant now stores place 2.
    const std::vector<ApplicantRecord> again = Stored();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].AddressLine, stored[1].AddressLine);
    EXPECT_EQ(again[1].FSize, stored[1].FSize);
    EXPECT_EQ(again[1].縦位置, stored[1].縦位置);
    EXPECT_EQ(again[1].自分Rec, 2);
}

TEST_F(ApplicantList, SaveNormalisesWhatWasTyped) {
    UseApplicants({"x"});
    struct Case {
        int col;
        const char* typed;
        const char* stored;
    } cases[] = {
        {1, "〒１２３－４５６７", "123-4567"},
        {1, "郵便番号 123-4567〒", "123-4567"},  // the space is trimmed on reading
        {2, "東京都ａｂｃ１ガッコウ", "東京都ABC1ｶﾞｯｺｳ"},
        {4, "やまだ　ｔａｒｏ", "やまだ TARO"},
        {7, "Ｔａｒｏ@example.jp", "Ｔａｒｏ@example.jp"},
    };
    // Each case saves and relists, so both the file and the grid must show the normalised text.
    for (const Case& c : cases) {
        grid().SetText(1, c.col, QString::fromUtf8(c.typed));
        SaveApplicantGrid();
        EXPECT_EQ(Stored().at(0).AddressLine[c.col], c.stored) << c.typed;
        EXPECT_EQ(grid().Text(1, c.col).toStdString(), c.stored) << c.typed;
    }
}

// With no address text left, the file becomes empty but the grid is not relisted, so its three
// rows and the layout value remain.
TEST_F(ApplicantList, SavingAnEmptyGridEmptiesTheFileButKeepsTheRows) {
    UseApplicants({"一郎"});
    for (int col = 1; col <= 7; ++col) grid().SetText(1, col, "");
    grid().SetText(1, 8, "12");
    SaveApplicantGrid();
    EXPECT_EQ(ReadWholeFile(ApplicantPath()), "");
    EXPECT_EQ(grid().Rows(), 3);
    EXPECT_EQ(grid().Text(1, 8), "12");
}

TEST_F(ApplicantList, AFailedRebuildLeavesTheApplicantFileAsItWas) {
    UseApplicants({"一郎", "二郎"});
    const std::string before = ReadWholeFile(ApplicantPath());
    // The scratch file's place taken by a folder that cannot be deleted.
    std::filesystem::create_directories(fixture.folder.path() + "/DataCabinet/応募者_Temp.dat/x");
    grid().SetText(1, 4, "変更");
    PressCell(grid(), 1, 1);
    Menu(2);
    // The failure shows exactly one message.
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(ReadWholeFile(ApplicantPath()), before);
    EXPECT_EQ(grid().Text(1, 4), "変更");  // the edit stays on screen
}

TEST_F(ApplicantList, MenuRefusesWithoutAChosenRowOrARecord) {
    UseApplicants({"一郎"});
    const QString noRow = QStringLiteral("データを選択して下さい。 ");
    const QString noRecord = QStringLiteral("無効なデータを選択しています。     ");
    // Menu items 1 to 3 (transfer, save, delete) need a chosen row first.
    for (int index : {1, 2, 3}) {
        Menu(index);
        EXPECT_EQ(Shown(), QStringList{noRow}) << index;
    }
    PressCell(grid(), 1, 2);
    // Pressing the header row sets the chosen row, Label1, back to 0.
    PressCell(grid(), 0, 2);  // the header row clears the choice
    EXPECT_EQ(form6().Label1->text(), "0");
    Menu(1);
    EXPECT_EQ(Shown(), QStringList{noRow});

    PressCell(grid(), 2, 2);  // the empty new row
    // The empty new row is not a record, so transfer and delete refuse it.
    for (int index : {1, 3}) {
        Menu(index);
        EXPECT_EQ(Shown(), QStringList{noRecord}) << index;
    }
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"一郎"});

    // Saving is how a new applicant typed into that row is added.
    grid().SetText(2, 4, "追加");
    // Save is allowed on that row, and it adds the typed applicant.
    Menu(2);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"一郎", "追加"}));
    EXPECT_FALSE(RowColour(2).isValid());  // after the blink, the colour of the new listing
    EXPECT_FALSE(form6().Frame11->isVisible());
}

TEST_F(ApplicantList, PressesChooseAndPaintRowsAndTheRightButtonOpensTheMenu) {
    UseApplicants({"一郎", "二郎"});
    // A left press chooses row 1, records it in Label1, and paints it through the last column.
    PressCell(grid(), 1, 3);
    EXPECT_EQ(form6().Label1->text(), "1");
    EXPECT_EQ(RowColour(1), kLightCyan);
    EXPECT_EQ(grid().CellBackColor(1, 30), kLightCyan);

    // A right press with Shift records the row but does not repaint or open the menu.
    PressCell(grid(), 2, 3, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(form6().Label1->text(), "2");
    EXPECT_EQ(RowColour(1), kLightCyan);
    EXPECT_FALSE(form6().Frame11->isVisible());

    // A plain right press moves the colour to its row and opens the menu.
    PressCell(grid(), 2, 3, Qt::RightButton);
    EXPECT_EQ(RowColour(1), kWhite);
    EXPECT_EQ(RowColour(2), kLightCyan);
    EXPECT_TRUE(form6().Frame11->isVisible());
    // The menu stands 7530 twips from the left and 700 twips above the centre of the pressed cell.
    EXPECT_EQ(form6().Frame11->x(), Px(7530));
    EXPECT_EQ(form6().Frame11->y(), Px(Twips(grid().CellRect(2, 3).center().y()) - 700));
    // The menu hides the grid beneath it: above its first button its own background shows.
    const QPoint aboveButtons = form6().Frame11->geometry().topLeft() + QPoint(Px(700), Px(150));
    // A pixel of the grabbed page must show the menu's own background, proving the menu is drawn
    // over the grid.
    EXPECT_EQ(form6().grab().toImage().pixelColor(aboveButtons), form6().Frame11->palette().color(QPalette::Window));

    // Check1 hides the open menu.
    emit form6().Check1->mouseDown(1, 0, 0, 0);
    EXPECT_FALSE(form6().Frame11->isVisible());
}

TEST_F(ApplicantList, TransferMakesTheRowTheSenderAfterAYes) {
    UseApplicants({"一郎", "二郎"});
    grid().SetText(2, 8, "12");
    SenderBlock = QStringLiteral("  100-0002\r\n二郎");
    PressCell(grid(), 2, 3);
    // After No nothing is transferred, and form1's name still matches form5's name line.
    Menu(1, kAnswerNo);
    EXPECT_EQ(RowColour(2), kLightCyan);
    EXPECT_EQ(forms().form1->Text8->text(), forms().form5->Text2[4]->text());
    EXPECT_NE(forms().form5->Text2[4]->text(), "二郎");

    forms().form2->RichTextBox1->SetText("old message");
    Menu(1);
    ASSERT_EQ(Shown().size(), 1);
    // The question text, including its CR separators, must match exactly.
    EXPECT_EQ(Shown()[0], QStringLiteral("選択された応募者を葉書差出人に転送します。\r  \r実行しますか?\r  \r"));
    EXPECT_EQ(CurrentApplicantNumber, 2);
    EXPECT_EQ(forms().form1->Text7[11]->text(), "2");
    EXPECT_EQ(forms().form5->Label1->text(), "2");
    EXPECT_EQ(forms().form5->Text2[1]->text(), "100-0002");
    EXPECT_EQ(forms().form5->Text2[4]->text(), "二郎");
    EXPECT_EQ(forms().form5->Text3[1]->text(), "12");
    EXPECT_EQ(forms().form5->Text4[7]->text(), "26");
    EXPECT_EQ(forms().form5->Text5[3]->text(), "15");
    EXPECT_EQ(forms().form1->Text8->text(), "二郎");
    EXPECT_FALSE(form6().isVisible());
    EXPECT_EQ(RowColour(2), kLightCyan);

    RichTextBox& editor = *forms().form2->RichTextBox1;
    EXPECT_EQ(editor.Text(), SenderBlock);
    editor.SetSelStart(0);
    editor.SetSelLength(int(editor.Text().size()));
    EXPECT_EQ(editor.SelColor(), QColor(0, 0, 255));
    EXPECT_EQ(editor.SelFontSize(), forms().form5->Text3[1]->text().toDouble());
    EXPECT_EQ(editor.SelBold(), false);
}

// What lies at the middle of the page area of the main window.
QWidget* PageShown() {
    // The child at the centre of the page area's viewport shows which page is on top.
    QMdiArea* area = forms().mdiForm1->mdiArea;
    return area->viewport()->childAt(area->viewport()->rect().center());
}

// Uses real clicks through the main window instead of calling handlers directly.
TEST_F(ApplicantList, TransferUncoversTheContestScreen) {
    UseApplicants({"一郎", "二郎"});
    ClickAt(forms().mdiForm1->Label2[1]);  // 懸賞情報
    ClickAt(forms().form1->Check4);        // 応募者登録・選択
    ASSERT_TRUE(form6().isAncestorOf(PageShown()));
    PressCell(grid(), 2, 3);
    ClickAt(form6().Check1);  // メニュー表示
    fixture.boxes.Clear();
    fixture.boxes.QueueAnswer(kAnswerYes);
    ClickAt(form6().Command4[1]);  // 転送する
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_EQ(forms().form1->Text8->text(), "二郎");
    EXPECT_FALSE(form6().isVisible());
    EXPECT_TRUE(forms().form1->isAncestorOf(PageShown()));
}

TEST_F(ApplicantList, DeleteTakesTheCurrentRowAndRenumbersTheRest) {
    UseApplicants({"一郎", "二郎", "三郎"});
    const std::int32_t shownApplicant = CurrentApplicantNumber;
    PressCell(grid(), 2, 2);
    Menu(3, kAnswerNo);
    EXPECT_EQ(RowColour(2), kWhite);
    EXPECT_EQ(StoredNames().size(), 3u);

    // Remembered row 1 by a right press; the current cell stays in row 2.
    PressCell(grid(), 1, 2, Qt::RightButton);
    ASSERT_EQ(grid().Row(), 2);
    Menu(3);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"一郎", "三郎"}));
    // 三郎 keeps its old place, 3, taken from column 29.
    EXPECT_EQ(Stored()[1].自分Rec, 3);
    EXPECT_EQ(grid().Text(2, 4), "三郎");
    EXPECT_EQ(grid().Rows(), 4);
    // Deleting must not change the applicant shown on the contest screen.
    EXPECT_EQ(CurrentApplicantNumber, shownApplicant);
}

TEST_F(ApplicantList, EditedCellsAreNarrowedByColumn) {
    UseApplicants({"x"});
    struct Case {
        int col;
        const char* typed;
        const char* shown;
    } cases[] = {
        {1, "ａｂ１２３－４", "AB123-4"},
        {5, "０３－ａｂｃ", "03-ABC"},
        {7, "Ｔａｒｏ＠ｅｘ", "Taro@ex"},
        {4, "ｔａｒｏ", "ｔａｒｏ"},
    };
    // Columns 1 and 5 become half-width upper case, column 7 becomes half-width without changing
    // case, and column 4 is left as typed.
    for (const Case& c : cases) {
        grid().SetText(1, c.col, QString::fromUtf8(c.typed));
        form6().VSFlexGrid1_AfterEdit(1, c.col);
        EXPECT_EQ(grid().Text(1, c.col).toStdString(), c.shown);
    }
}

TEST_F(ApplicantList, DeveloperViewNumbersTheHeadersAndComesBackOff) {
    UseApplicants({"x"});
    // The first call shows the hidden columns and puts the two-digit column number before each
    // header; the second call restores both.
    form6().Command7_Click();
    EXPECT_FALSE(grid().ColHidden(20));
    EXPECT_EQ(grid().Text(0, 1), "01郵便番号");
    EXPECT_EQ(grid().Text(0, 30), "30");
    form6().Command7_Click();
    EXPECT_TRUE(grid().ColHidden(20));
    EXPECT_FALSE(grid().ColHidden(7));
    EXPECT_EQ(grid().Text(0, 1), "郵便番号");
    EXPECT_EQ(grid().Text(0, 30), "");
}

TEST_F(ApplicantList, TheContestScreenOpensItAndBackReturns) {
    HidePage(&form6());
    forms().form5->show();
    // Check4 on the contest screen opens this page and hides form5; Check3 goes back to form1.
    emit forms().form1->Check4->mouseDown(1, 0, 0, 0);
    EXPECT_TRUE(form6().isVisible());
    EXPECT_FALSE(forms().form5->isVisible());
    emit form6().Check3->mouseDown(1, 0, 0, 0);
    EXPECT_FALSE(form6().isVisible());
    EXPECT_TRUE(forms().form1->isVisible());
}

TEST_F(ApplicantList, HelpLineAndGridFollowingTheForm) {
    // Sends a mouse move and returns the help line, which is reset to "?" first so that a cleared
    // line shows as empty.
    const auto helpAfterMoveOver = [](QWidget* widget) {
        forms().mdiForm1->Label1->setText("?");
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        return forms().mdiForm1->Label1->text();
    };
    EXPECT_EQ(helpAfterMoveOver(form6().Check3), QStringLiteral("この画面を閉じます。"));
    EXPECT_EQ(helpAfterMoveOver(form6().Command4[4]), QStringLiteral("このメニューを消します。"));
    EXPECT_EQ(helpAfterMoveOver(&form6()), QString());
    EXPECT_EQ(helpAfterMoveOver(forms().form4->Check2), QStringLiteral("選択している応募内容を懸賞情報画面に転送します。"));

    form6().resize(Px(14340), Px(8145));
    // The grid fills the form minus 540 twips in width and 1360 in height.
    EXPECT_EQ(grid().size(), QSize(Px(14340 - 240 - 300), Px(8145 - 660 - 700)));
    form6().resize(Px(400), Px(8145 + 1500));
    // A form narrower than the grid leaves the grid's width as it was; only the height follows.
    EXPECT_EQ(grid().size(), QSize(Px(14340 - 240 - 300), Px(8145 + 1500 - 660 - 700)));
}

}  // namespace
}  // namespace tavelin
