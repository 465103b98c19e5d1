// The tree of the automated search is the one the pivot rules give: each node's relaxation
// reaches the vertex an exact textbook simplex reaches by the same rules on the node's bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "integer/ip_fixture.h"
#include "reference/rule_simplex.h"

namespace quon::testing {
namespace {

// Whole-number programs of few distinct coefficients, so that tied scores and ratios and
// degenerate vertices are common: repeated rows and columns, rows tight at a whole point inside
// the bounds, 0-1 and bounded variables, every relation, objectives along a row (a face of
// optima, of which the pivots pick one vertex), and in some a column of entries of 40000 that
// makes the run a scaled one.
LP SeededProgram(std::mt19937 &rng) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  LP lp;
  const std::size_t n = pick(8, 14), m = pick(4, 8), big = pick(0, 3) == 0 ? pick(0, 13) : 99;
  lp.sense = pick(0, 1) ? "Maximize" : "Minimize";
  std::vector<int> point;
  for (std::size_t j = 0; j < n; ++j) {
    const int kind = pick(0, 4);
    lp.upper.push_back(kind <= 1 ? "1" : kind == 2 ? "3" : "infinity");
    point.push_back(pick(0, kind <= 1 ? 1 : 3));
    lp.integer.push_back(kind != 4 || pick(0, 1) ? "y" : "n");
    lp.c.push_back(pick(-2, 4));
  }
  for (std::size_t i = 0; i < m; ++i) {
    lp.a.emplace_back();
    for (std::size_t j = 0; j < n; ++j) // the first row, all positive, bounds every variable
      lp.a[i].push_back((i == 0 ? pick(1, 3) : pick(0, 2) ? pick(-1, 3) : 0) * (j == big ? 40000 : 1));
    if (i > 1 && pick(0, 2) == 0) lp.a[i] = lp.a[pick(1, static_cast<int>(i) - 1)];
    const int r = i == 0 ? 0 : pick(0, 5);
    lp.rel.push_back(r < 3 ? "<=" : r < 5 ? ">=" : "=");
  }
  for (std::size_t j = 1; j < n; ++j)
    if (pick(0, 3) == 0) {
      lp.c[j] = lp.c[j - 1];
      for (auto &row : lp.a)
        row[j] = row[j - 1] == 0 && &row == &lp.a[0] ? 1 : row[j - 1];
    }
  if (pick(0, 1))
    for (std::size_t j = 0; j < n; ++j)
      lp.c[j] = (lp.sense == "Maximize" ? 1 : -1) * lp.a[m - 1][j];
  for (std::size_t i = 0; i < m; ++i) {
    if (std::all_of(lp.a[i].begin(), lp.a[i].end(), [](double v) { return v == 0; })) lp.a[i][0] = 1;
    double at = 0;
    for (std::size_t j = 0; j < n; ++j)
      at += lp.a[i][j] * point[j];
    const int room = pick(0, 1) ? 0 : pick(1, 4);
    lp.b.push_back(lp.rel[i] == "<=" ? at + room : lp.rel[i] == ">=" ? at - room : at);
  }
  return lp;
}

TEST(SearchVertices, EveryNodeReachesTheVertexOfTheRules) {
  std::mt19937 rng(72);
  std::string differ;
  for (int seed = 0; seed < 300; ++seed) {
    const LP lp = SeededProgram(rng);
    RuleProgram p{lp.sense == "Minimize", {lp.c.begin(), lp.c.end()}, {lp.b.begin(), lp.b.end()}, {}, {}, {}, {}};
    for (std::size_t i = 0; i < lp.a.size(); ++i) {
      p.a.emplace_back(lp.a[i].begin(), lp.a[i].end());
      p.rel.push_back(lp.rel[i][0]);
    }
    BuildIP(lp);
    BBSubproblemLimit = 200;
    const SearchRecord rec = Search();
    BBSubproblemLimit = 32000;
    for (const Examined &e : rec.nodes) {
      p.lower.assign(e.lower.begin(), e.lower.end());
      p.upper.clear();
      for (double u : e.upper)
        p.upper.push_back(std::isfinite(u) ? std::optional<mpq_class>(u) : std::nullopt);
      const std::vector<mpq_class> x = SolveByRules(p);
      bool same = x.empty() == (e.r == kNodeInfeasible);
      for (std::size_t j = 0; j < x.size() && same; ++j)
        same = std::fabs(e.x[j] - x[j].get_d()) <= 1E-9;
      if (!same) {
        differ += " seed " + std::to_string(seed) + " node " + std::to_string(e.n);
        break;
      }
    }
  }
  EXPECT_EQ(differ, "");
}

// A public 0-1 program of 100 variables whose relaxations are degenerate at nearly every node:
// solved scaled, its runs priced in scaled units and broke ties their own way, and the search
// took 6,193 subproblems; by the rules the optimum 0 is found at 2,945 and verified at 2,963.
TEST(SearchVertices, DegenerateZeroOneProgramTakesTheTreeOfTheRules) {
  ASSERT_TRUE(BuildFromFile(std::string(QUON_TEST_DATA) + "/numbers3/ip-search-more-subproblems.txt", 5));
  g.OutputOption = 1;
  ResetIncumbent();
  EXPECT_EQ(RunAutomatedSearch(SearchEvents{}), SearchEnd::Completed);
  EXPECT_EQ(g.FinalIteration, 2963);
  EXPECT_EQ(g.BestIter, 2945);
  EXPECT_EQ(g.BestObj, 0);
}

} // namespace
} // namespace quon::testing
