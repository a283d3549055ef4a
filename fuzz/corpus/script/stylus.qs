# The stylus on Klondike deal 3: a press on the stock draws, a drag carries the card under the
# stylus and a drop on the bare table sends it back, a double tap sends an ace home.
menu variation
select 1013 Klondike
ok
# Without Autocomplete the dealt aces stay where they lie.
menu options
click 1023
ok
menu select-game
text 1002 3
ok
idle
tap 24 25
idle
state
down 120 80
move 121 80
tick
state
move 200 200
tick
up 200 200
idle
state
tap 120 80
dblclk 120 80
up 120 80
idle
state
