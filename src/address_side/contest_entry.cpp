// The contest screen's own handling of its entry: the two saves with their date checks and
// record numbers, the two clears, the date keys and the panel buttons.
#include <QDate>

#include "address_side/address_preview.h"
#include "address_side/contest_screen.h"
#include "address_side/pasted_terms.h"
#include "app/app_state.h"
#include "app/entry_transfer.h"
#include "app/forms.h"
#include "app/shared_services.h"
#include "data/entry_file.h"
#include "platform/colours.h"
#include "platform/date_text.h"
#include "platform/file_table.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/wait.h"
#include "schedule/schedule_calendar.h"
#include "schedule/schedule_list.h"
#include "schedule/schedule_screen.h"

namespace tavelin {

namespace {

constexpr int kHighestEntryNumber = 32767;  // the screen counts record numbers in 16 bits

// Shows `box` in `colour` while a plain OK box says `message`, then (after `pause` seconds)
// gives it back its colour.
void FlagBox(QLineEdit* box, const QColor& colour, const QString& message, double pause) {
    const QColor remembered = BackColor(box);
    SetBackColor(box, colour);
    ShowMessageBox(message, MessageButtons::Ok, MessageIcon::None);
    WaitSeconds(pause);
    SetBackColor(box, remembered);
}

Failure Overflow() { return Failure(kOverflow); }

// The record number a save writes, or 0 when the save is refused.
int SaveRecordNumber(const Form1& form1, int index) {
    if (index == 1) {
        if (EntryCount + 1 > kHighestEntryNumber) throw Overflow();
        return EntryCount + 1;
    }
    const std::int32_t n = RoundToLong(NumericValue(form1.Text7[10]->text().toStdString()));
    if (n > kHighestEntryNumber) throw Overflow();
    if (n >= 1) return n;
    if (EntryCount != 0) {
        ShowMessageBox(QStringLiteral("不適切なレコード番号なので保存出来ません。"), MessageButtons::Ok, MessageIcon::None);
        return 0;
    }
    MessageLines[1] = QStringLiteral("インストール直後に表示しているサンプルデータは");
    MessageLines[2] = QStringLiteral("まだ保存されていないので修正保存できません。");
    MessageLines[3] = QStringLiteral("このデータをこのまま　または修正して新規保存してください");
    MessageLines[4] = QStringLiteral("*");
    LastAnswer = ShowMessageBox(BuildMessageText(), MessageButtons::Ok, MessageIcon::Critical);
    return 0;
}

// The lines each followed by one space go back into the paste area, which splits them again.
void RewritePasteArea(Form1& form1) {
    QString joined;
    for (int i = 1; i <= 7; ++i) joined += form1.Text2[i]->text() + QLatin1Char(' ');
    form1.Text1->setPlainText(joined);
}

// Day cells of the schedule calendar left yellow by a flash take back the colour of the cell
// two rows above them.
void ResetFlashedDayCells() {
    FlexGrid* calendar = forms().form8->VSFlexGrid2;
    for (int week = 0; week < 6; ++week) {
        for (int day = 0; day < 7; ++day) {
            const int row = 3 + 4 * week;
            const int col = 1 + 2 * day;
            if (calendar->CellBackColor(row, col) == QColor(255, 255, 0))
                calendar->SetCellBackColor(row, col, row, col, calendar->CellBackColor(row - 2, col));
        }
    }
}

// The schedule follows the saved entry: its list, then the month it shows.
void RefreshSchedule() {
    LoadScheduleList();
    ResetFlashedDayCells();
    FillShownCalendarMonth();
}

}  // namespace

void Form1::Check6_MouseDown(int index) {
    try {
        PressEffect(Check6[index]);
        const char* question = index == 1 ? "現在表示されているデータを新規保存します。" : "現在表示されているデータを修正保存します。";
        if (AskQuestion({question, "実行しますか?"}) == kAnswerNo) return;
        for (int i = 2; i <= 4; ++i) {
            if (ParseDateText(Text7[i]->text())) continue;
            FlagBox(Text7[i], QColor(255, 0, 0), QStringLiteral("日付以外は入力出来ない項目です。\r修正をお願いします。"), 0.5);
            return;
        }
        OpenEntryDb();
        OpenFiles().Close(kEntryFileNumber);
        const int n = SaveRecordNumber(*this, index);
        if (n == 0) return;
        RewritePasteArea(*this);
        SaveEntryRecord(n);
        RefreshSchedule();
        ShowMessageBox(index == 1 ? QStringLiteral("現在のデータを新規保存しました。  ")
                                  : QStringLiteral("現在のデータを上書き保存しました。 　"),
                       MessageButtons::Ok, MessageIcon::None);
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub エラー発生 :  4217   "), failure);
    }
}

void Form1::Check18_MouseDown(int index) {
    try {
        PressEffect(Check18[index]);
        if (index == 1) {
            if (AskQuestion({"新規入力のため現在表示の", "宛先データを消去します。", "入力後新規保存で保存してください。",
                                 "応募者の内容、表示は変わりません。", "実行しますか?"}) == kAnswerNo)
                return;
            Text1->setPlainText(QString());
            Text1_Change();  // also when the paste area was empty already: the lines empty with it
            for (int i = 1; i <= 7; ++i) {
                SetBackColor(Text2[i], QColor(255, 255, 255));
                SetBackColor(Text3[i], QColor(240, 240, 240));
            }
        } else {
            if (AskQuestion({"現在の応募内容データを消去します｡ ", "同一宛先での新規応募内容を入力してください｡ ",
                                 "入力後新規保存で保存してください。", "宛先と応募者の内容、表示は変わりません。",
                                 "実行しますか?"}) == kAnswerNo)
                return;
            for (int i = 1; i <= 8; ++i) Text7[i]->clear();
        }
        SelectedAddresseeLine = 0;
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub エラー発生 :  5211   "), failure);
    }
}

void Form1::Text7_KeyPress(int index, int keyAscii) {
    if (keyAscii == 27) {
        Text7[index]->clear();
        return;
    }
    if (keyAscii != 13 || index < 2 || index > 4) return;
    if (const std::optional<QDate> date = ParseDateText(Text7[index]->text())) {
        Text7[index]->setText(DateText(*date));
        return;
    }
    FlagBox(Text7[index], QColor(0, 255, 255),
            QStringLiteral("日付専用の入力項目です。\r日付が不明な場合は想定範囲の日付を入力して下さい。"), 0);
}

void Form1::Check1_MouseDown() {
    PressEffect(Check1);
    DoEvents();
    Frame8->hide();
}

void Form1::Check3_MouseDown() {
    MyFrame->hide();
    PressEffect(Check3);
}

void Form1::Check7_MouseDown() {
    try {
        PressEffect(Check7);
        if (AskQuestion({"現在表示されているデータをハガキ表面に転送します。"}) == kAnswerNo) return;
        ComposeAddressPreview();
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub エラー発生 :  4211   "), failure);
    }
}

}  // namespace tavelin
