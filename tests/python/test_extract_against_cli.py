"""kalpore2.extract against `kalpore2 extract`, bit for bit, on an SRTM-like .hgt tile
the test writes with NumPy (big-endian 16-bit heights, 1201 x 1201, its place in its
name): a tilted plane with a hole of no-data pixels."""
import csv
import io

import numpy as np
import pytest

import kalpore2
from conftest import run_cli


@pytest.fixture
def tile(tmp_path):
    rows, columns = np.mgrid[0:1201, 0:1201]
    heights = (100 + 2 * columns + 3 * rows).astype(">i2")
    heights[595:606, 595:606] = -32768  # SRTM's no-data value, across the path
    path = tmp_path / "N45E007.hgt"
    heights.tofile(path)
    return str(path)


def cli_profile(args):
    status, out, err = run_cli(["extract", *args])
    rows = list(csv.DictReader(io.StringIO(out)))
    return status, err, rows


SITES = dict(tx=(45.2, 7.1), rx=(45.8, 7.9))
CLI_SITES = ["--tx", "45.2,7.1", "--rx", "45.8,7.9"]


@pytest.mark.parametrize("fill", [None, "linear"])
def test_the_same_points_as_the_command_line(tile, fill):
    options = ["--step", "75"] + (["--fill", "linear", "--max-gap", "2000"] if fill else [])
    status, err, rows = cli_profile(["--dem", tile, *CLI_SITES, *options])
    assert status == (0 if fill else 65), err
    distance, height, lat, lon, void = kalpore2.extract(tile, **SITES, step_m=75, fill=fill,
                                                        max_gap_m=2000)
    assert len(rows) == distance.size
    assert void.any()
    assert np.array_equal(distance, [float(r["distance_km"]) for r in rows])
    assert np.array_equal(lat, [float(r["lat"]) for r in rows])
    assert np.array_equal(lon, [float(r["lon"]) for r in rows])
    assert list(void) == [r["void"] == "true" for r in rows]
    cli_height = [float(r["height_m"]) if r["height_m"] else np.nan for r in rows]
    assert np.array_equal(height, cli_height, equal_nan=True)
    assert np.isnan(height).any() == (fill is None)


def test_terrain_follows_on_the_arrays(tile):
    distance, height, *_ = kalpore2.extract([tile], **SITES, step_m=200, fill="linear",
                                            max_gap_m=2000)
    record = kalpore2.terrain(distance, height, 900.0, 20.0, 15.0)
    assert record["error"] == ""
    assert record["points"] == distance.size


@pytest.mark.parametrize("arguments, error, says", [
    (dict(tx=(95.0, 7.1), rx=(45.8, 7.9)), ValueError, "latitude 95 is outside"),
    (dict(tx=(45.2, 7.1), rx=(45.2, 7.1)), ValueError, "the same place"),
    (dict(tx="north", rx=(45.8, 7.9)), ValueError, "tx: 'north' is not (lat, lon)"),
    (dict(tx=(45.2, 7.1), rx=(45.8, 7.9), fill="cubic"), ValueError, "fill:"),
    (dict(tx=(45.2, 7.1), rx=(45.8, 7.9), step_m=0), ValueError, "step_m:"),
])
def test_bad_arguments_raise_with_the_command_lines_words(tile, arguments, error, says):
    with pytest.raises(error) as raised:
        kalpore2.extract(tile, **arguments)
    assert says in str(raised.value)


def test_a_raster_that_cannot_be_opened_is_an_os_error(tmp_path):
    with pytest.raises(OSError) as raised:
        kalpore2.extract(str(tmp_path / "none.tif"), **SITES)
    assert "none.tif" in str(raised.value)
