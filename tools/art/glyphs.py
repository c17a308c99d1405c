"""Texts set as outline paths, from the DejaVu Sans font files themselves.

The pictures carry their lettering as filled paths rather than as <text>, so
that rasterising them never lays text out: no font lookup, no shaping and no
glyph caches that fill as the same words are drawn at new sizes. The outlines
are placed as the rasteriser's own text layout placed them: advance widths
and the font's pair kerning (it forms no ligatures: Fluffo keeps two f's).

Needs fontTools (Debian's python3-fonttools) and the fonts of fonts-dejavu-core.
"""

import os
import sys

try:
    from fontTools.ttLib import TTFont
    from fontTools.pens.basePen import BasePen
except ImportError:  # a Python of its own (pyenv, venv) does not see Debian's packages
    sys.path.append("/usr/lib/python3/dist-packages")
    try:
        from fontTools.ttLib import TTFont
        from fontTools.pens.basePen import BasePen
    except ImportError:
        sys.exit("the artwork needs fontTools: install python3-fonttools (tools/install-deps)")

FONT_DIRS = ("/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
             "/usr/share/fonts/dejavu")
FILES = {False: "DejaVuSans.ttf", True: "DejaVuSans-Bold.ttf"}


def _num(v):
    """A number to two decimals, as short as it goes: no leading zero, no trailing ones."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    if s.startswith("0."):
        s = s[1:]
    elif s.startswith("-0."):
        s = "-" + s[2:]
    return "0" if s in ("-0", "", "-") else s


class _Pen(BasePen):
    """Writes outlines as relative path data. Each absolute point is rounded to
    hundredths first, so that the steps add up to the rounded points exactly;
    the glyphs of one text are drawn into one pen, each placed by its offset."""

    def __init__(self, glyphset, y, scale):
        super().__init__(glyphset)
        self.x, self.y, self.scale = 0, y, scale
        self.at = (0, 0)          # the current point, in hundredths
        self.start = (0, 0)
        self.parts = []
        self.last = None          # the last command letter written
        self.prev = None          # the last number written after it

    def _point(self, p):
        return (round((self.x + p[0] * self.scale) * 100), round((self.y - p[1] * self.scale) * 100))

    def _write(self, cmd, steps):
        if cmd != self.last or cmd in "mz":
            self.parts.append(cmd)
            self.last, self.prev = cmd, None
        for v in steps:
            n = _num(v / 100)
            # A separator only where the number has no sign, or no dot after a dotted one, to mark its start.
            if self.prev is not None and not (n[0] == "-" or (n[0] == "." and "." in self.prev)):
                self.parts.append(" ")
            self.parts.append(n)
            self.prev = n

    def _steps(self, cmd, points):
        """A command whose points are all relative to the point it starts from."""
        steps = []
        for q in points:
            steps += [q[0] - self.at[0], q[1] - self.at[1]]
        self.at = points[-1]
        self._write(cmd, steps)

    def _moveTo(self, p):
        self.start = self._point(p)
        self._steps("m", [self.start])

    def _lineTo(self, p):
        q = self._point(p)
        dx, dy = q[0] - self.at[0], q[1] - self.at[1]
        if dx == 0 and dy == 0:
            return
        if dy == 0:
            self._write("h", [dx])
        elif dx == 0:
            self._write("v", [dy])
        else:
            self._write("l", [dx, dy])
        self.at = q

    def _qCurveToOne(self, p1, p2):
        self._steps("q", [self._point(p1), self._point(p2)])

    def _curveToOne(self, p1, p2, p3):
        self._steps("c", [self._point(p1), self._point(p2), self._point(p3)])

    def _closePath(self):
        self._write("z", [])
        self.at = self.start

    def _endPath(self):
        pass


class Face:
    """One font file: its glyphs, advances and kerning pairs."""

    def __init__(self, path):
        self.font = TTFont(path)
        self.units = self.font["head"].unitsPerEm
        self.cmap = self.font.getBestCmap()
        self.hmtx = self.font["hmtx"]
        self.glyphs = self.font.getGlyphSet()
        self.kerning = self._lookups("GPOS", "kern", 2)

    def _lookups(self, table, feature, kind):
        """The subtables of one lookup type under one feature of the Latin script, in order."""
        if table not in self.font:
            return []
        t = self.font[table].table
        scripts = {s.ScriptTag: s.Script for s in t.ScriptList.ScriptRecord}
        script = scripts.get("latn") or scripts.get("DFLT")
        if script is None or script.DefaultLangSys is None:
            return []
        subtables = []
        for i in script.DefaultLangSys.FeatureIndex:
            record = t.FeatureList.FeatureRecord[i]
            if record.FeatureTag != feature:
                continue
            for li in record.Feature.LookupListIndex:
                lookup = t.LookupList.Lookup[li]
                for st in lookup.SubTable:
                    if lookup.LookupType == 9:      # an extension lookup wraps the real one
                        st = st.ExtSubTable
                    if st.LookupType == kind:
                        subtables.append(st)
        return subtables

    def kern(self, left, right):
        """The pair adjustment between two glyphs, in font units."""
        for st in self.kerning:
            cov = st.Coverage.glyphs
            if left not in cov:
                continue
            if st.Format == 1:
                pairs = st.PairSet[cov.index(left)].PairValueRecord
                for rec in pairs:
                    if rec.SecondGlyph == right:
                        return getattr(rec.Value1, "XAdvance", 0) or 0
            elif st.Format == 2:
                c1 = st.ClassDef1.classDefs.get(left, 0)
                c2 = st.ClassDef2.classDefs.get(right, 0)
                # A pair of classes holds for the first glyph's whole coverage, though it be nothing.
                rec = st.Class1Record[c1].Class2Record[c2]
                return getattr(rec.Value1, "XAdvance", 0) or 0
        return 0

    def layout(self, s):
        """[(glyph name, x in font units)] and the whole advance, letter by letter."""
        names = [self.cmap.get(ord(c), ".notdef") for c in s]
        placed, x = [], 0
        for i, name in enumerate(names):
            placed.append((name, x))
            x += self.hmtx[name][0]
            if i + 1 < len(names):
                x += self.kern(name, names[i + 1])
        return placed, x

    def outline(self, x, y, s, size, anchor="start"):
        """Path data for a string set at size with its baseline at y, starting,
        centred or ending at x as the anchor says."""
        placed, advance = self.layout(s)
        scale = size / self.units
        x0 = x - advance * scale * {"start": 0, "middle": 0.5, "end": 1}[anchor]
        pen = _Pen(self.glyphs, y, scale)
        for name, gx in placed:
            pen.x = x0 + gx * scale
            self.glyphs[name].draw(pen)
        return "".join(pen.parts)


_faces = {}


def face(bold=True):
    """The font the pictures' texts use, regular or bold, loaded once."""
    if bold not in _faces:
        for d in FONT_DIRS:
            path = os.path.join(d, FILES[bold])
            if os.path.exists(path):
                _faces[bold] = Face(path)
                break
        else:
            sys.exit("the artwork needs %s: install fonts-dejavu-core (tools/install-deps)" % FILES[bold])
    return _faces[bold]
