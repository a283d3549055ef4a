#: import editor_utf16.reg
# A .reg file saved by a desktop registry editor is UTF-16 with a byte-order mark (this one with
# CR LF line ends, a continued hex list and a comment outside ASCII): it is read as the device's
# own text is.
registry
