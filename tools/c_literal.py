"""C++ string literals of any bytes: printable ASCII as it is and every other byte as \\xHH,
split after each line end and wherever a hex escape would run into a following hex digit. Used
by shift_jis_literal.py and utf8_texts.py."""


def literal_pieces(data):
    """The bytes as the contents of consecutive string literals, without their quotes."""
    pieces, current, after_hex = [], "", False
    for byte in data:
        ch = chr(byte)
        if byte == 0x0A:
            pieces.append(current + "\\n")
            current, after_hex = "", False
        elif 0x20 <= byte < 0x7F and ch not in '"\\':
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
    return pieces


def wrapped_literal(data, indent="    ", width=100):
    """The literals, as lines of at most `width` columns after `indent`."""
    lines, line = [], indent[:-1]
    for piece in literal_pieces(data):
        chunk = f' "{piece}"'
        if len(line) + len(chunk) > width - 1 and line.strip():
            lines.append(line)
            line = indent[:-1]
        line += chunk
    lines.append(line)
    return "\n".join(lines)
