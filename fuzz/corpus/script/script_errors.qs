#: exit 2
# A dialog command with no dialog open ends the run with exit code 2.
state
ok
state
