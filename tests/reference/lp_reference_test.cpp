// The simplex engine against an independent LP solver on seeded random programs: status and
// objective agree, every optimum is feasible and complementary slack, and every objective and
// right-hand-side range holds just inside its ends and fails just outside them.
#include <glpk.h>
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "games/game_lp.h"
#include "integer/branch_and_bound.h"
#include "integer/ip_fixture.h"
#include "exact_decimal.h"
#include "linear/exact/exact_basis.h"
#include "linear/lp_fixture.h"
#include "linear/lp_resolve.h"
#include "linear/lp_summary_values.h"
#include "linear/mod_lp_simplex.h"
#include "linear/sensitivity.h"
#include "linear/simplex_steps.h"
#include "linear/exact/verdict_check.h"
#include "shell/dual_start.h"
#include "shell/mod1.h"
#include "support/grid_text.h"

using namespace quon;
using namespace quon::testing;

namespace {

enum class Outcome { Optimal, Infeasible, Unbounded, Other };

struct Reference {
  Outcome outcome = Outcome::Other;
  double z = 0;
  // The reference's own optimum meets every row to 1e-6 of the row's magnitude (its
  // floating-point solve of a large badly scaled program may not).
  bool feasible = true;
};

// The problem exactly as the engine read it (LPData), solved by the reference library, with
// one cost or right-hand side replaced when asked.
struct Problem {
  int m = 0, n = 0;
  bool minimize = false;
  std::vector<double> c, b, lower, upper;
  std::vector<std::vector<double>> a;
  std::vector<int> rel; // -1 "<=", 0 "=", 1 ">="
  std::vector<bool> free;

  static Problem FromModel() {
    Problem p;
    p.m = g.MRows;
    p.n = g.NVars;
    p.minimize = g.ObjSenseSaved == 1;
    for (int j = 1; j <= p.n; ++j) {
      p.c.push_back(g.LPData(2, j));
      p.lower.push_back(g.LPData(g.LBRow, j));
      p.upper.push_back(g.LPData(g.UBRow, j));
      p.free.push_back(g.LPData(g.FreeVarRow, j) == 1);
    }
    for (int i = 1; i <= p.m; ++i) {
      std::vector<double> row;
      for (int j = 1; j <= p.n; ++j)
        row.push_back(g.LPData(i + 2, j));
      p.a.push_back(row);
      p.b.push_back(g.LPData(i + 2, g.RHSInCol));
      const std::string t = g.ConstrType(i).str();
      p.rel.push_back(t == "<" ? -1 : t == "=" ? 0 : 1);
    }
    return p;
  }

  // `exact`: finished in exact arithmetic whatever the scale of the coefficients.
  Reference Solve(bool exact = false) const {
    glp_prob *lp = glp_create_prob();
    glp_set_obj_dir(lp, minimize ? GLP_MIN : GLP_MAX);
    glp_add_rows(lp, m);
    glp_add_cols(lp, n);
    for (int i = 1; i <= m; ++i) {
      const int kind = rel[i - 1] < 0 ? GLP_UP : rel[i - 1] > 0 ? GLP_LO : GLP_FX;
      glp_set_row_bnds(lp, i, kind, b[i - 1], b[i - 1]);
    }
    for (int j = 1; j <= n; ++j) {
      glp_set_obj_coef(lp, j, c[j - 1]);
      const bool hasLower = std::isfinite(lower[j - 1]);
      const bool hasUpper = std::isfinite(upper[j - 1]);
      int kind = GLP_FR;
      if (hasLower && hasUpper)
        kind = lower[j - 1] == upper[j - 1] ? GLP_FX : GLP_DB;
      else if (hasLower)
        kind = GLP_LO;
      else if (hasUpper)
        kind = GLP_UP;
      glp_set_col_bnds(lp, j, kind, hasLower ? lower[j - 1] : 0, hasUpper ? upper[j - 1] : 0);
    }
    std::vector<int> ia(1), ja(1);
    std::vector<double> ar(1);
    for (int i = 1; i <= m; ++i)
      for (int j = 1; j <= n; ++j)
        if (a[i - 1][j - 1] != 0) {
          ia.push_back(i);
          ja.push_back(j);
          ar.push_back(a[i - 1][j - 1]);
        }
    glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
    // Scaled, and where the coefficients span more than six orders of magnitude finished in
    // exact arithmetic (up to 1600 nonzero coefficients, a dense 40 x 40; beyond that it takes
    // minutes): the unscaled floating-point solve is not a reference there.
    double smallest = INFINITY, largest = 0;
    for (std::size_t k = 1; k < ar.size(); ++k) {
      smallest = std::min(smallest, std::fabs(ar[k]));
      largest = std::max(largest, std::fabs(ar[k]));
    }
    glp_term_out(GLP_OFF);
    glp_scale_prob(lp, GLP_SF_AUTO);
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    parm.it_lim = 100000; // it can cycle on a game of billions beside units: no reference there
    Reference r;
    int failed = glp_simplex(lp, &parm);
    if (failed == 0 && (exact || largest > 1E6 * smallest) && ar.size() <= 1601) failed = glp_exact(lp, &parm);
    if (failed == 0) {
      const int status = glp_get_status(lp);
      if (status == GLP_OPT)
        r.outcome = Outcome::Optimal;
      else if (status == GLP_NOFEAS)
        r.outcome = Outcome::Infeasible;
      else if (status == GLP_UNBND)
        r.outcome = Outcome::Unbounded;
      r.z = glp_get_obj_val(lp);
      for (int i = 1; i <= m && status == GLP_OPT; ++i) {
        double lhs = 0, magnitude = std::fabs(b[i - 1]);
        for (int j = 1; j <= n; ++j) {
          lhs += a[i - 1][j - 1] * glp_get_col_prim(lp, j);
          magnitude += std::fabs(a[i - 1][j - 1] * glp_get_col_prim(lp, j));
        }
        const double excess = rel[i - 1] < 0 ? lhs - b[i - 1] : rel[i - 1] > 0 ? b[i - 1] - lhs : std::fabs(lhs - b[i - 1]);
        if (excess > 1E-6 * magnitude) r.feasible = false;
      }
    }
    glp_delete_prob(lp);
    return r;
  }

  // The program on the decimals it was typed as, solved by the reference's rational simplex: a
  // column with decimal bounds is measured in units that make them whole, each row and the
  // objective are multiplied by the least power of ten that makes them whole (so the reference
  // reads every number exactly), and the optimum is divided back. Other where a whole number
  // would pass 2^53. With `bigM`, the M-method's problem: every row may be missed at a cost of M
  // a unit (an artificial variable on every row, in the direction that relaxes it).
  Reference SolveOnDecimals(double bigM = 0, int millis = 0) const {
    Reference r;
    std::vector<int> columnPlaces(static_cast<std::size_t>(n), 0);
    for (int j = 0; j < n; ++j)
      for (double v : {lower[j], upper[j]})
        if (std::isfinite(v)) columnPlaces[j] = std::max(columnPlaces[j], DecimalPlaces(v));
    // The places that make a row of values in column units (and `extra`) whole, at least `least`.
    auto placesOf = [&](const std::vector<double> &row, double extra, int least) {
      int places = std::max(least, DecimalPlaces(extra));
      for (int j = 0; j < n; ++j)
        if (row[j] != 0) places = std::max(places, DecimalPlaces(row[j]) + columnPlaces[j]);
      return places;
    };
    bool fits = true;
    auto whole = [&fits](double v, int places) {
      const auto w = WholeTimesPowerOfTen(v, places);
      fits = fits && w.has_value();
      return w.value_or(0);
    };
    std::vector<int> rowPlaces;
    int costPlaces = placesOf(c, 0, 0);
    for (int i = 0; i < m; ++i) {
      rowPlaces.push_back(placesOf(a[i], b[i], 0));
      // M a unit of row i is M / 10^rowPlaces a unit of the whole row.
      if (bigM > 0) costPlaces = std::max(costPlaces, rowPlaces.back() - TypedDecimal(bigM).exp);
    }
    const int artificials = bigM > 0 ? m + static_cast<int>(std::count(rel.begin(), rel.end(), 0)) : 0;
    glp_prob *lp = glp_create_prob();
    glp_set_obj_dir(lp, minimize ? GLP_MIN : GLP_MAX);
    glp_add_rows(lp, m);
    glp_add_cols(lp, n + artificials);
    std::vector<int> ia(1), ja(1);
    std::vector<double> ar(1);
    auto entry = [&](int i, int j, double v) {
      ia.push_back(i);
      ja.push_back(j);
      ar.push_back(v);
    };
    for (int i = 1, art = n; i <= m; ++i) {
      const double rhs = whole(b[i - 1], rowPlaces[i - 1]);
      const int kind = rel[i - 1] < 0 ? GLP_UP : rel[i - 1] > 0 ? GLP_LO : GLP_FX;
      glp_set_row_bnds(lp, i, kind, rhs, rhs);
      for (int j = 1; j <= n; ++j)
        if (a[i - 1][j - 1] != 0) entry(i, j, whole(a[i - 1][j - 1], rowPlaces[i - 1] - columnPlaces[j - 1]));
      for (int side = -1; side <= 1 && bigM > 0; side += 2) {
        if (rel[i - 1] == side) continue; // "<=" is relaxed by -t, ">=" by +t, "=" by both
        glp_set_col_bnds(lp, ++art, GLP_LO, 0, 0);
        glp_set_obj_coef(lp, art, (minimize ? 1 : -1) * whole(bigM, costPlaces - rowPlaces[i - 1]));
        entry(i, art, -side);
      }
    }
    for (int j = 1; j <= n; ++j) {
      glp_set_obj_coef(lp, j, whole(c[j - 1], costPlaces - columnPlaces[j - 1]));
      const bool hasLower = std::isfinite(lower[j - 1]);
      const bool hasUpper = std::isfinite(upper[j - 1]);
      const double lo = hasLower ? whole(lower[j - 1], columnPlaces[j - 1]) : 0;
      const double hi = hasUpper ? whole(upper[j - 1], columnPlaces[j - 1]) : 0;
      int kind = GLP_FR;
      if (hasLower && hasUpper)
        kind = lo == hi ? GLP_FX : GLP_DB;
      else if (hasLower)
        kind = GLP_LO;
      else if (hasUpper)
        kind = GLP_UP;
      glp_set_col_bnds(lp, j, kind, lo, hi);
    }
    if (fits) {
      glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
      glp_term_out(GLP_OFF);
      glp_smcp parm;
      glp_init_smcp(&parm);
      parm.msg_lev = GLP_MSG_OFF;
      parm.it_lim = 100000;
      glp_scale_prob(lp, GLP_SF_AUTO); // for the floating-point start only: the rational simplex reads the data as given
      if (glp_simplex(lp, &parm) != 0) glp_std_basis(lp);
      if (millis > 0) parm.tm_lim = millis;
      if (glp_exact(lp, &parm) == 0) {
        const int status = glp_get_status(lp);
        r.outcome = status == GLP_OPT      ? Outcome::Optimal
                    : status == GLP_NOFEAS ? Outcome::Infeasible
                    : status == GLP_UNBND  ? Outcome::Unbounded
                                           : Outcome::Other;
        r.z = glp_get_obj_val(lp) / PowerOfTen(costPlaces);
      }
    }
    glp_delete_prob(lp);
    return r;
  }
};

Outcome FromStatus(LPStatus s) {
  switch (s) {
  case LPStatus::Optimal:
    return Outcome::Optimal;
  case LPStatus::Infeasible:
    return Outcome::Infeasible;
  case LPStatus::Unbounded:
    return Outcome::Unbounded;
  default:
    return Outcome::Other;
  }
}

bool Close(double x, double y, double rel = 1E-6) {
  return std::fabs(x - y) <= rel * std::max(1.0, std::fabs(y));
}

// The finite ends of a range, each with a value just inside it (at most a quarter of the way
// across) and one just outside it.
struct EndProbe {
  double end, in, out;
  bool lower;
};

std::vector<EndProbe> FiniteEnds(const RangeEnds &r) {
  std::vector<EndProbe> probes;
  const double ends[2] = {r.lower, r.upper};
  for (int side = 0; side < 2; ++side) {
    const double end = ends[side];
    if (std::isinf(end)) continue;
    const double inward = side == 0 ? 1 : -1, size = std::max(1.0, std::fabs(end));
    probes.push_back({end, end + inward * std::min(1E-6 * size, (ends[1] - ends[0]) / 4),
                      end - inward * 1E-3 * size, side == 0});
  }
  return probes;
}

// A seeded random program: up to 10 variables and 12 constraints, mixed relations, right-hand
// sides of either sign, bounds, and unrestricted variables with and without a finite lower
// bound. Values are not round, so degenerate vertices are unlikely. Right-hand sides and
// bounds are multiplied by `size`.
LP RandomLP(std::mt19937 &rng, double size = 1) {
  auto uni = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto pick = [&rng](int k) { return std::uniform_int_distribution<int>(0, k - 1)(rng); };
  LP lp;
  const int n = 1 + pick(10);
  const int m = 1 + pick(12);
  lp.sense = pick(2) ? "Maximize" : "Minimize";
  for (int j = 0; j < n; ++j)
    lp.c.push_back(uni(-10, 10));
  for (int i = 0; i < m; ++i) {
    std::vector<double> row;
    for (int j = 0; j < n; ++j)
      row.push_back(pick(4) == 0 ? 0 : uni(-10, 10));
    row[pick(n)] = uni(1, 10); // no all-zero row
    lp.a.push_back(row);
    const int r = pick(5);
    lp.rel.push_back(r < 3 ? "<=" : r == 3 ? ">=" : "=");
    lp.b.push_back(size * (pick(4) == 0 ? uni(-20, 0) : uni(0, 40)));
  }
  for (int j = 0; j < n; ++j) {
    const int kind = pick(6);
    std::string lower = "0", upper = "infinity", free = "n";
    if (kind == 1) lower = Cell(size * uni(0.5, 3));
    if (kind == 2) upper = Cell(size * uni(2, 15));
    if (kind == 3) {
      lower = Cell(size * uni(0.5, 2));
      upper = Cell(size * uni(3, 12));
    }
    if (kind == 4) {
      free = pick(4) ? "y" : "n"; // "-infinity" means no lower bound whatever the flag
      lower = "-infinity";
      if (pick(3) == 0) upper = Cell(size * uni(1, 10));
    }
    if (kind == 5) {
      free = "y";
      lower = Cell(size * uni(-8, -0.5));
      if (pick(3) == 0) upper = Cell(size * uni(1, 10));
    }
    lp.lower.push_back(lower);
    lp.upper.push_back(upper);
    lp.unrestricted.push_back(free);
  }
  return lp;
}

// A seeded degenerate program: small integer data, most right-hand sides 0 and half the
// variables unrestricted, so that vertices where many rows meet at 0 are the rule and the
// free variables must move through them.
LP DegenerateLP(std::mt19937 &rng) {
  auto pick = [&rng](int k) { return std::uniform_int_distribution<int>(0, k - 1)(rng); };
  LP lp;
  const int n = 2 + pick(14);
  const int m = 2 + pick(16);
  lp.sense = pick(2) ? "Maximize" : "Minimize";
  for (int j = 0; j < n; ++j)
    lp.c.push_back(pick(9) - 4);
  for (int i = 0; i < m; ++i) {
    std::vector<double> row;
    for (int j = 0; j < n; ++j)
      row.push_back(pick(3) == 0 ? 0 : pick(9) - 4);
    row[pick(n)] = 1 + pick(4);
    lp.a.push_back(row);
    const int r = pick(6);
    lp.rel.push_back(r < 3 ? "<=" : r < 5 ? ">=" : "=");
    lp.b.push_back(pick(3) == 0 ? pick(11) - 3 : 0);
  }
  // Unrestricted variables with and without a finite lower bound, fractional lower bounds
  // (shifted out and back) and upper bounds.
  for (int j = 0; j < n; ++j) {
    std::string lower = "0", upper = "infinity", free = "n";
    switch (pick(6)) {
    case 0:
    case 1:
      lower = "-infinity";
      free = "y";
      break;
    case 2:
      lower = Cell(-0.5 * (1 + pick(4)));
      free = "y";
      if (pick(2) == 0) upper = Cell(1 + pick(4));
      break;
    case 3:
      lower = Cell(0.5 * (1 + pick(3)));
      break;
    case 4:
      upper = Cell(1 + pick(6));
      break;
    default:
      break;
    }
    lp.lower.push_back(lower);
    lp.upper.push_back(upper);
    lp.unrestricted.push_back(free);
  }
  return lp;
}

// Positive costs and every coefficient and right-hand side log-uniform between 1e-6 and
// 1e6: minimize c x subject to A x >= b, or maximize it subject to A x <= b. Either way the
// optimum is finite.
LP BadlyScaledLP(std::mt19937 &rng, int size, bool covering) {
  auto wide = [&rng] { return std::pow(10.0, std::uniform_real_distribution<double>(-6, 6)(rng)); };
  LP lp;
  lp.sense = covering ? "Minimize" : "Maximize";
  for (int j = 0; j < size; ++j)
    lp.c.push_back(std::uniform_real_distribution<double>(1, 10)(rng));
  for (int i = 0; i < size; ++i) {
    std::vector<double> row;
    for (int j = 0; j < size; ++j)
      row.push_back(wide());
    lp.a.push_back(row);
    lp.rel.push_back(covering ? ">=" : "<=");
    lp.b.push_back(wide());
  }
  return lp;
}

struct Solved {
  LPStatus status;
  double z;
  std::vector<double> x;
};

Solved SolveWithEngine(const LP &lp) {
  Build(lp);
  EXPECT_EQ(g.InputErrorIndex, 0);
  Solved s;
  s.status = SolveLP().Status();
  s.z = g.ZValue;
  for (int j = 1; j <= g.NVars; ++j)
    s.x.push_back(g.XSol(j));
  return s;
}

// Feasibility of XSol and complementary slackness of the duals with the constraints and of
// the reduced costs with the variables strictly inside their bounds.
void CheckOptimality(const Problem &p, const std::vector<double> &x) {
  double scale = 1;
  for (double v : x)
    scale = std::max(scale, std::fabs(v));
  const double tol = 1E-7 * scale * 10;
  std::vector<double> y(p.m);
  for (int i = 0; i < p.m; ++i)
    y[i] = DualPriceSign(i + 1) * g.Duals(i + 1);
  for (int i = 0; i < p.m; ++i) {
    double lhs = 0;
    for (int j = 0; j < p.n; ++j)
      lhs += p.a[i][j] * x[j];
    const double slack = p.b[i] - lhs;
    const bool met = p.rel[i] < 0 ? slack >= -tol : p.rel[i] > 0 ? slack <= tol : std::fabs(slack) <= tol;
    EXPECT_TRUE(met) << "row " << i + 1 << " slack " << slack;
    EXPECT_TRUE(std::fabs(slack) <= tol || std::fabs(y[i]) <= 1E-7) << "dual of slack row " << i + 1;
  }
  for (int j = 0; j < p.n; ++j) {
    const bool hasLower = std::isfinite(p.lower[j]);
    const bool hasUpper = std::isfinite(p.upper[j]);
    EXPECT_TRUE(!hasLower || x[j] >= p.lower[j] - tol) << "x" << j + 1;
    EXPECT_TRUE(!hasUpper || x[j] <= p.upper[j] + tol) << "x" << j + 1;
    const bool inside = (!hasLower || x[j] > p.lower[j] + tol) && (!hasUpper || x[j] < p.upper[j] - tol);
    if (!inside) continue;
    double d = -p.c[j];
    for (int i = 0; i < p.m; ++i)
      d += y[i] * p.a[i][j];
    EXPECT_NEAR(d, 0, 1E-6 * std::max(1.0, std::fabs(p.c[j]))) << "reduced cost of x" << j + 1;
  }
}

struct Outcomes {
  int optimal = 0, infeasible = 0, unbounded = 0;
};

// Solves the program with the engine and the reference and compares status, objective and
// the optimality conditions.
void CompareWithReference(const LP &lp, int trial, Outcomes &seen) {
  const Solved s = SolveWithEngine(lp);
  const Problem p = Problem::FromModel();
  const Reference ref = p.Solve();
  ASSERT_NE(ref.outcome, Outcome::Other) << trial;
  ASSERT_EQ(FromStatus(s.status), ref.outcome) << "trial " << trial;
  if (ref.outcome == Outcome::Optimal) {
    ++seen.optimal;
    EXPECT_TRUE(Close(s.z, ref.z)) << "trial " << trial << ": " << s.z << " vs " << ref.z;
    CheckOptimality(p, s.x);
  } else if (ref.outcome == Outcome::Infeasible) {
    ++seen.infeasible;
    EXPECT_EQ(s.z, -999999);
  } else {
    ++seen.unbounded;
    EXPECT_EQ(s.z, 999999);
  }
}

} // namespace

TEST(ReferenceLP, RandomProgramsAgreeWithTheReferenceSolver) {
  std::mt19937 rng(20261209);
  Outcomes seen;
  // The last 300 have right-hand sides and bounds in the millions and tens of millions.
  for (int trial = 0; trial < 1300; ++trial) {
    CompareWithReference(RandomLP(rng, trial < 1000 ? 1 : 1E6 * (1 + trial % 7)), trial, seen);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // The generator must exercise every outcome.
  EXPECT_GT(seen.optimal, 200);
  EXPECT_GT(seen.infeasible, 50);
  EXPECT_GT(seen.unbounded, 50);
}

TEST(ReferenceLP, DegenerateProgramsWithFreeVariablesAgree) {
  std::mt19937 rng(4711);
  Outcomes seen;
  for (int trial = 0; trial < 1500; ++trial) {
    CompareWithReference(DegenerateLP(rng), trial, seen);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(seen.optimal, 200);
  EXPECT_GT(seen.infeasible, 50);
  EXPECT_GT(seen.unbounded, 50);
}

// Degenerate programs at the size limit, where the run once stalled for 20,000 pivots and
// refused well-scaled data as badly scaled: each ends at the reference's verdict.
TEST(ReferenceLP, DegenerateProgramsAtTheSizeLimitReachTheirVerdict) {
  Outcomes seen;
  // Seed 388's basis for the shifted right-hand sides is not feasible for the true ones and
  // is repaired by dual steps.
  for (unsigned seed :
       {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 388u}) {
    CompareWithReference(DegenerateProgram(100, seed), static_cast<int>(seed), seen);
    EXPECT_LT(g.IterCount, 3000) << "seed " << seed;
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(seen.optimal, 3);
  EXPECT_GT(seen.infeasible, 3);
}

// Programs whose starting vertex is their optimum, where every pivot is degenerate: shifting
// their right-hand sides once made the basis infeasible and the run stalled at the pivot cap.
// Each ends at the reference's verdict in a few pivots per row; with "=" and ">=" rows among
// them, where the first phase starts stalled, in a few dozen.
TEST(ReferenceLP, ProgramsOptimalAtTheirDegenerateStartEndInFewPivots) {
  Outcomes seen;
  for (unsigned seed = 0; seed < 12; ++seed)
    for (const int size : {100, 50}) {
      const LP lp = ZeroVertexProgram(size, size == 100 ? 7 : 1, seed);
      CompareWithReference(lp, static_cast<int>(seed), seen);
      EXPECT_LT(g.IterCount, 3 * size) << size << " seed " << seed;
      if (::testing::Test::HasFatalFailure()) return;
      // The same rows made "=" or ">=" at random (a ">=" row negated, so that the origin still
      // meets it): the first phase stalls at 0 on most rows.
      LP mixed = lp;
      std::mt19937 rng(seed);
      for (std::size_t i = 0; i < mixed.rel.size(); ++i) {
        const unsigned kind = rng() % 3;
        if (kind == 0) mixed.rel[i] = "=";
        if (kind != 1) continue;
        mixed.rel[i] = ">=";
        mixed.b[i] = -mixed.b[i];
        for (double &a : mixed.a[i])
          a = -a;
      }
      CompareWithReference(mixed, static_cast<int>(seed) + 100, seen);
      EXPECT_LT(g.IterCount, 30 * size) << "mixed " << size << " seed " << seed;
      if (::testing::Test::HasFatalFailure()) return;
    }
  EXPECT_GE(seen.optimal, 24);
}

// The duals of a reported optimum of min c x, A x >= b, x >= 0 (or max c x, A x <= b) certify
// it without a reference: y of the sign of the rows, c - y A of the sign that no column
// improves, and b y = c x. Returns the worst relative violation.
double CertificateGap(const Problem &p, const std::vector<double> &x) {
  double worst = 0;
  const double sense = p.minimize ? 1 : -1;
  std::vector<long double> y(static_cast<std::size_t>(p.m));
  long double by = 0, cx = 0, size = 0;
  for (int i = 0; i < p.m; ++i) {
    y[i] = DualPriceSign(i + 1) * g.Duals(i + 1);
    by += y[i] * p.b[i];
    size += std::fabs(static_cast<double>(y[i] * p.b[i]));
  }
  for (int j = 0; j < p.n; ++j) {
    cx += p.c[j] * x[j];
    long double d = p.c[j], dsize = std::fabs(p.c[j]);
    for (int i = 0; i < p.m; ++i) {
      d -= y[i] * p.a[i][j];
      dsize += std::fabs(static_cast<double>(y[i] * p.a[i][j]));
    }
    worst = std::max(worst, static_cast<double>(-sense * d / dsize));
  }
  for (int i = 0; i < p.m; ++i)
    worst = std::max(worst, static_cast<double>(-sense * y[i] * (p.rel[i] > 0 ? 1 : -1)) /
                                std::max(1.0, static_cast<double>(size)));
  worst = std::max(worst, static_cast<double>(std::fabs(by - cx) / std::max(1.0L, std::fabs(cx))));
  return worst;
}

TEST(ReferenceLP, BadlyScaledProgramsAreSolvedRightOrRefused) {
  std::mt19937 rng(314);
  int solved = 0, refused = 0, unchecked = 0;
  for (int size : {30, 100})
    for (int trial = 0; trial < (size == 30 ? 16 : 4); ++trial) {
      const LP lp = BadlyScaledLP(rng, size, trial % 2 == 0);
      const Solved s = SolveWithEngine(lp);
      if (s.status == LPStatus::NumericalFailure) {
        ++refused;
        continue;
      }
      ASSERT_EQ(s.status, LPStatus::Optimal) << size << " trial " << trial;
      ++solved;
      const Problem p = Problem::FromModel();
      // Every reported optimum carries its certificate, whether or not the reference can
      // judge it.
      EXPECT_LT(CertificateGap(p, s.x), 1E-7) << size << " trial " << trial;
      const Reference ref = p.Solve();
      ASSERT_EQ(ref.outcome, Outcome::Optimal);
      if (ref.feasible)
        EXPECT_TRUE(Close(s.z, ref.z, 1E-6)) << size << " trial " << trial << ": " << s.z << " vs " << ref.z;
      else
        ++unchecked;
      for (int i = 0; i < p.m; ++i) {
        double lhs = 0, magnitude = std::fabs(p.b[i]);
        for (int j = 0; j < p.n; ++j) {
          lhs += p.a[i][j] * s.x[j];
          magnitude += std::fabs(p.a[i][j] * s.x[j]);
        }
        const double excess = p.rel[i] < 0 ? lhs - p.b[i] : p.b[i] - lhs;
        EXPECT_LE(excess, 1E-6 * magnitude) << size << " trial " << trial << " row " << i + 1;
      }
      for (int j = 0; j < p.n; ++j)
        EXPECT_GE(s.x[j], 0) << size << " trial " << trial << " x" << j + 1;
    }
  std::printf("badly scaled: %d solved (%d beyond the reference), %d refused\n", solved, unchecked, refused);
  EXPECT_LE(unchecked, 2);
  EXPECT_GT(solved, refused); // refusing is allowed, not the rule
}

TEST(ReferenceLP, RangesHoldInsideAndFailOutside) {
  std::mt19937 rng(77);
  int checkedEnds = 0, checkedBounds = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const LP lp = RandomLP(rng);
    const Solved s = SolveWithEngine(lp);
    if (s.status != LPStatus::Optimal) continue;
    const Problem p = Problem::FromModel();
    ComputeFinalTableau();
    const bool bounded = g.NBoundA + g.NUpperBounded > 0;

    // Objective coefficients: within the range the optimum moves along x_j.
    for (int j = 1; j <= p.n; ++j) {
      const double cj = p.c[j - 1];
      for (const auto &[end, in, out, lower] : FiniteEnds(SensitivityRange(0, 0, j))) {
        Problem q = p;
        q.c[j - 1] = in;
        Reference r = q.Solve();
        ASSERT_EQ(r.outcome, Outcome::Optimal);
        EXPECT_TRUE(Close(r.z, s.z + (in - cj) * s.x[j - 1], 1E-6))
            << "trial " << trial << " cost " << j << " inside end " << end;
        q.c[j - 1] = out;
        r = q.Solve();
        if (r.outcome == Outcome::Optimal) {
          const double predicted = s.z + (out - cj) * s.x[j - 1];
          const double gain = p.minimize ? predicted - r.z : r.z - predicted;
          EXPECT_GT(gain, 1E-9 * std::max(1.0, std::fabs(predicted)))
              << "trial " << trial << " cost " << j << " outside end " << end;
        }
        ++checkedEnds;
      }
    }

    // Right-hand sides: within the range the optimum moves by the dual price.
    for (int i = 1; i <= p.m; ++i) {
      const RangeEnds r0 = SensitivityRange(bounded ? 2 : 1, i, 0);
      const double ends[2] = {r0.lower, r0.upper};
      const double bi = p.b[i - 1];
      const double price = DualPriceSign(i) * g.Duals(i);
      EXPECT_LE(ends[0], bi + 1E-9 * std::max(1.0, std::fabs(bi))) << "trial " << trial << " row " << i;
      EXPECT_GE(ends[1], bi - 1E-9 * std::max(1.0, std::fabs(bi))) << "trial " << trial << " row " << i;
      for (const auto &[end, in, out, lower] : FiniteEnds(r0)) {
        Problem q = p;
        q.b[i - 1] = in;
        Reference r = q.Solve();
        ASSERT_EQ(r.outcome, Outcome::Optimal) << "trial " << trial << " row " << i;
        EXPECT_TRUE(Close(r.z, s.z + (in - bi) * price, 1E-6))
            << "trial " << trial << " rhs " << i << " inside end " << end << ": " << r.z << " vs "
            << s.z + (in - bi) * price;
        q.b[i - 1] = out;
        r = q.Solve();
        if (r.outcome == Outcome::Optimal) {
          const double predicted = s.z + (out - bi) * price;
          EXPECT_GT(std::fabs(r.z - predicted), 1E-9 * std::max(1.0, std::fabs(predicted)))
              << "trial " << trial << " rhs " << i << " outside end " << end;
        }
        ++checkedEnds;
      }
    }

    // Bounds, as the summaries list them: within the range the optimum moves along one line,
    // whose slope the reference gives next to the current bound; just outside it leaves it.
    for (int j = 1; j <= p.n && bounded; ++j) {
      const double lower = p.lower[j - 1], upper = p.upper[j - 1];
      int variable = j;
      for (int i = 1; i <= p.m; ++i)
        if (g.BasisList(i) == j) variable = -i;
      for (int index = 1; index <= 2; ++index) {
        const bool line = index == 1 ? lower > 0 : lower >= 0 && std::isfinite(upper);
        if (!line) continue;
        const RangeEnds r0 = SensitivityRange(3, index, variable);
        const double ends[2] = {r0.lower, r0.upper};
        const double base = index == 1 ? lower : upper;
        const double slack = 1E-9 * std::max(1.0, std::fabs(base));
        EXPECT_LE(ends[0], base + slack) << "trial " << trial << " bound " << index << " of x" << j;
        EXPECT_GE(ends[1], base - slack) << "trial " << trial << " bound " << index << " of x" << j;
        const double width = ends[1] - ends[0];
        if (width < 1E-6) continue;
        auto solveAt = [&](double v) {
          Problem q = p;
          (index == 1 ? q.lower : q.upper)[j - 1] = v;
          return q.Solve();
        };
        const double step = std::min(1E-4 * std::max(1.0, std::fabs(base)), width / 4);
        const double probe = ends[1] - base >= step ? base + step : base - step;
        const Reference near = solveAt(probe);
        ASSERT_EQ(near.outcome, Outcome::Optimal) << "trial " << trial;
        const double slope = (near.z - s.z) / (probe - base);
        // The dual price on the bound's line is that slope, also where the value put back from
        // the shifted bounds misses the bound in the last digit.
        EXPECT_NEAR(BoundDualPrice(j, index), slope, 1E-5 * std::max(1.0, std::fabs(slope)))
            << "trial " << trial << " bound " << index << " of x" << j;
        // A bound with a price is one the variable stands at: no slack is left to it.
        if (BoundDualPrice(j, index) != 0) {
          EXPECT_EQ(BoundSlack(j, index), 0) << "trial " << trial << " x" << j;
        }
        for (const auto &[end, in, out, lower] : FiniteEnds(r0)) {
          Reference r = solveAt(in);
          ASSERT_EQ(r.outcome, Outcome::Optimal) << "trial " << trial << " bound " << index << " of x" << j;
          EXPECT_TRUE(Close(r.z, s.z + (in - base) * slope, 1E-6))
              << "trial " << trial << " bound " << index << " of x" << j << " inside end " << end;
          // A bound of a variable that must stay non-negative ends at 0 without a basis change.
          if (lower && end == 0 && g.LPData(g.FreeVarRow, j) == 0) continue;
          r = solveAt(out);
          if (r.outcome == Outcome::Optimal) {
            const double predicted = s.z + (out - base) * slope;
            EXPECT_GT(std::fabs(r.z - predicted), 1E-9 * std::max(1.0, std::fabs(predicted)))
                << "trial " << trial << " bound " << index << " of x" << j << " outside end " << end;
          }
          ++checkedBounds;
        }
      }
    }
  }
  EXPECT_GT(checkedEnds, 200);
  EXPECT_GT(checkedBounds, 50);
}

// A degenerate optimum may keep an artificial column in the basis at 0; it pins its row, so a
// right-hand side range must not let that column move. Just inside every finite end the
// optimum still moves by the dual price.
TEST(ReferenceLP, RightHandSideRangesOfDegenerateOptimaHoldInside) {
  std::mt19937 rng(2026);
  int checked = 0, artificialBasic = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    const Solved s = SolveWithEngine(DegenerateLP(rng));
    if (s.status != LPStatus::Optimal) continue;
    const Problem p = Problem::FromModel();
    for (int i = 1; i <= p.m; ++i)
      if (g.ColNames(g.BasisList(i))[0] == 'R') ++artificialBasic;
    const bool bounded = g.NBoundA + g.NUpperBounded > 0;
    const double z = p.Solve().z;
    for (int i = 1; i <= p.m; ++i) {
      const RangeEnds r0 = SensitivityRange(bounded ? 2 : 1, i, 0);
      const double price = DualPriceSign(i) * g.Duals(i);
      for (const EndProbe &e : FiniteEnds(r0)) {
        const double in = e.in;
        Problem q = p;
        q.b[i - 1] = in;
        const Reference r = q.Solve();
        ASSERT_EQ(r.outcome, Outcome::Optimal) << "trial " << trial << " row " << i << " at " << in;
        EXPECT_TRUE(Close(r.z, z + (in - p.b[i - 1]) * price, 1E-6)) << "trial " << trial << " row " << i << " at " << in;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 1000);
  EXPECT_GT(artificialBasic, 5);
}

namespace {

// An assignment of `letters` letters to as many digits as 0-1 relaxation: every digit goes to
// one letter and every letter takes one digit (equality rows of ones), and between those rows
// one more sums each letter's weight times its digit to 0, the weights up to a million as in a
// letter-sum puzzle. Variable l * letters + d + 1 gives letter l digit d; `fixedZero` and
// `fixedOne` get the bounds a branch-and-bound node gives them. The cost is the first letter's
// digit when `costs` is empty.
LP AssignmentRelaxation(int letters, const std::vector<double> &weights, const std::vector<int> &fixedZero,
                        const std::vector<int> &fixedOne, const std::vector<double> &costs = {}) {
  const std::size_t n = static_cast<std::size_t>(letters * letters);
  LP lp;
  lp.sense = "Minimize";
  std::vector<double> sum(n, 0.0);
  for (std::size_t v = 0; v < n; ++v) {
    const std::size_t l = v / static_cast<std::size_t>(letters), d = v % static_cast<std::size_t>(letters);
    lp.c.push_back(costs.empty() ? (l == 0 ? static_cast<double>(d) : 0) : costs[v]);
    sum[v] = weights[l] * static_cast<double>(d);
  }
  auto ones = [&](bool byDigit, int k) {
    std::vector<double> row(n, 0.0);
    for (int i = 0; i < letters; ++i)
      row[static_cast<std::size_t>(byDigit ? i * letters + k : k * letters + i)] = 1;
    lp.a.push_back(row);
    lp.rel.push_back("=");
    lp.b.push_back(1);
  };
  for (int d = 0; d < letters; ++d)
    ones(true, d);
  lp.a.push_back(sum);
  lp.rel.push_back("=");
  lp.b.push_back(0);
  for (int l = 0; l < letters; ++l)
    ones(false, l);
  lp.lower.assign(n, "0");
  lp.upper.assign(n, "1");
  for (int v : fixedZero)
    lp.upper[static_cast<std::size_t>(v - 1)] = "0";
  for (int v : fixedOne)
    lp.lower[static_cast<std::size_t>(v - 1)] = "1";
  return lp;
}

const std::vector<double> kPuzzleWeights = {202, -79, 100023, -89810, -9980, 1000, 100, 10000, 100, -1};

// The ten-letter puzzle, whose first letter's row leaves out its last digit.
LP Puzzle(const std::vector<int> &fixedZero = {}, const std::vector<int> &fixedOne = {},
          const std::vector<double> &costs = {}) {
  LP lp = AssignmentRelaxation(10, kPuzzleWeights, fixedZero, fixedOne, costs);
  lp.a[11][9] = 0;
  return lp;
}

} // namespace

// The whole puzzle as a 0-1 program: the search once gave up at its subproblem 3127 as badly
// scaled; it now completes at the published optimum 0.
TEST(ReferenceLP, AssignmentPuzzleSearchReachesItsOptimum) {
  BuildIP(Puzzle());
  ASSERT_EQ(g.InputErrorIndex, 0);
  ResetIncumbent();
  ASSERT_EQ(RunAutomatedSearch(), SearchEnd::Completed);
  ASSERT_NE(g.BestIter, 0);
  EXPECT_NEAR(g.BestObj, 0, 1E-9);
}

// A node of a branch-and-bound search on a ten-letter puzzle (29 variables fixed by its
// branches): the final basis once missed the equality row of weights near 1e6 by a rounding
// remainder and the run gave up as badly scaled. Like its seeded relatives (random weights up
// to 1e6, random fixings and costs), it ends at the reference's verdict and objective; among
// them were nodes given up after pivots on entries of 1E-19 and a feasible node called
// infeasible for an artificial sum of -6.5E-8.
TEST(ReferenceLP, AssignmentRelaxationsWithLargeWeightsReachTheReferenceOptimum) {
  const std::vector<int> zero = {1, 2, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22,
                                 23, 24, 25, 26, 33, 34, 35, 36, 51, 52, 55, 56};
  const Solved node = SolveWithEngine(Puzzle(zero, {27, 38, 43, 62, 75}));
  ASSERT_EQ(node.status, LPStatus::Optimal);
  EXPECT_NEAR(node.z, 3, 1E-7);
  EXPECT_NEAR(node.z, Problem::FromModel().Solve().z, 1E-7);

  // Seeded dives down a search tree: each node fixes the first fractional variable of its
  // parent's optimum to 0 or 1, on the puzzle's own weights or random ones up to 1e6.
  std::mt19937 rng(15);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Outcomes seen;
  for (int dive = 0; dive < 1100; ++dive) {
    const bool own = dive % 2 == 0;
    const int letters = own ? 10 : pick(5, 10);
    std::vector<double> w;
    for (int l = 0; l < letters && !own; ++l)
      w.push_back((pick(0, 1) ? 1 : -1) * std::round(std::pow(10.0, std::uniform_real_distribution<double>(0, 6)(rng))));
    std::vector<double> costs;
    for (int v = 0; v < letters * letters && dive % 3 != 0; ++v)
      costs.push_back(pick(-9, 9));
    std::vector<int> zeroes, ones;
    for (int depth = 0; depth < 40; ++depth) {
      const Solved s = SolveWithEngine(own ? Puzzle(zeroes, ones, costs) : AssignmentRelaxation(letters, w, zeroes, ones, costs));
      const Problem p = Problem::FromModel();
      const Reference ref = p.Solve();
      if (ref.outcome == Outcome::Other) break;
      EXPECT_EQ(FromStatus(s.status), ref.outcome) << "dive " << dive << " depth " << depth << " status " << static_cast<int>(s.status);
      if (ref.outcome != Outcome::Optimal || s.status != LPStatus::Optimal) {
        if (ref.outcome == Outcome::Infeasible) ++seen.infeasible;
        break;
      }
      ++seen.optimal;
      EXPECT_TRUE(Close(s.z, ref.z, 1E-7)) << "dive " << dive << " depth " << depth << ": " << s.z << " vs " << ref.z;
      CheckOptimality(p, s.x);
      int branch = 0;
      for (std::size_t j = 0; j < s.x.size() && branch == 0; ++j)
        if (std::fabs(s.x[j] - std::round(s.x[j])) > 1E-6) branch = static_cast<int>(j) + 1;
      if (branch == 0) break;
      (pick(0, 1) ? ones : zeroes).push_back(branch);
    }
  }
  std::printf("assignment nodes: %d optimal, %d infeasible\n", seen.optimal, seen.infeasible);
  EXPECT_GT(seen.optimal, 200);
  EXPECT_GT(seen.infeasible, 10);
}

// Seeded 0-1 relaxations with equality rows and coefficients up to 1e6, their right-hand sides
// met by a 0-1 point or missed by a few units, some variables fixed as a branch fixes them. On
// an infeasible one the run met a basic value far outside its bounds that no column could move
// back and gave up as badly scaled; that row proves the program infeasible. On about 1 in 100
// feasible ones the first phase ended with a positive sum of artificial values on an inverse
// that had zeroed legitimate entries of 1e-9, and the program was called infeasible. Against
// the reference finished in exact arithmetic: every infeasible program is called so and no
// feasible one, few feasible ones are given up, and every optimum agrees to what rows of terms
// near 1e7 allow (a row met to a part in 1e7 may move the objective by a part in 1e4).
TEST(ReferenceLP, ZeroOneRelaxationsWithLargeCoefficientsReachAVerdict) {
  std::mt19937 rng(1);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto large = [&rng] { return std::round(std::pow(10.0, std::uniform_real_distribution<double>(0, 6)(rng))); };
  Outcomes seen;
  int givenUp = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    LP lp;
    const int n = pick(8, 60), m = pick(3, 21);
    lp.sense = pick(0, 1) ? "Maximize" : "Minimize";
    std::vector<int> point(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
      point[static_cast<std::size_t>(j)] = pick(0, 1);
      lp.c.push_back(pick(0, 3) == 0 ? large() : pick(-9, 9));
    }
    for (int i = 0; i < m; ++i) {
      std::vector<double> row(static_cast<std::size_t>(n), 0.0);
      const bool ones = pick(0, 3) == 0;
      for (double &a : row)
        a = ones ? (pick(0, 2) == 0 ? 1 : 0) : pick(0, 2) == 0 ? 0 : (pick(0, 1) ? 1 : -1) * large();
      row[static_cast<std::size_t>(pick(0, n - 1))] = ones ? 1 : large();
      double lhs = 0;
      for (int j = 0; j < n; ++j)
        lhs += row[static_cast<std::size_t>(j)] * point[static_cast<std::size_t>(j)];
      const int r = pick(0, 4);
      lp.rel.push_back(r < 3 ? "=" : r == 3 ? "<=" : ">=");
      lp.b.push_back(pick(0, 5) == 0 ? lhs + pick(-3, 3) : lhs);
      lp.a.push_back(row);
    }
    lp.lower.assign(static_cast<std::size_t>(n), "0");
    lp.upper.assign(static_cast<std::size_t>(n), "1");
    for (int j = 0; j < n && trial % 2 == 1; ++j)
      if (pick(0, 3) == 0) (pick(0, 1) ? lp.lower : lp.upper)[static_cast<std::size_t>(j)] = pick(0, 1) ? "1" : "0";
    const Solved s = SolveWithEngine(lp);
    const Reference ref = Problem::FromModel().Solve(true);
    if (ref.outcome == Outcome::Other) continue;
    if (ref.outcome == Outcome::Infeasible) {
      ++seen.infeasible;
      EXPECT_EQ(s.status, LPStatus::Infeasible) << "trial " << trial;
    } else if (ref.outcome == Outcome::Optimal && s.status == LPStatus::Optimal) {
      ++seen.optimal;
      EXPECT_TRUE(Close(s.z, ref.z, 1E-3)) << "trial " << trial << ": " << s.z << " vs " << ref.z;
    } else if (s.status == LPStatus::NumericalFailure) {
      ++givenUp;
    } else {
      ADD_FAILURE() << "trial " << trial << ": status " << static_cast<int>(s.status) << ", reference "
                    << static_cast<int>(ref.outcome);
    }
  }
  EXPECT_LE(givenUp, seen.optimal / 100);
  EXPECT_GT(seen.optimal, 300);
  EXPECT_GT(seen.infeasible, 300);
}

// Seeded games whose payoffs are billions beside single units, solved scaled. The scaled run's
// inverse zeroed legitimate entries, its basic solution legitimate values, and a pivot on an
// entry of 2E-6 left a value of -4E-9 beside terms of 1 that the ratio tests took for 0: the
// optimum came out off the game's value by up to 10 (5 for 7 where A's first strategy alone
// earns 7, 1999999998 where the first row's smaller payoff is 1999999990). Every value agrees
// with the reference's to the rounding of the payoffs, and the engine gives up on few.
TEST(ReferenceLP, GamesOfBillionsBesideUnitsReachTheReferenceValue) {
  std::mt19937 rng(14);
  int solved = 0, failed = 0;
  for (int t = 0; t < 6000; ++t) {
    const int rows = 2 + static_cast<int>(rng() % 4), cols = 2 + static_cast<int>(rng() % 6);
    GridStore grid = test::MakeGrid(rows + 1, cols + 1);
    double largest = 0;
    for (int i = 1; i <= rows; ++i) {
      std::vector<std::string> cells;
      for (int j = 0; j < cols; ++j) {
        long long v = static_cast<long long>(rng() % 21) - 10;
        if (rng() % 2) v += (static_cast<long long>(rng() % 7) - 3) * 1000000000LL;
        largest = std::max(largest, std::fabs(static_cast<double>(v)));
        cells.push_back(std::to_string(v));
      }
      test::SetRow(grid, i, cells);
    }
    FreshProgram(9);
    BuildGameLP(grid);
    const LPStatus status = SolveLP().Status();
    const double value = g.ZValue;
    const Reference ref = Problem::FromModel().Solve();
    if (ref.outcome != Outcome::Optimal) continue;
    if (status != LPStatus::Optimal) {
      ++failed;
      continue;
    }
    ++solved;
    EXPECT_NEAR(value, ref.z, 1E-12 * largest + 1E-9) << "game " << t;
  }
  EXPECT_GT(solved, 5000);
  EXPECT_LE(failed, solved / 200);
}

namespace {

// A program run through the tableau steps the iteration view takes, from its first tableau to
// the verdict it shows (method 3 with the given M, 4 two-phase, 5 dual simplex; 0 the final
// solution of the revised simplex engine).
struct TableauRun {
  Outcome outcome = Outcome::Other;
  double z = 0;
  int tableaus = 0;
  bool mTooSmall = false; // the run said that M is too small (no verdict)
  int bodiless = 0;       // tableaus shown whose body could not be made
};

// The Output Summary's solve of the saved program after a tableau method (10 + the method), as a
// road of its own: the dual simplex's re-solve, or the M-method's with its M.
constexpr int kSummary = 10;
constexpr int kDualSummary = kSummary + 5;

// With `file`, the program is that problem file's, as File/Open reads it, and `lp` is not read.
TableauRun RunTableauRoad(const LP &lp, int method, double bigM, const std::string &file = "") {
  auto build = [&] { file.empty() ? Build(lp) : static_cast<void>(BuildFromFile(file)); };
  if (method > kSummary) {
    build();
    g.LPMethod = static_cast<int16>(method - kSummary);
    g.BigM = bigM;
    ResolveSavedLP();
    TableauRun run;
    run.outcome = FromStatus(g.LPResult.Status());
    run.z = g.ZValue;
    return run;
  }
  if (method == 0) {
    // Final solution: the whole run of the revised simplex engine.
    Solved s;
    if (file.empty()) {
      s = SolveWithEngine(lp);
    } else {
      build();
      s.status = SolveLP().Status();
      s.z = g.ZValue;
    }
    TableauRun run;
    run.outcome = s.status == LPStatus::Optimal      ? Outcome::Optimal
                  : s.status == LPStatus::Infeasible ? Outcome::Infeasible
                  : s.status == LPStatus::Unbounded  ? Outcome::Unbounded
                                                     : Outcome::Other;
    run.z = s.z;
    return run;
  }
  build();
  EXPECT_EQ(g.InputErrorIndex, 0);
  g.LPMethod = static_cast<int16>(method);
  g.Phase = static_cast<int16>(method == 4 ? 1 : 0);
  if (method == 5) ConvertToDualSimplexForm();
  if (method == 3) ApplyTypedBigM(bigM);
  TableauRun run;
  if (!SimplexInit()) return run;
  g.Phase = static_cast<int16>(method == 4 ? 1 : 0);
  BeginTableauRun();
  const TableauBase base = CaptureTableauBase();
  std::vector<double> body;
  for (; run.tableaus < 5000; ++run.tableaus) {
    const TableauRecord shown = BuildSimplexTableau();
    // Every tableau shown has its body: none comes of a pivot on an entry that is 0 exactly.
    if (!TableauBody(base, shown, body)) ++run.bodiless;
    const TableauStepEnd end = method == 5 ? DualStepAfterShow() : PrimalStepAfterShow();
    if (end == TableauStepEnd::Pivoted) continue;
    if (end == TableauStepEnd::Phase1Feasible) {
      g.Phase = 2;
      continue;
    }
    // The end as the view tells it: what the gate proves of the program, or "M is too small"
    // (counted as no verdict), or a give-up.
    const TableauEnd told = ProveTableauEnd(end);
    if (told.goesOn) continue; // finished exactly from the last basis: its tableau is next
    run.mTooSmall = told.mTooSmall;
    if (!told.mTooSmall) run.outcome = FromStatus(told.verdict.Status());
    if (run.outcome == Outcome::Optimal) run.z = g.ObjShift + g.ZValue; // as the gate proved it
    return run;
  }
  return run;
}

// Seeded programs of 2 to 25 rows whose whole coefficients run from 1 to 1e6 (log-uniform, either
// sign), with upper bounds, "=" rows and the same rows written as a pair of "<=" and ">=" rows.
// For the dual simplex: minimised, costs >= 0, no bounds and no "=" row, as its item requires.
LP LargeCoefficientLP(std::mt19937 &rng, bool dualStart) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto large = [&rng] { return std::round(std::pow(10.0, std::uniform_real_distribution<double>(0, 6)(rng))); };
  LP lp;
  const int n = pick(2, 10), m = pick(2, 25);
  lp.sense = dualStart || pick(0, 1) ? "Minimize" : "Maximize";
  for (int j = 0; j < n; ++j)
    lp.c.push_back(dualStart ? (pick(0, 4) == 0 ? 0 : large()) : (pick(0, 1) ? 1 : -1) * large());
  // Most right-hand sides are met by a point of small whole values, so most programs are
  // feasible; the rest are anything.
  std::vector<double> point(static_cast<std::size_t>(n));
  for (double &x : point)
    x = pick(0, 3) == 0 ? 0 : pick(1, 9);
  while (static_cast<int>(lp.a.size()) < m) {
    std::vector<double> row(static_cast<std::size_t>(n), 0.0);
    for (double &a : row)
      a = pick(0, 2) == 0 ? 0 : (pick(0, 3) == 0 ? -1 : 1) * large();
    row[static_cast<std::size_t>(pick(0, n - 1))] = large();
    const int r = pick(0, 5);
    double lhs = 0;
    for (int j = 0; j < n; ++j)
      lhs += row[static_cast<std::size_t>(j)] * point[static_cast<std::size_t>(j)];
    const double room = pick(0, 2) == 0 ? 0 : large();
    double b = r < 2 ? lhs + room : r < 4 || dualStart ? lhs - room : lhs;
    if (pick(0, 9) == 0) b = (pick(0, 4) == 0 ? -1 : 1) * large() * pick(1, 3);
    if (r == 5 && static_cast<int>(lp.a.size()) + 1 < m) {
      for (const char *rel : {"<=", ">="}) {
        lp.a.push_back(row);
        lp.rel.push_back(rel);
        lp.b.push_back(b);
      }
      continue;
    }
    lp.a.push_back(row);
    lp.rel.push_back(r < 2 ? "<=" : r < 4 || dualStart ? ">=" : "=");
    lp.b.push_back(b);
  }
  if (!dualStart)
    for (int j = 0; j < n; ++j)
      lp.upper.push_back(pick(0, 3) == 0 ? Cell(point[static_cast<std::size_t>(j)] + large()) : "infinity");
  return lp;
}

// Seeded programs of 2 to 25 rows (one in 25 up to 100 x 100) whose coefficients, costs, right-hand sides and bounds are
// decimals of one kind (near 1, prices with cents, up to a million, at the edge of a relative
// test's reach; a quarter of them near 1 whatever the kind), either sign, with upper bounds,
// decimal lower bounds, unrestricted variables, "=" rows and the same rows written as a pair of
// "<=" and ">=" rows. Right-hand sides are computed on the decimals, so a row met with equality
// at a whole point is met exactly as typed. For the dual simplex: minimised, costs >= 0, no
// bounds and no "=" row.
LP DecimalLP(std::mt19937 &rng, bool dualStart) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int kind = pick(0, kDecimalKinds - 1);
  auto value = [&] { return DecimalOfKind(rng, pick(0, 3) == 0 ? 0 : kind); };
  auto typed = [](long long units) { return Typed{units, kTypedPlaces}.Value(); }; // units of 10^-kTypedPlaces
  LP lp;
  // One in 25 is larger, up to 100 x 100, with a few entries a row.
  const bool large = pick(0, 24) == 0;
  const int n = large ? pick(11, 100) : pick(2, 10), m = large ? pick(26, 100) : pick(2, 25);
  const int skip = large ? n - 4 : 1; // an entry is left out in skip of skip + 2
  lp.sense = dualStart || pick(0, 1) ? "Minimize" : "Maximize";
  for (int j = 0; j < n; ++j)
    lp.c.push_back(dualStart ? (pick(0, 4) == 0 ? 0 : value().Value()) : (pick(0, 1) ? 1 : -1) * value().Value());
  std::vector<long long> point(static_cast<std::size_t>(n));
  for (long long &x : point)
    x = pick(0, 3) == 0 ? 0 : pick(1, 9);
  while (static_cast<int>(lp.a.size()) < m) {
    std::vector<double> row(static_cast<std::size_t>(n), 0.0);
    long long lhs = 0;
    const int sure = pick(0, n - 1); // a positive entry in every row
    for (int j = 0; j < n; ++j) {
      if (pick(0, skip + 1) >= 2 && j != sure) continue;
      const Typed t = value();
      const int sign = pick(0, 3) == 0 && j != sure ? -1 : 1;
      row[static_cast<std::size_t>(j)] = sign * t.Value();
      lhs += sign * t.UnitsAt(kTypedPlaces) * point[static_cast<std::size_t>(j)];
    }
    const int r = pick(0, 5);
    const long long room = pick(0, 2) == 0 ? 0 : value().UnitsAt(kTypedPlaces);
    long long b = r < 2 ? lhs + room : r < 4 || dualStart ? lhs - room : lhs;
    if (pick(0, 9) == 0) b = (pick(0, 4) == 0 ? -1 : 1) * value().UnitsAt(kTypedPlaces) * pick(1, 3);
    if (r == 5 && static_cast<int>(lp.a.size()) + 1 < m) {
      for (const char *rel : {"<=", ">="}) {
        lp.a.push_back(row);
        lp.rel.push_back(rel);
        lp.b.push_back(typed(b));
      }
      continue;
    }
    lp.a.push_back(row);
    lp.rel.push_back(r < 2 ? "<=" : r < 4 || dualStart ? ">=" : "=");
    lp.b.push_back(typed(b));
  }
  if (!dualStart)
    for (std::size_t j = 0; j < point.size(); ++j) {
      std::string lower = "0", upper = "infinity", free = "n";
      const int bound = pick(0, 7);
      if (bound < 2) upper = Cell(typed(Typed{point[j], 0}.UnitsAt(kTypedPlaces) + value().UnitsAt(kTypedPlaces)));
      if (bound == 2 && point[j] > 0) lower = Cell(Typed{pick(0, 100 * static_cast<int>(point[j])), 2}.Value());
      if (bound == 3) {
        lower = "-infinity";
        free = "y";
      }
      lp.lower.push_back(lower);
      lp.upper.push_back(upper);
      lp.unrestricted.push_back(free);
    }
  return lp;
}

struct Road {
  int method;
  double bigM; // 0: the largest M the screen accepts
};

// The decimal v was typed as, exactly.
mpq_class TypedRational(double v) {
  const Decimal d = TypedDecimal(v);
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(d.exp < 0 ? -d.exp : d.exp));
  mpq_class q(mpz_class(static_cast<long>(d.mant)));
  if (d.exp < 0) q /= p; else q *= p;
  return q;
}

// The numbers an optimum of the program last solved carries (and the screens read), judged in
// exact arithmetic on the decimals against the exact optimum z: the objective to 1e-12 of z;
// the point within every bound and meeting every row to 1e-12 of the row's terms; and the dual
// prices y and reduced costs d a certificate of optimality: d = c - y A and z = y b + d x to
// 1e-12 of their terms, every sign the one its row or bound allows, and exactly 0 on a row
// not met with equality and on a variable off its bounds.
void CheckShownNumbers(const Problem &p, double z, const std::string &where) {
  const LPOptimum *o = g.LPResult.Optimum();
  ASSERT_NE(o, nullptr) << where;
  const double tol = 1E-12;
  const double sense = p.minimize ? 1 : -1; // d and y of the right sign for a minimum
  EXPECT_LE(std::fabs(o->objective - z), tol * std::fabs(z)) << where << ": " << o->objective << " vs " << z;
  EXPECT_EQ(OptimumObjective(), o->objective) << where;
  auto absq = [](const mpq_class &q) { return mpq_class(abs(q)); };
  std::vector<mpq_class> x(static_cast<std::size_t>(p.n)), y(static_cast<std::size_t>(p.m));
  for (int j = 0; j < p.n; ++j) {
    x[j] = o->x[j + 1];
    EXPECT_TRUE(OptimumValue(j + 1) == o->x[j + 1] && !(o->x[j + 1] < p.lower[j]) && !(o->x[j + 1] > p.upper[j])) << where << " x" << j + 1;
  }
  mpq_class dualZ = 0, dualTerms = 0;
  for (int i = 0; i < p.m; ++i) {
    y[i] = o->dualPrice[i + 1];
    EXPECT_EQ(DualPrice(i + 1), o->dualPrice[i + 1]) << where;
    mpq_class slack = TypedRational(p.b[i]), terms = absq(slack);
    for (int j = 0; j < p.n; ++j) {
      const mpq_class t = TypedRational(p.a[i][j]) * x[j];
      slack -= t;
      terms += absq(t);
    }
    const mpq_class allowed = tol * terms;
    const bool met = p.rel[i] < 0 ? slack >= -allowed : p.rel[i] > 0 ? slack <= allowed : absq(slack) <= allowed;
    EXPECT_TRUE(met) << where << " row " << i + 1 << " misses by " << slack.get_d();
    const double yi = sense * o->dualPrice[i + 1];
    EXPECT_TRUE(p.rel[i] == 0 || (p.rel[i] > 0 ? yi >= 0 : yi <= 0)) << where << " dual price of row " << i + 1;
    EXPECT_TRUE(absq(slack) <= allowed || yi == 0) << where << " dual price of a row not met with equality " << i + 1;
    const mpq_class yb = y[i] * TypedRational(p.b[i]);
    dualZ += yb;
    dualTerms += absq(yb);
  }
  for (int j = 0; j < p.n; ++j) {
    const double dj = o->reducedCost[j + 1], v = o->x[j + 1];
    mpq_class want = TypedRational(p.c[j]), terms = absq(want);
    for (int i = 0; i < p.m; ++i) {
      const mpq_class t = y[i] * TypedRational(p.a[i][j]);
      want -= t;
      terms += absq(t);
    }
    EXPECT_LE(absq(want - dj).get_d(), tol * terms.get_d()) << where << " reduced cost of x" << j + 1;
    const bool atLower = std::isfinite(p.lower[j]) && v == p.lower[j], atUpper = std::isfinite(p.upper[j]) && v == p.upper[j];
    const double s = sense * dj;
    EXPECT_TRUE(s == 0 || (s > 0 && atLower) || (s < 0 && atUpper)) << where << " reduced cost " << dj << " of x" << j + 1 << " at " << v;
    const mpq_class dx = mpq_class(dj) * x[j];
    dualZ += dx;
    dualTerms += absq(dx);
  }
  EXPECT_LE(std::fabs(dualZ.get_d() - z), tol * std::max(dualTerms.get_d(), std::fabs(z))) << where << " y b + d x = " << dualZ.get_d();
}

// Seeded programs of 2 to 8 variables whose numbers a double cannot hold as typed or sum without
// loss, of one kind or (a quarter) mixed row by row: rows with a twin nearly parallel to them
// (one coefficient times 1 - 1e-9 = 0.999999999, or the row times 1e9 with one coefficient 1e9 - 1,
// whole), decimals of 15 significant digits, and rows mixing three-digit values from 1e-6 to 1e6.
// Right-hand sides are met or missed (by as little as 0.0001) by a point of small whole values;
// either sense, "<=", ">=" and "=" rows, upper bounds. For the dual simplex: minimised, costs >= 0,
// ">=" rows and no bounds.
LP HardNumbersLP(std::mt19937 &rng, bool dualStart) {
  auto pick = [&rng](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };
  const int programKind = static_cast<int>(pick(0, 3));
  // Fifteen-digit values share their places within a row (else its whole numbers pass 2^53), at
  // least the 4 a miss of 0.0001 needs.
  int places15 = 0;
  auto value = [&](int kind) -> Typed {
    if (kind == 1) return Typed{pick(100000000000000LL, 999999999999999LL), places15};
    if (kind == 2) {
      const int e = static_cast<int>(pick(-8, 3));
      const long long digits = pick(100, 999);
      return e < 0 ? Typed{digits, -e} : Typed{digits * static_cast<long long>(PowerOfTen(e)), 0};
    }
    return Typed{pick(1, 9), 0};
  };
  LP lp;
  const int n = static_cast<int>(pick(2, 8)), m = static_cast<int>(pick(2, 10));
  lp.sense = dualStart || pick(0, 1) ? "Minimize" : "Maximize";
  for (int j = 0; j < n; ++j) {
    places15 = static_cast<int>(pick(4, 14));
    const double c = value(programKind == 3 ? static_cast<int>(pick(0, 2)) : programKind).Value();
    lp.c.push_back(dualStart ? (pick(0, 4) == 0 ? 0 : c) : (pick(0, 1) ? 1 : -1) * c);
  }
  std::vector<long long> point(static_cast<std::size_t>(n));
  for (long long &x : point) x = pick(0, 3);
  // Adds the row of typed entries, its right-hand side from the point.
  auto addRow = [&](const std::vector<Typed> &row, int kind) {
    int places = 4; // room for a miss of 0.0001
    for (const Typed &t : row) places = std::max(places, t.places);
    __int128 lhs = 0;
    for (int j = 0; j < n; ++j) lhs += static_cast<__int128>(row[j].UnitsAt(places)) * point[static_cast<std::size_t>(j)];
    const long long r = pick(0, 5);
    const __int128 room = pick(0, 2) == 0 ? 0 : pick(0, 1) ? Typed{1, 4}.UnitsAt(places) : value(kind).UnitsAt(places);
    __int128 b = r < 2 && !dualStart ? lhs + room : r < 4 || dualStart ? lhs - room : lhs;
    if (pick(0, 7) == 0 || (lhs <= 0 && dualStart)) b = (pick(0, 4) == 0 ? -1 : 1) * static_cast<__int128>(value(kind).UnitsAt(places)) * pick(1, 3);
    std::vector<double> a;
    for (const Typed &t : row) a.push_back(t.Value());
    lp.a.push_back(a);
    lp.rel.push_back(dualStart ? ">=" : r < 2 ? "<=" : r < 4 ? ">=" : "=");
    lp.b.push_back(static_cast<double>(b) / PowerOfTen(places));
  };
  while (static_cast<int>(lp.a.size()) < m) {
    const int kind = programKind == 3 ? static_cast<int>(pick(0, 2)) : programKind;
    places15 = static_cast<int>(pick(4, 14));
    std::vector<Typed> row(static_cast<std::size_t>(n), Typed{0, 0});
    const long long sure = pick(0, n - 1);
    for (int j = 0; j < n; ++j) {
      if (j != sure && pick(0, 2) == 0) continue;
      row[static_cast<std::size_t>(j)] = value(kind);
      if (j != sure && pick(0, 3) == 0) row[static_cast<std::size_t>(j)].units *= -1;
    }
    // For the dual simplex, a row of entries <= 0 above a positive right-hand side now and then.
    if (dualStart && pick(0, 5) == 0)
      for (Typed &t : row) t.units = -std::llabs(t.units);
    addRow(row, kind);
    if (kind != 0) continue;
    // The twin: one entry w made w * 0.999999999, or every entry times 1e9 and one of them less 1.
    const std::size_t k = static_cast<std::size_t>(sure);
    if (pick(0, 1)) {
      row[k] = Typed{row[k].units * 999999999LL, row[k].places + 9};
    } else {
      for (Typed &t : row) t.units *= 1000000000LL;
      row[k].units -= 1;
    }
    addRow(row, kind);
  }
  if (!dualStart)
    for (std::size_t j = 0; j < point.size(); ++j)
      lp.upper.push_back(pick(0, 3) == 0 ? Cell(static_cast<double>(point[j] + pick(1, 5))) : "infinity");
  return lp;
}

// `trials` seeded programs down each of `roads` against the reference exact on their decimals
// (given `referenceMillis` a program where it is not skipped; 0: no limit), or of them every
// `parts`-th from trial `part` (a run split in parts checks the programs of one run, each part
// with the tallies below): every verdict shown
// is the program's, every optimum within `closeness` of the exact one, and few are given up. The
// M-method may leave the verdict to the final solution ("M is too small") on a program with no
// feasible solution, and on one whose optimum the M-method's own problem, solved exactly with
// that M, misses; elsewhere that counts as giving up. The programs are made for the dual simplex
// when the first road is.
//
// With `numbers`, each optimum that carries the gate's numbers (the final solution, the Output
// Summary's re-solve) has them judged by CheckShownNumbers. The problem files `files` (names
// under the test data) go down the roads first, as File/Open reads them.
void CheckRoadAgainstExactReference(const std::vector<Road> &roads, LP (*make)(std::mt19937 &, bool), unsigned seed,
                                    int trials, double closeness, int referenceMillis = 0, bool numbers = false,
                                    const std::vector<std::string> &files = {}, int part = 0, int parts = 1) {
  std::mt19937 rng(seed);
  struct Tally {
    int optimal = 0, other = 0, counted = 0, infeasible = 0, wrong = 0, off = 0, mTooSmall = 0, judged = 0, bodiless = 0;
  };
  std::vector<Tally> tallies(roads.size());
  const int fileCount = static_cast<int>(files.size());
  for (int trial = -fileCount; trial < trials; ++trial) {
    const std::string file = trial < 0 ? std::string(QUON_TEST_DATA) + "/" + files[static_cast<std::size_t>(trial + fileCount)] : "";
    const LP lp = trial < 0 ? LP{} : make(rng, roads.front().method % 10 == 5);
    if (trial >= 0 && trial % parts != part) continue;
    if (trial < 0)
      ASSERT_TRUE(BuildFromFile(file)) << file;
    else
      Build(lp);
    const Problem problem = Problem::FromModel();
    const Reference ref = problem.SolveOnDecimals(0, referenceMillis);
    EXPECT_TRUE(trial >= 0 || ref.outcome != Outcome::Other) << file << " has no reference";
    if (ref.outcome == Outcome::Other) continue;
    for (std::size_t k = 0; k < roads.size(); ++k) {
      const Road road = roads[k];
      Tally &t = tallies[k];
      double bigM = road.bigM;
      if (bigM == 0 && road.method == 3) {
        double lo = 1, hi = 1E308;
        while (hi / lo > 1 + 1E-6) {
          const double mid = std::sqrt(lo) * std::sqrt(hi);
          (BigMFitsData(mid) ? lo : hi) = mid;
        }
        bigM = lo;
      }
      const TableauRun run = RunTableauRoad(lp, road.method, bigM, file);
      ++t.counted;
      const std::string where = "method " + std::to_string(road.method) + " M " + NumText(bigM) + " seed " +
                                std::to_string(seed) + " trial " + std::to_string(trial) + " " + file;
      if (numbers && run.outcome == Outcome::Optimal && ref.outcome == Outcome::Optimal && g.LPResult.Optimum()) {
        ++t.judged;
        CheckShownNumbers(problem, ref.z, where);
      }
      const std::string name = "road" + std::to_string(road.method) + "-M" + NumText(road.bigM) + "-seed" +
                               std::to_string(seed) + "-trial" + std::to_string(trial);
      EXPECT_EQ(run.bodiless, 0) << where;
      t.bodiless += run.bodiless;
      if (run.outcome == Outcome::Other) {
        // The M-method may leave the verdict to the final solution where its M is too small: on a
        // program with no feasible solution, or one whose optimum the M-method's problem misses.
        bool tooSmall = road.method == 3 && ref.outcome == Outcome::Infeasible;
        if (road.method == 3 && ref.outcome == Outcome::Optimal) {
          const Reference withM = problem.SolveOnDecimals(bigM, referenceMillis);
          // (However little the M-method's optimum misses the program's: an artificial variable
          // left at 1E-5 beside an optimum of 2E9 is no optimum of the program.)
          tooSmall = withM.outcome == Outcome::Unbounded || (withM.outcome == Outcome::Optimal && !Close(withM.z, ref.z, 1E-14));
          // Where the reference cannot solve the M-method's problem (its M beside the decimals
          // passes 2^53 or the time), the run's word that M is too small stands unjudged.
          tooSmall = tooSmall || (run.mTooSmall && withM.outcome == Outcome::Other);
        }
        ++(tooSmall ? t.mTooSmall : t.other);
        EXPECT_TRUE(trial >= 0 || tooSmall) << where << " gives up";
        if (!tooSmall && trial >= 0) DumpProblemFile(lp, "given-up-" + name);
        continue;
      }
      EXPECT_EQ(static_cast<int>(run.outcome), static_cast<int>(ref.outcome)) << where;
      t.wrong += run.outcome != ref.outcome;
      t.off += run.outcome == Outcome::Optimal && ref.outcome == Outcome::Optimal && !Close(run.z, ref.z, closeness);
      if (trial >= 0 && (run.outcome != ref.outcome || (run.outcome == Outcome::Optimal && !Close(run.z, ref.z, closeness))))
        DumpProblemFile(lp, name);
      if (run.outcome == Outcome::Infeasible) ++t.infeasible;
      if (run.outcome == Outcome::Optimal && ref.outcome == Outcome::Optimal) {
        ++t.optimal;
        EXPECT_TRUE(Close(run.z, ref.z, closeness)) << where << ": " << run.z << " vs " << ref.z;
      }
    }
  }
  for (std::size_t k = 0; k < roads.size() && trials > 0; ++k) {
    const Road road = roads[k];
    const Tally &t = tallies[k];
    std::printf("method %d M %g: %d programs, %d optimal, %d infeasible, %d given up, %d left to the final solution "
                "(M too small), %d wrong verdicts, %d optima off, %d optima's numbers judged, %d tableaus without a body\n",
                road.method, road.bigM, t.counted, t.optimal, t.infeasible, t.other, t.mTooSmall, t.wrong, t.off, t.judged,
                t.bodiless);
    // A part of a run is a smaller sample of its mix of verdicts.
    EXPECT_GT(t.optimal + t.mTooSmall, t.counted / (parts > 1 ? 5 : 3)) << road.method;
    EXPECT_GT(t.infeasible, t.counted / 20) << road.method;
    EXPECT_TRUE(!numbers || (road.method != 0 && road.method != kDualSummary) || t.judged >= t.optimal) << road.method;
    EXPECT_LE(t.other, t.counted / 100 + 1) << road.method << " " << road.bigM;
  }
}

} // namespace

// Every tableau road on programs with coefficients up to 1e6, against the reference finished in
// exact arithmetic: a verdict shown is the program's (an optimum to a part in a million), and the
// M-method answers as exact arithmetic with its M does at every size of M, up to the largest the
// screen accepts (a verdict that depends on M is told as "M is too small", never as a verdict).
TEST(ReferenceLP, TableauRoadsOnLargeCoefficientsReachTheExactVerdict) {
  for (const Road road : {Road{0, 0}, Road{4, 0}, Road{5, 0}, Road{3, 100}, Road{3, 1E10}, Road{3, 0}}) {
    // A small M beside costs of a million may leave an artificial variable at a level below
    // rounding of its terms: that optimum is the program's only to a part in 1e5.
    CheckRoadAgainstExactReference({road}, LargeCoefficientLP, 60 + road.method + static_cast<unsigned>(std::log10(road.bigM + 1)),
                                   1000, road.bigM == 100 ? 1E-5 : 1E-6);
  }
}

// The same roads on decimals (0.1, 0.9, 2.9, prices with cents, up to a million, 999 to 1001 and
// 0.00099 beside 1): a program feasible as typed is feasible however its decimals are stored, and
// every optimum agrees with the exact one on the decimals to a part in 1e9. A 100-row program
// with no feasible solution whose run ended at a basis singular in exact arithmetic goes first.
TEST(ReferenceLP, TableauRoadsOnDecimalsReachTheVerdictOfTheTypedProgram) {
  for (const Road road : {Road{0, 0}, Road{4, 0}, Road{5, 0}, Road{kDualSummary, 0}, Road{3, 100},
                          Road{3, 1E10}, Road{kSummary + 3, 100}})
    CheckRoadAgainstExactReference({road}, DecimalLP, 670 + road.method + static_cast<unsigned>(std::log10(road.bigM + 1)),
                                   600, 1E-9, 0, false,
                                   road.method == kDualSummary ? std::vector<std::string>{}
                                                               : std::vector<std::string>{"linear/lp-100-rows-infeasible-given-up.txt"});
}

// Programs whose numbers a double cannot hold or sum without loss (nearly parallel rows, 15
// significant digits, values from 1e-6 to 1e6 in one row) and the reported programs of that kind
// (a feasible program called infeasible, an objective below the minimum, one off in its ninth
// digit, alternative optima claimed where the reduced costs show none): every road tells the
// verdict of the typed program, and the final solution and the Output Summary's re-solve show
// the numbers of the exact optimum, point, objective, dual prices and reduced costs.
TEST(ReferenceLP, HardNumbersShowTheExactOptimumOnEveryRoad) {
  const std::vector<std::string> minimumFiles = {"lp-feasible-called-infeasible.txt", "lp-feasible-called-infeasible-whole.txt",
                                                 "lp-objective-below-minimum.txt"};
  std::vector<std::string> files = minimumFiles;
  files.push_back("lp-alternative-optima-on-unique.txt");
  CheckRoadAgainstExactReference({Road{0, 0}, Road{4, 0}}, HardNumbersLP, 7801, 800, 1E-12, 2000, true, files);
  CheckRoadAgainstExactReference({Road{5, 0}, Road{kDualSummary, 0}}, HardNumbersLP, 7802, 400, 1E-12, 2000, true);
  CheckRoadAgainstExactReference({Road{kDualSummary, 0}}, HardNumbersLP, 0, 0, 1E-12, 0, true, minimumFiles);
  // Whole numbers past 2^53 when made of its decimals: judged against its exact optimum.
  ASSERT_TRUE(BuildFromFile(std::string(QUON_TEST_DATA) + "/lp-objective-ninth-digit.txt"));
  ASSERT_TRUE(SolveLP() == LPStatus::Optimal);
  CheckShownNumbers(Problem::FromModel(), -48414983997429.961, "lp-objective-ninth-digit");
  // The tie of x1 + 1.000000001 x2 over x1 + x2 <= 1 is broken by 1E-9: x1's reduced cost shows it.
  ASSERT_TRUE(BuildFromFile(std::string(QUON_TEST_DATA) + "/lp-alternative-optima-on-unique.txt"));
  ASSERT_TRUE(SolveLP() == LPStatus::Optimal);
  EXPECT_FALSE(g.LPResult.Optimum()->alternativeOptima);
  EXPECT_NE(ReducedCost(1), 0);
  LP tie = DoorsAndWindows();
  tie.c = {3, 2}; // parallel to 3x1 + 2x2 <= 18
  Build(tie);
  ASSERT_TRUE(SolveLP() == LPStatus::Optimal);
  EXPECT_TRUE(g.LPResult.Optimum()->alternativeOptima);
  // The same feasible programs as the search's root, whose nodes stand on the double-precision
  // checks: the root is branched on at its optimum, not called infeasible.
  const int32 limit = BBSubproblemLimit;
  BBSubproblemLimit = 1;
  for (const auto &[row, rhs, z] : {std::tuple{std::vector<double>{1, -0.999999999}, 0.0001, 199999.9999},
                                    std::tuple{std::vector<double>{1000000000, -999999999}, 1.0, 1999999999.0}}) {
    LP lp = Program("Minimize", {1, 1}, {{-1, 1}, row}, {">=", ">="}, {rhs, 0});
    lp.integer = {"y", "y"};
    BuildIP(lp);
    const SearchRecord rec = Search();
    ASSERT_EQ(rec.nodes.size(), 1u);
    EXPECT_GE(rec.nodes[0].r, kNodeIntegral) << z;
    EXPECT_NEAR(rec.nodes[0].z, z, 1E-12 * z);
  }
  BBSubproblemLimit = limit;
}

// Programs whose roads once told a wrong verdict, each against its optimum exact on the decimals:
// a minimum called unbounded, the dual simplex re-solve stopping at a point that is not optimal or
// breaks a row, or going round to its pivot cap, a two-phase optimum above the maximum (with
// tableaus shown without their body), the M-method's side solve, given up, told as "no feasible
// solution" or "unbounded" (no verdict is right there: M is too small, or the precision cannot
// decide), and an optimum of 1E-9 beside 1E9 given up as too badly scaled.
TEST(ReferenceLP, RoadsOnceWrongTellTheProvedVerdict) {
  const struct {
    const char *file;
    int method;
    double z; // NAN: no verdict
  } cases[] = {
      {"lp-min-called-unbounded-1", 0, 0.1171046855},         {"lp-min-called-unbounded-2", 0, 126.8131088},
      {"lp-min-called-unbounded-3", 0, 880.0328270},          {"lp-dual-summary-suboptimal-1", kDualSummary, 63892.4225},
      {"lp-dual-summary-suboptimal-2", kDualSummary, 13665.58442}, {"lp-dual-summary-point-breaks-row", kDualSummary, 15.5099075},
      {"lp-two-phase-optimum-above-maximum", 4, -4596.21},    {"lp-m-method-give-up-shown-infeasible", 3, NAN},
      {"lp-m-method-give-up-shown-unbounded", 3, NAN},
      {"lp-dual-summary-not-optimal", kDualSummary, 1999999999},
      {"lp-dual-summary-pivot-cap", kDualSummary, 0},
      {"lp-dual-summary-not-optimal", 5, 1999999999},
      {"lp-dual-summary-pivot-cap", 5, 0},
      {"lp-final-gives-up-3x6", 4, -7604990428321717},
      {"lp-final-gives-up-3x6", 0, -7604990428321717},
      {"lp-final-gives-up-3x6", kSummary + 3, -7604990428321717},
  };
  for (const auto &c : cases) {
    const TableauRun run = RunTableauRoad({}, c.method, 100, std::string(QUON_TEST_DATA) + "/" + c.file + ".txt");
    EXPECT_EQ(run.bodiless, 0) << c.file;
    if (std::isnan(c.z)) {
      EXPECT_EQ(static_cast<int>(run.outcome), static_cast<int>(Outcome::Other)) << c.file;
      continue;
    }
    EXPECT_EQ(static_cast<int>(run.outcome), static_cast<int>(Outcome::Optimal)) << c.file;
    EXPECT_TRUE(Close(run.z, c.z, 1E-9)) << c.file << ": " << run.z;
  }
}

namespace {

// Seeded programs of 26 to 100 rows and about as many columns, a tenth to a third of their
// entries set, each a decimal of its own kind: near 1, prices with cents, three significant
// digits from hundredths to a million, whole numbers and tenths up to a million. "=" rows, rows
// written as a pair of "<=" and ">=" rows, upper and decimal lower bounds, and right-hand sides
// met or missed by a point of small whole values. For the dual simplex: minimised, costs >= 0,
// ">=" rows and no bounds.
LP WideDecimalLP(std::mt19937 &rng, bool dualStart) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto value = [&]() -> Typed {
    const int kind = pick(0, 4);
    return kind == 3 ? Typed{pick(1, 999999), 0} : kind == 4 ? Typed{pick(1, 9999999), 1} : DecimalOfKind(rng, kind);
  };
  auto typed = [](long long units) { return Typed{units, kTypedPlaces}.Value(); };
  LP lp;
  const int m = pick(26, 100), n = m + pick(-m / 5, m / 5), density = pick(10, 33);
  lp.sense = dualStart || pick(0, 1) ? "Minimize" : "Maximize";
  for (int j = 0; j < n; ++j)
    lp.c.push_back(dualStart ? (pick(0, 4) == 0 ? 0 : value().Value()) : (pick(0, 1) ? 1 : -1) * value().Value());
  std::vector<long long> point(static_cast<std::size_t>(n));
  for (long long &x : point)
    x = pick(0, 3) == 0 ? 0 : pick(1, 9);
  while (static_cast<int>(lp.a.size()) < m) {
    std::vector<double> row(static_cast<std::size_t>(n), 0.0);
    long long lhs = 0;
    const int sure = pick(0, n - 1);
    for (int j = 0; j < n; ++j) {
      if (pick(1, 100) > density && j != sure) continue;
      const Typed t = value();
      const int sign = pick(0, 3) == 0 && j != sure ? -1 : 1;
      row[static_cast<std::size_t>(j)] = sign * t.Value();
      lhs += sign * t.UnitsAt(kTypedPlaces) * point[static_cast<std::size_t>(j)];
    }
    const int r = pick(0, 5);
    const long long room = pick(0, 2) == 0 ? 0 : value().UnitsAt(kTypedPlaces);
    long long b = r < 2 ? lhs + room : r < 4 || dualStart ? lhs - room : lhs;
    if (pick(0, 19) == 0) b = (pick(0, 4) == 0 ? -1 : 1) * value().UnitsAt(kTypedPlaces) * pick(1, 3);
    for (const char *rel : {"<=", ">="}) {
      lp.a.push_back(row);
      lp.rel.push_back(r == 5 ? rel : r < 2 ? "<=" : r < 4 || dualStart ? ">=" : "=");
      lp.b.push_back(typed(b));
      if (r != 5 || static_cast<int>(lp.a.size()) >= m) break;
    }
  }
  if (!dualStart)
    for (std::size_t j = 0; j < point.size(); ++j) {
      const int bound = pick(0, 7);
      lp.lower.push_back(bound == 2 && point[j] > 0 ? Cell(Typed{pick(0, 100 * static_cast<int>(point[j])), 2}.Value()) : "0");
      lp.upper.push_back(bound < 2 ? Cell(typed(Typed{point[j], 0}.UnitsAt(kTypedPlaces) + value().UnitsAt(kTypedPlaces))) : "infinity");
    }
  return lp;
}

// v to 7 significant digits: a decimal the reference can take exactly beside the program's own.
double Short(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", v);
  return std::atof(text);
}

struct RangeCheck {
  int inside = 0, outside = 0, far = 0;
};

// Every range of the summary of the program last solved (each cost, each right-hand side and the
// bound lines) against the reference exact on the decimals, the program re-solved with the ranged
// value moved: just inside each finite end and far past each infinite one the optimum moves along
// the line of the range's slope (x_j, the dual price, the bound's dual price); just outside a
// finite end it leaves that line, where the basis is neither primal nor dual degenerate (else its
// range may end before the line does). The rounded ranges agree with the exact ones.
void CheckRangesAgainstReference(const std::string &where, RangeCheck &seen) {
  const Problem p = Problem::FromModel();
  const Reference ref = p.SolveOnDecimals();
  ASSERT_EQ(ref.outcome, Outcome::Optimal) << where;
  exact::StandardForm sf;
  exact::Basis basis;
  ASSERT_TRUE(TypedFinalBasis(sf, basis)) << where;
  const exact::BasisRanges ex = exact::RangesOfBasis(sf, basis, p.n, true);
  ASSERT_EQ(ex.status, exact::BasisRanges::Status::Ranged) << where;
  const exact::BasisRanges rounded = exact::RangesOfBasisRounded(sf, basis, p.n, true);
  auto same = [](double a, double b) { return a == b || std::fabs(a - b) <= 1E-6 * std::max(1.0, std::fabs(a)); };
  // (A basis that is singular in double precision has no rounded ranges: the exact ones stand.)
  for (std::size_t k = 0; rounded.status == ex.status && k < ex.rhs.size() + ex.cost.size(); ++k) {
    const exact::Interval &e = k < ex.rhs.size() ? ex.rhs[k] : ex.cost[k - ex.rhs.size()];
    const exact::Interval &r = k < ex.rhs.size() ? rounded.rhs[k] : rounded.cost[k - ex.rhs.size()];
    EXPECT_TRUE(same(e.lower, r.lower) && same(e.upper, r.upper)) << where << " range " << k << ": " << e.lower << " " << e.upper << " vs " << r.lower << " " << r.upper;
  }
  bool degenerate = false;
  std::vector<char> isBasic(static_cast<std::size_t>(sf.n), 0);
  for (int j : basis.basic) {
    isBasic[static_cast<std::size_t>(j)] = 1;
    degenerate |= (sf.HasLower(j) && ex.x[j] == sf.lower[j]) || (sf.HasUpper(j) && ex.x[j] == sf.upper[j]);
  }
  for (int j = 0; j < sf.n; ++j)
    degenerate |= !isBasic[static_cast<std::size_t>(j)] && ex.d[j] == 0 && sf.lower[j] != sf.upper[j];

  // kind 0 a cost, 1 a right-hand side, 2 and 3 a lower and an upper bound of variable `at`.
  auto check = [&](int kind, int at, const RangeEnds &r, double base, double slope, bool clamped) {
    const std::string what = where + " kind " + std::to_string(kind) + " #" + std::to_string(at + 1);
    EXPECT_TRUE(r.lower <= base && base <= r.upper) << what << ": " << r.lower << " " << base << " " << r.upper;
    auto solveAt = [&](double v) {
      Problem q = p;
      (kind == 0 ? q.c : kind == 1 ? q.b : kind == 2 ? q.lower : q.upper)[static_cast<std::size_t>(at)] = v;
      return q.SolveOnDecimals();
    };
    auto onLine = [&](const Reference &s, double v, double tol) {
      const double want = ref.z + (v - base) * slope;
      return s.outcome == Outcome::Optimal &&
             std::fabs(s.z - want) <= tol * std::max({1.0, std::fabs(ref.z), std::fabs((v - base) * slope)});
    };
    for (int side = 0; side < 2; ++side) {
      const double end = side == 0 ? r.lower : r.upper, inward = side == 0 ? 1 : -1;
      const double size = std::max({1.0, std::fabs(base), std::isinf(end) ? 0.0 : std::fabs(end)});
      if (std::isinf(end)) {
        const double v = Short(base - inward * 1E4 * size);
        const Reference s = solveAt(v);
        if (s.outcome == Outcome::Other) continue;
        EXPECT_TRUE(onLine(s, v, 1E-9)) << what << " far past an infinite end at " << v;
        ++seen.far;
        continue;
      }
      const double in = Short(end + inward * std::min(1E-4 * size, (r.upper - r.lower) / 3));
      if ((in - end) * inward > 0 && (base - in) * inward >= 0) {
        const Reference s = solveAt(in);
        if (s.outcome != Outcome::Other) {
          EXPECT_TRUE(onLine(s, in, 1E-9)) << what << " inside the end " << end << " at " << in;
          ++seen.inside;
        }
      }
      if (degenerate || (clamped && end == 0)) continue;
      // Off the line once, the optimum never comes back to it: the probe need not be near.
      const double out = Short(end - inward * 1E-2 * size);
      if ((out - end) * inward >= 0) continue;
      const Reference s = solveAt(out);
      if (s.outcome == Outcome::Other) continue;
      EXPECT_FALSE(onLine(s, out, 1E-12)) << what << " outside the end " << end << " at " << out;
      ++seen.outside;
    }
  };
  for (int j = 1; j <= p.n; ++j) {
    const std::size_t k = static_cast<std::size_t>(j - 1);
    const RangeEnds r = SensitivityRange(0, 0, j);
    check(0, j - 1, r, p.c[k], ex.x[k], false);
    // A nonbasic variable's range has one end its reduced cost away.
    if (!isBasic[k] && std::isinf(r.lower) != std::isinf(r.upper)) {
      const double d = std::fabs((std::isinf(r.lower) ? r.upper : r.lower) - p.c[k]);
      EXPECT_NEAR(std::fabs(ReducedCost(j)), d, 1E-12 * std::max({1.0, d, std::fabs(p.c[k])})) << where;
    }
  }
  for (int i = 1; i <= p.m; ++i)
    check(1, i - 1, SensitivityRange(2, i, 0), p.b[static_cast<std::size_t>(i - 1)], DualPrice(i), false);
  for (int j = 1; j <= p.n; ++j) {
    const std::size_t k = static_cast<std::size_t>(j - 1);
    int variable = j;
    for (int i = 1; i <= p.m; ++i)
      if (g.BasisList(i) == j) variable = -i;
    const bool clamped = !p.free[k];
    if (p.lower[k] > 0) check(2, j - 1, SensitivityRange(3, 1, variable), p.lower[k], BoundDualPrice(j, 1), clamped);
    if (p.lower[k] >= 0 && std::isfinite(p.upper[k]))
      check(3, j - 1, SensitivityRange(3, 2, variable), p.upper[k], BoundDualPrice(j, 2), clamped);
  }
}

} // namespace

// Programs of 26 to 100 rows with decimals up to a million, where the double-precision run of the
// final solution gave up on nearly half: it reaches the verdict of the typed program, an optimum
// to a part in 1e9, and gives up on fewer than 1 in 100. (The reference is skipped on a program
// it cannot finish in seconds.)
// (In four parts that run side by side.)
class WideDecimalPrograms : public ::testing::TestWithParam<int> {};
TEST_P(WideDecimalPrograms, ReachTheirVerdictOnTheFinalSolution) {
  CheckRoadAgainstExactReference({Road{0, 0}}, WideDecimalLP, 900, 120, 1E-9, 2000, false, {}, GetParam(), 4);
}

// The same programs down every tableau road, whose double-precision runs stopped on some (a basis
// they found singular, an end that exact arithmetic refuted, bases that rounding brought back
// under Bland's rule without end): such a run is finished exactly from its last basis (with the
// largest M, its M part first), so that every road reaches the verdict of the typed program and
// gives up on fewer than 1 in 100. (In four parts that run side by side; the M-method with large
// M and the dual roads apart, each on the same programs.)
TEST_P(WideDecimalPrograms, ReachTheirVerdictOnEveryTableauRoad) {
  CheckRoadAgainstExactReference({Road{4, 0}, Road{3, 100}}, WideDecimalLP, 910, 100, 1E-9, 2000, false, {},
                                 GetParam(), 4);
}
TEST_P(WideDecimalPrograms, ReachTheirVerdictOnTheMMethodWithLargeM) {
  CheckRoadAgainstExactReference({Road{3, 1E10}, Road{3, 0}}, WideDecimalLP, 910, 100, 1E-9, 2000, false, {},
                                 GetParam(), 4);
}
TEST_P(WideDecimalPrograms, ReachTheirVerdictOnTheDualRoads) {
  CheckRoadAgainstExactReference({Road{5, 0}, Road{kDualSummary, 0}}, WideDecimalLP, 915, 80, 1E-9, 2000, false, {}, GetParam(), 4);
}
INSTANTIATE_TEST_SUITE_P(ReferenceLP, WideDecimalPrograms, ::testing::Range(0, 4));

// The ranges, dual prices and reduced costs of the summary, on the final solution's road and on
// the dual simplex's re-solve for the summary, over seeded programs of decimals (0.1, 0.9,
// prices with cents, near 1, up to a million; either sense; "<=", ">=", "=" rows; bounds).
TEST(ReferenceLP, SummaryRangesAgreeWithTheExactReferenceOnEveryRowAndColumn) {
  RangeCheck seen;
  int ranged = 0;
  std::mt19937 rng(7202);
  for (int trial = 0; trial < 240; ++trial) {
    const bool dual = trial % 4 == 3;
    LP lp = DecimalLP(rng, dual);
    if (lp.c.size() > 10) continue; // the re-solves stay quick
    Build(lp);
    g.LPMethod = static_cast<int16>(dual ? 5 : 0);
    if (dual)
      ResolveSavedLP(); // the summary's re-solve
    else
      SolveLP();
    if (!(g.LPResult == LPStatus::Optimal)) continue;
    const Reference ref = Problem::FromModel().SolveOnDecimals();
    if (ref.outcome != Outcome::Optimal || !Close(g.ZValue, ref.z, 1E-9)) continue; // a verdict's fault, not a range's
    ++ranged;
    CheckRangesAgainstReference("trial " + std::to_string(trial), seen);
    if (::testing::Test::HasFatalFailure()) return;
  }
  std::printf("%d programs ranged: %d ends checked inside, %d outside, %d infinite ends\n", ranged, seen.inside,
              seen.outside, seen.far);
  EXPECT_GT(ranged, 60);
  EXPECT_GT(seen.outside, 100);
  EXPECT_GT(seen.far, 100);
}

// Dense programs of 60 to 100 rows of 15-digit decimals, some variables with an upper bound: the
// size where exact arithmetic alone took seconds.
LP DenseFifteenDigitLP(std::mt19937 &rng) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::uniform_real_distribution<double> u(1, 10), entry(-3, 10);
  auto digits = [](double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", v);
    return std::atof(text);
  };
  LP lp;
  const int m = pick(60, 100), n = m + pick(-10, 10);
  lp.sense = pick(0, 1) ? "Maximize" : "Minimize";
  for (int j = 0; j < n; ++j) {
    lp.c.push_back((lp.sense == "Maximize" ? 1 : -1) * digits(u(rng)));
    lp.lower.push_back("0");
    lp.upper.push_back(pick(0, 3) == 0 ? Cell(digits(u(rng) / 4)) : "infinity");
  }
  for (int i = 0; i < m; ++i) {
    std::vector<double> row;
    for (int j = 0; j < n; ++j) row.push_back(digits(entry(rng)));
    lp.a.push_back(row);
    lp.rel.push_back("<=");
    lp.b.push_back(digits(u(rng)));
  }
  return lp;
}

// The ranges proved by enclosures, exact only where those leave a digit in doubt, are the very
// doubles of the exact computation, with the same values, duals and reduced costs: on the
// seeded decimal programs (small and degenerate ones among them), the wide sparse ones and dense
// ones of 15-digit decimals.
TEST(ReferenceLP, ProvedRangesAreTheExactRangesOnEverySeededProgram) {
  std::mt19937 rng(7311);
  int compared = 0, dense = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const int family = trial % 40 == 0 ? 2 : trial % 10 == 5 ? 1 : 0;
    Build(family == 2 ? DenseFifteenDigitLP(rng) : family == 1 ? WideDecimalLP(rng, false) : DecimalLP(rng, trial % 4 == 3));
    SolveLP();
    exact::StandardForm sf;
    exact::Basis basis;
    if (!(g.LPResult == LPStatus::Optimal) || !TypedFinalBasis(sf, basis)) continue;
    const exact::BasisRanges ex = exact::RangesOfBasis(sf, basis, g.NVars, true);
    const exact::BasisRanges pr = exact::ProvedRangesOfBasis(sf, basis, g.NVars, true);
    const std::string where = "trial " + std::to_string(trial);
    ASSERT_EQ(pr.status, ex.status) << where;
    if (ex.status != exact::BasisRanges::Status::Ranged) continue;
    ++compared;
    dense += family == 2;
    EXPECT_EQ(pr.x, ex.x) << where;
    EXPECT_EQ(pr.y, ex.y) << where;
    EXPECT_EQ(pr.d, ex.d) << where;
    const std::vector<exact::Interval> *lists[][2] = {{&pr.rhs, &ex.rhs}, {&pr.cost, &ex.cost},
                                                      {&pr.lowerBound, &ex.lowerBound}, {&pr.upperBound, &ex.upperBound}};
    for (int kind = 0; kind < 4; ++kind) {
      ASSERT_EQ(lists[kind][0]->size(), lists[kind][1]->size()) << where;
      for (std::size_t k = 0; k < lists[kind][0]->size(); ++k) {
        const exact::Interval &a = (*lists[kind][0])[k], &b = (*lists[kind][1])[k];
        EXPECT_TRUE(a.lower == b.lower && a.upper == b.upper)
            << where << " kind " << kind << " #" << k << ": " << a.lower << " " << a.upper << " vs " << b.lower << " "
            << b.upper;
      }
    }
  }
  EXPECT_GT(compared, 80);
  EXPECT_EQ(dense, 5);
}

// Reported programs whose ranges were impossible: a non-binding "<=" row 78 with slack 4 shown
// from 4915 to 78 (right: 74 to infinity), a ">=" row 11 with surplus 5 pinned to 11 (right:
// -infinity to 16), finite ends of 1E+17 where nothing limits the range, a Min RHS of 3.8E+15.
TEST(ReferenceLP, ReportedRangesAreThoseOfTheExactReference) {
  const std::string dir = QUON_TEST_DATA;
  RangeCheck seen;
  for (const char *file : {"lp-ranges-nonbinding-row-le.txt", "lp-ranges-nonbinding-row-ge.txt",
                           "lp-ranges-infinity-shown-finite.txt", "lp-two-phase-optimum-above-maximum.txt"}) {
    ASSERT_TRUE(BuildFromFile(dir + "/" + file)) << file;
    SolveLP();
    ASSERT_TRUE(g.LPResult == LPStatus::Optimal) << file;
    CheckRangesAgainstReference(file, seen);
  }
  ASSERT_TRUE(BuildFromFile(dir + "/lp-ranges-nonbinding-row-le.txt"));
  SolveLP();
  EXPECT_EQ(RangeEndText(SensitivityRange(2, 9, 0).lower), "74.00");
  EXPECT_EQ(RangeEndText(SensitivityRange(2, 9, 0).upper), "infinity");
  ASSERT_TRUE(BuildFromFile(dir + "/lp-ranges-nonbinding-row-ge.txt"));
  SolveLP();
  EXPECT_EQ(RangeEndText(SensitivityRange(2, 31, 0).lower), "-infinity");
  EXPECT_EQ(RangeEndText(SensitivityRange(2, 31, 0).upper), "16.00");
}
