"""kalpore2.terrain against `kalpore2 terrain --format json`, bit for bit, on profiles the
test makes: two peaks, one peak, a smooth sea path, a path clear far above the ground, and
rolling random ground; every method, both polarisations, k and the radius itself."""
import json

import numpy as np
import pytest

from conftest import run_cli, same_bits


def profiles():
    d = np.round(np.arange(0, 25.0001, 0.5), 10)
    yield "two peaks", d, np.where(d == 6, 70.0, np.where(d == 15, 55.0, 0.0)), None
    yield "one peak", d, np.where(d == 15, 90.0, 0.0), None
    sea = np.arange(0, 60.0001, 0.25)
    yield "sea", sea, np.zeros_like(sea), ["sea" if x > 20 else "land" for x in sea]
    yield "clear", d, np.full_like(d, 5.0), None
    rng = np.random.default_rng(2026)
    rough = np.cumsum(rng.uniform(0.02, 0.08, 1500))
    rough = np.concatenate([[0.0], rough])
    yield "rough", rough, 300 + 150 * np.sin(rough / 9) + rng.normal(0, 8, rough.size), None


def cli_record(distance, height, zone, options):
    lines = ["distance_km,height_m" + (",zone" if zone is not None else "")]
    for i, (x, h) in enumerate(zip(distance, height)):
        lines.append(f"{float(x)!r},{float(h)!r}" + (f",{zone[i]}" if zone is not None else ""))
    status, out, err = run_cli(["terrain", "-", "--format", "json", *options],
                               stdin="\n".join(lines) + "\n")
    assert status == 0, err
    return json.loads(out)


CASES = [
    dict(freq_mhz=400.0, tx_height_m=10.0, rx_height_m=10.0, method="all"),
    dict(freq_mhz=1800.0, tx_height_m=25.0, rx_height_m=3.5, method="all",
         polarisation="vertical", k=1.0),
    dict(freq_mhz=150.0, tx_height_m=40.0, rx_height_m=12.0, method="delta-bullington",
         earth_radius_km=8500.0, tx_gain=10.0, rx_gain=2.5, power_w=5.0),
    dict(freq_mhz=50.0, tx_height_m=30.0, rx_height_m=30.0, method="vogler"),
]

OPTION = {"freq_mhz": "--freq", "tx_height_m": "--tx-height", "rx_height_m": "--rx-height",
          "method": "--method", "polarisation": "--polarisation", "k": "--k",
          "earth_radius_km": "--earth-radius", "tx_gain": "--tx-gain", "rx_gain": "--rx-gain",
          "power_w": "--power"}


def options_of(case):
    args = []
    for name, value in case.items():
        args += [OPTION[name], value if isinstance(value, str) else repr(value)]
    return args


@pytest.mark.parametrize("case", CASES)
def test_every_field_has_the_command_lines_bits(kalpore2, case):
    for name, distance, height, zone in profiles():
        ours = kalpore2.terrain(distance, height, zone=zone, name="-", **case)
        theirs = cli_record(distance, height, zone, options_of(case))
        assert list(ours) == list(theirs), name
        for field, value in theirs.items():
            mine = ours[field]
            if value is None:
                assert mine is None, f"{name}, {field}: {mine!r}"
            elif isinstance(value, bool) or isinstance(value, str):
                assert mine == value, f"{name}, {field}: {mine!r} != {value!r}"
            else:
                assert same_bits(mine, float(value)), f"{name}, {field}: {mine!r} != {value!r}"


def test_a_profile_with_one_edge_leaves_the_second_empty(kalpore2):
    d = np.arange(0, 25.0001, 0.5)
    r = kalpore2.terrain(d, np.where(d == 15, 90.0, 0.0), 400, 10, 10, method="all")
    assert r["edge2_km"] is None and r["d1_km"] is None
    assert r["diffraction_db_vogler"] == r["diffraction_db_deygout"]


@pytest.mark.parametrize("arguments, message", [
    (dict(tx_height_m=-1), 'tx_height_m: "-1" is negative'),
    (dict(freq_mhz=50), "freq_mhz: 50 MHz is outside 100 MHz to 50 GHz, where "
                        "delta-bullington holds"),
    (dict(method="fresnel"), "method: fresnel not in {delta-bullington,bullington,deygout,"
                             "screen,ep-exact,ep-lc,p526,vogler,all}"),
    (dict(distance_km=[0, 2, 1]), "distances must increase strictly"),
    (dict(distance_km=[0, 1], height_m=[0, 0]), "a profile needs at least three points"),
    (dict(zone=["land", "lake", "sea"]), 'zone: "lake" is neither land nor sea'),
    (dict(k=1.2, earth_radius_km=8000), "k and earth_radius_km: give one of them, not both"),
])
def test_bad_arguments_raise_the_command_lines_message(kalpore2, arguments, message):
    base = dict(distance_km=[0, 1, 2], height_m=[0, 5, 0], freq_mhz=400, tx_height_m=10,
                rx_height_m=10)
    base.update(arguments)
    with pytest.raises(ValueError) as raised:
        kalpore2.terrain(**base)
    assert str(raised.value) == message


def test_the_help_names_every_argument(kalpore2):
    text = kalpore2.terrain.__doc__
    for name in ["distance_km", "height_m", "freq_mhz", "tx_height_m", "rx_height_m", "k",
                 "earth_radius_km", "method", "polarisation", "zone", "power_w"]:
        assert name in text
