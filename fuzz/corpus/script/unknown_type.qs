#: import unknown_type.reg
# A stored type of 9 starts Spider with the options of its constructor: the stored ones are not
# loaded.
state
menu options
dialog
