/*
 * Decides whether a time replaces the stored best; the announcement test builds on that decision,
 * so the two cannot disagree.
 */
#include "records/BestTime.h"

namespace quinterra {

bool IsNewBestTime(int elapsedSeconds, int storedBest) {
    if (elapsedSeconds < 0) {
        return false;
    }
    return storedBest <= 0 || elapsedSeconds < storedBest;
}

bool ShouldAnnounceBestTime(int elapsedSeconds, int storedBest) {
    return storedBest > 0 && IsNewBestTime(elapsedSeconds, storedBest);
}

}  // namespace quinterra
