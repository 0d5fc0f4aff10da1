#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (run once; the seeds are committed).

Each seed is a small valid or nearly valid input that leads the fuzzer into one path of its
reader: a typical file, the edges of its counts, and the damage a file on disk really suffers.
"""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("cp1252")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# ---- keys: one byte per step (see keys.cpp) ----
def typed(s):
    return bytes(ord(c) - 8 + 73 for c in s)


def token_line(line):
    b = line.encode()
    return bytes([69, len(b)]) + b


KEYS = {
    "alg_sum": typed("12.5+7="),
    "rpn_mode": bytes([62, 0]) + typed("3") + bytes([17]) + typed("4") + bytes([20]),
    "parens": bytes([32, 32]) + typed("2+3") + bytes([33, 20]) + typed("4") + bytes([33, 17]),
    "deep_parens": bytes([32]) * 40 + typed("1") + bytes([33]) * 40,
    "bases": bytes([64, 0, 15, 14, 10, 64, 3, 64, 2, 64, 1, 48, 49, 56]),
    "dms": typed("12.5") + bytes([30, 30]),
    "paste": bytes([67, 7]) + b"$(1.50)" + bytes([18, 67, 3]) + b"nan" + bytes([17]),
    "paste_grouped": bytes([67, 19]) + "\u2212\u20ac1,234.5e\u22122x".encode() + bytes([18]),
    "divide_zero": typed("1/0=") + bytes([60]) + typed("5") + bytes([23]) + typed("0")
    + bytes([23]),
    "functions": typed("30") + bytes([25, 17, 53, 25]) + typed(".5")
    + bytes([17, 44, 28]) + typed("1") + bytes([17, 45]),
    "exponent": typed("1") + bytes([42]) + typed("99") + bytes([20]) + typed("1")
    + bytes([42]) + typed("99") + bytes([17]),
    "tokens": token_line("12 + 3 = [e^ x] C CE"),
    "learn": bytes([71]) + typed("2*") + bytes([35, 17, 71, 70, 11, 70, 33]),
    "currency_dim": bytes([65]) + typed("1234.567") + bytes([66, 66, 65]),
    "angle_units": bytes([63, 1]) + typed("100") + bytes([28, 63, 2]) + typed("3")
    + bytes([31, 17]),
    "factorial_big": typed("200") + bytes([45, 59]) + typed("5") + bytes([46]) + typed("2")
    + bytes([17]),
}
for name, data in KEYS.items():
    put("keys", name, data)

# ---- formula file: records of 1656 bytes, record 1 holding the count ----
REC = 1656


def text_field(s, width):
    b = s.encode("cp1252")[:width]
    return b + b" " * (width - len(b))


def formula(name, keys, notation=1, params=("a", "b"), marks=(), froms=(), tos=()):
    r = text_field(name, 128)
    r += struct.pack("<hh", len(keys), notation)
    ks = list(keys) + [0] * (251 - len(keys))
    r += struct.pack("<251h", *ks[:251])
    f = list(froms) + [0.0] * (7 - len(froms))
    r += struct.pack("<7d", *f)
    p = list(params) + [""] * (7 - len(params))
    r += b"".join(text_field(x, 128) for x in p)
    m = list(marks) + [0] * (7 - len(marks))
    r += struct.pack("<7h", *m)
    t = list(tos) + [0.0] * (7 - len(tos))
    r += struct.pack("<7d", *t)
    assert len(r) == REC
    return r


def header(count):
    return struct.pack("<h", count) + bytes(REC - 2)


F1 = formula("Twice plus", [35, 20, 2, 18, 36, 17], params=("x", "y"), froms=(1, 2), tos=(5, 9))
F2 = formula("Ring area", [35, 27, 2, 20, 3, 17], 0, params=("r",), marks=(-1,))
FMLA = {
    "two_formulas": header(2) + F1 + F2,
    "count_above_records": header(5) + F1,
    "leftover_record": header(1) + F1 + F2,
    "negative_count": header(-3) + F1,
    "empty": b"",
    "header_only": header(0),
    "half_record": header(2) + F1 + F2[:700],
    "step_count_too_big": header(1) + formula("Long", [17] * 251)[:128] + struct.pack("<h", 999)
    + formula("Long", [17] * 251)[130:],
    "key_out_of_range": header(1) + formula("Odd keys", [300, -5, 59, 17]),
    "high_bytes_name": header(1) + formula("Fl\xe4che \xb0", [35, 17]),
    "nan_values": header(1) + F1[:634] + struct.pack("<7d", *([float("nan")] * 7)) + F1[690:],
}
for name, data in FMLA.items():
    put("formula_file", name, data)

# ---- constants file: count, then value and quoted name lines ----
CONST = {
    "defaults": '3\r\n3.1415927\r\n"Pi"\r\n6.6732E-11\r\n"Gravitational constant"\r\n'
    '9.80665\r\n"Acceleration of free fall"\r\n',
    "comma_name": '1\r\n2.5\r\n"Width, inner"\r\n',
    "commas": '2,1.5,"a",-2E+300,"b"\r\n',
    "count_too_big": '1001\r\n1\r\n"x"\r\n',
    "negative_count": "-4\r\n",
    "missing_items": '3\r\n1\r\n"one"\r\n2\r\n',
    "unquoted": "2\n  7  \nseven\n8\neight\n",
    "open_quote": '1\r\n5\r\n"never closed\r\n',
    "not_numbers": '2\r\nabc\r\n"a"\r\n1e999\r\n"b"\r\n',
    "lf_only": '1\n0.5\n"Half"\n',
    "empty": "",
    "high_bytes": '1\r\n1\r\n"\xb5 \xe9t\xe9"\r\n',
}
for name, data in CONST.items():
    put("constants_file", name, data)

# ---- pointer figure: count, then pairs of numbers ----
POINTER = {
    "figure": "4\r\n0,1\r\n90,0.5\r\n180,1\r\n270,0.5\r\n",
    "two_lines": "2\r\n10\r\n2\r\n20\r\n3\r\n",
    "short": "5\r\n1,2\r\n3,4\r\n",
    "negative": "-1\r\n",
    "huge_count": "99999999\r\n1,1\r\n",
    "zero": "0\r\n",
    "blanks": "  2 \r\n 1 , 2 \r\n 3 ,4\r\n",
    "garbage": "two\r\n1,2\r\n",
    "empty": "",
    "exponents": "1\r\n1E+308,-1E-308\r\n",
}
for name, data in POINTER.items():
    put("pointer_file", name, data)


# ---- table file: three titles, C, R, then R*C quoted cells ----
def table(title, xt, yt, cols, rows, cells=None):
    lines = ['"%s"' % title, '"%s"' % xt, '"%s"' % yt, str(cols), str(rows)]
    if cells is None:
        cells = []
        for r in range(rows):
            for c in range(cols):
                if r == 0 and c == 0:
                    cells.append("")
                elif r == 0:
                    cells.append(str(c * 0.5).rstrip("0").rstrip(".") or "0")
                elif c == 0:
                    cells.append(str(r))
                else:
                    cells.append(" %d" % (r * c))
    lines += ['"%s"' % x for x in cells]
    return "\r\n".join(lines) + "\r\n"


TABLE = {
    "full": table("Ring area", "r", "h", 13, 23),
    "small": table("T", "x", "y", 3, 2),
    "one_cell": table("", "", "", 1, 1),
    "ends_early": table("T", "x", "y", 4, 4)[:60],
    "counts_not_numbers": '"T"\r\n"x"\r\n"y"\r\nmany\r\nfew\r\n',
    "zero_counts": '"T"\r\n"x"\r\n"y"\r\n0\r\n0\r\n',
    "negative_counts": '"T"\r\n"x"\r\n"y"\r\n-3\r\n2\r\n"a"\r\n',
    "huge_counts": '"T"\r\n"x"\r\n"y"\r\n100000\r\n100000\r\n"a"\r\n',
    "commas_unquoted": "T,x,y,2,2,a,b,c,d\r\n",
    "quote_inside": '"say "hi""\r\n"x"\r\n"y"\r\n1\r\n1\r\n"q"\r\n',
    "empty": "",
}
for name, data in TABLE.items():
    put("table_file", name, data)

# ---- formula replay: formula files whose keys exercise the replay (position 0 is unused) ----
def learned(name, keys, notation=1):
    return formula(name, [0] + keys, notation, params=("x", "y"))


M1, M2 = 35, 36
REPLAY = {
    "two_formulas": header(2) + learned("Sum", [M1, 18, M2, 17]) + learned("Product", [M1, 20, M2, 17], 0),
    "dms_in_formula": header(1) + learned("Angle", [M1, 30, 18, 1, 17]),
    "parens": header(1) + learned("Nested", [32, 32, M1, 18, 1, 33, 20, M2, 33, 17]),
    "rpn_parens": header(1) + learned("RPN parens", [32, M1, 17, M2, 33, 32, 33], 0),
    "error_inside": header(1) + learned("Pole", [1, 21, M1, 19, M1, 17]),
    "long": header(1) + learned("Long", [M1, 18, 1] * 83),
    "bitwise": header(1) + learned("Bits", [M1, 48, M2, 17, 56, 49, 2, 17]),
    "functions": header(2) + learned("Trig", [M1, 25, 17, 53, 25, 44, 28, M2, 17])
    + learned("Powers", [M1, 27, M2, 17, 45, 46, 2, 17, 29, 43], 0),
}
for name, data in REPLAY.items():
    put("formula_replay", name, data)

# ---- formula text: blocks of lines, the keys as the keys command's tokens ----
AREA = ("formula Rectangle Area\nnotation ALG\n"
        "param 1 from 0 to 10 axis x name Width\nparam 2 from 3 to 4.5 axis y name Height\n"
        "keys\n  m1\n  *\n  m2\n  =\nend\n")
TEXT = {
    "export": "# Quorvance 4 formulas\n\n" + AREA + "\nformula Hyp\nnotation RPN\nkeys\n"
    "  m1\n  enter\n  m1\n  *\n  m2\n  enter\n  m2\n  *\n  +\n  sqrt\nend\n",
    "hand_written": "\ufeff# mine\r\nformula  Odd # name\r\n  notation rpn\r\n"
    "  param 7 from -0 to 5E-324 axis Y name  Gr\u00f6\u00dfe\r\n  keys\r\n"
    "    [e^ x] (2+3)*4= key:10 -2.5E-3 12.5 # comment\r\n  end",
    "numbers": "formula N\nnotation ALG\n"
    "param 1 from 1.7976931348623157E+308 to -2.2250738585072014E-308 axis none name\n"
    "param 2 from 1e999 to nan axis x name\nkeys\n  .. 007 .5\nend\n",
    "problems": "junk\nformula A\tB\nnotation ALGEBRA\nparam 8 from 0\ncolour red\nkeys\n"
    "  alg paste:1 sine\nformula B\nkeys\n",
    "empty_block": "formula\nnotation ALG\nkeys\nend\n",
    "long_keys": "formula L\nnotation ALG\nkeys\n" + "1 + m1\n" * 90 + "end\n",
    "unicode_names": "formula \u20ac \u2026 \u201cq\u201d\nnotation ALG\nparam 1 from 0 to 0 axis none"
    " name \u03a9\nkeys\nend\n",
}
for name, data in TEXT.items():
    folder = os.path.join(ROOT, "formula_text")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data.encode("utf-8"))
