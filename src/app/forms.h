// The one registry through which modules reach the program's screens.
#pragma once

namespace tavelin {

// These classes are declared only by name, so the registry can hold pointers to them without
// including each screen's header.
class MDIForm1;
class Form1;
class Form2;
class Form4;
class Form5;
class Form6;
class Form7;
class Form8;
class Form90;
class Form91;
class Form92;
class Form93;
class Form94;
class Form95;
class Form97;

// Every pointer starts null. Program fills the pointers when it builds the screens. ShowMouseHelp
// and ShowGuidance test their pointer for null before using it.
struct Forms {
    MDIForm1* mdiForm1 = nullptr;
    Form1* form1 = nullptr;
    Form2* form2 = nullptr;
    Form4* form4 = nullptr;
    Form5* form5 = nullptr;
    Form6* form6 = nullptr;
    Form7* form7 = nullptr;
    Form8* form8 = nullptr;
    Form90* form90 = nullptr;
    Form91* form91 = nullptr;
    Form92* form92 = nullptr;
    Form93* form93 = nullptr;
    Form94* form94 = nullptr;
    Form95* form95 = nullptr;
    Form97* form97 = nullptr;
};

Forms& forms();

}  // namespace tavelin
