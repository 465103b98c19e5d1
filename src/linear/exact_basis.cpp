#include "linear/exact_basis.h"

#include "linear/extended_simplex.h"
#include "linear/lifted_solve.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace quon::exact {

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

// Exact simplex steps from `basis` (SolveFromBasis without the extended-precision ones).
ExactSolve ExactSteps(const StandardForm &sf, Basis &basis, int maxPivots, long long maxWork) {
  ExactSolve res;
  basis.nonbasic.resize(sf.n, AtBound::Lower);
  const TypedRationals &q = Typed(sf);
  const std::vector<mpq_class> &costs = q.qc;
  bool repaired = false;
  for (;;) {
    RationalLU lu(sf.m, &res.work, maxWork);
    if (!Evaluate(sf, basis, lu, costs, sf.maximize, res.check)) {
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

} // namespace

ExactSolve SolveFromBasis(const StandardForm &sf, Basis &basis, int maxPivots, long long maxWork) {
  // Exact steps from the basis as it is first, for a tenth of the work allowed: an optimum whose
  // check in double precision was not decisive is mostly proven so, in few steps or none, at the
  // basis they have always reached.
  const Basis given = basis;
  ExactSolve res = ExactSteps(sf, basis, maxPivots, maxWork > 0 ? maxWork / 10 : 0);
  if (res.verdict != ExactVerdict::Unproven) return res;
  basis = given;
  long long work = res.work;
  // Then extended precision, 64-bit significands and, where those cannot settle, 113-bit ones:
  // their last basis is usually the one to prove, which exact steps then do at the cost of one
  // rational factorisation instead of one per pivot.
  long long extendedWork = kExtendedWork;
  for (const ExtendedPrecision precision : {ExtendedPrecision::Long, ExtendedPrecision::Quad}) {
    std::vector<double> outside;
    ExtendedRay ray;
    const ExtendedEnd end = ExtendedSimplex(sf, basis, precision, extendedWork, &outside, &ray);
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

bool ProvesInfeasible(const StandardForm &sf, const std::vector<mpq_class> &y) {
  if (static_cast<int>(y.size()) != sf.m) return false;
  const TypedRationals &q = Typed(sf);
  mpq_class yb = 0;
  for (int i = 0; i < sf.m; ++i)
    if (sgn(y[i]) != 0 && sgn(q.qb[i]) != 0) yb += y[i] * q.qb[i];
  // The largest and smallest y A x within the bounds, each while it is finite.
  mpq_class hi = 0, lo = 0;
  bool hiFinite = true, loFinite = true;
  for (int j = 0; j < sf.n; ++j) {
    const mpq_class gj = ColumnProduct(q, y, j);
    const int s = sgn(gj);
    if (s == 0) continue;
    const bool up = sf.HasUpper(j), down = sf.HasLower(j);
    if (s > 0) {
      if (up) hi += gj * q.qupper[j]; else hiFinite = false;
      if (down) lo += gj * q.qlower[j]; else loFinite = false;
    } else {
      if (down) hi += gj * q.qlower[j]; else hiFinite = false;
      if (up) lo += gj * q.qupper[j]; else loFinite = false;
    }
  }
  return (hiFinite && yb > hi) || (loFinite && yb < lo);
}

bool ProvesInfeasible(const StandardForm &sf, const std::vector<double> &y) {
  std::vector<mpq_class> q(y.size());
  for (std::size_t i = 0; i < y.size(); ++i) q[i] = y[i];
  return ProvesInfeasible(sf, q);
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
double NearestDouble(const mpq_class &q) {
  const double d = q.get_d();
  if (!std::isfinite(d) || mpq_class(d) == q) return d;
  const double other = std::nextafter(d, mpq_class(d) < q ? HUGE_VAL : -HUGE_VAL);
  if (!std::isfinite(other)) return d;
  return abs(mpq_class(other) - q) < abs(mpq_class(d) - q) ? other : d;
}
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
template <class T, class F> void RangeBasis(const StandardForm &sf, const Basis &basis, int columns, bool bounds,
                                            F &f, BasisRanges &out) {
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

BasisRanges RangesOfBasis(const StandardForm &sf, const Basis &basis, int columns, bool bounds, long long maxWork) {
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
    long long solves = std::count(covered.begin(), covered.end(), 0);
    for (int j = 0; j < columns && bounds; ++j)
      if (!isBasic[j] && (sf.HasLower(j) || sf.HasUpper(j))) ++solves;
    if (work + solves * (work / 2) * 3 / 2 > maxWork) {
      out.status = BasisRanges::Status::OutOfWork;
      return out;
    }
  }
  lu.CountSolves();
  ExactRanging f{sf, q, basis, lu, check, work, maxWork, {}, {}, {}, true, {}, {}};
  RangeBasis<mpq_class>(sf, basis, columns, bounds, f, out);
  if (f.Over()) {
    BasisRanges over;
    over.status = BasisRanges::Status::OutOfWork;
    return over;
  }
  out.status = BasisRanges::Status::Ranged;
  FillValues(check.x, out.x);
  FillValues(check.y, out.y);
  FillValues(check.d, out.d);
  return out;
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
