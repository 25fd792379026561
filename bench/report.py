"""Runs the benchmarks and prints each figure beside its target. scripts/bench calls this, with Wine up.

Usage: report.py WINE BIN_FOLDER PART...
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import time
from collections import defaultdict
from pathlib import Path
from statistics import median

PAIRS = 9
OWN_TIME_RUNS = 5
REPETITIONS = 15
# Code-page text against UTF-8, at 500 KB.
CODE_PAGE_DECODING = 1.2
CODE_PAGE_ENCODING = 2

CLIP = "testsrc2=size=1920x1080:rate=30,noise=alls=8:allf=t:all_seed=1"
BIT_RATE = 8_000_000
# What the plug-in makes of that rate.
X264_OPTIONS = ("--preset fast --tune film --profile high --aq-mode 0 "
                "--bitrate 7600 --vbv-maxrate 8000 --vbv-bufsize 800").split()

WINE, BIN_FOLDER, *PARTS = sys.argv[1:]


def windows(program, *arguments):
    return [WINE, f"{BIN_FOLDER}/{program}.exe", *map(str, arguments)]


def output_of(command):
    return subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True).stdout


def judge(title, value, limit, detail, unit=""):
    verdict = "met" if value <= limit else "MISSED"
    print(f"{title:<34}{value:8.3f}{unit:<4} at most {f'{limit:.4g}{unit}':<12}{verdict:<8}{detail}", flush=True)


def describe(values, digits, unit):
    return f"{median(values):.{digits}f} {unit} ({min(values):.{digits}f} to {max(values):.{digits}f})"


def run_encoder(command, clip, stream):
    """Wall time, peak resident memory, quality and x264's own account of its options, for one run."""
    stream.unlink(missing_ok=True)
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"failed: {' '.join(command)}")

    # By picture number: a raw stream has no time stamps to pair the pictures by.
    compare = "[0]settb=1,setpts=N[stream];[1]settb=1,setpts=N[clip];[stream][clip]psnr"
    log = subprocess.run(["ffmpeg", "-nostdin", "-i", stream, "-i", clip, "-lavfi", compare, "-f", "null", "-"],
                         check=True, capture_output=True, text=True).stderr
    return {
        "seconds": seconds,
        "memory": usage.ru_maxrss / 1024,
        "psnr": float(re.search(r"PSNR .* average:(\S+)", log)[1]),
        "options": re.search(rb"x264 - core [^\0]*", stream.read_bytes())[0].decode(),
    }


def compare_with_x264(clip, stream):
    threads = min(len(os.sched_getaffinity(0)), 4)
    ours, theirs = defaultdict(list), defaultdict(list)
    order = [
        (ours, windows("tav2_host", "--bitrate", BIT_RATE, clip, stream)),
        (theirs, windows("x264", *X264_OPTIONS, "--threads", threads, "--quiet", "--no-progress", "-o", stream, clip)),
    ]
    for _ in range(PAIRS):
        for figures, command in order:
            for name, value in run_encoder(command, clip, stream).items():
                figures[name].append(value)
        order.reverse()

    options = set(ours["options"] + theirs["options"])
    if len(options) != 1:
        sys.exit("the streams were made with different options:\n" + "\n".join(options))
    print(f"All {2 * PAIRS} streams carry the same text: {options.pop()}")

    def both(name, digits, unit):
        return f"{describe(ours[name], digits, unit)} against {describe(theirs[name], digits, unit)}"

    def ratio(name):
        return median(our / their for our, their in zip(ours[name], theirs[name]))

    judge("wall time / x264.exe's", ratio("seconds"), 1.02, both("seconds", 2, "s"))
    judge("peak memory / x264.exe's", ratio("memory"), 1.05, both("memory", 0, "MiB"))
    judge("difference in PSNR", abs(median(ours["psnr"]) - median(theirs["psnr"])),
          max(theirs["psnr"]) - min(theirs["psnr"]), both("psnr", 4, "dB"), " dB")


def measure_own_time(clip, folder):
    runs = [json.loads(output_of(windows("bench_own_time", clip, folder / f"{run}.264", BIT_RATE)))
            for run in range(OWN_TIME_RUNS)]
    share = median((run["opening"] + run["pictures"] + run["closing"]) / run["run"] for run in runs)
    detail = ", ".join(f"{name} {1000 * median(run[name] for run in runs):.1f} ms" for name in runs[0])
    judge("time in the plug-in's own code", 100 * share, 0.1, detail, " %")


def encoder():
    with tempfile.TemporaryDirectory(dir=Path(BIN_FOLDER).parent) as name:
        folder = Path(name)
        clip = folder / "clip.y4m"
        output_of(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", CLIP, "-frames:v", "300", "-pix_fmt",
                   "yuv420p", clip])
        os.sync()  # Or the first runs compete with the writing of the clip.
        compare_with_x264(clip, folder / "clip.264")
        measure_own_time(clip, folder)


def long_run():
    subprocess.run(windows("bench_long_run"), check=True)


def library():
    results = json.loads(output_of(windows(
        "bench_library", "--benchmark_format=json", "--benchmark_min_time=0.1",
        f"--benchmark_repetitions={REPETITIONS}", "--benchmark_enable_random_interleaving")))
    times = defaultdict(dict)
    for result in sorted(results["benchmarks"], key=lambda result: result["family_index"]):
        if result.get("aggregate_name") == "median":
            name, size, _ = result["run_name"].split("/")
            times[name][int(size)] = result["real_time"] / 1e6

    def judge_ratio(title, taken, base, limit):
        judge(title, taken / base, limit, f"{taken:.3f} ms against {base:.3f} ms")

    yardstick = times.pop("nlohmannParseJSON")
    for name, by_size in times.items():
        for size in sorted(by_size)[1:]:
            judge_ratio(f"{name}, {size // 1000} KB / {size // 10000} KB", by_size[size], by_size[size // 10], 13)
    largest = max(yardstick)
    judge_ratio("parseJSON / nlohmann/json's", times["parseJSON"][largest], yardstick[largest], 5)
    for kind, limit in (("decode", CODE_PAGE_DECODING), ("encode", CODE_PAGE_ENCODING)):
        judge_ratio(f"{kind} code page / UTF-8, 500 KB", times[f"{kind}CodePage"][500_000],
                    times[f"{kind}UTF8"][500_000], limit)


for part in PARTS:
    print(f"\n== {part} (load average {os.getloadavg()[0]:.1f})", flush=True)
    {"encoder": encoder, "long-run": long_run, "library": library}[part]()
