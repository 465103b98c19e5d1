// The one gate every linear program's outcome passes before a screen, a printout, the search or
// the game may tell it: the only maker of LPVerdict. It lets a verdict through only where it has
// proved it on the program as typed, whose decimals it takes as exact rationals: an optimum by a
// point that meets every row and bound and multipliers that no column improves on; "unbounded"
// by such a point and a ray that keeps it feasible and improves the objective; "no feasible
// solution" by multipliers that no point within the bounds can satisfy. What it cannot prove is
// finished by exact steps from the last basis where they are affordable, or becomes a give-up.
#pragma once

#include "linear/exact/exact_basis.h"
#include "shell/mod1.h"

namespace quon {

class VerdictGate {
public:
  // The status a run of the revised simplex engine (either driver) ended with, on the final
  // basis it left: proved, finished exactly, or given up. Also recorded in LPResult. An optimum
  // carries the numbers of the basis proved (LPOptimum), the exact values rounded once, which
  // also stand in the solution assembled (XSol, ZValue, Duals) and in AltOptimaFlag.
  static LPVerdict EngineRun(LPStatus engine);

  // What a tableau claims of its own program `sf` (phase 1's, the M-method's with its M, or the
  // program's) at `basis`, checked exactly: Optimal, the basis is feasible and no column
  // improves; Unbounded, the basis is feasible and column `entering` moving off its bound gives
  // an improving ray; Infeasible, row `row` of the basis inverse is a certificate, or (row < 0)
  // `sf` is the first phase's program (cost on the artificial columns alone) and the multipliers
  // of its optimum are a certificate for the program with every artificial column held at 0.
  // A basis whose exact check runs out of the work allowed (rows that cannot be scaled to
  // machine words) has its optimum checked on a fresh factorisation in double precision, to a
  // part in 1E9 of its terms; any other claim is then given up unless its certificate of
  // infeasibility holds exactly.
  static LPVerdict TableauClaim(const exact::StandardForm &sf, const exact::Basis &basis, LPStatus claim,
                                int entering = -1, int row = -1);

  // A claim on `sf` with the exact evidence of a run finished in exact arithmetic: Optimal, the
  // point x and multipliers y, which it checks for feasibility and complementary slackness;
  // Unbounded, the point x and an improving ray; Infeasible, multipliers y that no point within
  // the bounds satisfies (x unused). Each costs a pass over the data, no factorisation.
  static LPVerdict Certified(const exact::StandardForm &sf, LPStatus claim, const std::vector<mpq_class> &x,
                             const std::vector<mpq_class> &y, const std::vector<mpq_class> &ray = {});

  // No verdict: a run stopped or given up for `why`. A verdict passed here is a give-up too.
  static LPVerdict GiveUp(LPStatus why);

  // A node of the search whose branches leave a variable a lower bound above its upper one: the
  // two bounds are the certificate that no point meets them.
  static LPVerdict CrossedBounds(double lower, double upper);
};

} // namespace quon
