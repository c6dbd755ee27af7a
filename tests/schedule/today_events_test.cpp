// Today's reminder: one sentence per entry with a date on today, grouped by which dates, in
// the contest screen's panel, and the count in a notice.
#include <gtest/gtest.h>

#include <QDate>

#include "address_side/contest_screen.h"
#include "platform/twips.h"
#include "schedule/today_events.h"
#include "support/schedule_page.h"

namespace tavelin {
namespace {

class TodayEvents : public SchedulePage {
protected:
    // Writes the entries and runs the reminder with a fresh message record.
    void Remind(std::vector<EntryRecord> entries) {
        WriteEntries(std::move(entries));
        fixture.boxes.Clear();
        ShowTodayEvents();
    }
    Form1& form1() { return *forms().form1; }
};

const std::string kToday = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toStdString();
const std::string kUnpadded = QStringLiteral("%1/%2/%3")
                                  .arg(QDate::currentDate().year())
                                  .arg(QDate::currentDate().month())
                                  .arg(QDate::currentDate().day())
                                  .toStdString();

TEST_F(TodayEvents, NoEntryDatedTodayShowsNothing) {
    Remind({Entry("昨日", "2020/01/01", "2020/01/02", "日付なし")});
    EXPECT_FALSE(form1().Frame8->isVisibleTo(&form1()));
    EXPECT_TRUE(fixture.boxes.shown().empty());
}

TEST_F(TodayEvents, SentencesStandByEventKindThenRecordAndTheNoticeCountsThem) {
    const char* t = kToday.c_str();
    Remind({
        Entry("締切", "2024/01/02", t, "2030/01/01"),        // deadline only: second group
        Entry("全部", t, t, t),                              // all three: last group
        Entry("応募と発表", kUnpadded.c_str(), "", t),       // entry date and announcement
        Entry("応募", t, "2030/01/01", "2030/02/01"),        // entry date only: first group
        Entry("発表", "", "2020/01/01", t),                  // announcement with no entry date
        Entry("締切と発表", "2024/01/03", t, t),
        Entry("応募と締切", t, t, ""),
    });
    const QString today = QString::fromStdString(kToday);
    const QStringList expected = {
        QStringLiteral("本日応募した、応募 の当選発表日は　2030/02/01 です。"),
        QStringLiteral("2024/01/02　に登録した、締切の　応募締切日は本日です。 確認をお願いします。"),
        QStringLiteral("本日応募した、応募と締切の　応募締切日は本日です。 念のため確認してください。"),
        QStringLiteral("に応募した、発表の　当選発表日は本日です。 当落を確認してください。"),
        QStringLiteral("本日応募した、応募と発表の　当選発表日は本日です。 大丈夫でしょうか。。。"),
        QStringLiteral("2024/01/03 に応募した、締切と発表の　当選締切日と当選発表日は本日です。 当落を確認してください。"),
        QStringLiteral("本日応募した、全部の　当選発表日は本日です。 締切日も本日です。　当落を確認してください。"),
    };
    EXPECT_TRUE(form1().Frame8->isVisibleTo(&form1()));
    EXPECT_EQ(form1().Frame8->geometry(), TwipsRect(1200, 1700, 11500, 3700));
    EXPECT_EQ(form1().Text9->toPlainText(), expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    const ShownMessage& notice = fixture.boxes.shown()[0];
    EXPECT_EQ(notice.text, QStringLiteral("本日 ") + QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")) +
                               QStringLiteral(" に関する懸賞イベントが\r  \r7件　検出されました。\r  \r確認をお願いします。\r  \r"));
    EXPECT_EQ(notice.icon, MessageIcon::Information);
    EXPECT_EQ(notice.buttons, MessageButtons::Ok);
}

}  // namespace
}  // namespace tavelin
