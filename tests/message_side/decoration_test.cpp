// The decoration tools of the message side and its font sample table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "message_side/message_side_fixture.h"
#include "platform/colours.h"
#include "platform/twips.h"

namespace tavelin {
namespace {

// Tests the message side's decoration tools: the alignment keys, the weight buttons and the
// standard decoration, the colour palette, the font name and size boxes, and the font sample
// table. Each test starts from the MessageSide fixture with the message page shown. It drives a
// control by a key, a press, a click or a signal emitted by hand. It then reads the formatting of
// the selection back from RichTextBox1. The helpers only wrap the editor and the palette markers
// for these checks.
class Decoration : public MessageSide {
protected:
    RichTextBox& box() { return *form2().RichTextBox1; }
    void Select(int start, int length) {
        box().SetSelStart(start);
        box().SetSelLength(length);
    }
    // Compares against the window's focus widget, so the check holds even when the window is not
    // the active one.
    bool EditorHasFocus() { return box().window()->focusWidget() == &box(); }
    void SetFontList(const QStringList& names) {
        form2().Combo1->clear();
        form2().Combo1->addItems(names);
    }
    // isVisibleTo is taken relative to Frame4, so a marker counts as shown whether or not the
    // frame itself is on screen.
    QList<int> VisibleMarkers() {
        QList<int> shown;
        for (int i = 1; i <= 9; ++i)
            if (form2().Shape5[i]->isVisibleTo(form2().Frame4)) shown << i;
        return shown;
    }
};

TEST_F(Decoration, F5TurnsTheAlignmentLeftCentreRightAndLeaveMixedParagraphsAlone) {
    box().SetText(QStringLiteral("一行目\r\n二行目"));
    Select(0, 1);
    // Alignment values follow 0 left, 1 right, 2 centre: from left, F5 goes to centre, then right,
    // then back to left.
    for (int expected : {2, 1, 0}) {
        TypeKey(&box(), Qt::Key_F5);
        EXPECT_EQ(box().SelAlignment(), expected);
    }
    // F6 sets the alignment straight back to left.
    TypeKey(&box(), Qt::Key_F6);
    EXPECT_EQ(box().SelAlignment(), 0);

    // Only the first character is selected, so only the first paragraph is centred.
    box().SetSelAlignment(2);  // first paragraph centred, second left
    Select(0, static_cast<int>(box().Text().size()));
    // Focus is moved away first, so the check below shows that F5 hands the focus back to the
    // editor.
    form2().Text2->setFocus();
    TypeKey(&box(), Qt::Key_F5);
    // A selection over paragraphs of mixed alignment reports no value, and F5 leaves them as they
    // were: the caret at 0 still finds the first paragraph centred.
    EXPECT_EQ(box().SelAlignment(), std::nullopt);
    Select(0, 0);
    EXPECT_EQ(box().SelAlignment(), 2);
    EXPECT_TRUE(EditorHasFocus());
}

TEST_F(Decoration, WeightButtonsAndTheStandardDecoration) {
    box().SetText(QStringLiteral("abcdef"));
    Select(0, 6);
    // Italic, underline, size and colour are set first, so that the standard decoration can be
    // seen to reset the name, colour, weight and size while keeping italic and underline.
    box().SetSelItalic(true);
    box().SetSelUnderline(true);
    box().SetSelFontSize(20);
    box().SetSelColor(QColor(255, 0, 0));

    // Check9[1] makes the selection bold, Check9[2] sets normal weight and Check9[3] applies the
    // standard decoration.
    Press(form2().Check9[1]);
    EXPECT_EQ(box().SelBold(), true);
    Press(form2().Check9[2]);
    EXPECT_EQ(box().SelBold(), false);
    Press(form2().Check9[1]);
    Press(form2().Check9[3]);
    EXPECT_EQ(box().SelFontName(), QStringLiteral("Meiryo UI"));
    EXPECT_EQ(box().SelColor(), QColor(0, 0, 0));
    EXPECT_EQ(box().SelBold(), false);
    EXPECT_EQ(box().SelFontSize(), 11.0);
    EXPECT_EQ(box().SelItalic(), true);
    EXPECT_EQ(box().SelUnderline(), true);
    EXPECT_TRUE(EditorHasFocus());
}

TEST_F(Decoration, PaletteColoursTheSelectionAndMovesTheMarkerEvenWithoutSelection) {
    EXPECT_EQ(VisibleMarkers(), QList<int>{1});
    box().SetText(QStringLiteral("abcdef"));
    Select(1, 2);
    form2().Command7[1]->click();
    // Palette button 1 gives (0, 0, 1), not (0, 0, 0).
    EXPECT_EQ(box().SelColor(), QColor(0, 0, 1));  // near-black, not black
    form2().Command7[9]->click();
    EXPECT_EQ(box().SelColor(), QColor(112, 48, 160));
    EXPECT_EQ(VisibleMarkers(), QList<int>{9});

    // With an empty selection the colour applies to no text, but the marker still moves to the
    // button pressed.
    Select(4, 0);
    form2().Command7[4]->click();
    EXPECT_EQ(VisibleMarkers(), QList<int>{4});
    Select(0, 1);
    // The first character was never in a coloured selection, so it is still black.
    EXPECT_EQ(box().SelColor(), QColor(0, 0, 0));  // text outside the selection keeps its colour

    // The colour applied is the button's own back colour at the time of the click.
    SetBackColor(form2().Command7[4], QColor(10, 20, 30));
    form2().Command7[4]->click();
    EXPECT_EQ(box().SelColor(), QColor(10, 20, 30));
}

TEST_F(Decoration, FontNameSizeAndSelectAll) {
    SetFontList({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    box().SetText(QStringLiteral("ab\r\ncd"));
    // Check13 selects the whole text, where the CRLF counts as two characters, so 6 in all.
    Press(form2().Check13);
    EXPECT_EQ(box().SelStart(), 0);
    EXPECT_EQ(box().SelLength(), 6);

    form2().Combo1->setCurrentIndex(1);
    // The signal is emitted by hand because setCurrentIndex alone does not emit activated.
    emit form2().Combo1->activated(1);
    EXPECT_EQ(box().SelFontName(), QStringLiteral("Beta"));

    form2().Combo1->setEditText(QStringLiteral("Not Installed"));
    EXPECT_EQ(box().SelFontName(), QStringLiteral("Beta"));  // typing alone applies nothing
    // Check7 applies whatever text the name box holds, even a name missing from the list.
    Press(form2().Check7);
    EXPECT_EQ(box().SelFontName(), QStringLiteral("Not Installed"));

    form2().Combo2->setCurrentIndex(form2().Combo2->findText(QStringLiteral("34")));
    emit form2().Combo2->activated(form2().Combo2->currentIndex());
    EXPECT_EQ(box().SelFontSize(), 34.0);
    EXPECT_TRUE(EditorHasFocus());
}

// A size or name typed into its box and entered is applied as typed and joins no list.
TEST_F(Decoration, TypedSizesAndNamesAreAppliedAsTypedAndJoinNoList) {
    SetFontList({QStringLiteral("Alpha Bold"), QStringLiteral("Beta")});
    box().SetText(QStringLiteral("abcdef"));
    Select(0, 6);
    // listed is the count each box must still have after the entry: 33 sizes and the 2 names set
    // above.
    struct Case {
        QComboBox* box;
        const char* typed;
        int listed;
    };
    // "Alpha" is only a prefix of the listed "Alpha Bold", so the box must keep the typed name
    // rather than take the list entry.
    for (const Case& c : {Case{form2().Combo2, "13", 33}, Case{form2().Combo2, "14", 33},
                          Case{form2().Combo1, "Alpha", 2}, Case{form2().Combo1, "Beta", 2}}) {
        SCOPED_TRACE(c.typed);
        QTest::mouseClick(c.box->lineEdit(), Qt::LeftButton);
        // The click gives the line edit the focus, so input goes to the focus widget, and Ctrl+A
        // selects the old text so that typing replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(c.box->currentText(), QString::fromUtf8(c.typed));
        EXPECT_EQ(c.box->count(), c.listed);
        if (c.box == form2().Combo2) {
            EXPECT_EQ(box().SelFontSize(), QString::fromUtf8(c.typed).toDouble());
        } else {
            EXPECT_EQ(box().SelFontName(), QString::fromUtf8(c.typed));
        }
        // The editor's selection survives the focus moving into the box and back.
        EXPECT_EQ(box().SelLength(), 6);
    }
    Press(form2().Check10);
    // The sample table has one header row plus one row per listed name, so 3 rows show that no
    // typed name joined the list.
    EXPECT_EQ(form2().VSFlexGrid4->Rows(), 3);
}

// Unfocused, the editor shows no selection: each character keeps its own colour on the screen.
TEST_F(Decoration, AColouredSelectionShowsItsColourOnceTheEditorLosesTheFocus) {
    box().SetText(QStringLiteral("赤い文字と黒い文字"));
    Select(0, 4);
    // Palette button 4 colours the first four characters, and the red these pixel counts look for
    // is what it applies.
    QTest::mouseClick(form2().Command7[4], Qt::LeftButton);
    QTest::mouseClick(form2().Text2, Qt::LeftButton);
    ASSERT_FALSE(EditorHasFocus());
    EXPECT_EQ(box().SelLength(), 4);
    // More than 20 reddish pixels lie over the coloured characters, and none lie over the four
    // characters from position 5.
    EXPECT_GT(PixelsDrawnIn(box(), 0, 4, QColor(255, 0, 0)), 20);
    EXPECT_EQ(PixelsDrawnIn(box(), 5, 4, QColor(255, 0, 0)), 0);
}

TEST_F(Decoration, FontSampleTableListsTheFontNamesInTheirOwnFont) {
    SetFontList({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    FlexGrid& table = *form2().VSFlexGrid4;
    // Check10 shows the table and a second press hides it.
    Press(form2().Check10);
    ASSERT_TRUE(table.isVisible());
    ASSERT_EQ(table.Rows(), 3);
    ASSERT_EQ(table.Cols(), 4);
    EXPECT_EQ(table.Text(0, 1), QStringLiteral("FontName"));
    EXPECT_EQ(table.Text(0, 3), QStringLiteral("装飾見本"));
    EXPECT_EQ(table.Text(2, 0), QStringLiteral("2"));
    EXPECT_EQ(table.Text(2, 1), QStringLiteral("Beta"));
    // Column 2 is an empty spacer between the name and its sample.
    EXPECT_EQ(table.Text(2, 2), QString());
    EXPECT_EQ(table.Text(2, 3), QStringLiteral("感想を記載すると当選確率が上がります。abc 123"));
    EXPECT_EQ(table.CellFontName(2, 3), QStringLiteral("Beta"));
    EXPECT_EQ(table.CellFontSize(2, 1), 9.0);
    EXPECT_EQ(table.CellFontSize(2, 3), 12.0);
    EXPECT_EQ(table.CellBackColor(0, 2), QColor(165, 34, 50));
    EXPECT_EQ(table.CellForeColor(2, 0), QColor(255, 255, 255));
    EXPECT_EQ(table.RowHeight(1), 600);
    EXPECT_EQ(table.RowHeight(0), 350);
    EXPECT_EQ(table.ColWidth(1), 2500);
    // Positions and widths are given in twips and turned into pixels by Px.
    EXPECT_EQ(table.geometry().topLeft(), QPoint(Px(1500), Px(1800)));
    EXPECT_EQ(table.width(), Px(10000));

    Press(form2().Check10);
    EXPECT_FALSE(table.isVisible());

    // With no names, the table still opens, but with its header row only; Check8 hides it too.
    SetFontList({});
    Press(form2().Check10);
    EXPECT_TRUE(table.isVisible());
    EXPECT_EQ(table.Rows(), 1);
    EXPECT_EQ(table.Text(0, 1), QStringLiteral("FontName"));
    Press(form2().Check8);
    EXPECT_FALSE(table.isVisible());
}

TEST_F(Decoration, AClickInTheTableTakesTheRowsFontNameWithoutApplyingIt) {
    SetFontList({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    form2().Combo1->setEditText(QStringLiteral("Alpha"));
    box().SetText(QStringLiteral("abc"));
    Select(0, 3);
    const std::string before = box().TextRTF();
    FlexGrid& table = *form2().VSFlexGrid4;

    // The header row and the number column take nothing.
    Press(form2().Check10);
    // A click on the header row or on the number column leaves the table open and the name box
    // unchanged.
    for (auto [row, col] : {std::pair{0, 1}, std::pair{2, 0}}) {
        PressCell(table, row, col);
        EXPECT_TRUE(table.isVisible());
        EXPECT_EQ(form2().Combo1->currentText(), QStringLiteral("Alpha"));
    }
    // A click on a name row takes that row's name into the box, closes the table, and marks only
    // that row's sample cell in (0, 255, 255).
    PressCell(table, 2, 2);  // the spacer column of row 2
    EXPECT_FALSE(table.isVisible());
    EXPECT_EQ(form2().Combo1->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(table.CellBackColor(2, 3), QColor(0, 255, 255));
    EXPECT_EQ(table.CellBackColor(1, 3), QColor(255, 255, 255));
    // Only the box takes the name, so the editor's text and formatting stay exactly as before.
    EXPECT_EQ(box().TextRTF(), before);

    // Leaving and reopening the page hides the table.
    Press(form2().Check10);
    // Opening the message page again with Label2_Click(2) leaves the table hidden.
    fixture.program->main().Label2_Click(2);
    EXPECT_FALSE(table.isVisible());
}

}  // namespace
}  // namespace tavelin
