#: run last_type.setup.qs
# The game type of the last run is restored on the next start from the same store.
state
