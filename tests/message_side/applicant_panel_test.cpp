// The applicant panel of the message side: its tidied rows and the copy of an applicant.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "address_side/applicant_list_screen.h"
#include "message_side/message_side_fixture.h"
#include "platform/wait.h"

namespace tavelin {
namespace {

// The copy puts fifteen spaces in front of each line.
const QString kIndent(15, QLatin1Char(' '));

class ApplicantPanel : public MessageSide {
protected:
    // Opens the panel over an applicant list holding `rows` (seven fields each, "" for a blank
    // row) and its blank row for a new applicant.
    void Open(const std::vector<std::array<QString, 7>>& rows) {
        FlexGrid& list = *forms().form6->VSFlexGrid1;
        // Row 0 is the header, rows 1 to n hold the given applicants, and row n+1 is the blank
        // row. For that reason the loop runs one step past the last applicant and writes empty
        // texts there.
        list.SetRows(static_cast<int>(rows.size()) + 2);
        for (int r = 0; r <= static_cast<int>(rows.size()); ++r)
            for (int c = 1; c <= 7; ++c)
                list.SetText(r + 1, c, r < static_cast<int>(rows.size()) ? rows[r][c - 1] : QString());
        // Label10_Click(3) opens the applicant panel, and Settle lets it fill before the test
        // reads it.
        form2().Label10_Click(3);
        Settle();
    }
    FlexGrid& panel() { return *form2().VSFlexGrid3; }
    static std::array<QString, 7> Applicant(const QString& name, const QString& mobile = QStringLiteral("090")) {
        return {QStringLiteral("100-0001"), QStringLiteral("東京都"), QStringLiteral("1-1"), name,
                QStringLiteral("03"),       mobile,                   QStringLiteral("a@b")};
    }
    static QString Cell(const QString& name, const QString& mobile = QStringLiteral("090")) {
        QString text;
        // The expected cell is the seven fields, each followed by CR (code 13), so it shows seven
        // lines.
        for (const QString& field : Applicant(name, mobile)) text += field + QChar(13);
        return text;
    }
};

// Six list rows, three of them blank, become a header plus three rows numbered 1 to 3. An empty
// list leaves only the header.
TEST_F(ApplicantPanel, BlankRowsAreLeftOutAndTheRestNumberedWithoutGaps) {
    const std::array<QString, 7> blank{};
    Open({Applicant(QStringLiteral("一郎")), blank, blank, Applicant(QStringLiteral("二郎")), blank,
          Applicant(QStringLiteral("三郎"))});
    ASSERT_EQ(panel().Rows(), 4);
    EXPECT_EQ(panel().Text(0, 1), QStringLiteral("応募者"));
    EXPECT_EQ(panel().CellAlignment(0, 1), FlexAlign::CenterCenter);
    const QString names[] = {QStringLiteral("一郎"), QStringLiteral("二郎"), QStringLiteral("三郎")};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(panel().Text(r, 0), QString::number(r));
        EXPECT_EQ(panel().Text(r, 1), Cell(names[r - 1]));
        EXPECT_EQ(panel().CellBackColor(r, 0), QColor(165, 34, 50));
        EXPECT_EQ(panel().CellForeColor(r, 0), QColor(255, 255, 255));
        EXPECT_EQ(panel().CellFontSize(r, 1), 9.0);
        EXPECT_GE(panel().RowHeight(r), panel().RowHeight(0));  // seven lines show
    }
    EXPECT_EQ(panel().ColWidth(0), 600);
    EXPECT_TRUE(panel().WordWrap());
    EXPECT_TRUE(panel().ExtendLastCol());

    Open({});
    EXPECT_EQ(panel().Rows(), 1);
}

TEST_F(ApplicantPanel, ALeftPressCopiesTheIndentedLinesAndKeepsTheCell) {
    Open({Applicant(QStringLiteral("一郎")), Applicant(QStringLiteral("二郎"), QString())});
    QString shownDuringCopy;
    // The text is caught at the moment the clipboard changes, because the notice replaces the cell
    // only for a while before the applicant's lines come back.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &panel(),
                     [&] { shownDuringCopy = panel().Text(2, 1); });
    PressCell(panel(), 2, 1);

    // Splitting on CR gives nine parts: eight lines, each ended by CR, and an empty part after the
    // last. The empty mobile number still gets its indent.
    const QStringList lines = QGuiApplication::clipboard()->text().split(QChar(13));
    ASSERT_EQ(lines.size(), 9);  // eight lines, each ended by CR alone
    EXPECT_EQ(lines[3], kIndent + QStringLiteral("二郎"));
    EXPECT_EQ(lines[5], kIndent);  // the empty mobile number
    EXPECT_EQ(lines[7], kIndent);
    EXPECT_EQ(lines[8], QString());
    EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(QChar(10)));
    EXPECT_EQ(shownDuringCopy, QStringLiteral("クリップボードに転送しました。"));
    EXPECT_EQ(panel().Text(2, 1), Cell(QStringLiteral("二郎"), QString()));
    EXPECT_EQ(panel().CellBackColor(2, 1), QColor(0, 255, 255));

    // Pressing another row moves the cyan highlight there and sets the earlier cell to white.
    PressCell(panel(), 1, 1);
    EXPECT_EQ(panel().CellBackColor(1, 1), QColor(0, 255, 255));
    EXPECT_EQ(panel().CellBackColor(2, 1), QColor(255, 255, 255));
}

TEST_F(ApplicantPanel, HeaderNumberColumnAndOtherButtonsCopyNothing) {
    Open({Applicant(QStringLiteral("一郎"))});
    struct Press {
        int row, col;
        Qt::MouseButton button;
    };
    // A press on the header, on the number column, or with the right button leaves the clipboard
    // alone and sets no cell colour; an invalid QColor means no colour was set.
    for (const Press& p : {Press{0, 1, Qt::LeftButton}, Press{1, 0, Qt::LeftButton}, Press{1, 1, Qt::RightButton}}) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        PressCell(panel(), p.row, p.col, p.button);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        EXPECT_FALSE(panel().CellBackColor(1, 1).isValid());
    }
}

TEST_F(ApplicantPanel, APressDuringTheNoticeDoesNotCopyTheNotice) {
    Open({Applicant(QStringLiteral("一郎"))});
    // The scale lengthens the notice so that a second press can arrive while it is shown. It is
    // set back to 0 after the press.
    SetWaitTimeScale(0.02);  // the notice stays long enough for a second press
    bool pressedAgain = false;
    // On the first clipboard change only, a second press is queued on the event loop so that it
    // lands during the notice. The checks then show that the clipboard still holds the applicant
    // and that the cell text comes back.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &panel(), [&] {
        if (pressedAgain) return;
        pressedAgain = true;
        QTimer::singleShot(0, &panel(), [&] { form2().VSFlexGrid3_MouseDown(1); });
    });
    PressCell(panel(), 1, 1);
    SetWaitTimeScale(0);
    EXPECT_TRUE(pressedAgain);
    EXPECT_EQ(QGuiApplication::clipboard()->text().split(QChar(13)).value(3), kIndent + QStringLiteral("一郎"));
    EXPECT_EQ(panel().Text(1, 1), Cell(QStringLiteral("一郎")));
}

}  // namespace
}  // namespace tavelin
