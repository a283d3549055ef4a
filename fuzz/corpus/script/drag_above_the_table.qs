# FreeCell deal 30993: the five of diamonds carried above the table's top edge and let go there.
# While it goes back its carrier lies where the stylus left it, above the client area, at a
# negative y; then the card is on its column again.
menu select-game
text 1002 30993
ok
idle
drag 160 132 205 -4
state
idle
state
