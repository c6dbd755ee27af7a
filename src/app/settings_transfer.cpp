#include "app/settings_transfer.h"

#include <algorithm>

#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "app/forms.h"
#include "app/shared_services.h"
#include "data/applicant_file.h"
#include "data/entry_file.h"
#include "data/settings_file.h"
#include "message_side/message_screen.h"
#include "message_side/saved_postcards.h"
#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace tavelin {

namespace {

const QString kReadLocation = QStringLiteral("Sub 設定int_読込 :  2129   ");
const QString kWriteLocation = QStringLiteral("Sub 設定int_書込 :  4317   ");

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The values as the file holds them. A line that cannot be read takes its default and is
// reported, the first one only (a file that cannot be read at all, every line); the file itself
// is left as it is, so the values of every other line stay in effect and are what the next
// write stores.
SettingsValues ReadSettingsFile() {
    if (IsMissing(SettingsFilePath())) WriteDefaultSettings();
    SettingsRead read;
    try {
        read = ParseSettingsFile(ReadWholeFile(SettingsFilePath()));
    } catch (const Failure& failure) {
        read = {DefaultSettings(), failure};
    }
    if (read.failure) ShowErrorReport(kReadLocation, *read.failure);
    read.values.CurrentEntryNumber = std::max(read.values.CurrentEntryNumber, 1);
    read.values.CurrentApplicantNumber = std::max(read.values.CurrentApplicantNumber, 1);
    return read.values;
}

void ShowSettings() {
    Form1& contest = *forms().form1;
    for (int i = 1; i <= 3; ++i) contest.Label24[i]->setText(Q(SiteButtonNames[i]));
    contest.Text7[10]->setText(QString::number(CurrentEntryNumber));
    contest.Text7[11]->setText(QString::number(CurrentApplicantNumber));
    forms().form5->Label1->setText(QString::number(CurrentApplicantNumber));
    forms().form2->Text2->setText(Q(ReplacementTerm));
    forms().form2->Label5->setText(Q(SelectedPostcardFile));
}

void LoadSelectedPostcard() {
    const std::string path = PostcardFolder() + SelectedPostcardFile;
    if (NamesSavedPostcard(SelectedPostcardFile) && !IsMissing(path))
        RT_LoadFile(Q(path));
    else
        forms().form2->RichTextBox1->SetText(QString());
}

std::int32_t RecordNumberShownIn(const QLineEdit* box) {
    return RoundToLong(NumericValue(box->text().toStdString()));
}

}  // namespace

void 設定int_読込() {
    try {
        SetSharedSettings(ReadSettingsFile());
        ShowSettings();
        LoadSelectedPostcard();
    } catch (const Failure& failure) {
        ShowErrorReport(kReadLocation, failure);
    }
}

bool 設定int_書込() {
    try {
        ReplacementTerm = forms().form2->Text2->text().toStdString();
        SelectedPostcardFile = forms().form2->Label5->text().toStdString();
        CurrentEntryNumber = RecordNumberShownIn(forms().form1->Text7[10]);
        CurrentApplicantNumber = RecordNumberShownIn(forms().form1->Text7[11]);
        HonorificSetting.assign(1, '2');  // the honorific setting every write stores
        WriteSettingsFile(SharedSettings());
        return true;
    } catch (const Failure& failure) {
        ShowErrorReport(kWriteLocation, failure);
        return false;
    }
}

}  // namespace tavelin
