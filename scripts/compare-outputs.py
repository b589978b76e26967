#!/usr/bin/python3
"""Runs two builds of kalpore2 on the same seeded random paths and compares every byte.

    compare-outputs.py OLD NEW [--rows N] [--seed S] [--profile-every N] [--jobs J]

Every path goes through batch (each format with each method option, flat and with a k
factor, in one run per combination), through compute (one call per path, the format,
method and k factor taken in turn), through sweep (one short sweep per path, varying
each input in turn; every 50th also drawn) and, every --profile-every'th, through
profile (SVG, PNG and PDF in turn). Standard output, standard error, the exit status
and every file written must be the same (a PDF but for its creation date). Prints one line per command and the first
differences; exits 1 if anything differs.
"""
import argparse
import concurrent.futures
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
INPUTS = ["d1", "d2", "d3", "h1", "h2", "freq", "tx-gain", "rx-gain", "power"]
METHODS = ["", "screen", "ep-exact", "ep-lc", "deygout", "p526", "vogler", "all"]
K_FACTORS = ["", "1.333", "4/3", "0.5", "-1"]  # the last two bad for --k, as typed
VARIED = ["d1_km", "d2_km", "d3_km", "h1_m", "h2_m", "freq_mhz"]


def run(binary, args, stdin=None):
    done = subprocess.run([binary] + args, input=stdin, capture_output=True)
    return done.returncode, done.stdout, done.stderr


def options(row):
    args = []
    for name, cell in zip(INPUTS, row[1:]):
        args += ["--" + name, cell]
    return args


def analysis_options(i, methods=METHODS):
    args = []
    method = methods[i % len(methods)]
    k = K_FACTORS[(i // len(methods)) % len(K_FACTORS)]
    if method:
        args += ["--method", method]
    if k:
        args += ["--k", k]
    return args


def picture_bytes(name):
    """The file's bytes; of a PDF without the creation date, which Cairo takes from the
    clock."""
    with open(name, "rb") as f:
        data = f.read()
    if name.endswith(".pdf"):
        data = re.sub(rb"/CreationDate \(D:[0-9]+Z\)", b"", data)
    return data


def same_file(a, b):
    if not os.path.exists(a) or not os.path.exists(b):
        return os.path.exists(a) == os.path.exists(b)
    return picture_bytes(a) == picture_bytes(b)


class Tally:
    def __init__(self, name):
        self.name, self.runs, self.differ, self.failed, self.shown = name, 0, 0, 0, 0

    def take(self, what, old, new, files=()):
        self.runs += 1
        same = old == new and all(same_file(a, b) for a, b in files)
        if old[0] != 0:
            self.failed += 1
        if not same:
            self.differ += 1
            if self.shown < 5:
                self.shown += 1
                print("  DIFFERS: %s" % what)
                for side, (status, out, err) in (("old", old), ("new", new)):
                    print("    %s: status %d, %r, %r" % (side, status, out[:200], err[:200]))

    def report(self):
        print("%-8s %7d runs, %6d ended with a non-zero status, %d differ" %
              (self.name, self.runs, self.failed, self.differ))
        return self.differ == 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--rows", type=int, default=100000)
    parser.add_argument("--seed", type=int, default=20261224)
    parser.add_argument("--profile-every", type=int, default=10)
    parser.add_argument("--jobs", type=int, default=6)
    a = parser.parse_args()

    work = tempfile.mkdtemp(prefix="kalpore2-compare-")
    paths = os.path.join(work, "paths.csv")
    with open(paths, "w") as out:
        subprocess.run(["/usr/bin/python3", os.path.join(HERE, "random-paths.py"),
                        str(a.rows), str(a.seed)], stdout=out, check=True)
    with open(paths, newline="") as f:
        rows = list(csv.reader(f))[1:]
    print("%d random paths (seed %d) in %s" % (len(rows), a.seed, paths))
    ok = True

    batch = Tally("batch")
    for fmt in ["csv", "jsonl"]:
        for method in METHODS:
            for k in ["", "1.333"]:
                args = ["batch", "--format", fmt, paths]
                args += ["--method", method] if method else []
                args += ["--k", k] if k else []
                batch.take(" ".join(args), run(a.old, args), run(a.new, args))
    ok &= batch.report()

    pool = concurrent.futures.ThreadPoolExecutor(a.jobs)

    def both(args, files=()):
        return run(a.old, [x.replace("@", "old") for x in args]), \
               run(a.new, [x.replace("@", "new") for x in args])

    compute = Tally("compute")
    jobs = []
    for i, row in enumerate(rows):
        fmt = ["text", "csv", "json"][i % 3]
        args = ["compute", "--format", fmt] + options(row) + analysis_options(i // 3)
        jobs.append((args, pool.submit(both, args)))
    for args, job in jobs:
        compute.take(" ".join(args), *job.result())
    ok &= compute.report()

    sweep = Tally("sweep")
    jobs = []
    for i, row in enumerate(rows):
        varied = i % len(VARIED)
        base = options(row)
        del base[2 * varied:2 * varied + 2]
        start = row[1 + varied]
        try:
            end = repr(float(start) * (1 + i % 7)) if float(start) != 0 else "1"
        except ValueError:
            end = "2"
        args = ["sweep", "--vary", VARIED[varied], "--from", start, "--to", end,
                "--points", str(2 + i % 9)] + base + analysis_options(i // len(VARIED))
        args += ["--linear"] if i % 4 == 0 else []
        files = ()
        if i % 50 == 0:
            ext = ["svg", "png", "pdf", "csv"][(i // 50) % 4]
            name = os.path.join(work, "sweep-%d-@.%s" % (i, ext))
            args += ["-o", name]
            files = ((name.replace("@", "old"), name.replace("@", "new")),)
        jobs.append((args, files, pool.submit(both, args)))
    for args, files, job in jobs:
        sweep.take(" ".join(args), *job.result(), files=files)
    ok &= sweep.report()

    profile = Tally("profile")
    jobs = []
    for i, row in enumerate(rows[::a.profile_every]):
        ext = ["svg", "png", "pdf"][i % 3]
        name = os.path.join(work, "profile-%d-@.%s" % (i, ext))
        methods = METHODS[:-1]
        args = ["profile", "-o", name] + options(row) + analysis_options(i, methods)
        files = ((name.replace("@", "old"), name.replace("@", "new")),)
        jobs.append((args, files, pool.submit(both, args)))
    for args, files, job in jobs:
        profile.take(" ".join(args), *job.result(), files=files)
        for f in files[0]:
            if os.path.exists(f):
                os.remove(f)
    ok &= profile.report()

    if ok:
        shutil.rmtree(work)
    print("all the same" if ok else "DIFFERENCES FOUND; the paths are in " + paths)
    sys.exit(0 if ok else 1)


main()
