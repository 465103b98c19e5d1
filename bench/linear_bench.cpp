// Speed of the matrix inversion and of SolveLP beside the reference LP solver on the same
// programs in the same run: dense random programs, equality-heavy programs (artificials in
// most rows) and Klee-Minty programs.
#include <benchmark/benchmark.h>
#include <glpk.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "integer/branch_and_bound.h"
#include "linear/lp_fixture.h"
#include "linear/lp_model.h"
#include "linear/mod_inverse.h"
#include "linear/mod_lp_simplex.h"
#include "linear/sensitivity.h"
#include "linear/exact/verdict_check.h"
#include "shell/mod1.h"

using namespace quon;
using namespace quon::testing;

namespace {

std::vector<double> RandomMatrix(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-10, 10);
  std::vector<double> a(static_cast<std::size_t>(n) * n);
  for (auto &x : a)
    x = u(rng);
  return a;
}

void BM_InvertMatrix(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0));
  g = Mod1{};
  InitGlobals(15360, 11520);
  g.MRows = static_cast<int16>(n);
  g.NVars = static_cast<int16>(n);
  ReDimProblemArrays(ArrayKind::Common);
  const std::vector<double> a = RandomMatrix(n, 1);
  for (auto _ : state) {
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        g.InvInput(i, j) = a[static_cast<std::size_t>(i - 1) * n + j - 1];
    benchmark::DoNotOptimize(InvertMatrix());
  }
}
BENCHMARK(BM_InvertMatrix)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// Maximise c x subject to A x <= b with b > 0 (the slack basis is feasible) and mostly
// positive entries in A (the optimum is finite).
LP DenseLP(int n) {
  std::mt19937 rng(static_cast<unsigned>(n));
  std::uniform_real_distribution<double> u(1, 10);
  std::uniform_real_distribution<double> entry(-3, 10);
  LP lp;
  for (int j = 0; j < n; ++j)
    lp.c.push_back(u(rng));
  for (int i = 0; i < n; ++i) {
    std::vector<double> row;
    for (int j = 0; j < n; ++j)
      row.push_back(entry(rng));
    lp.a.push_back(row);
    lp.rel.push_back("<=");
  }
  for (int i = 0; i < n; ++i)
    lp.b.push_back(u(rng));
  return lp;
}

// Minimise c x > 0 subject to rows met by a known point: four in five "=", the rest ">=".
LP EqualityLP(int n, unsigned seed) {
  std::mt19937 rng(seed);
  auto uni = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  LP lp;
  lp.sense = "Minimize";
  for (int j = 0; j < n; ++j)
    lp.c.push_back(uni(1, 10));
  std::vector<double> x0;
  for (int j = 0; j < n; ++j)
    x0.push_back(uni(0, 3));
  for (int i = 0; i < n; ++i) {
    std::vector<double> row;
    double b = 0;
    for (int j = 0; j < n; ++j) {
      row.push_back(uni(-2, 10));
      b += row.back() * x0[static_cast<std::size_t>(j)];
    }
    lp.a.push_back(row);
    lp.rel.push_back(i % 5 ? "=" : ">=");
    lp.b.push_back(i % 5 ? b : b - 1);
  }
  return lp;
}

// kind 3 and up: degenerate program of seed kind - 3.
LP Program(int kind, int size) {
  switch (kind) {
  case 0:
    return DenseLP(size);
  case 1:
    return EqualityLP(size, 7);
  case 2:
    return KleeMinty(size);
  default:
    return DegenerateProgram(size, static_cast<unsigned>(kind - 3));
  }
}

// kind: 0 dense, 1 equality-heavy, 2 Klee-Minty, 3 + s degenerate of seed s; size: variables
// (= constraints).
void BM_SolveLP(benchmark::State &state) {
  const LP lp = Program(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Build(lp);
  long pivots = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RestoreLPModel();
    state.ResumeTiming();
    const LPStatus status = SolveLP().Status();
    if (status != LPStatus::Optimal && status != LPStatus::Infeasible && status != LPStatus::Unbounded)
      state.SkipWithError("no verdict");
    pivots = g.IterCount - 1;
  }
  state.counters["pivots"] = static_cast<double>(pivots);
  state.counters["z"] = g.ZValue;
  state.counters["optimal"] = g.LPResult == LPStatus::Optimal ? 1 : 0;
}

void BM_ReferenceSolver(benchmark::State &state) {
  const LP lp = Program(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const int m = static_cast<int>(lp.a.size()), n = static_cast<int>(lp.c.size());
  std::vector<int> ia(1), ja(1);
  std::vector<double> ar(1);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j)
      if (const double a = lp.a[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]; a != 0) {
        ia.push_back(i);
        ja.push_back(j);
        ar.push_back(a);
      }
  double z = 0;
  int status = 0;
  for (auto _ : state) {
    glp_prob *p = glp_create_prob();
    glp_set_obj_dir(p, lp.sense == "Minimize" ? GLP_MIN : GLP_MAX);
    glp_add_rows(p, m);
    glp_add_cols(p, n);
    for (int i = 1; i <= m; ++i) {
      const std::string &r = lp.rel[static_cast<std::size_t>(i - 1)];
      const double b = lp.b[static_cast<std::size_t>(i - 1)];
      glp_set_row_bnds(p, i, r == "<=" ? GLP_UP : r == ">=" ? GLP_LO : GLP_FX, b, b);
    }
    for (int j = 1; j <= n; ++j) {
      glp_set_col_bnds(p, j, GLP_LO, 0, 0);
      glp_set_obj_coef(p, j, lp.c[static_cast<std::size_t>(j - 1)]);
    }
    glp_load_matrix(p, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    glp_simplex(p, &parm);
    status = glp_get_status(p);
    z = glp_get_obj_val(p);
    glp_delete_prob(p);
  }
  state.counters["z"] = z;
  state.counters["optimal"] = status == GLP_OPT ? 1 : 0;
}

void Programs(benchmark::internal::Benchmark *b) {
  b->Args({0, 25})->Args({0, 50})->Args({0, 100});
  b->Args({1, 50})->Args({1, 100});
  b->Args({2, 10})->Args({2, 20});
  // Twenty degenerate programs of 100 x 100.
  for (int seed = 0; seed < 20; ++seed)
    b->Args({3 + seed, 100});
}
BENCHMARK(BM_SolveLP)->Apply(Programs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceSolver)->Apply(Programs)->Unit(benchmark::kMillisecond);

// Where the reported programs are: beside the clone, or where QUON_SHARED_CASES says.
std::string SharedCases() {
  const char *dir = std::getenv("QUON_SHARED_CASES");
  return dir ? dir : QUON_SHARED_CASES;
}

// Reported programs (problem files kept beside the clone) on the Final solution road, and the
// integer one through the automated search: each against the release before.
const char *const kReportedCases[] = {
    "lp-decimals-called-infeasible.txt",     "lp-final-suboptimal-shown-optimal.txt",
    "lp-final-infeasible-shown-optimal.txt", "lp-zero-one-relaxation-off.txt",
    "lp-final-infeasible-by-a-hair.txt",     "lp-final-slow-give-up.txt",
    "lp-dual-simplex-runaway.txt",           "ip-decimal-coefficients-worse-optimum.txt",
};

void BM_ReportedCase(benchmark::State &state) {
  const std::string name = kReportedCases[state.range(0)];
  const std::string path = SharedCases() + "/numbers2/" + name;
  const bool integer = name.rfind("ip-", 0) == 0;
  if (!BuildFromFile(path, integer ? 5 : 3)) {
    state.SkipWithError(("no " + path).c_str());
    return;
  }
  int status = 0;
  for (auto _ : state) {
    RestoreLPModel();
    if (integer) {
      g.OutputOption = 1;
      ResetIncumbent();
      status = static_cast<int>(RunAutomatedSearch(SearchEvents{}));
    } else {
      status = static_cast<int>(SolveLP().Status());
    }
  }
  state.SetLabel(name);
  state.counters["status"] = status;
  state.counters["z"] = integer ? g.BestObj : g.ZValue;
}
BENCHMARK(BM_ReportedCase)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// The next round of reported programs on the Final solution road.
const char *const kReportedCases4[] = {
    "lp-feasible-called-infeasible.txt", "lp-objective-below-minimum.txt",     "lp-objective-ninth-digit.txt",
    "lp-dual-summary-not-optimal.txt",   "lp-dual-summary-pivot-cap.txt",      "lp-final-gives-up-3x6.txt",
    "lp-alternative-optima-on-unique.txt", "lp-rhs-more-digits-than-kept.txt", "lp-summary-slow-dense.txt",
};

// The Final solution of the linear program in the file at `path`, labelled `name`.
void TimeFinalSolution(benchmark::State &state, const std::string &path, const std::string &name) {
  if (!BuildFromFile(path)) {
    state.SkipWithError(("no " + path).c_str());
    return;
  }
  int status = 0;
  for (auto _ : state) {
    RestoreLPModel();
    status = static_cast<int>(SolveLP().Status());
  }
  state.SetLabel(name);
  state.counters["status"] = status;
  state.counters["z"] = g.ZValue;
}

void BM_ReportedCase4(benchmark::State &state) {
  const std::string name = kReportedCases4[state.range(0)];
  TimeFinalSolution(state, SharedCases() + "/numbers4/" + name, name);
}
BENCHMARK(BM_ReportedCase4)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// The Output Summary's ranges of the reported dense program after its Final solution.
void BM_ReportedSummary(benchmark::State &state) {
  if (!BuildFromFile(SharedCases() + "/numbers4/lp-summary-slow-dense.txt", 3)) {
    state.SkipWithError("no file");
    return;
  }
  for (auto _ : state) {
    RestoreLPModel();
    SolveLP();
    ComputeFinalTableau();
    double sum = 0;
    for (int j = 1; j <= g.NVars; ++j) sum += SensitivityRange(0, 0, j).upper;
    for (int i = 1; i <= g.MRows; ++i) sum += SensitivityRange(1, i, 0).lower;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReportedSummary)->Unit(benchmark::kMillisecond);

// Dense programs of decimals of 15 significant digits (kind 0) or of data up to 1e6 with
// decimals (kind 1), n x n.
LP DecimalLP(int kind, int n) {
  std::mt19937 rng(static_cast<unsigned>(n * 7 + kind));
  std::uniform_real_distribution<double> u(1, 10), entry(-3, 10);
  auto dec = [&](double v) {
    if (kind == 0) {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.14e", v);
      return std::stod(buf);
    }
    return std::round(v * 1E5) / 100; // up to 1e6 with two decimals
  };
  LP lp;
  for (int j = 0; j < n; ++j) lp.c.push_back(dec(u(rng)));
  for (int i = 0; i < n; ++i) {
    std::vector<double> row;
    for (int j = 0; j < n; ++j) row.push_back(dec(entry(rng)));
    lp.a.push_back(row);
    lp.rel.push_back("<=");
    lp.b.push_back(dec(u(rng)));
  }
  return lp;
}

// Final solution of those programs; with range 2 set, the Output Summary's quantities too: every
// cost and right-hand side range, dual price and reduced cost.
void BM_DecimalLP(benchmark::State &state) {
  const int n = static_cast<int>(state.range(1));
  Build(DecimalLP(static_cast<int>(state.range(0)), n));
  const bool summary = state.range(2) != 0;
  for (auto _ : state) {
    RestoreLPModel();
    SolveLP();
    if (!summary) continue;
    ComputeFinalTableau();
    double sum = 0;
    for (int j = 1; j <= g.NVars; ++j) sum += SensitivityRange(0, 0, j).upper + ReducedCost(j);
    for (int i = 1; i <= g.MRows; ++i) sum += SensitivityRange(1, i, 0).lower + DualPrice(i);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["z"] = g.ZValue;
  state.counters["optimal"] = g.LPResult == LPStatus::Optimal ? 1 : 0;
}
BENCHMARK(BM_DecimalLP)
    ->Args({0, 100, 0})->Args({1, 100, 0})->Args({0, 60, 1})->Args({0, 100, 1})->Args({1, 100, 1})
    ->Unit(benchmark::kMillisecond);

// The first Output Summary after a Final solution: every range, dual price and reduced cost. The
// summary keeps the ranges of the basis it showed, so every other run moves the first cost in its
// last digit and each run computes them afresh (the summaries above time the later ones): the
// reported dense program, dense ones of 15-digit decimals of 100 and 60 rows, and of data to 1e6.
void BM_FirstSummary(benchmark::State &state) {
  const int which = static_cast<int>(state.range(0));
  if (which == 0) {
    if (!BuildFromFile(SharedCases() + "/numbers4/lp-summary-slow-dense.txt", 3)) {
      state.SkipWithError("no file");
      return;
    }
  } else {
    Build(DecimalLP(which == 3 ? 1 : 0, which == 2 ? 60 : 100));
  }
  long long run = 0;
  for (auto _ : state) {
    RestoreLPModel();
    if (run++ % 2) g.LPData(2, 1) = std::nextafter(g.LPData(2, 1), HUGE_VAL);
    SolveLP();
    ComputeFinalTableau();
    double sum = 0;
    for (int j = 1; j <= g.NVars; ++j) sum += SensitivityRange(0, 0, j).upper + ReducedCost(j);
    for (int i = 1; i <= g.MRows; ++i) sum += SensitivityRange(1, i, 0).lower + DualPrice(i);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["optimal"] = g.LPResult == LPStatus::Optimal ? 1 : 0;
}
BENCHMARK(BM_FirstSummary)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The ranges of the final basis alone, computed afresh each time (the summary keeps them for the
// basis it showed): dense programs of 15-digit decimals of 100 and 60 rows, the reported one.
void BM_BasisRanges(benchmark::State &state) {
  const int which = static_cast<int>(state.range(0));
  if (which == 2) {
    if (!BuildFromFile(SharedCases() + "/numbers4/lp-summary-slow-dense.txt", 3)) {
      state.SkipWithError("no file");
      return;
    }
  } else {
    Build(DecimalLP(0, which == 0 ? 100 : 60));
  }
  RestoreLPModel();
  SolveLP();
  exact::StandardForm sf;
  exact::Basis basis;
  if (!TypedFinalBasis(sf, basis)) {
    state.SkipWithError("no final basis");
    return;
  }
  int status = 0;
  for (auto _ : state) {
    sf.rationals.reset();
    const exact::BasisRanges r = state.range(1) ? exact::ProvedRangesOfBasis(sf, basis, g.NVars, g.NBoundA + g.NUpperBounded > 0) : exact::RangesOfBasis(sf, basis, g.NVars, g.NBoundA + g.NUpperBounded > 0);
    status = static_cast<int>(r.status);
    benchmark::DoNotOptimize(r.rhs.data());
  }
  state.counters["status"] = status;
}
BENCHMARK(BM_BasisRanges)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);


// Programs the double-precision run gives up on (kept with the tests), finished from its last
// basis in extended precision and proven exactly: each should take well under a second.
const char *const kGivenUpCases[] = {
    "lp-final-gives-up-decimals-1e6-1.txt",
    "lp-final-gives-up-decimals-1e6-2.txt",
    "lp-final-gives-up-old-said-infeasible.txt",
    "lp-dual-simplex-runaway.txt",
};

void BM_GivenUpCase(benchmark::State &state) {
  const std::string name = kGivenUpCases[state.range(0)];
  TimeFinalSolution(state, std::string(QUON_TEST_DATA) + "/linear/" + name, name);
}
BENCHMARK(BM_GivenUpCase)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
