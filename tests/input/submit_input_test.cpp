/*
 * Tests the submission step that turns the typed input grid into the solver's problem, which the
 * code keeps in the global `g`. `BeginSubmission` records the header and grid size and, for
 * projects, trims and checks the rows. `ConvertInput` then reads the grid according to
 * `g.ModelClass` and returns an empty result on success, or an `InputMessage` that names the
 * refusal and often its cell. `RestoreInputState` undoes the sizes a conversion changed when the
 * user returns to the input. Each test starts from a fresh `Mod1`, so state from one test never
 * reaches the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "input/cell_rules.h"
#include "input/input_grid.h"
#include "input/problem_file.h"
#include "input/submit_input.h"
#include "support/grid_text.h"

namespace quon {
namespace {

using test::MakeGrid;
using test::SetRow;

// `SetUp` replaces the whole global with a default `Mod1` before each test. The header's three
// texts (title, first size, second size) land in `HeaderText[1]` to `HeaderText[3]`.
class Submit : public ::testing::Test {
protected:
  void SetUp() override {
    g = Mod1{};
    g.Infinity = 999999;
  }
  SubmitHeader header{"My title", "3", "2"};
};

// A falsy result means accepted. The test also expects the grid-ready flag to be cleared, so a
// later screen cannot use a stale grid.
TEST_F(Submit, HeaderAndGridSizeAreKept) {
  g.ModelClass = ModelClassCode::MatrixInversion;
  g.GridReadyFlag = 1;
  GridStore grid = MakeGrid(3, 3);
  EXPECT_FALSE(BeginSubmission(grid, header));
  EXPECT_EQ(g.GridReadyFlag, 0);
  EXPECT_EQ(g.HeaderText[1], "My title");
  EXPECT_EQ(g.HeaderText[2], "3");
  EXPECT_EQ(g.GridRows, 3);
  EXPECT_EQ(g.GridCols, 3);
}

// A 3×4 grid has heading row 0 and heading column 0, so rows 1–2 give `MRows` 2, columns 1–2 give
// `NVars` 2, and column 3 is the right-hand side. The blank cell and the "x" cell are both
// expected to read as 0.
TEST_F(Submit, LinearEquationsAreCopiedWithTheirRightHandSides) {
  g.ModelClass = ModelClassCode::LinearEquations;
  GridStore grid = MakeGrid(3, 4);
  SetRow(grid, 1, {"2", "1", "5"});
  SetRow(grid, 2, {"1.5", "", "x"});
  EXPECT_FALSE(ConvertInput(grid, header));
  EXPECT_EQ(g.MRows, 2);
  EXPECT_EQ(g.NVars, 2);
  EXPECT_DOUBLE_EQ(g.Tab(1, 3), 5);
  EXPECT_DOUBLE_EQ(g.InvInput(1, 3), 5);
  EXPECT_DOUBLE_EQ(g.InvInput(2, 1), 1.5);
  EXPECT_DOUBLE_EQ(g.Tab(2, 2), 0);
  EXPECT_DOUBLE_EQ(g.Tab(2, 3), 0);
  EXPECT_EQ(g.ColNames(1), "x1");
  EXPECT_EQ(g.ColNames(2), "x2");
}

// The third argument is the callable `ConvertInput` runs on the grid. Here it only raises
// `InputErrorIndex` to 3, and the conversion must turn that into the constraint-3 message and
// reset the index to 0.
TEST_F(Submit, LinearProgramRefusalsFromTheConversion) {
  g.ModelClass = ModelClassCode::LinearProgramming;
  GridStore grid = MakeGrid(7, 5);
  // This is static so the captureless lambda can count its calls without a capture.
  static int calls;
  calls = 0;
  auto zeroRow = [](const GridStore &) {
    ++calls;
    g.InputErrorIndex = 3;
  };
  auto msg = ConvertInput(grid, header, zeroRow);
  ASSERT_TRUE(msg);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(msg->text,
            "All Left-hand side coefficients of Constraint 3 are zero.  Renenter or delete constraint");
  EXPECT_EQ(msg->title, "Input Data Error");
  EXPECT_TRUE(msg->resetSelection);
  EXPECT_EQ(g.InputErrorIndex, 0);
  EXPECT_EQ(g.HeaderText[3], "2");

  // A negative index names a variable whose bounds are crossed: -2 gives variable 2.
  // `TakeLPInputError` consumes it, so a second call returns nothing.
  g.InputErrorIndex = -2;
  msg = TakeLPInputError();
  ASSERT_TRUE(msg);
  EXPECT_EQ(msg->text, "Lower bound exceeds upper bound for varaible 2. Renenter correct bounds");
  EXPECT_FALSE(TakeLPInputError());
}

// A double keeps every decimal of up to 15 significant digits as typed, and no more: a number
// typed with more is refused at submission, naming its cell, for every class that feeds a linear
// program; the problem file keeps it as it was for the student to shorten.
TEST_F(Submit, NumbersWithMoreDigitsThanKeptAreRefusedByCell) {
  // Leading zeros and an exponent do not count as significant digits. Trailing zeros of a whole
  // number do not count, but zeros between digits do: "573966.00000000617283945" gives 6 + 17 =
  // 23.
  for (const auto &[text, digits] :
       std::vector<std::pair<std::string, int>>{{"0.00000000123456789", 9},
                                                {"-1234567890.12345", 15},
                                                {"1000000000000000000", 1},
                                                {"1.234567890123450E+300", 15},
                                                {"0.000", 0},
                                                {"573966.00000000617283945", 23}})
    EXPECT_EQ(SignificantDigits(text), digits) << text;
  // A fixed seed keeps the 2000 trials the same on every run.
  std::mt19937 rng(78);
  for (int trial = 0; trial < 2000; ++trial) {
    // Each trial builds a mantissa of at most 15 digits times 10^-places, then prints the parsed
    // double with `%.14E` (15 significant digits). The printed text must equal the typed value,
    // which shows that 15 digits survive a double.
    const long long units = std::uniform_int_distribution<long long>(1, 999999999999999)(rng);
    const int places = std::uniform_int_distribution<int>(0, 30)(rng);
    char typed[64];
    std::snprintf(typed, sizeof typed, "%lldE-%d", units, places);
    char kept[64];
    std::snprintf(kept, sizeof kept, "%.14E", std::strtod(typed, nullptr));
    EXPECT_EQ(std::strtold(kept, nullptr), std::strtold(typed, nullptr)) << typed; // 15 digits round-trip
  }

  // `built` stays 0 at the end because each refusal comes before the builder would run.
  static int built;
  built = 0;
  auto build = [](const GridStore &) { ++built; };
  const OpenResult file = ReadProblemFile(std::string(QUON_TEST_DATA) + "/lp-rhs-more-digits-than-kept.txt",
                                          ModelClassCode::LinearProgramming, 0, 0);
  ASSERT_EQ(file.status, OpenStatus::Loaded);
  for (int cls : {ModelClassCode::LinearProgramming, ModelClassCode::IntegerProgramming}) {
    g = Mod1{};
    g.ModelClass = static_cast<int16>(cls);
    ApplyProblemFile(file.file, cls);
    const GridShape shape = ShapeForElected(file.file, cls);
    GridStore grid = MakeGrid(shape.rows, shape.cols);
    FillGridFromFile(grid, file.file, cls);
    WriteInputGridHeadings(grid, 1);
    WriteInputGridHeadings(grid, 2);
    // Row 5, column 5 holds the right-hand side of constraint 3, loaded unshortened from the file.
    EXPECT_EQ(grid.TextMatrix(5, 5), "573966.00000000617283945");
    const auto msg = ConvertInput(grid, header, build);
    ASSERT_TRUE(msg) << cls;
    EXPECT_EQ(msg->text,
              "R.H.S. in Constr 3 is 573966.00000000617283945: this cell takes a number of at most 15 "
              "significant digits");
    EXPECT_EQ(msg->title, "Input Data Error");
    EXPECT_EQ(msg->row, 5);
    EXPECT_EQ(msg->col, 5);
    // "573966.000000006" has 6 + 9 = 15 significant digits, so it passes and the refusal moves to
    // the file's next over-long cell.
    grid.SetTextMatrix(5, 5, "573966.000000006"); // 15 digits: the next one
    EXPECT_EQ(ConvertInput(grid, header, build)->row, 6);
  }
  EXPECT_EQ(built, 0);

  // Games use the same limit: "-0.12345678901234567" has 17 significant digits and is refused at
  // row 2, column 1.
  g = Mod1{};
  g.ModelClass = ModelClassCode::Games;
  GridStore game = MakeGrid(3, 3);
  SetRow(game, 1, {"1", "-2.5"});
  SetRow(game, 2, {"-0.12345678901234567", "4"});
  const auto msg = ConvertInput(game, header);
  ASSERT_TRUE(msg);
  EXPECT_EQ(msg->row, 2);
  EXPECT_EQ(msg->col, 1);
}

// A Transportation grid with a negative entry at (2,3) is refused, and `Entering` must be back at
// 0 afterwards. The Queueing grid has two scenario rows with only the first filled; its refusal
// leaves `NScen` and `CurRow` at 2.
TEST_F(Submit, RefusedReadersLeaveTheirFlagsRestored) {
  g.ModelClass = ModelClassCode::Transportation;
  GridStore trans = MakeGrid(5, 4);
  trans.SetTextMatrix(2, 3, "-4");
  EXPECT_TRUE(ConvertInput(trans, header));
  EXPECT_EQ(g.Entering, 0);

  g.ModelClass = ModelClassCode::Queueing;
  GridStore queue = MakeGrid(3, 6);
  SetRow(queue, 1, {"1", "2", "1", "infinity", "infinity"});
  EXPECT_TRUE(ConvertInput(queue, header));
  EXPECT_EQ(g.NScen, 2);
  EXPECT_EQ(g.CurRow, 2);
}

// Conversion rewrites the corner caption, so cell (1,1) reads "S/D Name" again.
TEST_F(Submit, TransportationCornerReadsSDNameAgain) {
  g.ModelClass = ModelClassCode::Transportation;
  GridStore trans = MakeGrid(5, 4);
  SetRow(trans, 2, {"A", "3", "5"});
  SetRow(trans, 3, {"B", "1", "5"});
  SetRow(trans, 4, {"", "10"});
  EXPECT_FALSE(ConvertInput(trans, header));
  EXPECT_EQ(trans.TextMatrix(1, 1), "S/D Name");
}

// Trimming drops the two empty rows, leaving heading plus 3 activities = 4 rows. `NodeCount`
// becomes the largest node number (9), not the count of distinct nodes. Arcs 1→2, 3→2 and 2→9 give
// two start nodes, 1 and 3.
TEST_F(Submit, ProjectIsTrimmedCheckedAndRead) {
  g.ModelClass = ModelClassCode::ProjectPlanning;
  g.ProjMethod = 1;
  GridStore grid = MakeGrid(6, 5);
  SetRow(grid, 1, {"1", "2", "A", "3"});
  SetRow(grid, 2, {"3", "2", "B", "1"});
  SetRow(grid, 3, {"2", "9", "C", "2"});
  EXPECT_FALSE(BeginSubmission(grid, header));
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(g.ActivityCount, 3);
  EXPECT_EQ(g.NodeCount, 9);
  EXPECT_EQ(g.HeaderText[2], "9");
  EXPECT_EQ(g.GridRows, 4);
  auto msg = ConvertInput(grid, header);
  ASSERT_TRUE(msg);
  EXPECT_EQ(msg->text, "MULTIPLE START detected at nodes (1, 3)");

  // Row 2 as 1→2 repeats row 1 and is refused. As 9→10 the chain 1→2→9→10 has one start and one
  // finish, and the conversion passes.
  grid.SetTextMatrix(2, 1, "1");
  grid.SetTextMatrix(2, 2, "2");
  EXPECT_TRUE(BeginSubmission(grid, header)); // now a repeated activity
  grid.SetTextMatrix(2, 1, "9");
  grid.SetTextMatrix(2, 2, "10");
  ASSERT_FALSE(BeginSubmission(grid, header));
  EXPECT_FALSE(ConvertInput(grid, header));
  EXPECT_EQ(g.ProjStatus, 1);
}

// The question is due once any entered count is nonzero, whichever class set it.
TEST_F(Submit, SaveQuestionIsDueOnceAnyCountIsEntered) {
  EXPECT_FALSE(SaveQuestionDue());
  g.NodeCount = 4; // a typed project has no variables
  EXPECT_TRUE(SaveQuestionDue());
  g = Mod1{};
  g.NScen = 1;
  EXPECT_TRUE(SaveQuestionDue());
  g = Mod1{};
  g.TransSources = 2;
  EXPECT_TRUE(SaveQuestionDue());

  // By default the save question offers Cancel; `SaveQuestion(false)` drops it.
  InputMessage q = SaveQuestion();
  EXPECT_EQ(q.text, "Do you wish to save data?");
  EXPECT_EQ(q.title, "Save?");
  EXPECT_EQ(q.style, msg::YesNoCancel | msg::Question);
  EXPECT_EQ(SaveQuestion(false).style, msg::YesNo | msg::Question);
}

// The scripted services record each thing shown, in order: with `beep` set, the beep comes before
// the critical box.
TEST_F(Submit, MessagesAreShownThroughTheUserServices) {
  ScriptedServices script;
  script.AnswerMsgBox(msg::OK, "FROM and TO nodes must be assigned distinct numbers");
  InputMessage m =
      CriticalMessage("FROM and TO nodes must be assigned distinct numbers", "Nodes Numbering Error", 2, 2);
  m.beep = true;
  EXPECT_EQ(ShowInputMessage(m), msg::OK);
  ASSERT_EQ(script.Shown().size(), 2u);
  EXPECT_EQ(script.Shown()[0].kind, ShownRecord::Kind::Beep);
  EXPECT_EQ(script.Shown()[1].title, "Nodes Numbering Error");
  EXPECT_EQ(script.Shown()[1].style, msg::OKOnly | msg::Critical);
  EXPECT_TRUE(script.Done());
}

// Conversion balanced the problem with a dummy destination. Restoring brings back the typed 2
// sources and 1 destination and the saved digit settings, and resets `TableauCount` and
// `LPMethod`.
TEST_F(Submit, ReturnToTheInputRestoresTheTypedSizes) {
  g.ModelClass = ModelClassCode::Transportation;
  GridStore trans = MakeGrid(5, 4);
  SetRow(trans, 2, {"A", "3", "5"});
  SetRow(trans, 3, {"B", "1", "5"});
  SetRow(trans, 4, {"", "4"});
  g.NumDigitsNSaved = 6;
  g.NumDigitsDSaved = 1;
  SubmitHeader typed{"Ship", "2", "1"};
  ASSERT_FALSE(BeginSubmission(trans, typed));
  ASSERT_FALSE(ConvertInput(trans, typed));
  ASSERT_EQ(g.TransDests, 2); // balanced with a dummy destination
  g.NumDigitsN = 9;
  g.NumFormatType = 2;
  g.TableauCount = 4;
  g.LPMethod = 2;

  KeptHeader h = RestoreInputState();
  EXPECT_EQ(h.title, "Ship");
  EXPECT_EQ(h.size1, "2");
  EXPECT_EQ(h.size2, "1");
  EXPECT_TRUE(h.size1Shown);
  EXPECT_EQ(g.TransSources, 2);
  EXPECT_EQ(g.TransDests, 1);
  EXPECT_EQ(g.NVars, 2);
  EXPECT_EQ(g.NumDigitsN, 6);
  EXPECT_EQ(g.NumDigitsD, 1);
  EXPECT_EQ(g.NumFormatType, 2); // the output format stays
  EXPECT_EQ(g.TableauCount, 0);
  EXPECT_EQ(g.LPMethod, 0);
  EXPECT_EQ(g.GridRows, 5);
  EXPECT_EQ(g.GridCols, 4);

  // The sizes are read again from the `HeaderText` strings: "2.5" becomes 2 variables and "3"
  // becomes 3 constraints.
  g.ModelClass = ModelClassCode::LinearProgramming;
  g.HeaderText[2] = "2.5";
  g.HeaderText[3] = "3";
  RestoreInputState();
  EXPECT_EQ(g.NVars, 2); // halves go to the even neighbour
  EXPECT_EQ(g.MRows, 3);

  // A project has no first size box to show.
  g.ModelClass = ModelClassCode::ProjectPlanning;
  EXPECT_FALSE(RestoreInputState().size1Shown);
}

} // namespace
} // namespace quon
