// Handing addresses and files to the desktop: the browser, the mail client, a document viewer
// and a spreadsheet viewer. Nothing here ever builds a shell command.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace tavelin {

// Opens an http or https address in the browser. Any other scheme is refused (false).
bool OpenWebAddress(const QString& address);

// Opens a local file with the desktop's opener; false when that failed.
bool OpenLocalFile(const QString& path);

// Hands a "mailto:" address to the mail client; false when it is not one or that failed.
bool OpenMailTo(const QString& address);

// Shows a workbook read-only in a spreadsheet viewer: the office suite's viewer when
// installed, otherwise the desktop's opener. False when neither could be started.
bool ViewWorkbook(const QString& path);

// Tests replace what reaches the desktop: the opener receives every URL instead, and the
// spreadsheet viewer is skipped so that the opener decides.
void SetDesktopOpenerForTests(std::function<bool(const QUrl&)> opener);

}  // namespace tavelin
