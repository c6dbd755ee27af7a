/*
 * Adds the win-report panel to Form8 and builds the mail draft it hands on. Check2_MouseDown finds
 * the first list row marked won and not yet reported and asks the user about it. PrepareWinReport
 * then loads that entry and its applicant, fills the nine-row form grid VSFlexGrid3 and stores the
 * record number in the hidden Label4. Check1_MouseDown reads Label4, marks the record reported
 * with today's date, sets 済 in the list, and opens a mailto draft built from the form.
 * Frame1_MouseDown and Frame1_MouseMove share the grab point in WinReportDragX/Y so the panel can
 * be dragged.
 */
#include "schedule/win_report.h"

#include <QDate>
#include <QUrl>

#include "app/shared_services.h"
#include "data/applicant_file.h"
#include "data/entry_file.h"
#include "platform/date_text.h"
#include "platform/desktop.h"
#include "platform/message_box.h"
#include "platform/mouse_events.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "schedule/schedule_common.h"
#include "schedule/schedule_list.h"
#include "schedule/schedule_screen.h"

namespace tavelin {

const QString WinReportRecipient = QStringLiteral(TAVELIN_WIN_REPORT_RECIPIENT);

namespace {

// Row r of the form grid always pairs kFormLabels[r] with values[r] in PrepareWinReport.
constexpr int kFormRows = 9;
const char* const kFormLabels[kFormRows] = {
    "ニックネーム", "メールアドレス (非公開)", "当選された懸賞のタイトル", "当選された景品の内容", "当選発表日",
    "想定金額(円)", "応募経費(円)",            "当選された感想",           "応募の際に気を付けた点"};

// CR LF, already percent-encoded, so it passes through the mailto body as a line break.
const QString kLineBreak = QStringLiteral("%0D%0A");

// QUrl::toPercentEncoding encodes the UTF-8 bytes, so the result is plain ASCII and can be read as
// Latin-1 without loss.
QString Encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// Row 0 is the header and is never tested, so a return of 0 safely means no row matched.
int FirstUnreportedWin(const FlexGrid& list) {
    for (int row = 1; row < list.Rows(); ++row)
        if (list.Text(row, 5) == QStringLiteral("当選") && list.Text(row, 6) == QStringLiteral("未")) return row;
    return 0;
}

}  // namespace

// Only the subject text is encoded here; the address and the "?subject=" parts are left as they
// are.
QString WinReportSubject(const QString& prize) { return Encoded(QStringLiteral("当選しました。 景品：") + prize); }

// Each row becomes "■label:      value", encoded and ended with an encoded CR LF; values.value(r)
// gives an empty text if values is shorter than labels.
QString WinReportBody(const QStringList& labels, const QStringList& values) {
    QString body;
    for (int r = 0; r < labels.size(); ++r)
        body += Encoded(QStringLiteral("■") + labels[r] + QStringLiteral(":      ") + values.value(r)) + kLineBreak;
    // An empty line separates the form rows from the closing lines.
    body += kLineBreak;
    body += Encoded(QStringLiteral("この度はご協力いただきまして誠にありがとうございました｡")) + kLineBreak;
    body += Encoded(QStringLiteral("今後ともよろしくお願い申し上げます｡")) + kLineBreak;
    body += Encoded(QStringLiteral("株式会社Velmora")) + kLineBreak;
    return body;
}

// Nothing is encoded here, so subject and body must already be percent-encoded.
void OpenMailDraft(const QString& recipient, const QString& subject, const QString& body) {
    OpenMailTo(QStringLiteral("mailto:") + recipient + QStringLiteral("?subject=") + subject + QStringLiteral("&body=") +
               body);
}

void Form8::CreateWinReportPanel() {
    Frame1 = new QFrame(this);
    Frame1->setGeometry(TwipsRect(6600, 2670, 7515, 4125));
    Frame1->setAutoFillBackground(true);
    Frame1->hide();
    Shape3 = new QFrame(Frame1);
    Shape3->setFrameShape(QFrame::Box);
    // Mouse events on the border shape pass through to Frame1, so a drag can start anywhere on the
    // panel.
    Shape3->setAttribute(Qt::WA_TransparentForMouseEvents);
    VSFlexGrid3 = new FlexGrid(Frame1);
    VSFlexGrid3->setGeometry(TwipsRect(120, 120, 7275, 3300));
    Check1 = new CheckButton(QStringLiteral("メールに転送"), Frame1);
    Check1->setGeometry(TwipsRect(4560, 3540, 1560, 420));
    Check3 = new CheckButton(QStringLiteral("戻る"), Frame1);
    Check3->setGeometry(TwipsRect(6240, 3540, 1155, 420));
    // Hidden; it only carries the record number from PrepareWinReport to Check1_MouseDown.
    Label4 = new QLabel(Frame1);
    Label4->hide();
    // Check2 is not created here, so it must exist before this runs.
    connect(Check2, &CheckButton::mouseDown, this, &Form8::Check2_MouseDown);
    connect(Check1, &CheckButton::mouseDown, this, &Form8::Check1_MouseDown);
    connect(Check3, &CheckButton::mouseDown, this, &Form8::Check3_MouseDown);
    connect(MouseEvents::Of(Frame1), &MouseEvents::mouseDown, this, &Form8::Frame1_MouseDown);
    connect(MouseEvents::Of(Frame1), &MouseEvents::mouseMove, this, &Form8::Frame1_MouseMove);
}

void Form8::Check2_MouseDown() {
    PressEffect(Check2);
    const int row = FirstUnreportedWin(*VSFlexGrid1);
    // No won and unreported row: the message explains how clicking a result cell cycles its value.
    if (row == 0) {
        ShowMessageLines({QStringLiteral("未連絡の当選データがありません。　当選結果のセルをクリックで"),
                  QStringLiteral("未→当選→落選に切り替わります。")},
                 MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    const int answer =
        ShowMessageLines({VSFlexGrid1->Text(row, 1) + QStringLiteral("の当選おめでとうございます。"),
                  QStringLiteral("弊社ホームページに掲載させて頂きたいので"),
                  QStringLiteral("当選結果を　株式会社Velmora に連絡していただけませんか？"),
                  QStringLiteral("はい　でメール転送の準備をします。"),
                  QStringLiteral("個人情報が掲載されることはありません。\r当選連絡をSkipにするとこのコメントは表示されません。")},
                 MessageButtons::YesNo, MessageIcon::Question);
    // Any answer other than No goes on to prepare the report.
    if (answer != kAnswerNo) PrepareWinReport(row);
}

void Form8::LayOutReportForm() {
    FlexGrid& form = *VSFlexGrid3;
    form.Clear();
    form.SetRows(kFormRows);
    form.SetCols(2);
    form.SetFixedRows(0);
    // Column 0 holds the fixed labels; column 1 holds the values, and the user can edit them by
    // keyboard or mouse.
    form.SetFixedCols(1);
    form.SetColWidth(0, 2200);
    form.SetColAlignment(0, FlexAlign::RightCenter);
    form.SetColAlignment(1, FlexAlign::LeftCenter);
    form.SetBackColor(QColor(255, 255, 255));
    form.SetExtendLastCol(true);
    form.SetRowHeight(-1, 300);
    // Rows 7 and 8 are the two free-text rows (impressions and points of care), so they are made
    // taller.
    form.SetRowHeight(7, 500);
    form.SetRowHeight(8, 500);
    form.SetGridColor(QColor(0, 0, 192));
    form.SetGridColorFixed(QColor(0, 0, 192));
    form.SetHighLight(FlexHighLight::Never);
    form.SetEditable(FlexEdit::KeyboardMouse);
    for (int r = 0; r < kFormRows; ++r) form.SetText(r, 0, QString::fromUtf8(kFormLabels[r]));
}

void Form8::PrepareWinReport(int row) {
    // Column 7 holds the date of an earlier report; if it parses as a date, the user must agree
    // before a repeat, and No returns.
    const QString reported = VSFlexGrid1->Text(row, 7);
    if (ParseDateText(reported) &&
        ShowMessageLines({QStringLiteral("このデータは　") + reported + QStringLiteral(" に当選連絡をメールに"),
                  QStringLiteral("転送しています。"), QStringLiteral("もう一度実行しますか?")},
                 MessageButtons::YesNo, MessageIcon::Question) == kAnswerNo)
        return;
    try {
        // A record number of 0 means the row has no stored entry.
        const int n = RowRecordNumber(*VSFlexGrid1, row);
        if (n == 0) return;
        OpenEntryDb();
        ReadEntryRecord(n);
        // The entry file is closed and its buffer copied before the applicant file is opened.
        OpenFiles().Close(kEntryFileNumber);
        const EntryRecord entry = EntryBuffer;
        QString nickname, address;
        OpenApplicantDb();
        // An applicant number outside 1 to ApplicantCount leaves the nickname and address empty
        // rather than reading a wrong record.
        if (entry.応募者DB_Rec >= 1 && entry.応募者DB_Rec <= ApplicantCount) {
            ReadApplicantRecord(entry.応募者DB_Rec);
            nickname = RecordText(ApplicantBuffer.AddressLine[4]);
            address = RecordText(ApplicantBuffer.AddressLine[7]);
        }
        OpenFiles().Close(kApplicantFileNumber);

        // Sized after the frame so the box shape sits Px(10) inside every edge.
        Shape3->setGeometry(QRect(QPoint(0, 0), Frame1->size()).adjusted(Px(10), Px(10), -Px(10), -Px(10)));
        Frame1->show();
        Frame1->raise();
        Label4->setText(QString::number(n));
        LayOutReportForm();
        // The last two values are prompts for the user to type over before sending.
        const QString values[kFormRows] = {nickname,
                                           address,
                                           RecordText(entry.募集URL),
                                           RecordText(entry.懸賞名懸賞),
                                           RecordText(entry.当選発表日),
                                           RecordText(entry.想定金額),
                                           RecordText(entry.応募経費),
                                           QStringLiteral("記入をお願いします。"),
                                           QStringLiteral("記入をお願いします。")};
        for (int r = 0; r < kFormRows; ++r) VSFlexGrid3->SetText(r, 1, values[r]);
    } catch (const Failure& failure) {
        // Any Failure from the file reads is reported under the method name, and the panel may
        // stay partly filled.
        ShowErrorReport(QStringLiteral("Sub PrepareWinReport :  "), failure);
    }
}

void Form8::Check1_MouseDown() {
    // A value below 1, such as before any report was prepared, returns without touching the file.
    const int n = static_cast<int>(NumericValue(Label4->text().toStdString()));
    if (n < 1) return;
    try {
        OpenEntryDb();
        // A stale number beyond EntryCount closes the file and does nothing.
        if (n > EntryCount) {
            OpenFiles().Close(kEntryFileNumber);
            return;
        }
        ReadEntryRecord(n);
        const QString prize = RecordText(EntryBuffer.懸賞名懸賞);
        // The record is marked reported and saved before the mail program opens, so it counts as
        // reported even if the draft is never sent.
        EntryBuffer.当選連絡 = "済";
        EntryBuffer.当選連絡日 = DateText(QDate::currentDate()).toStdString();
        WriteEntryRecord(n);
        OpenFiles().Close(kEntryFileNumber);
        const QString number = QString::number(n);
        // Every list row whose column 8 holds this record number gets 済 in column 6, so
        // FirstUnreportedWin skips it from then on.
        for (int row = 1; row < VSFlexGrid1->Rows(); ++row)
            if (VSFlexGrid1->TextIs(row, 8, number)) VSFlexGrid1->SetText(row, 6, QStringLiteral("済"));
        QStringList labels, values;
        for (int r = 0; r < kFormRows; ++r) {
            labels << VSFlexGrid3->Text(r, 0);
            values << VSFlexGrid3->Text(r, 1);
        }
        // The subject uses the prize from the file, not the edited form; the body uses the form's
        // current text.
        OpenMailDraft(WinReportRecipient, WinReportSubject(prize), WinReportBody(labels, values));
    } catch (const Failure& failure) {
        ShowErrorReport(QStringLiteral("Sub Check1_MouseDown :  "), failure);
    }
    // Runs after the try block, so the press effect also shows after a failure.
    PressEffect(Check1);
}

void Form8::Check3_MouseDown() {
    Frame1->hide();
    PressEffect(Check3);
}

void Form8::Frame1_MouseDown(int button, int, double x, double y) {
    // Only button 1 sets the grab point; other buttons leave the earlier one.
    if (button != 1) return;
    WinReportDragX = x;
    WinReportDragY = y;
}

void Form8::Frame1_MouseMove(int button, int, double x, double y) {
    // Tests button as a bit mask. The pointer keeps its place within the moving frame, so the
    // offset from the fixed grab point stays correct without updating it.
    if (!(button & 1)) return;
    Frame1->move(Frame1->pos() + QPoint(Px(x - WinReportDragX), Px(y - WinReportDragY)));
}

}  // namespace tavelin
