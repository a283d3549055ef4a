#: then exit_asks.records.qs
# Exit asks the resign question; OK records the game as lost and closes the program (the next
# start shows the record).
menu deal
idle
menu exit
dialog
ok
