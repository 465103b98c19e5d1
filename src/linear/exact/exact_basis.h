// Exact rational checks of a simplex basis and of the certificates drawn from it. Every finite
// double is a rational number, so the data as the engine holds them are taken exactly and a
// verdict read in floating point (optimal, infeasible, unbounded) can be confirmed or refuted
// without any tolerance. The work is a rational LU decomposition of the basis matrix, so it is
// meant for the final basis of a run, not for every pivot.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include <gmpxx.h>

namespace quon::exact {

// The number a student typed, or a problem file holds, that `v` stores: the shortest decimal
// that reads back as `v` (exact for every value of up to 15 significant digits), so 0.9 is
// 9/10 and not the binary fraction nearest it. Every value of the data is taken this way.
mpq_class DecimalOf(double v);

// q rounded to the nearest double (get_d truncates: an exact 0.1 would show just below it).
double ToNearestDouble(const mpq_class &q);

struct TypedRationals;

// Minimise or maximise c.x subject to A x = b and lower <= x <= upper. A bound of magnitude at
// least `infinity` (or an infinite double) is no bound. Indices are 0-based. Every exact check
// takes each value as DecimalOf it; the rationals are converted once and kept with the form
// (converted again when a value has changed since).
struct StandardForm {
  int m = 0, n = 0;
  std::vector<double> a; // row-major: a[i * n + j]
  std::vector<double> b, c, lower, upper;
  bool maximize = false;
  double infinity = HUGE_VAL;

  // m x n zeros, zero right-hand sides and costs, every column in [0, infinity).
  void Resize(int rows, int cols);
  double &A(int i, int j) { return a[static_cast<std::size_t>(i) * n + j]; }
  double A(int i, int j) const { return a[static_cast<std::size_t>(i) * n + j]; }
  bool HasLower(int j) const { return std::isfinite(lower[j]) && std::fabs(lower[j]) < infinity; }
  bool HasUpper(int j) const { return std::isfinite(upper[j]) && std::fabs(upper[j]) < infinity; }

  mutable std::shared_ptr<const TypedRationals> rationals; // the cache of the decimals
};

// Where a column that is not basic stands. A free nonbasic column stands at 0.
enum class AtBound : signed char { Lower, Upper, Zero };

struct Basis {
  std::vector<int> basic;        // m columns: basic[r] is basic in row r
  std::vector<AtBound> nonbasic; // n entries, read only for the columns not basic
};

struct BasisCheck {
  bool singular = false;      // the basis matrix is singular (nothing else is set)
  bool outOfWork = false;     // the work allowed ran out first (nothing else is set)
  std::vector<mpq_class> x;   // n values of every column
  std::vector<mpq_class> y;   // m duals: c_B B^-1
  std::vector<mpq_class> d;   // n reduced costs c_j - y A_j (0 for basic columns)
  mpq_class objective;        // c.x
  bool primalFeasible = false; // every basic value within its bounds
  bool dualFeasible = false;   // no nonbasic column can improve the objective
  int infeasibleRow = -1;      // a basis row whose value lies outside its bounds, or -1
  int improvingColumn = -1;    // a nonbasic column that improves the objective, or -1
  bool Optimal() const { return !singular && primalFeasible && dualFeasible; }
  std::vector<double> XDouble() const;
  double ObjectiveDouble() const { return ToNearestDouble(objective); }
};

// The exact basic values, duals and reduced costs of `basis`, and whether it is feasible and
// optimal. `maxWork` (0: no limit) bounds the work as SolveFromBasis does.
BasisCheck CheckBasis(const StandardForm &sf, const Basis &basis, long long maxWork = 0);

// Whether the multipliers y (one per row) prove that A x = b has no solution within the bounds:
// y A x, over every x within the bounds, stays on one side of y b and never reaches it.
bool ProvesInfeasible(const StandardForm &sf, const std::vector<mpq_class> &y);
bool ProvesInfeasible(const StandardForm &sf, const std::vector<double> &y);
// The exact sign of y A_j of every column (empty where y has not one entry per row).
std::vector<int> ColumnSigns(const StandardForm &sf, const std::vector<mpq_class> &y);
// The same with y the row `row` of the inverse of `basis` (the row of a basic value that no
// column can bring back within its bounds). False also when the basis is singular.
bool BasisRowProvesInfeasible(const StandardForm &sf, const Basis &basis, int row);

// Whether dx is an improving ray: A dx = 0, dx_j >= 0 where column j has a lower bound,
// dx_j <= 0 where it has an upper bound, and c.dx strictly improves the objective. (With a
// feasible point this proves the program unbounded.)
bool IsImprovingRay(const StandardForm &sf, const std::vector<mpq_class> &dx);
bool IsImprovingRay(const StandardForm &sf, const std::vector<double> &dx);
// The ray of `basis` along nonbasic column `entering`, moving up (direction +1) or down (-1),
// the basic columns along -B^-1 A_entering; empty when the basis is singular.
std::vector<mpq_class> BasisRay(const StandardForm &sf, const Basis &basis, int entering, int direction);
// Row `row` of B^-1 A of `basis`: the entry of every column in that basis row (on the basic
// columns 1 at its own, 0 elsewhere); empty when the basis is singular.
std::vector<mpq_class> BasisRowEntries(const StandardForm &sf, const Basis &basis, int row);

// Whether x meets every row and bound exactly, and its objective. A computed point has no typed
// decimal behind it; each value is read as DecimalOf it all the same: the shortest decimal that
// the engine's double stands for. A point whose exact value is a short decimal (x = 118 beside a
// coefficient of 0.1, or x = 0.1 itself) is then judged at that value, not at a binary fraction
// beside it that breaks the row by 1E-17; and a true answer is still a proof, of the point
// shown to 17 digits. Multipliers and rays (ProvesInfeasible, IsImprovingRay) are certificates
// whichever rationals they are, so their doubles are taken as the binary fractions they hold.
bool PointFeasible(const StandardForm &sf, const std::vector<double> &x);
mpq_class ObjectiveOf(const StandardForm &sf, const std::vector<double> &x);
// The same of an exact point; and whether such a point with multipliers y (one per row) is
// optimal: every column's reduced cost c_j - y A_j is 0, or of the sign its column may not move
// in from the bound it stands at (complementary slackness).
bool CertifiesFeasible(const StandardForm &sf, const std::vector<mpq_class> &x);
bool CertifiesOptimum(const StandardForm &sf, const std::vector<mpq_class> &x, const std::vector<mpq_class> &y);

// A program with typed rows (relation '<' for <=, '=' or '>' for >=, one per row) in the
// standard form above: one slack column is added after the n own columns for each inequality
// row (+1 for <=, -1 for >=, both >= 0). `slackOf[i]` is the slack column of row i or -1.
StandardForm FromTypedRows(int m, int n, const std::vector<double> &a, const std::vector<char> &relation,
                           const std::vector<double> &b, const std::vector<double> &c,
                           const std::vector<double> &lower, const std::vector<double> &upper, bool maximize,
                           std::vector<int> *slackOf = nullptr);

// A double-precision check of `basis` that shares nothing with the inverse a simplex run carried:
// a fresh LU with partial pivoting and one step of refinement gives the basic values and the
// duals, and every row, bound and reduced cost is judged relative to the terms that formed it.
// Holds: feasible and optimal to `tol` of those terms; cheap (one m x m factorisation).
struct QuickCheck {
  bool holds = false;
  bool singular = false;
  std::vector<double> x; // n values of every column (empty when singular)
  std::vector<double> y; // m duals
  double objective = 0;
};
QuickCheck QuickCheckBasis(const StandardForm &sf, const Basis &basis, double tol = 1E-9);
// Whether `basis` is optimal on the decimals, proved without rational arithmetic: the basic
// values and duals of a double-precision factorisation, each enclosed by a bound of its distance
// from the exact one (the residual through an approximate inverse whose own error is bounded),
// lie strictly inside their bounds and of the signs optimality asks. False where the margins are
// too thin for that (a degenerate or dually degenerate basis among them): the exact check decides.
// Where `point` is given and the proof holds, it also gets the basis's values of every column and
// its multipliers and reduced costs in double precision, provided each is proved within a part in 1E13 of its
// exact value (left empty otherwise, for the exact check to give them): refined once on residuals
// taken exactly on the decimals, each rounded once from a value that near the exact one.
struct BoundedPoint {
  int shown = 0;         // the leading columns whose reduced costs are shown, fixed ones too
  std::vector<double> x; // n values of every column
  std::vector<double> y; // m multipliers
  std::vector<double> d; // n reduced costs (0 on the basic columns)
  double objective = 0;
};
bool ProvesOptimalByBounds(const StandardForm &sf, const Basis &basis, BoundedPoint *point = nullptr);
// Whether the multipliers of the first phase at `basis` prove the program infeasible: its basic
// values exact, each outside its bounds costed 1 toward them, priced exactly on one factorisation.
// False also where the basis is singular, within its bounds, or past `maxWork` (0: no limit).
// `outside`, where given, holds each column's cost (-1, 0 or 1) as read from values in double
// precision, tried first on the same factorisation.
bool FirstPhaseProvesInfeasible(const StandardForm &sf, const Basis &basis, long long maxWork = 0,
                                const std::vector<double> *outside = nullptr);
// Multipliers y of `basis` (double precision) priced by the sum of its basic values' distances
// outside their bounds: what ProvesInfeasible should accept when no simplex step lowers that
// sum. Empty when the basis matrix is singular.
std::vector<double> InfeasibilityMultipliers(const StandardForm &sf, const Basis &basis);
// Row `row` of the basis inverse (double precision), the multipliers of the one basic value in
// that row; and the rows whose basic values lie outside their bounds beyond rounding.
std::vector<double> BasisRowMultipliers(const StandardForm &sf, const Basis &basis, int row);
std::vector<int> RowsOutsideBounds(const StandardForm &sf, const Basis &basis);
// Both on one factorisation: the multipliers InfeasibilityMultipliers gives, and those of the
// first `most` rows RowsOutsideBounds lists (each as BasisRowMultipliers gives it). Empty where
// the basis matrix is singular.
struct InfeasibilityCandidates {
  std::vector<double> priced;
  std::vector<std::vector<double>> rows;
  std::vector<double> outside; // the cost (-1, 0 or 1) of each column that priced them
};
InfeasibilityCandidates CandidateMultipliers(const StandardForm &sf, const Basis &basis, int most);

// Simplex steps in exact arithmetic from `basis` (changed in place) until it is proven optimal,
// or the program is proven infeasible (a row vector that ProvesInfeasible accepts) or unbounded
// (a feasible basis and a ray that IsImprovingRay accepts), by Bland's rule, at most
// `maxPivots` pivots. A basis outside its bounds first takes steps that lower the sum of its
// values' distances from their bounds without moving any value that is within its bounds out.
enum class ExactVerdict { Optimal, Infeasible, Unbounded, Unproven };
struct ExactSolve {
  ExactVerdict verdict = ExactVerdict::Unproven;
  BasisCheck check;                 // of the final basis
  std::vector<mpq_class> farkas;    // when Infeasible
  std::vector<mpq_class> ray;       // when Unbounded
  int pivots = 0;
  long long work = 0;       // the size of the rational arithmetic done (limbs of the operands)
  bool outOfWork = false;   // Unproven because the work allowed ran out
};
// `maxWork` (0: no limit) bounds `work`: the exact steps give up as soon as their factorisations
// have done that much, so a program whose exact arithmetic grows huge is answered at once.
ExactSolve SolveFromBasis(const StandardForm &sf, Basis &basis, int maxPivots, long long maxWork = 0);

// The same for a program whose cost on the columns marked in `penalty` is a penalty so large
// beside the other costs that the program is lexicographic: the penalised columns' part of the
// objective first (each at the sign of its cost), then the rest over the bases optimal for that
// part. The two parts are solved each with numbers of the data's size, and the basis reached is
// checked on the program's own costs, a verdict only where that check holds.
ExactSolve SolvePenaltyFirst(const StandardForm &sf, const std::vector<char> &penalty, Basis &basis, int maxPivots,
                             long long maxWork = 0);

// How far each cost, right-hand side and bound of the program may move, one at a time, while an
// optimal `basis` stays optimal and feasible: the classic sensitivity ranges of that basis,
// with its values, duals and reduced costs, all read from one factorisation of it. Each end is
// the exact rational end rounded once to a double; an end that nothing limits is an infinity
// of its sign. Costs and bounds are ranged for the first `columns` columns only (the
// program's own variables), and the bounds only when `bounds`.
struct Interval {
  double lower = -HUGE_VAL;
  double upper = HUGE_VAL;
};
struct BasisRanges {
  enum class Status { Ranged, Singular, NotOptimal, OutOfWork } status = Status::Singular;
  // Computed in exact arithmetic; false when a double-precision factorisation gave them (see
  // RangesOfBasisRounded).
  bool exact = true;
  std::vector<double> x;         // n values of every column
  std::vector<double> y;         // m duals
  std::vector<double> d;         // n reduced costs c_j - y A_j (0 for basic columns)
  std::vector<Interval> rhs;     // m
  std::vector<Interval> cost;    // `columns`
  std::vector<Interval> lowerBound, upperBound; // `columns`: of the bound, finite or not
};
// `maxWork` (0: no limit) bounds the exact arithmetic as SolveFromBasis does; past it, or as
// soon as the solves the ranges need are seen to pass it, the status is OutOfWork and nothing
// else is set.
BasisRanges RangesOfBasis(const StandardForm &sf, const Basis &basis, int columns, bool bounds,
                          long long maxWork = 0);
// The same ranges and values, each the same double: enclosed in double-double arithmetic with a
// bound of its distance from the exact value, and computed exactly only where that bound leaves
// its nearest double in doubt. A degenerate basis is checked exactly, and the limits its values
// at their bounds set are exact, each slope's sign read from a row of the exact inverse where its
// enclosure does not give it. `maxWork` bounds the exact part.
BasisRanges ProvedRangesOfBasis(const StandardForm &sf, const Basis &basis, int columns, bool bounds,
                                long long maxWork = 0);
// The same in double precision on a fresh factorisation, each entry that is rounding noise
// beside the terms it was formed from taken as 0: for a program whose exact arithmetic is
// beyond the work allowed.
BasisRanges RangesOfBasisRounded(const StandardForm &sf, const Basis &basis, int columns, bool bounds);

} // namespace quon::exact
