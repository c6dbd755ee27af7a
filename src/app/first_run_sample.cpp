/*
 * Creates the practice data for the first run. サンプル生成 fills the contest screen with a sample
 * contest, the standard layout and a pasted text, then saves it as entry 1 through
 * SaveEntryRecord. CreateSampleApplicant writes one sample applicant straight into record 1, and
 * only when the applicant file is empty.
 */
#include "app/first_run_sample.h"

#include <QDate>

#include "address_side/contest_screen.h"
#include "app/entry_transfer.h"
#include "app/forms.h"
#include "app/shared_services.h"
#include "data/applicant_file.h"
#include "data/entry_file.h"
#include "platform/colours.h"
#include "platform/date_text.h"
#include "platform/file_table.h"
#include "platform/message_box.h"

namespace tavelin {

namespace {

const QString kSamplePastedTerms = QStringLiteral(
    "〒000-0000 サンプル郵便局私書箱1号 夏野菜サンプルキャンペーン事務局 「夏野菜サンプルキャンペーン」係");

// The sample contest in the contest fields 1 to 9; dates count from today.
void FillSampleContest(Form1* form1) {
    const QDate today = QDate::currentDate();
    // Element 0 is empty so that each index matches its field number. The three dates fall 1, 7
    // and 14 days after today.
    const QString fields[] = {
        QString(),
        QStringLiteral("キャベツ"),
        DateText(today.addDays(1)),
        DateText(today.addDays(7)),
        DateText(today.addDays(14)),
        QStringLiteral("未"),
        QStringLiteral("5100"),
        QStringLiteral("63"),
        QStringLiteral("野菜キャンペーン"),
        QStringLiteral("https://www.example.com/natsuyasai-campaign/"),
    };
    for (int i = 1; i <= 9; ++i) form1->Text7[i]->setText(fields[i]);
}

void FillStandardLayout(Form1* form1) {
    for (int i = 1; i <= 7; ++i) {
        form1->Text3[i]->setText(QString::number(DefaultFontSize));
        form1->Text4[i]->setText(QString::number(10 + i));
        form1->Text5[i]->setText(QStringLiteral("5"));
        SetBackColor(form1->Text2[i], QColor(255, 255, 255));
        SetBackColor(form1->Text3[i], QColor(240, 240, 240));
    }
}

}  // namespace

void サンプル生成() {
    try {
        MessageLines[1] = QStringLiteral("初回起動時に操作手順の練習用として");
        MessageLines[2] = QStringLiteral("宛先応募内容 と 応募者のサンプルデータを");
        MessageLines[3] = QStringLiteral("各１件　保存します。");
        MessageLines[4] = QStringLiteral("*");
        // The box offers only OK, so the samples are made whatever is clicked.
        LastAnswer = ShowMessageBox(BuildMessageText(), MessageButtons::Ok, MessageIcon::Information);
        Form1* form1 = forms().form1;
        FillSampleContest(form1);
        FillStandardLayout(form1);
        form1->Text1->setPlainText(kSamplePastedTerms);
        form1->Text7[10]->setText(QStringLiteral("1"));
        form1->Text7[11]->setText(QStringLiteral("1"));
        // With an empty entry file, 1 equals EntryCount + 1, so the record is appended with the
        // Default layout arrays instead of the values set above. If entries already exist, record
        // 1 is overwritten with the screen's layout.
        SaveEntryRecord(1);
    } catch (const Failure& failure) {
        // Only a Failure is reported here; any other exception leaves the function.
        ShowErrorReport(QStringLiteral("Sub サンプル生成 : 1124  "), failure);
    }
}

void CreateSampleApplicant() {
    OpenApplicantDb();
    // If any applicant exists, nothing is written and the file is just closed.
    if (ApplicantCount != 0) {
        OpenFiles().Close(kApplicantFileNumber);
        return;
    }
    ClearApplicantRecord();
    // lines[0] is a placeholder; the loop starts at 1 and never reads it.
    const char* lines[] = {nullptr,        "000-0000",   "サンプル県見本市", "見本町1-2-3",
                           "見本花子",     "0000000000", "00000000000",     "hanako.mihon@example.jp"};
    for (int i = 1; i <= 7; ++i) {
        ApplicantBuffer.AddressLine[i] = lines[i];
        ApplicantBuffer.FSize[i] = static_cast<float>(DefaultFontSize);
        // The sample lines get vertical values 20 to 26 and an indent of 15.
        ApplicantBuffer.縦位置[i] = static_cast<float>(19 + i);
        ApplicantBuffer.横位置[i] = 15;
    }
    ApplicantBuffer.自分Rec = 1;
    ApplicantBuffer.RecordEnd = {'\r', '\n'};
    WriteApplicantRecord(1);
    OpenFiles().Close(kApplicantFileNumber);
}

}  // namespace tavelin
