# Spider: two and four suits, timing and scores shown, a row dealt, the statistics' tabs and Clear.
menu variation
select 1013 Spider
ok
menu options
click 1026
click 1021
click 1022
ok
idle
tap 200 240
idle
drag 18 60 60 60
idle
menu options
click 1027
click 1023
ok
idle
menu statistics
tab 1028 1
click 1011
tab 1028 2
ok
menu restart
ok
idle
