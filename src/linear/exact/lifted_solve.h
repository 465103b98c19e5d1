// Exact solutions of a square system of whole numbers by p-adic lifting. The matrix is factored
// once modulo a prime below 2^30; each step solves the system modulo that prime for the next
// digit of the solution and carries the residual, a vector of small integers, to the next step;
// the solution is then read back from its digits as rationals with a common denominator and
// proved by multiplying it out in integers. The time grows with m^2 times the size of the answer
// instead of with the fractions an elimination in rationals carries through every entry.
#pragma once

#include <cstdint>
#include <vector>

#include <gmpxx.h>

namespace quon::exact {

class LiftedSolver {
public:
  // Factors the m x m matrix `a` (row-major) modulo the first of a few primes it is not
  // singular modulo. False where it is singular modulo each of them (it then may well be
  // singular), or where an entry is 2^124 or more in magnitude.
  bool Factor(int m, const std::vector<mpz_class> &a);
  // Solves B v = r, or B^T v = r when `transposed`, for whole numbers r; v in lowest terms.
  // False where no solution could be read back and proved within the digits its size needs
  // (which a matrix that is not singular does not do).
  bool Solve(const std::vector<mpz_class> &r, bool transposed, std::vector<mpq_class> &v);
  // The same as whole numbers over one common denominator: v = num / den, den > 0 (not
  // necessarily the least), for callers that sum products of v and would reduce each term.
  bool Solve(const std::vector<mpz_class> &r, bool transposed, std::vector<mpz_class> &num, mpz_class &den);
  // The arithmetic done so far, in the units of the rational eliminations' work (limbs of the
  // operands): about the same time per unit.
  long long Work() const { return work_; }
  int Rows() const { return m_; }

private:
  int m_ = 0;
  int prime_ = -1; // index of the prime the factors are taken modulo
  // Each entry is high * 2^62 + low with |low| < 2^62; `wide_` where some high part is not 0.
  std::vector<std::int64_t> low_, high_;
  bool wide_ = false;
  std::vector<std::uint32_t> lu_;
  std::vector<std::uint32_t> diagInverse_;
  std::vector<int> perm_;
  std::vector<double> logColNorm_, logRowNorm_;
  long long work_ = 0;
  int lastSteps_ = 0; // the lifting steps the last solve took
};

} // namespace quon::exact
