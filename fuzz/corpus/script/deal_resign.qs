# Deal, then Deal again asks the resign question: Cancel keeps the game, OK records it as lost
# and deals a new random game.
tick 3
menu deal
idle
state
menu deal
dialog
cancel
state
menu deal
ok
idle
state
registry
