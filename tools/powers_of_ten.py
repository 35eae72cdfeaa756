#!/usr/bin/env python3
"""Writes the table of src/number/powers_of_ten.hpp: each power of ten from 10^-65 to 10^38 as
the double nearest to it (ties to even), in hexadecimal so that no compiler's reading of a
decimal literal is involved. Python's int / int division rounds correctly.
tests/number/powers_of_ten_test.cpp checks the table against exact rational arithmetic."""
from fractions import Fraction

LOWEST, HIGHEST = -65, 38
PER_LINE = 3

def nearest_double(k):
    power = Fraction(10) ** k
    return power.numerator / power.denominator

rows = []
for first in range(LOWEST, HIGHEST + 1, PER_LINE):
    powers = range(first, min(first + PER_LINE, HIGHEST + 1))
    literals = ", ".join(nearest_double(k).hex() for k in powers)
    rows.append(f"    {literals},  // 10^{powers[0]} to 10^{powers[-1]}")
print("\n".join(rows))
