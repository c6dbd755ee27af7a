// The schedule list of every entry and the per-day deadline and announcement counts.
#pragma once

namespace tavelin {

// Lays out the schedule list afresh from the entry file and recounts the per-day marks.
void LoadScheduleList();

}  // namespace tavelin
