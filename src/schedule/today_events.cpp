/*
 * Finds the entries with a date that falls on today and shows them in the reminder panel of the
 * contest screen. For each entry it checks three dates: the entry date, the deadline and the
 * announcement. EventCode packs the matches as decimal digits, ListOf turns the code into one of
 * seven lists, and Sentence picks that list's wording. ShowTodayEvents joins the lists in list
 * order, and only when at least one entry matched does it fill and show the panel and announce the
 * count.
 */
#include "app/shared_services.h"
#include "schedule/today_events.h"

#include <QDate>
#include <array>

#include "address_side/contest_screen.h"
#include "app/forms.h"
#include "data/entry_copy.h"
#include "platform/date_text.h"
#include "platform/file_table.h"
#include "platform/twips.h"
#include "schedule/schedule_common.h"

namespace tavelin {

namespace {

// Fields are filled by brace order: prize, entry date, announcement date.
struct TodayEntry {
    QString prize, entryDate, announcement;
};

// The stored text goes through FormatAsDate, so it matches only when that gives exactly the text
// of today's date.
bool IsToday(const QString& date, const QString& today) { return FormatAsDate(date) == today; }

// 1 when the entry date is today, plus 10 for the deadline, plus 100 for the announcement.
int EventCode(const CopiedEntry& entry, const QString& today) {
    // Example: entry date and deadline both today gives 1 + 10 = 11, which ListOf sends to list 2.
    return (IsToday(entry.Text(k応募日), today) ? 1 : 0) + (IsToday(entry.Text(k応募締切日), today) ? 10 : 0) +
           (IsToday(entry.Text(k当選発表日), today) ? 100 : 0);
}

// The list (0 to 6) of an event code, in the order the lists are shown.
int ListOf(int code) {
    // Codes run from 0 to 111; the caller drops 0, and 111 (all three dates today) falls to the
    // default list 6.
    switch (code) {
    case 1: return 0;
    case 10: return 1;
    case 11: return 2;
    case 100: return 3;
    case 101: return 4;
    case 110: return 5;
    default: return 6;
    }
}

// Lists 1, 3 and 5 name the entry date and list 0 names the announcement date; the other lists use
// only the prize.
QString Sentence(int list, const TodayEntry& e) {
    switch (list) {
    case 0: return QStringLiteral("本日応募した、") + e.prize + QStringLiteral(" の当選発表日は　") + e.announcement + QStringLiteral(" です。");
    case 1: return e.entryDate + QStringLiteral("　に登録した、") + e.prize + QStringLiteral("の　応募締切日は本日です。 確認をお願いします。");
    case 2: return QStringLiteral("本日応募した、") + e.prize + QStringLiteral("の　応募締切日は本日です。 念のため確認してください。");
    case 3: return e.entryDate + QStringLiteral(" に応募した、") + e.prize + QStringLiteral("の　当選発表日は本日です。 当落を確認してください。");
    case 4: return QStringLiteral("本日応募した、") + e.prize + QStringLiteral("の　当選発表日は本日です。 大丈夫でしょうか。。。");
    case 5: return e.entryDate + QStringLiteral(" に応募した、") + e.prize + QStringLiteral("の　当選締切日と当選発表日は本日です。 当落を確認してください。");
    default: return QStringLiteral("本日応募した、") + e.prize + QStringLiteral("の　当選発表日は本日です。 締切日も本日です。　当落を確認してください。");
    }
}

void ShowRemindersPanel(Form1& form1, const QString& sentences) {
    // Fixed twips layout; Shape3 is inset 10 twips on each side inside Frame8's 11500 by 3700
    // area.
    form1.Frame8->setGeometry(TwipsRect(1200, 1700, 11500, 3700));
    form1.Shape3->setGeometry(TwipsRect(10, 10, 11500 - 20, 3700 - 20));
    form1.Frame8->setVisible(true);
    form1.Text9->clear();
    form1.Text9->setPlainText(sentences);
}

}  // namespace

void ShowTodayEvents() {
    Form1& form1 = *forms().form1;
    // Hidden first so that a panel from an earlier call does not stay up on a day with no matches.
    form1.Frame8->hide();
    const QDate now = QDate::currentDate();
    const QString today = DateText(now);
    std::array<QStringList, 7> lists;
    for (const CopiedEntry& entry : Entries()) {
        const int code = EventCode(entry, today);
        if (code == 0) continue;
        const int list = ListOf(code);
        // Each sentence lands in its list, so the output groups entries by code, not by file
        // order.
        lists[list] << Sentence(list, {entry.Text(k懸賞名懸賞), entry.Text(k応募日), entry.Text(k当選発表日)});
    }
    QString joined;
    int count = 0;
    for (const QStringList& list : lists) {
        for (const QString& sentence : list) {
            // Every sentence goes through RecordText and ends with CR LF, one line per entry.
            joined += RecordText(sentence.toStdString()) + QStringLiteral("\r\n");
            ++count;
        }
    }
    // Nothing matched: the panel stays hidden and no message appears.
    if (count == 0) return;
    ShowRemindersPanel(form1, joined);
    ShowMessageLines({QStringLiteral("本日 ") + now.toString(QStringLiteral("yyyy年MM月dd日")) + QStringLiteral(" に関する懸賞イベントが"),
                      QString::number(count) + QStringLiteral("件　検出されました。"), QStringLiteral("確認をお願いします。")},
                     MessageButtons::Ok, MessageIcon::Information);
}

}  // namespace tavelin
