// A seeded random walk over every screen as a user's hands would make it: clicks and double
// clicks anywhere on the shown windows, menu changes, typed text in ASCII and Japanese, pastes of
// texts with line breaks and of clipboards without text, Space, Enter, Escape, Tab and the other
// editing keys, every question answered with one of its own buttons at random. Afterwards the
// program still runs, no failure was reported, the data files decode whole, and a restart reads
// them and the settings without a report.
//
// The seed is printed; TAVELIN_WALK_SEED=<seed> replays a walk, TAVELIN_WALK_STEPS sets its
// length.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QTest>
#include <random>

#include "data/applicant_file.h"
#include "data/applicant_record.h"
#include "data/entry_copy.h"
#include "data/entry_file.h"
#include "data/entry_record.h"
#include "data/settings_file.h"
#include "platform/desktop.h"
#include "platform/printer_dialog.h"
#include "support/clipboards.h"
#include "support/old_entries.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

unsigned EnvironmentNumber(const char* name, unsigned otherwise) {
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : otherwise;
}

// The controls a user can reach now: every shown, enabled widget of a shown window.
std::vector<QWidget*> ShownControls() {
    std::vector<QWidget*> controls;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        controls.push_back(window);
        for (QWidget* control : window->findChildren<QWidget*>())
            if (control->isVisible() && control->isEnabled() && !control->rect().isEmpty()) controls.push_back(control);
    }
    return controls;
}

const QString kPastedTexts[] = {
    QStringLiteral("https://x.example/\r\n"),
    QStringLiteral("\r\nx"),
    QStringLiteral("〒100-0001\r\n東京都千代田区千代田1-1\r\n株式会社 懸賞係\r\n"),
    QStringLiteral("一行目\n二行目"),
    QStringLiteral("a\rb"),
    QStringLiteral("2024/05/31"),
    QStringLiteral("\r\n"),
    QString(),
};

const QString kJapanese[] = {QStringLiteral("当選"), QStringLiteral("東京都港区"), QStringLiteral("ロードバイク"),
                             QStringLiteral("ｶﾞｯｺｳ"), QStringLiteral("◯◯")};

const std::pair<Qt::Key, Qt::KeyboardModifiers> kKeys[] = {
    {Qt::Key_Space, Qt::NoModifier},   {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::NoModifier},
    {Qt::Key_Escape, Qt::NoModifier},  {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Delete, Qt::NoModifier},  {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier},
    {Qt::Key_Down, Qt::NoModifier},    {Qt::Key_Left, Qt::ShiftModifier},   {Qt::Key_Home, Qt::NoModifier},
    {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_F2, Qt::NoModifier},      {Qt::Key_F5, Qt::NoModifier},
    {Qt::Key_A, Qt::ControlModifier},  {Qt::Key_Z, Qt::ControlModifier},   {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},
};

class Walk {
public:
    Walk(OldDataSession& session, unsigned seed) : session_(session), random_(seed) {}

    void Step() {
        switch (Pick(12)) {
        case 0: ChangePage(); break;
        case 1: case 2: case 3: case 4: MouseOnAControl(); break;
        case 5: case 6: Type(); break;
        case 7: Paste(); break;
        default: PressAKey(); break;
        }
        Settle();
    }

    // A question's answer: one of the buttons it shows.
    int Answer(const ShownMessage& message) {
        switch (message.buttons) {
        case MessageButtons::Ok: return kAnswerOk;
        case MessageButtons::YesNo: return Pick(2) ? kAnswerYes : kAnswerNo;
        case MessageButtons::AbortRetryIgnore: return kAnswerAbort + Pick(3);
        }
        return kAnswerOk;
    }

private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    static QWindow* KeyboardWindow() {
        if (QWindow* focused = QGuiApplication::focusWindow()) return focused;
        return RunningProgram()->main().windowHandle();
    }

    void ChangePage() {
        const int menu[] = {1, 2, 4, 5, 6};
        ClickAt(session_.fixture.program->main().Label2[menu[Pick(5)]]);
    }

    // A control that takes the focus (a box, a button, a grid) half of the time, any shown one
    // otherwise (a label, a link, a picture, a frame).
    void MouseOnAControl() {
        std::vector<QWidget*> controls = ShownControls();
        if (Pick(2))
            std::erase_if(controls, [](const QWidget* control) { return control->focusPolicy() == Qt::NoFocus; });
        if (controls.empty()) return;
        QWidget* control = controls[std::size_t(Pick(int(controls.size())))];
        const QPoint at(Pick(control->width()), Pick(control->height()));
        const WindowPoint p = AtWindow(control, at);
        switch (Pick(6)) {
        case 0: QTest::mouseMove(p.window, p.at); break;
        case 1: QTest::mouseDClick(p.window, Qt::LeftButton, {}, p.at); break;
        case 2:
            // A menu it opens may run its own loop until closed: the user picks from it then.
            QTimer::singleShot(0, [this] { PickFromMenu(); });
            QTest::mouseClick(p.window, Qt::RightButton, {}, p.at);
            break;
        default: QTest::mouseClick(p.window, Qt::LeftButton, {}, p.at); break;
        }
    }

    // One of the open menu's entries, or Escape.
    void PickFromMenu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        std::vector<QAction*> entries;
        for (QAction* action : menu->actions())
            if (action->isEnabled() && action->isVisible() && !action->isSeparator()) entries.push_back(action);
        const int choice = Pick(int(entries.size()) + 1);
        if (choice == int(entries.size()))
            QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
        else
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(entries[std::size_t(choice)]).center());
    }

    void Type() {
        if (Pick(2)) {
            const char* ascii[] = {"7", "12", "abc", "2024/13/45", "-3", " "};
            for (const char* c = ascii[Pick(6)]; *c; ++c) QTest::keyClick(KeyboardWindow(), *c);
            return;
        }
        if (QWidget* focus = QApplication::focusWidget()) TypeJapanese(focus, kJapanese[Pick(5)]);
    }

    void Paste() {
        switch (Pick(4)) {
        case 0: ClipboardWithoutOwner(); break;
        case 1: ClipboardWithImageOnly(); break;
        default: ClipboardWithText(kPastedTexts[Pick(8)]); break;
        }
        if (Pick(4))
            QTest::keyClick(KeyboardWindow(), Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(KeyboardWindow(), Qt::Key_Insert, Qt::ShiftModifier);
    }

    void PressAKey() {
        const auto& [key, modifiers] = kKeys[Pick(int(std::size(kKeys)))];
        QTest::keyClick(KeyboardWindow(), key, modifiers);
    }

    OldDataSession& session_;
    std::mt19937 random_;
};

std::vector<QString> Reports(const MessageBoxRecorder& boxes) {
    std::vector<QString> reports;
    for (const ShownMessage& box : boxes.shown())
        if (box.text.contains(QStringLiteral("エラー番号："))) reports.push_back(box.text);
    return reports;
}

TEST(RandomWalk, EveryScreenTakesAUsersClicksKeysAndPastesAndTheDataStaysWhole) {
    const unsigned seed = EnvironmentNumber("TAVELIN_WALK_SEED", std::random_device{}());
    const unsigned steps = EnvironmentNumber("TAVELIN_WALK_STEPS", 4000);
    std::printf("Random walk of %u steps, seed %u (replay: TAVELIN_WALK_SEED=%u)\n", steps, seed, seed);
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));
    SetDesktopOpenerForTests([](const QUrl&) { return true; });
    PrinterDialogSubstitute printerDialog;
    OldDataSession session;
    ASSERT_TRUE(session.Start());
    Walk walk(session, seed);
    session.fixture.boxes.Clear();
    session.fixture.boxes.SetChooser([&walk](const ShownMessage& message) { return walk.Answer(message); });
    for (unsigned step = 0; step < steps; ++step) walk.Step();

    EXPECT_TRUE(session.fixture.program->main().isVisible());
    for (const QString& report : Reports(session.fixture.boxes)) ADD_FAILURE() << report.toStdString();
    EXPECT_EQ(EntryFileBytes(), ReadWholeFile(EntryFilePath())) << "the entries in memory differ from the file";
    session.fixture.boxes.SetChooser(nullptr);
    session.fixture.boxes.Clear();
    session.fixture.boxes.QueueAnswer(kAnswerYes);
    QApplication::closeAllWindows();
    session.fixture.program.reset();
    SetDesktopOpenerForTests(nullptr);

    const std::string entries = ReadWholeFile(EntryFilePath());
    EXPECT_EQ(entries.size() % EntryRecord::kSize, 0u);
    const std::string applicants = ReadWholeFile(ApplicantFilePath());
    EXPECT_EQ(applicants.size() % ApplicantRecord::kSize, 0u);
    for (const ApplicantRecord& applicant : DecodeApplicantRecords(applicants))
        EXPECT_EQ(std::string(applicant.RecordEnd.data(), 2), "\r\n");
    const SettingsRead settings = ParseSettingsFile(ReadWholeFile(SettingsFilePath()));
    EXPECT_FALSE(settings.failure) << settings.failure->description();

    session.fixture.boxes.Clear();
    ASSERT_TRUE(session.fixture.Start());
    EXPECT_TRUE(Reports(session.fixture.boxes).empty()) << Reports(session.fixture.boxes).front().toStdString();
}

}  // namespace
}  // namespace tavelin
