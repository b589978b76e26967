"""What the tests of the Python module share: the module, and the command line run on
the same paths, with its records read back as Python values.

ctest runs pytest here with PYTHONPATH on the built module and KALPORE2_BINARY naming the
built program (tests/python/CMakeLists.txt)."""
import csv
import io
import json
import os
import subprocess

import numpy as np
import pytest

INPUTS = ["d1_km", "d2_km", "d3_km", "h1_m", "h2_m", "freq_mhz", "tx_gain", "rx_gain", "power_w"]
WORKED_EXAMPLE = dict(d1_km=10, d2_km=5, d3_km=10, h1_m=200, h2_m=150, freq_mhz=100, power_w=100)


def binary():
    path = os.environ.get("KALPORE2_BINARY")
    if not path:
        pytest.fail("KALPORE2_BINARY must name the kalpore2 program")
    return path


def run_cli(args, stdin=None):
    """Runs kalpore2 with args; returns (status, stdout, stderr)."""
    done = subprocess.run([binary(), *args], input=stdin, capture_output=True, text=True,
                          check=False)
    return done.returncode, done.stdout, done.stderr


def compute_json(path, *options):
    """The record of `kalpore2 compute --format json` for one path given by input name."""
    args = ["compute", "--format", "json"]
    for name, value in path.items():
        args += [OPTION_OF[name], repr(float(value))]
    status, out, err = run_cli(args + list(options))
    assert status == 0, err
    return json.loads(out)


OPTION_OF = {"d1_km": "--d1", "d2_km": "--d2", "d3_km": "--d3", "h1_m": "--h1", "h2_m": "--h2",
             "freq_mhz": "--freq", "tx_gain": "--tx-gain", "rx_gain": "--rx-gain",
             "power_w": "--power"}


def batch_records(columns, *options):
    """`kalpore2 batch` over paths given as arrays by input name: the header and the rows,
    each a dict of field name to text as written."""
    names = list(columns)
    text = io.StringIO()
    writer = csv.writer(text, lineterminator="\n")
    writer.writerow(names)
    for row in zip(*(np.asarray(columns[n], dtype=float) for n in names)):
        writer.writerow([repr(float(v)) for v in row])
    status, out, err = run_cli(["batch", *options], stdin=text.getvalue())
    assert status in (0, 65), err
    reader = csv.reader(io.StringIO(out))
    header = next(reader)
    return header, [dict(zip(header, row)) for row in reader]


def cli_value(text, like):
    """A CSV cell read back as the module gives that field: a float (NaN for empty), a
    bool, or the text itself."""
    if isinstance(like, (bool, np.bool_)):
        return text == "true"
    if isinstance(like, str):
        return text
    return float(text) if text != "" else float("nan")


def same_bits(a, b):
    """True when two floats are the same double (NaN equal to NaN)."""
    return np.float64(a).tobytes() == np.float64(b).tobytes() or (np.isnan(a) and np.isnan(b))


@pytest.fixture(scope="session")
def kalpore2():
    import kalpore2 as module  # pylint: disable=import-outside-toplevel
    return module
