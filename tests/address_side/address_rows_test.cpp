// The rows of the seven address lines after the start-up has laid them out.
#include <gtest/gtest.h>

#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "app/forms.h"
#include "platform/twips.h"
#include "support/program_fixture.h"

namespace tavelin {
namespace {

// Checks rows 2 to 7 against row 1: the control at index step*(i-1)+first must share its x and sit
// pitch*(i-1) twips lower. Example: step 2, first 2 checks indices 4, 6, …, 12 against index 2.
template <class Control, std::size_t N>
void ExpectRows(const std::array<Control*, N>& rows, double pitch, int step = 1, int first = 1) {
    for (int i = 2; i <= 7; ++i) {
        const QWidget* row = rows[step * (i - 1) + first];
        EXPECT_EQ(row->x(), rows[first]->x()) << i;
        EXPECT_EQ(row->y(), rows[first]->y() + Px(pitch * (i - 1))) << i;
    }
}

TEST(AddressRows, RowsStandAtTheirPitchAndTheSizeButtonsTakeTheFirstOnesWidth) {
    ProgramFixture fixture;
    ASSERT_TRUE(fixture.Start());
    const Form1& form1 = *forms().form1;
    ExpectRows(form1.Label3, 540);
    ExpectRows(form1.Text3, 540);
    // Command1 holds two buttons per row at alternating indices, so the odd and even series are
    // checked separately.
    ExpectRows(form1.Command1, 540, 2, 1);
    ExpectRows(form1.Command1, 540, 2, 2);
    const Form5& form5 = *forms().form5;
    ExpectRows(form5.Label2, 390);
    ExpectRows(form5.Text2, 390);
    ExpectRows(form5.Command1, 390, 2, 2);
    // All 14 buttons of form5 must have the first one's width.
    for (int i = 2; i <= 14; ++i) EXPECT_EQ(form5.Command1[i]->width(), form5.Command1[1]->width());
}

}  // namespace
}  // namespace tavelin
