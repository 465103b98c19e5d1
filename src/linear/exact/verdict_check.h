// Checks of the primal engine's verdicts on the program as typed (LPData, ConstrType), shared by
// its driver SolveLP.
#pragma once

#include "linear/exact/exact_basis.h"
#include "shell/mod1.h"

namespace quon {

// Whether the final basic solution, taken back to the variables as typed, meets every row and
// bound of the program as typed to a tolerance relative to the terms that formed it.
bool SolutionHolds();
// Whether the unbounded verdict's ray (column e entering, the basic ones along -AlphaCol) stays
// feasible on the program as typed and improves its objective.
bool RayHolds(int e);
// Whether the optimal verdict holds in the program's own units: priced on a fresh inverse, no
// non-basic column improves the objective beyond a tolerance relative to its terms.
bool OptimalityHolds(bool solvedScaled);
// The same on the current inverse; beyond Eps too unless `exact`.
bool PricesOut(bool exact);
// Confirms or refutes SolveLP's verdict on the program as typed, exactly on its decimals where
// the double-precision checks do not decide, and returns the verdict to show; at an optimum the
// solution is assembled.
// An infeasible or unbounded verdict that no certificate proves is finished exactly where that
// is affordable, else given up.
// Where it proves an optimum in exact arithmetic, `proof` receives the program as typed, the
// basis and its exact values (the solution assembled holds them rounded once); it is left
// empty (no rows) where the optimum stands on the double-precision checks.
struct ProvedBasis {
  exact::StandardForm sf;
  exact::Basis basis;
  exact::BasisCheck check;
  // Or, where bounds in double precision proved the basis with wide margins, its values proved
  // within a part in 1E13 (check then holds none).
  exact::BoundedPoint bounded;
};
LPStatus ConfirmVerdict(LPStatus status, ProvedBasis *proof = nullptr);
// Whether the unbounded verdict of the final basis (Entering negated) holds exactly on the
// typed decimals; false also where that is beyond the exact checks' reach.
bool UnboundedVerdictHolds();
// The program as typed (LPData, ConstrType: each inequality row with a slack column, each
// artificial column of the run a column fixed at 0) with the final basis of the last run as a
// basis of it; false where that basis cannot be carried over. Its first NVars columns are the
// program's variables.
bool TypedFinalBasis(exact::StandardForm &sf, exact::Basis &basis);

} // namespace quon
