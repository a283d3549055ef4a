# Restart game deals the same cards again; before any deal it makes a random deal.
tick 3
menu restart
idle
state
menu select-game
ok
text 1002 321
ok
idle
state
tick 3
menu restart
ok
idle
state
