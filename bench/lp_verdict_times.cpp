// CPU time of SolveLP, per program, on the seeded degenerate programs of 50 to 100 rows that the
// reference tests solve (many of them with no feasible solution, whose verdict is proved exactly).
// One line per program: its name, verdict, pivots and the least CPU milliseconds over the
// repetitions, so that two builds can be set side by side program by program.
// Usage: lp_verdict_times [repetitions (default 3)] [name filter]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "linear/lp_fixture.h"
#include "linear/lp_model.h"
#include "linear/mod_lp_simplex.h"
#include "shell/mod1.h"

using namespace quon;
using namespace quon::testing;

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1E-9 * static_cast<double>(t.tv_nsec);
}

// The "=" and ">=" variant of a zero-vertex program, made as the reference test makes it.
LP Mixed(LP lp, unsigned seed) {
  std::mt19937 rng(seed);
  for (std::size_t i = 0; i < lp.rel.size(); ++i) {
    const unsigned kind = rng() % 3;
    if (kind == 0) lp.rel[i] = "=";
    if (kind != 1) continue;
    lp.rel[i] = ">=";
    lp.b[i] = -lp.b[i];
    for (double &a : lp.a[i])
      a = -a;
  }
  return lp;
}

struct Named {
  std::string name;
  LP lp;
};

std::vector<Named> Programs() {
  std::vector<Named> out;
  for (const int size : {100, 75, 50})
    for (unsigned seed = 0; seed < 40; ++seed)
      out.push_back(
          {"degenerate-" + std::to_string(size) + "-" + std::to_string(seed), DegenerateProgram(size, seed)});
  out.push_back({"degenerate-100-388", DegenerateProgram(100, 388)});
  for (unsigned seed = 0; seed < 12; ++seed)
    for (const int size : {100, 50}) {
      const LP lp = ZeroVertexProgram(size, size == 100 ? 7 : 1, seed);
      const std::string tag = std::to_string(size) + "-" + std::to_string(seed);
      out.push_back({"zerovertex-" + tag, lp});
      out.push_back({"zerovertex-mixed-" + tag, Mixed(lp, seed)});
    }
  return out;
}

const char *StatusName(LPStatus s) {
  switch (s) {
  case LPStatus::Optimal:
    return "optimal";
  case LPStatus::Infeasible:
    return "infeasible";
  case LPStatus::Unbounded:
    return "unbounded";
  default:
    return "other";
  }
}

} // namespace

int main(int argc, char **argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string filter = argc > 2 ? argv[2] : "";
  for (const Named &p : Programs()) {
    if (p.name.find(filter) == std::string::npos) continue;
    double best = 1E9;
    LPStatus status = LPStatus::Optimal;
    int pivots = 0;
    for (int r = 0; r < reps; ++r) {
      Build(p.lp);
      const double t0 = CpuSeconds();
      status = SolveLP().Status();
      best = std::min(best, CpuSeconds() - t0);
      pivots = g.IterCount - 1;
    }
    std::printf("%-28s %-10s %6d %9.2f\n", p.name.c_str(), StatusName(status), pivots, 1E3 * best);
    std::fflush(stdout);
  }
  return 0;
}
