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

// Shows a workbook read-only: in the office suite's viewer when one that can open a window is
// installed, otherwise, or when the viewer does not start or fails at once, with the desktop's
// opener. Waits up to three seconds for a viewer that fails at once. False when neither could
// show it.
bool ViewWorkbook(const QString& path);

// Tests replace what reaches the desktop: the opener receives every URL instead, and the
// spreadsheet viewer is skipped so that the opener decides.
void SetDesktopOpenerForTests(std::function<bool(const QUrl&)> opener);
// Tests look for the spreadsheet viewer in `folder` alone, even with an opener of their own; an
// empty text looks where the system does again.
void SetWorkbookViewerFolderForTests(const QString& folder);

}  // namespace tavelin
