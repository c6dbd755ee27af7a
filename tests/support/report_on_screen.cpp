/*
 * Checks how the program's message boxes look during start-up on a screen of a given size.
 * StartOnAScreen writes an offscreen-platform config describing one screen, runs a fresh start in
 * --start-on-screen mode, and parses the child's JSON into StartOnScreen and BoxOnScreen.
 * StartOnScreenIfAsked is the child's side. While Program::Load runs, it polls for a modal message
 * box, records its geometry, buttons, text and focus, and presses Return. It then adds the size a
 * plain box of the same text takes and writes everything as JSON. The JSON keys must match on both
 * sides.
 */
#include "support/report_on_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/main_window.h"
#include "app/program.h"
#include "support/fresh_start.h"

namespace tavelin {

namespace {

// Rectangles travel as [x, y, width, height], and RectOf reads back what RectJson wrote.
QJsonArray RectJson(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }
QRect RectOf(const QJsonValue& value) {
    const QJsonArray a = value.toArray();
    return {a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()};
}

// Gives the global position with the widget's own size, so button rectangles share coordinates
// with the screen and frame rectangles.
QRect OnScreen(const QWidget* widget) { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }

// How much of the label can be brought into view: the scroll area's reach where it lies in one,
// otherwise the part of it the box shows.
QSize Reachable(const QLabel* label) {
    // The nearest scroll-area ancestor counts: its viewport plus the scroll-bar maxima is the full
    // scrollable extent. For example, a 300x200 viewport with a vertical maximum of 500 reaches
    // 300x700.
    for (QWidget* up = label->parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up))
            return scroll->viewport()->size() + QSize(scroll->horizontalScrollBar()->maximum(), scroll->verticalScrollBar()->maximum());
    // Without a scroll area only the visible part counts, so text the box cuts off gives a size
    // smaller than textSize.
    return label->visibleRegion().boundingRect().size();
}

QJsonArray SizeJson(const QSize& size) { return {size.width(), size.height()}; }
QSize SizeOf(const QJsonValue& value) { return {value.toArray()[0].toInt(), value.toArray()[1].toInt()}; }

// The size a plain message box of the text `seen` takes on the screen, with its frame.
QSize PlainSize(const QJsonObject& seen) {
    // Built from the recorded icon, title and text with a single OK button, as a reference to
    // compare the real box against.
    QMessageBox plain(QMessageBox::Icon(seen[QStringLiteral("icon")].toInt()), seen[QStringLiteral("title")].toString(),
                      seen[QStringLiteral("text")].toString(), QMessageBox::Ok);
    plain.show();
    const QSize size = plain.frameGeometry().size();
    plain.hide();
    return size;
}

// What the box shows, then Return pressed where the focus is.
QJsonObject SeeAndAnswer(QMessageBox& box) {
    QJsonObject seen;
    // Everything is captured before Return is pressed, since the answer may close the box.
    seen[QStringLiteral("screen")] = RectJson(box.screen()->availableGeometry());
    seen[QStringLiteral("box")] = RectJson(box.frameGeometry());
    QJsonArray buttons;
    for (const QAbstractButton* button : box.buttons()) buttons << RectJson(OnScreen(button));
    seen[QStringLiteral("buttons")] = buttons;
    seen[QStringLiteral("text")] = box.text();
    seen[QStringLiteral("title")] = box.windowTitle();
    seen[QStringLiteral("icon")] = int(box.icon());
    // qt_msgbox_label is the label QMessageBox uses for its text. Without it, textSize and
    // reachable are not recorded.
    if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        // This is the height the text needs at the label's current width, which can exceed the
        // label's own height when the text is cut off.
        seen[QStringLiteral("textSize")] = SizeJson(QSize(label->width(), label->heightForWidth(label->width())));
        seen[QStringLiteral("reachable")] = SizeJson(Reachable(label));
    }
    QWidget* focus = QApplication::focusWidget();
    // Focus counts only inside the box. Return still goes to whatever has focus, and
    // closedByReturn shows whether that answered the box.
    seen[QStringLiteral("focused")] = focus != nullptr && box.isAncestorOf(focus);
    if (focus) QTest::keyClick(focus, Qt::Key_Return);
    seen[QStringLiteral("closedByReturn")] = !box.isVisible();
    return seen;
}

}  // namespace

// The one configured screen starts at 0,0 with the requested size, so the child's screen geometry
// is known in advance.
StartOnScreen StartOnAScreen(const std::string& folder, QSize size) {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile screens(config);
    if (!screens.open(QIODevice::WriteOnly)) return {};
    screens.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"),
                                             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("screen")},
                                                                    {QStringLiteral("x"), 0},
                                                                    {QStringLiteral("y"), 0},
                                                                    {QStringLiteral("width"), size.width()},
                                                                    {QStringLiteral("height"), size.height()}}}}})
                      .toJson());
    screens.close();
    const std::optional<QByteArray> output =
        OutputOfAFreshStart(folder, QStringLiteral("--start-on-screen"), QStringLiteral("offscreen:configfile=") + config);
    // Any failure returns a value with ran false, which tells a broken run apart from one that
    // showed no boxes.
    if (!output) return {};
    const QJsonObject seen = QJsonDocument::fromJson(*output).object();
    StartOnScreen start{.ran = true, .boxes = {}, .mainWindowShown = seen[QStringLiteral("mainWindowShown")].toBool()};
    for (const QJsonValue& value : seen[QStringLiteral("boxes")].toArray()) {
        const QJsonObject box = value.toObject();
        BoxOnScreen shown{.screen = RectOf(box[QStringLiteral("screen")]),
                          .box = RectOf(box[QStringLiteral("box")]),
                          .buttons = {},
                          .text = box[QStringLiteral("text")].toString(),
                          .textSize = SizeOf(box[QStringLiteral("textSize")]),
                          .reachable = SizeOf(box[QStringLiteral("reachable")]),
                          .focused = box[QStringLiteral("focused")].toBool(),
                          .closedByReturn = box[QStringLiteral("closedByReturn")].toBool(),
                          .plain = RectOf(box[QStringLiteral("plain")]).size()};
        // Buttons are kept in the order box.buttons() gave them in the child.
        for (const QJsonValue& button : box[QStringLiteral("buttons")].toArray()) shown.buttons.push_back(RectOf(button));
        start.boxes.push_back(shown);
    }
    return start;
}

bool StartOnScreenIfAsked(int argc, char** argv, int& exitCode) {
    // In any other mode this returns false, so the caller goes on as usual.
    if (!StartedFreshIn("--start-on-screen", argc, argv, exitCode)) return false;
    QJsonArray boxes;
    QTimer watch;
    int waited = 0;
    // A box is looked at once it is the active window, as a user sees it; one that never becomes
    // active is closed after a while, and reported unfocused.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The timer also fires inside the nested event loop a modal box runs, so boxes shown
        // during Load are seen.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Boxes already seen are skipped. An inactive box is waited on for 250 ticks, about 5
        // seconds at 20 ms, before it is recorded anyway. The waited count is reset after each
        // box.
        if (!box || !box->isVisible() || box->property("seen").toBool() || (!box->isActiveWindow() && ++waited < 250)) return;
        waited = 0;
        // The box is marked before it is answered, so one still open after Return is not recorded
        // twice.
        box->setProperty("seen", true);
        boxes << SeeAndAnswer(*box);
        // A box that Return left open is closed with Ok so that Load can go on.
        if (box->isVisible()) box->done(QMessageBox::Ok);
    });
    watch.start(20);
    auto program = std::make_unique<Program>();
    const bool started = program->Load();
    watch.stop();
    const bool mainWindowShown = started && program->main().isVisible();
    for (QJsonValueRef box : boxes) {
        QJsonObject seen = box.toObject();
        // Plain sizes are measured after Load, on the same configured screen, so the parent can
        // compare them with the recorded frame.
        seen[QStringLiteral("plain")] = RectJson(QRect(QPoint(), PlainSize(seen)));
        box = seen;
    }
    QFile file(QString::fromLocal8Bit(argv[3]));
    // If the output cannot be written, the mode is still claimed with exitCode left at 1, so the
    // parent sees a failure.
    if (!file.open(QIODevice::WriteOnly)) return true;
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("boxes"), boxes},
                                         {QStringLiteral("mainWindowShown"), mainWindowShown}})
                   .toJson());
    // Success is reported only once the JSON has been written.
    exitCode = 0;
    return true;
}

}  // namespace tavelin
