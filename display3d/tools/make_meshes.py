#!/usr/bin/env python3
"""Writes the model files of the three-dimensional engine display.

The parts are schematic: cylinders, boxes and cones in a left-handed frame
(x right, y up, z away from the viewer), each in the local frame the display
places it in. Faces wind clockwise seen from outside (the front faces of a
left-handed renderer). Run it from anywhere; it writes into
data/Manuals & Videos/AnimData of the source tree.
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Manuals & Videos", "AnimData")


class Mesh:
    def __init__(self):
        self.v = []
        self.f = []  # (a, b, c, material)
        self.materials = []

    def material(self, rgba, power=20.0, specular=(0.3, 0.3, 0.3), emissive=(0.0, 0.0, 0.0)):
        self.materials.append((rgba, power, specular, emissive))
        return len(self.materials) - 1

    def vert(self, p):
        self.v.append(p)
        return len(self.v) - 1

    def tri(self, a, b, c, m, outward):
        """Adds a triangle whose winding makes cross(b-a, c-a) point along `outward`."""
        pa, pb, pc = self.v[a], self.v[b], self.v[c]
        u = [pb[i] - pa[i] for i in range(3)]
        w = [pc[i] - pa[i] for i in range(3)]
        n = (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])
        if sum(n[i] * outward[i] for i in range(3)) < 0:
            b, c = c, b
        self.f.append((a, b, c, m))

    def quad(self, a, b, c, d, m, outward):
        self.tri(a, b, c, m, outward)
        self.tri(a, c, d, m, outward)

    def write(self, name):
        lines = ["xof 0302txt 0032", "", "Mesh %s {" % name.replace(" ", "_").replace(".x", "")]
        lines.append(" %d;" % len(self.v))
        for i, p in enumerate(self.v):
            end = ";;" if i == len(self.v) - 1 else ";,"
            lines.append(" %.5f;%.5f;%.5f%s" % (p[0], p[1], p[2], end))
        lines.append(" %d;" % len(self.f))
        for i, t in enumerate(self.f):
            end = ";;" if i == len(self.f) - 1 else ";,"
            lines.append(" 3;%d,%d,%d%s" % (t[0], t[1], t[2], end))
        lines.append(" MeshMaterialList {")
        lines.append("  %d;" % len(self.materials))
        lines.append("  %d;" % len(self.f))
        for i, t in enumerate(self.f):
            lines.append("  %d%s" % (t[3], ";" if i == len(self.f) - 1 else ","))
        for rgba, power, spec, emis in self.materials:
            lines.append("  Material {")
            lines.append("   %.3f;%.3f;%.3f;%.3f;;" % rgba)
            lines.append("   %.3f;" % power)
            lines.append("   %.3f;%.3f;%.3f;;" % spec)
            lines.append("   %.3f;%.3f;%.3f;;" % emis)
            lines.append("  }")
        lines.append(" }")
        lines.append("}")
        with open(os.path.join(OUT, name), "w", newline="\r\n") as fh:
            fh.write("\n".join(lines) + "\n")


def axis_frame(axis):
    """Unit vectors (a, b, c): c along the axis, a and b across it."""
    if axis == "y":
        return (1, 0, 0), (0, 0, 1), (0, 1, 0)
    if axis == "z":
        return (1, 0, 0), (0, 1, 0), (0, 0, 1)
    return (0, 1, 0), (0, 0, 1), (1, 0, 0)


def at(base, a, b, c, ca, cb, cc):
    return tuple(base[i] + a[i] * ca + b[i] * cb + c[i] * cc for i in range(3))


def cylinder(m, mat, base, axis, r0, r1, z0, z1, n=24, caps=True, inward=False, arc=(0.0, 2 * math.pi)):
    """A (truncated) cone along `axis` from z0 (radius r0) to z1 (radius r1)."""
    a, b, c = axis_frame(axis)
    lo, hi = [], []
    full = abs(arc[1] - arc[0] - 2 * math.pi) < 1e-6
    steps = n if full else max(2, int(n * (arc[1] - arc[0]) / (2 * math.pi)))
    for i in range(steps + (0 if full else 1)):
        t = arc[0] + (arc[1] - arc[0]) * i / steps
        lo.append(m.vert(at(base, a, b, c, math.cos(t) * r0, math.sin(t) * r0, z0)))
        hi.append(m.vert(at(base, a, b, c, math.cos(t) * r1, math.sin(t) * r1, z1)))
    count = len(lo)
    segs = count if full else count - 1
    for i in range(segs):
        j = (i + 1) % count
        t = arc[0] + (arc[1] - arc[0]) * (i + 0.5) / steps
        out = tuple(a[k] * math.cos(t) + b[k] * math.sin(t) for k in range(3))
        if inward:
            out = tuple(-x for x in out)
        m.quad(lo[i], lo[j], hi[j], hi[i], mat, out)
    if caps and full:
        for ring, z, sign in ((lo, z0, -1), (hi, z1, 1)):
            centre = m.vert(at(base, a, b, c, 0, 0, z))
            for i in range(count):
                m.tri(centre, ring[i], ring[(i + 1) % count], mat, tuple(sign * x for x in c))


def box(m, mat, x0, x1, y0, y1, z0, z1):
    p = {}
    for ix, x in enumerate((x0, x1)):
        for iy, y in enumerate((y0, y1)):
            for iz, z in enumerate((z0, z1)):
                p[(ix, iy, iz)] = m.vert((x, y, z))
    m.quad(p[0, 0, 0], p[0, 1, 0], p[0, 1, 1], p[0, 0, 1], mat, (-1, 0, 0))
    m.quad(p[1, 0, 0], p[1, 1, 0], p[1, 1, 1], p[1, 0, 1], mat, (1, 0, 0))
    m.quad(p[0, 0, 0], p[1, 0, 0], p[1, 0, 1], p[0, 0, 1], mat, (0, -1, 0))
    m.quad(p[0, 1, 0], p[1, 1, 0], p[1, 1, 1], p[0, 1, 1], mat, (0, 1, 0))
    m.quad(p[0, 0, 0], p[1, 0, 0], p[1, 1, 0], p[0, 1, 0], mat, (0, 0, -1))
    m.quad(p[0, 0, 1], p[1, 0, 1], p[1, 1, 1], p[0, 1, 1], mat, (0, 0, 1))


def disk(m, mat, base, axis, r, z, facing, n=24, arc=(0.0, 2 * math.pi)):
    a, b, c = axis_frame(axis)
    full = abs(arc[1] - arc[0] - 2 * math.pi) < 1e-6
    steps = n if full else max(2, int(n * (arc[1] - arc[0]) / (2 * math.pi)))
    centre = m.vert(at(base, a, b, c, 0, 0, z))
    ring = [m.vert(at(base, a, b, c, math.cos(arc[0] + (arc[1] - arc[0]) * i / steps) * r,
                      math.sin(arc[0] + (arc[1] - arc[0]) * i / steps) * r, z)) for i in range(steps + (0 if full else 1))]
    segs = len(ring) if full else len(ring) - 1
    for i in range(segs):
        m.tri(centre, ring[i], ring[(i + 1) % len(ring)], mat, tuple(facing * x for x in c))


BACK_HALF = (math.pi, 2 * math.pi)  # the half of a bore away from the viewer (z < 0)

STEEL = (0.62, 0.63, 0.66, 1.0)
DARK_STEEL = (0.42, 0.43, 0.46, 1.0)
ALUMINIUM = (0.78, 0.79, 0.82, 1.0)


def annulus_up(m, mat, r_in, r_out, y, n=32):
    inner, outer = [], []
    for i in range(n):
        t = 2 * math.pi * i / n
        inner.append(m.vert((math.cos(t) * r_in, y, math.sin(t) * r_in)))
        outer.append(m.vert((math.cos(t) * r_out, y, math.sin(t) * r_out)))
    for i in range(n):
        j = (i + 1) % n
        m.quad(inner[i], inner[j], outer[j], outer[i], mat, (0, 1, 0))


def piston():
    """Crown rim at the origin (1.65 above the pin) with a shallow dish."""
    m = Mesh()
    body = m.material(ALUMINIUM, 30.0, (0.6, 0.6, 0.6))
    cylinder(m, body, (0, 0, 0), "y", 1.9, 1.9, -2.9, 0.0, n=32, caps=False)
    disk(m, body, (0, 0, 0), "y", 1.9, -2.9, -1, n=32)
    annulus_up(m, body, 1.3, 1.9, 0.0)
    cylinder(m, body, (0, 0, 0), "y", 1.3, 0.0, 0.0, -0.22, n=32, caps=False, inward=True)
    ring = m.material((0.3, 0.3, 0.32, 1.0), 10.0)
    for y in (-0.25, -0.5, -0.75):
        cylinder(m, ring, (0, 0, 0), "y", 1.905, 1.905, y - 0.06, y, n=32, caps=False)
    m.write("Piston.x")


def pin():
    m = Mesh()
    cylinder(m, m.material(STEEL, 40.0, (0.7, 0.7, 0.7)), (0, 0, 0), "z", 0.45, 0.45, -1.45, 1.45, n=20)
    m.write("Pin.x")


def conrod():
    m = Mesh()
    mat = m.material(DARK_STEEL, 25.0, (0.5, 0.5, 0.5))
    box(m, mat, -0.32, 0.32, 0.7, 4.95, -0.2, 0.2)
    cylinder(m, mat, (0, 0, 0), "z", 0.95, 0.95, -0.45, 0.45, n=24)
    cylinder(m, mat, (0, 5.542, 0), "z", 0.62, 0.62, -0.4, 0.4, n=20)
    m.write("ConRod.x")


def crank():
    m = Mesh()
    mat = m.material(DARK_STEEL, 25.0, (0.5, 0.5, 0.5))
    cylinder(m, mat, (0, 0, 0), "z", 1.0, 1.0, -2.4, 2.4, n=24)
    cylinder(m, mat, (0, 1.707, 0), "z", 0.8, 0.8, -0.75, 0.75, n=24)
    for z0, z1 in ((-1.25, -0.75), (0.75, 1.25)):
        box(m, mat, -1.1, 1.1, -0.2, 2.3, z0, z1)
        box(m, mat, -2.0, 2.0, -2.0, -0.2, z0, z1)  # counterweight
    m.write("Crank.x")


def bore_inside():
    m = Mesh()
    wall = m.material((0.58, 0.6, 0.64, 1.0), 15.0, (0.25, 0.25, 0.25))
    cylinder(m, wall, (0, 0, 0), "y", 1.915, 1.915, -6.8, 0.0, n=40, caps=False, inward=True, arc=BACK_HALF)
    m.write("Bore Inside.x")


def head_inside():
    m = Mesh()
    roof = m.material((0.5, 0.5, 0.54, 1.0), 15.0, (0.2, 0.2, 0.2))
    cylinder(m, roof, (0, 0, 0), "y", 1.915, 1.915, 0.0, 0.45, n=40, caps=False, inward=True, arc=BACK_HALF)
    disk(m, roof, (0, 0, 0), "y", 1.915, 0.45, -1, n=40, arc=BACK_HALF)
    m.write("Head Inside.x")


def spark_plug():
    m = Mesh()
    metal = m.material((0.55, 0.55, 0.5, 1.0), 30.0, (0.6, 0.6, 0.6))
    ceramic = m.material((0.95, 0.95, 0.92, 1.0), 40.0, (0.5, 0.5, 0.5))
    cylinder(m, metal, (0, 0, 0), "y", 0.08, 0.08, -0.25, 0.0, n=8)
    cylinder(m, metal, (0, 0, 0), "y", 0.3, 0.3, 0.0, 0.7, n=16)
    cylinder(m, metal, (0, 0, 0), "y", 0.45, 0.45, 0.7, 1.1, n=6)
    cylinder(m, ceramic, (0, 0, 0), "y", 0.26, 0.18, 1.1, 2.4, n=16)
    m.write("Spark Plug.x")


def spark_fire():
    m = Mesh()
    glow = m.material((1.0, 0.9, 0.2, 1.0), 5.0, (1.0, 1.0, 1.0), (1.0, 0.75, 0.1))
    r = 0.28
    pts = [(r, 0, 0), (-r, 0, 0), (0, r, 0), (0, -r, 0), (0, 0, r), (0, 0, -r)]
    idx = [m.vert(p) for p in pts]
    for sx in (0, 1):
        for sy in (2, 3):
            for sz in (4, 5):
                out = tuple(pts[sx][i] + pts[sy][i] + pts[sz][i] for i in range(3))
                m.tri(idx[sx], idx[sy], idx[sz], glow, out)
    m.write("SparkFire.x")


def valve(name, head_radius, colour):
    m = Mesh()
    mat = m.material(colour, 30.0, (0.5, 0.5, 0.5))
    cylinder(m, mat, (0, 0, 0), "y", head_radius, head_radius, 0.0, 0.1, n=24)
    cylinder(m, mat, (0, 0, 0), "y", head_radius, 0.16, 0.1, 0.55, n=24, caps=False)
    cylinder(m, mat, (0, 0, 0), "y", 0.16, 0.16, 0.55, 4.6, n=12)
    m.write(name)


def head_outside():
    m = Mesh()
    box(m, m.material((0.8, 0.82, 0.86, 0.3), 20.0, (0.3, 0.3, 0.3)), -4.4, 4.4, 0.0, 4.6, -2.6, 2.6)
    m.write("Head Outside.x")


def block_outside():
    m = Mesh()
    box(m, m.material((0.46, 0.48, 0.52, 0.3), 10.0, (0.2, 0.2, 0.2)), -2.9, 2.9, -11.0, 0.0, -2.6, 2.6)
    m.write("Block Outside.x")


def port(name, direction):
    """A duct from the valve pocket up and out to one side of the head."""
    m = Mesh()
    mat = m.material((0.5, 0.5, 0.5, 0.5), 10.0)
    length, rise = 3.0, 1.7
    steps = 8
    rings = []
    for s in range(steps + 1):
        t = s / steps
        cx = direction * length * t
        cy = 0.2 + rise * t * t
        ring = []
        for i in range(16):
            a = 2 * math.pi * i / 16
            ring.append(m.vert((cx + math.cos(a) * 0.15 * direction, cy + math.cos(a) * 0.7, math.sin(a) * 0.7)))
        rings.append((ring, (cx, cy)))
    for s in range(steps):
        r0, c0 = rings[s]
        r1, c1 = rings[s + 1]
        for i in range(16):
            j = (i + 1) % 16
            a = 2 * math.pi * (i + 0.5) / 16
            out = (0.0, math.cos(a), math.sin(a))
            m.quad(r0[i], r0[j], r1[j], r1[i], mat, out)
    m.write(name)


def arrow():
    """Points along +x at rest; its middle at the origin."""
    m = Mesh()
    mat = m.material((1.0, 1.0, 1.0, 1.0), 10.0)
    box(m, mat, -1.1, 0.3, -0.15, 0.15, -0.15, 0.15)
    cylinder(m, mat, (0.3, 0, 0), "x", 0.5, 0.0, 0.0, 0.8, n=12)
    m.write("Arrow.x")


def main():
    os.makedirs(OUT, exist_ok=True)
    piston()
    pin()
    conrod()
    crank()
    bore_inside()
    head_inside()
    spark_plug()
    spark_fire()
    valve("Intake Valve.x", 0.95, (0.72, 0.72, 0.68, 1.0))
    valve("Exhaust Valve.x", 0.8, (0.62, 0.48, 0.42, 1.0))
    head_outside()
    block_outside()
    port("Intake Port.x", 1.0)
    port("Exhaust Port.x", -1.0)
    arrow()


if __name__ == "__main__":
    main()
