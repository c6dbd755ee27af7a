/*
 * Builds the frameless splash window, sized and placed in twips: a fixed title and, below it, the
 * progress line Label3, whose text the start-up replaces at each step.
 */
#include "app/splash.h"

#include "platform/twips.h"

namespace tavelin {

Form97::Form97(QWidget* owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint) {
    resize(Px(6000), Px(2400));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 252, 240));
    setPalette(p);

    auto* title = new QLabel(QStringLiteral("Tavelin"), this);
    QFont titleFont(QStringLiteral("Meiryo UI"), 24, QFont::Bold);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: rgb(165,34,50);"));
    title->setGeometry(TwipsRect(0, 400, 6000, 900));
    title->setAlignment(Qt::AlignCenter);

    // The placeholder text is replaced by ShowStartupProgress, which StartUp calls before the
    // splash is first centred and shown.
    Label3 = new QLabel(QStringLiteral("-*-"), this);
    QFont lineFont(QStringLiteral("Meiryo UI"));
    lineFont.setPointSizeF(9.75);
    Label3->setFont(lineFont);
    Label3->setGeometry(TwipsRect(240, 1700, 5520, 360));
    Label3->setAlignment(Qt::AlignCenter);
}

}  // namespace tavelin
