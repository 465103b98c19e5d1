// Simplex steps in extended precision on the typed program, for a run whose double-precision
// arithmetic could not finish: from the basis it ended on, a bounded-variable primal simplex in
// 64-bit (long double) or 113-bit (quad) significands takes the program to a basis its own
// arithmetic calls optimal, infeasible or unbounded. Nothing it says is a verdict: the basis it
// leaves is proven or refuted exactly by the caller (exact_basis.h).
#pragma once

#include <vector>

#include "linear/exact/exact_basis.h"

namespace quon::exact {

enum class ExtendedPrecision { Long, Quad };
enum class ExtendedEnd { Optimal, Infeasible, Unbounded, Stopped };

// The column whose move no row bounds at Unbounded, and the way it moves (+1 up, -1 down).
struct ExtendedRay {
  int column = -1;
  int direction = 0;
};

// Changes `basis` in place (its nonbasic entries too). The data are read as the decimals they
// were typed as (DecimalOf) and scaled by powers of 2. Stops, leaving the last basis, once
// `work` (multiply-adds in long double, each quad one counted as sixteen; what is left is
// written back) is spent, or after a number of pivots far beyond what the program needs: the
// same program stops at the same basis however busy or slow the machine. At Infeasible,
// `outside` (where given) holds the first phase's cost of each column (negative where its value
// lies below its lower bound, positive above its upper one, a power of 2 of the scaling), whose
// multipliers on the final basis should prove the program infeasible. At Unbounded, `ray`
// (where given) names the column of the ray.
ExtendedEnd ExtendedSimplex(const StandardForm &sf, Basis &basis, ExtendedPrecision precision,
                            long long &work, std::vector<double> *outside = nullptr, ExtendedRay *ray = nullptr);

} // namespace quon::exact
