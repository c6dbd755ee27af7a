#include "app/program.h"

#include <QMdiSubWindow>
#include <new>

#include "address_side/address_preview.h"
#include "address_side/applicant_list_screen.h"
#include "address_side/contest_screen.h"
#include "address_side/entry_list_screen.h"
#include "address_side/sender_screen.h"
#include "address_side/site_button_dialog.h"
#include "app/app_state.h"
#include "app/application.h"
#include "app/main_window.h"
#include "app/splash.h"
#include "app/startup.h"
#include "info/info_screen.h"
#include "info/tips_screen.h"
#include "message_side/font_loader.h"
#include "message_side/message_screen.h"
#include "message_side/template_editor.h"
#include "platform/failure.h"
#include "platform/message_box.h"
#include "schedule/results_screen.h"
#include "schedule/schedule_screen.h"
#include "schedule/statistics_screen.h"

namespace tavelin {

namespace {

Program* runningProgram = nullptr;

// A page: a child window of the main window, hidden until the menu shows it.
template <class Page>
Page* AddPage(MDIForm1& main) {
    auto* page = new Page;
    QMdiSubWindow* sub = main.mdiArea->addSubWindow(page, Qt::FramelessWindowHint);
    sub->hide();
    return page;
}

// A failure that ends the start-up, shown as the system shows a run-time error.
void ShowStartUpFailure(const Failure& failure) {
    ShowMessageBox(QStringLiteral("実行時エラー '%1':\r\r%2").arg(failure.number()).arg(QString::fromStdString(failure.description())),
                   MessageButtons::Ok, MessageIcon::Critical);
}

// The start-up sequence; false when the program must end. Memory running out ends it as any
// other failure does, with its run-time error shown, rather than aborting the program.
bool RunStartUp() {
    try {
        StartUp();
        return true;
    } catch (const ProgramEnd&) {
        return false;
    } catch (const Failure& failure) {
        ShowStartUpFailure(failure);
        return false;
    } catch (const std::bad_alloc&) {
        ShowStartUpFailure(Failure(kOutOfMemory));
        return false;
    }
}

}  // namespace

Program* RunningProgram() { return runningProgram; }

Program::Program() : previous_(forms()), previousProgram_(runningProgram), main_(std::make_unique<MDIForm1>()) {
    runningProgram = this;
    Forms& f = forms();
    f = Forms{};
    MDIForm1& m = *main_;
    f.mdiForm1 = &m;
    f.form1 = AddPage<Form1>(m);
    f.form2 = AddPage<Form2>(m);
    f.form6 = AddPage<Form6>(m);
    f.form7 = AddPage<Form7>(m);
    f.form8 = AddPage<Form8>(m);
    f.form91 = AddPage<Form91>(m);
    f.form92 = AddPage<Form92>(m);
    f.form93 = AddPage<Form93>(m);
    f.form94 = AddPage<Form94>(m);
    f.form4 = new Form4(&m);
    f.form5 = new Form5(&m);
    f.form90 = new Form90(&m);
    f.form95 = new Form95(&m);
    f.form97 = new Form97(&m);
}

Program::~Program() {
    main_.reset();
    forms() = previous_;
    runningProgram = previousProgram_;
}

bool Program::Load() {
    main_->loading = true;
    const bool started = RunStartUp();
    main_->loading = false;
    if (!started) return false;
    StartingUp = 0;
    // The start-up is complete: a preview that cannot be composed is reported, and the program
    // runs on rather than failing at every start.
    try {
        ComposeAddressPreview();
    } catch (...) {
        ReportUnhandledFailure(std::current_exception());
    }
    return true;
}

}  // namespace tavelin
