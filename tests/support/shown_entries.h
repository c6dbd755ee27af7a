// What the screens that list entries show, as lines of text, and the same from a fresh start of
// the program on a copy of the data, run in a process of its own so that nothing of the running
// program is shared with it.
#pragma once

#include <QStringList>
#include <string>

namespace tavelin {

class MDIForm1;

// The month the calendar is compared on.
inline constexpr int kShownYear = 2024;
inline constexpr int kShownMonth = 5;

// Brings up, as the program does it, the schedule list as its refresh after a save leaves it
// with the calendar on May 2024, the entry list, the statistics over every dated entry and the
// results editor; and returns every text (and the list's cell colours) they show.
QStringList ShownEntries(MDIForm1& main);

// ShownEntries after a fresh start of the program on a copy of the data folder of the program
// folder `folder`.
QStringList ShownEntriesAfterAFreshStart(const std::string& folder);

// The other end of that: when the test executable is started as
// `--shown-entries FOLDER OUTPUT`, it starts the program on FOLDER, writes ShownEntries into
// OUTPUT and returns true.
bool WriteShownEntriesIfAsked(int argc, char** argv, int& exitCode);

}  // namespace tavelin
