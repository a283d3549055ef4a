#: import wrong_type.reg
# Values of another type than a DWORD count as missing: FreeCell shows no wins and no losses,
# only the streak stored as a DWORD. The store keeps them as they were imported.
menu statistics
dialog
ok
registry
