#pragma once

namespace quinterra {

// The one rule for a game's best time, shared by every game that keeps time. "Best time" holds
// the shortest winning time in whole seconds; 0 (or less) means none is stored yet.

// A timed win is a new best time when none is stored or when it took fewer seconds than the
// stored one; an equal time is not. A negative time (a clock that never ran) never is.
bool IsNewBestTime(int elapsedSeconds, int storedBest);

// A new best time is announced ("Best time!") only when it beats one stored before: the first
// timed win is stored silently.
bool ShouldAnnounceBestTime(int elapsedSeconds, int storedBest);

}  // namespace quinterra
