#include "linear/exact/exact_basis.h"

#include "linear/exact/extended_simplex.h"
#include "linear/exact/lifted_solve.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace quon::exact {

double ToNearestDouble(const mpq_class &q) {
  const double d = q.get_d();
  if (!std::isfinite(d) || mpq_class(d) == q) return d;
  const double other = std::nextafter(d, mpq_class(d) < q ? HUGE_VAL : -HUGE_VAL);
  if (!std::isfinite(other)) return d;
  return abs(mpq_class(other) - q) < abs(mpq_class(d) - q) ? other : d;
}

mpq_class DecimalOf(double v) {
  if (!std::isfinite(v)) return mpq_class(0);
  // Whole numbers below 2^53 are their own decimal.
  if (std::fabs(v) < 9007199254740992.0 && v == std::trunc(v)) return mpq_class(v);
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific);
  *res.ptr = '\0';
  // d.ddde+xx: at most 17 significant digits, which a machine word holds.
  unsigned long digits = 0;
  int count = 0;
  const char *p = buf + (buf[0] == '-');
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p != '.') {
      digits = digits * 10 + static_cast<unsigned long>(*p - '0');
      ++count;
    }
  const long exponent = std::strtol(p + 1, nullptr, 10) - (count - 1);
  mpz_class num(digits), den(1);
  if (exponent >= 0) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    num *= power;
  } else {
    // 10^k = 2^k 5^k: the factors the digits share are taken out before the denominator is made.
    unsigned long twos = 0, fives = 0;
    const unsigned long k = static_cast<unsigned long>(-exponent);
    while (twos < k && digits % 2 == 0) digits /= 2, ++twos;
    while (fives < k && digits % 5 == 0) digits /= 5, ++fives;
    num = digits;
    mpz_ui_pow_ui(den.get_mpz_t(), 5, k - fives);
    den <<= static_cast<mp_bitcnt_t>(k - twos);
  }
  if (buf[0] == '-') num = -num;
  mpq_class q;
  mpq_set_num(q.get_mpq_t(), num.get_mpz_t());
  mpq_set_den(q.get_mpq_t(), den.get_mpz_t());
  return q;
}

// The data of a StandardForm as the decimals they were typed as, and the doubles they were
// converted from (to tell whether the form has changed since).
struct TypedRationals {
  int m = 0, n = 0;
  double infinity = HUGE_VAL;
  std::vector<double> a, b, c, lower, upper;
  // The nonzeros of A by column: rows and values of column j at colStart[j] .. colStart[j+1]-1.
  std::vector<int> colStart, row;
  std::vector<mpq_class> val;
  // Column j as whole numbers over one denominator: val[k] = whole[k] / colDen[j].
  std::vector<mpz_class> whole, colDen;
  std::vector<mpq_class> qb, qc, qlower, qupper; // a missing bound is 0
};

namespace {

bool SameData(const TypedRationals &t, const StandardForm &sf) {
  return t.m == sf.m && t.n == sf.n && t.infinity == sf.infinity && t.a == sf.a && t.b == sf.b && t.c == sf.c &&
         t.lower == sf.lower && t.upper == sf.upper;
}

// The programs read last: the checks of one action build their forms afresh from the same data
// (the final basis checked, then finished, then ranged), and each would read every decimal again.
constexpr std::size_t kRecentForms = 4;
thread_local std::vector<std::shared_ptr<const TypedRationals>> recentForms;

const TypedRationals &Typed(const StandardForm &sf) {
  const TypedRationals *t = sf.rationals.get();
  if (t && SameData(*t, sf)) return *t;
  for (const auto &recent : recentForms)
    if (SameData(*recent, sf)) {
      sf.rationals = recent;
      return *recent;
    }
  auto fresh = std::make_shared<TypedRationals>();
  TypedRationals &r = *fresh;
  r.m = sf.m;
  r.n = sf.n;
  r.infinity = sf.infinity;
  r.a = sf.a;
  r.b = sf.b;
  r.c = sf.c;
  r.lower = sf.lower;
  r.upper = sf.upper;
  // The same matrix under other costs or bounds (a first phase, a penalty) keeps its decimals.
  const TypedRationals *same = nullptr;
  for (const auto &recent : recentForms)
    if (recent->m == sf.m && recent->n == sf.n && recent->a == sf.a) same = recent.get();
  if (same) {
    r.colStart = same->colStart;
    r.row = same->row;
    r.val = same->val;
    r.whole = same->whole;
    r.colDen = same->colDen;
  } else {
    r.colStart.assign(static_cast<std::size_t>(sf.n) + 1, 0);
    const std::size_t nonzeros = static_cast<std::size_t>(
        std::count_if(sf.a.begin(), sf.a.end(), [](double v) { return v != 0; }));
    r.row.reserve(nonzeros);
    r.val.reserve(nonzeros);
    for (int j = 0; j < sf.n; ++j) {
      for (int i = 0; i < sf.m; ++i)
        if (sf.A(i, j) != 0) {
          r.row.push_back(i);
          r.val.push_back(DecimalOf(sf.A(i, j)));
        }
      r.colStart[static_cast<std::size_t>(j) + 1] = static_cast<int>(r.row.size());
    }
    r.whole.resize(r.val.size());
    r.colDen.assign(static_cast<std::size_t>(sf.n), mpz_class(1));
    for (int j = 0; j < sf.n; ++j) {
      mpz_class &den = r.colDen[static_cast<std::size_t>(j)];
      for (int k = r.colStart[j]; k < r.colStart[j + 1]; ++k)
        if (r.val[k].get_den() != 1) mpz_lcm(den.get_mpz_t(), den.get_mpz_t(), r.val[k].get_den_mpz_t());
      for (int k = r.colStart[j]; k < r.colStart[j + 1]; ++k) {
        if (den == 1) {
          r.whole[k] = r.val[k].get_num();
          continue;
        }
        mpz_divexact(r.whole[k].get_mpz_t(), den.get_mpz_t(), r.val[k].get_den_mpz_t());
        r.whole[k] *= r.val[k].get_num();
      }
    }
  }
  r.qb.resize(static_cast<std::size_t>(sf.m));
  for (int i = 0; i < sf.m; ++i) r.qb[i] = DecimalOf(sf.b[i]);
  r.qc.resize(static_cast<std::size_t>(sf.n));
  r.qlower.resize(static_cast<std::size_t>(sf.n));
  r.qupper.resize(static_cast<std::size_t>(sf.n));
  for (int j = 0; j < sf.n; ++j) {
    r.qc[j] = DecimalOf(sf.c[j]);
    if (sf.HasLower(j)) r.qlower[j] = DecimalOf(sf.lower[j]);
    if (sf.HasUpper(j)) r.qupper[j] = DecimalOf(sf.upper[j]);
  }
  sf.rationals = fresh;
  if (recentForms.size() >= kRecentForms) recentForms.erase(recentForms.begin());
  recentForms.push_back(fresh);
  return *fresh;
}

// Exact solves with an m x m basis matrix. Each row is scaled to whole numbers (the decimals
// times the least common multiple of their denominators, a power of ten) and the system solved
// by p-adic lifting (LiftedSolver), whose answers are the same rationals, proved by multiplying
// them out. Where that cannot be done (an entry too large for two machine words, or a matrix
// singular modulo every prime tried), by a rational LU decomposition: Gaussian elimination, each
// pivot the nonzero entry of least fill (Markowitz count), so that a basis made mostly of slack
// columns costs little more than its structural part; it also tells a singular matrix.
class RationalLU {
public:
  explicit RationalLU(int m, long long *work = nullptr, long long budget = 0)
      : m_(m), w_(static_cast<std::size_t>(m) * m), work_(work), budget_(budget) {}

  // Whether Factor stopped because the work allowed ran out (not because the basis is singular).
  bool OverBudget() const { return overBudget_; }
  // From now on the solves count their work too, and OverBudget tells when it passes the budget.
  void CountSolves() { countSolves_ = true; }

  mpq_class &At(int i, int j) { return w_[static_cast<std::size_t>(i) * m_ + j]; }

  bool Factor() {
    if (work_ && budget_ > 0 && *work_ > budget_) {
      overBudget_ = true;
      return false;
    }
    return FactorLifted() || FactorRational();
  }

  // Solves B v = r (r indexed by rows, v by basis positions).
  std::vector<mpq_class> Solve(std::vector<mpq_class> r) {
    if (lifted_) {
      // B v = r is (S B) v = S r for the row scales S; the right-hand side is brought to whole
      // numbers by the common denominator of its entries.
      for (int i = 0; i < m_; ++i)
        if (sgn(r[i]) != 0) r[i] *= rowScale_[i];
      std::vector<mpz_class> num;
      mpz_class den;
      const mpz_class rDen = WholeNumbers(r);
      if (SolveLifted(rhs_, false, num, den)) {
        // One reduction an entry, over both denominators at once.
        den *= rDen;
        std::vector<mpq_class> v(m_);
        for (int i = 0; i < m_; ++i)
          if (sgn(num[i]) != 0) {
            v[i] = mpq_class(num[i], den);
            v[i].canonicalize();
          }
        return v;
      }
      for (int i = 0; i < m_; ++i)
        if (sgn(r[i]) != 0) r[i] /= rowScale_[i];
    }
    return SolveRational(std::move(r));
  }

  // Solves B v = r as v = num / den, whole numbers over one denominator; false where the lifted
  // solve cannot (Solve then).
  bool SolveWhole(std::vector<mpq_class> r, std::vector<mpz_class> &num, mpz_class &den) {
    if (!lifted_) return false;
    for (int i = 0; i < m_; ++i)
      if (sgn(r[i]) != 0) r[i] *= rowScale_[i];
    const mpz_class rDen = WholeNumbers(r);
    const long long before = solver_.Work();
    const bool solved = solver_.Solve(rhs_, false, num, den);
    AddWork(solver_.Work() - before, true);
    if (!solved) return false;
    den *= rDen;
    return true;
  }

  // Solves y B = c as y = num / den, whole numbers over one denominator; false where the lifted
  // solve cannot (SolveTransposed then).
  bool SolveTransposedWhole(const std::vector<mpq_class> &c, std::vector<mpz_class> &num, mpz_class &den) {
    if (!lifted_) return false;
    const mpz_class cDen = WholeNumbers(c);
    const long long before = solver_.Work();
    const bool solved = solver_.Solve(rhs_, true, num, den);
    AddWork(solver_.Work() - before, true);
    if (!solved) return false;
    for (int i = 0; i < m_; ++i)
      if (sgn(num[i]) != 0) num[i] *= rowScale_[i];
    den *= cDen;
    return true;
  }

  // Solves y B = c (c indexed by basis positions, y by rows).
  std::vector<mpq_class> SolveTransposed(const std::vector<mpq_class> &c) {
    if (lifted_) {
      // y B = c is z (S B) = c with y = z S.
      std::vector<mpz_class> num;
      mpz_class den;
      const mpz_class cDen = WholeNumbers(c);
      if (SolveLifted(rhs_, true, num, den)) {
        den *= cDen;
        std::vector<mpq_class> z(m_);
        for (int i = 0; i < m_; ++i)
          if (sgn(num[i]) != 0) {
            z[i] = mpq_class(num[i] * rowScale_[i], den);
            z[i].canonicalize();
          }
        return z;
      }
    }
    return SolveTransposedRational(c);
  }

private:
  // Below this many rows the rational elimination is as quick.
  static constexpr int kLiftedRows = 6;

  bool FactorLifted() {
    lifted_ = false;
    if (m_ < kLiftedRows) return false;
    const std::size_t mm = static_cast<std::size_t>(m_);
    rowScale_.assign(mm, mpz_class(1));
    std::vector<mpz_class> a(mm * mm);
    for (int i = 0; i < m_; ++i) {
      mpz_class &scale = rowScale_[i];
      for (int j = 0; j < m_; ++j)
        if (sgn(At(i, j)) != 0) mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), At(i, j).get_den_mpz_t());
      for (int j = 0; j < m_; ++j) {
        const mpq_class &e = At(i, j);
        if (sgn(e) == 0) continue;
        mpz_class &v = a[i * mm + j];
        mpz_divexact(v.get_mpz_t(), scale.get_mpz_t(), e.get_den_mpz_t());
        v *= e.get_num();
      }
    }
    const long long before = solver_.Work();
    lifted_ = solver_.Factor(m_, a);
    AddWork(solver_.Work() - before, false);
    return lifted_;
  }

  // rhs_ = d r in whole numbers, d the least common multiple of the denominators of r.
  mpz_class WholeNumbers(const std::vector<mpq_class> &r) {
    mpz_class den = 1;
    for (const mpq_class &e : r)
      if (sgn(e) != 0 && e.get_den() != 1) mpz_lcm(den.get_mpz_t(), den.get_mpz_t(), e.get_den_mpz_t());
    rhs_.resize(r.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
      if (den == 1) {
        rhs_[i] = r[i].get_num();
        continue;
      }
      mpz_divexact(rhs_[i].get_mpz_t(), den.get_mpz_t(), r[i].get_den_mpz_t());
      rhs_[i] *= r[i].get_num();
    }
    return den;
  }

  // A lifted solve; where it fails (which a basis not singular modulo the prime does not do),
  // the rational factorisation is made for this solve and the next ones.
  bool SolveLifted(const std::vector<mpz_class> &r, bool transposed, std::vector<mpz_class> &num, mpz_class &den) {
    const long long before = solver_.Work();
    const bool solved = solver_.Solve(r, transposed, num, den);
    AddWork(solver_.Work() - before, true);
    if (solved) return true;
    lifted_ = false;
    budget_ = 0;
    FactorRational();
    return false;
  }

  void AddWork(long long w, bool solve) {
    if (!work_) return;
    *work_ += w;
    if (budget_ > 0 && *work_ > budget_ && (!solve || countSolves_)) overBudget_ = true;
  }

public:
  bool FactorRational() {
    std::vector<char> rowDone(m_, 0), colDone(m_, 0);
    std::vector<int> rowCount(m_), colCount(m_);
    for (int k = 0; k < m_; ++k) {
      std::fill(rowCount.begin(), rowCount.end(), 0);
      std::fill(colCount.begin(), colCount.end(), 0);
      for (int i = 0; i < m_; ++i) {
        if (rowDone[i]) continue;
        for (int j = 0; j < m_; ++j)
          if (!colDone[j] && sgn(At(i, j)) != 0) {
            ++rowCount[i];
            ++colCount[j];
          }
      }
      int pr = -1, pc = -1;
      long best = -1;
      for (int i = 0; i < m_ && best != 0; ++i) {
        if (rowDone[i]) continue;
        for (int j = 0; j < m_; ++j) {
          if (colDone[j] || sgn(At(i, j)) == 0) continue;
          const long cost = static_cast<long>(rowCount[i] - 1) * (colCount[j] - 1);
          if (best < 0 || cost < best) {
            best = cost;
            pr = i;
            pc = j;
            if (best == 0) break;
          }
        }
      }
      if (pr < 0) return false;
      pivotRow_.push_back(pr);
      pivotCol_.push_back(pc);
      rowDone[pr] = 1;
      colDone[pc] = 1;
      for (int i = 0; i < m_; ++i) {
        if (rowDone[i] || sgn(At(i, pc)) == 0) continue;
        mpq_class l = At(i, pc) / At(pr, pc);
        const long long lSize = Limbs(l);
        for (int j = 0; j < m_; ++j)
          if (!colDone[j] && sgn(At(pr, j)) != 0) {
            At(i, j) -= l * At(pr, j);
            if (work_) *work_ += lSize + Limbs(At(i, j));
          }
        if (work_ && budget_ > 0 && *work_ > budget_) {
          overBudget_ = true;
          return false;
        }
        At(i, pc) = 0;
        ops_.push_back({pr, i, std::move(l)});
      }
    }
    return true;
  }

  std::vector<mpq_class> SolveRational(std::vector<mpq_class> r) {
    for (const Op &op : ops_)
      if (sgn(r[op.pivotRow]) != 0) {
        r[op.row] -= op.l * r[op.pivotRow];
        Count(op.l, r[op.row]);
      }
    std::vector<mpq_class> v(m_);
    for (int k = m_ - 1; k >= 0; --k) {
      const int pr = pivotRow_[k], pc = pivotCol_[k];
      mpq_class s = r[pr];
      for (int j = 0; j < m_; ++j)
        if (j != pc && sgn(At(pr, j)) != 0 && sgn(v[j]) != 0) {
          s -= At(pr, j) * v[j];
          Count(v[j], s);
        }
      v[pc] = s / At(pr, pc);
    }
    return v;
  }

  std::vector<mpq_class> SolveTransposedRational(const std::vector<mpq_class> &c) {
    std::vector<mpq_class> z(m_);
    for (int k = 0; k < m_; ++k) {
      const int pr = pivotRow_[k], pc = pivotCol_[k];
      mpq_class s = c[pc];
      for (int q = 0; q < k; ++q) {
        const int i = pivotRow_[q];
        if (sgn(At(i, pc)) != 0 && sgn(z[i]) != 0) {
          s -= z[i] * At(i, pc);
          Count(z[i], s);
        }
      }
      z[pr] = s / At(pr, pc);
    }
    for (auto it = ops_.rbegin(); it != ops_.rend(); ++it)
      if (sgn(z[it->row]) != 0) {
        z[it->pivotRow] -= it->l * z[it->row];
        Count(it->l, z[it->pivotRow]);
      }
    return z;
  }

  // After a failed Factor: the rows and basis positions no pivot was found for.
  void Unpivoted(std::vector<int> &rows, std::vector<int> &positions) const {
    std::vector<char> r(m_, 0), c(m_, 0);
    for (int k : pivotRow_) r[k] = 1;
    for (int k : pivotCol_) c[k] = 1;
    for (int i = 0; i < m_; ++i) {
      if (!r[i]) rows.push_back(i);
      if (!c[i]) positions.push_back(i);
    }
  }

private:
  struct Op {
    int pivotRow, row;
    mpq_class l;
  };
  // The size of a rational in limbs: what the cost of arithmetic with it grows with.
  static long long Limbs(const mpq_class &q) {
    return static_cast<long long>(mpz_size(q.get_num_mpz_t()) + mpz_size(q.get_den_mpz_t()));
  }
  void Count(const mpq_class &a, const mpq_class &b) {
    if (!countSolves_ || !work_) return;
    *work_ += Limbs(a) + Limbs(b);
    if (budget_ > 0 && *work_ > budget_) overBudget_ = true;
  }
  int m_;
  std::vector<mpq_class> w_;
  LiftedSolver solver_;
  bool lifted_ = false;
  std::vector<mpz_class> rowScale_, rhs_;
  long long *work_ = nullptr;
  long long budget_ = 0;
  bool overBudget_ = false;
  bool countSolves_ = false;
  std::vector<int> pivotRow_, pivotCol_;
  std::vector<Op> ops_;
};

bool Factored(const StandardForm &sf, const TypedRationals &q, const Basis &basis, RationalLU &lu) {
  if (static_cast<int>(basis.basic.size()) != sf.m) return false;
  for (int r = 0; r < sf.m; ++r) {
    const int j = basis.basic[r];
    if (j < 0 || j >= sf.n) return false;
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k) lu.At(q.row[k], r) = q.val[k];
  }
  return lu.Factor();
}

mpq_class NonbasicValue(const StandardForm &sf, const TypedRationals &q, const Basis &basis, int j) {
  const AtBound at = static_cast<std::size_t>(j) < basis.nonbasic.size() ? basis.nonbasic[j] : AtBound::Lower;
  if (at == AtBound::Lower && sf.HasLower(j)) return q.qlower[j];
  if (at == AtBound::Upper && sf.HasUpper(j)) return q.qupper[j];
  return mpq_class(0);
}

// sum over rows of y_i A_ij.
mpq_class ColumnProduct(const TypedRationals &q, const std::vector<mpq_class> &y, int j) {
  mpq_class s = 0;
  for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k)
    if (sgn(y[q.row[k]]) != 0) s += y[q.row[k]] * q.val[k];
  return s;
}

// A x for the rational x, row by row.
std::vector<mpq_class> RowSums(const TypedRationals &q, const std::vector<mpq_class> &x) {
  std::vector<mpq_class> s(static_cast<std::size_t>(q.m));
  for (int j = 0; j < q.n; ++j) {
    if (sgn(x[j]) == 0) continue;
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k) s[q.row[k]] += q.val[k] * x[j];
  }
  return s;
}

} // namespace

void StandardForm::Resize(int rows, int cols) {
  m = rows;
  n = cols;
  a.assign(static_cast<std::size_t>(rows) * cols, 0.0);
  b.assign(rows, 0.0);
  c.assign(cols, 0.0);
  lower.assign(cols, 0.0);
  upper.assign(cols, HUGE_VAL);
}

std::vector<double> BasisCheck::XDouble() const {
  std::vector<double> out(x.size());
  for (std::size_t j = 0; j < x.size(); ++j) out[j] = x[j].get_d();
  return out;
}

namespace {

// CheckBasis on a factorisation the caller keeps, priced by `costs` (the program's, or the
// phase-1 costs of a basis outside its bounds) with the sense `maximize`.
bool Evaluate(const StandardForm &sf, const Basis &basis, RationalLU &lu, const std::vector<mpq_class> &costs,
              bool maximize, BasisCheck &out) {
  out = BasisCheck{};
  const TypedRationals &q = Typed(sf);
  if (!Factored(sf, q, basis, lu)) {
    out.singular = true;
    return false;
  }
  std::vector<char> isBasic(sf.n, 0);
  for (int j : basis.basic) isBasic[j] = 1;
  out.x.assign(sf.n, mpq_class(0));
  for (int j = 0; j < sf.n; ++j)
    if (!isBasic[j]) out.x[j] = NonbasicValue(sf, q, basis, j);
  std::vector<mpq_class> r = q.qb;
  for (int j = 0; j < sf.n; ++j) {
    if (isBasic[j] || sgn(out.x[j]) == 0) continue;
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k) r[q.row[k]] -= q.val[k] * out.x[j];
  }
  const std::vector<mpq_class> xb = lu.Solve(std::move(r));
  out.primalFeasible = true;
  for (int p = 0; p < sf.m; ++p) {
    const int j = basis.basic[p];
    out.x[j] = xb[p];
    if ((sf.HasLower(j) && xb[p] < q.qlower[j]) || (sf.HasUpper(j) && xb[p] > q.qupper[j])) {
      if (out.primalFeasible) out.infeasibleRow = p;
      out.primalFeasible = false;
    }
  }
  std::vector<mpq_class> cb(sf.m);
  for (int p = 0; p < sf.m; ++p) cb[p] = costs[basis.basic[p]];
  // The duals over one denominator price each column with one reduction instead of one a term.
  std::vector<mpz_class> yNum;
  mpz_class yDen;
  const bool whole = lu.SolveTransposedWhole(cb, yNum, yDen);
  if (whole) {
    out.y.assign(sf.m, mpq_class(0));
    for (int i = 0; i < sf.m; ++i)
      if (sgn(yNum[i]) != 0) {
        out.y[i] = mpq_class(yNum[i], yDen);
        out.y[i].canonicalize();
      }
  } else {
    out.y = lu.SolveTransposed(cb);
  }
  auto product = [&](int j) {
    if (!whole) return ColumnProduct(q, out.y, j);
    mpz_class sum = 0;
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k)
      if (sgn(yNum[q.row[k]]) != 0) mpz_addmul(sum.get_mpz_t(), yNum[q.row[k]].get_mpz_t(), q.whole[k].get_mpz_t());
    mpq_class p(sum, yDen * q.colDen[j]);
    p.canonicalize();
    return p;
  };
  out.d.assign(sf.n, mpq_class(0));
  out.dualFeasible = true;
  for (int j = 0; j < sf.n; ++j) {
    if (sgn(costs[j]) != 0) out.objective += costs[j] * out.x[j];
    if (isBasic[j]) continue;
    out.d[j] = costs[j] - product(j);
    const int s = sgn(out.d[j]) * (maximize ? -1 : 1);
    const bool canRise = !sf.HasUpper(j) || out.x[j] < q.qupper[j];
    const bool canFall = !sf.HasLower(j) || out.x[j] > q.qlower[j];
    if ((s < 0 && canRise) || (s > 0 && canFall)) {
      if (out.dualFeasible) out.improvingColumn = j;
      out.dualFeasible = false;
    }
  }
  return true;
}

const std::vector<mpq_class> &Costs(const StandardForm &sf) {
  return Typed(sf).qc;
}

} // namespace

BasisCheck CheckBasis(const StandardForm &sf, const Basis &basis, long long maxWork) {
  BasisCheck out;
  long long work = 0;
  RationalLU lu(sf.m, &work, maxWork);
  if (!Evaluate(sf, basis, lu, Costs(sf), sf.maximize, out) && lu.OverBudget()) {
    out.singular = false;
    out.outOfWork = true;
  }
  return out;
}

namespace {

// The work the extended-precision steps of one exact finish may do, in long-double multiply-adds
// (about 0.4 s on a desktop of today).
constexpr long long kExtendedWork = 300000000;

// Exact simplex steps from `basis` (SolveFromBasis without the extended-precision ones). Where
// `reach` is given and the first basis is not the end, it tells how many pivots away the end
// lies at least: steps that cannot get there within `maxWork`, each pivot a factorisation about
// as costly as the first, stop at once, out of work.
ExactSolve ExactSteps(const StandardForm &sf, Basis &basis, int maxPivots, long long maxWork,
                      const std::function<int()> &reach = nullptr) {
  ExactSolve res;
  basis.nonbasic.resize(sf.n, AtBound::Lower);
  const TypedRationals &q = Typed(sf);
  const std::vector<mpq_class> &costs = q.qc;
  bool repaired = false;
  // The first factorisation is given half the work allowed: one that takes more (a rational
  // elimination telling a singular basis) leaves too little for a second pivot.
  bool probing = reach && maxWork > 1;
  for (;;) {
    RationalLU lu(sf.m, &res.work, probing ? maxWork / 2 : maxWork);
    const bool evaluated = Evaluate(sf, basis, lu, costs, sf.maximize, res.check);
    if (!evaluated && probing && lu.OverBudget() && reach() <= 1) {
      // The end is a pivot away at most: the steps take it with all the work allowed, counted
      // from here.
      probing = false;
      res.work = 0;
      continue;
    }
    probing = false;
    if (!evaluated) {
      if (lu.OverBudget()) {
        res.check.singular = false;
        res.outOfWork = true;
        return res;
      }
      // A singular basis gives each row left without a pivot its own unit column (a slack or an
      // artificial one) in place of a column that depends on the others, once.
      if (repaired || static_cast<int>(basis.basic.size()) != sf.m) return res;
      repaired = true;
      std::vector<int> rows, positions;
      lu.Unpivoted(rows, positions);
      std::vector<char> isBasic(sf.n, 0);
      for (int j : basis.basic) isBasic[j] = 1;
      for (std::size_t k = 0; k < rows.size() && k < positions.size(); ++k) {
        int unit = -1;
        for (int j = 0; j < sf.n && unit < 0; ++j) {
          if (isBasic[j] || sf.A(rows[k], j) == 0) continue;
          bool sole = true;
          for (int i = 0; i < sf.m && sole; ++i) sole = i == rows[k] || sf.A(i, j) == 0;
          if (sole) unit = j;
        }
        if (unit < 0) return res;
        const int out = basis.basic[positions[k]];
        basis.nonbasic[out] = sf.HasLower(out) || !sf.HasUpper(out) ? AtBound::Lower : AtBound::Upper;
        isBasic[out] = 0;
        isBasic[unit] = 1;
        basis.basic[positions[k]] = unit;
      }
      continue;
    }
    const bool phase1 = !res.check.primalFeasible;
    BasisCheck priced;
    const BasisCheck *pc = &res.check;
    std::vector<mpq_class> w;
    if (phase1) {
      // The sum of the distances of the basic values from the bounds they break, minimised.
      w.assign(sf.n, mpq_class(0));
      for (int j : basis.basic) {
        const mpq_class &x = res.check.x[j];
        if (sf.HasLower(j) && x < q.qlower[j]) w[j] = -1;
        else if (sf.HasUpper(j) && x > q.qupper[j]) w[j] = 1;
      }
      RationalLU lu1(sf.m, &res.work, maxWork);
      if (!Evaluate(sf, basis, lu1, w, false, priced) && lu1.OverBudget()) {
        res.outOfWork = true;
        return res;
      }
      pc = &priced;
      if (priced.dualFeasible) {
        if (ProvesInfeasible(sf, priced.y)) {
          res.verdict = ExactVerdict::Infeasible;
          res.farkas = priced.y;
        }
        return res;
      }
    } else if (res.check.dualFeasible) {
      res.verdict = ExactVerdict::Optimal;
      return res;
    }
    if (res.pivots >= maxPivots) return res;
    // (The end lies at most m pivots away: below that the 64-bit steps need not be asked.)
    if (res.pivots == 0 && maxWork > 0 && reach && res.work * sf.m > maxWork && res.work * reach() > maxWork) {
      res.outOfWork = true;
      return res;
    }
    // The most improving column enters for the first half of the pivots allowed, then, so that
    // no degenerate stretch can cycle, the lowest improving one (Bland's rule); it moves the way
    // it improves.
    const bool maximize = phase1 ? false : sf.maximize;
    const bool bland = res.pivots >= maxPivots / 2;
    int e = -1;
    mpq_class bestScore;
    std::vector<char> isBasic(sf.n, 0);
    for (int j : basis.basic) isBasic[j] = 1;
    for (int j = 0; j < sf.n && !(bland && e >= 0); ++j) {
      if (isBasic[j]) continue;
      const int s = sgn(pc->d[j]) * (maximize ? -1 : 1);
      const bool canRise = !sf.HasUpper(j) || res.check.x[j] < q.qupper[j];
      const bool canFall = !sf.HasLower(j) || res.check.x[j] > q.qlower[j];
      if (!((s < 0 && canRise) || (s > 0 && canFall))) continue;
      if (e < 0 || abs(pc->d[j]) > bestScore) {
        e = j;
        bestScore = abs(pc->d[j]);
      }
    }
    if (e < 0) return res;
    const int dir = sgn(pc->d[e]) * (maximize ? -1 : 1) < 0 ? 1 : -1;
    std::vector<mpq_class> col(sf.m);
    for (int k = q.colStart[e]; k < q.colStart[e + 1]; ++k) col[q.row[k]] = q.val[k];
    const std::vector<mpq_class> alpha = lu.Solve(std::move(col));
    // The longest step that keeps every value within its bounds within them and brings no value
    // outside its bounds past the bound it breaks.
    bool bounded = false, flip = false;
    mpq_class best;
    int leaveRow = -1;
    AtBound leaveAt = AtBound::Lower;
    const mpq_class &xe = res.check.x[e];
    if (dir > 0 && sf.HasUpper(e)) {
      best = q.qupper[e] - xe;
      bounded = flip = true;
    } else if (dir < 0 && sf.HasLower(e)) {
      best = xe - q.qlower[e];
      bounded = flip = true;
    }
    for (int p = 0; p < sf.m; ++p) {
      const mpq_class dx = -dir * alpha[p];
      const int sd = sgn(dx);
      if (sd == 0) continue;
      const int j = basis.basic[p];
      const mpq_class &x = res.check.x[j];
      const bool below = sf.HasLower(j) && x < q.qlower[j];
      const bool above = sf.HasUpper(j) && x > q.qupper[j];
      mpq_class t;
      AtBound at;
      if (sd < 0 && !below && sf.HasLower(j)) {
        t = (x - q.qlower[j]) / -dx;
        at = AtBound::Lower;
      } else if (sd > 0 && !above && sf.HasUpper(j) && !below) {
        t = (q.qupper[j] - x) / dx;
        at = AtBound::Upper;
      } else if (sd > 0 && below) {
        t = (q.qlower[j] - x) / dx;
        at = AtBound::Lower;
      } else if (sd < 0 && above) {
        t = (x - q.qupper[j]) / -dx;
        at = AtBound::Upper;
      } else {
        continue;
      }
      const bool better = !bounded || t < best || (t == best && !flip && leaveRow >= 0 && j < basis.basic[leaveRow]);
      if (better) {
        best = t;
        bounded = true;
        flip = false;
        leaveRow = p;
        leaveAt = at;
      }
    }
    if (!bounded) {
      if (!phase1) {
        std::vector<mpq_class> dx(sf.n, mpq_class(0));
        dx[e] = dir;
        for (int p = 0; p < sf.m; ++p) dx[basis.basic[p]] = -dir * alpha[p];
        if (IsImprovingRay(sf, dx)) {
          res.verdict = ExactVerdict::Unbounded;
          res.ray = std::move(dx);
        }
      }
      return res;
    }
    ++res.pivots;
    if (flip) {
      basis.nonbasic[e] = dir > 0 ? AtBound::Upper : AtBound::Lower;
      continue;
    }
    const int leaving = basis.basic[leaveRow];
    basis.basic[leaveRow] = e;
    basis.nonbasic[leaving] = leaveAt;
  }
}

// The multipliers of the first phase's costs `outside` on `basis`, exact, when they prove the
// program infeasible.
bool FirstPhaseProvesInfeasible(const StandardForm &sf, const Basis &basis, const std::vector<double> &outside,
                                long long &work, long long maxWork, std::vector<mpq_class> &farkas) {
  RationalLU lu(sf.m, &work, maxWork);
  if (!Factored(sf, Typed(sf), basis, lu)) return false;
  std::vector<mpq_class> w(static_cast<std::size_t>(sf.m));
  for (int p = 0; p < sf.m; ++p) w[static_cast<std::size_t>(p)] = outside[static_cast<std::size_t>(basis.basic[p])];
  std::vector<mpq_class> y = lu.SolveTransposed(w);
  if (!ProvesInfeasible(sf, y)) return false;
  farkas = std::move(y);
  return true;
}

// Where the exact steps from an unbounded end of the extended-precision steps do not settle
// (they take other columns first): that end's own basis and ray, checked exactly, within
// `maxWork` more. `res` takes the verdict, the basis's check and the ray where they hold.
bool ProveExtendedRay(const StandardForm &sf, const Basis &basis, const ExtendedRay &ray, long long maxWork,
                      ExactSolve &res) {
  if (ray.column < 0 || ray.column >= sf.n) return false;
  BasisCheck check = CheckBasis(sf, basis, maxWork);
  if (check.singular || check.outOfWork || !check.primalFeasible) return false;
  std::vector<mpq_class> dx = BasisRay(sf, basis, ray.column, ray.direction);
  if (!IsImprovingRay(sf, dx)) return false;
  res.verdict = ExactVerdict::Unbounded;
  res.check = std::move(check);
  res.ray = std::move(dx);
  res.outOfWork = false;
  return true;
}

// The basic columns of `to` that are not basic in `from`: at least the pivots any simplex takes
// from one basis to the other.
int BasisDistance(const Basis &from, const Basis &to, int n) {
  std::vector<char> isBasic(static_cast<std::size_t>(n), 0);
  for (int j : from.basic) isBasic[static_cast<std::size_t>(j)] = 1;
  int moved = 0;
  for (int j : to.basic) moved += !isBasic[static_cast<std::size_t>(j)];
  return moved;
}

} // namespace

bool FirstPhaseProvesInfeasible(const StandardForm &sf, const Basis &basis, long long maxWork,
                                const std::vector<double> *outside) {
  if (static_cast<int>(basis.basic.size()) != sf.m) return false;
  for (int j : basis.basic)
    if (j < 0 || j >= sf.n) return false;
  const TypedRationals &q = Typed(sf);
  // The costs the caller read from values in double precision first: any multipliers that the
  // exact check accepts are a proof, and these mostly are the exact ones. They are solved for
  // by lifting on the basis columns as whole numbers (each column times its common
  // denominator, W = B D): y B = w is y W = w D, with no fraction on the way.
  std::vector<mpq_class> guess;
  bool guessTried = false;
  if (outside && static_cast<int>(outside->size()) == sf.n) {
    const std::size_t m = static_cast<std::size_t>(sf.m);
    guess.assign(m, mpq_class(0));
    std::vector<mpz_class> rhs(m);
    bool any = false;
    for (std::size_t p = 0; p < m; ++p) {
      const int j = basis.basic[p];
      const double c = (*outside)[static_cast<std::size_t>(j)];
      if (c == 0) continue;
      guess[p] = c > 0 ? 1 : -1;
      rhs[p] = c > 0 ? q.colDen[static_cast<std::size_t>(j)] : mpz_class(-q.colDen[static_cast<std::size_t>(j)]);
      any = true;
    }
    LiftedSolver lifted;
    std::vector<mpz_class> whole(m * m), num;
    mpz_class den;
    for (std::size_t p = 0; p < m; ++p) {
      const int j = basis.basic[p];
      for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k) whole[static_cast<std::size_t>(q.row[k]) * m + p] = q.whole[k];
    }
    if (any && lifted.Factor(sf.m, whole) && lifted.Solve(rhs, true, num, den)) {
      guessTried = true;
      if (ProvesInfeasible(sf, std::vector<mpq_class>(num.begin(), num.end()))) return true;
    }
  }
  long long work = 0;
  RationalLU lu(sf.m, &work, maxWork);
  if (!Factored(sf, q, basis, lu)) return false;
  auto proves = [&](const std::vector<mpq_class> &w) {
    const std::vector<mpq_class> y = lu.SolveTransposed(w);
    return !lu.OverBudget() && ProvesInfeasible(sf, y);
  };
  if (!guessTried && !guess.empty() && proves(guess)) return true;
  // The basic values exactly, from the nonbasic ones at their bounds.
  std::vector<char> isBasic(static_cast<std::size_t>(sf.n), 0);
  for (int j : basis.basic) isBasic[static_cast<std::size_t>(j)] = 1;
  std::vector<mpq_class> r = q.qb;
  for (int j = 0; j < sf.n; ++j) {
    if (isBasic[static_cast<std::size_t>(j)]) continue;
    const mpq_class v = NonbasicValue(sf, q, basis, j);
    if (sgn(v) == 0) continue;
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k) r[q.row[k]] -= q.val[k] * v;
  }
  const std::vector<mpq_class> xb = lu.Solve(std::move(r));
  if (lu.OverBudget()) return false;
  std::vector<mpq_class> w(static_cast<std::size_t>(sf.m));
  bool any = false;
  for (int p = 0; p < sf.m; ++p) {
    const int j = basis.basic[static_cast<std::size_t>(p)];
    if (sf.HasLower(j) && xb[p] < q.qlower[j]) w[p] = -1;
    else if (sf.HasUpper(j) && xb[p] > q.qupper[j]) w[p] = 1;
    any = any || sgn(w[p]) != 0;
  }
  return any && w != guess && proves(w);
}

ExactSolve SolveFromBasis(const StandardForm &sf, Basis &basis, int maxPivots, long long maxWork) {
  const Basis given = basis;
  long long extendedWork = kExtendedWork;
  Basis longEnd = given;
  std::vector<double> longOutside;
  ExtendedRay longRay;
  ExtendedEnd longEndKind = ExtendedEnd::Stopped;
  bool longDone = false;
  // The 64-bit steps, once.
  auto runLong = [&] {
    if (!longDone)
      longEndKind = ExtendedSimplex(sf, longEnd, ExtendedPrecision::Long, extendedWork, &longOutside, &longRay);
    longDone = true;
  };
  // Exact steps from the basis as it is first, for a tenth of the work allowed: an optimum whose
  // check in double precision was not decisive is mostly proven so, in few steps or none, at the
  // basis they have always reached. Where the basis is not the end, the 64-bit steps tell how
  // far the end lies: exact pivots, each a rational factorisation, that would spend that tenth
  // before getting there are not taken.
  const std::function<int()> reach = [&] {
    runLong();
    return longEndKind == ExtendedEnd::Stopped ? 0 : BasisDistance(given, longEnd, sf.n);
  };
  ExactSolve res = ExactSteps(sf, basis, maxPivots, maxWork > 0 ? maxWork / 10 : 0, reach);
  if (res.verdict != ExactVerdict::Unproven) return res;
  basis = given;
  long long work = res.work;
  // Then steps in extended precision, 64-bit significands and, where those cannot settle, 113-bit
  // ones: their last basis is usually the one to prove, which exact steps then do at the cost of
  // one rational factorisation instead of one per pivot.
  for (const ExtendedPrecision precision : {ExtendedPrecision::Long, ExtendedPrecision::Quad}) {
    std::vector<double> outside;
    ExtendedRay ray;
    ExtendedEnd end;
    if (precision == ExtendedPrecision::Long) {
      runLong();
      basis = longEnd;
      outside = std::move(longOutside);
      ray = longRay;
      end = longEndKind;
    } else {
      end = ExtendedSimplex(sf, basis, precision, extendedWork, &outside, &ray);
    }
    const Basis reached = basis;
    if (end == ExtendedEnd::Stopped && precision == ExtendedPrecision::Long) continue;
    if (end == ExtendedEnd::Infeasible) {
      std::vector<mpq_class> farkas;
      if (FirstPhaseProvesInfeasible(sf, basis, outside, work, maxWork, farkas)) {
        res = ExactSolve{};
        res.verdict = ExactVerdict::Infeasible;
        res.farkas = std::move(farkas);
        res.work = work;
        return res;
      }
    }
    if (maxWork > 0 && work >= maxWork) {
      res.outOfWork = true;
      res.work = work;
      return res;
    }
    res = ExactSteps(sf, basis, maxPivots, maxWork > 0 ? maxWork - work : 0);
    work += res.work;
    res.work = work;
    if (res.verdict == ExactVerdict::Unproven && end == ExtendedEnd::Unbounded &&
        ProveExtendedRay(sf, reached, ray, maxWork > 0 ? maxWork / 4 : 0, res)) {
      basis = reached;
      return res;
    }
    if (res.verdict != ExactVerdict::Unproven || res.outOfWork) return res;
  }
  return res;
}

ExactSolve SolvePenaltyFirst(const StandardForm &sf, const std::vector<char> &penalty, Basis &basis, int maxPivots,
                             long long maxWork) {
  ExactSolve res;
  // The penalty's part of the objective: each penalised column costs the sign of its cost.
  StandardForm stage = sf;
  for (int j = 0; j < sf.n; ++j)
    stage.c[j] = j < static_cast<int>(penalty.size()) && penalty[j] ? (sf.c[j] > 0) - (sf.c[j] < 0) : 0.0;
  ExactSolve first = SolveFromBasis(stage, basis, maxPivots, maxWork);
  long long work = first.work;
  if (first.verdict == ExactVerdict::Infeasible) return first; // the same rows and bounds
  if (first.verdict != ExactVerdict::Optimal || (maxWork > 0 && work >= maxWork)) {
    res.work = work;
    res.outOfWork = maxWork > 0 && work >= maxWork;
    return res;
  }
  // The rest over the optimal faces of the penalty's part: a nonbasic column whose move would
  // change that part is held where it stands. A pivot on a column whose penalty reduced cost is
  // 0 leaves every penalty reduced cost as it is, so the basis reached stays optimal for it.
  for (int j = 0; j < sf.n; ++j) {
    const bool penalised = j < static_cast<int>(penalty.size()) && penalty[j];
    stage.c[j] = penalised ? 0.0 : sf.c[j];
    if (sgn(first.check.d[j]) == 0) continue;
    const AtBound at = basis.nonbasic[j];
    const double value = at == AtBound::Lower && sf.HasLower(j)   ? sf.lower[j]
                         : at == AtBound::Upper && sf.HasUpper(j) ? sf.upper[j]
                                                                  : 0.0;
    stage.lower[j] = stage.upper[j] = value;
  }
  ExactSolve second = SolveFromBasis(stage, basis, maxPivots, maxWork > 0 ? maxWork - work : 0);
  work += second.work;
  res.work = work;
  const bool improving = second.verdict == ExactVerdict::Unbounded && IsImprovingRay(sf, second.ray);
  if (second.verdict != ExactVerdict::Optimal && !improving) {
    res.outOfWork = second.outOfWork;
    return res;
  }
  // The basis as the program itself prices it: optimal unless the penalty is too small beside
  // the rest for some column. (One factorisation more, whatever the steps have used.)
  res.check = CheckBasis(sf, basis, maxWork > 0 ? std::max(maxWork - work, maxWork / 4) : 0);
  res.pivots = first.pivots + second.pivots;
  if (res.check.outOfWork) {
    res.outOfWork = true;
    return res;
  }
  if (improving && res.check.primalFeasible) {
    res.verdict = ExactVerdict::Unbounded;
    res.ray = std::move(second.ray);
  } else if (second.verdict == ExactVerdict::Optimal && res.check.Optimal()) {
    res.verdict = ExactVerdict::Optimal;
  }
  return res;
}

namespace {

// LU with partial pivoting of a basis matrix in double precision, and solves with it refined
// once on residuals summed in long double.
class DoubleLU {
public:
  bool Factor(const StandardForm &sf, const Basis &basis) {
    m_ = sf.m;
    const std::size_t mm = static_cast<std::size_t>(m_);
    if (static_cast<int>(basis.basic.size()) != m_) return false;
    lu_.assign(mm * mm, 0.0);
    std::vector<char> isBasic(sf.n, 0);
    for (int r = 0; r < m_; ++r) {
      const int j = basis.basic[r];
      if (j < 0 || j >= sf.n || isBasic[j]) return false;
      isBasic[j] = 1;
      for (int i = 0; i < m_; ++i) lu_[i * mm + r] = sf.A(i, j);
    }
    std::vector<double> colMax(mm, 0.0);
    for (int i = 0; i < m_; ++i)
      for (int k = 0; k < m_; ++k) colMax[k] = std::max(colMax[k], std::fabs(lu_[i * mm + k]));
    perm_.resize(mm);
    for (int i = 0; i < m_; ++i) perm_[i] = i;
    for (int k = 0; k < m_; ++k) {
      int p = k;
      for (int i = k + 1; i < m_; ++i)
        if (std::fabs(lu_[i * mm + k]) > std::fabs(lu_[p * mm + k])) p = i;
      if (!(std::fabs(lu_[p * mm + k]) > 1E-13 * colMax[k])) return false;
      if (p != k) {
        for (int j = 0; j < m_; ++j) std::swap(lu_[k * mm + j], lu_[p * mm + j]);
        std::swap(perm_[k], perm_[p]);
      }
      const double piv = lu_[k * mm + k];
      for (int i = k + 1; i < m_; ++i) {
        double &l = lu_[i * mm + k];
        if (l == 0) continue;
        l /= piv;
        for (int j = k + 1; j < m_; ++j) lu_[i * mm + j] -= l * lu_[k * mm + j];
      }
    }
    return true;
  }
  std::vector<double> Solve(const std::vector<long double> &r) const {
    const std::size_t mm = static_cast<std::size_t>(m_);
    std::vector<double> v(mm);
    for (int i = 0; i < m_; ++i) {
      double s = static_cast<double>(r[perm_[i]]);
      for (int j = 0; j < i; ++j) s -= lu_[i * mm + j] * v[j];
      v[i] = s;
    }
    for (int i = m_ - 1; i >= 0; --i) {
      double s = v[i];
      for (int j = i + 1; j < m_; ++j) s -= lu_[i * mm + j] * v[j];
      v[i] = s / lu_[i * mm + i];
    }
    return v;
  }
  std::vector<double> SolveTransposed(const std::vector<long double> &c) const {
    const std::size_t mm = static_cast<std::size_t>(m_);
    std::vector<double> t(mm), w(mm);
    for (int i = 0; i < m_; ++i) {
      double s = static_cast<double>(c[i]);
      for (int j = 0; j < i; ++j) s -= lu_[j * mm + i] * t[j];
      t[i] = s / lu_[i * mm + i];
    }
    for (int i = m_ - 1; i >= 0; --i) {
      double s = t[i];
      for (int j = i + 1; j < m_; ++j) s -= lu_[j * mm + i] * t[j];
      t[i] = s;
    }
    for (int i = 0; i < m_; ++i) w[perm_[i]] = t[i];
    return w;
  }

private:
  int m_ = 0;
  std::vector<double> lu_;
  std::vector<int> perm_;
};

// Every column's value: nonbasic ones at their bounds, basic ones solved and refined once.
std::vector<double> DoubleValues(const StandardForm &sf, const Basis &basis, const DoubleLU &lu) {
  std::vector<char> isBasic(sf.n, 0);
  for (int j : basis.basic) isBasic[j] = 1;
  std::vector<double> x(sf.n, 0.0);
  for (int j = 0; j < sf.n; ++j)
    if (!isBasic[j]) {
      const AtBound at = static_cast<std::size_t>(j) < basis.nonbasic.size() ? basis.nonbasic[j] : AtBound::Lower;
      x[j] = at == AtBound::Lower && sf.HasLower(j) ? sf.lower[j] : at == AtBound::Upper && sf.HasUpper(j) ? sf.upper[j] : 0.0;
    }
  std::vector<long double> res(sf.m);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < sf.m; ++i) {
      long double s = sf.b[i];
      for (int j = 0; j < sf.n; ++j)
        if (sf.A(i, j) != 0 && x[j] != 0) s -= static_cast<long double>(sf.A(i, j)) * x[j];
      res[i] = s;
    }
    const std::vector<double> dx = lu.Solve(res);
    for (int r = 0; r < sf.m; ++r) x[basis.basic[r]] += dx[r];
  }
  return x;
}

// y with y B = costs of the basic columns, refined once.
std::vector<double> DoubleDuals(const StandardForm &sf, const Basis &basis, const DoubleLU &lu,
                                const std::vector<double> &costs) {
  std::vector<double> y(sf.m, 0.0);
  std::vector<long double> res(sf.m);
  for (int pass = 0; pass < 2; ++pass) {
    for (int r = 0; r < sf.m; ++r) {
      const int j = basis.basic[r];
      long double s = costs[j];
      for (int i = 0; i < sf.m; ++i) s -= static_cast<long double>(y[i]) * sf.A(i, j);
      res[r] = s;
    }
    const std::vector<double> dy = lu.SolveTransposed(res);
    for (int i = 0; i < sf.m; ++i) y[i] += dy[i];
  }
  return y;
}

} // namespace

std::vector<double> InfeasibilityMultipliers(const StandardForm &sf, const Basis &basis) {
  DoubleLU lu;
  if (!lu.Factor(sf, basis)) return {};
  const std::vector<double> x = DoubleValues(sf, basis, lu);
  std::vector<double> w(sf.n, 0.0);
  double scale = 1;
  for (double v : x) scale = std::max(scale, std::fabs(v));
  for (int j : basis.basic) {
    const double tol = 1E-11 * scale;
    if (sf.HasLower(j) && x[j] < sf.lower[j] - tol) w[j] = -1;
    else if (sf.HasUpper(j) && x[j] > sf.upper[j] + tol) w[j] = 1;
  }
  return DoubleDuals(sf, basis, lu, w);
}

std::vector<double> BasisRowMultipliers(const StandardForm &sf, const Basis &basis, int row) {
  DoubleLU lu;
  if (row < 0 || row >= sf.m || !lu.Factor(sf, basis)) return {};
  std::vector<long double> e(sf.m, 0.0L);
  e[row] = 1;
  return lu.SolveTransposed(e);
}

InfeasibilityCandidates CandidateMultipliers(const StandardForm &sf, const Basis &basis, int most) {
  InfeasibilityCandidates out;
  DoubleLU lu;
  if (!lu.Factor(sf, basis)) return out;
  const std::vector<double> x = DoubleValues(sf, basis, lu);
  double scale = 1;
  for (double v : x) scale = std::max(scale, std::fabs(v));
  const double tol = 1E-11 * scale;
  std::vector<double> w(sf.n, 0.0);
  for (int r = 0; r < sf.m; ++r) {
    const int j = basis.basic[r];
    if (sf.HasLower(j) && x[j] < sf.lower[j] - tol) w[j] = -1;
    else if (sf.HasUpper(j) && x[j] > sf.upper[j] + tol) w[j] = 1;
    if (w[j] == 0 || static_cast<int>(out.rows.size()) >= most) continue;
    std::vector<long double> e(sf.m, 0.0L);
    e[r] = 1;
    out.rows.push_back(lu.SolveTransposed(e));
  }
  out.priced = DoubleDuals(sf, basis, lu, w);
  out.outside = std::move(w);
  return out;
}

std::vector<int> RowsOutsideBounds(const StandardForm &sf, const Basis &basis) {
  DoubleLU lu;
  if (!lu.Factor(sf, basis)) return {};
  const std::vector<double> x = DoubleValues(sf, basis, lu);
  double scale = 1;
  for (double v : x) scale = std::max(scale, std::fabs(v));
  std::vector<int> rows;
  for (int r = 0; r < sf.m; ++r) {
    const int j = basis.basic[r];
    const double tol = 1E-11 * scale;
    if ((sf.HasLower(j) && x[j] < sf.lower[j] - tol) || (sf.HasUpper(j) && x[j] > sf.upper[j] + tol)) rows.push_back(r);
  }
  return rows;
}

QuickCheck QuickCheckBasis(const StandardForm &sf, const Basis &basis, double tol) {
  QuickCheck q;
  const int m = sf.m, n = sf.n;
  DoubleLU lu;
  if (!lu.Factor(sf, basis)) {
    q.singular = true;
    return q;
  }
  std::vector<char> isBasic(n, 0);
  for (int j : basis.basic) isBasic[j] = 1;
  q.x = DoubleValues(sf, basis, lu);
  const std::vector<double> y = DoubleDuals(sf, basis, lu, sf.c);
  q.y = y;
  double xScale = 1, yScale = 0;
  for (double v : q.x) xScale = std::max(xScale, std::fabs(v));
  for (double v : y) yScale = std::max(yScale, std::fabs(v));
  for (int j = 0; j < n; ++j) q.objective += sf.c[j] * q.x[j];
  q.holds = true;
  // A value that is 0 in exact arithmetic comes out as rounding noise of the largest: the terms
  // of a row are judged beside that too.
  for (int i = 0; i < m && q.holds; ++i) {
    long double s = sf.b[i], size = std::fabs(sf.b[i]), rowMax = 0;
    for (int j = 0; j < n; ++j)
      if (sf.A(i, j) != 0) {
        const long double t = static_cast<long double>(sf.A(i, j)) * q.x[j];
        s -= t;
        size += std::fabs(t);
        rowMax = std::max(rowMax, static_cast<long double>(std::fabs(sf.A(i, j))));
      }
    if (std::fabs(s) > tol * (size + 1E-3L * xScale * rowMax)) q.holds = false;
  }
  for (int j = 0; j < n && q.holds; ++j) {
    const double slackTol = tol * std::max(xScale, std::fabs(q.x[j]));
    if ((sf.HasLower(j) && q.x[j] < sf.lower[j] - slackTol) || (sf.HasUpper(j) && q.x[j] > sf.upper[j] + slackTol))
      q.holds = false;
    if (isBasic[j] || !q.holds) continue;
    // A dual that is 0 in exact arithmetic comes out as rounding noise of the largest: the
    // terms of a reduced cost are judged beside that too.
    long double d = sf.c[j], size = std::fabs(sf.c[j]), colMax = 0;
    for (int i = 0; i < m; ++i)
      if (sf.A(i, j) != 0) {
        const long double t = static_cast<long double>(y[i]) * sf.A(i, j);
        d -= t;
        size += std::fabs(t);
        colMax = std::max(colMax, static_cast<long double>(std::fabs(sf.A(i, j))));
      }
    const double s = (sf.maximize ? -1.0 : 1.0) * static_cast<double>(d);
    const bool canRise = !sf.HasUpper(j) || q.x[j] < sf.upper[j];
    const bool canFall = !sf.HasLower(j) || q.x[j] > sf.lower[j];
    const double dTol = tol * static_cast<double>(size + 1E-3L * yScale * colMax) + 1E-300;
    if ((s < -dTol && canRise) || (s > dTol && canFall)) q.holds = false;
  }
  return q;
}

namespace {

// The exponent of the last bit of a nonzero double: v is a whole number times 2^LastBit(v).
long LastBit(double v) {
  int e = 0;
  std::frexp(v, &e);
  return e - 53L;
}

// z = v / 2^shift, a whole number where shift <= LastBit(v).
void WholeAt(mpz_class &z, double v, long shift) {
  if (v == 0) {
    z = 0;
    return;
  }
  int e = 0;
  const double f = std::frexp(v, &e);
  z = static_cast<long>(std::ldexp(f, 53));
  mpz_mul_2exp(z.get_mpz_t(), z.get_mpz_t(), static_cast<mp_bitcnt_t>(e - 53L - shift));
}

// num / den (den > 0) rounded to the nearest double, so exact where the quotient is a double;
// NaN below the normal range, where rounding is no longer relative, or beyond the largest double.
double RatioToDouble(const mpz_class &num, const mpz_class &den) {
  if (sgn(num) == 0) return 0;
  // A quotient of 56 or 57 bits, its last bit set where the division leaves a remainder: below
  // the rounding bit, so the conversion to double rounds it as the exact quotient.
  const long bits = static_cast<long>(mpz_sizeinbase(num.get_mpz_t(), 2)) - static_cast<long>(mpz_sizeinbase(den.get_mpz_t(), 2));
  if (bits < -1000 || bits > 1000) return std::nan("");
  const long shift = 56 - bits;
  mpz_class a = abs(num), d = den, quotient, rest;
  if (shift >= 0) mpz_mul_2exp(a.get_mpz_t(), a.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
  else mpz_mul_2exp(d.get_mpz_t(), d.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
  mpz_tdiv_qr(quotient.get_mpz_t(), rest.get_mpz_t(), a.get_mpz_t(), d.get_mpz_t());
  std::uint64_t q = mpz_get_ui(quotient.get_mpz_t());
  if (sgn(rest) != 0) q |= 1;
  const double v = std::ldexp(static_cast<double>(q), static_cast<int>(-shift));
  return sgn(num) < 0 ? -v : v;
}

// Values hi + lo of a few columns as whole numbers over one power of two, 2^shift. False where
// their exponents lie so far apart that the whole numbers would be huge (the caller then leaves
// the values to the exact check).
bool WholeValues(const std::vector<double> &hi, const std::vector<double> &lo, std::vector<mpz_class> &whole,
                 long &shift) {
  long least = LONG_MAX, most = LONG_MIN;
  for (const std::vector<double> *v : {&hi, &lo})
    for (double t : *v)
      if (t != 0) {
        if (!std::isfinite(t)) return false;
        least = std::min(least, LastBit(t));
        most = std::max(most, LastBit(t) + 53);
      }
  shift = least == LONG_MAX ? 0 : least;
  if (least != LONG_MAX && most - least > 2200) return false;
  whole.resize(hi.size());
  mpz_class t;
  for (std::size_t i = 0; i < hi.size(); ++i) {
    WholeAt(whole[i], hi[i], shift);
    WholeAt(t, lo[i], shift);
    whole[i] += t;
  }
  return true;
}

// q - acc * 2^shift / den rounded to the nearest double.
double Difference(const mpq_class &q, const mpz_class &acc, long shift, const mpz_class &den) {
  mpz_class num = q.get_num() * den, d = q.get_den() * den, t = acc * q.get_den();
  if (shift >= 0) mpz_mul_2exp(t.get_mpz_t(), t.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
  else {
    mpz_mul_2exp(num.get_mpz_t(), num.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
    mpz_mul_2exp(d.get_mpz_t(), d.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
  }
  num -= t;
  return RatioToDouble(num, d);
}

// b - A x on the decimals, each row rounded once: the nonbasic columns at their bounds, the
// basic one of position p at hi[p] + lo[p] (taken as the binary fractions they are).
bool ExactResidual(const StandardForm &sf, const TypedRationals &q, const Basis &basis,
                   const std::vector<double> &hi, const std::vector<double> &lo, std::vector<double> &r) {
  const int m = sf.m;
  std::vector<mpz_class> x;
  long shift = 0;
  if (!WholeValues(hi, lo, x, shift)) return false;
  mpz_class den = 1;
  for (int j : basis.basic) mpz_lcm(den.get_mpz_t(), den.get_mpz_t(), q.colDen[j].get_mpz_t());
  std::vector<mpz_class> acc(static_cast<std::size_t>(m));
  mpz_class y;
  for (int p = 0; p < m; ++p) {
    const int j = basis.basic[p];
    if (sgn(x[p]) == 0) continue;
    mpz_divexact(y.get_mpz_t(), den.get_mpz_t(), q.colDen[j].get_mpz_t());
    y *= x[p];
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k) mpz_addmul(acc[q.row[k]].get_mpz_t(), q.whole[k].get_mpz_t(), y.get_mpz_t());
  }
  std::vector<mpq_class> rhs(q.qb);
  std::vector<char> isBasic(static_cast<std::size_t>(sf.n), 0);
  for (int j : basis.basic) isBasic[j] = 1;
  for (int j = 0; j < sf.n; ++j) {
    if (isBasic[j]) continue;
    const mpq_class v = NonbasicValue(sf, q, basis, j);
    if (sgn(v) == 0) continue;
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k) rhs[q.row[k]] -= q.val[k] * v;
  }
  r.resize(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) {
    r[i] = Difference(rhs[i], acc[i], shift, den);
    if (!std::isfinite(r[i])) return false;
  }
  return true;
}

// c_j - y A_j on the decimals for each column of `cols`, y = hi + lo, each rounded once.
bool ExactPrices(const TypedRationals &q, const std::vector<int> &cols, const std::vector<double> &hi,
                 const std::vector<double> &lo, std::vector<double> &out) {
  std::vector<mpz_class> y;
  long shift = 0;
  if (!WholeValues(hi, lo, y, shift)) return false;
  out.resize(cols.size());
  mpz_class acc;
  for (std::size_t t = 0; t < cols.size(); ++t) {
    const int j = cols[t];
    acc = 0;
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k)
      if (sgn(y[q.row[k]]) != 0) mpz_addmul(acc.get_mpz_t(), q.whole[k].get_mpz_t(), y[q.row[k]].get_mpz_t());
    out[t] = Difference(q.qc[j], acc, shift, q.colDen[j]);
    if (!std::isfinite(out[t])) return false;
  }
  return true;
}

// c.x on the decimals, rounded once: the nonbasic columns at their bounds, the basic ones at
// hi + lo.
double ExactObjective(const StandardForm &sf, const TypedRationals &q, const Basis &basis,
                      const std::vector<double> &hi, const std::vector<double> &lo) {
  std::vector<mpz_class> x;
  long shift = 0;
  if (!WholeValues(hi, lo, x, shift)) return std::nan("");
  mpz_class den = 1, acc = 0, t;
  for (int j : basis.basic)
    if (sgn(q.qc[j]) != 0) mpz_lcm(den.get_mpz_t(), den.get_mpz_t(), q.qc[j].get_den_mpz_t());
  for (int p = 0; p < sf.m; ++p) {
    const int j = basis.basic[p];
    if (sgn(q.qc[j]) == 0 || sgn(x[p]) == 0) continue;
    mpz_divexact(t.get_mpz_t(), den.get_mpz_t(), q.qc[j].get_den_mpz_t());
    t *= q.qc[j].get_num();
    mpz_addmul(acc.get_mpz_t(), t.get_mpz_t(), x[p].get_mpz_t());
  }
  std::vector<char> isBasic(static_cast<std::size_t>(sf.n), 0);
  for (int j : basis.basic) isBasic[j] = 1;
  mpq_class rest = 0;
  for (int j = 0; j < sf.n; ++j)
    if (!isBasic[j] && sgn(q.qc[j]) != 0) rest += q.qc[j] * NonbasicValue(sf, q, basis, j);
  acc = -acc;
  return Difference(rest, acc, shift, den);
}

// hi + lo = a + b exactly, hi the sum rounded.
void TwoSum(double a, double b, double &hi, double &lo) {
  hi = a + b;
  const double bb = hi - a;
  lo = (a - (hi - bb)) + (b - bb);
}


// The values of a basis the bounds proved optimal, each within a part in 1E13 of its exact value
// on the decimals, into `point` (left as it is where that cannot be shown). The solves in double
// precision leave each value off by the basis's condition times a part in 1E16, since the data's
// doubles are not the typed decimals: too much for the smaller values. One step of refinement on
// residuals taken exactly on the decimals (whole numbers, no fractions to reduce) brings them to
// about the condition times a part in 1E30, kept as pairs of doubles, and the exact residual of
// the pair bounds what is left through the approximate inverse R and the bound of |I - R B|.
void RefinedValues(const StandardForm &sf, const Basis &basis, const std::vector<double> &inv,
                   const std::vector<double> &rowSum, const std::vector<double> &colSum, double alphaRow,
                   double alphaCol, const std::vector<double> &x0, const std::vector<double> &y0, BoundedPoint &point) {
  const int m = sf.m, n = sf.n;
  const std::size_t mm = static_cast<std::size_t>(m);
  constexpr double safety = 1 + 1E-9, part = 1E-13, rounded = 0x1p-49, u = 0x1p-53;
  const TypedRationals &q = Typed(sf);
  auto R = [&](int p, int i) { return inv[static_cast<std::size_t>(p) * mm + i]; };
  // The basic values: x0 refined once, then enclosed.
  std::vector<double> hi(mm), lo(mm, 0.0), r;
  for (int p = 0; p < m; ++p) hi[p] = x0[basis.basic[p]];
  if (!ExactResidual(sf, q, basis, hi, lo, r)) return;
  for (int p = 0; p < m; ++p) {
    long double t = 0;
    for (int i = 0; i < m; ++i) t += static_cast<long double>(R(p, i)) * r[i];
    TwoSum(hi[p], static_cast<double>(t), hi[p], lo[p]);
  }
  if (!ExactResidual(sf, q, basis, hi, lo, r)) return;
  std::vector<double> ex(mm);
  double largest = 0;
  for (int p = 0; p < m; ++p) {
    long double t = 0;
    for (int i = 0; i < m; ++i) t += std::fabs(static_cast<long double>(R(p, i))) * std::fabs(r[i]);
    ex[p] = static_cast<double>(t * (1 + rounded) * safety);
    largest = std::max(largest, ex[p]);
  }
  double whole = largest / (1 - alphaRow) * safety;
  for (int p = 0; p < m; ++p) {
    ex[p] = (ex[p] + rowSum[p] * whole) * safety;
    if (!((std::fabs(lo[p]) + ex[p]) * safety <= part * std::fabs(hi[p]))) return;
  }
  // The multipliers the same way. A row whose basic column is a cost-free column of that row
  // alone (its slack) has a multiplier of exactly 0.
  std::vector<char> forcedZero(mm, 0);
  for (int j : basis.basic)
    if (sgn(q.qc[j]) == 0 && q.colStart[j + 1] - q.colStart[j] == 1) forcedZero[q.row[q.colStart[j]]] = 1;
  std::vector<double> yhi(y0), ylo(mm, 0.0), s;
  for (int i = 0; i < m; ++i)
    if (forcedZero[i]) yhi[i] = 0;
  if (!ExactPrices(q, basis.basic, yhi, ylo, s)) return;
  for (int i = 0; i < m; ++i) {
    if (forcedZero[i]) continue;
    long double t = 0;
    for (int p = 0; p < m; ++p) t += static_cast<long double>(s[p]) * R(p, i);
    TwoSum(yhi[i], static_cast<double>(t), yhi[i], ylo[i]);
  }
  if (!ExactPrices(q, basis.basic, yhi, ylo, s)) return;
  std::vector<double> w(mm), ey(mm);
  largest = 0;
  for (int p = 0; p < m; ++p) {
    w[p] = std::fabs(s[p]) * (1 + rounded) * safety;
    largest = std::max(largest, w[p]);
  }
  whole = largest / (1 - alphaCol) * safety;
  for (int p = 0; p < m; ++p) w[p] = (w[p] + colSum[p] * whole) * safety;
  for (int i = 0; i < m; ++i) {
    long double t = 0;
    if (!forcedZero[i])
      for (int p = 0; p < m; ++p) t += static_cast<long double>(w[p]) * std::fabs(R(p, i));
    ey[i] = static_cast<double>(t * safety);
    if (forcedZero[i]) continue;
    if (!((std::fabs(ylo[i]) + ey[i]) * safety <= part * std::fabs(yhi[i]))) return;
  }
  // The reduced costs of the columns not basic, from the refined multipliers: what the
  // multipliers' enclosures leave of each bounds how far it may be from the exact one.
  std::vector<char> isBasic(static_cast<std::size_t>(n), 0);
  for (int j : basis.basic) isBasic[j] = 1;
  std::vector<int> others;
  for (int j = 0; j < n; ++j)
    if (!isBasic[j]) others.push_back(j);
  std::vector<double> d;
  if (!ExactPrices(q, others, yhi, ylo, d)) return;
  std::vector<double> dd(static_cast<std::size_t>(n), 0.0);
  for (std::size_t t = 0; t < others.size(); ++t) {
    const int j = others[t];
    long double drift = 0;
    for (int i = 0; i < m; ++i)
      if (const double a = sf.A(i, j); a != 0) drift += std::fabs(static_cast<long double>(a)) * ey[i];
    const double err = static_cast<double>((std::fabs(d[t]) * rounded + drift * (1 + 4 * u)) * safety);
    const bool fixed = sf.HasLower(j) && sf.HasUpper(j) && sf.lower[j] == sf.upper[j];
    if (!(fixed && j >= point.shown) && !(err <= part * std::fabs(d[t]))) return;
    dd[j] = d[t];
  }
  // The objective of the refined point; it may cancel, so its own bound decides.
  const double z = ExactObjective(sf, q, basis, hi, lo);
  long double zErr = std::fabs(z) * rounded;
  for (int p = 0; p < m; ++p)
    zErr += std::fabs(static_cast<long double>(sf.c[basis.basic[p]])) * (1 + 2 * u) * ex[p];
  if (!std::isfinite(z) || !(zErr * safety <= part * std::fabs(z) || (z == 0 && zErr == 0))) return;
  point.x = x0;
  for (int p = 0; p < m; ++p) point.x[basis.basic[p]] = hi[p];
  point.y = std::move(yhi);
  point.d = std::move(dd);
  point.objective = z;
}

} // namespace

bool ProvesOptimalByBounds(const StandardForm &sf, const Basis &basis, BoundedPoint *point) {
  if (point) {
    point->x.clear();
    point->y.clear();
    point->d.clear();
  }
  const int m = sf.m, n = sf.n;
  const std::size_t mm = static_cast<std::size_t>(m);
  DoubleLU lu;
  if (m < 1 || !lu.Factor(sf, basis)) return false;
  std::vector<char> isBasic(n, 0);
  for (int j : basis.basic) isBasic[j] = 1;
  // Below the normal range half a unit in the last place is no longer a part of the value.
  auto subnormal = [](double v) { return v != 0 && std::fabs(v) < 1E-290; };
  if (std::any_of(sf.a.begin(), sf.a.end(), subnormal) || std::any_of(sf.b.begin(), sf.b.end(), subnormal) ||
      std::any_of(sf.c.begin(), sf.c.end(), subnormal) || std::any_of(sf.lower.begin(), sf.lower.end(), subnormal) ||
      std::any_of(sf.upper.begin(), sf.upper.end(), subnormal))
    return false;
  // Each datum's decimal lies within half a unit in the last place of its double; the sums below
  // are in long double (64-bit mantissa), whose rounding `gamma` bounds with room to spare. Every
  // bound is a sum of magnitudes rounded a little, so it is taken `safety` larger.
  constexpr double u = 0x1p-53;
  const long double gamma = (n + m + 4) * 0x1p-63L * 2 + 4 * u;
  constexpr double safety = 1 + 1E-9;
  // R, the inverse in double (column p is the solve of e_p), by rows: R[i * m + p].
  std::vector<double> inv(mm * mm);
  for (int p = 0; p < m; ++p) {
    std::vector<long double> e(mm, 0.0L);
    e[static_cast<std::size_t>(p)] = 1;
    const std::vector<double> col = lu.Solve(e);
    for (int i = 0; i < m; ++i) inv[static_cast<std::size_t>(i) * mm + p] = col[static_cast<std::size_t>(i)];
  }
  // |I - R B| over every B within the data's rounding: entry (p, k) at most bound[p * m + k]. The
  // products are summed in double, rows of R times the basis as a dense matrix (loops the compiler
  // can vectorise); each sum of m products is within gammaM of the sum of their magnitudes, which
  // a second product of the magnitudes bounds.
  std::vector<double> basisA(mm * mm);
  for (int i = 0; i < m; ++i)
    for (int k = 0; k < m; ++k) basisA[static_cast<std::size_t>(i) * mm + k] = sf.A(i, basis.basic[static_cast<std::size_t>(k)]);
  const double gammaM = (m + 4) * u * 1.01;
  std::vector<double> bound(mm * mm);
  std::vector<double> prod(mm), size(mm);
  for (int p = 0; p < m; ++p) {
    std::fill(prod.begin(), prod.end(), 0.0);
    std::fill(size.begin(), size.end(), 0.0);
    const double *rowR = &inv[static_cast<std::size_t>(p) * mm];
    for (int i = 0; i < m; ++i) {
      const double rpi = rowR[i], apr = std::fabs(rpi);
      if (rpi == 0) continue;
      const double *rowA = &basisA[static_cast<std::size_t>(i) * mm];
      for (int k = 0; k < m; ++k) {
        prod[static_cast<std::size_t>(k)] += rpi * rowA[k];
        size[static_cast<std::size_t>(k)] += apr * std::fabs(rowA[k]);
      }
    }
    double *out = &bound[static_cast<std::size_t>(p) * mm];
    for (int k = 0; k < m; ++k) {
      const double e = (p == k ? 1.0 : 0.0) - prod[static_cast<std::size_t>(k)];
      out[k] = (std::fabs(e) * (1 + u) + (gammaM + u) * (1 + 2 * gammaM) * (size[static_cast<std::size_t>(k)] + 1)) * safety;
    }
  }
  std::vector<double> rowSum(mm, 0.0), colSum(mm, 0.0);
  for (int p = 0; p < m; ++p)
    for (int k = 0; k < m; ++k) {
      rowSum[static_cast<std::size_t>(p)] += bound[static_cast<std::size_t>(p) * mm + k];
      colSum[static_cast<std::size_t>(k)] += bound[static_cast<std::size_t>(p) * mm + k];
    }
  const double alphaRow = *std::max_element(rowSum.begin(), rowSum.end()) * safety;
  const double alphaCol = *std::max_element(colSum.begin(), colSum.end()) * safety;
  if (!(alphaRow < 0.5) || !(alphaCol < 0.5)) return false;

  // Primal: x* - x~ = d solves B* d = r*, the residual of x~, so |d| <= |R| |r*| + |I - R B*| |d|.
  const std::vector<double> x = DoubleValues(sf, basis, lu);
  std::vector<double> r(mm);
  for (int i = 0; i < m; ++i) {
    long double s = sf.b[i], sz = std::fabs(sf.b[i]);
    for (int j = 0; j < n; ++j)
      if (const double a = sf.A(i, j); a != 0 && x[j] != 0) {
        const long double t = static_cast<long double>(a) * x[j];
        s -= t;
        sz += std::fabs(t);
      }
    // A nonbasic value is a datum (a bound), a basic one a double taken as it is.
    r[static_cast<std::size_t>(i)] = static_cast<double>((std::fabs(s) + (gamma + 3 * u) * sz) * safety);
  }
  std::vector<double> dx(mm);
  {
    double largest = 0;
    for (int p = 0; p < m; ++p) {
      long double t = 0;
      for (int i = 0; i < m; ++i)
        t += std::fabs(inv[static_cast<std::size_t>(p) * mm + i]) * static_cast<long double>(r[static_cast<std::size_t>(i)]);
      dx[static_cast<std::size_t>(p)] = static_cast<double>(t * safety);
      largest = std::max(largest, dx[static_cast<std::size_t>(p)]);
    }
    const double whole = largest / (1 - alphaRow) * safety;
    for (int p = 0; p < m; ++p)
      dx[static_cast<std::size_t>(p)] = (dx[static_cast<std::size_t>(p)] + rowSum[static_cast<std::size_t>(p)] * whole) * safety;
  }
  // Every basic value strictly within its bounds, whatever the rounding: a degenerate one is
  // left to the exact check.
  for (int p = 0; p < m; ++p) {
    const int j = basis.basic[static_cast<std::size_t>(p)];
    const double v = x[j], w = dx[static_cast<std::size_t>(p)];
    if (!std::isfinite(v) || !std::isfinite(w)) return false;
    if (sf.HasLower(j)) {
      const double lo = sf.lower[j];
      if (!(v - w - lo > (2 * u) * (std::fabs(v) + std::fabs(lo) + w) * 2)) return false;
    }
    if (sf.HasUpper(j)) {
      const double hi = sf.upper[j];
      if (!(hi - (v + w) > (2 * u) * (std::fabs(v) + std::fabs(hi) + w) * 2)) return false;
    }
  }
  // Dual: y* - y~ = e solves e B* = s*, the residual of y~. With E = I - R B*, B*^-1 = (I - E)^-1 R,
  // so e = w R where w = s* + w E: |w| <= |s*| + |E|^T |w| and |e| <= |w| |R|.
  const std::vector<double> y = DoubleDuals(sf, basis, lu, sf.c);
  std::vector<double> w(mm);
  double largest = 0;
  for (int k = 0; k < m; ++k) {
    const int j = basis.basic[static_cast<std::size_t>(k)];
    long double t = sf.c[j], sz = std::fabs(sf.c[j]);
    for (int i = 0; i < m; ++i)
      if (const double a = sf.A(i, j); a != 0) {
        const long double term = static_cast<long double>(y[static_cast<std::size_t>(i)]) * a;
        t -= term;
        sz += std::fabs(term);
      }
    w[static_cast<std::size_t>(k)] = static_cast<double>((std::fabs(t) + (gamma + 3 * u) * sz) * safety);
    largest = std::max(largest, w[static_cast<std::size_t>(k)]);
  }
  const double whole = largest / (1 - alphaCol) * safety;
  for (int k = 0; k < m; ++k)
    w[static_cast<std::size_t>(k)] = (w[static_cast<std::size_t>(k)] + colSum[static_cast<std::size_t>(k)] * whole) * safety;
  std::vector<double> dy(mm);
  for (int i = 0; i < m; ++i) {
    long double t = 0;
    for (int p = 0; p < m; ++p)
      t += static_cast<long double>(w[static_cast<std::size_t>(p)]) * std::fabs(inv[static_cast<std::size_t>(p) * mm + i]);
    dy[static_cast<std::size_t>(i)] = static_cast<double>(t * safety);
  }
  // Every nonbasic column's reduced cost of the sign its bounds ask for, strictly.
  std::vector<double> dd(static_cast<std::size_t>(n), 0.0);
  bool dTight = true;
  for (int j = 0; j < n; ++j) {
    if (isBasic[j]) continue;
    const bool fixed = sf.HasLower(j) && sf.HasUpper(j) && sf.lower[j] == sf.upper[j];
    long double d = sf.c[j], sz = std::fabs(sf.c[j]), drift = 0;
    for (int i = 0; i < m; ++i)
      if (const double a = sf.A(i, j); a != 0) {
        const long double term = static_cast<long double>(y[static_cast<std::size_t>(i)]) * a;
        d -= term;
        sz += std::fabs(term);
        drift += std::fabs(static_cast<long double>(a)) * dy[static_cast<std::size_t>(i)];
      }
    const long double err = ((gamma + 3 * u) * sz + drift * (1 + 4 * u)) * safety;
    if (fixed) {
      // Any reduced cost keeps a fixed column where it is; it is shown all the same.
      dd[static_cast<std::size_t>(j)] = static_cast<double>(d);
      if (point && j < point->shown) dTight = dTight && err <= 1E-13L * std::fabs(d);
      continue;
    }
    const int sense = sf.maximize ? -1 : 1;
    const AtBound at = static_cast<std::size_t>(j) < basis.nonbasic.size() ? basis.nonbasic[j] : AtBound::Lower;
    const bool atLower = at == AtBound::Lower && sf.HasLower(j), atUpper = at == AtBound::Upper && sf.HasUpper(j);
    if (!std::isfinite(static_cast<double>(d)) || !std::isfinite(static_cast<double>(err))) return false;
    // At its lower bound a column may only rise: its reduced cost must favour staying (and the
    // other way round at the upper); a free column at 0 could move either way.
    if (atLower && !(sense * d > err)) return false;
    if (atUpper && !(sense * d < -err)) return false;
    if (!atLower && !atUpper) return false;
    dd[static_cast<std::size_t>(j)] = static_cast<double>(d);
    dTight = dTight && err <= 1E-13L * std::fabs(d);
  }
  // Where the double values are already proved that near, they are handed out as they are;
  // otherwise (any doubt) they are refined.
  const auto direct = [&]() {
    if (!dTight) return false;
    // A value is handed out only where its bound leaves its shown digits beyond doubt; a
    // multiplier of a row whose slack is basic is 0 exactly (that column's reduced cost is 0).
    constexpr double part = 1E-13;
    for (int p = 0; p < m; ++p) {
      const int j = basis.basic[static_cast<std::size_t>(p)];
      if (!(dx[static_cast<std::size_t>(p)] <= part * std::fabs(x[j]))) return false;
    }
    std::vector<double> yy = y;
    for (int i = 0; i < m; ++i) {
      const double e = dy[static_cast<std::size_t>(i)];
      if (e <= part * std::fabs(yy[static_cast<std::size_t>(i)])) continue;
      // A basic column of this row alone, with no cost, forces its multiplier to 0.
      bool slackBasic = false;
      for (int k = 0; k < m && !slackBasic; ++k) {
        const int j = basis.basic[static_cast<std::size_t>(k)];
        if (sf.c[j] != 0 || sf.A(i, j) == 0) continue;
        bool alone = true;
        for (int r = 0; r < m && alone; ++r) alone = r == i || sf.A(r, j) == 0;
        slackBasic = alone;
      }
      if (!slackBasic) return false;
      yy[static_cast<std::size_t>(i)] = 0;
    }
    // The objective may cancel: its own bound (the basic values' bounds, the data's rounding)
    // decides.
    long double z = 0, zErr = 0;
    for (int j = 0; j < n; ++j)
      if (sf.c[j] != 0 && x[j] != 0) {
        const long double t = static_cast<long double>(sf.c[j]) * x[j];
        z += t;
        zErr += std::fabs(t);
      }
    zErr *= gamma + 3 * u;
    for (int p = 0; p < m; ++p)
      zErr += std::fabs(static_cast<long double>(sf.c[basis.basic[static_cast<std::size_t>(p)]])) * (1 + 2 * u) *
              dx[static_cast<std::size_t>(p)];
    zErr *= safety;
    if (!(zErr <= part * std::fabs(z)) && z != 0) return false;
    if (z == 0 && zErr != 0) return false;
    point->objective = static_cast<double>(z);
    point->x = x;
    point->y = std::move(yy);
    point->d = std::move(dd);
    return true;
  };
  if (point && !direct()) RefinedValues(sf, basis, inv, rowSum, colSum, alphaRow, alphaCol, x, y, *point);
  return true;
}

namespace {

constexpr double kUnit = 0x1p-53;      // the relative rounding of one operation
constexpr double kTiny = 0x1p-1074;    // what an underflow may lose, each time
constexpr double kNormal = 0x1p-1022;  // below this a double's relative error is unbounded

// y A_j of every column of the program, exactly where it counts and cheaply where it does not:
// in double precision with a rigorous bound of the distance from the exact value (the data taken
// as the decimals they stand for, y as the rationals it holds), and in whole numbers (y over one
// common denominator, each column over its own) for the columns whose bound leaves the sign open.
struct ColumnProducts {
  // Per column: the double value, its error bound, and the exact sign.
  std::vector<double> s, e;
  std::vector<int> sign;
  // y_i = Y[i] / D, for the whole-number sums; made on the first column that needs them.
  std::vector<mpz_class> Y;
  mpz_class D;
  bool wholeMade = false;
};

void MakeWhole(const std::vector<mpq_class> &y, ColumnProducts &p) {
  p.D = 1;
  for (const mpq_class &v : y)
    if (v.get_den() != 1) mpz_lcm(p.D.get_mpz_t(), p.D.get_mpz_t(), v.get_den_mpz_t());
  p.Y.resize(y.size());
  for (std::size_t i = 0; i < y.size(); ++i) {
    mpz_divexact(p.Y[i].get_mpz_t(), p.D.get_mpz_t(), y[i].get_den_mpz_t());
    p.Y[i] *= y[i].get_num();
  }
  p.wholeMade = true;
}

// D colDen_j y A_j as a whole number.
mpz_class WholeProduct(const TypedRationals &q, const std::vector<mpq_class> &y, ColumnProducts &p, int j) {
  if (!p.wholeMade) MakeWhole(y, p);
  mpz_class sum = 0;
  for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k)
    if (sgn(p.Y[q.row[k]]) != 0) mpz_addmul(sum.get_mpz_t(), p.Y[q.row[k]].get_mpz_t(), q.whole[k].get_mpz_t());
  return sum;
}

// The exact sign of each column marked 2; a zero product is exactly zero, and the value of
// another stays within its bound.
void ResolveThin(const TypedRationals &q, const std::vector<mpq_class> &y, ColumnProducts &p) {
  for (std::size_t j = 0; j < p.sign.size(); ++j) {
    if (p.sign[j] != 2) continue;
    p.sign[j] = sgn(WholeProduct(q, y, p, static_cast<int>(j)));
    if (p.sign[j] == 0) p.s[j] = p.e[j] = 0;
  }
}

// yd is y times a power of two, each entry within 2^-51 of it relative, or NaN where that bound
// fails (below the normal range); a column's bound is then infinite.
// Where `thin` is false, a column whose sign the bound leaves open is marked 2, for
// ResolveThin.
ColumnProducts Products(const StandardForm &sf, const TypedRationals &q, const std::vector<mpq_class> &y,
                        const std::vector<double> &yd, bool thin = true) {
  ColumnProducts p;
  const std::size_t n = static_cast<std::size_t>(sf.n);
  p.s.assign(n, 0.0);
  p.e.assign(n, 0.0);
  p.sign.assign(n, 0);
  for (int j = 0; j < sf.n; ++j) {
    double s = 0, size = 0;
    int count = 0;
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k) {
      const double yi = yd[q.row[k]];
      if (yi == 0) continue;
      const double a = sf.a[static_cast<std::size_t>(q.row[k]) * n + j];
      if (std::fabs(a) < kNormal) size = HUGE_VAL; // a subnormal stands for its decimal loosely
      s += yi * a;
      size += std::fabs(yi * a);
      ++count;
    }
    // The decimal within 2^-53 of its double, y within 2^-51 of yd, each product and sum
    // rounded once: (count + 6) units of the terms' size, with room for the size's own rounding.
    const double e = 2 * (count + 8) * kUnit * size + (count + 1) * kTiny;
    p.s[j] = s;
    p.e[j] = e;
    if (count == 0) continue;
    if (std::isfinite(s) && std::isfinite(e) && std::fabs(s) > e) {
      p.sign[j] = s > 0 ? 1 : -1;
      continue;
    }
    p.sign[j] = 2;
  }
  if (thin) ResolveThin(q, y, p);
  return p;
}

// y rounded to doubles (each within 2^-51 of it, relative), all scaled by one power of two so
// that the largest is near 1 (the scale of a certificate is free, and whole numbers of a
// thousand digits overflow a double); NaN where the bound fails (an entry below the normal range
// beside the largest).
std::vector<double> Rounded(const std::vector<mpq_class> &y) {
  std::vector<double> yd(y.size(), 0.0);
  std::vector<long> exponent(y.size(), 0);
  long top = LONG_MIN;
  for (std::size_t i = 0; i < y.size(); ++i) {
    if (sgn(y[i]) == 0) continue;
    long en = 0, ed = 0;
    const double mn = mpz_get_d_2exp(&en, y[i].get_num_mpz_t());
    const double md = mpz_get_d_2exp(&ed, y[i].get_den_mpz_t());
    yd[i] = mn / md;
    exponent[i] = en - ed;
    top = std::max(top, exponent[i]);
  }
  for (std::size_t i = 0; i < y.size(); ++i) {
    if (yd[i] == 0) continue;
    const long shift = exponent[i] - top;
    const double v = shift < -1100 ? 0.0 : std::ldexp(yd[i], static_cast<int>(shift));
    yd[i] = std::fabs(v) < kNormal ? NAN : v;
  }
  return yd;
}

// Whether, with the column signs known, y b lies beyond the largest (side 0) or the smallest
// (side 1) y A x within the bounds: 1 proved, -1 refuted, 0 left to exact sums. Double precision
// with bounds of the error as in Products.
int SideByBounds(const StandardForm &sf, const std::vector<double> &yd,
                 const ColumnProducts &p, int side) {
  double yb = 0, ybSize = 0;
  for (int i = 0; i < sf.m; ++i) {
    if (yd[i] == 0 || sf.b[i] == 0) continue;
    if (std::fabs(sf.b[i]) < kNormal) return 0;
    yb += yd[i] * sf.b[i];
    ybSize += std::fabs(yd[i] * sf.b[i]);
  }
  double sum = 0, sumSize = 0, carried = 0;
  for (int j = 0; j < sf.n; ++j) {
    const int s = p.sign[j];
    if (s == 0) continue;
    // The bound the column stands at: the upper one where its sign raises y A x on side 0.
    const bool upper = (s > 0) == (side == 0);
    const double v = upper ? sf.upper[j] : sf.lower[j];
    if (v == 0) continue;
    if (std::fabs(v) < kNormal) return 0;
    sum += p.s[j] * v;
    sumSize += std::fabs(p.s[j] * v);
    carried += p.e[j] * std::fabs(v);
  }
  const double err = 2 * ((sf.m + 8) * kUnit * ybSize + carried + (sf.n + 8) * kUnit * sumSize) +
                     (sf.m + sf.n + 2) * kTiny;
  const double gap = side == 0 ? yb - sum : sum - yb;
  const double tol = 1.01 * err + 4 * kUnit * (std::fabs(yb) + std::fabs(sum));
  if (!std::isfinite(gap) || !std::isfinite(tol)) return 0;
  return gap > tol ? 1 : gap < -tol ? -1 : 0;
}

// The same side exactly: y b against sum of y A_j times its bound, in rationals over n terms.
bool SideExactly(const StandardForm &sf, const TypedRationals &q, const std::vector<mpq_class> &y,
                 ColumnProducts &p, int side) {
  mpq_class yb = 0;
  for (int i = 0; i < sf.m; ++i)
    if (sgn(y[i]) != 0 && sgn(q.qb[i]) != 0) yb += y[i] * q.qb[i];
  mpq_class sum = 0;
  for (int j = 0; j < sf.n; ++j) {
    const int s = p.sign[j];
    if (s == 0) continue;
    const bool upper = (s > 0) == (side == 0);
    const mpq_class &v = upper ? q.qupper[j] : q.qlower[j];
    if (sgn(v) == 0) continue;
    mpq_class g(WholeProduct(q, y, p, j));
    g /= mpz_class(p.D * q.colDen[static_cast<std::size_t>(j)]);
    sum += g * v;
  }
  return side == 0 ? yb > sum : yb < sum;
}

bool ProvesInfeasibleBy(const StandardForm &sf, const std::vector<mpq_class> &y, const std::vector<double> &yd) {
  const TypedRationals &q = Typed(sf);
  for (double v : yd)
    if (std::isnan(v)) {
      // y beyond the reach of the double bounds: every column in whole numbers.
      ColumnProducts p = Products(sf, q, y, std::vector<double>(yd.size(), NAN));
      for (int side : {0, 1}) {
        bool finite = true;
        for (int j = 0; j < sf.n && finite; ++j)
          if (p.sign[j] != 0) finite = ((p.sign[j] > 0) == (side == 0)) ? sf.HasUpper(j) : sf.HasLower(j);
        if (finite && SideExactly(sf, q, y, p, side)) return true;
      }
      return false;
    }
  ColumnProducts p = Products(sf, q, y, yd, false);
  // Side 0: y b above the largest y A x; a column that may rise (or fall) without limit where
  // its y A_j raises y A x spoils it. A side spoiled by a column of certain sign needs no exact
  // sign of the thin ones.
  auto spoiled = [&](int side, bool certainOnly) {
    for (int j = 0; j < sf.n; ++j) {
      if (p.sign[j] == 0 || (p.sign[j] == 2 && certainOnly)) continue;
      if (!(((p.sign[j] > 0) == (side == 0)) ? sf.HasUpper(j) : sf.HasLower(j))) return true;
    }
    return false;
  };
  const bool open[2] = {!spoiled(0, true), !spoiled(1, true)};
  if (!open[0] && !open[1]) return false;
  ResolveThin(q, y, p);
  for (int side : {0, 1}) {
    if (!open[side] || spoiled(side, false)) continue;
    const int bounded = SideByBounds(sf, yd, p, side);
    if (bounded > 0) return true;
    if (bounded == 0 && SideExactly(sf, q, y, p, side)) return true;
  }
  return false;
}

} // namespace

std::vector<int> ColumnSigns(const StandardForm &sf, const std::vector<mpq_class> &y) {
  if (static_cast<int>(y.size()) != sf.m) return {};
  return Products(sf, Typed(sf), y, Rounded(y)).sign;
}

bool ProvesInfeasible(const StandardForm &sf, const std::vector<mpq_class> &y) {
  if (static_cast<int>(y.size()) != sf.m) return false;
  return ProvesInfeasibleBy(sf, y, Rounded(y));
}

bool ProvesInfeasible(const StandardForm &sf, const std::vector<double> &y) {
  if (static_cast<int>(y.size()) != sf.m) return false;
  std::vector<mpq_class> q(y.size());
  std::vector<double> yd(y.size());
  for (std::size_t i = 0; i < y.size(); ++i) {
    if (!std::isfinite(y[i])) return false;
    q[i] = y[i];
    yd[i] = y[i] != 0 && std::fabs(y[i]) < kNormal ? NAN : y[i];
  }
  return ProvesInfeasibleBy(sf, q, yd);
}

bool BasisRowProvesInfeasible(const StandardForm &sf, const Basis &basis, int row) {
  if (row < 0 || row >= sf.m) return false;
  RationalLU lu(sf.m);
  if (!Factored(sf, Typed(sf), basis, lu)) return false;
  std::vector<mpq_class> e(sf.m, mpq_class(0));
  e[row] = 1;
  return ProvesInfeasible(sf, lu.SolveTransposed(e));
}

bool IsImprovingRay(const StandardForm &sf, const std::vector<mpq_class> &dx) {
  if (static_cast<int>(dx.size()) != sf.n) return false;
  for (int j = 0; j < sf.n; ++j) {
    const int s = sgn(dx[j]);
    if ((s < 0 && sf.HasLower(j)) || (s > 0 && sf.HasUpper(j))) return false;
  }
  const TypedRationals &q = Typed(sf);
  for (const mpq_class &s : RowSums(q, dx))
    if (sgn(s) != 0) return false;
  mpq_class gain = 0;
  for (int j = 0; j < sf.n; ++j)
    if (sgn(dx[j]) != 0 && sgn(q.qc[j]) != 0) gain += q.qc[j] * dx[j];
  return sf.maximize ? sgn(gain) > 0 : sgn(gain) < 0;
}

bool IsImprovingRay(const StandardForm &sf, const std::vector<double> &dx) {
  std::vector<mpq_class> q(dx.size());
  for (std::size_t j = 0; j < dx.size(); ++j) q[j] = dx[j];
  return IsImprovingRay(sf, q);
}

std::vector<mpq_class> BasisRay(const StandardForm &sf, const Basis &basis, int entering, int direction) {
  RationalLU lu(sf.m);
  if (entering < 0 || entering >= sf.n) return {};
  const TypedRationals &q = Typed(sf);
  if (!Factored(sf, q, basis, lu)) return {};
  std::vector<mpq_class> col(sf.m);
  for (int k = q.colStart[entering]; k < q.colStart[entering + 1]; ++k) col[q.row[k]] = q.val[k];
  const std::vector<mpq_class> alpha = lu.Solve(std::move(col));
  std::vector<mpq_class> dx(sf.n, mpq_class(0));
  const int s = direction < 0 ? -1 : 1;
  dx[entering] = s;
  for (int p = 0; p < sf.m; ++p) dx[basis.basic[p]] = -s * alpha[p];
  return dx;
}

std::vector<mpq_class> BasisRowEntries(const StandardForm &sf, const Basis &basis, int row) {
  if (row < 0 || row >= sf.m) return {};
  RationalLU lu(sf.m);
  const TypedRationals &q = Typed(sf);
  if (!Factored(sf, q, basis, lu)) return {};
  std::vector<mpq_class> e(sf.m, mpq_class(0));
  e[row] = 1;
  const std::vector<mpq_class> rho = lu.SolveTransposed(e);
  std::vector<mpq_class> entries(static_cast<std::size_t>(sf.n));
  for (int j = 0; j < sf.n; ++j) entries[static_cast<std::size_t>(j)] = ColumnProduct(q, rho, j);
  return entries;
}

bool PointFeasible(const StandardForm &sf, const std::vector<double> &x) {
  if (static_cast<int>(x.size()) != sf.n) return false;
  const TypedRationals &q = Typed(sf);
  std::vector<mpq_class> v(x.size());
  for (int j = 0; j < sf.n; ++j) {
    if (!std::isfinite(x[j])) return false;
    v[j] = DecimalOf(x[j]);
    if ((sf.HasLower(j) && v[j] < q.qlower[j]) || (sf.HasUpper(j) && v[j] > q.qupper[j])) return false;
  }
  const std::vector<mpq_class> s = RowSums(q, v);
  for (int i = 0; i < sf.m; ++i)
    if (s[i] != q.qb[i]) return false;
  return true;
}

bool CertifiesFeasible(const StandardForm &sf, const std::vector<mpq_class> &x) {
  if (static_cast<int>(x.size()) != sf.n) return false;
  const TypedRationals &q = Typed(sf);
  for (int j = 0; j < sf.n; ++j)
    if ((sf.HasLower(j) && x[j] < q.qlower[j]) || (sf.HasUpper(j) && x[j] > q.qupper[j])) return false;
  const std::vector<mpq_class> s = RowSums(q, x);
  for (int i = 0; i < sf.m; ++i)
    if (s[i] != q.qb[i]) return false;
  return true;
}

bool CertifiesOptimum(const StandardForm &sf, const std::vector<mpq_class> &x, const std::vector<mpq_class> &y) {
  if (static_cast<int>(y.size()) != sf.m || !CertifiesFeasible(sf, x)) return false;
  const TypedRationals &q = Typed(sf);
  for (int j = 0; j < sf.n; ++j) {
    // d_j = c_j - y A_j, of the sign of a minimum: a column that would lower the objective by
    // rising must stand at its upper bound, one that would by falling at its lower bound.
    mpq_class d = q.qc[j];
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k)
      if (sgn(y[q.row[k]]) != 0) d -= y[q.row[k]] * q.val[k];
    const int s = sf.maximize ? -sgn(d) : sgn(d);
    if (s < 0 && !(sf.HasUpper(j) && x[j] == q.qupper[j])) return false;
    if (s > 0 && !(sf.HasLower(j) && x[j] == q.qlower[j])) return false;
  }
  return true;
}

mpq_class ObjectiveOf(const StandardForm &sf, const std::vector<double> &x) {
  const TypedRationals &q = Typed(sf);
  mpq_class s = 0;
  for (int j = 0; j < sf.n && j < static_cast<int>(x.size()); ++j)
    if (sgn(q.qc[j]) != 0 && x[j] != 0) s += q.qc[j] * DecimalOf(x[j]);
  return s;
}

StandardForm FromTypedRows(int m, int n, const std::vector<double> &a, const std::vector<char> &relation,
                           const std::vector<double> &b, const std::vector<double> &c,
                           const std::vector<double> &lower, const std::vector<double> &upper, bool maximize,
                           std::vector<int> *slackOf) {
  int slacks = 0;
  for (int i = 0; i < m; ++i)
    if (relation[i] != '=') ++slacks;
  StandardForm sf;
  sf.Resize(m, n + slacks);
  sf.maximize = maximize;
  if (slackOf) slackOf->assign(m, -1);
  int next = n;
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) sf.A(i, j) = a[static_cast<std::size_t>(i) * n + j];
    sf.b[i] = b[i];
    if (relation[i] == '=') continue;
    sf.A(i, next) = relation[i] == '<' ? 1.0 : -1.0;
    if (slackOf) (*slackOf)[i] = next;
    ++next;
  }
  for (int j = 0; j < n; ++j) {
    sf.c[j] = c[j];
    sf.lower[j] = lower[j];
    sf.upper[j] = upper[j];
  }
  return sf;
}

} // namespace quon::exact

namespace quon::exact {

namespace {

// The nearest double to q, so that an end equal to a typed value rounds to the very double the
// value was typed as (get_d truncates, and 0.1 would come out just below 0.1).
double NearestDouble(const mpq_class &q) { return ToNearestDouble(q); }
[[maybe_unused]] double NearestDouble(double v) { return v; }

long long Limbs(const mpq_class &q) {
  return static_cast<long long>(mpz_size(q.get_num_mpz_t()) + mpz_size(q.get_den_mpz_t()));
}

int sgn(double v) { return (v > 0) - (v < 0); }

// The values a parameter t may take: one side or both may be unlimited.
// Whether n1 / d1 > n2 / d2 (d1, d2 not 0). Rationals are compared by cross products of their
// integers: no division, and none of the common factors a quotient in lowest terms would seek.
bool RatioAbove(double n1, double d1, double n2, double d2) { return n1 / d1 > n2 / d2; }
bool RatioAbove(const mpq_class &n1, const mpq_class &d1, const mpq_class &n2, const mpq_class &d2) {
  // n / d = (num(n) den(d)) / (den(n) num(d)), the sign of the denominator moved up.
  mpz_class p1 = n1.get_num() * d1.get_den(), q1 = n1.get_den() * d1.get_num();
  mpz_class p2 = n2.get_num() * d2.get_den(), q2 = n2.get_den() * d2.get_num();
  if (sgn(q1) < 0) p1 = -p1, q1 = -q1;
  if (sgn(q2) < 0) p2 = -p2, q2 = -q2;
  return p1 * q2 > p2 * q1;
}

// Each limit is kept as a quotient not yet divided, and divided once where it is read.
template <class T> struct Limits {
  bool hasLo = false, hasHi = false;
  T loNum = T(), loDen = T(1), hiNum = T(), hiDen = T(1);
  void AtLeast(const T &n, const T &d = T(1)) {
    if (!hasLo || RatioAbove(n, d, loNum, loDen)) {
      loNum = n;
      loDen = d;
      hasLo = true;
    }
  }
  void AtMost(const T &n, const T &d = T(1)) {
    if (!hasHi || RatioAbove(hiNum, hiDen, n, d)) {
      hiNum = n;
      hiDen = d;
      hasHi = true;
    }
  }
  // value + t * slope stays within [lower, upper] (each only where `has`).
  void KeepWithin(const T &value, const T &slope, bool hasLower, const T &lower, bool hasUpper, const T &upper) {
    if (slope > 0) {
      if (hasLower) AtLeast(T(lower - value), slope);
      if (hasUpper) AtMost(T(upper - value), slope);
    } else if (slope < 0) {
      if (hasLower) AtMost(T(lower - value), slope);
      if (hasUpper) AtLeast(T(upper - value), slope);
    }
  }
  // s * (d - t * a) >= 0 when `atLeast`, <= 0 otherwise.
  void KeepSign(int s, const T &d, const T &a, bool atLeast) {
    if (a == 0) return;
    const bool aboveWhenRising = (s * sgn(a) < 0) == atLeast; // t above d / a keeps the sign
    if (aboveWhenRising)
      AtLeast(d, a);
    else
      AtMost(d, a);
  }
  // Limits found for t / f taken back to t (f > 0).
  void Scale(const T &f) {
    if (hasLo) loNum *= f;
    if (hasHi) hiNum *= f;
  }
  // base + [lo, hi], the current value always inside: a basis that is optimal and feasible
  // keeps t = 0, so only rounding can put 0 outside, and it is taken back.
  Interval Around(const T &base) const {
    Interval v;
    if (hasLo) {
      const T lo = loNum / loDen;
      v.lower = lo > 0 ? NearestDouble(base) : NearestDouble(T(base + lo));
    }
    if (hasHi) {
      const T hi = hiNum / hiDen;
      v.upper = hi < 0 ? NearestDouble(base) : NearestDouble(T(base + hi));
    }
    return v;
  }
};

// The ranges of an optimal basis from the quantities `F` gives in the arithmetic of T: its values
// and reduced costs, the data, and the columns and rows of the basis inverse and of the tableau.
// Which ranges to compute: all where null, else those marked (the rest are left unlimited).
struct WantedRanges {
  std::vector<char> rhs, cost, bound;
};

template <class T, class F> void RangeBasis(const StandardForm &sf, const Basis &basis, int columns, bool bounds,
                                            F &f, BasisRanges &out, const WantedRanges *want = nullptr) {
  const int m = sf.m, n = sf.n;
  const int s = sf.maximize ? -1 : 1;
  std::vector<int> position(n, -1);
  for (int p = 0; p < m; ++p) position[basis.basic[p]] = p;
  auto canRise = [&](int k) { return !sf.HasUpper(k) || f.x(k) < f.upper(k); };
  auto canFall = [&](int k) { return !sf.HasLower(k) || f.x(k) > f.lower(k); };

  // Right-hand sides: b_r + t moves the basic values along column r of the inverse. A row whose
  // own slack (a basic column with no other entry) is basic moves that slack alone.
  std::vector<int> soleBasic(m, -1);
  for (int p = 0; p < m; ++p) {
    const int j = basis.basic[p];
    int row = -1, count = 0;
    for (int i = 0; i < m; ++i)
      if (sf.A(i, j) != 0) {
        row = i;
        ++count;
      }
    if (count == 1) soleBasic[row] = p;
  }
  out.rhs.assign(m, Interval{});
  for (int r = 0; r < m && !f.Over(); ++r) {
    if (want && !want->rhs[r]) continue;
    Limits<T> t;
    if (const int p = soleBasic[r]; p >= 0) {
      const int j = basis.basic[p];
      t.KeepWithin(f.x(j), T(1) / f.a(r, j), sf.HasLower(j), f.lower(j), sf.HasUpper(j), f.upper(j));
    } else {
      // The column times a positive scale: the limits are found for t / scale.
      T scale(1);
      const std::vector<T> beta = f.InverseColumn(r, scale);
      for (int p = 0; p < m; ++p) {
        const int j = basis.basic[p];
        t.KeepWithin(f.x(j), beta[p], sf.HasLower(j), f.lower(j), sf.HasUpper(j), f.upper(j));
      }
      t.Scale(scale);
    }
    out.rhs[r] = t.Around(f.b(r));
  }

  // Costs: c_j + t changes the reduced cost of a nonbasic j by t, and those of the nonbasic
  // columns k by -t times row j of the tableau when j is basic. Each k keeps the sign its bounds
  // ask for: >= 0 (minimising) where it could rise, <= 0 where it could fall; a fixed column
  // asks nothing.
  out.cost.assign(columns, Interval{});
  for (int j = 0; j < columns && !f.Over(); ++j) {
    if (want && !want->cost[j]) continue;
    Limits<T> t;
    if (const int p = position[j]; p >= 0) {
      T scale(1);
      const std::vector<T> row = f.TableauRow(p, scale);
      for (int k = 0; k < n; ++k) {
        if (position[k] >= 0 || !(canRise(k) || canFall(k))) continue;
        if (canRise(k)) t.KeepSign(s, f.d(k), row[k], true);
        if (canFall(k)) t.KeepSign(s, f.d(k), row[k], false);
      }
      t.Scale(scale);
    } else {
      // s * (d + t) >= 0 where it could rise, <= 0 where it could fall.
      if (canRise(j)) {
        if (s > 0) t.AtLeast(T(-f.d(j))); else t.AtMost(T(-f.d(j)));
      }
      if (canFall(j)) {
        if (s > 0) t.AtMost(T(-f.d(j))); else t.AtLeast(T(-f.d(j)));
      }
    }
    out.cost[j] = t.Around(f.c(j));
  }

  // Bounds: a basic value does not depend on its own bounds, so they may move up to it; a
  // nonbasic column moves with the bound it stands at, and the basic values along its tableau
  // column; the other bound may move up to it.
  out.lowerBound.assign(bounds ? columns : 0, Interval{});
  out.upperBound.assign(bounds ? columns : 0, Interval{});
  for (int j = 0; j < columns && bounds && !f.Over(); ++j) {
    if (want && !want->bound[j]) continue;
    const T x = f.x(j);
    Limits<T> lo, up; // ranges of t around the lower and the upper bound
    const bool atLower = position[j] < 0 && sf.HasLower(j) && x == f.lower(j);
    const bool atUpper = position[j] < 0 && !atLower && sf.HasUpper(j) && x == f.upper(j);
    if (sf.HasLower(j) && !atLower) lo.AtMost(T(x - f.lower(j)));
    if (sf.HasUpper(j) && !atUpper) up.AtLeast(T(x - f.upper(j)));
    if (atLower || atUpper) {
      Limits<T> &moving = atLower ? lo : up;
      if (atLower && sf.HasUpper(j)) moving.AtMost(T(f.upper(j) - x));
      if (atUpper && sf.HasLower(j)) moving.AtLeast(T(f.lower(j) - x));
      const std::vector<T> alpha = f.TableauColumn(j);
      for (int p = 0; p < m; ++p) {
        const int k = basis.basic[p];
        moving.KeepWithin(f.x(k), T(-alpha[p]), sf.HasLower(k), f.lower(k), sf.HasUpper(k), f.upper(k));
      }
    }
    if (sf.HasLower(j)) out.lowerBound[j] = lo.Around(f.lower(j));
    if (sf.HasUpper(j)) out.upperBound[j] = up.Around(f.upper(j));
  }
}

// The exact quantities of RangeBasis from a rational factorisation.
struct ExactRanging {
  const StandardForm &sf;
  const TypedRationals &q;
  const Basis &basis;
  RationalLU &lu;
  const BasisCheck &check;
  long long &work;
  long long maxWork;

  bool Over() const { return lu.OverBudget() || (maxWork > 0 && work > maxWork); }
  const mpq_class &x(int j) const { return check.x[j]; }
  const mpq_class &d(int j) const { return check.d[j]; }
  const mpq_class &lower(int j) const { return q.qlower[j]; }
  const mpq_class &upper(int j) const { return q.qupper[j]; }
  const mpq_class &b(int i) const { return q.qb[i]; }
  const mpq_class &c(int j) const { return q.qc[j]; }
  mpq_class a(int i, int j) const {
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k)
      if (q.row[k] == i) return q.val[k];
    return 0;
  }
  // The columns of the basis inverse solved so far, by row (empty where not solved); and where
  // every one came out of the lifted solves, each as whole numbers over its own denominator.
  std::vector<std::vector<mpq_class>> inverse;
  std::vector<std::vector<mpz_class>> inverseNum;
  std::vector<mpz_class> inverseDen;
  bool whole = true;
  // The inverse over one denominator, by rows (made once, for the rows of the tableau).
  std::vector<mpz_class> wholeInverse; // [i * m + p]
  mpz_class wholeDen;

  std::vector<mpq_class> InverseColumn(int r, mpq_class &scale) {
    std::vector<mpq_class> e(sf.m);
    e[r] = 1;
    inverse.resize(sf.m);
    inverseNum.resize(sf.m);
    inverseDen.resize(sf.m);
    std::vector<mpz_class> num;
    mpz_class den;
    if (whole && lu.SolveWhole(e, num, den)) {
      // Its whole numbers, the common denominator the scale: no fraction is reduced.
      std::vector<mpq_class> column(sf.m);
      for (int p = 0; p < sf.m; ++p) column[p] = num[p];
      scale = den;
      inverseNum[r] = std::move(num);
      inverseDen[r] = den;
      inverse[r] = column;
      return column;
    }
    if (whole) {
      // The columns solved whole so far become the fractions they stand for.
      for (int i = 0; i < sf.m; ++i)
        for (mpq_class &v : inverse[i]) v /= inverseDen[i];
      whole = false;
    }
    std::vector<mpq_class> column = lu.Solve(std::move(e));
    inverse[r] = column;
    return column;
  }
  // The row `k` of the basis whose column in the basis is a slack's own (entry a in row i):
  // column i of the inverse is e_k / a.
  std::vector<int> SoleRows() const {
    std::vector<int> sole(sf.m, -1);
    for (int k = 0; k < sf.m; ++k)
      if (const int j = basis.basic[k]; q.colStart[j + 1] - q.colStart[j] == 1) sole[q.row[q.colStart[j]]] = k;
    return sole;
  }
  // The whole inverse over the least common multiple of its columns' denominators; false where
  // some column is not solved or not whole.
  bool MakeWholeInverse() {
    if (!wholeInverse.empty()) return true;
    if (!whole || static_cast<int>(inverse.size()) != sf.m) return false;
    const std::vector<int> sole = SoleRows();
    const std::size_t mm = static_cast<std::size_t>(sf.m);
    for (int i = 0; i < sf.m; ++i) {
      if (!inverse[i].empty()) continue;
      if (sole[i] < 0) return false;
      const int k = sole[i], e = q.colStart[basis.basic[k]];
      inverseNum[i].assign(mm, mpz_class(0));
      inverseNum[i][k] = sgn(q.whole[e]) < 0 ? mpz_class(-q.colDen[basis.basic[k]]) : q.colDen[basis.basic[k]];
      inverseDen[i] = abs(q.whole[e]);
    }
    wholeDen = 1;
    for (int i = 0; i < sf.m; ++i)
      if (!mpz_divisible_p(wholeDen.get_mpz_t(), inverseDen[i].get_mpz_t()))
        mpz_lcm(wholeDen.get_mpz_t(), wholeDen.get_mpz_t(), inverseDen[i].get_mpz_t());
    wholeInverse.assign(mm * mm, mpz_class(0));
    mpz_class factor;
    for (int i = 0; i < sf.m; ++i) {
      mpz_divexact(factor.get_mpz_t(), wholeDen.get_mpz_t(), inverseDen[i].get_mpz_t());
      for (int p = 0; p < sf.m; ++p)
        if (sgn(inverseNum[i][p]) != 0) wholeInverse[i * mm + p] = inverseNum[i][p] * factor;
    }
    return true;
  }
  // Row p of the basis inverse: read from its columns where the ranges of the right-hand sides
  // solved them all (the column of a row whose own slack is basic at position k, entry a, is
  // 1/a at k and 0 elsewhere), else solved.
  std::vector<mpq_class> InverseRow(int p) {
    std::vector<mpq_class> rho(sf.m);
    const std::vector<int> sole = SoleRows();
    bool complete = static_cast<int>(inverse.size()) == sf.m;
    for (int i = 0; i < sf.m && complete; ++i) {
      if (!inverse[i].empty()) rho[i] = whole ? mpq_class(inverse[i][p] / inverseDen[i]) : inverse[i][p];
      else if (sole[i] == p) rho[i] = 1 / q.val[q.colStart[basis.basic[p]]];
      else complete = sole[i] >= 0;
    }
    if (complete) return rho;
    std::vector<mpq_class> e(sf.m);
    e[p] = 1;
    return lu.SolveTransposed(e);
  }
  // Row p of the tableau in the columns that are not basic, times a positive scale.
  std::vector<mpq_class> TableauRow(int p, mpq_class &scale) {
    std::vector<char> isBasic(sf.n, 0);
    for (int j : basis.basic) isBasic[j] = 1;
    std::vector<mpq_class> row(sf.n);
    if (MakeWholeInverse()) {
      // Each entry a sum of whole products over the column's own denominator, reduced once.
      const std::size_t mm = static_cast<std::size_t>(sf.m);
      mpz_class sum;
      for (int k = 0; k < sf.n && !Over(); ++k) {
        if (isBasic[k]) continue;
        sum = 0;
        for (int e = q.colStart[k]; e < q.colStart[k + 1]; ++e)
          if (const mpz_class &r = wholeInverse[q.row[e] * mm + p]; sgn(r) != 0) {
            mpz_addmul(sum.get_mpz_t(), r.get_mpz_t(), q.whole[e].get_mpz_t());
            work += static_cast<long long>(mpz_size(r.get_mpz_t()));
          }
        if (sgn(sum) == 0) continue;
        row[k] = mpq_class(sum, q.colDen[k]);
        row[k].canonicalize();
      }
      scale = wholeDen;
      return row;
    }
    const std::vector<mpq_class> rho = InverseRow(p);
    for (int k = 0; k < sf.n && !Over(); ++k) {
      if (isBasic[k]) continue;
      for (int e = q.colStart[k]; e < q.colStart[k + 1]; ++e)
        if (const mpq_class &r = rho[q.row[e]]; sgn(r) != 0) {
          row[k] += r * q.val[e];
          work += Limbs(r) + Limbs(q.val[e]);
        }
    }
    return row;
  }
  std::vector<mpq_class> TableauColumn(int j) {
    std::vector<mpq_class> col(sf.m);
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k) col[q.row[k]] = q.val[k];
    return lu.Solve(std::move(col));
  }
};

void FillValues(const std::vector<mpq_class> &from, std::vector<double> &to) {
  to.resize(from.size());
  for (std::size_t k = 0; k < from.size(); ++k) to[k] = NearestDouble(from[k]);
}

} // namespace

namespace {

// RangesOfBasis for the ranges `want` marks (all where null); `checked` gets the exact values.
BasisRanges ExactRanges(const StandardForm &sf, const Basis &basis, int columns, bool bounds, long long maxWork,
                        const WantedRanges *want, BasisCheck *checked) {
  BasisRanges out;
  const TypedRationals &q = Typed(sf);
  long long work = 0;
  RationalLU lu(sf.m, &work, maxWork);
  BasisCheck check;
  columns = std::clamp(columns, 0, sf.n);
  if (!Evaluate(sf, basis, lu, q.qc, sf.maximize, check)) {
    out.status = lu.OverBudget() ? BasisRanges::Status::OutOfWork : BasisRanges::Status::Singular;
    return out;
  }
  if (!check.Optimal()) {
    out.status = BasisRanges::Status::NotOptimal;
    return out;
  }
  // The solves the ranges take (a column of the inverse for each row that is not a basic
  // slack's own, whose rows serve the tableau's rows too, and a column of the tableau for each
  // bound), each about half the work of the two just done, and half as much again for the
  // products with the data: a basis whose ranges would pass the work allowed is given up at once.
  if (maxWork > 0) {
    std::vector<char> covered(sf.m, 0), isBasic(sf.n, 0);
    for (int j : basis.basic) {
      isBasic[j] = 1;
      if (q.colStart[j + 1] - q.colStart[j] == 1) covered[q.row[q.colStart[j]]] = 1;
    }
    long long solves = 0;
    for (int r = 0; r < sf.m; ++r) solves += !covered[r] && (!want || want->rhs[r]);
    for (int j = 0; j < columns && bounds; ++j)
      if (!isBasic[j] && (sf.HasLower(j) || sf.HasUpper(j)) && (!want || want->bound[j])) ++solves;
    // Of only some rows, the inverse is not at hand: each cost of a basic column takes a row of it.
    for (int j = 0; j < columns && want; ++j) solves += isBasic[j] && want->cost[j];
    if (work + solves * (work / 2) * 3 / 2 > maxWork) {
      out.status = BasisRanges::Status::OutOfWork;
      return out;
    }
  }
  lu.CountSolves();
  ExactRanging f{sf, q, basis, lu, check, work, maxWork, {}, {}, {}, true, {}, {}};
  RangeBasis<mpq_class>(sf, basis, columns, bounds, f, out, want);
  if (f.Over()) {
    BasisRanges over;
    over.status = BasisRanges::Status::OutOfWork;
    return over;
  }
  out.status = BasisRanges::Status::Ranged;
  FillValues(check.x, out.x);
  FillValues(check.y, out.y);
  FillValues(check.d, out.d);
  if (checked) *checked = std::move(check);
  return out;
}

} // namespace

BasisRanges RangesOfBasis(const StandardForm &sf, const Basis &basis, int columns, bool bounds, long long maxWork) {
  return ExactRanges(sf, basis, columns, bounds, maxWork, nullptr, nullptr);
}

namespace {

// The quantities of RangeBasis in double precision from a fresh factorisation. An entry of a
// solve counts as 0 where it is rounding noise beside the largest of its vector, each measured
// in the units of the data it multiplies (so that neither a row nor a column of large numbers
// makes the small ones of the others look like noise); an entry of a product where it is noise
// beside the terms it was summed from.
struct RoundedRanging {
  const StandardForm &sf;
  const Basis &basis;
  const DoubleLU &lu;
  std::vector<double> xs, ds;
  std::vector<double> rowMax, colMax; // of |A| by row, and of the basic columns by position
  static constexpr double kNoise = 1E-11;

  bool Over() const { return false; }
  double x(int j) const { return xs[j]; }
  double d(int j) const { return ds[j]; }
  double lower(int j) const { return sf.lower[j]; }
  double upper(int j) const { return sf.upper[j]; }
  double b(int i) const { return sf.b[i]; }
  double c(int j) const { return sf.c[j]; }
  double a(int i, int j) const { return sf.A(i, j); }

  static void Clean(std::vector<double> &v, const std::vector<double> &unit) {
    double largest = 0;
    for (std::size_t k = 0; k < v.size(); ++k) largest = std::max(largest, std::fabs(v[k]) * unit[k]);
    for (std::size_t k = 0; k < v.size(); ++k)
      if (std::fabs(v[k]) * unit[k] <= kNoise * largest) v[k] = 0;
  }
  // B v = r, refined once on the residual summed in long double.
  std::vector<double> SolveClean(const std::vector<long double> &r) {
    std::vector<double> v = lu.Solve(r);
    std::vector<long double> res = r;
    for (int p = 0; p < sf.m; ++p)
      for (int i = 0; i < sf.m; ++i)
        if (const double a = sf.A(i, basis.basic[p]); a != 0) res[i] -= static_cast<long double>(a) * v[p];
    const std::vector<double> dv = lu.Solve(res);
    for (int p = 0; p < sf.m; ++p) v[p] += dv[p];
    Clean(v, colMax);
    return v;
  }
  std::vector<double> InverseColumn(int r, double &) {
    std::vector<long double> e(sf.m, 0.0L);
    e[r] = 1;
    return SolveClean(e);
  }
  std::vector<double> TableauColumn(int j) {
    std::vector<long double> col(sf.m);
    for (int i = 0; i < sf.m; ++i) col[i] = sf.A(i, j);
    return SolveClean(col);
  }
  std::vector<double> TableauRow(int p, double &) {
    std::vector<long double> e(sf.m, 0.0L);
    e[p] = 1;
    std::vector<double> rho = lu.SolveTransposed(e);
    // Refined once: rho B = e_p.
    for (int q = 0; q < sf.m; ++q)
      for (int i = 0; i < sf.m; ++i)
        if (const double a = sf.A(i, basis.basic[q]); a != 0) e[q] -= static_cast<long double>(rho[i]) * a;
    const std::vector<double> drho = lu.SolveTransposed(e);
    for (int i = 0; i < sf.m; ++i) rho[i] += drho[i];
    Clean(rho, rowMax);
    std::vector<double> row(sf.n, 0.0);
    for (int k = 0; k < sf.n; ++k) {
      long double s = 0, size = 0;
      for (int i = 0; i < sf.m; ++i)
        if (rho[i] != 0 && sf.A(i, k) != 0) {
          const long double t = static_cast<long double>(rho[i]) * sf.A(i, k);
          s += t;
          size += std::fabs(t);
        }
      row[k] = std::fabs(s) <= kNoise * size ? 0.0 : static_cast<double>(s);
    }
    return row;
  }
};

} // namespace

BasisRanges RangesOfBasisRounded(const StandardForm &sf, const Basis &basis, int columns, bool bounds) {
  BasisRanges out;
  DoubleLU lu;
  if (!lu.Factor(sf, basis)) return out;
  columns = std::clamp(columns, 0, sf.n);
  RoundedRanging f{sf, basis, lu, DoubleValues(sf, basis, lu), {}, {}, {}};
  const std::vector<double> y = DoubleDuals(sf, basis, lu, sf.c);
  std::vector<char> isBasic(sf.n, 0);
  for (int j : basis.basic) isBasic[j] = 1;
  f.ds.assign(sf.n, 0.0);
  f.rowMax.assign(sf.m, 0.0);
  for (int j = 0; j < sf.n; ++j) {
    long double dj = sf.c[j], size = std::fabs(sf.c[j]);
    for (int i = 0; i < sf.m; ++i)
      if (sf.A(i, j) != 0) {
        const long double t = static_cast<long double>(y[i]) * sf.A(i, j);
        dj -= t;
        size += std::fabs(t);
        f.rowMax[i] = std::max(f.rowMax[i], std::fabs(sf.A(i, j)));
      }
    if (!isBasic[j] && std::fabs(dj) > RoundedRanging::kNoise * size) f.ds[j] = static_cast<double>(dj);
  }
  f.colMax.assign(sf.m, 0.0);
  for (int p = 0; p < sf.m; ++p)
    for (int i = 0; i < sf.m; ++i) f.colMax[p] = std::max(f.colMax[p], std::fabs(sf.A(i, basis.basic[p])));
  RangeBasis<double>(sf, basis, columns, bounds, f, out);
  out.status = BasisRanges::Status::Ranged;
  out.exact = false;
  out.x = f.xs;
  out.y = y;
  out.d = f.ds;
  return out;
}

} // namespace quon::exact

namespace quon::exact {

namespace {

// Enclosures: a real number known to lie within `r` of the double-double h + l. Every bound below
// is a sum of magnitudes taken a little larger (kGrow) than computed, so its own rounding stays
// inside; the double-double operations err by a few units of 2^-106 of their operands, and each
// bound allows many times that.
constexpr double kU = 0x1p-53;
constexpr double kGrow = 1 + 1E-9;
constexpr double kEnclosureTiny = 1E-290;

struct Enc {
  double h = 0, l = 0, r = 0;
};

// q as a double-double: within 4 units of 2^-106 of |q|.
void Split(const mpq_class &q, double &h, double &l) {
  h = q.get_d();
  l = sgn(h) == 0 && sgn(q) == 0 ? 0.0 : mpq_class(q - h).get_d();
}

// A sum of products of double-doubles, and a bound on its error; `extra` takes the caller's
// part of the bound (the radii of enclosed factors times the other factor).
struct Acc {
  double s = 0, c = 0, size = 0, extra = 0;
  int terms = 0;
  bool zero = true; // every term exactly 0: so is the sum
  void Add(double h, double l) {
    zero = zero && h == 0 && l == 0;
    double e;
    const double t = s;
    TwoSum(t, h, s, e);
    c += e + l;
    size += std::fabs(h);
    ++terms;
  }
  void Mul(double ah, double al, double bh, double bl) {
    zero = zero && ((ah == 0 && al == 0) || (bh == 0 && bl == 0));
    const double p = ah * bh, pe = std::fma(ah, bh, -p);
    double e;
    const double t = s;
    TwoSum(t, p, s, e);
    c += e + pe + ah * bl + al * bh;
    size += std::fabs(p);
    ++terms;
  }
  void Mul(double ah, double al, const Enc &b) {
    Mul(ah, al, b.h, b.l);
    extra += std::fabs(ah) * b.r * (1 + 4 * kU);
  }
  Enc Value() const {
    Enc v;
    TwoSum(s, c, v.h, v.l);
    const double k = terms + 4;
    v.r = zero && extra == 0 ? 0.0 : ((4 * k * k + 16) * kU * kU * size + extra) * kGrow + kEnclosureTiny;
    return v;
  }
};

// +1 or -1 where the enclosure leaves the sign beyond doubt, else 0.
int Sign(const Enc &e) {
  const double low = (std::fabs(e.h) - std::fabs(e.l)) * (1 - 4 * kU);
  return low > e.r * kGrow + kEnclosureTiny ? sgn(e.h) : 0;
}

Enc Minus(const Enc &a, const Enc &b) {
  Acc s;
  s.Add(a.h, a.l);
  s.Add(-b.h, -b.l);
  s.extra = a.r + b.r;
  return s.Value();
}

// a / b for b of a sure sign.
Enc Divide(const Enc &a, const Enc &b) {
  Enc q;
  const double qh = a.h / b.h;
  const double p = qh * b.h, pe = std::fma(qh, b.h, -p);
  const double rest = (((a.h - p) - pe) + a.l) - qh * b.l;
  TwoSum(qh, rest / b.h, q.h, q.l);
  const double bLow = (std::fabs(b.h) - std::fabs(b.l)) * (1 - 4 * kU) - b.r * kGrow;
  q.r = ((a.r + std::fabs(q.h) * 1.01 * b.r) / bLow + 0x1p-96 * std::fabs(q.h)) * kGrow + kEnclosureTiny;
  return q;
}

bool Zero(const Enc &e) { return e.h == 0 && e.l == 0 && e.r == 0; }
bool Finite(const Enc &e) { return std::isfinite(e.h) && std::isfinite(e.l) && std::isfinite(e.r); }
mpq_class Low(const Enc &e) { return mpq_class(e.h) + mpq_class(e.l) - mpq_class(e.r); }
mpq_class High(const Enc &e) { return mpq_class(e.h) + mpq_class(e.l) + mpq_class(e.r); }

// Whether a lies above b beyond doubt, each within its radius.
bool SurelyAbove(const Enc &a, const Enc &b) {
  const double diff = (a.h - b.h) + (a.l - b.l);
  const double margin = 2 * (a.r + b.r) + 4 * kU * (std::fabs(a.h - b.h) + std::fabs(a.l) + std::fabs(b.l)) + kEnclosureTiny;
  return diff > margin;
}

// The limits of one range in enclosures: the candidates each side, and the least size of a
// limit whose side is in doubt (its slope's sign is).
struct EncLimits {
  std::vector<Enc> lo, hi;
  double doubtful = HUGE_VAL;
  // Limits known exactly (differences of data), the nearest each side.
  bool hasExactLo = false, hasExactHi = false;
  mpq_class exactLo, exactHi;
  void AtLeast(const Enc &t) { lo.push_back(t); }
  void AtMost(const Enc &t) { hi.push_back(t); }
  void AtLeast(const mpq_class &t) {
    if (!hasExactLo || t > exactLo) exactLo = t;
    hasExactLo = true;
  }
  static void AtLeastExactly(EncLimits &l, const mpq_class &t) { l.AtLeast(t); }
  static void AtMostExactly(EncLimits &l, const mpq_class &t) { l.AtMost(t); }
  void AtMost(const mpq_class &t) {
    if (!hasExactHi || t < exactHi) exactHi = t;
    hasExactHi = true;
  }
  // value + t * slope stays within its bounds; `atLower` / `atUpper`: the value is known to be
  // exactly at that bound (a degenerate basis checked exactly), so the limit it sets is 0.
  // `sign` gives the slope's exact sign where its enclosure does not (called only then).
  template <class S>
  void KeepWithin(const Enc &value, const Enc &slope, const Enc *lower, const Enc *upper, bool atLower, bool atUpper,
                  S sign) {
    if (Zero(slope)) return;
    int sg = Sign(slope);
    const bool enclosed = sg != 0;
    // At a bound exactly, the limit is 0 on the side the slope's sign gives.
    if (!enclosed && ((lower && atLower) || (upper && atUpper))) {
      sg = sign();
      if (sg == 0) return;
    }
    // Any limit a slope of a doubtful sign sets is at least this far: the distance to the bound
    // over the largest slope.
    auto far = [&](const Enc &bound) {
      const double big = std::fabs(slope.h) + std::fabs(slope.l) + slope.r;
      const Enc gap = Minus(bound, value);
      const double near = std::max(0.0, (std::fabs(gap.h) - std::fabs(gap.l)) * (1 - 4 * kU) - gap.r);
      doubtful = std::min(doubtful, near / (big * kGrow) * (1 - 4 * kU));
    };
    if (lower) {
      if (atLower && sg != 0) (sg > 0 ? &EncLimits::AtLeastExactly : &EncLimits::AtMostExactly)(*this, mpq_class(0));
      else if (!enclosed) far(*lower);
      else (sg > 0 ? lo : hi).push_back(Divide(Minus(*lower, value), slope));
    }
    if (upper) {
      if (atUpper && sg != 0) (sg > 0 ? &EncLimits::AtMostExactly : &EncLimits::AtLeastExactly)(*this, mpq_class(0));
      else if (!enclosed) far(*upper);
      else (sg > 0 ? hi : lo).push_back(Divide(Minus(*upper, value), slope));
    }
  }
  void KeepWithin(const Enc &value, const Enc &slope, const Enc *lower, const Enc *upper, bool atLower = false,
                  bool atUpper = false) {
    KeepWithin(value, slope, lower, upper, atLower, atUpper, [] { return 0; });
  }
  // s * (d - t * a) >= 0 when `atLeast`, <= 0 otherwise; `dZero`: d is known to be exactly 0,
  // and `sign` then gives a's exact sign where its enclosure does not.
  template <class S> void KeepSign(int s, const Enc &d, const Enc &a, bool atLeast, bool dZero, S sign) {
    if (Zero(a)) return;
    int sg = Sign(a);
    if (sg == 0 && dZero) {
      sg = sign();
      if (sg == 0) return;
    }
    if (sg == 0) {
      const double big = std::fabs(a.h) + std::fabs(a.l) + a.r;
      const double near = std::max(0.0, (std::fabs(d.h) - std::fabs(d.l)) * (1 - 4 * kU) - d.r);
      doubtful = std::min(doubtful, near / (big * kGrow) * (1 - 4 * kU));
      return;
    }
    const bool aboveWhenRising = (s * sg < 0) == atLeast;
    if (dZero) (aboveWhenRising ? &EncLimits::AtLeastExactly : &EncLimits::AtMostExactly)(*this, mpq_class(0));
    else (aboveWhenRising ? lo : hi).push_back(Divide(d, a));
  }
  // The two ends around `base` as RangeBasis's Around gives them, or false where the enclosures
  // leave either end in doubt.
  bool Around(const mpq_class &base, Interval &v) const {
    if (!Side(base, lo, hasExactLo ? &exactLo : nullptr, true, v.lower)) return false;
    return Side(base, hi, hasExactHi ? &exactHi : nullptr, false, v.upper);
  }

private:
  bool Side(const mpq_class &base, const std::vector<Enc> &c, const mpq_class *known, bool below, double &end) const {
    for (const Enc &e : c)
      if (!Finite(e)) return false;
    if (c.empty() && !known) {
      end = below ? -HUGE_VAL : HUGE_VAL;
      return doubtful == HUGE_VAL;
    }
    if (c.empty()) return Ends(base, *known, *known, below, end);
    // The limit is the largest candidate below (the least above): the best by its centre, and
    // every other one not surely beaten by it.
    std::size_t best = 0;
    for (std::size_t k = 1; k < c.size(); ++k)
      if (below ? SurelyAbove(c[k], c[best]) || (c[k].h > c[best].h || (c[k].h == c[best].h && c[k].l > c[best].l))
                : SurelyAbove(c[best], c[k]) || (c[k].h < c[best].h || (c[k].h == c[best].h && c[k].l < c[best].l)))
        best = k;
    mpq_class from = below ? Low(c[best]) : High(c[best]), to = below ? High(c[best]) : Low(c[best]);
    for (std::size_t k = 0; k < c.size(); ++k) {
      if (k == best || (below ? SurelyAbove(c[best], c[k]) : SurelyAbove(c[k], c[best]))) continue;
      const mpq_class far = below ? High(c[k]) : Low(c[k]);
      if (below ? far > to : far < to) to = far;
    }
    if (known) {
      if (below ? *known > from : *known < from) from = *known;
      if (below ? *known > to : *known < to) to = *known;
    }
    return Ends(base, from, to, below, end);
  }
  // The end around `base` of a limit known to lie between `from` and `to`.
  bool Ends(const mpq_class &base, mpq_class from, mpq_class to, bool below, double &end) const {
    // A limit in doubt of its side matters only where it may be nearer than this one.
    if (doubtful != HUGE_VAL) {
      const mpq_class reach(doubtful);
      if (below ? !(from > -reach) : !(from < reach)) return false;
    }
    // The current value always inside: the end is base + min(t, 0) below, base + max(t, 0) above.
    if (below) {
      if (from > 0) from = 0;
      if (to > 0) to = 0;
    } else {
      if (from < 0) from = 0;
      if (to < 0) to = 0;
    }
    const double a = NearestDouble(mpq_class(base + from)), b = NearestDouble(mpq_class(base + to));
    end = a;
    return a == b;
  }
};

// The nearest double of an enclosed value where the enclosure leaves it beyond doubt.
bool NearestOf(const Enc &e, double &v) {
  if (!Finite(e)) return false;
  v = NearestDouble(Low(e));
  return v == NearestDouble(High(e));
}

// The quantities of the ranges in enclosures: a double-precision factorisation, solves refined
// in double-double, and their distance from the exact ones bounded through an approximate inverse
// R whose own error |I - R B| is bounded (B^-1 s = R s + (I - R B) B^-1 s for the residual s).
class EnclosedBasis {
public:
  EnclosedBasis(const StandardForm &sf, const TypedRationals &q, const Basis &basis)
      : sf_(sf), q_(q), basis_(basis), m_(sf.m), n_(sf.n) {}

  bool Prepare() {
    const int m = m_, n = n_;
    const std::size_t mm = static_cast<std::size_t>(m);
    if (m < 1 || !lu_.Factor(sf_, basis_)) return false;
    auto unusual = [](double v) { return !std::isfinite(v) || (v != 0 && std::fabs(v) < 1E-200) || std::fabs(v) > 1E200; };
    for (double v : sf_.a)
      if (unusual(v)) return false;
    // The data as double-doubles of their decimals.
    ah_.assign(mm * n, 0.0);
    al_.assign(mm * n, 0.0);
    for (int j = 0; j < n; ++j)
      for (int k = q_.colStart[j]; k < q_.colStart[j + 1]; ++k) {
        const std::size_t at = static_cast<std::size_t>(q_.row[k]) * n + j;
        if (q_.val[k].get_den() == 1 && std::fabs(sf_.a[at]) < 0x1p53) ah_[at] = sf_.a[at];
        else Split(q_.val[k], ah_[at], al_[at]);
      }
    auto split = [](const std::vector<mpq_class> &from, std::vector<Enc> &to) {
      to.resize(from.size());
      for (std::size_t k = 0; k < from.size(); ++k) {
        Split(from[k], to[k].h, to[k].l);
        to[k].r = 0x1p-104 * std::fabs(to[k].h) * kGrow;
      }
    };
    split(q_.qb, b_);
    split(q_.qc, c_);
    split(q_.qlower, lower_);
    split(q_.qupper, upper_);
    isBasic_.assign(n, 0);
    for (int j : basis_.basic) isBasic_[j] = 1;
    // R by rows, and the row sums of a bound on |I - R B| (B the decimals, within a unit in the
    // last place of the doubles the factorisation took).
    inv_.assign(mm * mm, 0.0);
    for (int p = 0; p < m; ++p) {
      std::vector<long double> e(mm, 0.0L);
      e[p] = 1;
      const std::vector<double> col = lu_.Solve(e);
      for (int i = 0; i < m; ++i) inv_[i * mm + p] = col[i];
    }
    const long double gamma = (m + 4) * 0x1p-63L * 2 + 4 * kU;
    rowSum_.assign(mm, 0.0);
    std::vector<long double> prod(mm), size(mm);
    for (int k = 0; k < m; ++k) {
      const int j = basis_.basic[k];
      std::fill(prod.begin(), prod.end(), 0.0L);
      std::fill(size.begin(), size.end(), 0.0L);
      for (int i = 0; i < m; ++i)
        if (const double a = sf_.A(i, j); a != 0)
          for (int p = 0; p < m; ++p) {
            const long double t = static_cast<long double>(inv_[p * mm + i]) * a;
            prod[p] += t;
            size[p] += std::fabs(t);
          }
      for (int p = 0; p < m; ++p)
        rowSum_[p] += static_cast<double>(
            (std::fabs((p == k ? 1.0L : 0.0L) - prod[p]) + (gamma + 2 * kU) * (size[p] + 1)) * kGrow);
    }
    alpha_ = *std::max_element(rowSum_.begin(), rowSum_.end()) * kGrow;
    if (!(alpha_ < 0.5)) return false;
    // The basic values: B x_B = b - N x_N.
    x_.assign(n, Enc{});
    at_.assign(n, 0.0);
    std::vector<Acc> seed(mm);
    for (int i = 0; i < m; ++i) seed[i].Add(b_[i].h, b_[i].l);
    for (int j = 0; j < n; ++j) {
      if (isBasic_[j]) continue;
      const AtBound at = static_cast<std::size_t>(j) < basis_.nonbasic.size() ? basis_.nonbasic[j] : AtBound::Lower;
      const Enc v = at == AtBound::Lower && sf_.HasLower(j) ? lower_[j] : at == AtBound::Upper && sf_.HasUpper(j) ? upper_[j] : Enc{};
      x_[j] = v;
      at_[j] = at == AtBound::Lower && sf_.HasLower(j) ? sf_.lower[j] : at == AtBound::Upper && sf_.HasUpper(j) ? sf_.upper[j] : 0.0;
      if (v.h == 0) continue;
      for (int i = 0; i < m; ++i)
        if (ah_[i * static_cast<std::size_t>(n) + j] != 0) seed[i].Mul(-ah_[i * static_cast<std::size_t>(n) + j], -al_[i * static_cast<std::size_t>(n) + j], v.h, v.l);
    }
    // The bounds' own rounding (a datum within 4 units of 2^-106) is in the accumulators' bound.
    std::vector<Enc> xb;
    if (!Solve(seed, xb)) return false;
    for (int p = 0; p < m; ++p) x_[basis_.basic[p]] = xb[p];
    // The inverse by columns; that of a row whose basic column has no other entry (a slack's
    // own, a in row r at position k) is e_k / a.
    inverse_.assign(mm, {});
    for (int p = 0; p < m; ++p)
      if (const int j = basis_.basic[p]; q_.colStart[j + 1] - q_.colStart[j] == 1) {
        const int r = q_.row[q_.colStart[j]];
        inverse_[r].assign(mm, Enc{});
        Enc &v = inverse_[r][p];
        Split(mpq_class(1 / q_.val[q_.colStart[j]]), v.h, v.l);
        v.r = 0x1p-104 * std::fabs(v.h) * kGrow;
      }
    const std::vector<std::vector<char>> reach = InverseNonzeros();
    for (int r = 0; r < m; ++r) {
      if (!inverse_[r].empty()) continue;
      std::vector<Acc> e(mm);
      e[r].Add(1, 0);
      if (!Solve(e, inverse_[r])) return false;
      if (!reach.empty())
        for (int p = 0; p < m; ++p)
          if (!reach[r][p]) inverse_[r][p] = Enc{};
    }
    // y = c_B B^-1 and d_j = c_j - y A_j.
    y_.assign(mm, Enc{});
    for (int i = 0; i < m; ++i) {
      Acc s;
      for (int p = 0; p < m; ++p) {
        const Enc &c = c_[basis_.basic[p]];
        if (c.h != 0) s.Mul(c.h, c.l, inverse_[i][p]);
      }
      y_[i] = s.Value();
    }
    d_.assign(n, Enc{});
    for (int j = 0; j < n; ++j) {
      if (isBasic_[j]) continue;
      Acc s;
      s.Add(c_[j].h, c_[j].l);
      for (int i = 0; i < m; ++i)
        if (const std::size_t at = static_cast<std::size_t>(i) * n + j; ah_[at] != 0) s.Mul(-ah_[at], -al_[at], y_[i]);
      d_[j] = s.Value();
    }
    return true;
  }

  const Enc &x(int j) const { return x_[j]; }
  // The double of the datum a nonbasic column stands at.
  double At(int j) const { return at_[j]; }
  const Enc &d(int j) const { return d_[j]; }
  const Enc &y(int i) const { return y_[i]; }
  const Enc &b(int i) const { return b_[i]; }
  const Enc *Lower(int j) const { return sf_.HasLower(j) ? &lower_[j] : nullptr; }
  const Enc *Upper(int j) const { return sf_.HasUpper(j) ? &upper_[j] : nullptr; }
  // Entry p of column r of the inverse.
  const Enc &Inverse(int p, int r) const { return inverse_[r][p]; }
  // Entry p of column j of the tableau: row p of the inverse times column j of the data.
  Enc Tableau(int p, int j) const {
    Acc s;
    for (int i = 0; i < m_; ++i)
      if (const std::size_t at = static_cast<std::size_t>(i) * n_ + j; ah_[at] != 0)
        s.Mul(ah_[at], al_[at], inverse_[i][p]);
    return s.Value();
  }
  bool IsBasic(int j) const { return isBasic_[j] != 0; }

private:
  // The entries of each column of the inverse that may be other than 0 (empty where unknown).
  // With each basic column matched to a row where it has a nonzero, entry p of column r is 0
  // wherever position p cannot be reached from the position matched to row r, a step leading
  // from position k to the position matched to each row where column k has a nonzero: the
  // positions out of reach form a block of the matrix that the rest does not enter, nonsingular
  // as the whole is, whose part of the solve has a right-hand side of 0.
  std::vector<std::vector<char>> InverseNonzeros() const {
    const int m = m_;
    std::vector<int> posOfRow(m, -1);
    std::vector<char> seen;
    auto column = [&](int k) { return basis_.basic[k]; };
    std::function<bool(int)> augment = [&](int k) {
      for (int e = q_.colStart[column(k)]; e < q_.colStart[column(k) + 1]; ++e) {
        const int i = q_.row[e];
        if (seen[i]) continue;
        seen[i] = 1;
        if (posOfRow[i] < 0 || augment(posOfRow[i])) {
          posOfRow[i] = k;
          return true;
        }
      }
      return false;
    };
    for (int k = 0; k < m; ++k) {
      seen.assign(m, 0);
      if (!augment(k)) return {};
    }
    std::vector<std::vector<char>> reach(m);
    std::vector<int> stack;
    for (int r = 0; r < m; ++r) {
      std::vector<char> &got = reach[r];
      got.assign(m, 0);
      got[posOfRow[r]] = 1;
      stack.assign(1, posOfRow[r]);
      while (!stack.empty()) {
        const int k = stack.back();
        stack.pop_back();
        for (int e = q_.colStart[column(k)]; e < q_.colStart[column(k) + 1]; ++e)
          if (const int i = posOfRow[q_.row[e]]; !got[i]) {
            got[i] = 1;
            stack.push_back(i);
          }
      }
    }
    return reach;
  }

  // B z = g, g given row by row as accumulators seeded with its terms: refined until the residual
  // is rounding of the double-doubles, then bounded.
  bool Solve(const std::vector<Acc> &seed, std::vector<Enc> &z) const {
    const int m = m_;
    const std::size_t mm = static_cast<std::size_t>(m);
    std::vector<long double> rhs(mm);
    for (int i = 0; i < m; ++i) rhs[i] = static_cast<long double>(seed[i].s) + seed[i].c;
    std::vector<double> zh = lu_.Solve(rhs), zl(mm, 0.0);
    std::vector<Enc> res(mm);
    for (int pass = 0;; ++pass) {
      std::vector<Acc> acc = seed;
      for (int p = 0; p < m; ++p) {
        if (zh[p] == 0 && zl[p] == 0) continue;
        const int j = basis_.basic[p];
        for (int k = q_.colStart[j]; k < q_.colStart[j + 1]; ++k) {
          const std::size_t at = static_cast<std::size_t>(q_.row[k]) * n_ + j;
          acc[q_.row[k]].Mul(-ah_[at], -al_[at], zh[p], zl[p]);
        }
      }
      bool small = true;
      for (int i = 0; i < m; ++i) {
        res[i] = acc[i].Value();
        if (!std::isfinite(res[i].h) || !std::isfinite(res[i].r)) return false;
        small = small && std::fabs(res[i].h) <= 64 * res[i].r;
      }
      if (small || pass == 4) break;
      for (int i = 0; i < m; ++i) rhs[i] = static_cast<long double>(res[i].h) + res[i].l;
      const std::vector<double> dz = lu_.Solve(rhs);
      for (int p = 0; p < m; ++p) {
        double h, e;
        TwoSum(zh[p], dz[p], h, e);
        TwoSum(h, zl[p] + e, zh[p], zl[p]);
      }
    }
    // |z* - z| <= |R| S + rowSum |z* - z|_inf, S the residual's bound.
    std::vector<double> bound(mm);
    double largest = 0;
    for (int p = 0; p < m; ++p) {
      long double t = 0;
      for (int i = 0; i < m; ++i)
        t += std::fabs(inv_[p * mm + i]) *
             static_cast<long double>((std::fabs(res[i].h) + std::fabs(res[i].l) + res[i].r) * kGrow);
      bound[p] = static_cast<double>(t * kGrow);
      largest = std::max(largest, bound[p]);
    }
    const double whole = largest / (1 - alpha_) * kGrow;
    z.resize(mm);
    for (int p = 0; p < m; ++p) {
      z[p] = Enc{zh[p], zl[p], (bound[p] + rowSum_[p] * whole) * kGrow + kEnclosureTiny};
      if (!std::isfinite(z[p].r)) return false;
    }
    return true;
  }

  const StandardForm &sf_;
  const TypedRationals &q_;
  const Basis &basis_;
  int m_, n_;
  DoubleLU lu_;
  std::vector<double> ah_, al_, inv_, rowSum_, at_;
  double alpha_ = 1;
  std::vector<Enc> b_, c_, lower_, upper_, x_, y_, d_;
  std::vector<std::vector<Enc>> inverse_;
  std::vector<char> isBasic_;
};

} // namespace

BasisRanges ProvedRangesOfBasis(const StandardForm &sf, const Basis &basis, int columns, bool bounds,
                                long long maxWork) {
  const int m = sf.m, n = sf.n;
  columns = std::clamp(columns, 0, n);
  const TypedRationals &q = Typed(sf);
  EnclosedBasis e(sf, q, basis);
  if (static_cast<int>(basis.basic.size()) != m || !e.Prepare())
    return ExactRanges(sf, basis, columns, bounds, maxWork, nullptr, nullptr);
  const int s = sf.maximize ? -1 : 1;
  std::vector<int> position(n, -1);
  for (int p = 0; p < m; ++p) position[basis.basic[p]] = p;
  // Where each nonbasic column may move: it stands at a datum, so this is exact.
  auto canRise = [&](int k) { return !sf.HasUpper(k) || e.At(k) != sf.upper[k]; };
  auto canFall = [&](int k) { return !sf.HasLower(k) || e.At(k) != sf.lower[k]; };

  // Optimal and feasible beyond doubt, else the exact check decides (and gives every value).
  bool sure = true;
  for (int p = 0; p < m && sure; ++p) {
    const int j = basis.basic[p];
    if (const Enc *lo = e.Lower(j)) sure = Sign(Minus(e.x(j), *lo)) > 0;
    if (const Enc *up = e.Upper(j); up && sure) sure = Sign(Minus(*up, e.x(j))) > 0;
  }
  for (int k = 0; k < n && sure; ++k) {
    if (e.IsBasic(k) || !(canRise(k) || canFall(k))) continue;
    const int sg = s * Sign(e.d(k));
    sure = (!canRise(k) || sg > 0) && (!canFall(k) || sg < 0);
  }
  // A degenerate basis (a value at its bound, a reduced cost of 0) is checked exactly; its
  // ranges are still enclosed, and those the degeneracy leaves in doubt are computed exactly.
  WantedRanges thin;
  thin.rhs.assign(m, 0);
  thin.cost.assign(columns, 0);
  thin.bound.assign(bounds ? columns : 0, 0);
  BasisCheck check;
  const bool checked = !sure;
  if (checked) {
    BasisRanges exact = ExactRanges(sf, basis, columns, bounds, maxWork, &thin, &check);
    if (exact.status != BasisRanges::Status::Ranged) return exact;
  }
  BasisRanges out;
  out.status = BasisRanges::Status::Ranged;
  bool valuesSure = !checked;
  out.x.resize(n);
  out.d.assign(n, 0.0);
  out.y.resize(m);
  for (int j = 0; j < n && valuesSure; ++j) {
    valuesSure = NearestOf(e.x(j), out.x[j]);
    if (!e.IsBasic(j) && valuesSure) valuesSure = NearestOf(e.d(j), out.d[j]);
  }
  for (int i = 0; i < m && valuesSure; ++i) valuesSure = NearestOf(e.y(i), out.y[i]);

  if (checked) {
    FillValues(check.x, out.x);
    FillValues(check.y, out.y);
    FillValues(check.d, out.d);
  }
  bool anyThin = false;
  // Right-hand sides: a row whose own slack is basic moves that slack alone.
  std::vector<int> soleBasic(m, -1);
  for (int p = 0; p < m; ++p) {
    const int j = basis.basic[p];
    if (q.colStart[j + 1] - q.colStart[j] == 1) soleBasic[q.row[q.colStart[j]]] = p;
  }
  // Rows of the exact inverse, solved where a degenerate position needs the exact sign of an
  // entry its enclosure leaves in doubt.
  long long rowWork = 0;
  RationalLU rowLU(m, &rowWork, maxWork);
  int rowState = 0; // 0 not factored, 1 factored, -1 failed
  std::vector<std::vector<mpq_class>> exactRow(m);
  auto inverseRow = [&](int p) -> const std::vector<mpq_class> * {
    if (rowState == 0) rowState = Factored(sf, q, basis, rowLU) ? 1 : -1;
    if (rowState < 0 || rowLU.OverBudget()) return nullptr;
    if (exactRow[p].empty()) {
      rowLU.CountSolves();
      std::vector<mpq_class> e(m);
      e[p] = 1;
      exactRow[p] = rowLU.SolveTransposed(e);
      if (rowLU.OverBudget()) {
        rowState = -1;
        return nullptr;
      }
    }
    return &exactRow[p];
  };
  // The exact sign of entry (p, j) of the tableau (j = -1 - r: of column r of the inverse); 0
  // also where it cannot be had, which leaves the range in doubt (so computed exactly after).
  bool signLost = false;
  auto exactSign = [&](int p, int j) {
    const std::vector<mpq_class> *row = inverseRow(p);
    if (!row) {
      signLost = true;
      return 0;
    }
    if (j < 0) return sgn((*row)[-1 - j]);
    mpq_class sum = 0;
    for (int k = q.colStart[j]; k < q.colStart[j + 1]; ++k)
      if (sgn((*row)[q.row[k]]) != 0) sum += (*row)[q.row[k]] * q.val[k];
    return sgn(sum);
  };
  // Of a basis checked exactly, what its degeneracy makes exactly 0.
  auto atLowerExactly = [&](int j) { return checked && sf.HasLower(j) && check.x[j] == q.qlower[j]; };
  auto atUpperExactly = [&](int j) { return checked && sf.HasUpper(j) && check.x[j] == q.qupper[j]; };
  auto zeroCost = [&](int k) { return checked && sgn(check.d[k]) == 0; };
  out.rhs.assign(m, Interval{});
  for (int r = 0; r < m; ++r) {
    EncLimits t;
    if (const int p = soleBasic[r]; p >= 0) {
      const int j = basis.basic[p];
      Enc slope;
      Split(mpq_class(1 / q.val[q.colStart[j]]), slope.h, slope.l);
      slope.r = 0x1p-104 * std::fabs(slope.h) * kGrow;
      t.KeepWithin(e.x(j), slope, e.Lower(j), e.Upper(j), atLowerExactly(j), atUpperExactly(j));
    } else {
      for (int p = 0; p < m; ++p) {
        const int j = basis.basic[p];
        t.KeepWithin(e.x(j), e.Inverse(p, r), e.Lower(j), e.Upper(j), atLowerExactly(j), atUpperExactly(j),
                     [&] { return exactSign(p, -1 - r); });
      }
    }
    if (!t.Around(q.qb[r], out.rhs[r]) || signLost) thin.rhs[r] = anyThin = true;
    signLost = false;
  }
  // Costs.
  out.cost.assign(columns, Interval{});
  for (int j = 0; j < columns; ++j) {
    EncLimits t;
    if (const int p = position[j]; p >= 0) {
      for (int k = 0; k < n; ++k) {
        if (position[k] >= 0 || !(canRise(k) || canFall(k))) continue;
        const Enc a = e.Tableau(p, k);
        const auto sign = [&] { return exactSign(p, k); };
        if (canRise(k)) t.KeepSign(s, e.d(k), a, true, zeroCost(k), sign);
        if (canFall(k)) t.KeepSign(s, e.d(k), a, false, zeroCost(k), sign);
      }
    } else {
      const Enc minusD{-e.d(j).h, -e.d(j).l, e.d(j).r};
      for (const bool rise : {true, false}) {
        if (!(rise ? canRise(j) : canFall(j))) continue;
        if (!checked) ((s > 0) == rise ? t.lo : t.hi).push_back(minusD);
        else if ((s > 0) == rise) t.AtLeast(mpq_class(-check.d[j]));
        else t.AtMost(mpq_class(-check.d[j]));
      }
    }
    if (!t.Around(q.qc[j], out.cost[j]) || signLost) thin.cost[j] = anyThin = true;
    signLost = false;
  }
  // Bounds.
  out.lowerBound.assign(bounds ? columns : 0, Interval{});
  out.upperBound.assign(bounds ? columns : 0, Interval{});
  for (int j = 0; j < columns && bounds; ++j) {
    const Enc &x = e.x(j);
    // A nonbasic column stands at a datum: its distances to its bounds are exact.
    const mpq_class xq = position[j] < 0 ? NonbasicValue(sf, q, basis, j) : mpq_class(0);
    EncLimits lo, up;
    const bool atLower = position[j] < 0 && sf.HasLower(j) && e.At(j) == sf.lower[j];
    const bool atUpper = position[j] < 0 && !atLower && sf.HasUpper(j) && e.At(j) == sf.upper[j];
    if (sf.HasLower(j) && !atLower) {
      if (position[j] < 0) lo.AtMost(mpq_class(xq - q.qlower[j]));
      else lo.AtMost(Minus(x, *e.Lower(j)));
    }
    if (sf.HasUpper(j) && !atUpper) {
      if (position[j] < 0) up.AtLeast(mpq_class(xq - q.qupper[j]));
      else up.AtLeast(Minus(x, *e.Upper(j)));
    }
    if (atLower || atUpper) {
      EncLimits &moving = atLower ? lo : up;
      if (atLower && sf.HasUpper(j)) moving.AtMost(mpq_class(q.qupper[j] - xq));
      if (atUpper && sf.HasLower(j)) moving.AtLeast(mpq_class(q.qlower[j] - xq));
      for (int p = 0; p < m; ++p) {
        const int k = basis.basic[p];
        const Enc alpha = e.Tableau(p, j);
        moving.KeepWithin(e.x(k), Enc{-alpha.h, -alpha.l, alpha.r}, e.Lower(k), e.Upper(k), atLowerExactly(k),
                          atUpperExactly(k), [&] { return -exactSign(p, j); });
      }
    }
    bool ok = true;
    if (sf.HasLower(j)) ok = lo.Around(q.qlower[j], out.lowerBound[j]);
    if (sf.HasUpper(j) && ok) ok = up.Around(q.qupper[j], out.upperBound[j]);
    if (!ok || signLost) thin.bound[j] = anyThin = true;
    signLost = false;
  }
  if ((checked || valuesSure) && !anyThin) return out;
  // What the enclosures leave in doubt, exactly.
  BasisRanges exact = ExactRanges(sf, basis, columns, bounds, maxWork, &thin, &check);
  if (exact.status != BasisRanges::Status::Ranged) return exact;
  for (int r = 0; r < m; ++r)
    if (thin.rhs[r]) out.rhs[r] = exact.rhs[r];
  for (int j = 0; j < columns; ++j) {
    if (thin.cost[j]) out.cost[j] = exact.cost[j];
    if (bounds && thin.bound[j]) {
      out.lowerBound[j] = exact.lowerBound[j];
      out.upperBound[j] = exact.upperBound[j];
    }
  }
  out.x = exact.x;
  out.y = exact.y;
  out.d = exact.d;
  return out;
}

} // namespace quon::exact
