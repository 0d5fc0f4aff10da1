#include "datawin/solve_backwards.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/numeric.h"
#include "formulas/builtins.h"

namespace qrv {

namespace {

// A narrowing that has not ended after this many steps has met a formula that keeps telling
// ever closer values apart (near zero, where floating point has no end of them).
constexpr int kMaxNarrowing = 200;
// A sign change is a root when the jump across the last bracket is this much smaller than the
// jump across the sampled one: a continuous function shrinks it, a pole or a step does not.
constexpr double kJumpShrink = 0.1;
// Golden section: the part of the larger side the next probe goes into.
constexpr double kGolden = 0.3819660112501051;

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

int Sign(double g) {
  return g > 0 ? 1 : g < 0 ? -1 : 0;
}

// The relative step of the formula's results.
double ResultEpsilon(FormulaPrecision precision) {
  return precision == FormulaPrecision::Single ? 0x1p-24 : 5e-15;
}

class Search {
 public:
  Search(const PointValue& value, FormulaPrecision precision, double target)
      : value_(value), precision_(precision), target_(target) {}

  double Q(double x) const { return FormulaQuantum(precision_, x); }
  // formula - target at a value the formula can take.
  double G(double x) const {
    const double v = value_(x);
    return std::isfinite(v) ? v - target_ : kNoValue;
  }
  // What counts as the target within the formula's precision, for values of this size.
  double Tolerance(double ga, double gb) const {
    const double scale =
        std::max({std::fabs(target_), std::fabs(ga + target_), std::fabs(gb + target_)});
    return 4 * ResultEpsilon(precision_) * scale;
  }

  // A sign change between a and b (ga and gb of opposite signs, neither zero).
  void Crossing(double a, double ga, double b, double gb) {
    const double jump = std::fabs(gb - ga);
    for (int i = 0; i < kMaxNarrowing; ++i) {
      const double m = Q(a + (b - a) / 2);
      if (m == a || m == b) break;
      const double gm = G(m);
      if (!std::isfinite(gm)) return;  // the formula fails in between: a pole or a gap
      if (gm == 0) {
        Level(a, ga, m, m, b, gb, true, true);
        return;
      }
      if (Sign(gm) == Sign(ga)) {
        a = m;
        ga = gm;
      } else {
        b = m;
        gb = gm;
      }
    }
    const double nearest = std::min(std::fabs(ga), std::fabs(gb));
    if (nearest <= Tolerance(ga, gb) || std::fabs(gb - ga) <= kJumpShrink * jump)
      Add(std::min(a, b), std::max(a, b), false);
  }

  // The formula gives the target exactly from zl to zr. Where a neighbour is known (outer, with
  // g not zero), the stretch is widened up to it, so that the root can be the shortest number
  // that gives the target.
  void Level(double outerL, double gL, double zl, double zr, double outerR, double gR, bool haveL,
             bool haveR) {
    if (haveL) zl = Edge(outerL, zl);
    if (haveR) zr = Edge(outerR, zr);
    const bool touch = haveL && haveR && Sign(gL) == Sign(gR);
    if (zl > zr) std::swap(zl, zr);
    // Every number the formula takes as one of these values gives the target as well: the
    // root may be the shortest of them (3.989423 for a single-precision 3.98942279815674).
    const double lo = zl - (zl - Neighbour(zl, -1)) / 2, hi = zr + (Neighbour(zr, 1) - zr) / 2;
    const double x = ShortestDecimalWithin(lo, hi);
    if (Q(x) >= zl && Q(x) <= zr) {
      Add(lo, hi, touch, x);
    } else {
      Add(zl, zr, touch);
    }
  }

  // Samples a, m, b with g of one sign, the magnitude least at m: the formula may touch the
  // target near m, or cross it twice between samples. A golden-section search for the least
  // magnitude tells which.
  void Dip(double a, double ga, double m, double gm, double b, double gb) {
    if (a > b) {
      std::swap(a, b);
      std::swap(ga, gb);
    }
    const int s = Sign(gm);
    const double tolerance = Tolerance(ga, gb);
    for (int i = 0; i < kMaxNarrowing; ++i) {
      const bool right = b - m > m - a;
      double u = Q(right ? m + kGolden * (b - m) : m - kGolden * (m - a));
      if (u == m || u == a || u == b) {
        // The larger side holds no value between: try the other one once.
        u = Q(right ? m - kGolden * (m - a) : m + kGolden * (b - m));
        if (u == m || u == a || u == b) break;
      }
      const double gu = G(u);
      if (!std::isfinite(gu)) return;
      const bool past = u > m;
      if (Sign(gu) != s) {
        // Through the target: between the neighbours of u it is reached at least once each
        // side, or u gives it exactly.
        const double l = past ? m : a, gl = past ? gm : ga;
        const double r = past ? b : m, gr = past ? gb : gm;
        if (gu == 0) {
          Level(l, gl, u, u, r, gr, true, true);
        } else {
          Crossing(l, gl, u, gu);
          Crossing(u, gu, r, gr);
        }
        return;
      }
      if (std::fabs(gu) < std::fabs(gm)) {
        (past ? a : b) = m;
        (past ? ga : gb) = gm;
        m = u;
        gm = gu;
      } else {
        (past ? b : a) = u;
        (past ? gb : ga) = gu;
      }
    }
    if (std::fabs(gm) <= tolerance) Add(a, b, true);
  }

  void Add(double lo, double hi, bool touch) { Add(lo, hi, touch, ShortestDecimalWithin(lo, hi)); }
  void Add(double lo, double hi, bool touch, double x) {
    SolveRoot r;
    r.Lo = lo;
    r.Hi = hi;
    r.X = x;
    r.Value = value_(r.X);
    r.Touch = touch;
    roots.push_back(r);
  }

  std::vector<SolveRoot> roots;

 private:
  // The last value from `zero` (where g is 0) towards `outer` (where it is not) at which g is
  // still 0.
  double Edge(double outer, double zero) const {
    for (int i = 0; i < kMaxNarrowing; ++i) {
      const double m = Q(outer + (zero - outer) / 2);
      if (m == outer || m == zero) break;
      if (G(m) == 0) {
        zero = m;
      } else {
        outer = m;
      }
    }
    return zero;
  }

  // The next value the formula tells apart from x, downwards (dir -1) or upwards.
  double Neighbour(double x, int dir) const {
    if (precision_ == FormulaPrecision::Single) {
      const double next = std::nextafter(static_cast<float>(x), dir * HUGE_VALF);
      if (std::isfinite(next)) return next;
    } else if (x != 0) {
      // 15 significant digits: one unit of the last, a tenth of it below a power of ten.
      const double e = std::floor(std::log10(std::fabs(x)));
      double unit = std::pow(10.0, e - 14);
      if (dir * x < 0 && std::fabs(x) == std::pow(10.0, e)) unit /= 10;
      return x + dir * unit;
    }
    return x;
  }

  const PointValue& value_;
  FormulaPrecision precision_;
  double target_;
};

}  // namespace

double FormulaQuantum(FormulaPrecision precision, double x) {
  if (!std::isfinite(x)) return x;
  if (precision == FormulaPrecision::Single) {
    const double single = ToSingle(x);
    return std::isfinite(single) ? single : x;
  }
  char buf[kNumberTextMax];
  const std::size_t n = GeneralFormatTo(buf, x);
  return ReadNumber(std::string_view(buf, n));
}

double ShortestDecimalWithin(double lo, double hi) {
  if (lo <= 0 && hi >= 0) return 0;
  const double mid = lo + (hi - lo) / 2;
  // The nearest number of d digits to the middle is within the bounds whenever any is.
  for (int digits = 1; digits <= 17; ++digits) {
    // to_chars and from_chars follow no locale: a decimal comma cannot change the digits.
    char buf[40];
    const auto written =
        std::to_chars(buf, buf + sizeof buf, mid, std::chars_format::scientific, digits - 1);
    double c = mid;
    std::from_chars(buf, written.ptr, c, std::chars_format::scientific);
    if (c >= lo && c <= hi) return c;
  }
  return mid;
}

std::vector<SolveRoot> SolveBackwards(const PointValue& value, FormulaPrecision precision,
                                      double from, double to, double target, int steps) {
  if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(target)) return {};
  Search search(value, precision, target);
  const int n = std::max(steps, kChartPoints);
  const double step = (to - from) / n;
  std::vector<double> xs(static_cast<std::size_t>(n) + 1), gs(xs.size());
  for (int k = 0; k <= n; ++k) {
    const auto at = static_cast<std::size_t>(k);
    xs[at] = search.Q(k == n ? to : from + step * k);
    gs[at] = search.G(xs[at]);
  }
  auto finite = [&](int k) { return std::isfinite(gs[static_cast<std::size_t>(k)]); };
  for (int k = 0; k <= n; ++k) {
    const auto at = static_cast<std::size_t>(k);
    const double g = gs[at];
    if (g == 0) {
      int j = k;
      while (j < n && gs[static_cast<std::size_t>(j) + 1] == 0) ++j;
      const bool haveL = k > 0 && finite(k - 1), haveR = j < n && finite(j + 1);
      search.Level(haveL ? xs[at - 1] : 0, haveL ? gs[at - 1] : 0, xs[at],
                   xs[static_cast<std::size_t>(j)], haveR ? xs[static_cast<std::size_t>(j) + 1] : 0,
                   haveR ? gs[static_cast<std::size_t>(j) + 1] : 0, haveL, haveR);
      k = j;
      continue;
    }
    if (!std::isfinite(g)) continue;
    if (k < n && finite(k + 1) && gs[at + 1] != 0 && Sign(gs[at + 1]) != Sign(g))
      search.Crossing(xs[at], g, xs[at + 1], gs[at + 1]);
    if (k > 0 && k < n && finite(k - 1) && finite(k + 1) && Sign(gs[at - 1]) == Sign(g) &&
        Sign(gs[at + 1]) == Sign(g) && std::fabs(g) < std::fabs(gs[at - 1]) &&
        std::fabs(g) <= std::fabs(gs[at + 1]))
      search.Dip(xs[at - 1], gs[at - 1], xs[at], g, xs[at + 1], gs[at + 1]);
  }

  std::vector<SolveRoot> roots = std::move(search.roots);
  std::sort(roots.begin(), roots.end(),
            [](const SolveRoot& a, const SolveRoot& b) { return a.X < b.X; });
  // One root found from two sides (a dip's search and its neighbour's) is one root.
  std::vector<SolveRoot> out;
  for (const SolveRoot& r : roots) {
    if (!out.empty() && r.Lo <= out.back().Hi) {
      out.back().Hi = std::max(out.back().Hi, r.Hi);
      continue;
    }
    out.push_back(r);
  }
  return out;
}

std::vector<SolveRoot> SolveForParam(const ChosenFormula& formula, int slot, double from, double to,
                                     double target, FormulaPrecision* precision) {
  if (slot < 0 || slot >= kBaySize || !formula.Listed()) return {};
  Calculator& calc = formula.Calc;
  const int n = formula.Index + 1;
  if (n <= kBuiltinCount) {
    if (precision) *precision = FormulaPrecision::Single;
    std::array<double, kBaySize> values = BayValues(calc);
    const PointValue value = [&values, slot, n](double x) {
      values[static_cast<std::size_t>(slot)] = x;
      return BuiltinValue(n, values);
    };
    return SolveBackwards(value, FormulaPrecision::Single, from, to, target);
  }

  if (precision) *precision = FormulaPrecision::Display;
  const FormulaRecord f = formula.Library.FetchLearned(n - kBuiltinCount);
  // The replay as Solve runs it, the parameter's register giving each point's value in the
  // digits the display has (a range's register would give seven); quiet, as a range is, so
  // that no key reaches the tape or a recording.
  const std::string kept = calc.Bay.Param(slot);
  // The currency format would round each point's value, and the results computed from it, to
  // cents: the formula is solved in the general format, with its 15 digits.
  const bool currency = calc.CurRound;
  calc.CurRound = false;
  calc.BeginRange(false);
  calc.EndReplay();
  calc.NotationClick(static_cast<int>(f.NotationIndex));
  const PointValue value = [&calc, &f, slot](double x) {
    char buf[kNumberTextMax];
    calc.Bay.SetParam(slot, std::string(buf, GeneralFormatTo(buf, x)));
    const std::string text = ReplayKeys(calc, f);
    return calc.ErrorShown ? kNoValue : ReadNumber(text);
  };
  std::vector<SolveRoot> roots = SolveBackwards(value, FormulaPrecision::Display, from, to, target);
  calc.Bay.SetParam(slot, kept);
  calc.CurRound = currency;
  calc.ResetCalculator();
  calc.RefreshEntry();
  calc.EndRange();
  return roots;
}

}  // namespace qrv
