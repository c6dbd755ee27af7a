/*
 * Holds the message-line buffer and the last answer shared by every dialog, and provides the help
 * line, the guidance line and the common error report. A question or message goes through these
 * steps: its lines go into MessageLines 1 to 20, followed by "*" when there is room;
 * BuildMessageText joins them; ShowMessageBox shows them; the answer is kept in LastAnswer. An
 * error report turns each Failure into number, message and remedy lines through ExplainFailure. It
 * then closes every file in the open-file table and shows all of its lines in one box.
 */
#include "app/shared_services.h"

#include <QAbstractScrollArea>
#include <QFileInfo>
#include <QLabel>
#include <vector>

#include "app/forms.h"
#include "app/main_window.h"
#include "address_side/contest_screen.h"
#include "platform/check_button.h"
#include "platform/desktop.h"
#include "platform/file_table.h"
#include "platform/flex_grid.h"
#include "platform/message_box.h"
#include "platform/mouse_events.h"
#include "platform/rich_text_box.h"
#include "platform/wait.h"

namespace tavelin {

// Slot 0 is unused. Slots 1 to 20 hold lines, and "*" marks the end when there are fewer than 20.
std::array<QString, 21> MessageLines;
int LastAnswer = 0;

QString NumberText(int n) {
    // Built once on first call: the 32768 strings "0" to "32767". A value outside that range is
    // formatted on each call.
    static const std::vector<QString> texts = [] {
        std::vector<QString> all(32768);
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = QString::number(i);
        return all;
    }();
    return n >= 0 && n < int(texts.size()) ? texts[std::size_t(n)] : QString::number(n);
}

QColor PaletteColour(int index) {
    static const QColor palette[16] = {
        {0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
        {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
        {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
        {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
    };
    // An index outside 0 to 15 falls back to index 0, which is black. For example, 16 or -1 gives
    // black.
    return palette[(index >= 0 && index < 16) ? index : 0];
}

void ShowMouseHelp(const QString& text) {
    // Does nothing until the main window is registered.
    if (MDIForm1* main = forms().mdiForm1) main->Label1->setText(text);
}

void HelpOnHover(QWidget* control, const QString& text) {
    const auto show = [text] { ShowMouseHelp(text); };
    // Grids and rich-text boxes report the moves over all their parts; other scrolling controls
    // receive them in their viewport.
    if (auto* grid = qobject_cast<FlexGrid*>(control)) {
        QObject::connect(grid, &FlexGrid::mouseMove, grid, show);
        return;
    }
    if (auto* box = qobject_cast<RichTextBox*>(control)) {
        QObject::connect(box, &RichTextBox::mouseMove, box, show);
        return;
    }
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) control = area->viewport();
    QObject::connect(MouseEvents::Of(control), &MouseEvents::mouseMove, control, show);
}

void ShowGuidance(const QString& text, int colour) {
    Form1* form1 = forms().form1;
    if (!form1) return;
    QPalette p = form1->Label26->palette();
    p.setColor(QPalette::WindowText, PaletteColour(colour));
    form1->Label26->setPalette(p);
    // The leading space is part of the shown text. DoEvents lets the new text appear before the
    // caller continues.
    form1->Label26->setText(QStringLiteral(" ") + text);
    DoEvents();
}

QString MessageText(const QStringList& lines) {
    QString text;
    // Each line is followed by "\r  \r". For example, lines "a" and "b" give "a\r  \rb\r  \r".
    for (const QString& line : lines) text += line + QStringLiteral("\r  \r");
    return text;
}

QString BuildMessageText() {
    QStringList lines;
    for (int i = 1; i <= 20 && MessageLines[i] != QLatin1String("*"); ++i) lines << MessageLines[i];
    return MessageText(lines);
}

namespace {

// Writes `lines` into MessageLines 1 to 20 as far as they go, with "*" after the last when there
// is room for it.
void FillMessageLines(const QStringList& lines) {
    for (int i = 0; i < lines.size() && i < 20; ++i) MessageLines[i + 1] = lines[i];
    // Exactly 20 lines fill every slot and get no marker. More than 20 are cut to the first 20 in
    // MessageLines.
    if (lines.size() < 20) MessageLines[lines.size() + 1] = QStringLiteral("*");
}

}  // namespace

int ShowMessageLines(const QStringList& lines, MessageButtons buttons, MessageIcon icon) {
    FillMessageLines(lines);
    // The box text comes from MessageLines, so at most 20 lines are shown.
    LastAnswer = ShowMessageBox(BuildMessageText(), buttons, icon);
    return LastAnswer;
}

int AskQuestion(const QStringList& lines) {
    return ShowMessageLines(lines, MessageButtons::YesNo, MessageIcon::Question);
}

namespace {

struct ErrorExplanation {
    QString message;
    QString remedy;
};

ErrorExplanation ExplainFailure(int number, const QString& description) {
    switch (number) {
    case kFileNotFound: return {QStringLiteral("指定のファイルが見つかりません。"), {}};
    case kDriveNotAvailable: return {QStringLiteral("指定のドライブは存在しないようです。"), {}};
    case kFileInUse:
        return {QStringLiteral("ファイルが使われています。"),
                QStringLiteral("ファイルを終了させて　再度プログラムを実行してください。")};
    case kPathAccessError:
        return {QStringLiteral("パス名が無効です。"),
                QStringLiteral("ファイルを開いている場合は閉じてから実行して下さい。")};
    case kFolderNotFound: return {QStringLiteral("指定のディレクトリは見当たりません。"), {}};
    case kSpreadsheetUnavailable:
        return {QStringLiteral("マイクロソフトエクセルで表示する仕様になっています。"),
                QStringLiteral("互換エクセルでは機能しない場合があります。")};
    // An unlisted number keeps the failure's own description and gets an empty remedy.
    default: return {description, {}};
    }
}

// The lines of one failure in the common error report; with `naming`, a line names what the
// failure concerns where its message does not.
QStringList FailureLines(const Failure& failure, bool naming) {
    const int number = failure.number();
    const QString description = QString::fromStdString(failure.description());
    const ErrorExplanation explanation = ExplainFailure(number, description);
    QStringList lines{QStringLiteral("　エラー番号： ") + QString::number(number),
                      QStringLiteral("　エラー内容： ") + explanation.message,
                      QStringLiteral("　エラー処置： ") + explanation.remedy};
    // The path line appears only for the multi-failure report, only when a fixed message has
    // replaced the description, and only when the failure carries a detail.
    if (naming && explanation.message != description && !failure.detail().empty())
        lines << QStringLiteral("　対象のパス： ") + QString::fromStdString(failure.detail());
    // A write that could not put a file back as it was says where the old content lies.
    for (const std::string& kept : failure.keptOldContent())
        lines << QStringLiteral("　元のデータ： ") + QString::fromStdString(kept) + QStringLiteral(" に残っています。");
    return lines;
}

// The lines of the common error report.
QStringList ErrorReportLines(const QString& location, const std::vector<Failure>& failures, bool naming) {
    QStringList lines{QStringLiteral("===== Subroutine　Error ===="), QStringLiteral("エラーの場所： ") + location};
    for (const Failure& failure : failures) lines << FailureLines(failure, naming);
    lines << QStringLiteral("操作で復旧出来ない場合は プログラムの再起動をお願いします。") << QString();
    return lines;
}

// The report names every file that keeps old content, however many: MessageLines holds the
// report as far as it goes, and the box shows all of it.
void ShowReportLines(const QStringList& lines) {
    // Every file in the open-file table is closed before the box appears.
    OpenFiles().CloseAll();
    FillMessageLines(lines);
    // The box is built from the full line list rather than from MessageLines, so a report longer
    // than 20 lines is shown whole.
    ShowMessageBox(MessageText(lines), MessageButtons::Ok, MessageIcon::Information, QStringLiteral("エラー発生表示"));
}

}  // namespace

void ShowErrorReport(const QString& location, const Failure& failure) {
    // The single-failure report never adds the path line.
    ShowReportLines(ErrorReportLines(location, {failure}, false));
}

void ShowErrorReport(const QString& location, const std::vector<Failure>& failures) {
    ShowReportLines(ErrorReportLines(location, failures, true));
}

void PressEffect(CheckButton* button, double seconds) {
    // The button stays disabled and unchecked for the given time, then is enabled again and left
    // unchecked.
    button->setEnabled(false);
    button->setChecked(false);
    WaitSeconds(seconds);
    button->setEnabled(true);
}

void OpenInExcel(const QString& path) {
    const QFileInfo file(path);
    // A missing path or a folder does nothing, and nothing is reported.
    if (!file.exists() || file.isDir()) return;
    if (!ViewWorkbook(file.absoluteFilePath())) {
        // The report uses kSpreadsheetUnavailable, which ExplainFailure words as a message plus a
        // remedy.
        ShowErrorReport(QStringLiteral("Sub エラー発生 :  エクセル起動:　4126  "), Failure(kSpreadsheetUnavailable));
        return;
    }
    DoEvents();
}

}  // namespace tavelin
