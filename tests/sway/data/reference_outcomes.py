#!/usr/bin/env python3
"""Reference sway outcomes of the two recordings in driver/recordings/.

Written apart from the C++ code and in another way, so that the test
compares two computations rather than one with itself: the means, the
covariance and its determinant are exact rationals (fractions.Fraction) of
the very values the program sees, the eigenvalues come from decimal with 50
digits, the sums of distances from math.fsum.

The program keeps a sample's X and Y as 32-bit floats and its time in whole
milliseconds, so each recorded value is first rounded the same way (through
struct); the recordings are in centimetres, read with cmPerUnit = 1.

Run from anywhere: python3 tests/sway/data/reference_outcomes.py
It rewrites reference_outcomes.csv beside itself.
"""

import csv
import decimal
import math
import os
import struct
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDINGS = os.path.join(HERE, "..", "..", "..", "driver", "recordings")
FILES = ["bds02_young_eo_firm.csv", "bds14_old_ec_foam.csv"]

# The 0.95 quantile of chi-square with 2 degrees of freedom: its survival
# function is exp(-q / 2), so q = -2 ln(0.05).
CHI2_95_2DF = -2.0 * math.log(0.05)

decimal.getcontext().prec = 50


def as_float32(text):
    return struct.unpack("<f", struct.pack("<f", float(text)))[0]


def read_trace(path):
    samples = []
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.reader(f)
        next(reader)  # t_s,x_cm,y_cm
        for row in reader:
            if not row:
                continue
            t_ms = int((decimal.Decimal(row[0]) * 1000).to_integral_value(decimal.ROUND_HALF_UP))
            samples.append((t_ms, as_float32(row[1]), as_float32(row[2])))
    return samples


def dsqrt(fraction):
    value = decimal.Decimal(fraction.numerator) / decimal.Decimal(fraction.denominator)
    return value.sqrt() if value > 0 else decimal.Decimal(0)


def outcomes(samples):
    n = len(samples)
    xs = [Fraction(x) for _, x, _ in samples]
    ys = [Fraction(y) for _, _, y in samples]
    mean_x = sum(xs) / n
    mean_y = sum(ys) / n
    dx = [x - mean_x for x in xs]
    dy = [y - mean_y for y in ys]
    sxx = sum(d * d for d in dx)
    syy = sum(d * d for d in dy)
    sxy = sum(a * b for a, b in zip(dx, dy))

    path = math.fsum(
        math.hypot(samples[i][1] - samples[i - 1][1], samples[i][2] - samples[i - 1][2])
        for i in range(1, n))
    duration = (samples[-1][0] - samples[0][0]) / 1000.0
    mean_distance = math.fsum(math.hypot(float(a), float(b)) for a, b in zip(dx, dy)) / n

    # Sample covariance, divided by n - 1.
    cxx, cyy, cxy = sxx / (n - 1), syy / (n - 1), sxy / (n - 1)
    det = cxx * cyy - cxy * cxy
    half = (cxx + cyy) / 2
    root = dsqrt(((cxx - cyy) / 2) ** 2 + cxy * cxy)
    half_d = decimal.Decimal(half.numerator) / decimal.Decimal(half.denominator)
    major = half_d + root
    minor = half_d - root

    return {
        "sample_count": n,
        "duration": duration,
        "path_length": path,
        "mean_velocity": path / duration,
        "mean_distance": mean_distance,
        "rms_ml": float(dsqrt(sxx / n)),
        "rms_ap": float(dsqrt(syy / n)),
        "range_ml": max(x for _, x, _ in samples) - min(x for _, x, _ in samples),
        "range_ap": max(y for _, _, y in samples) - min(y for _, _, y in samples),
        "ellipse_area": math.pi * CHI2_95_2DF * float(dsqrt(det)),
        "mean_x": float(mean_x),
        "mean_y": float(mean_y),
        "semi_major": math.sqrt(CHI2_95_2DF * float(major)),
        "semi_minor": math.sqrt(CHI2_95_2DF * float(minor)),
        "angle_rad": 0.5 * math.atan2(2 * float(cxy), float(cxx - cyy)),
    }


def main():
    rows = []
    for name in FILES:
        for key, value in outcomes(read_trace(os.path.join(RECORDINGS, name))).items():
            rows.append([name, key, repr(value)])
    with open(os.path.join(HERE, "reference_outcomes.csv"), "w", newline="",
              encoding="utf-8") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(["recording", "figure", "value"])
        writer.writerows(rows)


if __name__ == "__main__":
    main()
