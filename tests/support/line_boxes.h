// The seven line boxes of an address block read and filled at once, and a joystick press.
#pragma once

#include <QPushButton>
#include <QStringList>
#include <array>

#include "platform/mouse_events.h"
#include "platform/text_boxes.h"

namespace tavelin {

inline QStringList Texts(const std::array<LineBox*, 8>& boxes) {
    QStringList texts;
    for (int i = 1; i <= 7; ++i) texts << boxes[i]->text();
    return texts;
}

inline void SetTexts(const std::array<LineBox*, 8>& boxes, const QStringList& texts) {
    for (int i = 1; i <= 7; ++i) boxes[i]->setText(texts[i - 1]);
}

// A left press on joystick button `button` with the shift code `shift`.
inline void Joystick(QPushButton* button, int shift = 0) { emit MouseEvents::Of(button)->mouseDown(1, shift, 0, 0); }

}  // namespace tavelin
