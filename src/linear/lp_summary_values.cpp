/*
 * Reads the last solve's results for the summaries. Each getter prefers the optimum held in
 * LPResult when it has the requested entry, and otherwise falls back to the tableau globals
 * (ZValue, XSol, Duals, RedCost). ConstraintSlacks fills the typed reading first, from the optimum
 * or recomputed from LPData. It then adds the basic reading by locating each basic slack column's
 * row in the tableau. Bound values take the variable's position from its non-basic mark and column
 * kind, not from its value.
 */
#include "linear/lp_summary_values.h"

#include <cmath>
#include <optional>

#include "linear/sensitivity.h"

#include "platform/values.h"
#include "shell/helpers.h"
#include "shell/mod1.h"

namespace quon {

double OptimumObjective() {
  const LPOptimum *o = g.LPResult.Optimum();
  return o ? o->objective : g.ZValue;
}

double OptimumValue(int j) {
  const LPOptimum *o = g.LPResult.Optimum();
  // Index 0, or an index past the optimum's vector, falls back to XSol: with x of size 3 (entries
  // 0..2), j = 3 reads XSol(3).
  return o && j >= 1 && j < static_cast<int>(o->x.size()) ? o->x[static_cast<std::size_t>(j)] : g.XSol(j);
}

double OptimumDualPrice(int i) {
  const LPOptimum *o = g.LPResult.Optimum();
  return o && i >= 1 && i < static_cast<int>(o->dualPrice.size()) ? o->dualPrice[static_cast<std::size_t>(i)]
                                                                  : DualPriceSign(i) * g.Duals(i);
}

std::vector<ConstraintSlack> ConstraintSlacks() {
  const int m = g.MRows;
  const int n = g.NVars;
  std::vector<ConstraintSlack> s(static_cast<std::size_t>(m) + 1);
  const LPOptimum *o = g.LPResult.Optimum();
  for (int i = 1; i <= m; ++i) {
    if (o && i < static_cast<int>(o->slack.size())) {
      s[static_cast<std::size_t>(i)].typed = o->slack[static_cast<std::size_t>(i)];
      continue;
    }
    // Right-hand side minus the row at XSol: for rhs 10, row 2x1 + x2 and x = (3, 1), 10 - 7 = 3.
    double v = g.LPData(i + 2, g.RHSInCol);
    for (int j = 1; j <= n; ++j)
      v -= g.LPData(i + 2, j) * g.XSol(j);
    s[static_cast<std::size_t>(i)].typed = v;
  }
  // A basic column of the standard form's own (slack, surplus or artificial) belongs to the
  // first row where it holds +-1; a later basis position of the same row replaces an earlier.
  for (int i = 1; i <= m; ++i) {
    const int c = g.BasisList(i);
    // Columns 1..n are decision variables. A slack column at most 1E-8 leaves basic at its default
    // 0.
    if (c <= n || g.XBasic(i) <= 1e-8) continue;
    for (int k = 3; k <= g.LastConstrRow; ++k) {
      // Only an entry of exactly +-1 marks the row. Tableau row k is constraint k - 2.
      if (std::fabs(g.Tab(k, c)) != 1) continue;
      ConstraintSlack &row = s[static_cast<std::size_t>(k - 2)];
      row.basic = g.XBasic(i);
      row.surplus = g.Tab(k, g.NColsPlus2) > 0;
      break;
    }
  }
  return s;
}

double BoundDualPrice(int j, int index) {
  if (const std::optional<TypedReducedCost> d = VariableReducedCost(j))
    return (index == 1 ? d->atLower : d->atUpper) ? d->d : 0;
  // A mark of 0 means basic, which stands at neither bound.
  if (g.NonBasicMark(j) == 0) return 0;
  const bool atUpper = g.ColKind(j) == "U";
  if (index == 1) return atUpper ? 0 : -g.RedCost(j);
  return atUpper ? g.RedCost(j) : 0;
}

double BoundSlack(int j, int index) {
  const bool nonBasic = g.NonBasicMark(j) != 0;
  const bool atUpper = g.ColKind(j) == "U";
  // For the lower bound, a non-basic column not flipped to the upper bound gives exactly 0.
  if (index == 1) return nonBasic && !atUpper ? 0 : OptimumValue(j) - g.LPData(g.LBRow, j);
  return nonBasic && atUpper ? 0 : g.LPData(g.UBRow, j) - OptimumValue(j);
}

const char *LPNoSolutionText(const LPVerdict &verdict) {
  switch (verdict.Status()) {
  case LPStatus::Unbounded:
    return "Optimum solution is unbounded";
  case LPStatus::Infeasible:
    return "Problem has no feasible solution";
  case LPStatus::NumericalFailure:
  case LPStatus::SingularBasis:
    return "Problem data too badly scaled to solve reliably";
  case LPStatus::PivotCapReached:
    // A run that gives up has found nothing wrong with the data.
    return "The simplex method stopped without reaching the optimum";
  case LPStatus::NotSolved:
  case LPStatus::Optimal:
    break;
  }
  return nullptr;
}

std::string RangeEndText(double end) {
  // The sign of the infinity picks the word.
  if (std::isinf(end)) return end < 0 ? "-infinity" : "infinity";
  return Format(end, NumberFormatString());
}

} // namespace quon
