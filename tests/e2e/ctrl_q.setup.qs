menu variation
select 1013 Klondike
ok
menu deal
idle
key ctrl+q
