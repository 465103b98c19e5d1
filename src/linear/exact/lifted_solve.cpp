#include "linear/exact/lifted_solve.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quon::exact {

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i128 = __int128;
using u128 = unsigned __int128;

// Primes below 2^30: a product of two residues is below 2^60, so fifteen of them and a residue
// add up in 64 bits before they must be reduced.
constexpr u32 kPrimes[] = {1073741789u, 1073741783u, 1073741741u, 1073741723u};
constexpr int kPrimeCount = 4;
constexpr int kTermsPerReduction = 15;

// A residual stays in 128-bit integers once every entry is below 2^100: a step adds at most m
// products below 2^92 before dividing by the prime.
constexpr int kSmallResidualBits = 100;

template <u32 P> u32 Reduce(std::int64_t v) {
  const std::int64_t r = v % static_cast<std::int64_t>(P);
  return static_cast<u32>(r < 0 ? r + P : r);
}

template <u32 P> u32 Inverse(u32 a) {
  u64 result = 1, base = a;
  for (u32 e = P - 2; e > 0; e >>= 1) {
    if (e & 1) result = result * base % P;
    base = base * base % P;
  }
  return static_cast<u32>(result);
}

// sum over k < count of a[k * stride] * b[k], modulo P.
template <u32 P> u32 Dot(const u32 *a, std::ptrdiff_t stride, const u32 *b, int count) {
  u64 acc = 0;
  for (int k0 = 0; k0 < count; k0 += kTermsPerReduction) {
    const int k1 = std::min(count, k0 + kTermsPerReduction);
    for (int k = k0; k < k1; ++k) acc += static_cast<u64>(a[k * stride]) * b[k];
    acc %= P;
  }
  return static_cast<u32>(acc);
}

// P B = L U modulo P (L with a unit diagonal below it, U on and above it, in one array).
template <u32 P>
bool FactorMod(int m, const std::vector<std::int64_t> &low, const std::vector<std::int64_t> &high,
               std::vector<u32> &lu, std::vector<int> &perm, std::vector<u32> &diagInverse) {
  const std::size_t mm = static_cast<std::size_t>(m);
  lu.resize(mm * mm);
  const u64 two62 = (u64{1} << 62) % P;
  for (std::size_t k = 0; k < mm * mm; ++k)
    lu[k] = high[k] == 0 ? Reduce<P>(low[k]) : static_cast<u32>((Reduce<P>(high[k]) * two62 + Reduce<P>(low[k])) % P);
  perm.resize(mm);
  std::iota(perm.begin(), perm.end(), 0);
  diagInverse.resize(mm);
  for (int k = 0; k < m; ++k) {
    int pivot = k;
    while (pivot < m && lu[pivot * mm + k] == 0) ++pivot;
    if (pivot == m) return false;
    if (pivot != k) {
      std::swap_ranges(lu.begin() + static_cast<std::ptrdiff_t>(k * mm),
                       lu.begin() + static_cast<std::ptrdiff_t>((k + 1) * mm),
                       lu.begin() + static_cast<std::ptrdiff_t>(pivot * mm));
      std::swap(perm[k], perm[pivot]);
    }
    const u32 inv = Inverse<P>(lu[k * mm + k]);
    diagInverse[k] = inv;
    const u32 *rowK = &lu[k * mm];
    for (int i = k + 1; i < m; ++i) {
      u32 *rowI = &lu[i * mm];
      if (rowI[k] == 0) continue;
      const u32 l = static_cast<u32>(static_cast<u64>(rowI[k]) * inv % P);
      rowI[k] = l;
      const u64 minusL = P - l;
      for (int j = k + 1; j < m; ++j) rowI[j] = static_cast<u32>((rowI[j] + minusL * rowK[j]) % P);
    }
  }
  return true;
}

// B x = r modulo P, or B^T x = r when `transposed`.
template <u32 P>
void SolveMod(int m, const std::vector<u32> &lu, const std::vector<int> &perm, const std::vector<u32> &diagInverse,
              const std::vector<u32> &r, std::vector<u32> &x, bool transposed) {
  const std::ptrdiff_t mm = m;
  std::vector<u32> t(static_cast<std::size_t>(m));
  if (!transposed) {
    for (int i = 0; i < m; ++i) // L t = P r
      t[i] = static_cast<u32>((r[perm[i]] + P - Dot<P>(lu.data() + i * mm, 1, t.data(), i)) % P);
    for (int i = m - 1; i >= 0; --i) { // U x = t
      const u32 s = i + 1 < m ? Dot<P>(lu.data() + i * mm + i + 1, 1, x.data() + i + 1, m - 1 - i) : 0;
      x[i] = static_cast<u32>(static_cast<u64>(t[i] + P - s) % P * diagInverse[i] % P);
    }
    return;
  }
  // B^T = U^T L^T P: U^T t = r, then L^T v = t, and x = P^T v.
  for (int i = 0; i < m; ++i) {
    const u32 s = Dot<P>(lu.data() + i, mm, t.data(), i);
    t[i] = static_cast<u32>(static_cast<u64>(r[i] + P - s) % P * diagInverse[i] % P);
  }
  std::vector<u32> v(static_cast<std::size_t>(m));
  for (int i = m - 1; i >= 0; --i) {
    const u32 s = i + 1 < m ? Dot<P>(lu.data() + (i + 1) * mm + i, mm, v.data() + i + 1, m - 1 - i) : 0;
    v[i] = static_cast<u32>((t[i] + P - s) % P);
  }
  for (int i = 0; i < m; ++i) x[perm[i]] = v[i];
}

bool FactorWith(int prime, int m, const std::vector<std::int64_t> &low, const std::vector<std::int64_t> &high,
                std::vector<u32> &lu, std::vector<int> &perm, std::vector<u32> &diagInverse) {
  switch (prime) {
  case 0: return FactorMod<kPrimes[0]>(m, low, high, lu, perm, diagInverse);
  case 1: return FactorMod<kPrimes[1]>(m, low, high, lu, perm, diagInverse);
  case 2: return FactorMod<kPrimes[2]>(m, low, high, lu, perm, diagInverse);
  default: return FactorMod<kPrimes[3]>(m, low, high, lu, perm, diagInverse);
  }
}

void SolveWith(int prime, int m, const std::vector<u32> &lu, const std::vector<int> &perm,
               const std::vector<u32> &diagInverse, const std::vector<u32> &r, std::vector<u32> &x, bool transposed) {
  switch (prime) {
  case 0: return SolveMod<kPrimes[0]>(m, lu, perm, diagInverse, r, x, transposed);
  case 1: return SolveMod<kPrimes[1]>(m, lu, perm, diagInverse, r, x, transposed);
  case 2: return SolveMod<kPrimes[2]>(m, lu, perm, diagInverse, r, x, transposed);
  default: return SolveMod<kPrimes[3]>(m, lu, perm, diagInverse, r, x, transposed);
  }
}

void SetI128(mpz_t z, i128 v) {
  const u128 u = v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v);
  mpz_set_ui(z, static_cast<unsigned long>(u >> 64));
  mpz_mul_2exp(z, z, 64);
  mpz_add_ui(z, z, static_cast<unsigned long>(u & ~0UL));
  if (v < 0) mpz_neg(z, z);
}

i128 GetI128(const mpz_t z) { // |z| below 2^127
  mpz_class u;
  mpz_abs(u.get_mpz_t(), z);
  const u64 lo = mpz_get_ui(u.get_mpz_t());
  u >>= 64;
  const u128 v = (static_cast<u128>(mpz_get_ui(u.get_mpz_t())) << 64) | lo;
  return mpz_sgn(z) < 0 ? -static_cast<i128>(v) : static_cast<i128>(v);
}

// The fraction n/d with |n| <= bound and 0 < d <= bound that is u modulo M, if there is one
// (bound below sqrt(M/2), so it is the only one): the extended Euclidean algorithm on M and u,
// stopped at the first remainder within the bound.
bool Reconstruct(const mpz_class &u, const mpz_class &M, const mpz_class &bound, mpz_class &n, mpz_class &d) {
  mpz_class r0 = M, r1 = u, t0 = 0, t1 = 1, q, tmp;
  while (r1 > bound) {
    mpz_fdiv_qr(q.get_mpz_t(), tmp.get_mpz_t(), r0.get_mpz_t(), r1.get_mpz_t());
    r0.swap(r1);
    r1.swap(tmp);
    mpz_submul(t0.get_mpz_t(), q.get_mpz_t(), t1.get_mpz_t());
    t0.swap(t1);
  }
  if (sgn(t1) == 0 || abs(t1) > bound) return false;
  n = sgn(t1) < 0 ? mpz_class(-r1) : r1;
  d = abs(t1);
  return true;
}

} // namespace

bool LiftedSolver::Factor(int m, const std::vector<mpz_class> &a) {
  m_ = m;
  prime_ = -1;
  wide_ = false;
  lastSteps_ = 0;
  const std::size_t mm = static_cast<std::size_t>(m);
  if (a.size() != mm * mm) return false;
  low_.assign(mm * mm, 0);
  high_.assign(mm * mm, 0);
  mpz_class high, low;
  for (std::size_t k = 0; k < mm * mm; ++k) {
    if (mpz_sizeinbase(a[k].get_mpz_t(), 2) <= 62) {
      low_[k] = mpz_get_si(a[k].get_mpz_t());
      continue;
    }
    mpz_fdiv_q_2exp(high.get_mpz_t(), a[k].get_mpz_t(), 62);
    mpz_fdiv_r_2exp(low.get_mpz_t(), a[k].get_mpz_t(), 62);
    if (mpz_sizeinbase(high.get_mpz_t(), 2) > 61) return false;
    high_[k] = mpz_get_si(high.get_mpz_t());
    low_[k] = mpz_get_si(low.get_mpz_t());
    wide_ = true;
  }
  logColNorm_.assign(mm, 0.0);
  logRowNorm_.assign(mm, 0.0);
  std::vector<double> col(mm, 0.0), row(mm, 0.0);
  for (std::size_t i = 0; i < mm; ++i)
    for (std::size_t j = 0; j < mm; ++j) {
      const std::size_t k = i * mm + j;
      const double v = static_cast<double>(low_[k]) + std::ldexp(static_cast<double>(high_[k]), 62);
      col[j] += v * v;
      row[i] += v * v;
    }
  // Half the log of the sum of squares, a little above it for the rounding of the sums.
  for (std::size_t k = 0; k < mm; ++k) {
    logColNorm_[k] = 0.5 * std::log2(col[k]) + 1E-6;
    logRowNorm_[k] = 0.5 * std::log2(row[k]) + 1E-6;
  }
  for (int p = 0; p < kPrimeCount; ++p) {
    work_ += static_cast<long long>(m) * m * m / 300 + 1;
    if (FactorWith(p, m, low_, high_, lu_, perm_, diagInverse_)) {
      prime_ = p;
      return true;
    }
  }
  return false;
}

bool LiftedSolver::Solve(const std::vector<mpz_class> &r, bool transposed, std::vector<mpq_class> &v) {
  std::vector<mpz_class> num;
  mpz_class den;
  if (!Solve(r, transposed, num, den)) return false;
  v.assign(num.size(), mpq_class(0));
  for (std::size_t i = 0; i < num.size(); ++i) {
    if (sgn(num[i]) == 0) continue;
    v[i] = mpq_class(num[i], den);
    v[i].canonicalize();
  }
  return true;
}

bool LiftedSolver::Solve(const std::vector<mpz_class> &r, bool transposed, std::vector<mpz_class> &result,
                         mpz_class &resultDen) {
  const int m = m_;
  const std::size_t mm = static_cast<std::size_t>(m);
  if (prime_ < 0 || static_cast<int>(r.size()) != m) return false;
  const u32 P = kPrimes[prime_];
  result.assign(mm, mpz_class(0));
  resultDen = 1;
  std::size_t rBits = 0;
  for (const mpz_class &e : r)
    if (sgn(e) != 0) rBits = std::max(rBits, mpz_sizeinbase(e.get_mpz_t(), 2));
  if (rBits == 0) return true;

  // Hadamard's bound on the determinant (the common denominator) and on the determinants with
  // one column replaced by r (the numerators, by Cramer's rule), in bits.
  const std::vector<double> &norms = transposed ? logRowNorm_ : logColNorm_;
  const double logDet = std::min(std::accumulate(logColNorm_.begin(), logColNorm_.end(), 0.0),
                                 std::accumulate(logRowNorm_.begin(), logRowNorm_.end(), 0.0));
  const double logR = static_cast<double>(rBits) + 0.5 * std::log2(static_cast<double>(m));
  const double logNum =
      std::accumulate(norms.begin(), norms.end(), 0.0) - *std::min_element(norms.begin(), norms.end()) + logR;
  const int maxSteps = static_cast<int>(std::ceil((2 * std::max(logDet, logNum) + 4) / std::log2(P))) + 1;

  auto at = [&](int i, int j) { return transposed ? j * mm + i : i * mm + j; };
  std::vector<mpz_class> big = r, digitsSum(mm);
  std::vector<i128> small;
  mpz_class power = 1, z;
  std::vector<u32> residue(mm), x(mm);
  // The digits are read back where the last solve with this matrix nearly had them (its answers
  // are of a size), then at every eighth more, or every quarter more without that guide: a
  // doubling would lift up to twice the digits needed.
  int nextTry = std::min(std::max(lastSteps_ * 7 / 8, 4), maxSteps);
  const int growth = lastSteps_ > 0 ? 8 : 4;
  for (int step = 1; step <= maxSteps; ++step) {
    if (small.empty())
      for (int i = 0; i < m; ++i) residue[i] = static_cast<u32>(mpz_fdiv_ui(big[i].get_mpz_t(), P));
    else
      for (int i = 0; i < m; ++i) {
        const i128 res = small[i] % static_cast<i128>(P);
        residue[i] = static_cast<u32>(res < 0 ? res + P : res);
      }
    SolveWith(prime_, m, lu_, perm_, diagInverse_, residue, x, transposed);
    for (int i = 0; i < m; ++i)
      if (x[i] != 0) mpz_addmul_ui(digitsSum[i].get_mpz_t(), power.get_mpz_t(), x[i]);
    mpz_mul_ui(power.get_mpz_t(), power.get_mpz_t(), P);
    // The residual (r - B x) / P, exact: B x = r modulo P.
    // (Entries with a high part keep the residual in big integers.)
    bool fits = !wide_;
    for (int i = 0; i < m; ++i) {
      i128 s = 0, sHigh = 0;
      for (int j = 0; j < m; ++j)
        if (x[j] != 0) {
          const std::size_t k = at(i, j);
          s += static_cast<i128>(low_[k]) * x[j];
          if (wide_) sHigh += static_cast<i128>(high_[k]) * x[j];
        }
      if (!small.empty()) {
        small[i] = (small[i] - s) / P;
        continue;
      }
      SetI128(z.get_mpz_t(), s);
      big[i] -= z;
      if (sHigh != 0) {
        SetI128(z.get_mpz_t(), sHigh);
        mpz_mul_2exp(z.get_mpz_t(), z.get_mpz_t(), 62);
        big[i] -= z;
      }
      mpz_divexact_ui(big[i].get_mpz_t(), big[i].get_mpz_t(), P);
      fits = fits && mpz_sizeinbase(big[i].get_mpz_t(), 2) < kSmallResidualBits;
    }
    if (small.empty() && fits) {
      small.resize(mm);
      for (int i = 0; i < m; ++i) small[i] = GetI128(big[i].get_mpz_t());
    }
    work_ += static_cast<long long>(m) * m / 50 + 1;
    if (step != nextTry && step != maxSteps) continue;
    nextTry = step + std::max(2, step / growth);

    // Read the digits back: each value times the denominator found so far is mostly within the
    // bound already; where not, its own fraction multiplies the denominator.
    mpz_class bound, half = power / 2;
    mpz_sqrt(bound.get_mpz_t(), half.get_mpz_t());
    mpz_class den = 1, w, n, d;
    std::vector<mpz_class> num(mm);
    std::vector<int> denIndex(mm);
    std::vector<mpz_class> dens{den};
    bool ok = true;
    for (int i = 0; i < m && ok; ++i) {
      w = den * digitsSum[i];
      mpz_mod(w.get_mpz_t(), w.get_mpz_t(), power.get_mpz_t());
      if (w > half) w -= power;
      work_ += static_cast<long long>(mpz_size(power.get_mpz_t())) / 2;
      if (abs(w) <= bound) {
        num[i] = w;
      } else {
        if (w < 0) w += power;
        work_ += static_cast<long long>(mpz_size(power.get_mpz_t())) * 80;
        ok = Reconstruct(w, power, bound, n, d);
        if (!ok) break;
        num[i] = n;
        den *= d;
        ok = den <= bound;
        dens.push_back(den);
      }
      denIndex[i] = static_cast<int>(dens.size()) - 1;
    }
    if (!ok) continue;
    for (int i = 0; i < m; ++i)
      if (denIndex[i] + 1 < static_cast<int>(dens.size())) num[i] *= den / dens[denIndex[i]];
    // The proof: B num = den r in integers.
    work_ += static_cast<long long>(m) * m * static_cast<long long>(mpz_size(power.get_mpz_t()) + 1) / 20;
    auto addProduct = [](mpz_class &s, const mpz_class &v, std::int64_t e) {
      if (e > 0) mpz_addmul_ui(s.get_mpz_t(), v.get_mpz_t(), static_cast<unsigned long>(e));
      else if (e < 0) mpz_submul_ui(s.get_mpz_t(), v.get_mpz_t(), static_cast<unsigned long>(-e));
    };
    for (int i = 0; i < m && ok; ++i) {
      mpz_class s = 0, sHigh = 0;
      for (int j = 0; j < m; ++j) {
        addProduct(s, num[j], low_[at(i, j)]);
        if (wide_) addProduct(sHigh, num[j], high_[at(i, j)]);
      }
      if (wide_) s += sHigh << 62;
      ok = s == den * r[i];
    }
    if (!ok) continue;
    result = std::move(num);
    resultDen = den;
    lastSteps_ = step;
    return true;
  }
  return false;
}

} // namespace quon::exact
