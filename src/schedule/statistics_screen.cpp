#include "schedule/statistics_screen.h"

namespace tavelin {

Form92::Form92(QWidget* parent) : QWidget(parent) {}

}  // namespace tavelin
