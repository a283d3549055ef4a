# Options and Statistics of each game.
menu options
menu statistics
dialog
ok
menu variation
select 1013 Klondike
ok
menu options
dialog
cancel
menu statistics
dialog
ok
menu variation
select 1013 Spider
ok
menu options
dialog
cancel
menu statistics
dialog
ok
state
