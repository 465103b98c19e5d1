// The dual simplex run of the output summary: from the slack basis, the most negative basic
// value leaves and the column with the smallest |reduced cost / entry| enters, until no basic
// value is negative (optimal) or no column can enter the leaving row (no feasible solution). A
// run that rounding keeps from ending is handed to the gate, which finishes it exactly from
// its last basis.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "linear/lp_model.h"
#include "linear/mod_lp_simplex.h"
#include "linear/raw_matrix.h"
#include "linear/simplex_internal.h"
#include "linear/exact/verdict_check.h"
#include "linear/exact/verdict_gate.h"
#include "shell/dual_start.h"

namespace quon {

namespace {

// Keeps a run from going round in circles on degenerate programs (many costs of 0): once a basis
// comes back without the objective having moved, the leaving row is the one of the lowest basic
// column (Bland's rule, which ends in exact arithmetic); a basis that comes back even under it,
// or a run far longer than the program needs, means rounding is taking the run round, and the
// run stops for its last basis to be finished exactly.
class DualRunGuard {
public:
  explicit DualRunGuard(int m, int n) : pivotLimit_(std::max(200, 20 * (m + n))) {}

  // Before choosing the pivot of the basis just priced; false: stop.
  bool Step(int pivots) {
    if (pivots > pivotLimit_) return false;
    const double z = g.ZValue;
    if (!hasLast_ || g.ObjSense * (z - lastZ_) > 1E-9 * std::max(1.0, std::fabs(lastZ_))) {
      seen_.clear();
      bland_ = false;
      lastZ_ = z;
      hasLast_ = true;
    }
    std::uint64_t h = 0;
    for (int i = 1; i <= g.MRows; ++i)
      h += Mix(static_cast<std::uint64_t>(g.BasisList(i)) * 0x100000001b3ull + i);
    if (seen_.insert(h).second) return true;
    if (bland_) return false;
    bland_ = true;
    seen_.clear();
    seen_.insert(h);
    return true;
  }
  bool Bland() const { return bland_; }

private:
  static std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
  }
  std::unordered_set<std::uint64_t> seen_;
  int pivotLimit_;
  bool bland_ = false;
  bool hasLast_ = false;
  double lastZ_ = 0;
};

// A pivot entry this thin beside the largest entry of its column may be an exact 0 that only
// rounding made otherwise, and a pivot on it reaches a basis singular exactly: it is decided in
// exact arithmetic on the program as typed first. A step refuses a few such entries at most.
constexpr double kThinEntry = 1E-11;
constexpr int kZeroEntriesRefused = 4;

// Whether the entry `alpha` of column j in basis row r is thin and 0 exactly: the basis with
// column j in row r is then singular.
bool IsExactlyZero(int r, int j, double alpha) {
  const int m = g.MRows;
  RawMatrix binv(g.BInv, m, m);
  double big = 0;
  for (int i = 1; i <= m; ++i) {
    double v = 0;
    for (int k = 1; k <= m; ++k)
      v += binv(i, k) * g.Tab(k + 2, j);
    big = std::max(big, std::fabs(v));
  }
  if (std::fabs(alpha) > kThinEntry * big) return false;
  const int16 leaving = g.BasisList(r);
  g.BasisList(r) = static_cast<int16>(j);
  exact::StandardForm sf;
  exact::Basis basis;
  const bool typed = TypedFinalBasis(sf, basis);
  g.BasisList(r) = leaving;
  return typed && exact::BasisRowEntries(sf, basis, 0).empty();
}

LPStatus RunDualSimplex() {
  // A model restored from its saved copy is in the primal layout again; every row must be a
  // "<=" row with its own slack for the slack basis to start from.
  bool converted = true;
  for (int i = 3; i <= g.MRows + 2; ++i)
    if (g.Tab(i, g.NColsPlus2) != -1) converted = false;
  if (!converted) ConvertToDualSimplexForm();
  if (!SimplexInit()) return EndRun(LPStatus::SingularBasis, false);
  g.IterCount = 1;
  int pivots = 0;
  const int m = g.MRows;
  DualRunGuard guard(m, g.NCols);
  for (;;) {
    SimplexBasicSolution();
    SimplexPricing();
    // Not a verdict: the gate finishes the run exactly from this basis.
    if (!guard.Step(pivots)) return EndRun(LPStatus::NumericalFailure, false);

    g.Leaving = 0;
    double most = 0;
    for (int r = 1; r <= m; ++r)
      if (g.XBasic(r) < (guard.Bland() ? 0.0 : most) &&
          (g.Leaving == 0 || !guard.Bland() || g.BasisList(r) < g.Leaving)) {
        most = g.XBasic(r);
        g.LeavingRow = static_cast<int16>(r);
        g.Leaving = g.BasisList(r);
      }
    if (g.Leaving == 0) {
      // The verdict is read from an inverse computed afresh.
      if (SimplexInverseIsFresh()) break;
      if (!SimplexReinvert()) return EndRun(LPStatus::SingularBasis, false);
      continue;
    }
    g.NonBasicMark(g.Leaving) = g.Leaving;

    RawMatrix binv(g.BInv, m, m);
    const double *row = binv.Row(g.LeavingRow);
    std::vector<std::pair<int, double>> entries;
    for (int j = 1; j <= g.NCols; ++j) {
      if (g.NonBasicMark(j) <= 0) continue;
      double alpha = 0;
      for (int i = 1; i <= m; ++i)
        alpha += row[i] * g.Tab(i + 2, j);
      if (std::fabs(alpha) >= g.Eps && alpha < 0) entries.emplace_back(j, alpha);
    }
    g.Entering = 0;
    for (int refused = 0; g.Entering == 0;) {
      double best = kLPInfinity;
      std::pair<int, double> *pick = nullptr;
      for (auto &entry : entries)
        if (entry.first != 0 && std::fabs(g.RedCost(entry.first) / entry.second) < best) {
          best = std::fabs(g.RedCost(entry.first) / entry.second);
          pick = &entry;
        }
      if (!pick) break;
      if (!IsExactlyZero(g.LeavingRow, pick->first, pick->second)) {
        g.Entering = static_cast<int16>(pick->first);
      } else {
        pick->first = 0;
        // Not a verdict: the gate finishes the run exactly from this basis.
        if (++refused == kZeroEntriesRefused) return EndRun(LPStatus::NumericalFailure, false);
      }
    }
    if (g.Entering == 0) {
      if (SimplexInverseIsFresh()) return EndRun(LPStatus::Infeasible, false);
      g.NonBasicMark(g.Leaving) = 0;
      g.Leaving = 0;
      if (!SimplexReinvert()) return EndRun(LPStatus::SingularBasis, false);
      continue;
    }

    g.NonBasicMark(g.Entering) = 0;
    g.BasisList(g.LeavingRow) = g.Entering;
    g.CostB(g.LeavingRow) = g.Cost(g.Entering);
    if (++pivots > LPPivotCap) return EndRun(LPStatus::PivotCapReached, false);
    if (!SimplexPivot()) return EndRun(LPStatus::SingularBasis, false);
    ++g.IterCount;
  }
  return EndRun(LPStatus::Optimal, false);
}

} // namespace

LPVerdict SolveLPDualSimplex() {
  g.LPResult = LPVerdict();
  // The dual simplex is offered only for models without bounds and unrestricted variables, so
  // the gate's assembly of an optimum has no flips to undo and gives the same result.
  return VerdictGate::EngineRun(RunDualSimplex());
}

} // namespace quon
