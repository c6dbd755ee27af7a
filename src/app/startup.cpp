#include "app/startup.h"

#include <QDate>
#include <QMdiArea>
#include <algorithm>
#include <iterator>
#include <memory>

#include "address_side/contest_screen.h"
#include "address_side/entry_list_screen.h"
#include "app/app_state.h"
#include "app/first_run_sample.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "app/screen_init.h"
#include "app/shared_services.h"
#include "app/splash.h"
#include "address_side/layout_undo.h"
#include "address_side/applicant_list_screen.h"
#include "address_side/small_calendars.h"
#include "app/applicant_transfer.h"
#include "app/entry_transfer.h"
#include "app/program.h"
#include "data/applicant_file.h"
#include "data/entry_copy.h"
#include "data/entry_delete.h"
#include "data/settings_file.h"
#include "data/entry_file.h"
#include "schedule/schedule_calendar.h"
#include "schedule/schedule_list.h"
#include "schedule/today_events.h"
#include "schedule/results_screen.h"
#include "address_side/sender_screen.h"
#include "data/holiday_table.h"
#include "info/info_screen.h"
#include "message_side/comment_templates.h"
#include "message_side/font_list.h"
#include "message_side/message_screen.h"
#include "platform/atomic_file.h"
#include "platform/cut_sets.h"
#include "platform/file_table.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/single_instance.h"
#include "platform/temp_sweep.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace tavelin {

namespace {

std::function<void(const QString&)> progressObserver;

Form97* Splash() { return forms().form97; }

// The hidden controls of the developer machine.
void ShowDeveloperControls() {
    const Forms& f = forms();
    for (QWidget* control : std::initializer_list<QWidget*>{f.form1->Frame6, f.form5->Frame1, f.form6->Command7,
                                                            f.form7->Command4, f.form7->Command5, f.form7->Command8,
                                                            f.form93->Frame2})
        control->setVisible(true);
}

void CentreSplashOnMainWindow() {
    const QRect main = forms().mdiForm1->frameGeometry();
    Form97* splash = Splash();
    splash->move(main.left() + (main.width() - splash->width()) / 2,
                 main.top() + (main.height() - splash->height()) / 2);
    splash->show();
}

// Step 10: the sample entry and applicant of a first run.
void CreateFirstRunData() {
    ShowStartupProgress(QStringLiteral("初回のみ、サンプルデータを読み込んでいます。"));
    サンプル生成();
    CreateSampleApplicant();
    forms().form2->RichTextBox1->SetText(QString());
    SelectedAddresseeLine = 1;
    SelectedSenderLine = 1;
    forms().form1->Text7[10]->setText(QStringLiteral("1"));
    forms().form1->Text7[11]->setText(QStringLiteral("1"));
    CurrentEntryNumber = 1;
    CurrentApplicantNumber = 1;
}

// Steps 17 to 18: the contest screen with its three small calendars on this month.
void ShowContestScreen() {
    Form1* form1 = forms().form1;
    ShowPage(form1);
    form1->Frame8->hide();
    const QSize frame = form1->MyFrame->size();
    form1->Shape2->setGeometry(Px(10), Px(10), frame.width() - Px(20), frame.height() - Px(20));
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyy/MM"));
    for (int k = 1; k <= 3; ++k) {
        form1->Label9[k]->setText(month);
        DrawMonthCalendar(k);
    }
}

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The sets the program writes in the data folder: the entry and applicant files of a sample load.
bool IsDataSet(const std::vector<std::string>& names) {
    return names == std::vector<std::string>{FileName(EntryFilePath()), FileName(ApplicantFilePath())};
}

// The sets the program writes among the saved message sides: a side's .rtf, then its .txt.
bool IsSavedSide(const std::vector<std::string>& names) {
    return names.size() == 2 && NamesSavedPostcard(names[0]) && names[1] == names[0].substr(0, names[0].size() - 4) + ".txt";
}

// The files the program rewrites in the data folder, beside which an earlier run may have left
// temp files: the data files, and the files they link to.
bool WrittenInDataFolder(std::string_view name) {
    const std::string rewritten[] = {EntryFilePath(), EntryScratchPath(), ApplicantFilePath(),
                                     SettingsFilePath(), FontListPath(), TemplateFilePath()};
    return std::any_of(std::begin(rewritten), std::end(rewritten), [&](const std::string& path) { return FileName(path) == name; });
}

// The saved message sides, which may have any name ending in .rtf or .txt.
bool WrittenAmongSavedSides(std::string_view name) { return name.ends_with(".rtf") || name.ends_with(".txt"); }

}  // namespace

// What a crash in an earlier run left in the data folders, before anything is read: sets of
// files cut between their renames are made whole, and everything that could not be made whole,
// with where old content is kept, is reported at once; only then are the temp files beside the
// files the program rewrites (or the files they link to) removed, unless a set there is left for
// a later start, or a record there could not be read: their temp files are part of what they
// know. Only after Bigin: the lock is this run's, so no other run is writing them. Anything else
// in the folders may be the user's own and stays.
void RepairWhatEarlierRunsLeft() {
    const struct {
        std::string folder;
        SetOfFolder isSet;
        bool (*writtenHere)(std::string_view name);
    } folders[] = {{DataFolder(), IsDataSet, WrittenInDataFolder}, {PostcardFolder(), IsSavedSide, WrittenAmongSavedSides}};
    std::vector<Failure> notes;
    bool setsLeft[std::size(folders)] = {};
    for (std::size_t i = 0; i < std::size(folders); ++i) {
        CutSetsRepaired repaired = CompleteCutSets(folders[i].folder, folders[i].isSet);
        std::move(repaired.notes.begin(), repaired.notes.end(), std::back_inserter(notes));
        setsLeft[i] = repaired.setsLeft;
    }
    if (!notes.empty()) ShowErrorReport(QStringLiteral("Sub StartUp :  1101   "), notes);
    for (std::size_t i = 0; i < std::size(folders); ++i)
        if (!setsLeft[i]) RemoveLeftoverTempFilesIn(folders[i].folder, folders[i].writtenHere);
}

QString VersionText() {
    return QStringLiteral("Ver %1.%2.%3").arg(TAVELIN_VERSION_MAJOR).arg(TAVELIN_VERSION_MINOR).arg(TAVELIN_VERSION_PATCH);
}

void SetStartupProgressObserverForTests(std::function<void(const QString&)> observer) {
    progressObserver = std::move(observer);
}

void ShowStartupProgress(const QString& text) {
    if (progressObserver) progressObserver(text);
    Splash()->Label3->setText(text);
    DoEvents();
    WaitSeconds(0.05);
}

void StepSplash(int) {
    Form97* splash = Splash();
    splash->showNormal();
    splash->raise();
    DoEvents();
    WaitSeconds(0.05);
}

void Bigin() {
    ShowStartupProgress(QStringLiteral("重複起動の検査を実施中。"));
    std::unique_ptr<SingleInstance>& lock = RunningProgram()->instanceLock;
    if (!lock) {  // a rerun of the start-up holds the lock already
        auto candidate = std::make_unique<SingleInstance>(QString::fromStdString(ProgramFolder()));
        if (candidate->AnotherInstanceRuns()) {
            ShowMessageBox(QStringLiteral("このアプリケーションは　すでに起動されています。"), MessageButtons::Ok,
                           MessageIcon::None);
            throw ProgramEnd();
        }
        lock = std::move(candidate);
    }
    MDIForm1* main = forms().mdiForm1;
    const bool normal = !(main->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (normal) main->setGeometry(TwipsRect(90, 75, 15000, 10100));
    MachineName = qEnvironmentVariable("COMPUTERNAME");
    DeveloperMode = !DeveloperMachineName().isEmpty() && DeveloperMachineName() == MachineName;
    if (!DeveloperMode) return;
    if (normal) main->move(Px(33000), Px(2500));
    ShowDeveloperControls();
}

void StartUp() {
    ShowStartupProgress(QStringLiteral("起動時の変数を設定しています。"));
    TopBlankLines = 5;
    GapBlankLines = 1;
    DoEvents();
    Bigin();
    // The splash shows only now that Bigin has placed the main window, centred over it: shown
    // earlier, it stood for a moment where the unplaced window was.
    CentreSplashOnMainWindow();
    MakeFolders(DataFolder());
    RepairWhatEarlierRunsLeft();
    ForgetEntries();  // every start-up reads the entry file afresh, once, at its first use
    StartingUp = 1;
    CurrentMenuIndex = 1;
    InitializeForms();

    ShowStartupProgress(QStringLiteral("休日データを読み込んでいます。"));
    LoadHolidayTable();
    StepSplash();
    OpenEntryDb();
    OpenFiles().Close(kEntryFileNumber);
    if (EntryCount == 0) CreateFirstRunData();
    StepSplash();

    ShowStartupProgress(QStringLiteral("宛先・応募内容を読み込んでいます。"));
    LoadEntryRecord(CurrentEntryNumber);
    StepSplash();
    StepSplash();
    ListApplicants();
    StepSplash();
    ShowStartupProgress(QStringLiteral("応募者住所を読み込んでいます。"));
    LoadApplicantRecord(CurrentApplicantNumber);
    StepSplash();
    ShowStartupProgress(QStringLiteral("宛先を書き込んでいます。"));
    SaveLayoutSnapshot();
    StepSplash();

    LoadScheduleList();
    ShowStartupProgress(QStringLiteral("カレンダーの初期設定を実施中です。"));
    InitScheduleCalendar();
    const QRect main = forms().mdiForm1->geometry();
    forms().form4->move(main.left() + Px(3000), main.top() + Px(2000));
    StepSplash();
    forms().form2->Frame2->setGeometry(forms().form2->Frame1->geometry());
    StepSplash();

    ShowContestScreen();
    WaitSeconds(1);
    for (int i = 1; i <= 6; ++i) forms().mdiForm1->Label2[i]->setEnabled(true);
    ShowStartupProgress(QStringLiteral("スケジュールを確認しています。"));
    WaitSeconds(0.2);
    ShowStartupProgress(QStringLiteral("初期設定を完了しました。"));
    WaitSeconds(0.2);

    forms().form93->Label3->setText(VersionText());
    Splash()->hide();
    forms().mdiForm1->showNormal();
    ShowPage(forms().form1);
    ShowTodayEvents();
}

}  // namespace tavelin
