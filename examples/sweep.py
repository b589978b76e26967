"""The worked example's path swept over frequency with NumPy: the screen's total loss
beside the exact two-screen solution's, from 30 MHz to 3 GHz.

    PYTHONPATH=build/python /usr/bin/python3 examples/sweep.py
"""
import sys

import numpy as np

import kalpore2

frequencies = np.geomspace(30, 3000, 7)  # MHz
path = dict(d1_km=10, d2_km=5, d3_km=10, h1_m=200, h2_m=150, power_w=100)

screen = kalpore2.compute(**path, freq_mhz=frequencies)
exact = kalpore2.compute(**path, freq_mhz=frequencies, method="vogler")

print(" MHz    screen dB   exact dB   received pW")
for f, s, e, p in zip(frequencies, screen["total_loss_db"], exact["total_loss_db"],
                      screen["power_pw"]):
    print(f"{f:6.0f}  {s:9.1f}  {e:9.1f}  {p:12.4g}")

# The loss grows with frequency, and the screen's figure stays within a few dB of the
# exact one on this path.
ok = (np.all(np.diff(screen["total_loss_db"]) > 0)
      and np.all(np.abs(screen["total_loss_db"] - exact["total_loss_db"]) < 6)
      and not any(screen["error"]) and not any(exact["error"]))
sys.exit(0 if ok else 1)
