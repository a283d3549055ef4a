#: store-text this file is not a database
# A store file that holds no database is moved aside (never deleted), and the program starts on a
# fresh store: FreeCell, as on a first start.
state
