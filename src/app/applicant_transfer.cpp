#include "app/applicant_transfer.h"

#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "app/forms.h"
#include "data/applicant_file.h"
#include "data/record_file.h"
#include "platform/numbers.h"

namespace tavelin {

void LoadApplicantIntoForm5(std::int32_t recordNumber) {
    OpenApplicantDb();
    if (ApplicantCount == 0)
        ClearApplicantRecord();
    else
        ReadApplicantRecord(RecordNumberOrFirst(recordNumber, ApplicantCount));
    Form5& screen = *forms().form5;
    const ApplicantRecord& r = ApplicantBuffer;
    for (int i = 1; i <= 7; ++i) {
        screen.Text2[i]->setText(QString::fromStdString(r.AddressLine[i]));
        screen.Text3[i]->setText(QString::fromStdString(SingleText(r.FSize[i])));
        screen.Text4[i]->setText(QString::fromStdString(SingleText(r.縦位置[i])));
        screen.Text5[i]->setText(QString::fromStdString(SingleText(r.横位置[i])));
    }
    // OpenApplicantDb opens the file again on every load, and it is closed here once the boxes are
    // filled.
    OpenFiles().Close(kApplicantFileNumber);
}

void LoadApplicantRecord(std::int32_t recordNumber) {
    LoadApplicantIntoForm5(recordNumber);
    forms().form1->Text8->setText(forms().form5->Text2[4]->text());
    BuildSenderBlock();
}

}  // namespace tavelin
