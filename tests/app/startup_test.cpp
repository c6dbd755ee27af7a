// The whole program: start-up, second instance, developer mode and exit.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <filesystem>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "address_side/applicant_list_screen.h"
#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "app/app_state.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "app/splash.h"
#include "app/startup.h"
#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "info/info_screen.h"
#include "platform/atomic_file.h"
#include "platform/failure.h"
#include "schedule/results_screen.h"
#include "support/program_fixture.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

// The sixteen progress texts a normal start-up reports, in the order it reports them;
// ExpectedProgress turns them into the list each start is compared against.
const char* const kNormalProgress[] = {
    "起動時の変数を設定しています。",       "重複起動の検査を実施中。",
    "アプリの初期設定を実施中です。",       "方向キーの座標を設定しています。",
    "応募者選択画面を設定しています。",     "コメントテンプレートを読み込んでいます。",
    "前回終了時にアクセスしたデータを読み込んでいます。", "応募葉書一覧を読み込んでいます。",
    "ユーザーが設定したフォントを読み込んでいます。",     "休日データを読み込んでいます。",
    "宛先・応募内容を読み込んでいます。",   "応募者住所を読み込んでいます。",
    "宛先を書き込んでいます。",             "カレンダーの初期設定を実施中です。",
    "スケジュールを確認しています。",       "初期設定を完了しました。",
};

// Gives sixteen texts for a normal start and seventeen for a first run, where the sample-data text
// is expected straight after the tenth normal text.
QStringList ExpectedProgress(bool firstRun) {
    QStringList texts;
    for (const char* text : kNormalProgress) {
        texts << QString::fromUtf8(text);
        // The size is checked after each append. It equals 10 only once, after the tenth text. The
        // insert then makes it 11, so the sample text is added exactly once.
        if (firstRun && texts.size() == 10) texts << QStringLiteral("初回のみ、サンプルデータを読み込んでいます。");
    }
    return texts;
}

// Compared verbatim with the shown box text, including the carriage returns and the spaces between
// them.
const QString kExitQuestion =
    QStringLiteral("このアプリを終了しますか？\r  \r(データを修正した場合は保存してから終了してください。)\r  \r");

class WholeProgram : public ::testing::Test {
protected:
    std::string Data(const std::string& name) const { return fixture.folder.path() + "/DataCabinet/" + name; }
    // Closes the main window as its close button does; true when it closed.
    bool Close() {
        // Sent synchronously, so the main window's close handler, and any question box it shows,
        // has finished before isAccepted is read. The result is false when that handler ignored
        // the event.
        QCloseEvent event;
        QCoreApplication::sendEvent(&fixture.program->main(), &event);
        return event.isAccepted();
    }
    ProgramFixture fixture;
};

// Runs two starts on one fixture. The first builds the data folder and the samples; the second
// must find them there and must not add the sample step again.
TEST_F(WholeProgram, FirstStartCreatesTheDataAndTheSamplesThenANormalStartShowsSixteenTexts) {
    ASSERT_TRUE(fixture.Start());
    EXPECT_EQ(fixture.progress, ExpectedProgress(true));
    EXPECT_TRUE(std::filesystem::is_directory(Data("応募葉書")));
    // The first start must create files of exactly these sizes.
    EXPECT_EQ(ReadWholeFile(Data("応募実績DB.dat")).size(), 1229u);
    EXPECT_EQ(ReadWholeFile(Data("応募者.dat")).size(), 370u);
    const std::string settings = ReadWholeFile(Data("設定.int"));
    EXPECT_NE(settings.find("\r\n\"\x8c\x68\x8f\xcc\",1\r\n"), std::string::npos);  // "敬称",1 by the defaults
    // The first box shown is the notice that the sample data is being saved.
    ASSERT_FALSE(fixture.boxes.shown().empty());
    EXPECT_EQ(fixture.boxes.shown()[0].text,
              QStringLiteral("初回起動時に操作手順の練習用として\r  \r宛先応募内容 と 応募者のサンプルデータを\r  \r"
                             "各１件　保存します。\r  \r"));
    const Form1& form1 = *forms().form1;
    EXPECT_EQ(form1.Text7[1]->text(), QStringLiteral("キャベツ"));
    EXPECT_EQ(form1.Text2[1]->text(), QStringLiteral("〒000-0000"));
    EXPECT_EQ(CurrentEntryNumber, 1);
    // StartingUp must be back at 0 once start-up has finished.
    EXPECT_EQ(StartingUp, 0);
    EXPECT_EQ(forms().mdiForm1->Label2[1]->font().bold(), true);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(forms().mdiForm1->Label2[i]->isEnabled());
    EXPECT_EQ(forms().form93->Label3->text(), QStringLiteral("Ver 1.1.2"));

    // The first program is destroyed before the read counter is taken. The count then covers only
    // the second start, which works on the files the first one left.
    fixture.program.reset();
    const int reads = EntryFileReads();
    ASSERT_TRUE(fixture.Start());
    EXPECT_EQ(fixture.progress, ExpectedProgress(false));
    EXPECT_EQ(ReadWholeFile(Data("応募実績DB.dat")).size(), 1229u);
    EXPECT_EQ(EntryFileReads(), reads + 1);  // one read of the entry file serves the whole start-up
}

// Where a window stands each time it turns visible.
class ShowWatcher : public QObject {
public:
    // One rectangle per Show event, in the order the events came.
    std::vector<QRect> shownAt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Records the frame geometry, so the comparison includes the window frame. Returning false
        // lets the widget still handle its Show event.
        if (event->type() == QEvent::Show) shownAt.push_back(static_cast<QWidget*>(watched)->frameGeometry());
        return false;
    }
};

// The splash shows only once the main window is placed, centred over it from its first showing
// on (it used to show for a moment where the unplaced window stood), and stays there.
TEST_F(WholeProgram, TheSplashShowsCentredOverThePlacedMainWindowFromItsFirstShowing) {
    ShowWatcher watcher;
    QRect splashWhenDone;
    bool watching = false;
    // The observer runs at every progress text. std::exchange yields false only on the first call,
    // so the filter is installed once. Every call overwrites splashWhenDone, leaving the splash's
    // geometry at the last text.
    SetStartupProgressObserverForTests([&](const QString&) {
        if (!std::exchange(watching, true)) forms().form97->installEventFilter(&watcher);
        splashWhenDone = forms().form97->frameGeometry();
    });
    ASSERT_TRUE(fixture.Start());
    // Cleared so that no later test inherits the observer.
    SetStartupProgressObserverForTests(nullptr);
    const QPoint mainCentre = fixture.program->main().frameGeometry().center();
    ASSERT_FALSE(watcher.shownAt.empty());
    // Both the first showing and the last position must be centred within two pixels of Manhattan
    // distance from the main window's centre.
    for (const QRect& splash : {watcher.shownAt.front(), splashWhenDone}) {
        const QPoint offset = splash.center() - mainCentre;
        EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    }
}

TEST_F(WholeProgram, ExitAsksAndNoChangesNothingWhileYesWritesTheSettings) {
    ASSERT_TRUE(fixture.Start());
    const auto before = fixture.Files();
    // Earlier boxes are cleared so the exit question is the only one counted. The queued No
    // answers it.
    fixture.boxes.Clear();
    fixture.boxes.QueueAnswer(kAnswerNo);
    EXPECT_FALSE(Close());
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].text, kExitQuestion);
    EXPECT_EQ(fixture.boxes.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(fixture.boxes.shown()[0].icon, MessageIcon::Question);
    // After No, every file, bytes included, must be as it was before the close.
    EXPECT_EQ(fixture.Files(), before);

    fixture.boxes.QueueAnswer(kAnswerYes);
    EXPECT_TRUE(Close());
    const std::string settings = ReadWholeFile(Data("設定.int"));
    EXPECT_NE(settings.find("\r\n\"\x8c\x68\x8f\xcc\",2\r\n"), std::string::npos);  // "敬称",2 by the exit
    // The settings file is taken out of both snapshots, so it is the only file the Yes exit may
    // change.
    auto after = fixture.Files();
    after.erase(Data("設定.int"));
    auto unchanged = before;
    unchanged.erase(Data("設定.int"));
    EXPECT_EQ(after, unchanged);
}

TEST_F(WholeProgram, ASecondStartIsRefusedAndWritesNothing) {
    ASSERT_TRUE(fixture.Start());
    // Not even the temp file of a rewrite the running program may be in the middle of.
    WriteFileAtomically(Data("設定.int.tavelin-tmp-a1B2c3"), "being written");
    const auto before = fixture.Files();
    fixture.boxes.Clear();
    {
        // A second Program in the same process while the first still runs. Load returning false
        // means it refused to start. The scope ends it before the files are compared.
        Program second;
        EXPECT_FALSE(second.Load());
    }
    ASSERT_EQ(fixture.boxes.shown().size(), 1u);
    EXPECT_EQ(fixture.boxes.shown()[0].text, QStringLiteral("このアプリケーションは　すでに起動されています。"));
    EXPECT_EQ(fixture.boxes.shown()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(fixture.boxes.shown()[0].icon, MessageIcon::None);
    // The snapshot includes the temp file, so a refused start must not remove it either.
    EXPECT_EQ(fixture.Files(), before);
}

// A failure that ends the start-up is shown as a run-time error and the program ends; memory
// running out is one (number 7) rather than an abort.
TEST_F(WholeProgram, AFailureOrMemoryRunningOutDuringTheStartUpIsShownAndEndsTheProgram) {
    struct Case {
        std::function<void()> raise;
        QString shown;
    };
    // Each case throws from inside the start-up and gives the exact box text expected: a Failure
    // carrying its number and name, and bad_alloc shown as error 7.
    const Case cases[] = {
        {[] { throw Failure(kFileNotFound, "x"); }, QStringLiteral("実行時エラー '53':\r\rファイルが見つかりません。 x")},
        {[] { throw std::bad_alloc(); }, QStringLiteral("実行時エラー '7':\r\rメモリが不足しています。")},
    };
    for (const Case& c : cases) {
        // Throws when the holiday data text is reported, so the failure arrives partway through
        // the start-up.
        SetStartupProgressObserverForTests([&](const QString& text) {
            if (text == QStringLiteral("休日データを読み込んでいます。")) c.raise();
        });
        fixture.boxes.Clear();
        EXPECT_FALSE(fixture.Start());
        ASSERT_EQ(fixture.boxes.shown().size(), 1u) << c.shown.toStdString();
        EXPECT_EQ(fixture.boxes.shown()[0].text, c.shown);
        EXPECT_EQ(fixture.boxes.shown()[0].icon, MessageIcon::Critical);
        EXPECT_EQ(fixture.boxes.shown()[0].buttons, MessageButtons::Ok);
        // The failed program is destroyed before the next case starts afresh.
        fixture.program.reset();
    }
    SetStartupProgressObserverForTests(nullptr);
    StartingUp = 0;  // the ended start-up left it set
}

// The seven controls developer mode shows; the test below expects each one hidden whenever the
// mode is off.
std::vector<QWidget*> DeveloperControls() {
    const Forms& f = forms();
    return {f.form1->Frame6, f.form5->Frame1, f.form6->Command7, f.form7->Command4,
            f.form7->Command5, f.form7->Command8, f.form93->Frame2};
}

TEST_F(WholeProgram, DeveloperModeNeedsANonEmptySettingEqualToTheMachineName) {
    struct Case {
        const char* setting;
        const char* machine;  // nullptr: COMPUTERNAME unset
        bool on;
    };
    // An empty setting never turns the mode on, even with an empty or unset machine name. The
    // match is case-sensitive, so DEVBOX against devbox stays off.
    const Case cases[] = {{"", nullptr, false}, {"", "", false}, {"DEVBOX", "devbox", false}, {"DEVBOX", "DEVBOX", true}};
    for (const Case& c : cases) {
        // Set before Start, because the mode is decided during start-up.
        SetDeveloperMachineNameForTests(QString::fromUtf8(c.setting));
        if (c.machine)
            qputenv("COMPUTERNAME", c.machine);
        else
            qunsetenv("COMPUTERNAME");
        ASSERT_TRUE(fixture.Start());
        EXPECT_EQ(DeveloperMode, c.on) << c.setting << " / " << (c.machine ? c.machine : "(unset)");
        for (QWidget* control : DeveloperControls()) EXPECT_EQ(!control->isHidden(), c.on) << control->metaObject()->className();
        fixture.program.reset();
    }
    // Both are cleared so later tests start with developer mode off.
    SetDeveloperMachineNameForTests(QString());
    qunsetenv("COMPUTERNAME");
}

TEST_F(WholeProgram, TheContestScreensDeveloperBoxesLieInsideThePage) {
    SetDeveloperMachineNameForTests(QStringLiteral("DEVBOX"));
    qputenv("COMPUTERNAME", "DEVBOX");
    ASSERT_TRUE(fixture.Start());
    // Cleared straight after Start, since the mode was already decided at start-up and must stay
    // on.
    SetDeveloperMachineNameForTests(QString());
    qunsetenv("COMPUTERNAME");
    Form1& form1 = *forms().form1;
    ClickAt(forms().mdiForm1->Label2[1]);  // 懸賞情報
    QWidget* page = forms().mdiForm1->mdiArea->viewport();
    // Seventeen boxes: Text7[10], Text7[11], Text3[0], and Text4 and Text5 for indices 1 to 7.
    std::vector<QLineEdit*> boxes{form1.Text7[10], form1.Text7[11], form1.Text3[0]};
    for (int i = 1; i <= 7; ++i) boxes.insert(boxes.end(), {form1.Text4[i], form1.Text5[i]});
    for (QLineEdit* box : boxes) {
        // The box's rectangle in viewport coordinates must lie within the page, and a click at it
        // must give it focus.
        const QRect shown(box->mapTo(page, QPoint(0, 0)), box->size());
        EXPECT_TRUE(page->rect().contains(shown)) << shown.x() << "," << shown.y();
        ClickAt(box);
        EXPECT_EQ(QApplication::focusWidget(), box) << shown.x() << "," << shown.y();
    }
}

}  // namespace
}  // namespace tavelin
