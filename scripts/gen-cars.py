#!/usr/bin/env python3
"""Writes the six drivable cars: their models (assets/models/<car>.glb, glTF 2.0
binary) and their templates (assets/Prefabs/Cars/NN-<car>.json).

Each body is a loft: cross-sections along the car (z forward, y up, x right),
each a rounded profile from the sill up to the roof, with the wheel arches cut
into the sides and the windows picked out of the greenhouse by where a face
lies and which way it looks. Lamps, bumpers, grille, mirrors and plates are
rounded boxes on top. Wheels are lathed tyres with five-spoke rims.

    python3 scripts/gen-cars.py            # writes the files
    python3 scripts/gen-cars.py --check    # exits 1 when a written file differs

Standard library only, deterministic output.
"""
import json
import math
import os
import struct
import sys

import layout

# How finely a model is made. The full model is level 0; the coarser levels of
# detail are written beside it as "<mesh>_LOD1", "<mesh>_LOD2", each with the
# same material slots, and the game draws one of them by the model's size on
# screen ("screenSize": below this share of the screen's height the next level
# takes over).
LEVELS = [
    dict(dz=0.035, arc=3, rows=8, arch_row=4, deck=7, win=5, top=6, box=4, small=True, keys=False,
         tyre=36, tread=15, rim=36, disc=24, spokes=True, cap=20, nut=12),
    dict(dz=0.16, arc=1, rows=4, arch_row=2, deck=2, win=2, top=2, box=2, small=True, keys=True,
         tyre=14, tread=45, rim=14, disc=8, spokes=True, cap=6, nut=0, screen=0.3),
    dict(dz=0.6, arc=1, rows=2, arch_row=1, deck=1, win=1, top=1, box=0, small=False, keys=True, gap=0.15,
         tyre=6, tread=180, rim=6, disc=0, spokes=False, cap=0, nut=0, screen=0.08),
]
D = LEVELS[0]  # the level being made
ROOT = layout.ROOT
MODELS = os.path.join(layout.ASSETS, "models")
PREFABS = os.path.join(layout.ASSETS, "Prefabs", "Cars")

# Material slots of the body mesh, in submesh order.
BODY_SLOTS = ["paint", "glass", "trim", "arch", "chrome", "headlamp", "taillamp", "plate", "grille"]
WHEEL_SLOTS = ["tyre", "rim", "hub"]


class Part:
    """Triangles of one material: positions, normals and indices."""

    def __init__(self):
        self.pos = []
        self.nrm = []
        self.idx = []

    def vertex(self, p, n):
        self.pos.append(tuple(round(c, 5) for c in p))
        self.nrm.append(tuple(round(c, 5) for c in normalize(n)))
        return len(self.pos) - 1

    def tri(self, a, b, c):
        self.idx.extend((a, b, c))


class Mesh:
    def __init__(self, slots):
        self.slots = slots
        self.parts = {s: Part() for s in slots}

    def part(self, slot):
        return self.parts[slot]


def normalize(v):
    l = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    if l < 1e-12:
        return (0.0, 1.0, 0.0)
    return (v[0] / l, v[1] / l, v[2] / l)


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def lerp(a, b, t):
    return a + (b - a) * t


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def quarter(n, cx, cy, rx, ry, a0, a1):
    """Points of an arc around (cx, cy), from angle a0 to a1 (degrees), n segments."""
    out = []
    for i in range(n + 1):
        a = math.radians(lerp(a0, a1, i / n))
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


# ---------------------------------------------------------------- the body loft

class Body:
    """One car's shape, all lengths in metres."""

    def __init__(self, c):
        self.c = c
        L = c["length"]
        self.z0, self.z1 = -L / 2, L / 2

    # Heights and widths along the car -----------------------------------
    def half_width(self, z):
        c = self.c
        w = c["width"] / 2
        L = c["length"]
        t = (z - self.z0) / L  # 0 rear .. 1 front
        # Plan view: corners rounded over the first and last few decimetres.
        r = c.get("plan_round", 0.32)
        d = min(z - self.z0, self.z1 - z)
        if d < r:
            k = 1 - d / r
            w -= r * 0.55 * (1 - math.sqrt(max(0.0, 1 - k * k)))
        # A slight waist in the middle reads as sculpted sides.
        w -= 0.012 * math.sin(math.pi * t)
        return w

    def bottom(self, z):
        c = self.c
        b = c["clearance"]
        d = min(z - self.z0, self.z1 - z)
        if d < 0.35:
            b += 0.08 * (1 - d / 0.35) ** 2
        return b

    def belt(self, z):
        """Top of the lower body: bonnet at the front, boot at the back."""
        c = self.c
        zf = c["ws_base"]  # where the bonnet meets the windscreen
        zr = c["rear_base"]
        if z >= zf:
            t = (z - zf) / (self.z1 - zf)
            y = lerp(c["belt"], c["nose"], smooth(t) ** 0.8)
            # The nose rolls over into the front face.
            d = self.z1 - z
            if d < 0.12:
                y -= 0.06 * (1 - d / 0.12) ** 2
            return y
        if z <= zr:
            t = (zr - z) / (zr - self.z0)
            y = lerp(c["belt"], c["tail"], smooth(t))
            d = z - self.z0
            if d < 0.10:
                y -= 0.05 * (1 - d / 0.10) ** 2
            return y
        return c["belt"] + 0.03 * (z - zr) / (zf - zr) * 0  # flat waist line

    def roof(self, z):
        """Roof height, or None where there is no greenhouse."""
        c = self.c
        a, b = c["ws_base"], c["ws_top"]  # windscreen from a (bottom) to b (top), a > b
        e, f = c["rear_top"], c["rear_base"]  # rear window from e (top) to f (bottom), e > f
        belt = self.belt(z)
        if z > a or z < f:
            return None
        top = c["height"]
        if z >= b:
            t = (a - z) / (a - b)
            return lerp(belt, top, math.sin(t * math.pi / 2) ** 0.9)
        if z <= e:
            t = (z - f) / (e - f)
            return lerp(belt, top, math.sin(t * math.pi / 2) ** c.get("rear_curve", 0.9))
        # A gentle crown along the roof.
        m = (b + e) / 2
        return top + 0.015 * (1 - ((z - m) / ((b - e) / 2 + 1e-6)) ** 2)

    # One cross-section ---------------------------------------------------
    def section(self, z):
        """Half profile from the bottom centre to the roof centre: (x, y, kind)."""
        c = self.c
        w = self.half_width(z)
        yb = self.bottom(z)
        yt = self.belt(z)
        roof = self.roof(z)
        pts = []
        rb = min(0.08, (yt - yb) * 0.25)
        pts.append((0.0, yb, "under", False))
        pts.append((w * 0.55, yb, "under", False))
        for x, y in quarter(D["arc"], w - rb, yb + rb, rb, rb, -90, 0)[1:]:
            pts.append((x, y, "side", False))
        # Sides: from above the sill corner to below the shoulder. Near a wheel
        # one row runs along the arch's edge, and the rows below it are pulled
        # in to the arch's inner wall.
        rs = 0.05
        lo, hi = yb + rb, yt - rs
        rows = D["rows"]
        top, cut = self.arch_edge(z)
        if top is None:
            ys = [lerp(lo, hi, i / (rows + 1)) for i in range(1, rows + 1)]
        else:
            top = min(top, hi - 0.03)
            m = D["arch_row"]
            ys = [lerp(lo, top, (i + 1) / (m + 1)) for i in range(m + 1)]
            ys += [lerp(top + 0.008, hi, j / (rows - m - 1 + 0.6)) for j in range(rows - m - 1)]
        inner = c["track"] / 2 - c["tyre_width"] / 2 - 0.03
        if cut:
            pts[2:] = [(min(x, inner), y, kind, True) if kind == "side" else (x, y, kind, False)
                       for x, y, kind, _ in pts[2:]]
        for i, y in enumerate(ys):
            t = (y - lo) / max(1e-6, hi - lo)
            bulge = 0.018 * math.sin(max(0.0, min(1.0, t)) * math.pi)  # a soft crease along the doors
            if cut and i <= D["arch_row"]:
                pts.append((inner, y, "side", True))
            else:
                pts.append((w + bulge, y, "side", False))
        for x, y in quarter(D["arc"], w - rs, yt - rs, rs, rs, 0, 90)[:-1]:
            pts.append((x, y, "side", False))
        # The bonnet / roof surface, from the shoulder in.
        tumble = c.get("tumblehome", 0.8)
        wg0 = w - rs  # greenhouse base half-width
        if roof is None or roof <= yt + 0.005:
            # Bonnet or boot lid: gently crowned.
            n = D["deck"]
            for i in range(n + 1):
                t = i / n
                x = wg0 * (1 - t)
                y = yt + 0.035 * math.sin(t * math.pi / 2)
                pts.append((x, y, "deck", False))
            return pts, yt
        h = roof - yt
        wr = lerp(wg0, w * tumble, smooth(min(1.0, h / 0.25)))
        pts.append((wg0, yt, "deck", False))
        pts.append((lerp(wg0, wr, 0.06), yt + h * 0.08, "sill", False))
        for i in range(1, D["win"] + 1):
            t = i / (D["win"] + 1)
            x = lerp(wg0, wr, t) - 0.02 * math.sin(t * math.pi) * 0
            pts.append((lerp(lerp(wg0, wr, 0.06), wr, t), lerp(yt + h * 0.08, roof - 0.06 * min(1, h / 0.3), t), "window", False))
        rr = min(0.07, h * 0.3)
        for x, y in quarter(D["arc"], wr - rr, roof - rr * 0.85, rr, rr * 0.85, 0, 90)[1:]:
            pts.append((x, y, "rail", False))
        n = D["top"]
        for i in range(1, n + 1):
            t = i / n
            pts.append(((wr - rr) * (1 - t), roof + 0.02 * math.sin(t * math.pi / 2), "top", False))
        return pts, yt

    def side_x(self, y, z):
        """The body side's x at height y (between sill and shoulder)."""
        yb, yt = self.bottom(z), self.belt(z)
        rb = min(0.08, (yt - yb) * 0.25)
        w = self.half_width(z)
        lo, hi = yb + rb, yt - 0.05
        if y <= lo:
            a = math.asin(max(-1.0, min(1.0, (lo - y) / rb)))
            return w - rb + rb * math.cos(a)
        t = min(1.0, (y - lo) / max(1e-6, hi - lo))
        return w + 0.018 * math.sin(t * math.pi)

    def arch_edge(self, z):
        """(height of the arch edge, whether the side is cut here) near a wheel,
        else (None, False). Just outside an arch the rows keep the arch's layout
        so that the arch's ends are clean vertical walls."""
        c = self.c
        ra = c["wheel_radius"] + 0.06
        for wz in self.wheel_zs():
            dz = abs(z - wz)
            if dz <= ra + 0.004:
                return c["wheel_radius"] + math.sqrt(max(0.0, ra * ra - dz * dz)), dz <= ra + 1e-9
        return None, False

    def wheel_zs(self):
        c = self.c
        return (c["wheelbase"] / 2 + c["wheel_shift"], -c["wheelbase"] / 2 + c["wheel_shift"])


def loft_body(mesh, car):
    body = Body(car)
    L = car["length"]
    nz = int(L / D["dz"])
    zs = [body.z0 + L * (i / nz) for i in range(nz + 1)]
    ra = car["wheel_radius"] + 0.06
    if D["keys"]:
        # A coarse level keeps the rings where the shape turns: the screens' edges
        # and a few across each arch.
        keys = [car["ws_base"], car["ws_top"], car["rear_top"], car["rear_base"], body.z0 + 0.1, body.z1 - 0.1]
        for wz in body.wheel_zs():
            keys += [wz - ra * 0.6, wz, wz + ra * 0.6] if D["rows"] > 2 else [wz]
        gap = D.get("gap", 0.02)
        merged = []
        for z in sorted(set(zs + [k for k in keys if body.z0 < k < body.z1])):
            if merged and z - merged[-1] <= gap and merged[-1] not in keys and merged[-1] != body.z0:
                merged[-1] = z
            elif not merged or z - merged[-1] > gap or z in keys:
                merged.append(z)
        zs = merged
    for wz in body.wheel_zs():
        zs = [z for z in zs if abs(abs(z - wz) - ra) > (0.012 if D["rows"] > 2 else 0.15)]
        zs += [wz - ra, wz + ra, wz - ra - 0.003, wz + ra + 0.003] if D["rows"] > 2 else [wz - ra, wz + ra]
    zs.sort()
    rings = [(z, body.section(z)[0]) for z in zs]
    # Every half profile to the same number of points (the longest): a bonnet
    # or boot profile repeats its first deck point where a greenhouse has more.
    n = max(len(h) for _, h in rings)
    grid = []
    for z, half in rings:
        if len(half) < n:
            k = next(i for i, p in enumerate(half) if p[2] == "deck")
            half = half[:k] + [half[k]] * (n - len(half)) + half[k:]
        full = [((x, y, z), kind, cut) for x, y, kind, cut in half]
        # Mirror to the left side (excluding the centre points).
        left = [((-p[0], p[1], p[2]), kind, cut) for (p, kind, cut) in reversed(full[1:-1])]
        grid.append(full + left)
    cols = len(grid[0])
    rows = len(grid)
    P = [[grid[i][j][0] for j in range(cols)] for i in range(rows)]

    # Smooth vertex normals from the surrounding faces.
    N = [[(0.0, 0.0, 0.0) for _ in range(cols)] for _ in range(rows)]
    for i in range(rows - 1):
        for j in range(cols):
            j2 = (j + 1) % cols
            a, b, c, d = P[i][j], P[i + 1][j], P[i + 1][j2], P[i][j2]
            fn = cross(sub(c, a), sub(b, d))
            for (ii, jj) in ((i, j), (i + 1, j), (i + 1, j2), (i, j2)):
                o = N[ii][jj]
                N[ii][jj] = (o[0] + fn[0], o[1] + fn[1], o[2] + fn[2])

    windows = car["windows"]  # side window spans along z

    def material(i, j):
        j2 = (j + 1) % cols
        cells = [grid[i][j], grid[i + 1][j], grid[i + 1][j2], grid[i][j2]]
        kinds = {c[1] for c in cells}
        if any(c[2] for c in cells):
            return "arch"
        zc = sum(c[0][2] for c in cells) / 4
        if kinds <= {"window"} or kinds == {"window", "sill"} and False:
            for a, b in windows:
                if a <= zc <= b:
                    return "glass"
            return "paint"
        if kinds & {"top"} and not kinds & {"rail"}:
            a, b = car["ws_base"], car["ws_top"]
            e, f = car["rear_top"], car["rear_base"]
            if b - 0.03 < zc < a - 0.04 or f + 0.04 < zc < e + 0.03:
                return "glass"
        if kinds <= {"under"}:
            return "trim"
        return "paint"

    idx = {}

    def vid(slot, i, j):
        key = (slot, i, j)
        if key not in idx:
            idx[key] = mesh.part(slot).vertex(P[i][j], N[i][j])
        return idx[key]

    for i in range(rows - 1):
        for j in range(cols):
            j2 = (j + 1) % cols
            a, b, c, d = P[i][j], P[i + 1][j], P[i + 1][j2], P[i][j2]
            if math.dist(a, d) < 1e-6 and math.dist(b, c) < 1e-6:
                continue
            slot = material(i, j)
            va, vb, vc, vd = vid(slot, i, j), vid(slot, i + 1, j), vid(slot, i + 1, j2), vid(slot, i, j2)
            # Outward: the profile runs right side upward, so (b-a) x (d-a) points out.
            mesh.part(slot).tri(va, vd, vb)
            mesh.part(slot).tri(vb, vd, vc)
    # End caps (front and rear faces), flat.
    for end, nz_ in ((0, -1.0), (rows - 1, 1.0)):
        part = mesh.part("paint")
        ring = P[end]
        cx = 0.0
        cy = sum(p[1] for p in ring) / len(ring)
        centre = part.vertex((cx, cy, ring[0][2]), (0, 0, nz_))
        vs = [part.vertex(p, (0, 0, nz_)) for p in ring]
        for k in range(len(vs)):
            k2 = (k + 1) % len(vs)
            if nz_ > 0:
                part.tri(centre, vs[k], vs[k2])
            else:
                part.tri(centre, vs[k2], vs[k])
    return body


# ------------------------------------------------------------ rounded boxes

def rounded_box(part, centre, size, radius=0.3, seg=None, rot_y=0.0, tilt_x=0.0, small=False):
    """A superellipsoid-like box: size (x, y, z), corners rounded by radius (share).
    A small one (a handle, a badge) is left out of the coarsest level."""
    if small and not D["small"]:
        return
    seg = D["box"] if seg is None else seg
    if seg == 0:
        plain_box(part, centre, size, rot_y, tilt_x)
        return
    sx, sy, sz = size[0] / 2, size[1] / 2, size[2] / 2
    e = max(0.08, min(1.0, radius))

    def f(w, m):
        c = math.cos(w)
        return math.copysign(abs(c) ** m, c)

    def g(w, m):
        s = math.sin(w)
        return math.copysign(abs(s) ** m, s)

    rings = seg * 2
    sides = seg * 4
    base = len(part.pos)
    cr, sr = math.cos(math.radians(rot_y)), math.sin(math.radians(rot_y))
    ct, st = math.cos(math.radians(tilt_x)), math.sin(math.radians(tilt_x))
    for i in range(rings + 1):
        v = -math.pi / 2 + math.pi * i / rings
        for j in range(sides):
            u = -math.pi + 2 * math.pi * j / sides
            x = sx * f(v, e) * f(u, e)
            y = sy * g(v, e)
            zz = sz * f(v, e) * g(u, e)
            # Normal of the implicit surface, approximately.
            nx = f(v, 2 - e) * f(u, 2 - e) / sx
            ny = g(v, 2 - e) / sy
            nzz = f(v, 2 - e) * g(u, 2 - e) / sz
            # Tilt about x, then turn about y.
            y, zz = y * ct - zz * st, y * st + zz * ct
            ny, nzz = ny * ct - nzz * st, ny * st + nzz * ct
            x, zz = x * cr + zz * sr, -x * sr + zz * cr
            nx, nzz = nx * cr + nzz * sr, -nx * sr + nzz * cr
            part.vertex((centre[0] + x, centre[1] + y, centre[2] + zz), (nx, ny, nzz))
    for i in range(rings):
        for j in range(sides):
            j2 = (j + 1) % sides
            a = base + i * sides + j
            b = base + i * sides + j2
            c = base + (i + 1) * sides + j2
            d = base + (i + 1) * sides + j
            part.tri(a, c, b)
            part.tri(a, d, c)



def plain_box(part, centre, size, rot_y=0.0, tilt_x=0.0):
    """Six flat faces: the coarsest level's rounded box."""
    cr, sr = math.cos(math.radians(rot_y)), math.sin(math.radians(rot_y))
    ct, st = math.cos(math.radians(tilt_x)), math.sin(math.radians(tilt_x))

    def place(v):
        x, y, zz = v
        y, zz = y * ct - zz * st, y * st + zz * ct
        x, zz = x * cr + zz * sr, -x * sr + zz * cr
        return (x, y, zz)

    h = (size[0] / 2, size[1] / 2, size[2] / 2)
    for axis in range(3):
        for sign in (1, -1):
            n = [0.0, 0.0, 0.0]
            n[axis] = sign
            u, v = (axis + 1) % 3, (axis + 2) % 3
            quad = []
            for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis] = sign * h[axis]
                p[u] = a * h[u]
                p[v] = b * h[v]
                q = place(p)
                quad.append(part.vertex((centre[0] + q[0], centre[1] + q[1], centre[2] + q[2]), place(n)))
            if sign > 0:
                part.tri(quad[0], quad[1], quad[2])
                part.tri(quad[0], quad[2], quad[3])
            else:
                part.tri(quad[0], quad[2], quad[1])
                part.tri(quad[0], quad[3], quad[2])


def details(mesh, body, car):
    c = car
    w = c["width"] / 2
    zf, zr = body.z1, body.z0
    nose = c["nose"]
    tail = c["tail"]
    yb = c["clearance"]
    # Bumpers: a dark band across each end, wrapping the corners.
    bh = c.get("bumper_h", 0.18)
    for zc, s in ((zf - 0.03, 1), (zr + 0.03, -1)):
        mesh_part = mesh.part("trim")
        rounded_box(mesh_part, (0, yb + 0.08 + bh / 2, zc), (c["width"] * 0.93, bh, 0.16), 0.35)
    # Grille between the headlamps.
    gy = lerp(yb + 0.08 + bh, nose, 0.45)
    rounded_box(mesh.part("grille"), (0, gy, zf + 0.005), (c["width"] * 0.42, max(0.08, (nose - yb) * 0.22), 0.05), 0.35)
    rounded_box(mesh.part("chrome"), (0, gy + 0.01, zf + 0.02), (0.16, 0.07, 0.02), 0.5, small=True)
    # Headlamps at the front corners.
    hy = lerp(yb + 0.08 + bh, nose, 0.62)
    for sx in (1, -1):
        rounded_box(mesh.part("headlamp"), (sx * w * 0.70, hy, zf - 0.035), (c["width"] * 0.22, c.get("lamp_h", 0.09), 0.12), 0.3,
                    rot_y=sx * 12)
    # Tail lamps at the rear corners.
    ty = lerp(yb + 0.08 + bh, tail, 0.70)
    for sx in (1, -1):
        rounded_box(mesh.part("taillamp"), (sx * w * 0.74, ty, zr + 0.03), (c["width"] * 0.2, c.get("tail_h", 0.1), 0.1), 0.3,
                    rot_y=-sx * 12)
    # Number plates.
    rounded_box(mesh.part("plate"), (0, yb + 0.08 + bh * 0.5, zf + 0.06), (0.52, 0.11, 0.02), 0.2)
    rounded_box(mesh.part("plate"), (0, lerp(yb + 0.08 + bh, tail, 0.35), zr - 0.015), (0.52, 0.11, 0.02), 0.2)
    # Door mirrors at the foot of the windscreen.
    my = c["belt"] + 0.07
    mz = c["ws_base"] - 0.12
    for sx in (1, -1):
        rounded_box(mesh.part("paint"), (sx * (w + 0.06), my, mz), (0.12, 0.09, 0.16), 0.4)
        rounded_box(mesh.part("trim"), (sx * (w + 0.015), my - 0.04, mz), (0.06, 0.03, 0.07), 0.5, small=True)
    # Door handles.
    for sx in (1, -1):
        for zz in c.get("handles", []):
            rounded_box(mesh.part("chrome"), (sx * (w + 0.012), c["belt"] - 0.09, zz), (0.02, 0.03, 0.13), 0.5, small=True)
    # Side skirts.
    for sx in (1, -1):
        rounded_box(mesh.part("trim"), (sx * (w - 0.02), yb + 0.045, c["wheel_shift"]),
                    (0.05, 0.07, c["wheelbase"] - 2 * c["wheel_radius"] - 0.18), 0.4)
    # A roof spoiler or rails where the car has them.
    if c.get("rails"):
        for sx in (1, -1):
            rounded_box(mesh.part("trim"), (sx * w * 0.62, c["height"] + 0.045, (c["ws_top"] + c["rear_top"]) / 2),
                        (0.04, 0.04, (c["ws_top"] - c["rear_top"]) * 0.95), 0.5, small=True)
    if c.get("spoiler"):
        rounded_box(mesh.part("trim"), (0, tail + 0.08, zr + 0.16), (c["width"] * 0.8, 0.03, 0.16), 0.4)
        for sx in (1, -1):
            rounded_box(mesh.part("trim"), (sx * w * 0.5, tail + 0.04, zr + 0.16), (0.04, 0.08, 0.06), 0.5, small=True)


def lamp_mesh(car, body, kind):
    """The lit lamps that the car switches on: brake lights or reverse lights."""
    m = Mesh(["lamp"])
    c = car
    w = c["width"] / 2
    zr = body.z0
    yb = c["clearance"]
    bh = c.get("bumper_h", 0.18)
    ty = lerp(yb + 0.08 + bh, c["tail"], 0.70)
    if kind == "brake":
        for sx in (1, -1):
            rounded_box(m.part("lamp"), (sx * w * 0.74, ty, zr + 0.025), (c["width"] * 0.205, c.get("tail_h", 0.1) * 1.04, 0.1), 0.3,
                        rot_y=-sx * 12)
        # The high-level lamp at the top of the rear window.
        rounded_box(m.part("lamp"), (0, c["rear_top_y"] if "rear_top_y" in c else c["height"] - 0.04, c["rear_top"] - 0.02),
                    (0.28, 0.03, 0.03), 0.4)
    else:
        for sx in (1, -1):
            rounded_box(m.part("lamp"), (sx * w * 0.45, yb + 0.08 + bh * 0.55, zr + 0.005), (0.12, 0.05, 0.04), 0.35)
    return m


# ------------------------------------------------------------------- wheels

def lathe(part, profile, segments, side):
    """Revolves (radius, x) points about the x axis."""
    base = len(part.pos)
    pr = profile
    # Normals of the profile from neighbouring points.
    nrm2 = []
    for k in range(len(pr)):
        a = pr[max(0, k - 1)]
        b = pr[min(len(pr) - 1, k + 1)]
        dr, dx = b[0] - a[0], b[1] - a[1]
        nrm2.append((-dx, dr))  # (radial, axial): the outward side of a profile run
    for s in range(segments + 1):
        ang = 2 * math.pi * s / segments
        ca, sa = math.cos(ang), math.sin(ang)
        for k, (r, x) in enumerate(pr):
            nr, nx = nrm2[k]
            part.vertex((x * side, r * ca, r * sa), (nx * side, nr * ca, nr * sa))
    n = len(pr)
    for s in range(segments):
        for k in range(n - 1):
            a = base + s * n + k
            b = base + (s + 1) * n + k
            if side > 0:
                part.tri(a, a + 1, b + 1)
                part.tri(a, b + 1, b)
            else:
                part.tri(a, b + 1, a + 1)
                part.tri(a, b, b + 1)


def wheel_mesh(car, side):
    """A wheel centred on its axle (x), the rim's face towards side (+1 right, -1 left)."""
    m = Mesh(WHEEL_SLOTS)
    r = car["wheel_radius"]
    tw = car["tyre_width"]
    rim = r * car.get("rim_share", 0.66)
    h = tw / 2
    # Tyre: from the inner bead over the rounded tread to the outer bead.
    prof2 = []
    prof2.append((rim * 0.98, -h * 0.9))
    prof2.append((rim + (r - rim) * 0.5, -h * 0.98))
    for a in range(-90, 91, D["tread"]):
        t = math.radians(a)
        prof2.append((r - 0.05 + 0.05 * math.cos(t), h * 0.8 * math.sin(t)))
    prof2.append((rim + (r - rim) * 0.5, h * 0.98))
    prof2.append((rim * 0.98, h * 0.9))
    if not D["spokes"]:
        # The coarsest level: a tread between two walls, and a flat face.
        prof2 = [(rim * 0.98, -h * 0.9), (r, -h * 0.8), (r, h * 0.8), (rim * 0.98, h * 0.9)]
        lathe(m.part("tyre"), [(rr, -xx) for rr, xx in prof2], D["tyre"], 1)
        lathe(m.part("rim"), [(0.001, h * 0.6 * side), (rim * 0.98, h * 0.9 * side)] if side > 0 else
              [(0.001, h * 0.6), (rim * 0.98, h * 0.9)], D["rim"], side)
        return m
    # Revolve with x flipped so the run goes the right way for the outward normal.
    lathe(m.part("tyre"), [(rr, -xx) for rr, xx in prof2], D["tyre"], 1)
    # Rim: the lip, a dish falling to the spoke face, and the hub cap.
    face = h * 0.55
    rim_prof = [(rim * 0.96, -h * 0.85), (rim, -h * 0.8), (rim, h * 0.75), (rim * 0.98, h * 0.85),
                (rim * 0.9, h * 0.8), (rim * 0.86, h * 0.6)]
    lathe(m.part("rim"), [(rr, xx * side) for rr, xx in rim_prof] if side > 0 else [(rr, xx) for rr, xx in rim_prof], D["rim"], side)
    # Brake disc behind the spokes (what shows between them).
    lathe(m.part("hub"), [(0.001, -h * 0.2), (rim * 0.86, -h * 0.2), (rim * 0.86, face * 0.6)], D["disc"], side)
    # Five spokes from the hub to the rim.
    part = m.part("rim")
    for k in range(5):
        ang = 2 * math.pi * k / 5 + 0.3
        mid = rim * 0.48
        cy, cz = math.cos(ang) * mid, math.sin(ang) * mid
        # A box along the spoke direction: build it in a local frame by rotating about x.
        spoke_box(part, (side * face, cy, cz), ang, rim * 0.85, rim * 0.16, tw * 0.12)
    lathe(m.part("rim"), [(0.001, face * 1.25), (rim * 0.2, face * 1.2), (rim * 0.24, face * 0.9), (rim * 0.26, face * 0.5)], D["cap"], side)
    if D["nut"]:
        rounded_hub = m.part("hub")
        lathe(rounded_hub, [(0.001, face * 1.28), (rim * 0.09, face * 1.27)], D["nut"], side)
    return m


def spoke_box(part, centre, ang, length, width, depth):
    """A rounded spoke lying in the wheel's plane, along angle ang about x."""
    base = len(part.pos)
    ca, sa = math.cos(ang), math.sin(ang)
    # Local axes: u along the spoke (in the y-z plane), v across it, x through the wheel.
    u = (0.0, ca, sa)
    v = (0.0, -sa, ca)
    xa = (1.0, 0.0, 0.0)
    hx, hu, hv = depth / 2, length / 2, width / 2
    corners = []
    for sx_ in (-1, 1):
        for su in (-1, 1):
            for sv in (-1, 1):
                taper = 0.7 if su > 0 else 1.0
                p = tuple(centre[i] + xa[i] * sx_ * hx + u[i] * su * hu + v[i] * sv * hv * taper for i in range(3))
                corners.append(p)
    faces = [((0, 1, 3, 2), (-1, 0, 0)), ((4, 6, 7, 5), (1, 0, 0)), ((0, 4, 5, 1), None), ((2, 3, 7, 6), None),
             ((0, 2, 6, 4), None), ((1, 5, 7, 3), None)]
    for (a, b, c, d), n in faces:
        pa, pb, pc, pd = corners[a], corners[b], corners[c], corners[d]
        fn = cross(sub(pb, pa), sub(pd, pa)) if n is None else n
        ia = part.vertex(pa, fn)
        ib = part.vertex(pb, fn)
        ic = part.vertex(pc, fn)
        id_ = part.vertex(pd, fn)
        # Orient outward from the spoke's centre.
        fc = tuple((pa[i] + pc[i]) / 2 - centre[i] for i in range(3))
        nn = cross(sub(pb, pa), sub(pd, pa))
        if sum(nn[i] * fc[i] for i in range(3)) >= 0:
            part.tri(ia, ib, ic)
            part.tri(ia, ic, id_)
        else:
            part.tri(ia, ic, ib)
            part.tri(ia, id_, ic)
    del base


# -------------------------------------------------------------------- glTF

# How far the soft patch under a car reaches past its sides and ends, so it shows round the car
# from above too.
SHADOW_SPREAD = (1.6, 1.25)


def clamp01(t):
    return max(0.0, min(1.0, t))


def body_occlusion(car, p, n):
    """How much of the sky a point of the body sees: less underneath, low down near the road and
    in and round the wheel arches."""
    x, y, z = p
    ao = 1.0
    if n[1] < -0.3:
        ao *= 0.5  # faces turned to the road
    ao *= 0.62 + 0.38 * smooth(clamp01((y - car["clearance"]) / 0.5))
    r = car["wheel_radius"]
    ra = r + 0.06
    for wz in (car["wheelbase"] / 2 + car["wheel_shift"], -car["wheelbase"] / 2 + car["wheel_shift"]):
        d = math.hypot(y - r, z - wz)
        if d < ra + 0.3:
            ao *= 0.45 + 0.55 * smooth(clamp01((d - ra + 0.02) / 0.32))
    return ao


def wheel_occlusion(car, side, slot, p):
    """The tyre's inner wall faces the car's underside; the brake disc sits deep behind the spokes."""
    inner = clamp01(-p[0] * side / (car["tyre_width"] / 2))
    ao = 1.0 - 0.45 * inner
    return ao * (0.55 if slot == "hub" else 1.0)


def bake_occlusion(car, name, mesh):
    """Ambient occlusion into the vertex colours (grey, alpha 0: baked)."""
    for slot, part in mesh.parts.items():
        if name == "Body":
            part.col = [body_occlusion(car, p, n) for p, n in zip(part.pos, part.nrm)]
        elif name.startswith("Wheel"):
            side = 1 if name == "WheelRight" else -1
            part.col = [wheel_occlusion(car, side, slot, p) for p in part.pos]


def write_glb(path, meshes):
    """meshes: list of (name, Mesh, screen size or None). One node per mesh; one primitive per used slot."""
    bin_ = bytearray()
    accessors, views, gl_meshes, nodes = [], [], [], []
    materials = []
    mat_index = {}

    def view(data, target):
        while len(bin_) % 4:
            bin_.append(0)
        views.append({"buffer": 0, "byteOffset": len(bin_), "byteLength": len(data), "target": target})
        bin_.extend(data)
        return len(views) - 1

    for name, mesh, screen in meshes:
        prims = []
        for slot in mesh.slots:
            part = mesh.parts[slot]
            if not part.idx:
                # An empty slot still takes its submesh place: a degenerate triangle.
                part.vertex((0, 0, 0), (0, 1, 0))
                part.tri(0, 0, 0)
            if slot not in mat_index:
                mat_index[slot] = len(materials)
                materials.append({"name": slot})
            pos = b"".join(struct.pack("<3f", *p) for p in part.pos)
            nrm = b"".join(struct.pack("<3f", *n) for n in part.nrm)
            idx = struct.pack("<%dI" % len(part.idx), *part.idx)
            lo = [min(p[i] for p in part.pos) for i in range(3)]
            hi = [max(p[i] for p in part.pos) for i in range(3)]
            pv = view(pos, 34962)
            accessors.append({"bufferView": pv, "componentType": 5126, "count": len(part.pos), "type": "VEC3",
                              "min": lo, "max": hi})
            nv = view(nrm, 34962)
            accessors.append({"bufferView": nv, "componentType": 5126, "count": len(part.nrm), "type": "VEC3"})
            attributes = {"POSITION": len(accessors) - 2, "NORMAL": len(accessors) - 1}
            col = getattr(part, "col", None)
            if col and len(col) == len(part.pos):
                grey = b"".join(struct.pack("<4B", *([round(255 * g)] * 3 + [0])) for g in col)
                cv = view(grey, 34962)
                accessors.append({"bufferView": cv, "componentType": 5121, "normalized": True, "count": len(col),
                                  "type": "VEC4"})
                attributes["COLOR_0"] = len(accessors) - 1
            iv = view(idx, 34963)
            accessors.append({"bufferView": iv, "componentType": 5125, "count": len(part.idx), "type": "SCALAR"})
            prims.append({"attributes": attributes, "indices": len(accessors) - 1, "material": mat_index[slot]})
        gl_meshes.append({"name": name, "primitives": prims})
        if screen:
            gl_meshes[-1]["extras"] = {"screenSize": screen}
        nodes.append({"name": name, "mesh": len(gl_meshes) - 1})
    doc = {
        "asset": {"version": "2.0", "generator": "torvik-parking gen-cars.py"},
        "scene": 0,
        "scenes": [{"nodes": list(range(len(nodes)))}],
        "nodes": nodes,
        "meshes": gl_meshes,
        "materials": materials,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(bin_)}],
    }
    js = json.dumps(doc, separators=(",", ":")).encode()
    while len(js) % 4:
        js += b" "
    while len(bin_) % 4:
        bin_.append(0)
    total = 12 + 8 + len(js) + 8 + len(bin_)
    out = struct.pack("<III", 0x46546C67, 2, total)
    out += struct.pack("<II", len(js), 0x4E4F534A) + js
    out += struct.pack("<II", len(bin_), 0x004E4942) + bytes(bin_)
    return out


# --------------------------------------------------------------------- cars

CARS = [
    dict(key="hatchback", title="Hatchback", paint="#d23a2c", clearance=0.16, belt=0.92, nose=0.78,
         tail=0.92, ws_base=0.98, ws_top=0.18, rear_top=-1.40, rear_base=-1.97, rear_curve=0.55, tumblehome=0.8,
         windows=[(-1.55, -0.22), (-0.14, 0.60)], handles=[0.05, -0.75],
         mass=1080, power=70, top=165, brake=3000, steer=34, grip=1.15, fwd=True),
    dict(key="saloon", title="Saloon", paint="#2f5fa8", clearance=0.15, belt=0.94, nose=0.80,
         tail=0.98, ws_base=1.02, ws_top=0.20, rear_top=-1.05, rear_base=-1.72, tumblehome=0.8,
         windows=[(-0.98, -0.28), (-0.20, 0.72)], handles=[0.10, -0.80],
         mass=1380, power=100, top=190, brake=3600, steer=36, grip=1.15, fwd=True),
    dict(key="estate", title="Estate", paint="#3d7a4e", clearance=0.16, belt=0.95, nose=0.81,
         tail=0.96, ws_base=1.08, ws_top=0.26, rear_top=-2.12, rear_base=-2.34, rear_curve=0.3, tumblehome=0.82,
         windows=[(-2.0, -1.30), (-1.22, -0.30), (-0.22, 0.74)], handles=[0.12, -0.85], rails=True,
         mass=1450, power=95, top=185, brake=3600, steer=36, grip=1.12, fwd=True),
    dict(key="suv", title="SUV", paint="#e0e3e6", clearance=0.24, belt=1.10, nose=0.98,
         tail=1.10, ws_base=1.02, ws_top=0.22, rear_top=-2.02, rear_base=-2.25, rear_curve=0.3, tumblehome=0.84,
         windows=[(-1.90, -1.22), (-1.14, -0.26), (-0.18, 0.70)], handles=[0.12, -0.82], rails=True,
         bumper_h=0.22, lamp_h=0.11, tail_h=0.12,
         mass=1850, power=130, top=180, brake=4400, steer=35, grip=1.2, fwd=False),
    dict(key="van", title="Van", paint="#f0c419", clearance=0.20, belt=1.12, nose=1.00,
         tail=1.12, ws_base=1.70, ws_top=1.02, rear_top=-2.45, rear_base=-2.46, rear_curve=0.08, tumblehome=0.92,
         windows=[(0.55, 1.05)], handles=[0.70, -0.6],
         bumper_h=0.22, lamp_h=0.12, tail_h=0.22,
         mass=2100, power=110, top=150, brake=4600, steer=34, grip=1.15, fwd=True),
    dict(key="sports", title="Sports car", paint="#111318", clearance=0.11, belt=0.80, nose=0.62,
         tail=0.86, ws_base=0.62, ws_top=-0.30, rear_top=-0.70, rear_base=-1.80, rear_curve=0.7, tumblehome=0.72,
         windows=[(-1.05, 0.28)], handles=[-0.35], spoiler=True, lamp_h=0.07, tail_h=0.07, rim_share=0.72,
         mass=1320, power=220, top=260, brake=5200, steer=34, grip=1.3, fwd=False),
]

for c in CARS:
    c.update(layout.CAR_SIZES[c["key"]])
    c.setdefault("rear_top_y", c["height"] - 0.05)
    # Tyres stand just proud of the body sides.
    c["track"] = round(c["width"] - c["tyre_width"] - 0.01, 3)


def hex_material(color, shininess=0.0, specular=None, emission=None, shader=None, gloss=None):
    m = {"color": color}
    if shader:
        m["shader"] = shader
    if shininess:
        m["shininess"] = shininess
    if specular:
        m["specular"] = specular
    if emission:
        m["emission"] = emission
    if gloss:
        m["floats"] = {"_Gloss": gloss}  # reflects the sky, more at a glancing angle
    return m


def body_materials(car):
    return [
        hex_material(car["paint"], 48, "#c8c8c8", gloss=0.55),   # paint
        hex_material("#1b2430", 96, "#e8eef5", gloss=1.0),       # glass
        hex_material("#22252a", 8, "#303030"),              # trim
        hex_material("#0c0d0f"),                            # arch
        hex_material("#c9ccd1", 80, "#ffffff", gloss=0.8),  # chrome
        hex_material("#f4f1e0", 64, "#ffffff", "#5a574a"),  # headlamp
        hex_material("#7a1010", 48, "#ffffff", "#300404"),  # taillamp
        hex_material("#f2f2ea", 4),                         # plate
        hex_material("#131417", 16, "#505050"),             # grille
    ]


def wheel_materials():
    return [hex_material("#1a1a1c", 6, "#2a2a2a"), hex_material("#b9bcc2", 72, "#ffffff"),
            hex_material("#2c2d30", 16, "#606060")]


def model_ref(car, mesh):
    return {"model": "models/%s.glb" % car["key"], "mesh": mesh}


# Each car's sound: its engine's character (see Platform.VehicleAudio), its tyres' pitch. The sports car is a
# rough six revving high; the van a low, deep four.
SOUNDS = {
    "hatchback": dict(cylinders=4, idleHz=28.0, maxPitch=8.0, tone=1.1, roughness=0.25, intakeNoise=0.3, skidPitch=1.08),
    "saloon": dict(cylinders=4, idleHz=26.5, maxPitch=8.0, tone=1.0, roughness=0.18, intakeNoise=0.25, skidPitch=1.0),
    "estate": dict(cylinders=4, idleHz=26.0, maxPitch=7.8, tone=0.95, roughness=0.2, intakeNoise=0.25, skidPitch=0.98),
    "suv": dict(cylinders=6, idleHz=34.0, maxPitch=7.0, tone=0.85, roughness=0.3, intakeNoise=0.35, skidPitch=0.92),
    "van": dict(cylinders=4, idleHz=22.0, maxPitch=6.5, tone=0.7, roughness=0.35, intakeNoise=0.3, skidPitch=0.85),
    "sports": dict(cylinders=6, idleHz=42.0, maxPitch=8.5, tone=1.3, roughness=0.6, intakeNoise=0.55, skidPitch=1.15),
}


def vehicle_audio(car):
    fields = dict(SOUNDS[car["key"]])
    fields["skidSource"] = "%s/Skid" % car["title"]
    return {"type": "Platform.VehicleAudio", "fields": fields}


def parking_sensors(car):
    """Rays from the middle of each bumper's face, at bumper height, fanned across most of the width."""
    L, W = car["length"], car["width"]
    return {"type": "ParkingSensors", "fields": {
        "front": [0, round((car["clearance"] + car["nose"]) / 2, 3), round(L / 2, 3)],
        "rear": [0, round((car["clearance"] + car["tail"]) / 2, 3), round(-L / 2, 3)],
        "halfWidth": round(W * 0.42, 3)}}


def wheel_object(car, name, x, z, front, height):
    side = 1 if x > 0 else -1
    spring = car["mass"] * (38 if car["key"] != "sports" else 48)
    damper = car["mass"] * 4.2
    return {
        "name": name,
        "position": [round(x, 4), round(height, 4), round(z, 4)],
        "components": [
            {"type": "Platform.WheelCollider", "fields": {
                "radius": car["wheel_radius"], "suspensionDistance": 0.2, "suspensionSpring": round(spring),
                "suspensionDamper": round(damper), "mass": 18 + car["wheel_radius"] * 20,
                "forwardGrip": car["grip"], "sidewaysGrip": car["grip"]}},
            {"type": "SkidMarks", "fields": {"CorrespondingCollider": ".", "skidPrefab": "Prefabs/Effects/SkidMark",
                                             "onSlip": 0.3, "offSlip": 0.15,
                                             "skidSound": "%s/Skid" % car["title"]}},
        ],
        "children": [
            {"name": "Visual", "position": [0, round(car["wheel_radius"] - height, 4), 0], "components": [
                {"type": "VisualWheel"},
                {"type": "Platform.MeshRenderer", "fields": {
                    "mesh": model_ref(car, "WheelRight" if side > 0 else "WheelLeft"),
                    "materials": wheel_materials()}}]},
        ],
    }


def indicators(car, name, side):
    """The amber turn signals of one side, front and back corners, lit by Platform.IndicatorLights."""
    L, W = car["length"], car["width"]
    front_y = round((car["clearance"] + car["nose"]) / 2 + 0.08, 3)
    rear_y = round((car["clearance"] + car["tail"]) / 2 + 0.1, 3)
    x = round(side * W * 0.4, 3)
    # Big enough to read from the follow camera: each lamp stands a little proud of the body's corner.
    return {"name": name, "active": False, "components": [
        {"type": "Platform.MeshRenderer", "fields": {"mesh": [
            {"box": [0.3, 0.14, 0.12], "offset": [x, front_y, round(L / 2 - 0.03, 3)]},
            {"box": [0.3, 0.14, 0.12], "offset": [x, rear_y, round(-L / 2 + 0.03, 3)]},
            {"box": [0.06, 0.09, 0.26], "offset": [round(side * (W / 2 + 0.01), 3), front_y + 0.12, round(L * 0.3, 3)]}],
            "materials": [hex_material("#ffa21a", shader="Unlit")]}}]}


def template(car, index):
    L, W = car["length"], car["width"]
    g = 9.81
    spring = car["mass"] * (38 if car["key"] != "sports" else 48)
    sag = car["mass"] * g / 4 / spring
    height = car["wheel_radius"] + 0.2 - sag
    hz = car["wheelbase"] / 2
    zs = car["wheel_shift"]
    tx = car["track"] / 2
    body_h = car["height"] - car["clearance"]
    ups = [1.0, 1.15, 1.3, 1.45]
    return {
        "comment": "%s, made by scripts/gen-cars.py: edit the script, not this file." % car["title"],
        "name": car["title"],
        "tag": "Player",
        "components": [
            {"type": "Platform.RigidBody", "fields": {
                "mass": car["mass"], "drag": 0.02, "angularDrag": 0.3, "interpolate": True,
                "centerOfMass": [0, round(car["clearance"] + body_h * 0.28, 3), round(zs * 0.5, 3)]}},
            {"type": "Platform.BoxCollider", "fields": {
                "center": [0, round(car["clearance"] + 0.08 + (car["belt"] - car["clearance"]) / 2, 3), 0],
                "size": [round(W * 0.96, 3), round(car["belt"] - car["clearance"] - 0.08, 3), round(L * 0.97, 3)]}},
            {"type": "Platform.BoxCollider", "fields": {
                "center": [0, round((car["belt"] + car["height"]) / 2, 3), round((car["ws_top"] + car["rear_top"]) / 2, 3)],
                "size": [round(W * 0.78, 3), round(car["height"] - car["belt"], 3),
                         round(car["ws_base"] - car["rear_base"], 3) * 0.8]}},
            {"type": "Platform.VehicleController", "fields": {
                "enginePower": car["power"], "maxSpeed": car["top"], "brakePower": car["brake"],
                "maxSteerAngle": car["steer"], "frontWheelDrive": car["fwd"]}},
            vehicle_audio(car),
            {"type": "Platform.ContactShadow", "fields": {
                "width": round(W * SHADOW_SPREAD[0], 2), "length": round(L * SHADOW_SPREAD[1], 2), "offset": [0, 0.03, round(zs, 3)],
                "strength": 0.62}},
            {"type": "Platform.IndicatorLights", "fields": {"period": 0.8}},
            parking_sensors(car),
            {"type": "DeathZoneCollision"},
            {"type": "UpgradeLoader", "fields": {
                "enginePower": [round(car["power"] * u, 1) for u in ups],
                "maxSpeed": [round(car["top"] * (1 + (u - 1) / 3), 1) for u in ups],
                "brakeUpgrade": [round(car["brake"] * u) for u in ups]}},
            {"type": "CarLoad", "fields": {
                "_index": index,
                "_carFrameRenderers": [{"Render": car["title"] + "/Body/Mesh", "MeshIndex": 0}],
                "_mirrorRenderers": [{"Render": car["title"] + "/Body/Mesh", "MeshIndex": 1}],
                "_neon": car["title"] + "/Neon"}},
        ],
        "children": [
            {"name": "Body", "children": [
                {"name": "Mesh", "components": [
                    {"type": "Platform.MeshRenderer", "fields": {"mesh": model_ref(car, "Body"),
                                                                 "materials": body_materials(car)}}]},
                {"name": "BrakeLights", "active": False, "components": [
                    {"type": "Platform.MeshRenderer", "fields": {"mesh": model_ref(car, "BrakeLights"), "materials": [
                        hex_material("#ff2a1a", shader="Unlit")]}}]},
                {"name": "ReverseLights", "active": False, "components": [
                    {"type": "Platform.MeshRenderer", "fields": {"mesh": model_ref(car, "ReverseLights"), "materials": [
                        hex_material("#fffbe8", shader="Unlit")]}}]},
            ]},
            indicators(car, "IndicatorLeft", -1),
            indicators(car, "IndicatorRight", 1),
            {"name": "Wheels", "children": [
                wheel_object(car, "FrontLeft", -tx, hz + zs, True, height),
                wheel_object(car, "FrontRight", tx, hz + zs, True, height),
                wheel_object(car, "RearLeft", -tx, -hz + zs, False, height),
                wheel_object(car, "RearRight", tx, -hz + zs, False, height),
            ]},
            {"name": "Cabin", "position": [0, round(car["belt"], 3), 0]},
            # The nose and tail markers a bay's front and back zones look for: small boxes at the bumpers' middles.
            {"name": "Front", "tag": "Front", "position": [0, round((car["clearance"] + car["nose"]) / 2, 3), round(L / 2 - 0.05, 3)],
             "components": [{"type": "Platform.BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}}]},
            {"name": "Back", "tag": "Back", "position": [0, round((car["clearance"] + car["tail"]) / 2, 3), round(-L / 2 + 0.05, 3)],
             "components": [{"type": "Platform.BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}}]},
            {"name": "Neon", "position": [0, 0.6, 0], "rotation": [90, 0, 0], "components": [
                {"type": "Platform.Projector", "fields": {
                    "material": {"shader": "Projector/Additive", "color": "#00000000"},
                    "orthographic": True, "orthographicSize": round(L / 2, 2), "aspectRatio": round(W / L, 3),
                    "nearClipPlane": 0.1, "farClipPlane": 1.0}}]},
            # The tyres' one sound for the whole car: the wheels' skid marks start and stop it.
            {"name": "Skid", "components": [
                {"type": "Platform.AudioSource", "fields": {"clip": "skid", "loop": True, "volume": 0.0,
                                                            "playOnAwake": False, "spatialBlend": 0.6,
                                                            "minDistance": 8.0}}]},
        ],
    }


def build(car):
    global D
    meshes = []
    radius = {}
    for level, D in enumerate(LEVELS):
        suffix = "_LOD%d" % level if level else ""
        mesh = Mesh(BODY_SLOTS)
        body = loft_body(mesh, car)
        details(mesh, body, car)
        brake = lamp_mesh(car, body, "brake")
        rev = lamp_mesh(car, body, "reverse")
        for name, m in (("Body", mesh), ("WheelLeft", wheel_mesh(car, -1)), ("WheelRight", wheel_mesh(car, 1)),
                        ("BrakeLights", brake), ("ReverseLights", rev)):
            bake_occlusion(car, name, m)
            if level == 0:
                radius[name] = bounds_radius(m)
            # Every part of a car changes level together: a part's screen size is the
            # body's, scaled by how much smaller the part is.
            screen = D.get("screen")
            if screen:
                screen = round(screen * radius[name] / radius["Body"], 5)
            meshes.append((name + suffix, m, screen))
    D = LEVELS[0]
    return write_glb(None, meshes)


def bounds_radius(mesh):
    """Half the diagonal of the box round a mesh: the radius the game measures it by."""
    pts = [p for part in mesh.parts.values() for p in part.pos]
    lo = [min(p[i] for p in pts) for i in range(3)]
    hi = [max(p[i] for p in pts) for i in range(3)]
    return math.sqrt(sum(((hi[i] - lo[i]) / 2) ** 2 for i in range(3)))


def main():
    check = "--check" in sys.argv[1:]
    outputs = {}
    for i, car in enumerate(CARS):
        outputs[os.path.join(MODELS, car["key"] + ".glb")] = build(car)
        text = json.dumps(template(car, i), indent=2) + "\n"
        outputs[os.path.join(PREFABS, "%02d-%s.json" % (i, car["key"]))] = text.encode()
    stale = []
    for path, data in outputs.items():
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old != data:
            stale.append(path)
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(data)
    if check and stale:
        print("out of date: " + ", ".join(os.path.relpath(p, ROOT) for p in stale))
        return 1
    if not check:
        print("wrote %d files" % len(stale))
    return 0


if __name__ == "__main__":
    sys.exit(main())
