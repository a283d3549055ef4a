# A number of 0, a negative number, one beyond 32 bits or a text without digits deals nothing.
menu select-game
text 1002 0
ok
menu select-game
text 1002 abc
ok
menu select-game
text 1002 -12
ok
menu select-game
text 1002 99999999999
ok
menu select-game
cancel
state
# Resigning and then cancelling the number dialog leaves the old game recorded and idle.
menu select-game
text 1002 42
ok
idle
menu select-game
ok
cancel
state
registry
