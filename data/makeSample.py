#!/usr/bin/env python3
"""Writes the small sample decay data set of data/sample: sample.ndx (index, lines of 150
characters), sample.rad (radiation records, 25 characters) and sample.bet (beta spectra, 9
characters), and the INI files of the four programs that name them (orvane.ini, pellam.ini,
chain.ini, linesearch.ini), every line ended by CR LF.

The data are rounded textbook values for a handful of well-known radionuclides, enough to try the
three programs on: half-lives, atomic masses, the main emissions with their yields per 100 decays
and energies in MeV, and beta spectra of allowed or unique first-forbidden shape. They are
approximations for trying the programs, not evaluated data; the full data set is built from an
evaluated library.

Index fields (columns from 1):
  1-7 name, 8-15 half-life value (right-justified), 16-17 unit, 18-25 decay modes (two-character
  codes side by side), 26-32 radiation pointer P, 33-37 radiation count N, 38-43 beta pointer B,
  44-47 beta point count NB, then three daughters as (record number, branching fraction) with 9999
  for spontaneous fission, energies per decay in MeV (93-99 alpha, 100-107 beta particles and
  electrons, 108-115 photons), the six count fields and 141-150 the atomic mass in g/mol.
The six count fields of this sample hold:
  1 (117-119) number of photon records (type codes 1-3),
  2 (120-123) photon list size: photon records of 0.01 MeV and more,
  3 (124-127) number of charged-particle records (codes 4-8),
  4 (128-132) number of radiation records N (the fission record included),
  5 (133-136) number of beta spectrum points NB,
  6 (137-139) number of daughter slots used.
The energies per decay are sums of yield x energy over the nuclide's records of those types.

Radiation records: type code (1 gamma, 2 X-ray, 3 annihilation photons, 4 beta+, 5 beta-,
6 conversion electrons, 7 Auger electrons, 8 alpha, 9 spontaneous fission), yield per 100 decays,
energy in MeV. The fission record holds the fission fraction per decay (not per 100 decays) and the
mean number of prompt neutrons per fission.

Beta spectra: record B + 1 holds the endpoint energy, records B + 2 .. B + NB + 1 the spectrum per
MeV (each branch normalised to one beta particle, weighted by its intensity) at the fixed energy
grid points below the endpoint, then 0 at the endpoint itself.

Run: python3 data/makeSample.py (writes next to this script, into sample/).
"""

import math
import os

ELECTRON_MASS_MEV = 0.51099895  # CODATA 2018
FINE_STRUCTURE = 1 / 137.035999  # CODATA 2018

FIRST_DECADE = [1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.6, 2.8, 3.0, 3.2, 3.6,
                4.0, 4.5, 5.0, 5.5, 6.0, 6.5, 7.0, 7.5, 8.0, 8.5, 9.0]


def beta_grid():
    """G(1) .. G(150) in MeV (index 0 unused): 0, then 27 points per decade from 1E-4 MeV."""
    grid = [0.0] * 151
    for j in range(2, 29):
        grid[j] = float(f"{FIRST_DECADE[j - 2]}E-4")
    for k in range(1, 6):
        for j in range(2, 29):
            if 27 * k + j <= 150:
                grid[27 * k + j] = 10 ** k * grid[j]
    return grid


def beta_shape(t_mev, endpoint_mev, daughter_z, unique):
    """Beta-minus spectrum p W q^2 F(Z, W) C(p, q) at kinetic energy t: W total energy and p
    momentum of the electron, q = W0 - W the neutrino's, all in electron-mass units; F the
    non-relativistic Fermi function 2 pi eta / (1 - exp(-2 pi eta)), eta = alpha Z W / p; the
    shape factor C = 1 for allowed transitions and p^2 + q^2 for unique first-forbidden ones
    (Konopinski-Uhlenbeck). Not normalised."""
    if t_mev < 0 or t_mev >= endpoint_mev:
        return 0.0
    w = 1 + t_mev / ELECTRON_MASS_MEV
    w0 = 1 + endpoint_mev / ELECTRON_MASS_MEV
    p = math.sqrt(w * w - 1)
    q = w0 - w
    shape_factor = p * p + q * q if unique else 1.0
    two_pi_alpha_z_w = 2 * math.pi * FINE_STRUCTURE * daughter_z * w
    if p == 0:
        return two_pi_alpha_z_w * w * q * q * shape_factor  # limit of p F as p -> 0
    x = two_pi_alpha_z_w / p
    return p * w * q * q * shape_factor * x / (1 - math.exp(-x))


def shape_area(endpoint_mev, daughter_z, unique, steps=20000):
    """Integral of beta_shape over 0 .. endpoint [MeV], Simpson's rule."""
    h = endpoint_mev / steps
    total = beta_shape(0, endpoint_mev, daughter_z, unique)
    for i in range(1, steps):
        total += (4 if i % 2 else 2) * beta_shape(i * h, endpoint_mev, daughter_z, unique)
    return total * h / 3


class Nuclide:
    def __init__(self, name, half_life, unit, modes, mass, records, daughters=(), branches=()):
        self.name = name
        self.half_life = half_life  # value text
        self.unit = unit
        self.modes = modes
        self.mass = mass  # [g/mol]
        self.records = records  # (code, yield per 100 decays, energy MeV)
        self.daughters = list(daughters)  # names, or "SF"
        self.branches = list(branches)  # fraction of decays


# Rounded textbook decay data. Yields per 100 decays, energies in MeV.
NUCLIDES = [
    Nuclide("H-3", "12.32", "y", "B-", 3.0160, [(5, 100.0, 0.005685)]),
    Nuclide("C-14", "5700", "y", "B-", 14.0032, [(5, 100.0, 0.04947)]),
    # The worked example of the summary program uses 31.97 g/mol.
    Nuclide("P-32", "14.262", "d", "B-", 31.97, [(5, 100.0, 0.69498)]),
    Nuclide("Co-60", "5.2713", "y", "B-", 59.9338, [
        (2, 0.0057, 0.00748),  # Ni K X-rays, below 10 keV
        (2, 0.0010, 0.00826),
        (1, 0.0075, 0.34714),
        (1, 0.0076, 0.82628),
        (1, 99.85, 1.173228),
        (1, 99.9826, 1.332492),
        (1, 0.0012, 2.15857),
        (5, 99.88, 0.09577),
        (5, 0.12, 0.6258),
        (6, 0.0150, 1.16488),
        (6, 0.0115, 1.32414),
        (7, 0.0172, 0.00613),
    ]),
    Nuclide("Ni-59", "76", "ky", "EC", 58.9343, []),  # no radiation records in this sample
    Nuclide("Sr-90", "28.79", "y", "B-", 89.9077, [(5, 100.0, 0.1958)], ["Y-90"], [1.0]),
    Nuclide("Y-90", "64.00", "h", "B-", 89.9072, [
        (1, 1.4E-6, 1.7607),
        (3, 0.0064, 0.511),  # internal pair creation of the 1.76 MeV 0+ level
        (4, 0.0032, 0.30),
        (5, 99.983, 0.9267),
        (5, 0.017, 0.186),
    ]),
    Nuclide("Tc-99", "211.1", "ky", "B-", 98.9063, [
        (1, 6.5E-4, 0.0895),
        (5, 99.9984, 0.0846),
    ]),
    Nuclide("Tc-99m", "6.0072", "h", "ITB-", 98.9063, [
        (1, 89.06, 0.140511),
        (1, 0.0187, 0.142683),
        (2, 0.48, 0.00242),  # Tc L X-rays, below 10 keV
        (2, 2.20, 0.018251),
        (2, 4.19, 0.018367),
        (2, 1.32, 0.0206),
        (5, 0.0037, 0.1002),
        (6, 74.6, 0.00159),
        (6, 8.80, 0.119467),
        (6, 1.07, 0.137681),
        (6, 0.40, 0.139985),
        (7, 10.3, 0.00205),
        (7, 2.01, 0.0155),
    ], ["Tc-99"], [0.99996]),
    Nuclide("Cs-137", "30.08", "y", "B-", 136.9071, [
        (5, 94.70, 0.17415),
        (5, 5.30, 0.41638),
    ], ["Ba-137m"], [0.9470]),
    Nuclide("Ba-137m", "2.552", "m", "IT", 136.9058, [
        (1, 89.90, 0.661657),
        (2, 0.96, 0.00447),  # Ba L X-rays, below 10 keV
        (2, 2.07, 0.031817),
        (2, 3.82, 0.032194),
        (2, 1.39, 0.0364),
        (6, 8.18, 0.624216),
        (6, 1.47, 0.655668),
        (6, 0.32, 0.660364),
        (7, 7.5, 0.00367),
        (7, 0.79, 0.0264),
    ]),
    Nuclide("Am-241", "432.6", "y", "A", 241.0568, [
        (1, 2.31, 0.0263446),
        (1, 0.126, 0.0333),
        (1, 0.073, 0.0430),
        (1, 35.92, 0.0595409),
        (1, 0.0203, 0.0989),
        (1, 0.0195, 0.1030),
        (2, 0.66, 0.01179),  # Np L X-rays
        (2, 13.1, 0.01395),
        (2, 18.6, 0.01763),
        (2, 4.8, 0.02082),
        (6, 29.0, 0.0378),
        (6, 8.2, 0.0538),
        (6, 2.6, 0.0204),
        (7, 33.0, 0.0106),
        (8, 1.66, 5.3880),
        (8, 13.1, 5.44280),
        (8, 84.8, 5.48556),
        (8, 0.225, 5.51210),
        (8, 0.34, 5.5443),
    ], ["Np-237"], [1.0]),
    Nuclide("Np-237", "2.144", "my", "A", 237.0482, [
        (1, 15.3, 0.0294),
        (1, 12.4, 0.0865),
        (1, 0.43, 0.1434),
        (1, 0.2, 0.1951),
        (2, 11.0, 0.0133),  # Pa L X-rays
        (2, 18.0, 0.0167),
        (2, 5.0, 0.0198),
        (6, 55.0, 0.0082),
        (6, 15.0, 0.0238),
        (6, 10.0, 0.0656),
        (7, 38.0, 0.0098),
        (8, 1.4, 4.5130),
        (8, 0.86, 4.5975),
        (8, 6.18, 4.6395),
        (8, 3.32, 4.6650),
        (8, 1.0, 4.7073),
        (8, 9.3, 4.7665),
        (8, 23.2, 4.7715),
        (8, 47.64, 4.7880),
        (8, 2.0, 4.8039),
        (8, 2.5, 4.8175),
        (8, 2.6, 4.8734),
    ]),
    Nuclide("Cf-252", "2.645", "y", "A SF", 252.0816, [
        (1, 0.014, 0.0431),
        (1, 0.012, 0.1001),
        (1, 0.002, 0.1555),
        (2, 5.5, 0.0149),  # Cm L X-rays
        (2, 2.0, 0.0185),
        (6, 7.0, 0.0234),
        (6, 4.5, 0.0370),
        (7, 3.0, 0.0113),
        (8, 0.20, 5.9770),
        (8, 15.2, 6.0756),
        (8, 81.6, 6.1181),
        (9, 0.03092, 3.768),  # fission fraction per decay; prompt neutrons per fission
    ], ["SF"], [0.03092]),
]

# Beta branches for the spectra: (intensity fraction, endpoint MeV, daughter atomic number,
# unique first-forbidden).
BETA_BRANCHES = {
    "H-3": [(1.0, 0.01859, 2, False)],
    "C-14": [(1.0, 0.156476, 7, False)],
    "P-32": [(1.0, 1.7106, 16, False)],
    "Co-60": [(0.9988, 0.3179, 28, False), (0.0012, 1.4915, 28, False)],
    "Sr-90": [(1.0, 0.5460, 39, True)],
    "Y-90": [(0.99983, 2.2801, 40, True), (0.00017, 0.5196, 40, False)],
    "Cs-137": [(0.947, 0.5140, 56, True), (0.053, 1.1756, 56, False)],
}


def field(text, width, right=True):
    text = str(text)
    if len(text) > width:
        raise ValueError(f"{text!r} does not fit {width} characters")
    return text.rjust(width) if right else text.ljust(width)


def number(fmt, value, width):
    text = fmt % value
    if len(text) != width:
        raise ValueError(f"{value} in {fmt} is {len(text)} characters, not {width}")
    return text


def spectrum(branches, grid):
    """The points of one spectrum block: (endpoint, values at G(1) .. G(NB-1), 0 at the end)."""
    endpoint = max(e for _, e, _, _ in branches)
    areas = [shape_area(e, z, u) for _, e, z, u in branches]
    values = []
    j = 1
    while j <= 149 and grid[j] < endpoint:
        t = grid[j]
        values.append(sum(f * beta_shape(t, e, z, u) / a
                          for (f, e, z, u), a in zip(branches, areas)))
        j += 1
    values.append(0.0)
    return endpoint, values


def main():
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample")
    nuclides = sorted(NUCLIDES, key=lambda n: n.name.ljust(7).encode("ascii"))
    record_of = {n.name: 2 + i for i, n in enumerate(nuclides)}
    grid = beta_grid()

    index_lines = []
    radiation_lines = []
    beta_lines = []
    for n in nuclides:
        pointer = len(radiation_lines)
        for code, y, e in n.records:
            radiation_lines.append(number("%1d", code, 1) + number("%12.5E", y, 12) +
                                   number("%12.5E", e, 12))
        beta_pointer, points = 0, 0
        if n.name in BETA_BRANCHES:
            beta_pointer = len(beta_lines)
            endpoint, values = spectrum(BETA_BRANCHES[n.name], grid)
            points = len(values)
            assert 2 <= points <= 150
            beta_lines.append(number("%9.6f", endpoint, 9))
            beta_lines.extend(number("%9.3E", v, 9) for v in values)

        def energy(codes):
            return sum(y * 0.01 * e for c, y, e in n.records if c in codes)

        photons = [r for r in n.records if r[0] in (1, 2, 3)]
        listed = [r for r in photons if r[2] >= 0.01]
        particles = [r for r in n.records if 4 <= r[0] <= 8]
        slots = []
        for d, b in zip(n.daughters, n.branches):
            slots.append((9999 if d == "SF" else record_of[d], b))
        counts = (len(photons), len(listed), len(particles), len(n.records), points, len(slots))
        slots += [(0, 0.0)] * (3 - len(slots))

        line = (field(n.name, 7, right=False) + field(n.half_life, 8) +
                field(n.unit, 2, right=False) + field(n.modes, 8, right=False) +
                field(pointer, 7) + field(len(n.records), 5) + field(beta_pointer, 6) +
                field(points, 4))
        for d, b in slots:
            line += field(d, 4) + number("%11.4E", b, 11)
        line += (number("%7.4f", energy((8,)), 7) + number("%8.6f", energy((4, 5, 6, 7)), 8) +
                 number("%8.6f", energy((1, 2, 3)), 8) + " ")
        for value, width in zip(counts, (3, 4, 4, 5, 4, 3)):
            line += field(value, width)
        line += " " + number("%10.4f", n.mass, 10)
        assert len(line) == 150, (n.name, len(line))
        index_lines.append(line)

    header = (field(2, 4) + field(1 + len(nuclides), 4)).ljust(150)
    files = {
        "sample.ndx": [header] + index_lines,
        "sample.rad": radiation_lines,
        "sample.bet": beta_lines,
    }
    # The INI files of the programs, as the builder writes them: the key field padded to 15
    # characters, then the bare file name and the line length.
    def ini(key, name, length):
        return ("'%s'," % key).ljust(15) + " '%s', %d" % (name, length)
    every = [ini("index.dat", "sample.ndx", 150), ini("radition.dat", "sample.rad", 25),
             ini("beta.dat", "sample.bet", 9)]
    files.update({"orvane.ini": every, "pellam.ini": every, "chain.ini": every[:1],
                  "decaycalc.ini": every, "linesearch.ini": every[:2]})
    for name, lines in files.items():
        with open(os.path.join(here, name), "w", newline="", encoding="ascii") as out:
            out.write("".join(line + "\r\n" for line in lines))


if __name__ == "__main__":
    main()
