// The checks of the primal engine's verdicts on the program as typed: in double precision
// relative to the terms summed while a run goes on, and, for the verdict SolveLP shows, the
// engine's own certificates first and exact arithmetic on the typed decimals where they do not
// decide.
#include "linear/exact/verdict_check.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "linear/exact/exact_basis.h"
#include "linear/lp_model.h"
#include "linear/mod_lp_simplex.h"
#include "linear/raw_matrix.h"
#include "linear/simplex_internal.h"

namespace quon {

using namespace simplex;

namespace {

// Whether the change dx of the variables as typed keeps every constraint and bound of the
// program as typed (exactly for dx a solution, as a direction when `ray`). `magnitude`, where
// given, holds for each variable the size of the numbers its value was computed from.
bool HoldsOnTypedProgram(const std::vector<double> &x, bool ray, const std::vector<double> *magnitude) {
  const int n = g.NVars;
  double xScale = 0;
  for (int j = 1; j <= n; ++j)
    xScale = std::max(xScale, std::fabs(x[static_cast<std::size_t>(j)]));
  RawMatrix data(g.LPData, g.MRows + 2, g.RHSInCol);
  for (int i = 1; i <= g.MRows; ++i) {
    double lhs = 0, size = ray ? 0 : std::fabs(data(i + 2, g.RHSInCol));
    for (int j = 1; j <= n; ++j) {
      const std::size_t k = static_cast<std::size_t>(j);
      const double t = data(i + 2, j) * x[k];
      lhs += t;
      size += magnitude ? std::fabs(data(i + 2, j)) * std::max(std::fabs(x[k]), (*magnitude)[k]) : std::fabs(t);
    }
    const double gap = (ray ? 0 : g.LPData(i + 2, g.RHSInCol)) - lhs; // room left below the row's limit
    const double tol = kCheckTol * size + 1E-300;
    const std::string rel = g.ConstrType(i).str();
    if (rel == "<" && gap < -tol) return false;
    if (rel == ">" && gap > tol) return false;
    if (rel == "=" && std::fabs(gap) > tol) return false;
  }
  for (int j = 1; j <= n; ++j) {
    const double v = x[static_cast<std::size_t>(j)];
    const double lower = g.LPData(g.LBRow, j), upper = g.LPData(g.UBRow, j);
    if (ray) {
      const double tol = kCheckTol * xScale;
      if (std::isfinite(lower) && v < -tol) return false;
      if (std::isfinite(upper) && v > tol) return false;
    } else {
      if (std::isfinite(lower) && v < lower - (kCheckTol * std::max(std::fabs(lower), std::fabs(v)) + 1E-9))
        return false;
      if (std::isfinite(upper) && v > upper + (kCheckTol * std::max(std::fabs(upper), std::fabs(v)) + 1E-9))
        return false;
    }
  }
  return true;
}

} // namespace

bool SolutionHolds() {
  std::vector<double> x(static_cast<std::size_t>(g.NVars) + 1, 0.0), size = x;
  for (int j = 1; j <= g.NVars; ++j) {
    x[static_cast<std::size_t>(j)] = ColumnSolution(j);
    size[static_cast<std::size_t>(j)] = ColumnMagnitude(j);
  }
  return HoldsOnTypedProgram(x, false, &size);
}

// The unbounded verdict's ray (the entering column up, the basic ones along -AlphaCol) must
// stay feasible on the program as typed and improve its objective.
bool RayHolds(int e) {
  const int n = g.NVars;
  std::vector<double> d(static_cast<std::size_t>(n) + 1, 0.0);
  if (e <= n) d[static_cast<std::size_t>(e)] = Orientation(e) * ColScale(e);
  for (int r = 1; r <= g.MRows; ++r) {
    const int b = g.BasisList(r);
    if (b >= 1 && b <= n && b != e) d[static_cast<std::size_t>(b)] = -g.AlphaCol(r) * Orientation(b) * ColScale(b);
  }
  double gain = 0, size = 0;
  for (int j = 1; j <= n; ++j) {
    const double t = g.LPData(2, j) * d[static_cast<std::size_t>(j)];
    gain -= g.ObjSenseSaved * t;
    size += std::fabs(t);
  }
  if (!(gain > kCheckTol * size)) return false;
  // Each component carries the rounding error of the whole ray (an entry that is 0 in exact
  // arithmetic may come out as 3E-17), so the rows are judged against the ray's own size.
  double largest = 0;
  for (double v : d)
    largest = std::max(largest, std::fabs(v));
  std::vector<double> magnitude(d.size(), 0.0);
  for (std::size_t j = 0; j < d.size(); ++j)
    if (d[j] != 0) magnitude[j] = largest;
  return HoldsOnTypedProgram(d, true, &magnitude);
}
// Whether the optimal verdict holds in the program's own units: with the multipliers of the
// final basis from a fresh inverse, no non-basic column improves the objective (a free one moves
// it neither way) beyond a tolerance relative to the terms of its reduced cost. The check of
// feasibility alone let a suboptimal point of a badly scaled program through as optimal.
bool OptimalityHolds(bool solvedScaled) {
  // The verdict's own inverse is fresh; a scaled solve's is inverted again unscaled.
  if ((solvedScaled || !SimplexInverseIsFresh()) && !SimplexReinvert()) return false;
  return PricesOut(JudgesZerosByTerms());
}

// No non-basic column improves the objective under the current inverse beyond a tolerance
// relative to the terms of its reduced cost, and beyond Eps unless `exact`.
bool PricesOut(bool exact) {
  const int m = g.MRows, nc = g.NCols;
  RawMatrix binv(g.BInv, m, m);
  // The multipliers and the size of the terms each is summed from.
  std::vector<double> y(static_cast<std::size_t>(m) + 1, 0.0), ySize = y;
  for (int k = 1; k <= m; ++k)
    if (const double cb = g.CostB(k); cb != 0) {
      AddMultiple(y.data() + 1, binv.Row(k) + 1, cb, m);
      AddAbsMultiple(ySize.data() + 1, binv.Row(k) + 1, cb, m);
    }
  for (int j = 1; j <= nc; ++j) {
    if (g.NonBasicMark(j) == 0 || IsArtificial(j)) continue;
    const double cost = g.Cost(j);
    double z = 0, size = std::fabs(cost);
    for (int i = 1; i <= m; ++i) {
      const double a = g.Tab(i + 2, j);
      z += y[static_cast<std::size_t>(i)] * a;
      size += ySize[static_cast<std::size_t>(i)] * std::fabs(a);
    }
    const double score = g.ObjSense * (z - cost);
    const double tol = kCheckTol * size + (exact ? 0.0 : g.Eps);
    if (MaySwitchSign(j) ? std::fabs(score) > tol : score > tol) return false;
  }
  return true;
}

namespace {

// The sign that takes a row of the engine's model to the row as typed: the dual simplex turns
// every ">" row around, the other methods every row whose right-hand side was negative.
double RowSign(int i) {
  if (g.LPMethod == 5) return g.ConstrType(i).str() == ">" ? -1.0 : 1.0;
  return g.TabBackup(i, 0) == -1 ? -1.0 : 1.0;
}

// The verdict of a run checked on the program as typed (LPData, ConstrType), whose doubles are
// taken as the exact rationals they are: each typed row gets a slack column when it is an
// inequality and each artificial column of the engine a column fixed at 0, so that the engine's
// final basis is a basis of it.
struct TypedProgram {
  exact::StandardForm sf;
  exact::Basis basis;
  std::vector<int> typedOf;  // engine column -> typed column
  std::vector<int> engineOf; // typed column -> engine column
  int structuralInBasis = 0;
  bool ok = false;
};

// The row of the one entry of an added (slack, surplus or artificial) column; 0 if none.
int SoleRowOf(int j) {
  for (int i = 1; i <= g.MRows; ++i)
    if (g.Tab(i + 2, j) != 0) return i;
  return 0;
}

TypedProgram TypedProgramWithBasis() {
  TypedProgram t;
  const int m = g.MRows, n = g.NVars, nc = g.NCols;
  int inequalities = 0, artificials = 0;
  for (int i = 1; i <= m; ++i)
    if (g.ConstrType(i).str() != "=") ++inequalities;
  for (int j = n + 1; j <= nc; ++j)
    if (IsArtificial(j)) ++artificials;
  exact::StandardForm &sf = t.sf;
  sf.Resize(m, n + inequalities + artificials);
  sf.maximize = g.ObjSenseSaved == -1;
  std::vector<int> slackOf(static_cast<std::size_t>(m) + 1, -1);
  int next = n;
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= n; ++j) sf.A(i - 1, j - 1) = g.LPData(i + 2, j);
    sf.b[i - 1] = g.LPData(i + 2, g.RHSInCol);
    const std::string rel = g.ConstrType(i).str();
    if (rel == "=") continue;
    sf.A(i - 1, next) = rel == "<" ? 1.0 : -1.0;
    slackOf[static_cast<std::size_t>(i)] = next++;
  }
  for (int j = 1; j <= n; ++j) {
    sf.c[j - 1] = g.LPData(2, j);
    sf.lower[j - 1] = g.LPData(g.LBRow, j);
    sf.upper[j - 1] = g.LPData(g.UBRow, j);
  }
  t.typedOf.assign(static_cast<std::size_t>(nc) + 1, -1);
  t.engineOf.assign(static_cast<std::size_t>(sf.n), 0);
  for (int j = 1; j <= n; ++j) t.typedOf[static_cast<std::size_t>(j)] = j - 1;
  for (int j = n + 1; j <= nc; ++j) {
    const int i = SoleRowOf(j);
    if (i == 0) return t;
    int col = slackOf[static_cast<std::size_t>(i)];
    if (IsArtificial(j)) {
      col = next++;
      sf.A(i - 1, col) = 1;
      sf.upper[col] = 0;
    }
    if (col < 0) return t;
    t.typedOf[static_cast<std::size_t>(j)] = col;
  }
  for (int j = 1; j <= nc; ++j)
    if (const int c = t.typedOf[static_cast<std::size_t>(j)]; c >= 0) t.engineOf[static_cast<std::size_t>(c)] = j;
  std::vector<char> seen(static_cast<std::size_t>(sf.n), 0);
  for (int r = 1; r <= m; ++r) {
    const int col = g.BasisList(r);
    const int c = col >= 1 && col <= nc ? t.typedOf[static_cast<std::size_t>(col)] : -1;
    if (c < 0 || seen[static_cast<std::size_t>(c)]) return t;
    seen[static_cast<std::size_t>(c)] = 1;
    t.basis.basic.push_back(c);
    if (c < n) ++t.structuralInBasis;
  }
  // A variable that is not basic stands at the bound nearest the value the engine gives it.
  t.basis.nonbasic.assign(static_cast<std::size_t>(sf.n), exact::AtBound::Lower);
  for (int j = 1; j <= n; ++j) {
    if (g.NonBasicMark(j) == 0) continue;
    const double x = ColumnSolution(j);
    const int c = j - 1;
    exact::AtBound at = exact::AtBound::Zero;
    if (sf.HasLower(c) && (!sf.HasUpper(c) || std::fabs(x - sf.lower[c]) <= std::fabs(x - sf.upper[c])))
      at = exact::AtBound::Lower;
    else if (sf.HasUpper(c))
      at = exact::AtBound::Upper;
    t.basis.nonbasic[static_cast<std::size_t>(c)] = at;
  }
  t.ok = true;
  return t;
}

// Exact steps are taken on programs whose basis holds at most this many columns of the
// program's own variables: every program within the size limits, since the steps in extended
// precision before them leave the basis to prove, at the cost of one rational factorisation.
constexpr int kExactColumns = 100;
// The rational arithmetic the exact steps may do, in limbs of the operands of their
// factorisations (under half a second): a factorisation of a 100-row basis of coefficients to
// 1e6 with half its columns the program's own takes up to a third of a second; a program whose
// fractions grow past that is answered by the double-precision checks, or given up, at once.
constexpr long long kExactWork = 1500000;

// The work of the exact check of an optimum the engine's certificates passed (under a tenth of
// a second): one lifted solve of a basis at the size limits is well within it.
constexpr long long kCertifiedCheckWork = 300000;

// Exact pivots allowed: each prices every column in rational arithmetic, so fewer on larger
// programs.

int ExactPivots(const TypedProgram &t) {
  return t.sf.m * t.sf.n <= 4000 ? 400 : 40;
}

bool ExactAffordable(const TypedProgram &t) {
  return t.ok && t.structuralInBasis <= kExactColumns && g.MRows <= 100;
}

// Whether the multipliers y prove the program infeasible, checked exactly against every column
// and bound: a column whose y A_j is small beside its terms is no less a column (a row of 1 and
// -0.999999999 leaves 1E-9, and an unbounded variable there makes y A x reach any value).
bool ProvesInfeasible(const TypedProgram &t, const std::vector<double> &yd) {
  return static_cast<int>(yd.size()) == t.sf.m && exact::ProvesInfeasible(t.sf, yd);
}

// Multipliers in double precision carry the rounding of their solve, while those of a basis are
// ratios of determinants, often of small terms: each, taken relative to the largest (a
// certificate's scale is free), as the simplest fraction within 1E-13 of it (by continued
// fractions, denominators below 1E9), is often the exact multiplier. Empty where one has none.
std::vector<mpq_class> Snapped(const std::vector<double> &y) {
  double scale = 0;
  for (double v : y) scale = std::max(scale, std::fabs(v));
  if (!(scale > 0) || !std::isfinite(scale)) return {};
  std::vector<mpq_class> out;
  out.reserve(y.size());
  for (double v : y) {
    const long double r = static_cast<long double>(v) / scale;
    long double x = std::fabs(r);
    // Convergents h/k of the continued fraction of |r|.
    long long h0 = 1, k0 = 0, h1 = static_cast<long long>(x), k1 = 1;
    long double frac = x - static_cast<long double>(h1);
    while (std::fabs(static_cast<long double>(h1) / k1 - std::fabs(r)) > 1E-13L) {
      if (frac < 1E-18L) break;
      x = 1 / frac;
      const long long a = static_cast<long long>(x);
      frac = x - static_cast<long double>(a);
      const long long h2 = a * h1 + h0, k2 = a * k1 + k0;
      if (k2 > 1000000000LL || h2 > 1000000000LL) return {};
      h0 = h1, k0 = k1, h1 = h2, k1 = k2;
    }
    mpq_class q(static_cast<long>(h1), static_cast<long>(k1));
    q.canonicalize();
    out.push_back(r < 0 ? mpq_class(-q) : q);
  }
  return out;
}

// Multipliers found in double precision fall short of a certificate where columns that may move
// without limit one way have a y A_j that is rounding noise of the wrong sign: y is changed
// exactly, on as many rows as there are such columns, to give each of them y A_j = 0, and
// checked again on every column, a few rounds. A certificate's scale is free, so y is kept in
// whole numbers throughout: each round's step comes over the determinant of its system, and y is
// multiplied by that instead of being divided.
bool ProvesInfeasibleHeldOff(const TypedProgram &t, const std::vector<double> &yd) {
  const exact::StandardForm &sf = t.sf;
  if (static_cast<int>(yd.size()) != sf.m) return false;
  // y on a grid of 2^-40 of its largest entry: the rounding moves no y A_j that is more than
  // noise across 0, and keeps the whole numbers of the rounds short.
  double scale = 0;
  for (double v : yd) scale = std::max(scale, std::fabs(v));
  if (!(scale > 0) || !std::isfinite(scale)) return false;
  std::vector<mpz_class> y(yd.size());
  for (std::size_t i = 0; i < yd.size(); ++i) y[i] = std::nearbyint(std::ldexp(yd[i] / scale, 40));
  auto asRational = [&y] { return std::vector<mpq_class>(y.begin(), y.end()); };
  // The held columns as typed, each as whole numbers (the decimals times their common
  // denominator), read once when first held.
  std::vector<std::vector<mpz_class>> whole(static_cast<std::size_t>(sf.n));
  auto wholeColumn = [&](int j) -> const std::vector<mpz_class> & {
    std::vector<mpz_class> &w = whole[static_cast<std::size_t>(j)];
    if (!w.empty()) return w;
    std::vector<mpq_class> q(static_cast<std::size_t>(sf.m));
    mpz_class common = 1;
    for (int i = 0; i < sf.m; ++i)
      if (const double v = sf.A(i, j); v != 0) {
        q[static_cast<std::size_t>(i)] = exact::DecimalOf(v);
        mpz_lcm(common.get_mpz_t(), common.get_mpz_t(), q[static_cast<std::size_t>(i)].get_den_mpz_t());
      }
    w.resize(static_cast<std::size_t>(sf.m));
    for (int i = 0; i < sf.m; ++i) {
      const mpq_class &e = q[static_cast<std::size_t>(i)];
      if (sgn(e) != 0) w[static_cast<std::size_t>(i)] = e.get_num() * (common / e.get_den());
    }
    return w;
  };
  constexpr std::size_t kMostColumns = 60;
  std::vector<int> held; // the columns y is kept orthogonal to
  int side = -1;
  std::vector<mpq_class> yq = asRational();
  for (int round = 0; round < 6; ++round) {
    // The side the certificate is on (y b above every y A x within the bounds, or below), by
    // the columns whose missing bounds spoil it: the side fewer spoil, chosen once.
    std::vector<int> spoil[2];
    const std::vector<int> signs = exact::ColumnSigns(sf, yq);
    for (int j = 0; j < sf.n; ++j) {
      const int s = signs[static_cast<std::size_t>(j)];
      if (s == 0) continue;
      const bool up = sf.HasUpper(j), down = sf.HasLower(j);
      if ((s > 0 && !up) || (s < 0 && !down)) spoil[0].push_back(j);
      if ((s > 0 && !down) || (s < 0 && !up)) spoil[1].push_back(j);
    }
    if (side < 0) side = spoil[0].size() <= spoil[1].size() ? 0 : 1;
    if (spoil[side].empty()) return false; // another fault than spoiling columns
    held.insert(held.end(), spoil[side].begin(), spoil[side].end());
    if (held.size() > kMostColumns) return false;
    // y changes on k rows only, chosen by elimination in double precision (partial pivoting)
    // so that the held columns restricted to them are independent, to give every held column
    // y A_j = 0 exactly: a k x k system of the data's own entries.
    const std::size_t k = held.size();
    std::vector<std::vector<double>> d(k, std::vector<double>(static_cast<std::size_t>(sf.m)));
    for (std::size_t r = 0; r < k; ++r)
      for (int i = 0; i < sf.m; ++i) d[r][static_cast<std::size_t>(i)] = sf.A(i, held[r]);
    std::vector<int> rows;
    std::vector<std::size_t> kept; // the held columns with a row of their own
    for (std::size_t r = 0; r < k; ++r) {
      double size = 0;
      for (double v : d[r]) size = std::max(size, std::fabs(v));
      for (std::size_t q = 0; q < kept.size(); ++q) {
        const std::size_t i = static_cast<std::size_t>(rows[q]);
        const std::vector<double> &pr = d[kept[q]];
        const double f = d[r][i] / pr[i];
        if (f != 0)
          for (std::size_t c = 0; c < d[r].size(); ++c) d[r][c] -= f * pr[c];
      }
      std::size_t best = 0;
      for (std::size_t i = 1; i < d[r].size(); ++i)
        if (std::fabs(d[r][i]) > std::fabs(d[r][best])) best = i;
      if (!(std::fabs(d[r][best]) > 1E-9 * size)) continue; // dependent on the others
      rows.push_back(static_cast<int>(best));
      kept.push_back(r);
    }
    const std::size_t n = kept.size();
    // Column j's equation times its common denominator: sum over c of W(rows[c], j) z_c =
    // -sum over i of W(i, j) y_i, in whole numbers, eliminated without fractions (every division
    // exact), then solved back as z = Z / det.
    std::vector<std::vector<mpz_class>> a(n, std::vector<mpz_class>(n + 1));
    for (std::size_t r = 0; r < n; ++r) {
      const std::vector<mpz_class> &w = wholeColumn(held[kept[r]]);
      for (std::size_t c = 0; c < n; ++c) a[r][c] = w[static_cast<std::size_t>(rows[c])];
      mpz_class &rhs = a[r][n];
      for (int i = 0; i < sf.m; ++i)
        if (sgn(w[static_cast<std::size_t>(i)]) != 0 && sgn(y[static_cast<std::size_t>(i)]) != 0)
          mpz_submul(rhs.get_mpz_t(), w[static_cast<std::size_t>(i)].get_mpz_t(), y[static_cast<std::size_t>(i)].get_mpz_t());
    }
    mpz_class previous = 1;
    for (std::size_t c = 0; c < n; ++c) {
      std::size_t p = c;
      while (p < n && sgn(a[p][c]) == 0) ++p;
      if (p == n) return false; // singular after all
      std::swap(a[p], a[c]);
      for (std::size_t r = c + 1; r < n; ++r) {
        for (std::size_t cc = c + 1; cc <= n; ++cc) {
          a[r][cc] = a[r][cc] * a[c][c] - a[r][c] * a[c][cc];
          mpz_divexact(a[r][cc].get_mpz_t(), a[r][cc].get_mpz_t(), previous.get_mpz_t());
        }
        a[r][c] = 0;
      }
      previous = a[c][c];
    }
    // z_c det is whole (Cramer's rule) for det the last pivot, so each division is exact.
    const mpz_class det = n > 0 ? previous : mpz_class(1);
    std::vector<mpz_class> z(n);
    for (std::size_t c = n; c-- > 0;) {
      mpz_class rest = det * a[c][n];
      for (std::size_t cc = c + 1; cc < n; ++cc)
        if (sgn(a[c][cc]) != 0) mpz_submul(rest.get_mpz_t(), a[c][cc].get_mpz_t(), z[cc].get_mpz_t());
      mpz_divexact(z[c].get_mpz_t(), rest.get_mpz_t(), a[c][c].get_mpz_t());
    }
    // y + Z / det, times |det|; then without the factor its entries share.
    const int detSign = sgn(det);
    mpz_class common = 0;
    for (std::size_t i = 0; i < y.size(); ++i) y[i] *= detSign * det;
    for (std::size_t c = 0; c < n; ++c) {
      mpz_class &v = y[static_cast<std::size_t>(rows[c])];
      if (detSign > 0) v += z[c]; else v -= z[c];
    }
    for (const mpz_class &v : y) mpz_gcd(common.get_mpz_t(), common.get_mpz_t(), v.get_mpz_t());
    if (sgn(common) == 0) return false;
    if (common != 1)
      for (mpz_class &v : y) mpz_divexact(v.get_mpz_t(), v.get_mpz_t(), common.get_mpz_t());
    yq = asRational();
    if (exact::ProvesInfeasible(sf, yq)) return true;
  }
  return false;
}

// The multipliers of the first phase at the final basis computed exactly: each basic value
// outside its bounds costed 1 toward them (as double precision reads them, else as exact values
// do), priced on a rational factorisation.
bool ExactFirstPhaseProvesInfeasible(const TypedProgram &t, const std::vector<double> &outside) {
  return exact::FirstPhaseProvesInfeasible(t.sf, t.basis, kCertifiedCheckWork, &outside);
}

// The multipliers of the sum of the final basis's values outside their bounds, else of one of
// those values (a repair by dual steps ends on a row that no column can move back).
bool MultipliersProveInfeasible(const TypedProgram &t) {
  // The engine's own multipliers of its last (phase-1) pricing first: one pass over the data.
  std::vector<double> own(static_cast<std::size_t>(g.MRows));
  for (int i = 1; i <= g.MRows; ++i)
    own[static_cast<std::size_t>(i - 1)] = RowSign(i) * g.Duals(i);
  if (ProvesInfeasible(t, own)) return true;
  if (!t.ok) return false;
  const exact::InfeasibilityCandidates candidates = exact::CandidateMultipliers(t.sf, t.basis, 8);
  const std::vector<double> &priced = candidates.priced;
  if (ProvesInfeasible(t, priced)) return true;
  for (const std::vector<double> &y : candidates.rows)
    if (ProvesInfeasible(t, y)) return true;
  // Then the same multipliers made exact: as short fractions, by the first phase's rational
  // factorisation, or with their spoiling columns zeroed.
  for (const std::vector<double> *y : {static_cast<const std::vector<double> *>(&own), &priced})
    if (const std::vector<mpq_class> q = Snapped(*y); !q.empty() && exact::ProvesInfeasible(t.sf, q)) return true;
  return ExactFirstPhaseProvesInfeasible(t, candidates.outside) || ProvesInfeasibleHeldOff(t, own) || ProvesInfeasibleHeldOff(t, priced);
}

// Whether the engine's unbounded verdict holds exactly on the typed decimals: its basic point
// meets every row and bound, and its entering column (Entering, negated) moving off its bound
// one way or the other gives a ray that keeps them and improves the objective without limit.
bool RayProvesUnbounded(const TypedProgram &t) {
  const int e = -g.Entering;
  if (!t.ok || e < 1 || e > g.NCols) return false;
  const int c = t.typedOf[static_cast<std::size_t>(e)];
  if (c < 0 || !exact::CheckBasis(t.sf, t.basis).primalFeasible) return false;
  for (int direction : {1, -1})
    if (exact::IsImprovingRay(t.sf, exact::BasisRay(t.sf, t.basis, c, direction))) return true;
  return false;
}

// Puts the typed basis `b` into the engine (basis list, marks, columns flipped to the bound they
// stand at) and computes its basic solution and prices on a fresh inverse. False: the engine
// cannot hold it. A basis `proved` nonsingular in exact arithmetic is held however near singular
// double precision finds it; its values are then the exact ones the caller sets.
bool InstallTypedBasis(const TypedProgram &t, const exact::Basis &b, bool proved = false) {
  const int m = g.MRows, n = g.NVars, nc = g.NCols;
  g.Phase = 0;
  g.ObjSense = g.ObjSenseSaved;
  for (int j = 1; j <= nc; ++j) g.Cost(j) = IsArtificial(j) ? 0.0 : g.Tab(2, j);
  for (int j = 1; j <= nc; ++j) g.NonBasicMark(j) = static_cast<int16>(g.ColKind(j) == "U" ? -j : j);
  for (int r = 1; r <= m; ++r) {
    const int col = t.engineOf[static_cast<std::size_t>(b.basic[static_cast<std::size_t>(r - 1)])];
    g.BasisList(r) = static_cast<int16>(col);
    g.NonBasicMark(col) = 0;
  }
  for (int j = 1; j <= n; ++j) {
    if (g.NonBasicMark(j) == 0) continue;
    const bool wantUpper = b.nonbasic[static_cast<std::size_t>(j - 1)] == exact::AtBound::Upper;
    const bool atUpper = (g.ColKind(j) == "U") != (g.BoundLabel(j) == "U");
    if (wantUpper == atUpper) continue;
    if (!std::isfinite(g.Tab(g.UBRow, j))) return false;
    FlipToBound(j);
  }
  for (int r = 1; r <= m; ++r) {
    const int col = g.BasisList(r);
    g.CostB(r) = g.Cost(col);
    for (int i = 1; i <= m; ++i) g.BasisMat(i, r) = g.Tab(i + 2, col);
  }
  if (!(proved ? ReinvertProvedBasis() : ReinvertJudgingZerosByTerms())) return false;
  g.Leaving = 0;
  SimplexBasicSolution();
  SimplexPricing();
  g.Entering = 0;
  return true;
}

// The engine's row of multipliers against the typed ones y (each engine row is its typed row or
// that row negated), to `part` of the largest.
bool DualsAgree(const std::vector<double> &y, double part = 1E-9) {
  double scale = 0;
  for (double v : y) scale = std::max(scale, std::fabs(v));
  for (int i = 1; i <= g.MRows; ++i) {
    const double want = RowSign(i) * y[static_cast<std::size_t>(i - 1)];
    if (std::fabs(g.Duals(i) - want) > part * scale + 1E-300) return false;
  }
  return true;
}

void SetDuals(const std::vector<double> &y) {
  for (int i = 1; i <= g.MRows; ++i) g.Duals(i) = RowSign(i) * y[static_cast<std::size_t>(i - 1)];
}

// The optimum of the engine's basis as exact arithmetic proved it: the values shown are the exact
// ones, rounded once, not the engine's, which an ill-conditioned basis leaves far off (a basis
// of rows 1E9 x1 - 999999999 x2 puts the point 59 units away from its vertex). The gate reads
// them again from `proof`.
LPStatus AcceptExactOptimum(const TypedProgram &t, const exact::Basis &basis, const exact::BasisCheck &check,
                            ProvedBasis *proof) {
  AssembleSolution();
  for (int j = 1; j <= g.NCols; ++j) {
    const int c = t.typedOf[static_cast<std::size_t>(j)];
    if (c >= 0) g.XSol(j) = exact::ToNearestDouble(check.x[static_cast<std::size_t>(c)]);
  }
  g.ZValue = check.ObjectiveDouble();
  // A basic slack (or surplus) is the same gap in the engine's row as in the typed one; an
  // artificial column is 0.
  for (int r = 1; r <= g.MRows; ++r) {
    const int col = g.BasisList(r);
    const int c = col >= 1 && col <= g.NCols ? t.typedOf[static_cast<std::size_t>(col)] : -1;
    if (col > g.NVars && c >= 0)
      g.XBasic(r) = IsArtificial(col) ? 0.0 : exact::ToNearestDouble(check.x[static_cast<std::size_t>(c)]);
  }
  std::vector<double> y(static_cast<std::size_t>(g.MRows));
  for (int i = 0; i < g.MRows; ++i)
    y[static_cast<std::size_t>(i)] = exact::ToNearestDouble(check.y[static_cast<std::size_t>(i)]);
  SetDuals(y);
  if (proof) *proof = ProvedBasis{t.sf, basis, check, {}};
  return EndRun(LPStatus::Optimal);
}

// Takes an answer that failed its check (or no answer) on by exact simplex steps from the final
// basis: the verdict they prove, with the optimum's exact values; `unproven` where they reach
// none within the pivots allowed.
// Where `outOfWork` is given, steps that run out of the work allowed change nothing and set it,
// for the caller to decide.
LPStatus FinishExactly(TypedProgram &t, LPStatus unproven, bool *outOfWork, ProvedBasis *proof) {
  exact::Basis b = t.basis;
  const exact::ExactSolve ex = exact::SolveFromBasis(t.sf, b, ExactPivots(t), kExactWork);
  if (outOfWork) *outOfWork = ex.outOfWork;
  if (ex.outOfWork && outOfWork) return unproven;
  switch (ex.verdict) {
  case exact::ExactVerdict::Infeasible:
    return EndRun(LPStatus::Infeasible);
  case exact::ExactVerdict::Unbounded:
    return EndRun(LPStatus::Unbounded);
  case exact::ExactVerdict::Unproven:
    return EndRun(unproven);
  case exact::ExactVerdict::Optimal:
    break;
  }
  if (!InstallTypedBasis(t, b, true)) return EndRun(LPStatus::NumericalFailure);
  return AcceptExactOptimum(t, b, ex.check, proof);
}

// Whether the engine's optimum is the point and value of its basis as a fresh double-precision
// check on the typed program computes them, to a part in 1E9 of the terms involved.
bool EngineAgrees(const exact::QuickCheck &q) {
  double scale = 1;
  for (double v : q.x) scale = std::max(scale, std::fabs(v));
  for (int j = 1; j <= g.NVars; ++j) {
    const double x = ColumnSolution(j), want = q.x[static_cast<std::size_t>(j - 1)];
    if (std::fabs(x - want) > 1E-9 * std::max(scale, ColumnMagnitude(j))) return false;
  }
  return true;
}

// Whether the engine's own point and multipliers already certify its optimum on the program as
// typed: every row and bound met and every reduced cost of the right sign for where its column
// stands, each judged to a part in 1E11 of the terms that formed it. It costs one pass over the
// data, so most optima need no fresh factorisation of their basis.
bool EngineCertifiesOptimum() {
  const int m = g.MRows, n = g.NVars;
  if (m < 1 || n < 1) return false;
  // Tighter than the fresh check's part in 1E9: a game's mix is its multipliers, and 26 of them
  // each off by that much add up to 1 + 1E-8. Tight enough to be decisive: an optimum these
  // checks do not certify goes to exact arithmetic on the decimals where that is affordable (a
  // point breaking an "=" row by 5E-11 of its terms is no optimum of the program as typed).
  constexpr double tol = 1E-13;
  const auto stride = &g.LPData(4, 1) - &g.LPData(3, 1);
  const double *a0 = &g.LPData(3, 1); // row i, column j at a0[i * stride + j]
  const double *cost = &g.LPData(2, 1), *lower = &g.LPData(g.LBRow, 1), *upper = &g.LPData(g.UBRow, 1);
  std::vector<double> x(static_cast<std::size_t>(n), 0.0), y(static_cast<std::size_t>(m));
  for (int r = 1; r <= m; ++r)
    if (const int col = g.BasisList(r); col >= 1 && col <= n) x[static_cast<std::size_t>(col - 1)] = g.XBasic(r);
  double xScale = 1, yScale = 0;
  for (int j = 0; j < n; ++j) {
    double &v = x[static_cast<std::size_t>(j)];
    v = TypedColumnValue(j + 1, g.NonBasicMark(j + 1) == 0 ? v : 0.0);
    if (!std::isfinite(v)) return false;
    xScale = std::max(xScale, std::fabs(v));
  }
  for (int i = 0; i < m; ++i) {
    y[static_cast<std::size_t>(i)] = RowSign(i + 1) * g.Duals(i + 1);
    if (!std::isfinite(y[static_cast<std::size_t>(i)])) return false;
    yScale = std::max(yScale, std::fabs(y[static_cast<std::size_t>(i)]));
  }
  const double sense = g.ObjSenseSaved == -1 ? -1.0 : 1.0;
  for (int i = 0; i < m; ++i) {
    const double *row = a0 + i * stride;
    long double r = 0, size = std::fabs(row[g.RHSInCol - 1]), rowMax = 0;
    for (int j = 0; j < n; ++j)
      if (row[j] != 0) {
        const long double term = static_cast<long double>(row[j]) * x[static_cast<std::size_t>(j)];
        r += term;
        size += std::fabs(term);
        rowMax = std::max(rowMax, static_cast<long double>(std::fabs(row[j])));
      }
    const long double rTol = tol * (size + 1E-3L * xScale * rowMax) + 1E-300L;
    const long double gap = row[g.RHSInCol - 1] - r; // what the row leaves over
    const char rel = g.ConstrType(i + 1).str().empty() ? '=' : g.ConstrType(i + 1).str()[0];
    if (rel == '=' ? std::fabs(gap) > rTol : (rel == '<' ? gap < -rTol : gap > rTol)) return false;
    if (rel == '=') continue;
    // The row's slack column: +1 on a "<" row, -1 on a ">" row, at no cost.
    const double s = sense * -(y[static_cast<std::size_t>(i)] * (rel == '<' ? 1.0 : -1.0));
    const double dTol = tol * (std::fabs(y[static_cast<std::size_t>(i)]) + 1E-3 * yScale) + 1E-300;
    if (s < -dTol || (s > dTol && std::fabs(gap) > rTol)) return false;
  }
  for (int j = 0; j < n; ++j) {
    const double xj = x[static_cast<std::size_t>(j)];
    const double bTol = tol * std::max(xScale, std::fabs(xj));
    const bool hasLower = std::isfinite(lower[j]), hasUpper = std::isfinite(upper[j]);
    if ((hasLower && xj < lower[j] - bTol) || (hasUpper && xj > upper[j] + bTol)) return false;
    long double d = cost[j], size = std::fabs(cost[j]), colMax = 0;
    for (int i = 0; i < m; ++i)
      if (const double aij = a0[i * stride + j]; aij != 0) {
        const long double term = static_cast<long double>(y[static_cast<std::size_t>(i)]) * aij;
        d -= term;
        size += std::fabs(term);
        colMax = std::max(colMax, static_cast<long double>(std::fabs(aij)));
      }
    const double s = sense * static_cast<double>(d);
    const double dTol = tol * static_cast<double>(size + 1E-3L * yScale * colMax) + 1E-300;
    const bool canRise = !hasUpper || xj < upper[j] - bTol;
    const bool canFall = !hasLower || xj > lower[j] + bTol;
    if ((s < -dTol && canRise) || (s > dTol && canFall)) return false;
  }
  return true;
}

// The solution of an optimum the checks accepted, with the objective value of its point on the
// program as typed: an artificial column the engine left basic at a rounding-level value
// (-0.001 beside rows of 7007) adds nothing to it, whatever cost the run gave that column.
LPStatus AcceptOptimum() {
  AssembleSolution();
  long double z = 0;
  for (int j = 1; j <= g.NVars; ++j) z += static_cast<long double>(g.LPData(2, j)) * g.XSol(j);
  g.ZValue = static_cast<double>(z);
  return EndRun(LPStatus::Optimal);
}

// An optimum proved by bounds in double precision, its values each within a part in 1E13 of the
// exact ones: those values are the solution shown, not the engine's own.
LPStatus AcceptBoundedOptimum(const TypedProgram &t, exact::BoundedPoint bounded, ProvedBasis *proof) {
  AssembleSolution();
  for (int j = 1; j <= g.NVars; ++j) g.XSol(j) = bounded.x[static_cast<std::size_t>(j - 1)];
  g.ZValue = bounded.objective;
  SetDuals(bounded.y);
  *proof = ProvedBasis{t.sf, t.basis, exact::BasisCheck{}, std::move(bounded)};
  return EndRun(LPStatus::Optimal);
}

} // namespace

// Every verdict of SolveLP is checked on the program as typed before it is shown. An optimum
// first by the engine's own point and multipliers, to a part in 1E13 of their terms (one pass over
// the data), then by its final basis in exact arithmetic on the typed decimals (a node of the
// search by the first alone); where these do not decide, by exact simplex steps on the typed
// decimals from the final basis where they are affordable, else by a fresh double-precision
// factorisation of the basis. An infeasibility by the multipliers of the final basis; an
// unbounded verdict by its basic point and ray in exact arithmetic where affordable. Any other
// end, and a verdict these do not prove, goes on by exact steps from the final basis. The exact
// steps have a bounded amount of work: past it an optimum stands only where its final basis is
// proved exactly (or its exact check is beyond the work allowed too, and the double-precision
// checks hold; a node of the search on those checks alone), and anything else is given up at
// once. At an optimum the solution is not yet assembled. (Shown only through
// VerdictGate::EngineRun.)
LPStatus ConfirmVerdict(LPStatus status, ProvedBasis *proof) {
  if (proof) *proof = ProvedBasis{};
  const bool optimal = status == LPStatus::Optimal;
  if (g.MRows == 0) return optimal ? AcceptOptimum() : status;
  // A node of the search stands on the engine's certificates: an exact check at every node
  // would cost the search more than its pivots.
  if (optimal && SolvingByRules() && EngineCertifiesOptimum()) return AcceptOptimum();
  TypedProgram t = TypedProgramWithBasis();
  const bool affordable = ExactAffordable(t);
  if (optimal && EngineCertifiesOptimum()) {
    // Then the final basis in exact arithmetic on the decimals: an optimum it does not prove is
    // finished exactly below. A basis beyond the work allowed (rows that cannot be scaled to
    // machine words, whose rational factorisation is slow) stands on the certificates.
    if (!affordable) return AcceptOptimum();
    // Wide margins are proved by bounds in double precision; thin ones take the rationals.
    exact::BoundedPoint bounded;
    bounded.shown = g.NVars;
    if (exact::ProvesOptimalByBounds(t.sf, t.basis, proof ? &bounded : nullptr)) {
      if (!proof) return AcceptOptimum();
      if (!bounded.x.empty()) return AcceptBoundedOptimum(t, std::move(bounded), proof);
    }
    const exact::BasisCheck exactly = exact::CheckBasis(t.sf, t.basis, kCertifiedCheckWork);
    if (exactly.Optimal()) return AcceptExactOptimum(t, t.basis, exactly, proof);
    if (exactly.outOfWork) return AcceptOptimum();
  }
  if (optimal) {
    if (!t.ok) return EndRun(LPStatus::NumericalFailure);
    // Where the engine's certificates do not decide, exact arithmetic on the decimals does; where
    // that is not affordable, a fresh factorisation of the basis in double precision.
    bool outOfWork = false;
    if (affordable) {
      const LPStatus exactly = FinishExactly(t, LPStatus::NumericalFailure, &outOfWork, proof);
      if (!outOfWork) return exactly;
    }
    const exact::QuickCheck q = exact::QuickCheckBasis(t.sf, t.basis);
    if (outOfWork && !(q.holds && EngineAgrees(q))) return EndRun(LPStatus::NumericalFailure);
    // Steps that ran out of work leave the final basis to prove as it is: an optimum it does not
    // prove exactly is given up; only a basis whose exact check is itself beyond the work allowed
    // (rows that cannot be scaled to machine words) stands on the fresh check above, and a node
    // of the search keeps its answer as it was.
    if (outOfWork && !SolvingByRules()) {
      const exact::BasisCheck exactly = exact::CheckBasis(t.sf, t.basis, kCertifiedCheckWork);
      if (!exactly.Optimal() && !exactly.outOfWork) return EndRun(LPStatus::NumericalFailure);
      if (exactly.Optimal()) return AcceptExactOptimum(t, t.basis, exactly, proof);
    }
    // Multipliers off by more than rounding are replaced by the fresh ones (a game's mix for B).
    if (!DualsAgree(q.y, 1E-12)) SetDuals(q.y);
    return AcceptOptimum();
  }
  // A run stopped by the pivot cap keeps its own end; one stopped by a basis its inverse found
  // singular goes on exactly, where a rational factorisation tells dependent columns apart.
  if (status == LPStatus::PivotCapReached) return status;
  // No feasible solution stands on a certificate of multipliers, checked exactly where long
  // double does not decide; unbounded on its basic point and ray, exactly.
  if (status == LPStatus::Infeasible && MultipliersProveInfeasible(t)) return status;
  // A run given up at a basis outside its bounds may stand where no step can bring it back:
  // multipliers checked exactly prove that whatever the run said.
  if ((status == LPStatus::NumericalFailure || status == LPStatus::SingularBasis) && t.ok &&
      !exact::RowsOutsideBounds(t.sf, t.basis).empty() && MultipliersProveInfeasible(t))
    return EndRun(LPStatus::Infeasible);
  if (status == LPStatus::Unbounded && affordable && RayProvesUnbounded(t)) return status;
  // A verdict that is not proved is finished by exact steps from the last basis, within their
  // bounded work, else given up: it never stands unproved.
  const LPStatus giveUp = status == LPStatus::SingularBasis ? status : LPStatus::NumericalFailure;
  if (!t.ok || g.MRows > 100) return EndRun(giveUp);
  bool outOfWork = false;
  const LPStatus finished = FinishExactly(t, giveUp, &outOfWork, proof);
  return outOfWork ? EndRun(giveUp) : finished;
}

bool UnboundedVerdictHolds() {
  const TypedProgram t = TypedProgramWithBasis();
  return ExactAffordable(t) && RayProvesUnbounded(t);
}

bool TypedFinalBasis(exact::StandardForm &sf, exact::Basis &basis) {
  TypedProgram t = TypedProgramWithBasis();
  if (!t.ok) return false;
  sf = std::move(t.sf);
  basis = std::move(t.basis);
  return true;
}

} // namespace quon
