# The first start shows FreeCell's empty table with the bare title; nothing is dealt, and idle
# ticks change nothing.
state
tick 10
state
