menu deal
idle
menu exit
dialog
ok
