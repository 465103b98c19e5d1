#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "linear/exact/exact_basis.h"
#include "linear/exact/lifted_solve.h"

namespace quon::exact {
namespace {

using Matrix = std::vector<std::vector<mpq_class>>;

// The reference: Gaussian elimination in rationals on B v = r; empty where B is singular.
std::vector<mpq_class> Eliminate(Matrix a, std::vector<mpq_class> r) {
  const std::size_t m = r.size();
  for (std::size_t k = 0; k < m; ++k) {
    std::size_t p = k;
    while (p < m && a[p][k] == 0) ++p;
    if (p == m) return {};
    std::swap(a[k], a[p]);
    std::swap(r[k], r[p]);
    for (std::size_t i = k + 1; i < m; ++i) {
      if (a[i][k] == 0) continue;
      const mpq_class l = a[i][k] / a[k][k];
      for (std::size_t j = k; j < m; ++j) a[i][j] -= l * a[k][j];
      r[i] -= l * r[k];
    }
  }
  std::vector<mpq_class> v(m);
  for (std::size_t i = m; i-- > 0;) {
    mpq_class s = r[i];
    for (std::size_t j = i + 1; j < m; ++j) s -= a[i][j] * v[j];
    v[i] = s / a[i][i];
  }
  return v;
}

// Random bases of 1 to 100 rows: whole numbers, decimals near 1 and up to 1e6, some columns at
// an upper bound, rows whose determinant is a multiple of the primes the lifting works modulo,
// rows wider than one machine word once scaled, or than two, and dependent columns. The basic values and
// duals of CheckBasis must be the reference's: by elimination up to 24 rows, and beyond it by
// B x_B = r and y B = c_B multiplied out exactly (a unique solution where B is not singular).
TEST(LiftedSolve, BasisValuesAndDualsAreTheRationalEliminations) {
  const double primes[] = {1073741789.0, 1073741783.0, 1073741741.0, 1073741723.0};
  std::mt19937 rng(72);
  for (int trial = 0; trial < 90; ++trial) {
    const int kind = trial % 6; // 0 whole, 1 near 1, 2 up to 1e6, 3 singular mod p, 4 wide row, 5 dependent
    // (The last three go to the rational elimination, mostly: kept to 24 rows.)
    const int m = trial < 60 || kind >= 3 ? 1 + static_cast<int>(rng() % 24) : 25 + static_cast<int>(rng() % 76);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<double> a(static_cast<std::size_t>(m) * m), b(m), c(m), lo(m, 0), up(m, HUGE_VAL);
    for (double &v : a) {
      const double t = u(rng);
      v = kind == 1 ? std::round((1 + t / 8) * 1E4) / 1E4 : kind == 2 ? std::round(t * 1E8) / 100 : std::round(t * 9);
      if (kind != 1 && rng() % 4 == 0) v = 0;
    }
    for (int i = 0; i < m; ++i) {
      b[i] = std::round(u(rng) * 1E6) / 1000;
      c[i] = std::round(u(rng) * 1E5) / 100;
      up[i] = rng() % 3 == 0 ? std::round(std::fabs(u(rng)) * 1E4) / 100 : HUGE_VAL;
      if (kind == 3 && i < 4) // the determinant a multiple of one prime after another
        for (int j = 0; j < m; ++j) a[i * m + j] = std::round(u(rng) * 9) * primes[i];
    }
    if (kind == 4) a[0] = 123456789012.345, a[m > 1 ? 1 : 0] = trial % 12 == 4 ? 1E-10 : 1E-30;
    if (kind == 5 && m > 1) // the last column a sum of the first two
      for (int i = 0; i < m; ++i) a[i * m + m - 1] = a[i * m] + a[i * m + 1];
    const StandardForm sf = FromTypedRows(m, m, a, std::vector<char>(m, '<'), b, c, lo, up, false);
    // Most rows take their structural column; the others their slack (all structural where the
    // kind is about the structural part's determinant).
    Basis basis{{}, std::vector<AtBound>(sf.n, AtBound::Lower)};
    for (int i = 0; i < m; ++i) {
      const bool slack = kind < 3 && rng() % 4 == 0;
      basis.basic.push_back(slack ? m + i : i);
      if (slack && std::isfinite(up[i])) basis.nonbasic[i] = AtBound::Upper;
    }
    const BasisCheck check = CheckBasis(sf, basis);
    Matrix bm(m, std::vector<mpq_class>(m)), bt = bm;
    std::vector<mpq_class> r(m), cb(m);
    for (int i = 0; i < m; ++i) r[i] = DecimalOf(b[i]);
    for (int j = 0; j < sf.n; ++j) {
      const bool isBasic = std::find(basis.basic.begin(), basis.basic.end(), j) != basis.basic.end();
      if (isBasic || basis.nonbasic[j] != AtBound::Upper) continue;
      for (int i = 0; i < m; ++i) r[i] -= DecimalOf(sf.A(i, j)) * DecimalOf(sf.upper[j]);
    }
    for (int p = 0; p < m; ++p) {
      const int j = basis.basic[p];
      cb[p] = DecimalOf(sf.c[j]);
      for (int i = 0; i < m; ++i) bm[i][p] = bt[p][i] = DecimalOf(sf.A(i, j));
    }
    if (m <= 24) {
      const std::vector<mpq_class> ref = Eliminate(bm, r);
      ASSERT_EQ(check.singular, ref.empty()) << "trial " << trial;
      if (ref.empty()) continue;
      std::vector<mpq_class> xb(m);
      for (int p = 0; p < m; ++p) xb[p] = check.x[basis.basic[p]];
      EXPECT_EQ(xb, ref) << "trial " << trial;
      EXPECT_EQ(check.y, Eliminate(bt, cb)) << "trial " << trial;
      continue;
    }
    ASSERT_FALSE(check.singular) << "trial " << trial;
    for (int i = 0; i < m; ++i) {
      mpq_class row = 0, col = 0;
      for (int p = 0; p < m; ++p) {
        row += bm[i][p] * check.x[basis.basic[p]];
        col += bt[i][p] * check.y[p];
      }
      ASSERT_EQ(row, r[i]) << "trial " << trial << " row " << i;
      ASSERT_EQ(col, cb[i]) << "trial " << trial << " column " << i;
    }
  }
}

TEST(LiftedSolve, PrimesAreChangedWhereSingularAndEntriesMayTakeTwoWords) {
  const long primes[] = {1073741789, 1073741783, 1073741741, 1073741723};
  // det = 1073741789: singular modulo the first prime only, and solved modulo the next.
  LiftedSolver one;
  ASSERT_TRUE(one.Factor(2, {mpz_class(1073741789), 3, 0, 1}));
  std::vector<mpq_class> v;
  ASSERT_TRUE(one.Solve({mpz_class(3), mpz_class(1)}, false, v));
  EXPECT_EQ(v, (std::vector<mpq_class>{0, 1}));
  ASSERT_TRUE(one.Solve({mpz_class(1), mpz_class(0)}, true, v));
  EXPECT_EQ(v, (std::vector<mpq_class>{mpq_class(1, 1073741789), mpq_class(-3, 1073741789)}));
  // Entries of two machine words: [[2^70 + 1, 1], [3, 1]] v = (1, 0).
  LiftedSolver wide;
  const mpz_class big = (mpz_class(1) << 70) + 1;
  ASSERT_TRUE(wide.Factor(2, {big, 1, 3, 1}));
  ASSERT_TRUE(wide.Solve({mpz_class(1), mpz_class(0)}, false, v));
  EXPECT_EQ(v, (std::vector<mpq_class>{mpq_class(1, big - 3), mpq_class(-3, big - 3)}));
  LiftedSolver all;
  std::vector<mpz_class> diagonal(16, 0);
  for (int k = 0; k < 4; ++k) diagonal[k * 5] = primes[k];
  EXPECT_FALSE(all.Factor(4, diagonal));
}

} // namespace
} // namespace quon::exact
