/*
 * Turns what the entry-listing screens show into lines of text, either in the running program or
 * in a child process started fresh on a copy of the data. ShownEntries drives the main window in a
 * fixed order: schedule list and calendar, entry list, statistics, then the results editor. It
 * shows the schedule page again before each click that leads on. Grids are dumped cell by cell
 * through AddGrid. WriteShownEntriesIfAsked is the child side: it writes the lines, joined by
 * newlines, as UTF-8 into argv[3]. ShownEntriesAfterAFreshStart splits that output back on
 * newlines.
 */
#include "support/shown_entries.h"

#include <QFile>
#include <QTest>
#include <memory>

#include "address_side/contest_screen.h"
#include "address_side/entry_list_screen.h"
#include "app/forms.h"
#include "app/main_window.h"
#include "app/program.h"
#include "platform/flex_grid.h"
#include "platform/message_box.h"
#include "schedule/results_screen.h"
#include "schedule/schedule_calendar.h"
#include "schedule/schedule_list.h"
#include "schedule/schedule_screen.h"
#include "schedule/statistics_screen.h"
#include "support/fresh_start.h"
#include "support/grid_mouse.h"

namespace tavelin {

namespace {

// Escapes CR and LF so that a multi-line cell stays on one output line and the later split on '\n'
// keeps one line per cell.
QString OneLine(QString text) { return text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n")); }

// Every cell's text, and with `colours` every data cell's own back colour ("-" for none).
void AddGrid(QStringList& lines, const QString& name, const FlexGrid& grid, bool colours) {
    lines << QStringLiteral("%1 rows %2").arg(name).arg(grid.Rows());
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) {
            QString line = QStringLiteral("%1 %2,%3 %4").arg(name).arg(r).arg(c).arg(OneLine(grid.Text(r, c)));
            // Row 0 gets no colour. A cell without its own back colour (an invalid QColor) prints
            // as "-".
            if (colours && r > 0) {
                const QColor back = grid.CellBackColor(r, c);
                line += QLatin1Char(' ') + (back.isValid() ? back.name() : QStringLiteral("-"));
            }
            lines << line;
        }
    }
}

void ShowSchedulePage(MDIForm1& main) {
    // Reaches the schedule page through a click on the main window's label, as a user would, then
    // lets events run.
    QTest::mouseClick(main.Label2[4], Qt::LeftButton);
    Settle();
}

}  // namespace

QStringList ShownEntries(MDIForm1& main) {
    const Forms& f = forms();
    QStringList lines;

    // The list is rebuilt first; only then are the year and month boxes set and the calendar
    // filled for kShownYear and kShownMonth.
    LoadScheduleList();
    f.form8->Text1[0]->setText(QString::number(kShownYear));
    f.form8->Text1[1]->setText(QString::number(kShownMonth));
    FillShownCalendarMonth();
    ShowSchedulePage(main);
    AddGrid(lines, QStringLiteral("schedule"), *f.form8->VSFlexGrid1, true);
    const FlexGrid& calendar = *f.form8->VSFlexGrid2;
    // For each calendar cell 1 to 42, CalendarCellPos gives its row in [1] and its column in [2].
    // Each line holds that cell's text and fore colour, then the texts of the two cells below it.
    for (int k = 1; k <= 42; ++k) {
        const int row = CalendarCellPos[k][1], col = CalendarCellPos[k][2];
        lines << QStringLiteral("day %1 %2 %3 %4 %5")
                     .arg(k)
                     .arg(calendar.Text(row, col), calendar.CellForeColor(row, col).name(), calendar.Text(row + 1, col),
                          calendar.Text(row + 2, col));
    }

    // The entry list opens from a mouse-down signal on the main form's check control. It is hidden
    // once dumped, before the schedule page is shown again.
    emit f.form1->Check8->mouseDown(1, 0, 0, 0);
    Settle();
    AddGrid(lines, QStringLiteral("entries"), *f.form4->VSFlexGrid1, false);
    f.form4->hide();

    ShowSchedulePage(main);
    for (int i : {1, 2}) f.form92->Text1[i]->setText(QStringLiteral("1948/02/02"));  // every dated entry
    QTest::mouseClick(f.form8->Label6, Qt::LeftButton);
    Settle();
    AddGrid(lines, QStringLiteral("statistics"), *f.form92->VSFlexGrid1, false);
    // The eight totals shown beside the statistics grid.
    for (int i = 1; i <= 8; ++i) lines << QStringLiteral("total %1 %2").arg(i).arg(f.form92->Text1[i]->text());

    ShowSchedulePage(main);
    QTest::mouseClick(f.form8->Label7, Qt::LeftButton);
    Settle();
    AddGrid(lines, QStringLiteral("full"), *f.form7->VSFlexGrid1, false);
    AddGrid(lines, QStringLiteral("list"), *f.form7->VSFlexGrid2, false);
    return lines;
}

QStringList ShownEntriesAfterAFreshStart(const std::string& folder) {
    const std::optional<QByteArray> shown = OutputOfAFreshStart(folder, QStringLiteral("--shown-entries"));
    // A failed child start yields a single line, which then differs from any real dump.
    if (!shown) return {QStringLiteral("the fresh start failed")};
    return QString::fromUtf8(*shown).split(u'\n');
}

// Returns false when the executable was not started for this. Otherwise it returns true, and
// exitCode becomes 0 only once the file has been written.
bool WriteShownEntriesIfAsked(int argc, char** argv, int& exitCode) {
    if (!StartedFreshIn("--shown-entries", argc, argv, exitCode)) return false;
    MessageBoxRecorder boxes;
    auto program = std::make_unique<Program>();
    if (!program->Load()) return true;
    // A fixed window size, so every run lays the screens out alike.
    program->main().resize(1400, 900);
    program->main().show();
    Settle();
    QFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly)) return true;
    file.write(ShownEntries(program->main()).join(u'\n').toUtf8());
    exitCode = 0;
    return true;
}

}  // namespace tavelin
