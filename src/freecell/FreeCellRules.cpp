/*
 * Works out the pick-up limit: 2 free cells and 3 columns give 9.
 */
#include "freecell/FreeCellRules.h"

namespace quinterra {

int MoveLimit(int emptyFreeCells, int emptyColumns) {
    if (emptyColumns > 1) {
        return (emptyFreeCells + 1) * emptyColumns;
    }
    return emptyFreeCells + 1;
}

}  // namespace quinterra
