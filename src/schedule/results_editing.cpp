// The results editor's changes to the entry file: the saves as new or over the chosen entry,
// the delete of the chosen entry, and the clear of the field editor.
#include <array>
#include <cmath>
#include <optional>

#include "address_side/contest_screen.h"
#include "app/forms.h"
#include "app/shared_services.h"
#include "data/entry_delete.h"
#include "data/entry_file.h"
#include "platform/date_text.h"
#include "platform/file_table.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/wait.h"
#include "schedule/results_grids.h"
#include "schedule/results_screen.h"
#include "schedule/schedule_screen.h"

namespace tavelin {

namespace {

constexpr int kHighestEntryNumber = 32767;  // the editor counts its rows in 16 bits
constexpr int kRecordRow = 43;
constexpr int kApplicantRow = 44;
constexpr int kFirstLayoutRow = 8;
constexpr int kFirstDateRow = 31;
constexpr int kLastDateRow = 33;
const QColor kWhite(255, 255, 255);

// The delete's refusals and its done notice: OK with the question icon.
void Notify(const char* text) { ShowMessageLines({QString::fromUtf8(text)}, MessageButtons::Ok, MessageIcon::Question); }

void RefuseRecordNumber() { Notify("選択したデータレコードが不適切です。"); }

double EditorNumber(const FlexGrid& editor, int row) { return NumericValue(editor.Text(row, 1).toStdString()); }

// The first of the three date rows that is no date is shown red while the refusal names it.
bool DatesAreValid(FlexGrid& editor) {
    for (int row = kFirstDateRow; row <= kLastDateRow; ++row) {
        const QString text = editor.Text(row, 1);
        if (ParseDateText(text)) continue;
        const QColor remembered = editor.CellBackColor(row, 1);
        editor.SetCellBackColor(row, 1, row, 1, QColor(255, 0, 0));
        ShowMessageBox(QStringLiteral("無効な日付を指定しています。修正してください。   ") + text, MessageButtons::Ok,
                       MessageIcon::None);
        editor.SetCellBackColor(row, 1, row, 1, remembered);
        return false;
    }
    return true;
}

// The entry's number in the file, or 0 when the save is refused. 修正保存 writes over the
// record that row 43 names, which must be one of the file's; 新規保存 appends and shows the
// new record's number in row 43.
int SaveRecordNumber(FlexGrid& editor, int index) {
    OpenEntryDb();
    OpenFiles().Close(kEntryFileNumber);
    if (index == 2) {
        if (EntryCount >= kHighestEntryNumber) throw Failure(kOverflow);
        editor.SetText(kRecordRow, 1, QString::number(EntryCount + 1));
        return EntryCount + 1;
    }
    const double number = EditorNumber(editor, kRecordRow);
    if (!(number >= 1 && number <= EntryCount)) {
        RefuseRecordNumber();
        return 0;
    }
    return RoundToLong(number);
}

// The standard layout value of a new entry for editor row 8 to 28.
float StandardLayoutValue(int row) {
    const int line = (row - kFirstLayoutRow) / 3 + 1;
    switch ((row - kFirstLayoutRow) % 3) {
    case 0: return DefaultAddresseeSize[std::size_t(line)];
    case 1: return DefaultAddresseeVertical[std::size_t(line)];
    default: return DefaultAddresseeHorizontal[std::size_t(line)];
    }
}

// The record as the editor shows it. A size, vertical value or indent that is not a number (as
// after the clear) takes the standard layout of a new entry's line.
EntryRecord RecordFromEditor(const FlexGrid& editor) {
    EntryRecord record;
    for (int row = 1; row <= EntryRecord::kFieldCount; ++row) {
        const FieldRef field = record.Field(row);
        const std::string text = editor.Text(row, 1).toStdString();
        if (field.text) {
            *field.text = text;  // cut to the field's width when written
        } else if (field.single) {
            const std::optional<double> value = ParseNumberText(text);
            *field.single = value ? ToSingle(*value) : StandardLayoutValue(row);
        } else {
            *field.integer = RoundToLong(NumericValue(text));
        }
    }
    return record;
}

// A record number held on another screen after record `deleted` was removed: a later record
// has moved up one place, and the deleted one names no record any more (0).
std::int32_t NumberAfterDelete(const QString& shown, std::int32_t deleted) {
    const double value = NumericValue(shown.toStdString());
    if (!(value >= 1 && value <= kHighestEntryNumber)) return 0;  // named no record before either
    const std::int32_t n = RoundToLong(value);
    return n < deleted ? n : n == deleted ? 0 : n - 1;
}

// The screens that keep a record number go on naming the same entries: the contest screen's
// current entry (its 修正保存 refuses number 0 until an entry is loaded or saved as new) and the
// entry of the schedule page's win-report panel (whose report does nothing for number 0). The
// schedule list itself is rebuilt.
void RepointHeldEntries(std::int32_t deleted) {
    QLineEdit* current = forms().form1->Text7[10];
    CurrentEntryNumber = NumberAfterDelete(current->text(), deleted);
    current->setText(QString::number(CurrentEntryNumber));
    QLabel* reported = forms().form8->Label4;
    reported->setText(QString::number(NumberAfterDelete(reported->text(), deleted)));
    RefreshSchedulePage();
}

// The first list row carrying the chosen entry's mark, or 0.
int MarkedListRow(const FlexGrid& list) {
    for (int row = 1; row < list.Rows(); ++row)
        if (list.CellBackColor(row, 1) == kEntryMark) return row;
    return 0;
}

// The record number in editor row 43 when it names a record of the entry file, else 0.
std::int32_t DeleteTarget(const FlexGrid& editor) {
    const double number = EditorNumber(editor, kRecordRow);
    OpenEntryDb();
    OpenFiles().Close(kEntryFileNumber);
    if (number < 1 || number > EntryCount || number != std::floor(number)) return 0;
    return static_cast<std::int32_t>(number);
}

}  // namespace

void Form7::Check3_MouseDown(int index) {
    try {
        PressEffect(Check3[index]);
        FlexGrid& editor = *VSFlexGrid3;
        if (!DatesAreValid(editor)) return;
        if (index == 1)
            AskQuestion({"現在表示されているデータを上書保存します。", "実行しますか?"});
        else
            AskQuestion({"現在表示されているデータを新規に保存します。", "注意：重複確認はしていません。", "実行しますか?"});
        if (LastAnswer == kAnswerNo) return;
        const int n = SaveRecordNumber(editor, index);
        if (n == 0) return;
        EntryBuffer = RecordFromEditor(editor);
        OpenEntryDb();
        WriteEntryRecord(n);
        OpenFiles().Close(kEntryFileNumber);
        FillResultsGrids();  // moves the saved entry's row to its place
        ReselectEntryRow = static_cast<std::int16_t>(FullGridRowOfRecord(n));
        ShowReselectedEntry();
        VSFlexGrid2->SetRowHeight(-1, 550);
        VSFlexGrid2->SetRowHeight(0, 350);
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub Check3_MouseDown :  7301   "), failure);
    }
}

void Form7::Check7_MouseDown() {
    try {
        PressEffect(Check7);
        if (MarkedListRow(*VSFlexGrid2) == 0) {
            Notify("削除するデータの行を選択してください。");
            return;
        }
        const std::int32_t target = DeleteTarget(*VSFlexGrid3);
        if (target == 0) {
            RefuseRecordNumber();
            return;
        }
        if (AskQuestion({"現在選択されているデータを削除します。", "削除すると元に戻せません。",
                         "また統計データの集計からも除外されます。", "本当に削除しますか？"}) == kAnswerNo)
            return;
        DeleteEntryRecord(target);
        LoadResultsGrids();
        RepointHeldEntries(target);
        if (VSFlexGrid2->Rows() > 1) VSFlexGrid2->SetRow(1);
        Notify("選択したデータを削除しました。");
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub Check7_MouseDown :  7701   "), failure);
    }
}

// Empties every editor row but the applicant number, flashing each shown one; No brings the
// texts back. Nothing is written.
void Form7::Check6_MouseDown() {
    PressEffect(Check6);
    FlexGrid& editor = *VSFlexGrid3;
    std::array<QString, kApplicantRow> kept;
    for (int row = 1; row < kApplicantRow; ++row) {
        kept[std::size_t(row)] = editor.Text(row, 1);
        editor.SetText(row, 1, QString());
        if (editor.RowHidden(row)) continue;
        editor.SetCellBackColor(row, 1, row, 1, kEntryMark);
        WaitSeconds(0.05);
        editor.SetCellBackColor(row, 1, row, 1, kWhite);
    }
    if (AskQuestion({"現在表示されているデータを消去しました。", "このまま修正保存をクリックするとこのレコードは削除されます。",
                     "いいえ　で元に戻ります。", "消去を実行しますか?"}) == kAnswerNo)
        for (int row = 1; row < kApplicantRow; ++row) editor.SetText(row, 1, kept[std::size_t(row)]);
}

}  // namespace tavelin
