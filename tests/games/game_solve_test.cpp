// A game built from its payoff grid and solved by the simplex engine: the value and both
// players' optimal mixes come out where the output screen reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <gmpxx.h>

#include "games/game_lp.h"
#include "games/game_output.h"
#include "linear/lp_summary_values.h"
#include "input/problem_file.h"
#include "linear/mod_lp_simplex.h"
#include "platform/values.h"
#include "shell/mod1.h"
#include "support/grid_text.h"

namespace quon {
namespace {

struct Game {
  std::vector<std::vector<std::string>> payoffs;
  double value;
  std::vector<double> mixA;
  std::vector<double> mixB;
};

void Solve(const Game &game) {
  g = Mod1{};
  InitGlobals(15360, 11520);
  g.ModelClass = ModelClassCode::Games;
  const int m = static_cast<int>(game.payoffs.size());
  const int n = static_cast<int>(game.payoffs[0].size());
  GridStore grid = test::MakeGrid(m + 1, n + 1);
  for (int i = 0; i < m; ++i)
    test::SetRow(grid, i + 1, game.payoffs[i]);
  BuildGameLP(grid);
  SolveLP();
  EXPECT_NEAR(g.ZValue, game.value, 1e-7);
  EXPECT_NEAR(g.XSol(1), game.value, 1e-7);
  for (int i = 0; i < m; ++i)
    EXPECT_NEAR(g.XSol(i + 2), game.mixA[i], 1e-7) << "A" << i + 1;
  for (int j = 0; j < n; ++j)
    EXPECT_NEAR(g.Duals(j + 1), game.mixB[j], 1e-7) << "B" << j + 1;
  // The payoffs come back from LPData unchanged by the solve.
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j)
      EXPECT_DOUBLE_EQ(-g.LPData(j + 2, i + 1), Val(game.payoffs[i - 1][j - 1])) << i << "," << j;
}

TEST(GameSolve, ValueAndMixesOfBothPlayers) {
  Solve({{{"3", "-1"}, {"-2", "4"}}, 1, {0.6, 0.4}, {0.5, 0.5}});
  // Negative value: the value column runs below zero without a shift of the payoffs.
  Solve({{{"-3", "-5"}, {"-4", "-2"}}, -3.5, {0.5, 0.5}, {0.75, 0.25}});
  Solve({{{"4", "2", "3"}, {"1", "0", "5"}}, 2, {1, 0}, {0, 1, 0}});
  Solve({{{"0", "-1", "1"}, {"1", "0", "-1"}, {"-1", "1", "0"}},
         0,
         {1.0 / 3, 1.0 / 3, 1.0 / 3},
         {1.0 / 3, 1.0 / 3, 1.0 / 3}});
}

// The value and both mixes of a solved game, judged by the minimax certificate alone: A's mix
// secures at least the value against every column, B's concedes at most it against every row,
// each to 1e-9 of the payoffs' size.
void ExpectMinimax(const GridStore &grid, int m, int n) {
  ASSERT_EQ(g.LPResult.Status(), LPStatus::Optimal);
  const double v = g.XSol(1);
  double size = 1, sumA = 0, sumB = 0;
  for (int i = 1; i <= m; ++i) sumA += g.XSol(i + 1);
  for (int j = 1; j <= n; ++j) sumB += g.Duals(j);
  EXPECT_NEAR(sumA, 1, 1E-12);
  EXPECT_NEAR(sumB, 1, 1E-12);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) size = std::max(size, std::fabs(Val(grid.TextMatrix(i, j))));
  for (int j = 1; j <= n; ++j) {
    long double secured = 0;
    for (int i = 1; i <= m; ++i) secured += static_cast<long double>(Val(grid.TextMatrix(i, j))) * g.XSol(i + 1);
    EXPECT_GE(secured, v - 1E-9 * size) << "column " << j;
  }
  for (int i = 1; i <= m; ++i) {
    long double conceded = 0;
    for (int j = 1; j <= n; ++j) conceded += static_cast<long double>(Val(grid.TextMatrix(i, j))) * g.Duals(j);
    EXPECT_LE(conceded, v + 1E-9 * size) << "row " << i;
  }
}

// Games of 100 x 100 payoffs in cents up to +-1,000,000.00 are answered: the reported one, whose
// value the release before gave, and seeded ones.
TEST(GameSolve, GamesOfCentsToAMillionAreAnswered) {
  g = Mod1{};
  const OpenResult file = ReadProblemFile(std::string(QUON_TEST_DATA) + "/game-100x100-cents-refused.txt", 9, 0, 0);
  ASSERT_EQ(file.status, OpenStatus::Loaded);
  InitGlobals(15360, 11520);
  g.ModelClass = ModelClassCode::Games;
  ApplyProblemFile(file.file, 9);
  const GridShape shape = ShapeForElected(file.file, 9);
  GridStore grid = test::MakeGrid(shape.rows, shape.cols);
  FillGridFromFile(grid, file.file, 9);
  BuildGameLP(grid);
  SolveLP();
  ExpectMinimax(grid, 100, 100);
  EXPECT_NEAR(g.XSol(1), -3836.0535534569804, 1E-8);

  std::mt19937 rng(5);
  std::uniform_int_distribution<long> pay(-100000000, 100000000);
  for (int seed = 0; seed < 3; ++seed) {
    const int m = seed == 2 ? 60 : 100, n = 100;
    grid = test::MakeGrid(m + 1, n + 1);
    for (int i = 1; i <= m; ++i) {
      std::vector<std::string> cells;
      for (int j = 1; j <= n; ++j) {
        const long c = pay(rng);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%ld.%02ld", c < 0 ? "-" : "", std::labs(c) / 100, std::labs(c) % 100);
        cells.push_back(buf);
      }
      test::SetRow(grid, i, cells);
    }
    g = Mod1{};
    InitGlobals(15360, 11520);
    g.ModelClass = ModelClassCode::Games;
    BuildGameLP(grid);
    SolveLP();
    ExpectMinimax(grid, m, n);
  }
}


using Exact = std::vector<std::vector<mpq_class>>;

// The value and every vertex of the optimal mixes of the player who picks a row of `a` and
// maximises, by brute force in exact arithmetic: each vertex of max v subject to
// sum_i a_ij x_i >= v, x >= 0, sum_i x_i = 1 makes m of its m + n inequalities tight.
std::pair<mpq_class, Exact> ExactOptimalMixes(const Exact &a) {
  const std::size_t m = a.size(), n = a[0].size();
  std::pair<mpq_class, Exact> best;
  for (unsigned mask = 0; mask < (1u << (m + n)); ++mask) {
    if (static_cast<std::size_t>(__builtin_popcount(mask)) != m) continue;
    Exact t(1, std::vector<mpq_class>(m + 2, 1)); // x_1..x_m, v | right-hand side
    t[0][m] = 0;
    for (std::size_t c = 0; c < m + n; ++c)
      if (mask >> c & 1) {
        t.emplace_back(m + 2, 0);
        for (std::size_t i = 0; i < m; ++i) t.back()[i] = c < m ? mpq_class(i == c) : a[i][c - m];
        t.back()[m] = c < m ? 0 : -1;
      }
    bool singular = false;
    for (std::size_t c = 0; c <= m && !singular; ++c) {
      std::size_t p = c;
      while (p <= m && sgn(t[p][c]) == 0) ++p;
      if ((singular = p > m)) break;
      std::swap(t[p], t[c]);
      for (std::size_t r = 0; r <= m; ++r)
        for (std::size_t q = m + 1; r != c && q + 1 > c; --q) t[r][q] -= t[r][c] / t[c][c] * t[c][q];
    }
    if (singular) continue;
    std::vector<mpq_class> x(m);
    for (std::size_t i = 0; i < m; ++i) x[i] = t[i][m + 1] / t[i][i];
    const mpq_class v = t[m][m + 1] / t[m][m];
    bool feasible = std::all_of(x.begin(), x.end(), [](const mpq_class &xi) { return sgn(xi) >= 0; });
    for (std::size_t j = 0; j < n && feasible; ++j) {
      mpq_class secured = 0;
      for (std::size_t i = 0; i < m; ++i) secured += a[i][j] * x[i];
      feasible = secured >= v;
    }
    if (!feasible || (!best.second.empty() && v < best.first)) continue;
    if (best.second.empty() || v > best.first) best = {v, {}};
    if (std::find(best.second.begin(), best.second.end(), x) == best.second.end()) best.second.push_back(x);
  }
  return best;
}

// The notes on alternative optima of a solved game (payoffs in units of 1E-9) against the exact
// reference: a player with another optimal mix has the note; where both mixes are unique, they
// are the ones shown, and where no bounded column of their basis is 0 (as many strategies of A
// in use as columns of B held to the value) B has no note, nor A with strict complementary
// slackness besides (A uses the rows that reach the value against B's mix, B the columns held
// to it). Counts the players with another optimal mix.
int CheckNotes(const std::vector<std::vector<long long>> &units) {
  const std::size_t m = units.size(), n = units[0].size();
  Exact a(m, std::vector<mpq_class>(n)), negT(n, std::vector<mpq_class>(m));
  GridStore grid = test::MakeGrid(static_cast<int>(m) + 1, static_cast<int>(n) + 1);
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      a[i][j] = mpq_class(static_cast<long>(units[i][j])) / 1000000000;
      negT[j][i] = -a[i][j];
      grid.SetTextMatrix(static_cast<int>(i) + 1, static_cast<int>(j) + 1, NumText(units[i][j] / 1E9));
    }
  const auto [v, mixesA] = ExactOptimalMixes(a);
  const Exact mixesB = ExactOptimalMixes(negT).second;
  g = Mod1{};
  InitGlobals(15360, 11520);
  g.ModelClass = ModelClassCode::Games;
  BuildGameLP(grid);
  SolveLP();
  const GameNotes notes = AltOptimaNotes();
  const std::string where = testing::PrintToString(units);
  EXPECT_TRUE(mixesA.size() == 1 || notes.playerA == kAltOptimaA) << where;
  EXPECT_TRUE(mixesB.size() == 1 || notes.playerB == kAltOptimaB) << where;
  if (mixesA.size() > 1 || mixesB.size() > 1) return (mixesA.size() > 1) + (mixesB.size() > 1);
  int inUseA = 0, heldB = 0;
  bool strict = true;
  for (std::size_t k = 0; k < m + n; ++k) {
    const bool row = k < m;
    const std::size_t i = row ? k : k - m;
    mpq_class payoff = 0; // row i against B's mix, or A's mix against column i
    for (std::size_t l = 0; l < (row ? n : m); ++l) payoff += row ? a[i][l] * mixesB[0][l] : a[l][i] * mixesA[0][l];
    const mpq_class &p = (row ? mixesA : mixesB)[0][i];
    (row ? inUseA : heldB) += row ? sgn(p) > 0 : payoff == v;
    strict = strict && (sgn(p) > 0) == (payoff == v);
    const double shown = row ? OptimumValue(static_cast<int>(i) + 2) : OptimumDualPrice(static_cast<int>(i) + 1);
    EXPECT_NEAR(shown, p.get_d(), 1E-12) << where << (row ? " A" : " B") << i + 1;
  }
  EXPECT_TRUE(inUseA != heldB || notes.playerB.empty()) << where;
  EXPECT_TRUE(inUseA != heldB || !strict || notes.playerA.empty()) << where;
  return 0;
}

// A note on alternative optima stands where the exact reference finds another optimal mix, not
// on a tie that only rounding makes (a row or a column 1e-9 short of the value), nor on a game
// of value 0; over seeded games of small payoffs, many of them tied.
TEST(GameSolve, NotesOnAlternativeOptimaStandOnTheExactOptimum) {
  constexpr long long u = 1000000000, half = u / 2;
  // A may play the third row, B the third column, each worth the value; then 1e-9 short of it.
  EXPECT_EQ(CheckNotes({{2 * u, -u}, {-u, 2 * u}, {half, half}}), 1);
  EXPECT_EQ(CheckNotes({{2 * u, -u, half}, {-u, 2 * u, half}}), 1);
  EXPECT_EQ(CheckNotes({{2 * u, -u}, {-u, 2 * u}, {half - 1, half - 1}}), 0);
  EXPECT_EQ(CheckNotes({{2 * u, -u, half + 1}, {-u, 2 * u, half + 1}}), 0);
  EXPECT_EQ(AltOptimaNotes().playerB, "");
  EXPECT_EQ(CheckNotes({{0, -u, u}, {u, 0, -u}, {-u, u, 0}}), 0);
  std::mt19937 rng(78);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int alternatives = 0;
  for (int trial = 0; trial < 400; ++trial) {
    // Whole payoffs mostly, some halves.
    std::vector<std::vector<long long>> units(static_cast<std::size_t>(pick(2, 4)), std::vector<long long>(static_cast<std::size_t>(pick(2, 4))));
    for (auto &row : units)
      for (long long &c : row) c = (pick(0, 3) == 0 ? pick(-6, 6) : 2 * pick(-3, 3)) * half;
    alternatives += CheckNotes(units);
  }
  EXPECT_GT(alternatives, 20);
}

} // namespace
} // namespace quon
