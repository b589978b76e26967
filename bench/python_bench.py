"""The Python module against the C++ loop of Compute and against NumPy, in one run.

    PYTHONPATH=build/release/python /usr/bin/python3 bench/python_bench.py \
        --loop build/release/bin/compute_loop

On the same million random paths (seeded), it times:
  - the C++ loops (bench/compute_loop.cpp): each path bounded and computed, one after
    another on one core, into a vector made once; and each through AnalysePath, the
    function the module calls, keeping the same results;
  - kalpore2.compute on one thread, and on every core;
  - the screen's formulas written with NumPy, vectorised as a Python user would write
    them (numpy_screen below), with the same corrections of the inputs.
Each is timed in several rounds, interleaved, and the best round counts. One-thread times
are also taken as the thread's processor time, which on a shared machine leaves out the
time other programs hold the core. Prints a table and the two targets: the module at most
1.3 times the C++ loop per path and thread, and a speed-up of at least 0.7 times the
cores on every core.
"""
import argparse
import os
import subprocess
import tempfile
import time

import numpy as np

import kalpore2


def random_paths(n, seed=1):
    """Paths of every kind the screen meets: both tops effective or not, v from about -3
    to 10, 30 MHz to 3 GHz; gains and power of 1 to 100."""
    rng = np.random.default_rng(seed)
    return dict(d1_km=rng.uniform(1, 50, n), d2_km=rng.uniform(0.5, 20, n),
                d3_km=rng.uniform(1, 50, n), h1_m=rng.uniform(-100, 500, n),
                h2_m=rng.uniform(-100, 500, n), freq_mhz=rng.uniform(30, 3000, n),
                tx_gain=rng.uniform(1, 100, n), rx_gain=rng.uniform(1, 100, n),
                power_w=rng.uniform(1, 100, n))


def numpy_screen(d1_km, d2_km, d3_km, h1_m, h2_m, freq_mhz, tx_gain, rx_gain, power_w):
    """The screen's figures with NumPy: the calculator's corrections, its flat-Earth
    construction, the knife-edge losses, the free-space loss and the received signal."""
    d1 = np.maximum(d1_km, 0.001)
    d3 = np.maximum(d3_km, 0.001)
    h1 = np.clip(np.where(h1_m == 0, 0.0001, h1_m), -999.999 * d1, 999.999 * d1)
    h2 = np.clip(np.where(h2_m == 0, 0.0001, h2_m), -999.999 * d3, 999.999 * d3)
    d2 = np.where(d2_km <= np.abs(h1 - h2) / 1000, np.abs(h1 - h2) / 999.999, d2_km)
    f = np.maximum(freq_mhz, 0.01)
    gt, gr = np.maximum(tx_gain, 0.1), np.maximum(rx_gain, 0.1)

    lam = 300 / f
    l1 = np.sqrt(d1 * d1 - (h1 / 1000) ** 2)
    h4 = h1 - h2
    h4 = np.where(h4 == 0, 0.00001, h4)
    l2 = np.sqrt(d2 * d2 - (h4 / 1000) ** 2)
    l3 = np.sqrt(d3 * d3 - (h2 / 1000) ** 2)
    theta1 = np.pi / 2 - np.arctan(h1 / (1000 * l1))
    theta2 = np.arctan(h4 / l2 / 1000)
    theta3 = np.arctan(h2 / (l1 + l2) / 1000)
    theta4 = np.arctan(h1 / (l2 + l3) / 1000)
    theta7 = np.arctan(h2 / l3 / 1000)
    margin1 = h1 - 1000 * l1 * np.tan(theta3)
    margin2 = h2 - 1000 * l3 * np.tan(theta4)
    phi1 = np.pi - (theta1 + (np.pi / 2 - theta4) + (theta4 - theta2))
    phi2 = np.pi - (theta2 + theta3 + (np.pi / 2 - theta3) + (np.pi / 2 - theta7))
    d4 = np.hypot(h1 / 1000, l2 + l3)
    d5 = np.hypot(h2 / 1000, l1 + l2)
    two = margin2 >= 0
    v1 = margin1 * np.sqrt((1 / d1 + 1 / np.where(two, d2, d4)) / 500 / lam)
    v2 = margin2 * np.sqrt((1 / d2 + 1 / np.where(two, d3, d5)) / 500 / lam)

    def knife_edge(v):
        x = v - 0.1
        return np.maximum(6.9 + 8.686 * np.log(np.sqrt(x * x + 1) + x), 0)

    j1, j2 = knife_edge(v1), knife_edge(v2)
    path = d1 + d2 + d3
    basic = -8.686 * np.log(lam / 4000 / np.pi / path)
    total = j1 + j2 + basic
    overall = total - 4.343 * np.log(gt * gr)
    field = np.sqrt(30 * power_w * gt) * 1000 / path
    power = power_w * 1e12 / np.exp(overall / 4.34294)
    return dict(wavelength_m=lam, margin1_m=margin1, margin2_m=margin2, angle1_deg=phi1 * 57.2958,
                angle2_deg=phi2 * 57.2958, v1=v1, v2=v2, diffraction1_db=j1,
                diffraction2_db=j2, basic_loss_db=basic, total_loss_db=total,
                overall_loss_db=overall, field_uv_per_m=field, power_pw=power,
                voltage_uv=np.sqrt(50 * power))


def timed(call):
    """(wall seconds, this thread's processor seconds) of one call."""
    wall, cpu = time.perf_counter(), time.thread_time()
    result = call()
    times = time.perf_counter() - wall, time.thread_time() - cpu
    del result
    return times


def cxx_loops(binary, file, n, repeats):
    """The C++ loops' best (wall, processor) times over `repeats` loops in one process:
    Bound and Compute, then AnalysePath."""
    out = subprocess.run([binary, file, str(n), str(repeats)], check=True, capture_output=True,
                         text=True).stdout.split()
    return (float(out[0]), float(out[1])), (float(out[2]), float(out[3]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--loop", required=True, help="the compute_loop program")
    parser.add_argument("--paths", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    n, cores = args.paths, os.cpu_count()
    paths = random_paths(n)

    # The NumPy formulas are the screen's: a check that they do the same work.
    ours, theirs = kalpore2.compute(**paths), numpy_screen(**paths)
    for name, values in theirs.items():
        assert np.allclose(ours[name], values, rtol=1e-3, atol=1e-6), name

    best = {}
    def keep(name, times):
        old = best.get(name, (float("inf"), float("inf")))
        best[name] = (min(old[0], times[0]), min(old[1], times[1]))

    with tempfile.NamedTemporaryFile(suffix=".f64") as file:
        np.concatenate([paths[k] for k in paths]).tofile(file.name)
        for _ in range(args.rounds):
            compute, analyse = cxx_loops(args.loop, file.name, n, 3)
            keep("C++ loop of Compute, 1 thread", compute)
            keep("C++ loop of AnalysePath, 1 thread", analyse)
            keep("kalpore2.compute, 1 thread", timed(lambda: kalpore2.compute(**paths, threads=1)))
            keep(f"kalpore2.compute, {cores} threads",
                 timed(lambda: kalpore2.compute(**paths)))
            keep("NumPy formulas, 1 thread", timed(lambda: numpy_screen(**paths)))

    print(f"{n} paths, {cores} cores; best of {args.rounds} rounds")
    print(f"{'':36} {'wall s':>8} {'cpu s':>8} {'ns/path':>8}")
    for name, (wall, cpu) in best.items():
        print(f"{name:36} {wall:8.3f} {cpu:8.3f} {wall / n * 1e9:8.0f}")
    loop_wall, loop_cpu = best["C++ loop of Compute, 1 thread"]
    one_wall, one_cpu = best["kalpore2.compute, 1 thread"]
    all_wall = best[f"kalpore2.compute, {cores} threads"][0]
    numpy_wall = best["NumPy formulas, 1 thread"][0]
    analyse_wall, analyse_cpu = best["C++ loop of AnalysePath, 1 thread"]
    print(f"module / C++ loop of Compute, one thread: {one_wall / loop_wall:.2f} wall, "
          f"{one_cpu / loop_cpu:.2f} processor time (target at most 1.3)")
    print(f"module / C++ loop of AnalysePath, one thread: {one_wall / analyse_wall:.2f} wall, "
          f"{one_cpu / analyse_cpu:.2f} processor time")
    print(f"speed-up on {cores} threads: {one_wall / all_wall:.1f} "
          f"(target at least {0.7 * cores:.1f})")
    print(f"NumPy / module on one thread: {numpy_wall / one_wall:.2f}")


if __name__ == "__main__":
    main()
