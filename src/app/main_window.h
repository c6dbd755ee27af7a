// MDIForm1: the main window. Its top bar carries the banner, the menu labels and the help
// line; the pages are shown maximised inside it.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <array>

namespace tavelin {

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);

    QWidget* Picture1 = nullptr;           // the top bar
    QLabel* Image1 = nullptr;              // the banner behind the menu
    std::array<QLabel*, 7> Label2{};       // the menu, 1 to 6 (3 is never shown)
    QLabel* Label1 = nullptr;              // the help line
    QMdiArea* mdiArea = nullptr;

    void Label2_MouseMove(int index);
    void Label2_Click(int index);
    void Image1_MouseMove(double x, double y);
    void Picture1_MouseMove();
    void Label1_MouseMove();
    // Sets every menu label to the normal look and label `index` to the highlighted one.
    void HighlightMenu(int index);

    // The start-up runs while this is set; a close is refused meanwhile.
    bool loading = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool MDIForm_QueryUnload();
    void MDIForm_Unload();
    void FlashWinReportButton();
    static bool AnyWinNotReported();
    void BuildTopBar();
};

// Shows a page maximised inside the main window, or a top-level window normally.
void ShowPage(QWidget* form);
// Hides a page or a top-level window.
void HidePage(QWidget* form);

}  // namespace tavelin
