# About opens with Ctrl+A and from the menu; only its Ok closes it.
key ctrl+a
dialog
cancel
dialog
ok
menu about
ok
state
