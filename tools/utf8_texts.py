#!/usr/bin/env python3
"""Writes the program's texts in UTF-8, made from the Shift_JIS texts it keeps, as a C++ header:
a function utf8_text(Text) with a case for each case of shift_jis_text(Text), and the set
UTF8_TEXTS. Run by the build (src/CMakeLists.txt); a test checks its result against iconv.
    python3 tools/utf8_texts.py OUTPUT SHIFT_JIS_TEXTS_HEADER TEXTS_HEADER...
Python's own cp932 codec converts here, so the build and that test use two converters."""
import ast
import re
import sys

from c_literal import wrapped_literal

LITERAL = r'"(?:[^"\\\n]|\\.)*"'
DEFINITION = re.compile(
    r"inline constexpr std::string_view (\w+) =((?:\s*" + LITERAL + r")+)\s*;")
CASE = re.compile(r"case Text::(\w+):\s*return (\w+);")


def bytes_of(literals):
    """The bytes that consecutive C++ string literals (hex escapes, \\n, \\", \\\\) hold."""
    data = b""
    for literal in re.findall(LITERAL, literals):
        # A hex escape in C++ takes every hex digit after it; Python's takes two.
        if re.search(r"\\x[0-9A-Fa-f]{3}", literal):
            sys.exit(f"a hex escape longer than a byte: {literal}")
        data += ast.literal_eval("b" + literal)
    return data


def main():
    output, set_header, *text_headers = sys.argv[1:]
    texts = {}
    for header in text_headers:
        with open(header, encoding="utf-8") as source:
            for name, literals in DEFINITION.findall(source.read()):
                texts[name] = bytes_of(literals)
    with open(set_header, encoding="utf-8") as source:
        cases = CASE.findall(source.read())
    if not cases:
        sys.exit(f"no cases in {set_header}")
    lines = [
        "// Made by tools/utf8_texts.py from the Shift_JIS texts when the program is built.",
        "#pragma once", "", "#include <string_view>", "", '#include "texts/text_set.hpp"', "",
        "namespace caliber {", "", "constexpr std::string_view utf8_text(Text text) {",
        "    using namespace std::string_view_literals;", "    switch (text) {"]
    for member, name in cases:
        utf8 = texts[name].decode("cp932").encode("utf-8")
        lines.append(f"        case Text::{member}:")
        lines.append(f"            return{wrapped_literal(utf8, ' ' * 16)[15:]}sv;")
    lines += ["    }", "    return {};", "}", "",
              "inline constexpr TextSet UTF8_TEXTS = TextSet::of(utf8_text);", "",
              "}  // namespace caliber", ""]
    with open(output, "w", encoding="ascii") as header:
        header.write("\n".join(lines))


main()
