#: run exit_asks.setup.qs
# Exit asks the resign question; OK records the game as lost and closes the program.
registry
