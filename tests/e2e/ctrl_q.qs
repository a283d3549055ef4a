#: run ctrl_q.setup.qs
# Ctrl+Q closes without asking and without recording the game; the game type is still saved,
# so the next start shows Klondike.
registry
state
