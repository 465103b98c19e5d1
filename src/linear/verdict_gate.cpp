#include "linear/verdict_gate.h"

#include <vector>

#include "linear/verdict_check.h"

namespace quon {

namespace {

// The work a tableau's exact check may do (about a second): only a basis whose rows cannot be
// scaled to machine words comes near it; its optimum is then checked in double precision.
constexpr long long kTableauWork = 4000000;

bool IsVerdict(LPStatus s) {
  return s == LPStatus::Optimal || s == LPStatus::Infeasible || s == LPStatus::Unbounded;
}

} // namespace

LPVerdict VerdictGate::EngineRun(LPStatus engine) {
  const LPStatus proved = ConfirmVerdict(engine);
  g.LPResult = LPVerdict(proved);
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
