// Failures that no handler reports reach the event loop's safety net, and absurd layout values
// in the data files neither stop the start-up nor exhaust memory.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "address_side/address_preview.h"
#include "address_side/contest_screen.h"
#include "app/forms.h"
#include "data/entry_record.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "support/program_fixture.h"

namespace tavelin {
namespace {

TEST(UnhandledFailure, ANumberTooLargeTypedIntoASizeBoxIsReportedAndTheProgramGoesOn) {
    ProgramFixture fixture;
    ASSERT_TRUE(fixture.Start());
    fixture.boxes.Clear();
    QLineEdit* size = forms().form1->Text3[1];
    QApplication::clipboard()->setText(QStringLiteral("1e999"));
    size->setFocus();
    size->selectAll();
    QTest::keyClick(size, Qt::Key_V, Qt::ControlModifier);  // pasted, through the event loop
    ASSERT_FALSE(fixture.boxes.shown().empty());
    EXPECT_EQ(fixture.boxes.shown().back().title, QStringLiteral("エラー発生表示"));
    EXPECT_TRUE(fixture.boxes.shown().back().text.contains(QStringLiteral("　エラー番号： 6")));
}

TEST(UnhandledFailure, AnAbsurdIndentInTheEntryFileCapsTheSpacesAndTheProgramStarts) {
    EXPECT_EQ(IndentSpaces(-3), 0);
    EXPECT_EQ(IndentSpaces(2.5), 2);
    EXPECT_EQ(IndentSpaces(1e10), kMostIndentSpaces);
    ProgramFixture fixture;
    EntryRecord entry;
    entry.AddressLine[1] = "ABC";
    entry.FSize[1] = 10;
    entry.横位置[1] = 1e10f;
    MakeFolders(DataFolder());
    WriteFileAtomically(DataFolder() + "応募実績DB.dat", EncodeEntryRecord(entry));
    ASSERT_TRUE(fixture.Start());
    EXPECT_TRUE(forms().form1->RichTextBox1->Text().contains(QString(kMostIndentSpaces, QChar(0x3000)) + "ABC"));
}

}  // namespace
}  // namespace tavelin
