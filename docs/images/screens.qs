# The README's pictures (each variation asks first to resign the game on the table), one of each game, made from the checkout's root by
#   build/default/src/app/quinterra --headless --memory-store --script docs/images/screens.qs
menu select-game
text 1002 7
ok
idle
screenshot docs/images/freecell.png
menu variation
ok
select 1013 Klondike
ok
menu select-game
text 1002 7
ok
idle
screenshot docs/images/klondike.png
menu variation
ok
select 1013 Spider
ok
menu select-game
text 1002 7
ok
idle
screenshot docs/images/spider.png
