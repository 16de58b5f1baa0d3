#!/usr/bin/python3
"""Writes prototype_reference.txt: the transducer gain in dB of normalised
low-pass prototypes at a grid of angular frequencies, from SciPy's analog
prototypes (besselap, buttap, cheb1ap) and, for the Legendre (optimum L)
family, from its defining integrals evaluated here in exact rational
arithmetic (Legendre polynomials by Bonnet's recurrence).

Run with Debian's python3-scipy:  /usr/bin/python3 write_prototype_reference.py
Each line: family parameter order omega gain_db
"""
from fractions import Fraction
import math
import os

import numpy as np
from scipy import signal

ORDERS = range(1, 14)
OMEGAS = [10.0 ** (k / 10.0) for k in range(-10, 11)]  # 0.1 .. 10 rad/s
RIPPLES_DB = [0.01, 0.5, 3.0]


def zpk_gain_db(z, p, k, omegas):
    _, h = signal.freqs_zpk(z, p, k, worN=np.array(omegas))
    return [20.0 * math.log10(abs(v)) for v in h]


def legendre_p(i):
    """Coefficients (ascending, Fractions) of the Legendre polynomial P_i."""
    p0, p1 = [Fraction(1)], [Fraction(0), Fraction(1)]
    if i == 0:
        return p0
    for m in range(1, i):
        # (m + 1) P_(m+1) = (2m + 1) x P_m - m P_(m-1)
        nxt = [Fraction(0)] * (m + 2)
        for j, c in enumerate(p1):
            nxt[j + 1] += Fraction(2 * m + 1, m + 1) * c
        for j, c in enumerate(p0):
            nxt[j] -= Fraction(m, m + 1) * c
        p0, p1 = p1, nxt
    return p1


def poly_mul(a, b):
    c = [Fraction(0)] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        for j, y in enumerate(b):
            c[i + j] += x * y
    return c


def poly_eval(c, x):
    v = Fraction(0)
    for coefficient in reversed(c):
        v = v * x + coefficient
    return v


def legendre_characteristic(n):
    """L_n as a function of w^2: the integral from -1 to 2 w^2 - 1 of the
    square of sum a_i P_i (odd n) or of (x + 1) times it (even n), with the
    a_i in proportion to 2i + 1 (over all i <= k for odd n, over the i of
    the parity of k for even n), scaled so that L_n(1) = 1."""
    if n % 2 == 1:
        k = (n - 1) // 2
        indices = range(0, k + 1)
    else:
        k = (n - 2) // 2
        indices = [i for i in range(0, k + 1) if i % 2 == k % 2]
    v = [Fraction(0)]
    for i in indices:
        p = legendre_p(i)
        v = v + [Fraction(0)] * (len(p) - len(v))
        for j, c in enumerate(p):
            v[j] += (2 * i + 1) * c
    integrand = poly_mul(v, v)
    if n % 2 == 0:
        integrand = poly_mul(integrand, [Fraction(1), Fraction(1)])
    antiderivative = [Fraction(0)] + [c / (j + 1) for j, c in enumerate(integrand)]

    def value(w2):
        return poly_eval(antiderivative, 2 * w2 - 1) - poly_eval(antiderivative, Fraction(-1))

    scale = value(Fraction(1))
    return lambda w2: value(w2) / scale


def main():
    lines = []
    for n in ORDERS:
        for norm in ("mag", "delay"):
            z, p, k = signal.besselap(n, norm=norm)
            for w, g in zip(OMEGAS, zpk_gain_db(z, p, k, OMEGAS)):
                lines.append(f"bessel_{norm} 0 {n} {w!r} {g!r}")
        z, p, k = signal.buttap(n)
        for w, g in zip(OMEGAS, zpk_gain_db(z, p, k, OMEGAS)):
            lines.append(f"butterworth 0 {n} {w!r} {g!r}")
        for ripple in RIPPLES_DB:
            z, p, k = signal.cheb1ap(n, ripple)
            for w, g in zip(OMEGAS, zpk_gain_db(z, p, k, OMEGAS)):
                lines.append(f"tchebychev {ripple!r} {n} {w!r} {g!r}")
        characteristic = legendre_characteristic(n)
        for w in OMEGAS:
            l = characteristic(Fraction(w) ** 2)
            lines.append(f"legendre 0 {n} {w!r} {-10.0 * math.log10(1 + float(l))!r}")
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "prototype_reference.txt")
    with open(out, "w") as f:
        f.write("# family parameter order omega gain_db; written by write_prototype_reference.py\n")
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
