#: then ctrl_q.next.qs
# Ctrl+Q closes without asking and without recording the game; the game type is still saved,
# so the next start shows Klondike.
menu variation
select 1013 Klondike
ok
menu deal
idle
key ctrl+q
