#!/usr/bin/env python3
"""Prints a text (UTF-8 on standard input) as the program keeps its texts: the readable
Japanese as comment lines, then a C++ string literal of its Shift_JIS (code page 932) bytes,
printable ASCII as it is and every other byte as \\xHH, split so that no hex escape runs into a
following hex digit. Used when a text of src/texts/ is written or changed:
    python3 tools/shift_jis_literal.py NAME < text.txt
"""
import sys

name = sys.argv[1]
text = sys.stdin.read()
data = text.encode("cp932")
for line in text.split("\n")[:-1] if text.endswith("\n") else text.split("\n"):
    print(f"// {line}\\n")
pieces, current, after_hex = [], "", False
for byte in data:
    ch = chr(byte)
    if byte == 0x0A:
        current += "\\n"
        after_hex = False
        pieces.append(current)
        current = ""
        continue
    if 0x20 <= byte < 0x7F and ch not in '"\\':
        if after_hex and ch in "0123456789abcdefABCDEF":
            pieces.append(current)
            current = ""
        current += ch
        after_hex = False
    else:
        current += "\\x%02X" % byte
        after_hex = True
if current:
    pieces.append(current)
print(f"inline constexpr std::string_view {name} =")
lines, line = [], "   "
for piece in pieces:
    chunk = f' "{piece}"'
    if len(line) + len(chunk) > 99 and line.strip():
        lines.append(line)
        line = "   "
    line += chunk
lines.append(line)
print("\n".join(lines) + ";")
