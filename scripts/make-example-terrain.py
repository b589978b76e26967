#!/usr/bin/python3
"""Writes the README's example terrain profile to standard output: 40 km at 50 m steps
over two hills, as CSV with the header distance_km,height_m. The ground is a made-up
sum of smooth hills, the same on every run."""

import math

print("distance_km,height_m")
for i in range(801):
    d = i * 0.05
    h = (120 + 85 * math.exp(-((d - 12) / 2.5) ** 2) + 110 * math.exp(-((d - 27) / 3) ** 2)
         + 12 * math.sin(1.3 * d))
    print(f"{d:g},{h:.1f}")
