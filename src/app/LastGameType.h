#pragma once

namespace quinterra {

// "LastQuinterra" under the "Game" key: the type of the game on the table when the program last
// closed. Any stored number is answered unchanged; FreeCell (1) when nothing is stored.
int LoadLastGameType();
// Stores the current game's type; nothing without a game or when the key cannot be created.
void SaveLastGameType();

}  // namespace quinterra
