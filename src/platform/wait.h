// Timed waits that keep the screens alive.
#pragma once

namespace tavelin {

// Returns when at least `seconds` have passed on a monotonic clock, letting pending events run
// again and again meanwhile. Zero or negative returns at once.
void WaitSeconds(double seconds);

// Lets pending events run once.
void DoEvents();

// Multiplies every wait (tests set 0 so suites do not sleep).
void SetWaitTimeScale(double scale);

}  // namespace tavelin
