#include "app/fonts.h"

#include <QFont>
#include <QStringList>

namespace tavelin {

void InstallFontSubstitutions() {
    const QStringList japanese = {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP")};
    QFont::insertSubstitutions(QStringLiteral("Meiryo UI"), japanese);
}

}  // namespace tavelin
