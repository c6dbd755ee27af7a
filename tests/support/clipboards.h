// Clipboards a user's session can hold, put on the application's clipboard as another program
// would leave them.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace tavelin {

// What the clipboard of an X session gives once the program that copied has ended: data that
// claims every format and lists none.
class OwnerlessData : public QMimeData {
public:
    QStringList formats() const override { return {}; }
    bool hasFormat(const QString&) const override { return true; }
};

inline void ClipboardWithoutOwner() { QGuiApplication::clipboard()->setMimeData(new OwnerlessData); }

inline void ClipboardWithImageOnly() {
    auto* data = new QMimeData;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

inline void ClipboardWithText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace tavelin
