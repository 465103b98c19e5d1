#include "linear/exact/extended_simplex.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace quon::exact {

namespace {

template <class T> T Abs(T v) {
  return v < 0 ? -v : v;
}

// The rational q as T: its nearest double and the doubles of what that leaves, summed.
template <class T> T FromRational(const mpq_class &q) {
  mpq_class rest = q;
  T v = 0;
  for (int k = 0; k < 3; ++k) {
    const double d = rest.get_d();
    if (d == 0) break;
    v += static_cast<T>(d);
    rest -= d;
  }
  return v;
}

// Updates of the inverse between fresh inversions.
constexpr int kRefactorEvery = 40;

double PowerOfTwoNear(double v) {
  return std::ldexp(1.0, std::ilogb(v));
}

// A bounded-variable primal simplex on an explicit basis inverse: the first phase minimises the
// sum of the basic values' distances outside their bounds, the second the program's objective;
// Dantzig's rule with a two-pass ratio test (the largest entry among the steps within the
// tolerance of the shortest), Bland's rule while a degenerate stretch does not improve.
template <class T> class Solver {
public:
  Solver(const StandardForm &sf, Basis &basis, T eps, long long &work, long long weight)
      : sf_(sf), basis_(basis), m_(sf.m), n_(sf.n), work_(work), weight_(weight) {
    // Tolerances in the scaled units: values and reduced costs to eps^(2/3), pivots to eps^(1/2)
    // of the column's largest entry.
    const double e = static_cast<double>(eps);
    tolP_ = static_cast<T>(std::pow(e, 2.0 / 3.0));
    tolD_ = tolP_;
    tolPivot_ = static_cast<T>(std::sqrt(e));
    Load();
  }

  ExtendedEnd Run(std::vector<double> *outside, ExtendedRay *ray);

private:
  T &Inv(int i, int k) { return binv_[static_cast<std::size_t>(i) * m_ + k]; }
  bool Fixed(int j) const { return hasLo_[j] && hasUp_[j] && lo_[j] == up_[j]; }
  T NonbasicValue(int j) const {
    if (at_[j] == AtBound::Lower && hasLo_[j]) return lo_[j];
    if (at_[j] == AtBound::Upper && hasUp_[j]) return up_[j];
    return 0;
  }
  void Load();
  bool Factor();
  void Values();
  void Pivot(int r, const std::vector<T> &alpha);

  const StandardForm &sf_;
  Basis &basis_;
  int m_, n_;
  // What is left of the work allowed, and what a unit of this precision's arithmetic costs.
  long long &work_;
  long long weight_;
  T tolP_ = 0, tolD_ = 0, tolPivot_ = 0;
  std::vector<int> colStart_, row_;
  std::vector<T> val_, b_, c_, lo_, up_;
  std::vector<char> hasLo_, hasUp_;
  std::vector<double> colScale_; // x_j is colScale_[j] times its value in the scaled units
  std::vector<int> unitOf_; // a column whose one entry lies in row i, or -1
  std::vector<T> binv_, x_;
  std::vector<int> where_; // the basis row of column j, or -1
  std::vector<AtBound> at_;
  int updates_ = 0;
};

template <class T> void Solver<T>::Load() {
  const std::size_t m = static_cast<std::size_t>(m_), n = static_cast<std::size_t>(n_);
  // Rows and columns balanced by powers of 2 (geometric means of each one's extremes), which
  // change no digit of the data.
  std::vector<double> r(m, 1.0), s(n, 1.0);
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 0; i < m_; ++i) {
      double small = HUGE_VAL, large = 0;
      for (int j = 0; j < n_; ++j)
        if (const double a = std::fabs(sf_.A(i, j)) * s[j]; a != 0) {
          small = std::min(small, a);
          large = std::max(large, a);
        }
      if (large > 0) r[i] = 1 / std::sqrt(small * large);
    }
    for (int j = 0; j < n_; ++j) {
      double small = HUGE_VAL, large = 0;
      for (int i = 0; i < m_; ++i)
        if (const double a = std::fabs(sf_.A(i, j)) * r[i]; a != 0) {
          small = std::min(small, a);
          large = std::max(large, a);
        }
      if (large > 0) s[j] = 1 / std::sqrt(small * large);
    }
  }
  for (double &v : r) v = PowerOfTwoNear(v);
  for (double &v : s) v = PowerOfTwoNear(v);
  colScale_ = s;
  colStart_.assign(n + 1, 0);
  unitOf_.assign(m, -1);
  for (int j = 0; j < n_; ++j) {
    int count = 0, last = -1;
    for (int i = 0; i < m_; ++i)
      if (const double a = sf_.A(i, j); a != 0) {
        row_.push_back(i);
        val_.push_back(FromRational<T>(DecimalOf(a)) * static_cast<T>(r[i] * s[j]));
        ++count;
        last = i;
      }
    colStart_[j + 1] = static_cast<int>(row_.size());
    if (count == 1 && unitOf_[last] < 0) unitOf_[last] = j;
  }
  b_.resize(m);
  for (int i = 0; i < m_; ++i) b_[i] = FromRational<T>(DecimalOf(sf_.b[i])) * static_cast<T>(r[i]);
  c_.resize(n);
  lo_.assign(n, 0);
  up_.assign(n, 0);
  hasLo_.assign(n, 0);
  hasUp_.assign(n, 0);
  double cMax = 0;
  for (int j = 0; j < n_; ++j) cMax = std::max(cMax, std::fabs(sf_.c[j] * s[j]));
  const double cScale = cMax > 0 ? PowerOfTwoNear(1 / cMax) : 1.0;
  for (int j = 0; j < n_; ++j) {
    c_[j] = FromRational<T>(DecimalOf(sf_.c[j])) * static_cast<T>(s[j] * cScale);
    if (sf_.maximize) c_[j] = -c_[j];
    hasLo_[j] = sf_.HasLower(j);
    hasUp_[j] = sf_.HasUpper(j);
    if (hasLo_[j]) lo_[j] = FromRational<T>(DecimalOf(sf_.lower[j])) / static_cast<T>(s[j]);
    if (hasUp_[j]) up_[j] = FromRational<T>(DecimalOf(sf_.upper[j])) / static_cast<T>(s[j]);
  }
  basis_.nonbasic.resize(n, AtBound::Lower);
  at_ = basis_.nonbasic;
  // Where a nonbasic column's bound is missing it stands at the one it has, else at 0.
  for (int j = 0; j < n_; ++j) {
    if (at_[j] == AtBound::Lower && !hasLo_[j]) at_[j] = hasUp_[j] ? AtBound::Upper : AtBound::Zero;
    if (at_[j] == AtBound::Upper && !hasUp_[j]) at_[j] = hasLo_[j] ? AtBound::Lower : AtBound::Zero;
    if (at_[j] == AtBound::Zero && (hasLo_[j] || hasUp_[j])) at_[j] = hasLo_[j] ? AtBound::Lower : AtBound::Upper;
  }
  where_.assign(n, -1);
  x_.assign(n, 0);
}

// Inverts the basis matrix by Gauss-Jordan elimination with partial pivoting. A basic column
// that depends on the others gives its place to the unit column of a row left without a pivot.
template <class T> bool Solver<T>::Factor() {
  const std::size_t mm = static_cast<std::size_t>(m_);
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::vector<T> a(mm * mm, T(0));
    for (int p = 0; p < m_; ++p) {
      const int j = basis_.basic[p];
      for (int k = colStart_[j]; k < colStart_[j + 1]; ++k) a[row_[k] * mm + p] = val_[k];
    }
    binv_.assign(mm * mm, T(0));
    for (int i = 0; i < m_; ++i) Inv(i, i) = 1;
    std::vector<int> pivotRowOf(mm, -1);
    std::vector<char> rowUsed(mm, 0);
    std::vector<int> dependent, nonzero;
    for (int p = 0; p < m_; ++p) {
      T best = 0, colMax = 0;
      int pr = -1;
      for (int i = 0; i < m_; ++i) {
        const T v = Abs(a[i * mm + p]);
        colMax = std::max(colMax, v);
        if (!rowUsed[i] && v > best) {
          best = v;
          pr = i;
        }
      }
      if (pr < 0 || !(best > tolP_ * colMax) || best == 0) {
        dependent.push_back(p);
        continue;
      }
      rowUsed[pr] = 1;
      pivotRowOf[p] = pr;
      const T inv = T(1) / a[pr * mm + p];
      // Only the columns not yet eliminated and the nonzero entries of the pivot row's inverse
      // take part.
      nonzero.clear();
      for (int k = 0; k < m_; ++k)
        if (Inv(pr, k) != 0) {
          Inv(pr, k) *= inv;
          nonzero.push_back(k);
        }
      for (int k = p + 1; k < m_; ++k) a[pr * mm + k] *= inv;
      for (int i = 0; i < m_; ++i) {
        if (i == pr) continue;
        const T f = a[i * mm + p];
        if (f == 0) continue;
        for (int k = p + 1; k < m_; ++k) a[i * mm + k] -= f * a[pr * mm + k];
        for (int k : nonzero) Inv(i, k) -= f * Inv(pr, k);
      }
    }
    if (dependent.empty()) {
      // Row pr of the eliminated inverse belongs to basis position p.
      std::vector<T> out(mm * mm);
      for (int p = 0; p < m_; ++p)
        std::copy(&binv_[pivotRowOf[p] * mm], &binv_[pivotRowOf[p] * mm] + mm, &out[p * mm]);
      binv_.swap(out);
      for (int j = 0; j < n_; ++j) where_[j] = -1;
      for (int p = 0; p < m_; ++p) where_[basis_.basic[p]] = p;
      updates_ = 0;
      return true;
    }
    if (attempt == 1) return false;
    std::vector<char> isBasic(static_cast<std::size_t>(n_), 0);
    for (int j : basis_.basic) isBasic[j] = 1;
    std::size_t next = 0;
    for (int i = 0; i < m_ && next < dependent.size(); ++i) {
      if (rowUsed[i]) continue;
      const int unit = unitOf_[i];
      if (unit < 0 || isBasic[unit]) return false;
      const int p = dependent[next++];
      const int out = basis_.basic[p];
      isBasic[out] = 0;
      at_[out] = hasLo_[out] ? AtBound::Lower : hasUp_[out] ? AtBound::Upper : AtBound::Zero;
      isBasic[unit] = 1;
      basis_.basic[p] = unit;
    }
    if (next < dependent.size()) return false;
  }
  return false;
}

// Every column's value: nonbasic ones at their bounds, basic ones from the inverse with one
// step of refinement on the residuals.
template <class T> void Solver<T>::Values() {
  for (int j = 0; j < n_; ++j)
    if (where_[j] < 0) x_[j] = NonbasicValue(j);
  for (int p = 0; p < m_; ++p) x_[basis_.basic[p]] = 0;
  std::vector<T> res(static_cast<std::size_t>(m_));
  for (int pass = 0; pass < 2; ++pass) {
    res = b_;
    for (int j = 0; j < n_; ++j)
      if (x_[j] != 0)
        for (int k = colStart_[j]; k < colStart_[j + 1]; ++k) res[row_[k]] -= val_[k] * x_[j];
    for (int p = 0; p < m_; ++p) {
      T s = 0;
      const T *inv = &binv_[static_cast<std::size_t>(p) * m_];
      for (int i = 0; i < m_; ++i) s += inv[i] * res[i];
      x_[basis_.basic[p]] += s;
    }
  }
}

template <class T> void Solver<T>::Pivot(int r, const std::vector<T> &alpha) {
  T *pr = &binv_[static_cast<std::size_t>(r) * m_];
  const T inv = T(1) / alpha[r];
  for (int k = 0; k < m_; ++k) pr[k] *= inv;
  for (int i = 0; i < m_; ++i) {
    if (i == r || alpha[i] == 0) continue;
    T *pi = &binv_[static_cast<std::size_t>(i) * m_];
    const T f = alpha[i];
    for (int k = 0; k < m_; ++k) pi[k] -= f * pr[k];
  }
  ++updates_;
}

template <class T> ExtendedEnd Solver<T>::Run(std::vector<double> *outside, ExtendedRay *ray) {
  if (static_cast<int>(basis_.basic.size()) != m_ || m_ == 0) return ExtendedEnd::Stopped;
  std::vector<char> seen(static_cast<std::size_t>(n_), 0);
  for (int j : basis_.basic) {
    if (j < 0 || j >= n_ || seen[static_cast<std::size_t>(j)]) return ExtendedEnd::Stopped;
    seen[static_cast<std::size_t>(j)] = 1;
  }
  work_ -= static_cast<long long>(m_) * m_ * m_ * weight_;
  if (!Factor()) return ExtendedEnd::Stopped;
  const std::size_t m = static_cast<std::size_t>(m_), n = static_cast<std::size_t>(n_);
  std::vector<T> cost(n), y(m), alpha(m);
  const long cap = 50L * (m_ + n_) + 1000;
  long stalled = 0;
  int lastPhase = -1;
  T bestObjective = 0;
  ExtendedEnd end = ExtendedEnd::Stopped;
  // The work of an iteration, in multiply-adds: the values with their refinement, the prices,
  // the entering column and the update of the inverse; a fresh inversion, m^3.
  const long long cube = static_cast<long long>(m_) * m_ * m_ * weight_;
  const long long step = (5LL * m_ * m_ + 3LL * colStart_[n_] + n_) * weight_;
  for (long iter = 0; iter < cap; ++iter) {
    work_ -= step + (updates_ >= kRefactorEvery ? cube : 0);
    if (work_ < 0) break;
    if (updates_ >= kRefactorEvery && !Factor()) break;
    Values();
    // The first phase prices the distances outside the bounds.
    bool phase1 = false;
    T objective = 0;
    std::fill(cost.begin(), cost.end(), T(0));
    for (int p = 0; p < m_; ++p) {
      const int j = basis_.basic[p];
      const T v = x_[j];
      if (hasLo_[j] && v < lo_[j] - tolP_ * (1 + Abs(lo_[j]))) {
        cost[j] = -1;
        objective += lo_[j] - v;
        phase1 = true;
      } else if (hasUp_[j] && v > up_[j] + tolP_ * (1 + Abs(up_[j]))) {
        cost[j] = 1;
        objective += v - up_[j];
        phase1 = true;
      }
    }
    if (!phase1) {
      for (int j = 0; j < n_; ++j) {
        cost[j] = c_[j];
        objective += c_[j] * x_[j];
      }
    }
    const int phase = phase1 ? 1 : 2;
    if (phase > lastPhase || (phase == lastPhase && objective < bestObjective - tolP_ * (1 + Abs(bestObjective)))) {
      bestObjective = objective;
      stalled = 0;
      lastPhase = phase;
    } else {
      ++stalled;
    }
    if (stalled > 1000 + 10L * m_) break;
    const bool bland = stalled > 30;
    for (int i = 0; i < m_; ++i) y[i] = 0;
    for (int p = 0; p < m_; ++p) {
      const T cb = cost[basis_.basic[p]];
      if (cb == 0) continue;
      const T *inv = &binv_[static_cast<std::size_t>(p) * m_];
      for (int i = 0; i < m_; ++i) y[i] += cb * inv[i];
    }
    // Entering: the largest improvement per unit (Bland's rule: the lowest improving column).
    int q = -1, dir = 0;
    T best = 0;
    for (int j = 0; j < n_ && !(bland && q >= 0); ++j) {
      if (where_[j] >= 0 || Fixed(j)) continue;
      T d = cost[j], size = Abs(cost[j]);
      for (int k = colStart_[j]; k < colStart_[j + 1]; ++k) {
        const T t = y[row_[k]] * val_[k];
        d -= t;
        size += Abs(t);
      }
      const T tol = tolD_ * (1 + size);
      const bool canRise = !hasUp_[j] || at_[j] != AtBound::Upper;
      const bool canFall = !hasLo_[j] || at_[j] != AtBound::Lower;
      int s = 0;
      if (d < -tol && canRise) s = 1;
      else if (d > tol && canFall) s = -1;
      if (s != 0 && (q < 0 || Abs(d) > best)) {
        q = j;
        dir = s;
        best = Abs(d);
      }
    }
    if (q < 0 && updates_ > 0) {
      // A verdict is read from an inverse computed afresh.
      updates_ = 1 << 20;
      continue;
    }
    if (q < 0) {
      end = phase1 ? ExtendedEnd::Infeasible : ExtendedEnd::Optimal;
      if (phase1 && outside)
        for (int j = 0; j < n_; ++j) (*outside)[j] = cost[j] < 0 ? -1 / colScale_[j] : cost[j] > 0 ? 1 / colScale_[j] : 0.0;
      break;
    }
    // The entering column in terms of the basis.
    std::fill(alpha.begin(), alpha.end(), T(0));
    for (int k = colStart_[q]; k < colStart_[q + 1]; ++k) {
      const T a = val_[k];
      const int i = row_[k];
      for (int p = 0; p < m_; ++p) alpha[p] += binv_[static_cast<std::size_t>(p) * m_ + i] * a;
    }
    T alphaMax = 0;
    for (const T &a : alpha) alphaMax = std::max(alphaMax, Abs(a));
    const T pivotFloor = tolPivot_ * alphaMax;
    // Each basic value moves by -dir * alpha per unit of the step: the step each one allows, with
    // and without the tolerance, and the bound it stops at.
    auto limit = [&](int p, T slack, T &exact, T &relaxed, AtBound &stop) {
      const T delta = -dir * alpha[p];
      const int j = basis_.basic[p];
      const T v = x_[j];
      const T tl = hasLo_[j] ? tolP_ * (1 + Abs(lo_[j])) : T(0), tu = hasUp_[j] ? tolP_ * (1 + Abs(up_[j])) : T(0);
      const bool below = hasLo_[j] && v < lo_[j] - tl, above = hasUp_[j] && v > up_[j] + tu;
      if (delta < 0) {
        if (above) {
          exact = (v - up_[j]) / -delta;
          relaxed = exact;
          stop = AtBound::Upper;
          return true;
        }
        if (!below && hasLo_[j]) {
          exact = std::max(T(0), v - lo_[j]) / -delta;
          relaxed = std::max(exact, (v - lo_[j] + slack * tl) / -delta);
          stop = AtBound::Lower;
          return true;
        }
      } else {
        if (below) {
          exact = (lo_[j] - v) / delta;
          relaxed = exact;
          stop = AtBound::Lower;
          return true;
        }
        if (!above && hasUp_[j]) {
          exact = std::max(T(0), up_[j] - v) / delta;
          relaxed = std::max(exact, (up_[j] - v + slack * tu) / delta);
          stop = AtBound::Upper;
          return true;
        }
      }
      return false;
    };
    // The relaxed steps let a value pass its bound by half the tolerance at most.
    const T slack = bland ? T(0) : T(0.5);
    T thetaMax = 0, thetaMin = 0;
    bool bounded = false;
    for (int p = 0; p < m_; ++p) {
      if (!(Abs(alpha[p]) > pivotFloor)) continue;
      T exact = 0, relaxed = 0;
      AtBound stop = AtBound::Lower;
      if (!limit(p, slack, exact, relaxed, stop)) continue;
      if (!bounded || relaxed < thetaMax) thetaMax = relaxed;
      if (!bounded || exact < thetaMin) thetaMin = exact;
      bounded = true;
    }
    const bool boxed = hasLo_[q] && hasUp_[q];
    const T range = boxed ? up_[q] - lo_[q] : T(0);
    if (boxed && (!bounded || range <= thetaMin)) {
      // The entering column goes to its other bound; the basis stays.
      at_[q] = dir > 0 ? AtBound::Upper : AtBound::Lower;
      continue;
    }
    if (!bounded) {
      end = phase1 ? ExtendedEnd::Stopped : ExtendedEnd::Unbounded;
      if (ray && !phase1) *ray = ExtendedRay{q, dir};
      break;
    }
    int r = -1;
    AtBound leaveAt = AtBound::Lower;
    T pick = 0;
    for (int p = 0; p < m_; ++p) {
      if (!(Abs(alpha[p]) > pivotFloor)) continue;
      T exact = 0, relaxed = 0;
      AtBound stop = AtBound::Lower;
      if (!limit(p, slack, exact, relaxed, stop) || exact > thetaMax) continue;
      // Under Bland's rule the lowest column of those whose steps tie with the shortest leaves.
      const bool better = bland ? exact <= thetaMin + tolP_ * (1 + thetaMin) && (r < 0 || basis_.basic[p] < basis_.basic[r])
                                : r < 0 || Abs(alpha[p]) > pick;
      if (better) {
        r = p;
        pick = Abs(alpha[p]);
        leaveAt = stop;
      }
    }
    if (r < 0) break;
    const int leaving = basis_.basic[r];
    basis_.basic[r] = q;
    where_[q] = r;
    where_[leaving] = -1;
    at_[leaving] = leaveAt;
    // A small pivot is not carried by an update: the basis is inverted afresh.
    if (pick < T(10) * tolPivot_ * alphaMax)
      updates_ = 1 << 20;
    else
      Pivot(r, alpha);
  }
  for (int j = 0; j < n_; ++j)
    if (where_[j] < 0) basis_.nonbasic[j] = at_[j];
  return end;
}

} // namespace

ExtendedEnd ExtendedSimplex(const StandardForm &sf, Basis &basis, ExtendedPrecision precision,
                            long long &work, std::vector<double> *outside, ExtendedRay *ray) {
  if (outside) outside->assign(static_cast<std::size_t>(sf.n), 0.0);
  if (precision == ExtendedPrecision::Long) {
    Solver<long double> s(sf, basis, static_cast<long double>(std::ldexp(1.0, -63)), work, 1);
    return s.Run(outside, ray);
  }
  // Quad significands are computed in software, about sixteen times the cost of a long double.
  Solver<__float128> s(sf, basis, static_cast<__float128>(std::ldexp(1.0, -112)), work, 16);
  return s.Run(outside, ray);
}

} // namespace quon::exact
