#!/usr/bin/python3
"""Checks kalpore2 terrain against ITU-R Study Group 3's validation examples for the
delta-Bullington method, from a folder the user names.

The ITU's terms restrict copying its digital products, so neither the profiles nor the
figures are in this repository. Put in the folder:

  expected.csv  one case a row: profile (a file name in the folder), tx_height_m,
                rx_height_m, freq_mhz, and any of bullington_db (Lba),
                smooth_bullington_db (Lbs), spherical_earth_db (Lsph),
                modified_tx_height_m, modified_rx_height_m and loss_db (L), as the
                examples give them;
  the profiles  CSV, distance in km then height in m: a header naming distance_km and
                height_m, or any header over those two columns in that order.

Every case runs with --earth-radius 8500, as the examples assume; each figure must
agree within 0.1 dB (0.1 m for the heights), the agreement the examples ask for.

  scripts/check-delta-bullington.py FOLDER [--kalpore2 PROGRAM]

Exit status 0 when every figure agrees, 1 when one does not, 2 for unusable input.
"""

import argparse
import csv
import io
import os
import subprocess
import sys

TOLERANCE = 0.1
FIGURES = [
    ("bullington_db", "bullington_db"),
    ("smooth_bullington_db", "smooth_bullington_db"),
    ("spherical_earth_db", "spherical_earth_db"),
    ("modified_tx_height_m", "modified_tx_height_m"),
    ("modified_rx_height_m", "modified_rx_height_m"),
    ("loss_db", "diffraction_db"),
]


def profile_text(path):
    """The profile as kalpore2 reads it: the header renamed when it is another's."""
    with open(path, newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f))
    names = [n.strip().lower() for n in rows[0]]
    if "distance_km" in names and "height_m" in names:
        return "".join(",".join(r) + "\n" for r in rows)
    return "distance_km,height_m\n" + "".join(f"{r[0]},{r[1]}\n" for r in rows[1:] if r)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--kalpore2", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "build", "bin", "kalpore2"))
    args = parser.parse_args()

    expected_path = os.path.join(args.folder, "expected.csv")
    try:
        with open(expected_path, newline="", encoding="utf-8-sig") as f:
            cases = list(csv.DictReader(f))
    except OSError as error:
        print(f"check-delta-bullington: {error}", file=sys.stderr)
        return 2

    worst = 0.0
    failed = 0
    print("case profile          tx    rx   MHz  figure                 expected      kalpore2    diff")
    for number, case in enumerate(cases, 1):
        profile = os.path.join(args.folder, case["profile"])
        command = [args.kalpore2, "terrain", "-", "--earth-radius", "8500", "--format", "csv",
                   "--freq", case["freq_mhz"], "--tx-height", case["tx_height_m"],
                   "--rx-height", case["rx_height_m"]]
        run = subprocess.run(command, input=profile_text(profile), capture_output=True, text=True)
        if run.returncode != 0:
            print(f"check-delta-bullington: case {number}: {run.stderr.strip()}", file=sys.stderr)
            return 2
        got = next(csv.DictReader(io.StringIO(run.stdout)))
        for ours, theirs in FIGURES:
            if not case.get(ours, "").strip():
                continue
            want, have = float(case[ours]), float(got[theirs] or 0)
            diff = have - want
            worst = max(worst, abs(diff))
            bad = abs(diff) > TOLERANCE
            failed += bad
            print(f"{number:4} {case['profile']:14} {case['tx_height_m']:>5} {case['rx_height_m']:>5}"
                  f" {case['freq_mhz']:>5}  {ours:20} {want:12.4f} {have:12.4f} {diff:+8.4f}"
                  f"{'  FAILS' if bad else ''}")
    print(f"{len(cases)} cases, largest difference {worst:.4f}; "
          f"{'every figure within' if not failed else f'{failed} figures beyond'} {TOLERANCE}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
