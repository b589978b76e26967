"""How kalpore2.compute takes its arguments: NumPy broadcasting, numbers and sequences,
options read as the command line reads them, bad values refused with its messages, NaN
and infinity as rows without results, and any number of threads giving the same bits."""
import re

import numpy as np
import pytest

from conftest import run_cli

PATH = dict(d1_km=10, d2_km=5, d3_km=10, h1_m=200, h2_m=150, freq_mhz=100)
CLI_PATH = ["compute", "--d1", "10", "--d2", "5", "--d3", "10", "--h1", "200", "--h2", "150",
            "--freq", "100"]


def cli_message(option, value):
    """The command line's message for an option value it refuses, without its name and
    hint."""
    args = list(CLI_PATH)
    if option in args:
        args[args.index(option) + 1] = value
    else:
        args += [option, value]
    status, _, err = run_cli(args)
    assert status == 64
    return re.sub(r"^kalpore2: (.*) \(see .*\)\n$", r"\1", err)


def test_arrays_broadcast_as_numpy_broadcasts(kalpore2):
    freq = np.array([30.0, 100.0, 300.0])
    h1 = np.array([[50.0], [200.0]])
    r = kalpore2.compute(**{**PATH, "freq_mhz": freq, "h1_m": h1})
    assert r["total_loss_db"].shape == (2, 3)
    assert r["corrected"]["d1_km"].shape == (2, 3)
    assert r["error"].shape == (2, 3)
    for i in range(2):
        for j in range(3):
            one = kalpore2.compute(**{**PATH, "freq_mhz": freq[j], "h1_m": h1[i, 0]})
            assert r["total_loss_db"][i, j] == one["total_loss_db"]
            assert r["h1_m"][i, j] == h1[i, 0] and r["freq_mhz"][i, j] == freq[j]


def test_sequences_views_and_integers_are_numbers(kalpore2):
    base = kalpore2.compute(**{**PATH, "d3_km": np.array([8.0, 10.0, 12.0])})
    from_list = kalpore2.compute(**{**PATH, "d3_km": [8, 10, 12]})
    strided = np.array([8.0, 0, 10.0, 0, 12.0])[::2]
    from_view = kalpore2.compute(**{**PATH, "d3_km": strided})
    transposed = kalpore2.compute(**{**PATH, "d3_km": np.array([[8.0, 10.0, 12.0]]).T})
    for r in (from_list, from_view):
        assert np.array_equal(r["total_loss_db"], base["total_loss_db"])
    assert np.array_equal(transposed["total_loss_db"][:, 0], base["total_loss_db"])


def test_shapes_that_do_not_broadcast_are_refused(kalpore2):
    with pytest.raises(ValueError, match="do not broadcast: h1_m has shape \\(4,\\)"):
        kalpore2.compute(**{**PATH, "d1_km": [1, 2, 3], "h1_m": [1, 2, 3, 4]})


def test_empty_arrays_give_empty_results(kalpore2):
    r = kalpore2.compute(**{**PATH, "d1_km": np.zeros((0, 3))}, method="all")
    assert r["total_loss_db_vogler"].shape == (0, 3)
    assert r["error"].shape == (0, 3)


@pytest.mark.parametrize("value", ["abc", None, 1 + 2j, [1, "x"]])
def test_values_that_are_not_numbers_are_refused(kalpore2, value):
    with pytest.raises(ValueError, match=r"^h2_m: .* is not a number$"):
        kalpore2.compute(**{**PATH, "h2_m": value})


def test_a_text_is_refused_as_the_command_line_refuses_it(kalpore2):
    with pytest.raises(ValueError) as refused:
        kalpore2.compute(**{**PATH, "freq_mhz": "abc"})
    assert str(refused.value) == cli_message("--freq", "abc").replace("--freq", "freq_mhz")


@pytest.mark.parametrize("k,shown", [(-1, "-1"), (0, "0"), (float("inf"), "inf")])
def test_a_k_factor_that_is_not_positive_is_refused_with_the_cli_message(kalpore2, k, shown):
    with pytest.raises(ValueError) as refused:
        kalpore2.compute(**PATH, k=k)
    if np.isfinite(k):
        assert str(refused.value) == cli_message("--k", shown).replace("--k", "k")
    else:
        assert str(refused.value) == 'k: "inf" is not a positive factor'


def test_an_unknown_method_is_refused_with_the_cli_message(kalpore2):
    with pytest.raises(ValueError) as refused:
        kalpore2.compute(**PATH, method="knife")
    assert str(refused.value) == cli_message("--method", "knife").replace("--method", "method")


@pytest.mark.parametrize("threads", [0, -2, 1.5, "4", True])
def test_a_thread_count_must_be_positive(kalpore2, threads):
    with pytest.raises(ValueError, match="^threads: "):
        kalpore2.compute(**PATH, threads=threads)


@pytest.mark.parametrize("name", ["d1_km", "h2_m", "freq_mhz", "power_w"])
@pytest.mark.parametrize("bad", [np.nan, np.inf, -np.inf])
@pytest.mark.parametrize("method", ["all", "screen"])
def test_nan_and_infinity_leave_their_row_without_results(kalpore2, name, bad, method):
    # Three rows, and as many as the module writes past the caches (6,000 times the
    # three: a bad row in every tile of rows solved together).
    for repeats in (1, 6_000):
        values = np.tile([PATH.get(name, 1.0), bad, PATH.get(name, 1.0)], repeats)
        r = kalpore2.compute(**{**PATH, name: values}, method=method, k=1.333)
        shown = "nan" if np.isnan(bad) else ("inf" if bad > 0 else "-inf")
        assert list(r["error"][:3]) == ["", f"{name}: {shown} is not a number", ""]
        assert len(set(r["error"])) == 2
        good = kalpore2.compute(**PATH, method=method, k=1.333)
        for field, array in r.items():
            if field == "corrected" or array.dtype != np.float64:
                continue
            assert np.isnan(array[1::3]).all(), field
            assert array[0::3].tobytes() == np.repeat(good[field], repeats).tobytes(), field
            assert array[2::3].tobytes() == np.repeat(good[field], repeats).tobytes(), field
        assert not r["effective1"][1::3].any() and not r["corrected"][name][1::3].any()
        if method == "all":
            assert r["verdict1"][1] == "" and r["method_vogler"][1] == ""


@pytest.mark.parametrize("method", ["screen", "vogler", "all"])
def test_any_number_of_threads_gives_the_same_bits(kalpore2, method):
    rng = np.random.default_rng(3)
    n = 20_000 if method != "screen" else 100_000
    paths = dict(d1_km=rng.uniform(1, 40, n), d2_km=rng.uniform(0.2, 10, n),
                 d3_km=rng.uniform(1, 40, n), h1_m=rng.uniform(-50, 400, n),
                 h2_m=rng.uniform(-50, 400, n), freq_mhz=rng.uniform(30, 3000, n))
    one = kalpore2.compute(**paths, method=method, threads=1)
    for threads in (2, 7, None):
        many = kalpore2.compute(**paths, method=method, threads=threads)
        for name, array in one.items():
            if name == "corrected":
                continue
            if array.dtype == np.float64:
                assert array.tobytes() == many[name].tobytes(), name
            else:
                assert np.array_equal(array, many[name]), name


def test_results_outlive_their_inputs_and_each_other(kalpore2):
    d1 = np.linspace(5, 15, 1_000_000)
    r = kalpore2.compute(**{**PATH, "d1_km": d1})
    loss = r["total_loss_db"]
    del r, d1
    again = kalpore2.compute(**{**PATH, "d1_km": np.linspace(5, 15, 1_000_000)})
    assert np.array_equal(loss, again["total_loss_db"])
    assert loss.flags.writeable and again["total_loss_db"].base is not loss.base


def test_help_reads_like_the_commands_help(kalpore2):
    text = kalpore2.compute.__doc__
    status, cli_help, _ = run_cli(["compute", "--help"])
    assert status == 0
    # Every input's description as the command's help gives it, under its Python name.
    described = 0
    for line in cli_help.splitlines():
        match = re.match(
            r"\s+--(d1|d2|d3|h1|h2|freq|tx-gain|rx-gain|power) \S+(?: REQUIRED)?\s+(.*)", line)
        if match:
            assert match.group(2) in text
            described += 1
    assert described == 9
    for word in ("screen", "ep-exact", "ep-lc", "deygout", "p526", "vogler", "all", "threads",
                 "ValueError", "corrected", "error"):
        assert word in text


def test_text_arrays_hold_one_reference_per_cell(kalpore2):
    # The str objects of a text field are shared by its cells; each cell holds one
    # reference, given back when the array goes, whatever the thread count.
    import sys  # pylint: disable=import-outside-toplevel
    d1 = np.array([10.0, np.nan] * 300_000)
    for threads in (1, 5):
        r = kalpore2.compute(**{**PATH, "d1_km": d1}, threads=threads)
        text = r["error"][1]
        before = sys.getrefcount(text)
        del r
        assert before - sys.getrefcount(text) == 300_000
