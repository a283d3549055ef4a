# Klondike: every option changed, a deal played a little, the Statistic dialog's clear buttons.
menu variation
select 1013 Klondike
ok
menu options
click 1016
click 1018
click 1021
click 1023
ok
idle
tap 18 8
idle
dblclk 50 8
idle
drag 50 8 18 60
idle
menu options
click 1019
click 1022
ok
idle
menu statistics
click 1028
click 1024
click 1030
click 1026
ok
menu deal
ok
idle
