#include "linear/exact/verdict_gate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "linear/sensitivity.h"
#include "linear/simplex_internal.h"

#include "linear/exact/verdict_check.h"

namespace quon {

namespace {

// The work a tableau's exact check may do (about a second): only a basis whose rows cannot be
// scaled to machine words comes near it; its optimum is then checked in double precision.
constexpr long long kTableauWork = 4000000;

bool IsVerdict(LPStatus s) {
  return s == LPStatus::Optimal || s == LPStatus::Infeasible || s == LPStatus::Unbounded;
}

// The numbers of a proved optimum, each rounded once from its proved value: exact rationals, or
// values that bounds in double precision placed within a part in 1E13. The typed program's first
// NVars columns are the variables; each row's slack is what its added columns (slack or surplus,
// artificial at 0) make up of the right-hand side.
template <class Value>
LPOptimum ProvedNumbers(const ProvedBasis &p, const std::vector<Value> &x, const std::vector<Value> &y,
                        const std::vector<Value> &d, double objective) {
  const exact::StandardForm &sf = p.sf;
  const int n = g.NVars, m = sf.m;
  auto toDouble = [](const Value &v) {
    if constexpr (std::is_same_v<Value, double>) return v;
    else return exact::ToNearestDouble(v);
  };
  auto isZero = [](const Value &v) {
    if constexpr (std::is_same_v<Value, double>) return v == 0;
    else return sgn(v) == 0;
  };
  LPOptimum o;
  o.exact = true;
  o.objective = objective;
  o.x.assign(static_cast<std::size_t>(n) + 1, 0.0);
  o.reducedCost = o.x;
  for (int j = 1; j <= n; ++j) {
    o.x[static_cast<std::size_t>(j)] = toDouble(x[static_cast<std::size_t>(j - 1)]);
    o.reducedCost[static_cast<std::size_t>(j)] = toDouble(d[static_cast<std::size_t>(j - 1)]);
  }
  o.slack.assign(static_cast<std::size_t>(m) + 1, 0.0);
  o.dualPrice = o.slack;
  for (int i = 0; i < m; ++i) {
    Value s = 0;
    for (int j = n; j < sf.n; ++j)
      if (const double a = sf.A(i, j); a != 0) s += Value(a) * x[static_cast<std::size_t>(j)];
    o.slack[static_cast<std::size_t>(i) + 1] = toDouble(s);
    o.dualPrice[static_cast<std::size_t>(i) + 1] = toDouble(y[static_cast<std::size_t>(i)]);
  }
  for (const int j : p.basis.basic) {
    const auto k = static_cast<std::size_t>(j);
    auto at = [&](double bound) {
      if constexpr (std::is_same_v<Value, double>) return x[k] == bound;
      // (The exact comparison only where the value rounds to the bound.)
      else return std::fabs(x[k].get_d() - bound) <= 1E-12 * std::max(1.0, std::fabs(bound)) && x[k] == exact::DecimalOf(bound);
    };
    if ((sf.HasLower(j) && at(sf.lower[k])) || (sf.HasUpper(j) && at(sf.upper[k]))) o.degenerate = true;
  }
  // The dual simplex's screens never made this claim.
  if (g.LPMethod == 5) return o;
  std::vector<char> basic(static_cast<std::size_t>(sf.n), 0);
  for (int j : p.basis.basic) basic[static_cast<std::size_t>(j)] = 1;
  for (int j = 0; j < sf.n && !o.alternativeOptima; ++j) {
    const bool fixed = sf.HasLower(j) && sf.HasUpper(j) && sf.lower[static_cast<std::size_t>(j)] == sf.upper[static_cast<std::size_t>(j)];
    o.alternativeOptima = !basic[static_cast<std::size_t>(j)] && !fixed && isZero(d[static_cast<std::size_t>(j)]);
  }
  return o;
}

LPOptimum ExactNumbers(const ProvedBasis &p) {
  if (p.check.x.empty())
    return ProvedNumbers(p, p.bounded.x, p.bounded.y, p.bounded.d, p.bounded.objective);
  return ProvedNumbers(p, p.check.x, p.check.y, p.check.d, p.check.ObjectiveDouble());
}

// The numbers of an optimum that stands on the double-precision checks: the solution as
// assembled, its multipliers turned to the rows as typed and the reduced costs priced with them.
LPOptimum AssembledNumbers() {
  const int n = g.NVars, m = g.MRows;
  LPOptimum o;
  o.objective = g.ZValue;
  o.x.assign(static_cast<std::size_t>(n) + 1, 0.0);
  o.reducedCost = o.x;
  o.slack.assign(static_cast<std::size_t>(m) + 1, 0.0);
  o.dualPrice = o.slack;
  for (int j = 1; j <= n; ++j) o.x[static_cast<std::size_t>(j)] = g.XSol(j);
  for (int i = 1; i <= m; ++i) {
    long double lhs = 0;
    for (int j = 1; j <= n; ++j) lhs += static_cast<long double>(g.LPData(i + 2, j)) * g.XSol(j);
    o.slack[static_cast<std::size_t>(i)] = static_cast<double>(g.LPData(i + 2, g.RHSInCol) - lhs);
    o.dualPrice[static_cast<std::size_t>(i)] = DualPriceSign(i) * g.Duals(i);
  }
  for (int j = 1; j <= n; ++j) {
    long double d = g.LPData(2, j);
    for (int i = 1; i <= m; ++i) d -= static_cast<long double>(o.dualPrice[static_cast<std::size_t>(i)]) * g.LPData(i + 2, j);
    o.reducedCost[static_cast<std::size_t>(j)] = static_cast<double>(d);
  }
  o.alternativeOptima = g.AltOptimaFlag == 1;
  // Unproved, the engine's own basic values tell it, within the tolerance its flag above uses.
  for (int i = 1; i <= m; ++i)
    if (!simplex::MaySwitchSign(g.BasisList(i)) && std::fabs(g.XBasic(i)) < g.Eps) o.degenerate = true;
  return o;
}

} // namespace

LPVerdict VerdictGate::EngineRun(LPStatus engine) {
  ProvedBasis proof;
  const LPStatus proved = ConfirmVerdict(engine, &proof);
  if (proved != LPStatus::Optimal) {
    g.LPResult = LPVerdict(proved);
    return g.LPResult;
  }
  auto numbers = std::make_shared<LPOptimum>(proof.sf.m > 0 ? ExactNumbers(proof) : AssembledNumbers());
  g.AltOptimaFlag = static_cast<int16>(numbers->alternativeOptima ? 1 : 0);
  g.LPResult = LPVerdict(proved, std::move(numbers));
  return g.LPResult;
}

LPVerdict VerdictGate::TableauClaim(const exact::StandardForm &sf, const exact::Basis &basis, LPStatus claim,
                                    int entering, int row) {
  const LPVerdict unproved(LPStatus::NumericalFailure);
  if (!IsVerdict(claim)) return GiveUp(claim);
  if (claim == LPStatus::Infeasible && row >= 0)
    return exact::BasisRowProvesInfeasible(sf, basis, row) ? LPVerdict(claim) : unproved;
  // The program with every column the first phase costs held at 0.
  exact::StandardForm held;
  if (claim == LPStatus::Infeasible) {
    held = sf;
    held.rationals.reset();
    for (int j = 0; j < held.n; ++j)
      if (held.c[static_cast<std::size_t>(j)] != 0) held.lower[static_cast<std::size_t>(j)] = held.upper[static_cast<std::size_t>(j)] = 0;
    // The basis's own multipliers of the artificial values, exact as a certificate however found.
    if (exact::ProvesInfeasible(held, exact::InfeasibilityMultipliers(held, basis))) return LPVerdict(claim);
  }
  const exact::BasisCheck check = exact::CheckBasis(sf, basis, kTableauWork);
  if (check.outOfWork) {
    if (claim != LPStatus::Optimal) return unproved;
    return exact::QuickCheckBasis(sf, basis).holds ? LPVerdict(claim) : unproved;
  }
  if (check.singular) return unproved;
  switch (claim) {
  case LPStatus::Optimal:
    return check.Optimal() ? LPVerdict(claim) : unproved;
  case LPStatus::Unbounded:
    if (!check.primalFeasible || entering < 0 || entering >= sf.n) return unproved;
    for (int direction : {1, -1})
      if (exact::IsImprovingRay(sf, exact::BasisRay(sf, basis, entering, direction))) return LPVerdict(claim);
    return unproved;
  default:
    // The first phase's exact multipliers at its optimum.
    if (!check.Optimal() || sf.maximize || check.objective <= 0) return unproved;
    return exact::ProvesInfeasible(held, check.y) ? LPVerdict(claim) : unproved;
  }
}

LPVerdict VerdictGate::Certified(const exact::StandardForm &sf, LPStatus claim, const std::vector<mpq_class> &x,
                                 const std::vector<mpq_class> &y, const std::vector<mpq_class> &ray) {
  bool holds = false;
  switch (claim) {
  case LPStatus::Optimal:
    holds = exact::CertifiesOptimum(sf, x, y);
    break;
  case LPStatus::Unbounded:
    holds = exact::CertifiesFeasible(sf, x) && exact::IsImprovingRay(sf, ray);
    break;
  case LPStatus::Infeasible:
    holds = static_cast<int>(y.size()) == sf.m && exact::ProvesInfeasible(sf, y);
    break;
  default:
    break;
  }
  return holds ? LPVerdict(claim) : LPVerdict(LPStatus::NumericalFailure);
}

LPVerdict VerdictGate::GiveUp(LPStatus why) {
  return LPVerdict(IsVerdict(why) ? LPStatus::NumericalFailure : why);
}

LPVerdict VerdictGate::CrossedBounds(double lower, double upper) {
  return LPVerdict(lower > upper ? LPStatus::Infeasible : LPStatus::NumericalFailure);
}

} // namespace quon
