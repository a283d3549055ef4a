# FreeCell: a deal, a card to a free cell and back, the statistics' Clear, Ctrl+A over the table.
menu select-game
text 1002 11982
ok
idle
drag 18 114 18 8
idle
drag 18 8 47 114
idle
menu statistics
click 1011
ok
key ctrl+a
ok
menu deal
ok
idle
