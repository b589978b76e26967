"""kalpore2.compute against the command line, bit for bit: the worked example, the
corrections, each method with and without the Earth's bulge, and 10,000 random paths."""
import numpy as np
import pytest

from conftest import (INPUTS, WORKED_EXAMPLE, batch_records, cli_value, compute_json,
                      same_bits)


def assert_same_records(result, header, rows, context=""):
    """Every field of every row: the module's value and the command line's, the same
    bits; the fields under the same names in the same order."""
    names = [n for n in result if n != "corrected"]
    cli_names = [n for n in header if n != "corrected"]
    assert names == cli_names
    assert list(result).index("corrected") == header.index("corrected")
    for i, row in enumerate(rows):
        for name in names:
            ours = result[name].reshape(-1)[i]
            theirs = cli_value(row[name], ours)
            if isinstance(theirs, float):
                assert same_bits(ours, theirs), f"{context}row {i}, {name}: {ours!r} != {theirs!r}"
            else:
                assert ours == theirs, f"{context}row {i}, {name}: {ours!r} != {theirs!r}"
        corrected = [n for n in INPUTS if result["corrected"][n].reshape(-1)[i]]
        listed = row["corrected"].split(";") if row["corrected"] else []
        assert sorted(corrected) == sorted(listed), f"{context}row {i}"


def test_worked_example_gives_the_screens_figures(kalpore2):
    r = kalpore2.compute(**WORKED_EXAMPLE)
    # As the calculator's screen shows them, to its decimals.
    shown = {"basic_loss_db": (100.4, 1), "diffraction1_db": (16.3, 1),
             "diffraction2_db": (8.1, 1), "angle1_deg": (1.7, 1), "angle2_deg": (0.3, 1),
             "total_loss_db": (124.8, 1), "overall_loss_db": (124.8, 1),
             "power_pw": (32.96, 2), "voltage_uv": (40.59, 2), "margin1_m": (100.005, 3),
             "margin2_m": (16.669, 3)}
    for name, (figure, decimals) in shown.items():
        assert round(float(r[name]), decimals) == figure, name
    assert round(float(r["field_uv_per_m"]) / 1000, 1) == 2.2  # milli-volts/metre
    assert r["effective1"] and r["effective2"]
    assert r["error"] == ""
    assert not any(bool(flag) for flag in r["corrected"].values())
    # A scalar path gives arrays of no dimensions.
    assert r["total_loss_db"].shape == ()


@pytest.mark.parametrize("options", [(), ("--method", "vogler"), ("--k", "1.333"),
                                     ("--method", "all", "--k", "0.5")])
def test_worked_example_matches_compute(kalpore2, options):
    record = compute_json(WORKED_EXAMPLE, *options)
    kwargs = {}
    if "--method" in options:
        kwargs["method"] = options[options.index("--method") + 1]
    if "--k" in options:
        kwargs["k"] = float(options[options.index("--k") + 1])
    r = kalpore2.compute(**WORKED_EXAMPLE, **kwargs)
    # compute's record is batch's without `error`.
    assert [n for n in r if n != "error"] == list(record)
    for name, value in record.items():
        if name == "corrected":
            continue
        ours = r[name].item()
        if value is None:
            assert np.isnan(ours), name
        elif isinstance(value, float):
            assert same_bits(ours, value), name
        else:
            assert ours == value, name


# Paths that the bounds correct, each with the inputs it corrects and their values after.
# A height is held below its slant distance, 999.999 m per km; D2 just above the tops'
# height difference, |H1 - H2| / 999.999 km.
CORRECTIONS = [
    (dict(d1_km=0.0001), {"d1_km": 0.001, "h1_m": 999.999 * 0.001}),
    (dict(d3_km=-2), {"d3_km": 0.001, "h2_m": 999.999 * 0.001}),
    (dict(h1_m=0), {"h1_m": 0.0001}),
    (dict(h2_m=20000), {"h2_m": 999.999 * 10, "d2_km": (999.999 * 10 - 200) / 999.999}),
    (dict(h1_m=-10001), {"h1_m": -999.999 * 10, "d2_km": (999.999 * 10 + 150) / 999.999}),
    (dict(d2_km=0.01, h1_m=200, h2_m=150), {"d2_km": 50 / 999.999}),
    (dict(freq_mhz=0.001), {"freq_mhz": 0.01}),
    (dict(tx_gain=0.05, rx_gain=0), {"tx_gain": 0.1, "rx_gain": 0.1}),
    (dict(power_w=-3), {}),
]


@pytest.mark.parametrize("change,corrected", CORRECTIONS)
def test_corrections_as_the_calculator_makes_them(kalpore2, change, corrected):
    path = {**WORKED_EXAMPLE, "tx_gain": 1, "rx_gain": 1, **change}
    r = kalpore2.compute(**path)
    assert {n for n, flag in r["corrected"].items() if flag} == set(corrected)
    for name, value in corrected.items():
        assert float(r[name]) == pytest.approx(value, rel=1e-12), name
    header, rows = batch_records({n: [v] for n, v in path.items()})
    assert_same_records(r, header, rows)


@pytest.mark.parametrize("method", ["screen", "ep-exact", "ep-lc", "deygout", "p526", "vogler",
                                    "all"])
@pytest.mark.parametrize("k", [None, 4 / 3])
def test_methods_match_batch(kalpore2, method, k):
    rng = np.random.default_rng(7)
    n = 200
    paths = dict(d1_km=rng.uniform(1, 40, n), d2_km=rng.uniform(0.2, 10, n),
                 d3_km=rng.uniform(1, 40, n), h1_m=rng.uniform(-50, 400, n),
                 h2_m=rng.uniform(-50, 400, n), freq_mhz=rng.uniform(30, 3000, n))
    # method="screen" is the command line without --method (its own record).
    options = (["--method", method] if method != "screen" else []) + (["--k", repr(k)] if k else [])
    header, rows = batch_records(paths, *options)
    r = kalpore2.compute(**paths, method=method, k=k)
    assert_same_records(r, header, rows, f"{method}, k {k}: ")


# Vogler's exact two-screen losses as published in NTIA TR-26-580 (1500 MHz, both
# antennas on the ground, spans and tops in metres), given here as slant distances.
PUBLISHED = [((1600, 2400, 1600, 240, 200), "vogler", 71.448),
             ((1600, 2400, 1600, 240, 200), "ep-lc", 71.448),
             ((800, 1200, 800, 2.4, 2.0), "vogler", 13.991)]


@pytest.mark.parametrize("spans,method,published_db", PUBLISHED)
def test_published_two_screen_losses(kalpore2, spans, method, published_db):
    r1, r2, r3, h1, h2 = spans
    path = dict(d1_km=np.hypot(r1, h1) / 1000, d2_km=np.hypot(r2, h1 - h2) / 1000,
                d3_km=np.hypot(r3, h2) / 1000, h1_m=h1, h2_m=h2, freq_mhz=1500)
    r = kalpore2.compute(**path, method=method)
    assert float(r["diffraction_db"]) == pytest.approx(published_db, abs=0.002)
    assert r["method"] == method
    assert bool(r["lc_applied"]) == (method == "ep-lc")


def random_paths(rng, n):
    """Paths over the whole domain, with a share of every kind of value the bounds
    correct: distances below the least, heights of 0, beyond their slant distance and
    negative, tops closer than their height difference, low frequencies and gains,
    negative power."""
    def mixed(typical, odd, share=0.1):
        values = typical(n)
        pick = rng.random(n) < share
        values[pick] = odd(int(pick.sum()))
        return values
    distance = lambda m: rng.choice([0, 1e-4, 0.001, -1], m)  # noqa: E731
    height = lambda m: rng.choice([0, -1e5, 1e6, -999.9], m)  # noqa: E731
    return dict(
        d1_km=mixed(lambda m: rng.uniform(0.01, 100, m), distance),
        d2_km=mixed(lambda m: np.exp(rng.uniform(-6, 4, m)), distance),
        d3_km=mixed(lambda m: rng.uniform(0.01, 100, m), distance),
        h1_m=mixed(lambda m: rng.uniform(-300, 2000, m), height),
        h2_m=mixed(lambda m: rng.uniform(-300, 2000, m), height),
        freq_mhz=mixed(lambda m: np.exp(rng.uniform(0, 11, m)), lambda m: rng.uniform(0, 0.01, m)),
        tx_gain=mixed(lambda m: rng.uniform(0.5, 100, m), lambda m: rng.uniform(-1, 0.1, m)),
        rx_gain=mixed(lambda m: rng.uniform(0.5, 100, m), lambda m: rng.uniform(-1, 0.1, m)),
        power_w=mixed(lambda m: rng.uniform(0, 1000, m), lambda m: rng.uniform(-10, 0, m)))


@pytest.mark.parametrize("options", [(), ("--method", "all", "--k", "1.333")])
def test_twenty_thousand_random_paths_match_batch(kalpore2, options):
    # As many as make the module write its arrays past the caches, as it does large ones.
    paths = random_paths(np.random.default_rng(2024), 20_000)
    header, rows = batch_records(paths, *options)
    kwargs = {"method": "all", "k": 1.333} if options else {}
    r = kalpore2.compute(**paths, **kwargs)
    assert len(rows) == 20_000
    assert_same_records(r, header, rows)
