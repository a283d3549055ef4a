# Select game # deals the number typed, also one above 1000000, and opens prefilled with the last
# number (before any deal the field is empty).
menu select-game
dialog
text 1002 1234567
ok
idle
state
menu select-game
# The game in progress is resigned first.
ok
dialog
text 1002 5
ok
idle
menu select-game
ok
dialog
cancel
state
