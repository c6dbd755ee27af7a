#include "app/fonts.h"

#include <QFont>
#include <QStringList>

namespace tavelin {

void InstallFontSubstitutions() {
    const QStringList japanese = {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP")};
    for (const char* name : {"Meiryo UI", "ＭＳ Ｐゴシック", "ＭＳ ゴシック", "MS UI Gothic"})
        QFont::insertSubstitutions(QString::fromUtf8(name), japanese);
}

}  // namespace tavelin
