#: import stored_type.reg
# A stored type of 2 starts Klondike, its stored options loaded (draw one).
state
menu options
dialog
