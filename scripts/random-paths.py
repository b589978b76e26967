#!/usr/bin/python3
"""Seeded random paths as CSV, for comparing two builds of kalpore2 byte for byte.

    random-paths.py ROWS SEED > paths.csv

Most rows are paths a user might enter; the rest are what the bounds must correct
(zero, negative, huge or tiny values, heights beyond their distances, equal tops) and
what a reader must refuse (empty, text, NaN, infinity), in every spelling of a number
the readers take.
"""
import random
import sys

rows, seed = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(seed)


def spelled(x):
    """x in one of the spellings a user writes."""
    kind = rng.randrange(6)
    if kind == 0:
        return repr(x)
    if kind == 1:
        return "%.6g" % x
    if kind == 2:
        return "%.3e" % x
    if kind == 3:
        return "%.2f" % x
    if kind == 4:
        return " %g " % x
    return "%.17g" % x


def odd():
    return rng.choice(["0", "-0", "-1", "1e308", "1e-320", "-1e300", "5e-5", "1e6", "",
                       "abc", "nan", "inf", "-inf", "1e999", "12m", "0x10", "+3", ".5",
                       "1.", "1e", "--2", "7,5"])


def cell(x):
    return odd() if rng.random() < 0.015 else spelled(x)


print("id,d1_km,d2_km,d3_km,h1_m,h2_m,freq_mhz,tx_gain,rx_gain,power_w")
for i in range(rows):
    d1, d2, d3 = (10 ** rng.uniform(-1.5, 2.5) for _ in range(3))
    h1 = rng.choice([-1, 1, 1, 1]) * 10 ** rng.uniform(-1, 3.5)
    h2 = h1 if rng.random() < 0.02 else rng.choice([-1, 1, 1, 1]) * 10 ** rng.uniform(-1, 3.5)
    freq = 10 ** rng.uniform(0, 5)
    gt, gr = 10 ** rng.uniform(-1, 3), 10 ** rng.uniform(-1, 3)
    watts = 10 ** rng.uniform(-4, 4)
    cells = [cell(v) for v in (d1, d2, d3, h1, h2, freq, gt, gr, watts)]
    print(",".join(["r%d" % i] + ['"%s"' % c if "," in c else c for c in cells]))
