// The test executable started again, in a process of its own, as `MODE COPY OUTPUT`: a fresh
// start of the program on a copy of a data folder, sharing nothing with the running tests, which
// writes what it saw into OUTPUT.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

namespace tavelin {

// What a fresh start in `mode` wrote, on a copy of the data folder of the program folder `folder`
// and on the Qt platform `platform`; nothing when it failed.
std::optional<QByteArray> OutputOfAFreshStart(const std::string& folder, const QString& mode,
                                              const QString& platform = QStringLiteral("offscreen"));

// The other end: true when the executable was started in `mode`; the program folder is then the
// copy, waits take no time, and `exitCode` says failure until the start has written its output.
bool StartedFreshIn(const char* mode, int argc, char** argv, int& exitCode);

}  // namespace tavelin
