// A game built from its payoff grid and solved by the simplex engine: the value and both
// players' optimal mixes come out where the output screen reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "games/game_lp.h"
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

} // namespace
} // namespace quon
