# Select Variation lists the three games in order with the current one selected, and switches
# without dealing while the title keeps its text.
menu select-game
text 1002 17
ok
idle
menu variation
ok
dialog
select 1013 Klondike
ok
state
menu variation
dialog
select 1013 Spider
ok
state
# The game already shown: nothing changes.
menu variation
ok
state
