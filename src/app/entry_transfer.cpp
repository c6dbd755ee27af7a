/*
 * Copies one contest entry between the contest screen Form1 and the entry file, through
 * EntryBuffer. Saving opens the file, checks the number and fills the buffer from the address
 * lines, layout boxes, paste area and contest fields. It then writes the record and shows the
 * stored record numbers in fields 10 and 11. Loading reads the record, closes the file, then fills
 * the same boxes.
 */
#include "app/entry_transfer.h"

#include <QDate>

#include "address_side/contest_screen.h"
#include "app/forms.h"
#include "data/applicant_file.h"
#include "data/entry_file.h"
#include "data/record_file.h"
#include "message_side/message_screen.h"
#include "platform/date_text.h"
#include "platform/failure.h"
#include "platform/file_table.h"
#include "platform/numbers.h"

namespace tavelin {

namespace {

std::string TextOf(const QLineEdit* box) { return box->text().toStdString(); }

float SingleOf(const QLineEdit* box) { return ToSingle(ToNumber(TextOf(box))); }

void Show(QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); }

// The paste area holds line breaks as LF; the record keeps them as CR LF.
std::string PasteAreaText(const QPlainTextEdit* area) {
    return area->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

void ShowPasteArea(QPlainTextEdit* area, const std::string& stored) {
    const QString text = QString::fromStdString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The text is set only when it differs, because setPlainText resets the cursor and the undo
    // history.
    if (area->toPlainText() != text) area->setPlainText(text);
}

// "〒番号" is removed before "〒"; the other order would leave "番号" behind.
void RemovePostalMarks(QLineEdit* line1) {
    QString text = line1->text();
    for (const QString& mark : {QStringLiteral("〒番号"), QStringLiteral("〒"), QStringLiteral("郵便番号")})
        text.remove(mark);
    line1->setText(text);
}

}  // namespace

void SaveEntryRecord(std::int32_t recordNumber) {
    Form1& screen = *forms().form1;
    OpenEntryDb();
    // The number is checked before the buffer is cleared. With 5 records, 1 to 5 overwrite, 6
    // appends, and 0 or 7 throw.
    if (recordNumber < 1 || recordNumber > EntryCount + 1) throw Failure(kBadRecordNumber);
    ClearEntryRecord();
    EntryRecord& r = EntryBuffer;
    for (int i = 1; i <= 7; ++i) r.AddressLine[i] = TextOf(screen.Text2[i]);
    RemovePostalMarks(screen.Text2[1]);
    const bool appended = recordNumber == EntryCount + 1;
    for (int i = 1; i <= 7; ++i) {
        // An appended record takes the Default arrays, not the screen's boxes, for all three
        // layout values.
        r.FSize[i] = appended ? DefaultAddresseeSize[i] : SingleOf(screen.Text3[i]);
        r.縦位置[i] = appended ? DefaultAddresseeVertical[i] : SingleOf(screen.Text4[i]);
        r.横位置[i] = appended ? DefaultAddresseeHorizontal[i] : SingleOf(screen.Text5[i]);
    }
    r.募集要項コピー = PasteAreaText(screen.Text1);
    r.懸賞名懸賞 = TextOf(screen.Text7[1]);
    r.応募日 = FormatAsDate(screen.Text7[2]->text()).toStdString();
    r.応募締切日 = FormatAsDate(screen.Text7[3]->text()).toStdString();
    r.当選発表日 = FormatAsDate(screen.Text7[4]->text()).toStdString();
    r.当選結果 = TextOf(screen.Text7[5]);
    r.想定金額 = TextOf(screen.Text7[6]);
    r.応募経費 = TextOf(screen.Text7[7]);
    r.備考 = TextOf(screen.Text7[8]);
    r.募集URL = TextOf(screen.Text7[9]);
    r.応募内容rtf = forms().form2->Label5->text().toStdString();
    r.保存年月日 = DateText(QDate::currentDate()).toStdString();
    r.当選連絡 = "未";
    r.当選連絡日.clear();
    // The applicant number is read from field 11 and rounded to a whole number.
    CurrentApplicantNumber = RoundToLong(ToNumber(TextOf(screen.Text7[11])));
    r.自分_Rec = recordNumber;
    r.応募者DB_Rec = CurrentApplicantNumber;
    WriteEntryRecord(recordNumber);
    // The current numbers are taken from the written buffer, which the screen's fields 10 and 11
    // then echo.
    CurrentEntryNumber = r.自分_Rec;
    CurrentApplicantNumber = r.応募者DB_Rec;
    screen.Text7[10]->setText(QString::number(r.自分_Rec));
    screen.Text7[11]->setText(QString::number(r.応募者DB_Rec));
    OpenFiles().Close(kEntryFileNumber);
}

void LoadEntryRecord(std::int32_t recordNumber) {
    OpenEntryDb();
    // With an empty file, the buffer is reset to a default-constructed record and that is what is
    // shown.
    if (EntryCount == 0)
        EntryBuffer = EntryRecord{};
    else
        ReadEntryRecord(RecordNumberOrFirst(recordNumber, EntryCount));
    OpenFiles().Close(kEntryFileNumber);

    Form1& screen = *forms().form1;
    const EntryRecord& r = EntryBuffer;
    for (int i = 1; i <= 7; ++i) {
        Show(screen.Text2[i], r.AddressLine[i]);
        Show(screen.Text3[i], SingleText(r.FSize[i]));
        Show(screen.Text4[i], SingleText(r.縦位置[i]));
        Show(screen.Text5[i], SingleText(r.横位置[i]));
    }
    ShowPasteArea(screen.Text1, r.募集要項コピー);
    // The pointers list the contest fields in the same order SaveEntryRecord stores them from
    // fields 1 to 9.
    const std::string* contest[] = {&r.懸賞名懸賞, &r.応募日, &r.応募締切日, &r.当選発表日, &r.当選結果,
                                    &r.想定金額,   &r.応募経費, &r.備考,     &r.募集URL};
    for (int i = 1; i <= 9; ++i) Show(screen.Text7[i], *contest[i - 1]);
    screen.Text7[10]->setText(QString::number(r.自分_Rec));
    screen.Text7[11]->setText(QString::number(r.応募者DB_Rec));
}

}  // namespace tavelin
