#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "linear/exact/exact_basis.h"

namespace quon::exact {
namespace {

// min -x1 - x2: x1 + 2 x2 <= 4, 3 x1 + x2 <= 6 (optimum at x = (8/5, 6/5), objective -14/5).
StandardForm SmallProgram() {
  return FromTypedRows(2, 2, {1, 2, 3, 1}, {'<', '<'}, {4, 6}, {-1, -1}, {0, 0}, {HUGE_VAL, HUGE_VAL}, false);
}

Basis Of(std::vector<int> basic, int n) { return Basis{std::move(basic), std::vector<AtBound>(n, AtBound::Lower)}; }

TEST(ExactBasis, ValuesDualsAndVerdictOfABasisAreExact) {
  const StandardForm sf = SmallProgram();
  const BasisCheck opt = CheckBasis(sf, Of({0, 1}, 4));
  ASSERT_FALSE(opt.singular);
  EXPECT_TRUE(opt.Optimal());
  EXPECT_EQ(opt.x[0], mpq_class(8, 5));
  EXPECT_EQ(opt.x[1], mpq_class(6, 5));
  EXPECT_EQ(opt.objective, mpq_class(-14, 5));
  EXPECT_EQ(opt.y[0], mpq_class(-2, 5));
  EXPECT_EQ(opt.y[1], mpq_class(-1, 5));

  // The slack basis is feasible but priced out by both columns.
  const BasisCheck start = CheckBasis(sf, Of({2, 3}, 4));
  EXPECT_TRUE(start.primalFeasible);
  EXPECT_FALSE(start.dualFeasible);
  EXPECT_GE(start.improvingColumn, 0);

  // x2 with the slack of row 2: x2 = 6 breaks row 1 (its slack would be -8).
  const BasisCheck bad = CheckBasis(sf, Of({2, 1}, 4));
  EXPECT_FALSE(bad.primalFeasible);
  EXPECT_EQ(bad.infeasibleRow, 0);

  EXPECT_TRUE(CheckBasis(sf, Of({0, 0}, 4)).singular);
}

TEST(ExactBasis, AColumnAtItsUpperBoundAndMaximisingArePricedBySign) {
  // max x1 + x2: x1 + x2 <= 10, 0 <= x1 <= 3: basis {slack} with x1 at 3 and x2 at 0 is not
  // optimal; x2 basic with x1 at its upper bound is.
  StandardForm sf = FromTypedRows(1, 2, {1, 1}, {'<'}, {10}, {1, 1}, {0, 0}, {3, HUGE_VAL}, true);
  Basis b = Of({1}, 3);
  b.nonbasic[0] = AtBound::Upper;
  const BasisCheck c = CheckBasis(sf, b);
  EXPECT_TRUE(c.Optimal());
  EXPECT_EQ(c.x[1], 7);
  EXPECT_EQ(c.objective, 10);
  sf.c[0] = 2; // now x1 at its upper bound is where it should be, x2 = 7 still optimal
  EXPECT_TRUE(CheckBasis(sf, b).Optimal());
  b.nonbasic[0] = AtBound::Lower;
  EXPECT_FALSE(CheckBasis(sf, b).Optimal());
}

TEST(ExactBasis, TinyInverseEntriesOfLargeCoefficientsAreKept) {
  // The inverse of [[806733, 979], [0, 169960]] has an off-diagonal entry of 7.1e-9, which an
  // absolute zero of 1e-8 erases; x1 then comes out wrong by 979 x2 / 806733.
  const StandardForm sf =
      FromTypedRows(2, 2, {806733, 979, 0, 169960}, {'=', '='}, {1613000, 5248}, {1, 1}, {0, 0}, {HUGE_VAL, HUGE_VAL}, false);
  const BasisCheck c = CheckBasis(sf, Of({0, 1}, 2));
  mpq_class x2(5248, 169960), x1;
  x2.canonicalize();
  x1 = (mpq_class(1613000) - 979 * x2) / 806733;
  EXPECT_EQ(c.x[1], x2);
  EXPECT_EQ(c.x[0], x1);
  EXPECT_FALSE(PointFeasible(sf, {c.x[0].get_d(), c.x[1].get_d()})); // rounded values miss the rows
}

// The check of a certificate of infeasibility against a plain one in rationals, on seeded
// programs made to be thin: one row cancels the others under y up to a few thousandths (so many
// y A_j are 0 exactly where double precision leaves 1E-17, on columns without a bound), and y b
// sits exactly on, just above or just below the bound of y A x. y is given as doubles, and as
// rationals of a thousand digits.
TEST(ExactBasis, InfeasibilityCertificatesAgreeWithPlainRationals) {
  std::mt19937 rng(4242);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const std::vector<int> pool = {0, 1000, -1000, 100, 200, -300, 700, 2900, 250, 1, 999, -1001, 3000000};
  int proved = 0, thin = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const int m = pick(2, 5), n = pick(2, 7);
    std::vector<long long> a(static_cast<std::size_t>(m * n)), b(static_cast<std::size_t>(m)); // thousandths
    std::vector<double> y(static_cast<std::size_t>(m), 1.0);
    for (int i = 0; i + 1 < m; ++i) y[i] = std::vector<double>{1, 2, -1, 3, 0}[pick(0, 4)];
    for (int i = 0; i + 1 < m; ++i)
      for (int j = 0; j < n; ++j) a[i * n + j] = pool[pick(0, static_cast<int>(pool.size()) - 1)];
    for (int j = 0; j < n; ++j) {
      long long s = 0;
      for (int i = 0; i + 1 < m; ++i) s += static_cast<long long>(y[i]) * a[i * n + j];
      a[(m - 1) * n + j] = -s + (pick(0, 2) == 0 ? pick(-1, 1) : 0);
    }
    StandardForm sf;
    sf.Resize(m, n);
    for (int k = 0; k < m * n; ++k) sf.a[k] = static_cast<double>(a[k]) / 1000;
    for (int j = 0; j < n; ++j) {
      const int kind = pick(0, 3);
      sf.lower[j] = kind == 0 ? -HUGE_VAL : kind == 1 ? 0.0 : pick(-3000, 3000) / 1000.0;
      sf.upper[j] = pick(0, 1) ? HUGE_VAL : std::max(sf.lower[j], 0.0) + pick(0, 5000) / 1000.0;
    }
    // The largest y A x in millionths where finite, and y b put on it, or beside it by a millionth.
    long long hi = 0;
    for (int j = 0; j < n; ++j) {
      long long g = 0;
      for (int i = 0; i < m; ++i) g += static_cast<long long>(y[i]) * a[i * n + j];
      const double at = g > 0 ? sf.upper[j] : sf.lower[j];
      if (g != 0 && std::isfinite(at)) hi += g * std::llround(1000 * at);
    }
    for (int i = 0; i + 1 < m; ++i) b[i] = 1000LL * pick(-5000, 5000);
    long long rest = 0;
    for (int i = 0; i + 1 < m; ++i) rest += static_cast<long long>(y[i]) * b[i];
    b[m - 1] = hi - rest + std::vector<long long>{0, 1, -1, 1000000}[pick(0, 3)];
    for (int i = 0; i < m; ++i) sf.b[i] = static_cast<double>(b[i]) / 1000000;
    // The plain check: every product in rationals, on the decimals the doubles stand for.
    std::vector<int> signs(static_cast<std::size_t>(n));
    mpq_class yb = 0, up = 0, down = 0;
    bool upFinite = true, downFinite = true;
    for (int i = 0; i < m; ++i) yb += mpq_class(y[i]) * DecimalOf(sf.b[i]);
    for (int j = 0; j < n; ++j) {
      mpq_class gj = 0;
      for (int i = 0; i < m; ++i) gj += mpq_class(y[i]) * DecimalOf(sf.A(i, j));
      signs[j] = sgn(gj);
      thin += signs[j] == 0 && sf.lower[j] == -HUGE_VAL;
      if (signs[j] == 0) continue;
      const double toUp = signs[j] > 0 ? sf.upper[j] : sf.lower[j], toDown = signs[j] > 0 ? sf.lower[j] : sf.upper[j];
      if (std::isfinite(toUp)) up += gj * DecimalOf(toUp); else upFinite = false;
      if (std::isfinite(toDown)) down += gj * DecimalOf(toDown); else downFinite = false;
    }
    const bool want = (upFinite && yb > up) || (downFinite && yb < down);
    proved += want;
    std::vector<mpq_class> huge(y.size());
    mpz_class big;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, 1000);
    for (int i = 0; i < m; ++i) huge[i] = mpq_class(y[i]) * mpq_class(big, 7);
    ASSERT_EQ(ProvesInfeasible(sf, y), want) << trial;
    ASSERT_EQ(ProvesInfeasible(sf, huge), want) << trial;
    ASSERT_EQ(ColumnSigns(sf, huge), signs) << trial;
  }
  EXPECT_GT(proved, 300);
  EXPECT_GT(thin, 300);
}

TEST(ExactBasis, CertificatesOfInfeasibilityAndOfUnboundedness) {
  // x1 + x2 <= 1 and x1 + x2 >= 3.
  const StandardForm sf = FromTypedRows(2, 2, {1, 1, 1, 1}, {'<', '>'}, {1, 3}, {0, 0}, {0, 0}, {HUGE_VAL, HUGE_VAL}, false);
  EXPECT_TRUE(ProvesInfeasible(sf, std::vector<double>{-1, 1}));
  EXPECT_TRUE(ProvesInfeasible(sf, std::vector<double>{1, -1}));
  EXPECT_FALSE(ProvesInfeasible(sf, std::vector<double>{1, 1}));
  EXPECT_FALSE(ProvesInfeasible(sf, std::vector<double>{-1, 1.001}));
  // Basis {x1, surplus 2}: x1 = 1, surplus = -2; its row proves the program infeasible.
  EXPECT_TRUE(BasisRowProvesInfeasible(sf, Of({0, 3}, 4), 1));
  EXPECT_FALSE(BasisRowProvesInfeasible(sf, Of({0, 3}, 4), 0));

  // min -x1: x1 - x2 <= 1 is unbounded along (1, 1, 0); (1, 0, 0) leaves the row.
  const StandardForm un = FromTypedRows(1, 2, {1, -1}, {'<'}, {1}, {-1, 0}, {0, 0}, {HUGE_VAL, HUGE_VAL}, false);
  EXPECT_TRUE(IsImprovingRay(un, std::vector<double>{1, 1, 0}));
  EXPECT_FALSE(IsImprovingRay(un, std::vector<double>{1, 0, 0}));
  EXPECT_FALSE(IsImprovingRay(un, std::vector<double>{-1, -1, 0}));
  // From the basis {x1}: x2 entering upwards carries x1 with it.
  const std::vector<mpq_class> ray = BasisRay(un, Of({0}, 3), 1, +1);
  ASSERT_EQ(ray.size(), 3u);
  EXPECT_EQ(ray[0], 1);
  EXPECT_TRUE(IsImprovingRay(un, ray));
  EXPECT_FALSE(IsImprovingRay(un, BasisRay(un, Of({0}, 3), 2, +1)));
}

// The M-method's program x1 - x2 + a = 1 from the basis {a}, a costing M: the M part first,
// then the rest; a verdict only where the basis reached holds with M itself.
TEST(ExactBasis, APenaltyIsTakenFirstAndTheBasisReachedCheckedWithItsOwnSize) {
  const std::vector<char> penalty = {0, 0, 1};
  auto solve = [&](double c1, double c2, double m) {
    const StandardForm sf =
        FromTypedRows(1, 3, {1, -1, 1}, {'='}, {1}, {c1, c2, m}, {0, 0, 0}, {HUGE_VAL, HUGE_VAL, HUGE_VAL}, false);
    Basis b = Of({2}, 3);
    ExactSolve ex = SolvePenaltyFirst(sf, penalty, b, 10);
    if (ex.verdict == ExactVerdict::Unbounded) {
      EXPECT_TRUE(IsImprovingRay(sf, ex.ray));
    }
    return ex;
  };
  // min x1: a leaves, x1 = 1, whatever the size of M beyond the costs.
  const ExactSolve big = solve(1, 0, 1E300);
  ASSERT_EQ(big.verdict, ExactVerdict::Optimal);
  EXPECT_EQ(big.check.x[0], 1);
  EXPECT_EQ(big.check.objective, 1);
  // With M = 0.5, a = 1 (objective 0.5) beats x1 = 1: the basis of the lexicographic order is no
  // optimum with that M, and nothing is claimed.
  EXPECT_EQ(solve(1, 0, 0.5).verdict, ExactVerdict::Unproven);
  // min -x2: x2 grows with x1 while a stays at 0.
  EXPECT_EQ(solve(0, -1, 1E300).verdict, ExactVerdict::Unbounded);
}

TEST(ExactBasis, DataAreTakenAsTheDecimalsTyped) {
  auto fraction = [](const char *text) {
    mpq_class q(text);
    q.canonicalize();
    return q;
  };
  EXPECT_EQ(DecimalOf(0.9) * 60, 54);
  EXPECT_EQ(DecimalOf(0.1), fraction("1/10"));
  EXPECT_EQ(DecimalOf(-2.9), fraction("-29/10"));
  EXPECT_EQ(DecimalOf(1E-7), fraction("1/10000000"));
  EXPECT_EQ(DecimalOf(1E100), mpq_class(mpz_class("1" + std::string(100, '0'))));
  EXPECT_EQ(DecimalOf(123456789.012345), fraction("123456789012345/1000000")); // 15 digits
  EXPECT_EQ(DecimalOf(-0.000123456789012345), fraction("-123456789012345/1000000000000000000"));
  EXPECT_EQ(DecimalOf(-0.0), 0);
  EXPECT_EQ(DecimalOf(9007199254740993.0), mpq_class(mpz_class("9007199254740992")));

  // 0.9 x1 = 54 with x1 <= 60: feasible only at x1 = 60 as typed, which the binary 0.9 misses.
  StandardForm sf = FromTypedRows(1, 1, {0.9}, {'='}, {54}, {1}, {0}, {60}, true);
  const BasisCheck c = CheckBasis(sf, Of({0}, 1));
  EXPECT_TRUE(c.Optimal());
  EXPECT_EQ(c.x[0], 60);
  EXPECT_TRUE(PointFeasible(sf, {60}));
  EXPECT_EQ(ObjectiveOf(sf, {60}), 60);
  // A computed point is read as its shortest decimal: 0.1 stands for 1/10.
  sf.A(0, 0) = 10;
  sf.b[0] = 1;
  EXPECT_TRUE(PointFeasible(sf, {0.1}));
  EXPECT_FALSE(PointFeasible(sf, {std::nextafter(0.1, 1.0)}));
}

// The decimal of a double read from its shortest text, digit string and exponent apart.
mpq_class DecimalOfText(double v) {
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
  const std::string text(buf, end);
  const std::size_t e = text.find('e');
  std::string digits;
  for (std::size_t k = 0; k < e; ++k)
    if (text[k] != '.') digits += text[k];
  const long exponent = std::stol(text.substr(e + 1)) - static_cast<long>(text.find('.') == std::string::npos ? 0 : e - text.find('.') - 1);
  mpq_class q{mpz_class(digits)};
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
  if (exponent < 0) q /= power; else q *= power;
  q.canonicalize();
  return q;
}

TEST(ExactBasis, DecimalsOfSeededDoublesAgreeWithTheirText) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> digits(1, 17), exponent(-30, 30);
  for (int k = 0; k < 20000; ++k) {
    // Decimals of 1 to 17 significant digits at every scale, and arbitrary bit patterns.
    double v = 0;
    if (k % 2) {
      const int d = digits(rng);
      const std::string text = std::to_string(rng() % 100000000000000000ULL).substr(0, static_cast<std::size_t>(d)) + "e" + std::to_string(exponent(rng));
      v = std::stod(text) * (k % 4 == 1 ? -1 : 1);
    } else {
      const std::uint64_t bits = rng();
      std::memcpy(&v, &bits, sizeof v);
      if (!std::isfinite(v)) continue;
    }
    ASSERT_EQ(DecimalOf(v), DecimalOfText(v)) << v;
  }
}

// Seeded programs of decimals of 15 significant digits: an optimal basis is proved by bounds
// wherever its margins are wide, and nothing that is not an optimum is, even a basis whose
// reduced cost was made rounding-thin of either sign.
TEST(ExactBasis, BoundsProveOnlyOptima) {
  std::mt19937 rng(11);
  auto decimal = [&rng](double lo, double hi) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::uniform_real_distribution<double>(lo, hi)(rng));
    return std::stod(buf);
  };
  // A value handed out with the proof is within a part in 1E13 of the exact one, and 0 only
  // where that is 0.
  auto near = [](double v, const mpq_class &exact) {
    return sgn(exact) == 0 ? v == 0 : abs(mpq_class(v) - exact) <= abs(exact) * mpq_class(1, 10000000000000);
  };
  int optima = 0, proved = 0, handed = 0;
  for (int seed = 0; seed < 60; ++seed) {
    const int m = 3 + seed % 10, n = 3 + (seed * 7) % 10;
    std::vector<double> a, b, c, lower(n, 0.0), upper(n, HUGE_VAL);
    for (int k = 0; k < m * n; ++k) a.push_back(seed % 3 == 0 && k % 3 == 0 ? 0.0 : decimal(-3, 10));
    for (int i = 0; i < m; ++i) b.push_back(decimal(1, 10));
    for (int j = 0; j < n; ++j) c.push_back(decimal(1, 10));
    if (seed % 4 == 1)
      for (double &l : lower) l = decimal(0, 0.1);
    if (seed % 4 == 2)
      for (double &h : upper) h = decimal(0.1, 0.5);
    StandardForm sf = FromTypedRows(m, n, a, std::vector<char>(m, '<'), b, c, lower, upper, true);
    std::vector<int> slacks;
    for (int i = 0; i < m; ++i) slacks.push_back(n + i);
    Basis basis = Of(slacks, sf.n);
    // Every basis on the way is judged; the optimum at the end too.
    if (ProvesOptimalByBounds(sf, basis)) {
      EXPECT_TRUE(CheckBasis(sf, basis).Optimal()) << seed;
    }
    const ExactSolve ex = SolveFromBasis(sf, basis, 500);
    if (ex.verdict != ExactVerdict::Optimal) continue; // a column of negative entries alone
    ++optima;
    BoundedPoint point;
    point.shown = n;
    if (ProvesOptimalByBounds(sf, basis, &point)) ++proved;
    if (!point.x.empty()) {
      ++handed;
      for (int j = 0; j < sf.n; ++j) {
        EXPECT_TRUE(near(point.x[j], ex.check.x[j])) << seed << " x" << j;
        EXPECT_TRUE(near(point.d[j], ex.check.d[j])) << seed << " d" << j;
      }
      for (int i = 0; i < sf.m; ++i) EXPECT_TRUE(near(point.y[i], ex.check.y[i])) << seed << " y" << i;
      EXPECT_TRUE(near(point.objective, ex.check.objective)) << seed;
    }
    // A nonbasic column's cost moved to within rounding of where it would enter.
    for (int j = 0; j < n; ++j) {
      if (std::find(basis.basic.begin(), basis.basic.end(), j) != basis.basic.end()) continue;
      StandardForm thin = sf;
      thin.rationals.reset();
      const double edge = mpq_class(DecimalOf(sf.c[j]) - ex.check.d[j]).get_d();
      for (double cj : {edge, std::nextafter(edge, HUGE_VAL), std::nextafter(edge, -HUGE_VAL)}) {
        thin.c[j] = cj;
        if (ProvesOptimalByBounds(thin, basis)) {
          EXPECT_TRUE(CheckBasis(thin, basis).Optimal()) << seed << " column " << j;
        }
      }
      break;
    }
  }
  EXPECT_GE(optima, 40);
  EXPECT_GE(proved, optima * 9 / 10);
  EXPECT_GE(handed, proved * 9 / 10);
}

} // namespace
} // namespace quon::exact
