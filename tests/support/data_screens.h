// The screens the record and settings transfers fill and read, registered for one test, over
// a fresh program folder and with message boxes recorded instead of shown.
#pragma once

#include <memory>

#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "app/forms.h"
#include "message_side/message_screen.h"
#include "platform/message_box.h"
#include "support/temp_program_folder.h"

namespace tavelin {

class DataScreens {
public:
    DataScreens() {
        forms().form1 = form1.get();
        forms().form2 = form2.get();
        forms().form5 = form5.get();
    }
    ~DataScreens() { forms().form1 = nullptr, forms().form2 = nullptr, forms().form5 = nullptr; }

    TempProgramFolder folder;
    MessageBoxRecorder boxes;
    std::unique_ptr<Form1> form1 = std::make_unique<Form1>();
    std::unique_ptr<Form2> form2 = std::make_unique<Form2>();
    std::unique_ptr<Form5> form5 = std::make_unique<Form5>();
};

}  // namespace tavelin
