#!/usr/bin/env python3
"""Prints a text (UTF-8 on standard input) as the program keeps its texts: the readable
Japanese as comment lines, then a C++ string literal of its Shift_JIS (code page 932) bytes,
printable ASCII as it is and every other byte as \\xHH, split so that no hex escape runs into a
following hex digit. Used when a text of src/texts/ is written or changed:
    python3 tools/shift_jis_literal.py NAME < text.txt
"""
import sys

from c_literal import wrapped_literal

name = sys.argv[1]
text = sys.stdin.read()
data = text.encode("cp932")
for line in text.split("\n")[:-1] if text.endswith("\n") else text.split("\n"):
    print(f"// {line}\\n")
print(f"inline constexpr std::string_view {name} =")
print(wrapped_literal(data, "    ") + ";")
