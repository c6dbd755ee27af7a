/*
 * Holds the helpers shared by the list windows: grid sizing that follows the window, and help-line
 * handlers.
 */
#include "address_side/list_screens.h"

#include <QWidget>

#include "app/shared_services.h"
#include "platform/twips.h"

namespace tavelin {

void FitGridToForm(const QWidget& form, QWidget& grid, double rightMarginTwips, double bottomMarginTwips) {
    // Converts the pixel space right of the grid's left edge to twips and subtracts the margin;
    // the result is converted back to pixels for the resize.
    const double width = Twips(form.width() - grid.x()) - rightMarginTwips;
    const double height = Twips(form.height() - grid.y()) - bottomMarginTwips;
    if (width > 0) grid.resize(Px(width), grid.height());
    if (height > 0) grid.resize(grid.width(), Px(height));
}

std::function<void()> HelpLine(const char* text) {
    // The text is converted once, when the handler is made, and the lambda captures it by value.
    return [help = QString::fromUtf8(text)] { ShowMouseHelp(help); };
}

}  // namespace tavelin
