// Qt's own texts read Japanese under the program's application, whatever the system's language:
// the buttons of the program's message boxes, the menu of a text box and the printer dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QTimer>
#include <functional>

#include "platform/message_box.h"
#include "platform/printer_dialog.h"
#include "platform/rich_text_box.h"
#include "support/window_input.h"

namespace tavelin {
namespace {

QStringList ButtonTexts(const QWidget* dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty()) texts << button->text();
    return texts;
}

// Clicks the dialog's button that reads `text`; without one, closes the dialog so that no test
// is left waiting on it.
void ClickButtonReading(QWidget* dialog, const QString& text) {
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text() == text) return ClickAt(button);
    dialog->close();
}

// Runs `answer` on the modal dialog that the next call brings up, once it is shown.
void WhenADialogShows(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog) answer(dialog);
    });
}

TEST(JapaneseQtTexts, AMessageBoxAsksWithはいAndいいえAndTakesTheAnswerClicked) {
    QStringList texts;
    WhenADialogShows([&](QWidget* box) {
        texts = ButtonTexts(box);
        ClickButtonReading(box, QStringLiteral("いいえ(&N)"));
    });
    const int answer = ShowMessageBox(QStringLiteral("はい でメール転送します。"), MessageButtons::YesNo, MessageIcon::Question);
    EXPECT_EQ(texts.join(u'|').toStdString(), "はい(&Y)|いいえ(&N)");
    EXPECT_EQ(answer, kAnswerNo);
}

// The texts of the menu a right-click on `box` pops up.
QStringList MenuTextsOf(QWidget* box) {
    QWidget* window = box->window();
    window->resize(300, 100);
    box->setGeometry(10, 10, 200, 60);
    window->show();
    ClickAt(box, box->rect().center(), Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return {};
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
    menu->close();
    return texts;
}

TEST(JapaneseQtTexts, TheMenuOfEveryKindOfTextBoxIsJapanese) {
    QWidget window;
    const std::string expected = "元に戻す(&U)|やり直す(&R)|切り取り(&T)|コピー(&C)|貼り付け(&P)|削除|すべてを選択";
    EXPECT_EQ(MenuTextsOf(new QLineEdit(&window)).join(u'|').toStdString(), expected);
    EXPECT_EQ(MenuTextsOf(new RichTextBox(&window)).join(u'|').toStdString(), expected);
}

TEST(JapaneseQtTexts, ThePrinterDialogIsJapanese) {
    QString title;
    QStringList texts;
    WhenADialogShows([&](QWidget* dialog) {
        title = dialog->windowTitle();
        texts = ButtonTexts(dialog);
        ClickButtonReading(dialog, QStringLiteral("キャンセル"));
    });
    EXPECT_EQ(ShowPrinterDialog(), nullptr);
    EXPECT_EQ(title, QStringLiteral("印刷"));
    EXPECT_TRUE(texts.contains(QStringLiteral("印刷(&P)"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル"))) << texts.join(u'|').toStdString();
}

}  // namespace
}  // namespace tavelin
