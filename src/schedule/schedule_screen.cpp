#include "schedule/schedule_screen.h"

#include "platform/control_array.h"

namespace tavelin {

Form8::Form8(QWidget* parent) : QWidget(parent) {
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid2 = new FlexGrid(this);
    Check2 = new CheckButton(QStringLiteral("当選連絡"), this);
    CreateControls(Text1, this, 0);
}

}  // namespace tavelin
