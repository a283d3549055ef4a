# FreeCell deal 2022 won by drags alone (the moves of a solver, replayed through the stylus):
# the last card home shows "You won!" and the win is recorded.
menu select-game
text 1002 2022
ok
idle
drag 76 114 18 8
idle
drag 18 114 46 8
idle
drag 18 104 192 114
idle
drag 18 94 74 8
idle
drag 47 114 102 8
idle
drag 18 8 105 124
idle
drag 47 104 18 8
idle
drag 18 74 192 124
idle
drag 47 94 18 74
idle
drag 47 84 105 134
idle
drag 46 8 76 104
idle
drag 163 104 46 8
idle
drag 102 8 164 8
idle
drag 163 84 102 8
idle
drag 163 74 192 134
idle
drag 18 8 163 74
idle
drag 163 64 18 84
idle
drag 102 8 163 64
idle
drag 105 114 163 74
idle
drag 105 104 192 144
idle
drag 134 104 163 104
idle
drag 46 8 192 154
idle
drag 76 104 18 8
idle
drag 76 94 46 8
idle
drag 105 94 102 8
idle
drag 105 84 136 8
idle
drag 18 8 221 114
idle
drag 105 64 18 8
idle
drag 105 54 192 164
idle
drag 134 94 105 54
idle
drag 74 8 105 64
idle
drag 134 84 105 74
idle
drag 134 74 74 8
idle
drag 134 54 136 8
idle
drag 102 8 136 8
idle
drag 221 104 134 54
idle
drag 76 84 134 74
idle
drag 74 8 134 84
idle
drag 76 74 74 8
idle
drag 221 94 76 74
idle
drag 221 84 105 84
idle
drag 221 64 102 8
idle
drag 192 104 220 8
idle
drag 76 74 164 8
idle
drag 105 54 164 8
idle
drag 134 84 164 8
idle
drag 192 94 47 54
idle
drag 192 84 105 54
idle
drag 192 74 18 64
idle
drag 192 64 105 64
idle
state
registry
