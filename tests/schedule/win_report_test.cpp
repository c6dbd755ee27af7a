// The win report: finding the first won and unreported entry, the panel filled from the entry
// and its applicant, the report marking the entry and the e-mail handed over, the drag.
#include <gtest/gtest.h>

#include <QDate>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include "data/applicant_file.h"
#include "platform/desktop.h"
#include "schedule/win_report.h"
#include "support/schedule_page.h"

namespace tavelin {
namespace {

// Each test replaces the desktop opener with a recorder, so mailto URLs collect in `mails` and
// reach no client; TearDown removes the recorder.
class WinReport : public SchedulePage {
protected:
    void SetUp() override {
        SchedulePage::SetUp();
        SetDesktopOpenerForTests([this](const QUrl& url) {
            mails.push_back(url);
            return true;
        });
    }
    void TearDown() override { SetDesktopOpenerForTests(nullptr); }
    // Presses the win-report button with `answers` queued.
    void Report(std::initializer_list<int> answers) {
        fixture.boxes.Clear();
        for (int answer : answers) fixture.boxes.QueueAnswer(answer);
        // Emits Check2's mouseDown with button 1 directly, so the report runs at once and its
        // message boxes take the queued answers in order.
        emit form8().Check2->mouseDown(1, 0, 0, 0);
    }
    // Column 1 of VSFlexGrid3 holds the panel's values, one per row, and column 0 holds their
    // labels.
    QString FormValue(int row) { return form8().VSFlexGrid3->Text(row, 1); }
    std::vector<QUrl> mails;
};

TEST_F(WinReport, WithoutAnUnreportedWinOnlyANoticeIsShown) {
    // A loss and a win already marked 済: neither counts, so only the notice is shown and the panel
    // stays hidden.
    WriteEntries({Entry("外れ", "", "", "", "落選", "未"), Entry("報告済", "", "", "", "当選", "済")});
    Report({kAnswerOk});
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].text,
              QStringLiteral("未連絡の当選データがありません。　当選結果のセルをクリックで\r  \r未→当選→落選に切り替わります。\r  \r"));
    EXPECT_FALSE(form8().Frame1->isVisibleTo(&form8()));
}

TEST_F(WinReport, TheHighestRowIsOfferedAndTheReportMarksItsRecordAndPreparesTheMail) {
    std::vector<EntryRecord> entries = {Entry("A&B#1", "", "", "2024/06/01", "当選", "未"),
                                        Entry("Z賞", "", "", "2024/07/01", "当選", "未")};
    // The URL and the name carry & and #, which must survive the mail URL's encoding; the subject
    // and body are compared fully decoded.
    entries[0].募集URL = "https://example.jp/c?id=1&x=2";
    entries[0].想定金額 = "5,000";
    entries[0].応募者DB_Rec = 1;
    entries[1].応募者DB_Rec = 0;
    WriteEntries(entries);
    Mouse(list(), "press", Inside(list(), 0, 1));
    Mouse(list(), "press", Inside(list(), 0, 1));  // descending: "Z賞" first
    // Both entries are unreported wins, and the one in the list's top row, Z賞, is offered.
    // Answering No ends the report with the panel hidden.
    Report({kAnswerNo});
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_TRUE(fixture.boxes.shown()[0].text.startsWith(QStringLiteral("Z賞の当選おめでとうございます。\r  \r")));
    EXPECT_TRUE(fixture.boxes.shown()[0].text.contains(
        QStringLiteral("個人情報が掲載されることはありません。\r当選連絡をSkipにするとこのコメントは表示されません。\r  \r")));
    EXPECT_FALSE(form8().Frame1->isVisibleTo(&form8()));

    Mouse(list(), "press", Inside(list(), 1, 5));  // "Z賞" is no longer a win
    // Z賞 is now 落選, so the remaining win, A&B#1, is offered, and Yes opens the panel.
    Report({kAnswerYes});
    ASSERT_TRUE(form8().Frame1->isVisibleTo(&form8()));
    // The expected values are read from applicant record 1, the one A&B#1 names, and the file is
    // closed again after reading.
    OpenApplicantDb();
    ReadApplicantRecord(1);
    OpenFiles().Close(kApplicantFileNumber);
    EXPECT_EQ(FormValue(0).toStdString(), ApplicantBuffer.AddressLine[4]);
    EXPECT_EQ(FormValue(1).toStdString(), ApplicantBuffer.AddressLine[7]);
    EXPECT_EQ(FormValue(2), QStringLiteral("https://example.jp/c?id=1&x=2"));
    EXPECT_EQ(FormValue(3), QStringLiteral("A&B#1"));
    EXPECT_EQ(FormValue(4), QStringLiteral("2024/06/01"));
    EXPECT_EQ(FormValue(5), QStringLiteral("5,000"));
    EXPECT_EQ(FormValue(7), QStringLiteral("記入をお願いします。"));
    EXPECT_EQ(form8().VSFlexGrid3->Text(1, 0), QStringLiteral("メールアドレス (非公開)"));

    // The comment row is edited, then the list is rebuilt in file order while the panel is open.
    // The report must still mark A&B#1's record, which now sits in row 1.
    form8().VSFlexGrid3->SetText(7, 1, QStringLiteral("嬉しい&楽しい"));
    WriteEntries(entries);  // rebuilt in record order while the panel is open
    emit form8().Check1->mouseDown(1, 0, 0, 0);
    // Only record 1 becomes 済 and is dated today in yyyy/MM/dd form; record 2 stays 未.
    EXPECT_EQ(Stored(1).当選連絡, "済");
    EXPECT_EQ(Stored(1).当選連絡日, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toStdString());
    EXPECT_EQ(Stored(2).当選連絡, "未");
    EXPECT_EQ(list().Text(1, 6), QStringLiteral("済"));
    EXPECT_EQ(list().Text(1, 7), QString());  // the list's report date waits for the next rebuild

    // Exactly one mailto URL reaches the opener, with WinReportRecipient as its path.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mails[0].path(), WinReportRecipient);
    const QUrlQuery query(mails[0]);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("当選しました。 景品：A&B#1"));
    const QStringList body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).split(QStringLiteral("\r\n"));
    ASSERT_EQ(body.size(), 14);
    EXPECT_EQ(body[2], QStringLiteral("■当選された懸賞のタイトル:      https://example.jp/c?id=1&x=2"));
    EXPECT_EQ(body[7], QStringLiteral("■当選された感想:      嬉しい&楽しい"));
    EXPECT_EQ(body[9], QString());
    EXPECT_EQ(body[12], QStringLiteral("株式会社Velmora"));
}

TEST_F(WinReport, AReportedEntryAsksBeforeItIsPreparedAgain) {
    std::vector<EntryRecord> entries = {Entry("再送", "", "", "", "当選", "未")};
    // A report date that is already set brings a second question naming that date. No stops before
    // the panel opens, Yes opens it, and Check3 closes it.
    entries[0].当選連絡日 = "2024/05/05";
    WriteEntries(entries);
    Report({kAnswerYes, kAnswerNo});
    ASSERT_EQ(fixture.boxes.shown().size(), 2u);
    EXPECT_EQ(fixture.boxes.shown()[1].text,
              QStringLiteral("このデータは　2024/05/05 に当選連絡をメールに\r  \r転送しています。\r  \rもう一度実行しますか?\r  \r"));
    EXPECT_FALSE(form8().Frame1->isVisibleTo(&form8()));
    Report({kAnswerYes, kAnswerYes});
    EXPECT_TRUE(form8().Frame1->isVisibleTo(&form8()));
    emit form8().Check3->mouseDown(1, 0, 0, 0);
    EXPECT_FALSE(form8().Frame1->isVisibleTo(&form8()));
}

TEST_F(WinReport, OnlyTheLeftButtonDragsThePanel) {
    QFrame* panel = form8().Frame1;
    panel->show();
    const QPoint start = panel->pos();
    // A right press and a move leave the panel in place. A left press at (10, 10) followed by a
    // move to (40, 30) shifts it by the difference, (30, 20).
    QTest::mousePress(panel, Qt::RightButton, {}, QPoint(10, 10));
    QMouseEvent rightMove(QEvent::MouseMove, QPointF(40, 30), panel->mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                          Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &rightMove);
    EXPECT_EQ(panel->pos(), start);
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 10));
    QMouseEvent leftMove(QEvent::MouseMove, QPointF(40, 30), panel->mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &leftMove);
    EXPECT_EQ(panel->pos(), start + QPoint(30, 20));
}

// The handler given to qInstallMessageHandler is a captureless lambda, so it collects messages
// into this list.
QStringList loggedMessages;

// A left press in the middle of `control` where its window shows it, on whatever lies there.
void PressWhereShown(QWidget* control) {
    // Finds whatever widget lies at the control's centre in window coordinates and presses that
    // widget. The press goes where a real click lands, even if a child covers the control.
    QWidget* window = control->window();
    const QPoint at = control->mapTo(window, control->rect().center());
    QWidget* target = window->childAt(at);
    ASSERT_NE(target, nullptr);
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(window, at));
}

TEST_F(WinReport, TheMailAddressStaysOutOfWhatThePlatformLogs) {
    // Only the offscreen platform is sure to take the mail to no client and to warn about it.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) GTEST_SKIP();
    std::vector<EntryRecord> entries = {Entry("当たり", "", "", "", "当選", "未")};
    entries[0].応募者DB_Rec = 1;
    WriteEntries(entries);
    Report({kAnswerYes});
    ASSERT_TRUE(form8().Frame1->isVisibleTo(&form8()));
    const QString nickname = QStringLiteral("ハガキ太郎");
    const QString address = QStringLiteral("taro.hagaki@home.example");
    // A nickname and an address are placed in panel rows 0 and 1. Neither may appear in any logged
    // message, in plain or percent-encoded form.
    form8().VSFlexGrid3->SetText(0, 1, nickname);
    form8().VSFlexGrid3->SetText(1, 1, address);

    // The recorder is removed so that the platform's own opener handles the mailto URL.
    SetDesktopOpenerForTests(nullptr);
    loggedMessages.clear();
    // Every message logged during the press is collected, and the previous handler is restored
    // right after.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { loggedMessages << message; });
    PressWhereShown(form8().Check1);
    qInstallMessageHandler(previous);

    // The record is still marked 済 even though no client took the mail.
    EXPECT_EQ(Stored(1).当選連絡, "済");
    ASSERT_FALSE(loggedMessages.filter(QStringLiteral("mailto:")).isEmpty());  // the warning itself stays
    for (const QString& message : loggedMessages)
        for (const QString& personal : {nickname, address, QString::fromLatin1(QUrl::toPercentEncoding(nickname)),
                                        QString::fromLatin1(QUrl::toPercentEncoding(address))})
            EXPECT_FALSE(message.contains(personal)) << message.toStdString();
}

}  // namespace
}  // namespace tavelin
