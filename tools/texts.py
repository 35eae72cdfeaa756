#!/usr/bin/env python3
"""Makes the program's texts from their one list, src/texts/texts.tsv (a row per text: its name,
a tab, the text in UTF-8 with \\n and \\\\ escaped), as three C++ headers under OUTPUT_DIR/texts:
  text_names.hpp   the names, enum class Text, in the rows' order, and TEXT_COUNT;
  shift_jis_texts.hpp  each text in Shift_JIS (code page 932) as NAME (the name in upper case),
                   and the set SHIFT_JIS_TEXTS;
  utf8_texts.hpp   the set UTF8_TEXTS;
  euc_jp_texts.hpp the set EUC_JP_TEXTS.
Run by the build (src/CMakeLists.txt):
    python3 tools/texts.py TEXTS_TSV OUTPUT_DIR
Python's own cp932 and euc_jp codecs convert here; a test holds the sets against iconv, so the
build and that test use two converters."""
import os
import re
import sys

from c_literal import wrapped_literal

NAME = re.compile(r"[a-z][a-z0-9_]*\Z")


def unescaped(text, where):
    """The text of a row: \\n a line feed, \\\\ a backslash, no other escape."""
    result, i = [], 0
    while i < len(text):
        if text[i] != "\\":
            result.append(text[i])
            i += 1
            continue
        escape = text[i:i + 2]
        if escape == "\\n":
            result.append("\n")
        elif escape == "\\\\":
            result.append("\\")
        else:
            sys.exit(f"{where}: unknown escape {escape!r}")
        i += 2
    return "".join(result)


def rows_of(path):
    """(name, text) for each row, in order."""
    rows, names = [], set()
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table.read().split("\n"), 1):
            where = f"{path}:{number}"
            if not line or line.startswith("#"):
                continue
            name, tab, text = line.partition("\t")
            if not tab or not NAME.match(name):
                sys.exit(f"{where}: a row is a name in lower case, a tab and the text")
            if name in names:
                sys.exit(f"{where}: {name} is named twice")
            if not text:
                sys.exit(f"{where}: {name} has no text")
            names.add(name)
            rows.append((name, unescaped(text, where)))
    if not rows:
        sys.exit(f"{path}: no texts")
    return rows


def header(lines):
    return "\n".join(["// Made by tools/texts.py from src/texts/texts.tsv when the program is built.",
                      "#pragma once", ""] + lines + [""])


def literal(data, indent):
    return wrapped_literal(data, " " * indent).lstrip()


def text_set(set_name, rows_name, literals):
    lines = [f"inline constexpr std::string_view {rows_name}[TEXT_COUNT] = {{"]
    lines += [f"    {value}," for value in literals]
    lines += ["};", f"inline constexpr TextSet {set_name} = TextSet::of(",
              f"    [](Text text) {{ return {rows_name}[static_cast<std::size_t>(text)]; }});"]
    return lines


def main():
    table, output = sys.argv[1:]
    rows = rows_of(table)
    directory = os.path.join(output, "texts")
    os.makedirs(directory, exist_ok=True)

    names = ["#include <cstddef>", "", "namespace caliber {", "",
             "enum class Text : std::size_t {"]
    names += [f"    {name}," for name, _ in rows]
    names += ["};", f"inline constexpr std::size_t TEXT_COUNT = {len(rows)};", "",
              "}  // namespace caliber"]

    shift_jis = ["#include <cstddef>", "#include <string_view>", "",
                 '#include "texts/text_set.hpp"', "", "namespace caliber {", ""]
    for name, text in rows:
        try:
            data = text.encode("cp932")
        except UnicodeEncodeError as error:
            sys.exit(f"{table}: {name} holds a character that Shift_JIS cannot: {error}")
        shift_jis += [f"// {line}" for line in text.rstrip("\n").split("\n")]
        shift_jis += [f"inline constexpr std::string_view {name.upper()} =",
                      "    " + literal(data, 4) + ";", ""]
    shift_jis += text_set("SHIFT_JIS_TEXTS", "SHIFT_JIS_TEXT_ROWS",
                          [name.upper() for name, _ in rows])
    shift_jis += ["", "}  // namespace caliber"]

    def encoded_set(set_name, rows_name, codec, charset):
        lines = ["#include <cstddef>", "#include <string_view>", "",
                 '#include "texts/text_set.hpp"', "", "namespace caliber {", ""]
        literals = []
        for name, text in rows:
            try:
                literals.append(literal(text.encode(codec), 4))
            except UnicodeEncodeError as error:
                sys.exit(f"{table}: {name} holds a character that {charset} cannot: {error}")
        lines += text_set(set_name, rows_name, literals)
        return lines + ["", "}  // namespace caliber"]

    utf8 = encoded_set("UTF8_TEXTS", "UTF8_TEXT_ROWS", "utf-8", "UTF-8")
    euc_jp = encoded_set("EUC_JP_TEXTS", "EUC_JP_TEXT_ROWS", "euc_jp", "EUC-JP")

    for file_name, lines in (("text_names.hpp", names), ("shift_jis_texts.hpp", shift_jis),
                             ("utf8_texts.hpp", utf8), ("euc_jp_texts.hpp", euc_jp)):
        with open(os.path.join(directory, file_name), "w", encoding="utf-8") as out:
            out.write(header(lines))


main()
