/*
 * Shows a solved two-person zero-sum game on the screens: a summary page whose grid holds both
 * optimal mixes and A's LP formulation, and the hooks that let the shared LP graph screen show a
 * two-row game. The summary stores the alternative-optima notes it builds in CurrentGameNotes,
 * where the printed LP solution reads them; they stay empty until it runs. The graph hooks keep
 * the game's own scale in CurrentGameScale and, after every change, mirror a clamped copy into the
 * 16-bit graph globals. setScale builds that scale, and each zoom then works on the scale it left.
 */
#include "games/ui/game_output_ui.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "games/game_graph.h"
#include "games/game_output.h"
#include "linear/lp_summary_values.h"
#include "linear/lp_graph_geometry.h"
#include "linear/ui/output_page.h"
#include "platform/colors.h"
#include "platform/screen.h"
#include "platform/values.h"
#include "shell/helpers.h"
#include "shell/mod1.h"
#include "shell/print_helpers.h"
#include "shell/ui/scr5.h"
#include "shell/ui/screen_helpers.h"

namespace quon {

namespace {

std::string F(double v) { return Format(v, NumberFormatString()); }

// A heading row: the text in every cell, yellow on blue text, merged across the grid.
void HeadingRow(Grid &grid, int row, const std::string &text) {
  for (int c = 0; c < grid.Cols(); ++c) {
    grid.SetRow(row);
    grid.SetCol(c);
    grid.SetText(text);
    grid.SetCellAlignment(kAlignLeft);
    grid.SetCellBackColor(kYellow);
    grid.SetCellForeColor(kBlue);
  }
  grid.SetMergeRow(row, true);
}

void Centred(Grid &grid, int row, int col, const std::string &text) {
  grid.SetRow(row);
  grid.SetCol(col);
  grid.SetText(text);
  grid.SetCellAlignment(kAlignCenter);
}

// Each payoff line reads a2j + (a1j - a2j)x, A's expected payoff when x is the probability of A1:
// a1j = 5 and a2j = 2 give "2 + 3x". A's probabilities are LP variables 2 to GameRows + 1, since
// variable 1 is v; B's are the dual prices of constraints 1 to GameCols.
void FillGameList(ListBox &l) {
  l.Clear();
  l.AddItem(g.HeaderText[1]);
  l.AddItem("");
  l.AddItem(" Player A's expected payoffs:");
  l.AddItem(" ");
  for (int j = 1; j <= g.GameCols; ++j)
    l.AddItem(" Strategy B" + std::to_string(j) + ":  " + F(g.ArcMatrix(2, j)) + " + " +
              F(g.ArcMatrix(1, j) - g.ArcMatrix(2, j)) + "x");
  for (int k = 0; k < 3; ++k)
    l.AddItem("");
  l.AddItem(" Optimal Solution:");
  l.AddItem("");
  l.AddItem(" Value of the game  = " + F(OptimumObjective()));
  l.AddItem("");
  l.AddItem(" Player A's mix:");
  for (int i = 1; i <= g.GameRows; ++i)
    l.AddItem(" Strategy A" + std::to_string(i) + ":  " + F(OptimumValue(i + 1)));
  l.AddItem("");
  l.AddItem(" Player B's mix:");
  for (int j = 1; j <= g.GameCols; ++j)
    l.AddItem(" Strategy B" + std::to_string(j) + ":  " + F(OptimumDualPrice(j)));
}

// The graph screen's zoom keeps 16-bit axis ends; the game's own scale holds any payoff and
// the screen's copy stays at the 16-bit limit.
int16 Clamp16(double v) {
  // The clamp is done in double before the cast, so an end such as 40000 becomes 32767 rather than
  // an out-of-range conversion.
  return static_cast<int16>(std::clamp<double>(v, std::numeric_limits<int16>::min(), std::numeric_limits<int16>::max()));
}

void MirrorScale(const GameGraphScale &sc) {
  g.GraphXMin = Clamp16(sc.xMin);
  g.GraphXMax = Clamp16(sc.xMax);
  g.GraphYMin = Clamp16(sc.yMin);
  g.GraphYMax = Clamp16(sc.yMax);
  g.GraphStep = Clamp16(sc.step);
}

} // namespace

void ShowGameOutputSummary() {
  Scr5 &f = scr5();
  Grid &grid = f.outputGrid;
  const int w = ScreenWidth();
  const int m = g.GameRows, n = g.GameCols;

  f.Frame4.SetVisible(false);
  BeginSummaryPage(f);
  g.TitleText = "TWO-PERSON ZERO-SUM GANE OUTPUT SUMMARY";
  f.SetCurrentY(1.02 * f.CurrentY());
  f.SetCurrentX((w - f.TextWidth(g.TitleText)) * 0.5);
  f.Print(g.TitleText);
  f.SetCurrentX(800);
  f.Print("Title: " + g.HeaderText[1]);
  f.SetCurrentX(800);
  const double value = OptimumObjective();
  // The sign is written apart from the magnitude, so -3.5 shows as "- " followed by the formatted
  // 3.5.
  f.Print(std::string("Value of the Game to Player A = ") + (value < 0 ? "- " : "  ") + F(std::fabs(value)));
  f.Line(800, f.CurrentY(), w - 800, f.CurrentY(), f.ForeColor());

  f.Frame2.Move(RoundTwips((w - f.Frame2.Width()) / 2.0), RoundTwips(1.15 * f.CurrentY()), f.Frame2.Width(),
                f.Frame2.Height());
  // Column 0 holds labels. The LP rows need v, x1..xm, a relation and a right-hand side (m + 4),
  // and B's mix needs n + 1, so max(m, n) + 4 covers both.
  const int cols = std::max(m, n) + 4;
  grid.SetCols(cols);
  // Rows 0-5 hold the two mixes and 6-7 the LP heading and variable names. Row 8 is the objective,
  // rows 9 to n + 8 hold one constraint per B strategy, n + 9 the probabilities' sum and n + 10
  // the sign row: n + 11 rows in all.
  grid.SetRows(n + 11);
  grid.FixedRows = 0;
  grid.FixedCols = 0;
  grid.SetBackColor(kBlue);
  grid.SetForeColor(kWhite);
  grid.SetFontName("arial");
  grid.SetFontSize(9);
  grid.SetFontBold(true);
  grid.SetTop(RoundTwips(f.Frame2.Top() + 1.01 * f.Frame2.Height()));
  f.Frame1.Move(RoundTwips((w - f.Frame1.Width()) / 2.0), BottomButtonFrameTop(f.Frame1), f.Frame1.Width(),
                f.Frame1.Height());
  grid.SetHeight(OutputGridHeight(f.Frame1, grid));
  grid.SetColWidth(0, 2000);
  grid.ColAlignment.at(0) = kAlignLeft;
  // 150 twips per character: the integer and decimal digits plus two for a sign and the point.
  const int colWidth = (g.NumDigitsN + g.NumDigitsD + 2) * 150;
  for (int c = 1; c < cols; ++c) {
    grid.SetColWidth(c, colWidth);
    grid.ColAlignment.at(static_cast<std::size_t>(c)) = kAlignRight;
  }
  // The width is capped at the screen less 800 twips on each side, so a wide game scrolls inside
  // the grid.
  const int gridWidth = VarMin(w - 1600, 2000 + (cols - 1) * colWidth + 100);
  grid.SetWidth(gridWidth);
  grid.SetLeft((w - gridWidth) / 2);
  grid.SetVisible(true);
  grid.MergeCells = MergeMode::Free;

  GameNotes &notes = CurrentGameNotes();
  notes = AltOptimaNotes();
  HeadingRow(grid, 0, "Player A's Optimal Strategies:" + notes.playerA);
  grid.SetTextMatrix(1, 0, "Strategy");
  grid.SetTextMatrix(2, 0, "Probability");
  for (int i = 1; i <= m; ++i) {
    Centred(grid, 1, i, "A" + std::to_string(i));
    grid.SetTextMatrix(2, i, F(OptimumValue(i + 1)));
  }
  HeadingRow(grid, 3, "Player B's Optimal Strategies:" + notes.playerB);
  grid.SetTextMatrix(4, 0, "Strategy");
  grid.SetTextMatrix(5, 0, "Probability");
  for (int j = 1; j <= n; ++j) {
    Centred(grid, 4, j, "B" + std::to_string(j));
    grid.SetTextMatrix(5, j, F(OptimumDualPrice(j)));
  }

  HeadingRow(grid, 6, "Player A's LP Formulation:");
  Centred(grid, 7, 1, "v");
  for (int i = 1; i <= m; ++i)
    Centred(grid, 7, i + 1, "x" + std::to_string(i));
  grid.SetTextMatrix(8, 0, "Maximize");
  // LPData rows 2 to n + 3 fill grid rows 8 to n + 9. Row 8, the objective, has its relation and
  // right-hand side blanked next; the last row becomes the equality that makes the probabilities
  // sum to 1.
  for (int r = 8; r <= n + 9; ++r) {
    for (int c = 1; c <= m + 1; ++c)
      grid.SetTextMatrix(r, c, F(g.LPData(r - 6, c)));
    grid.SetTextMatrix(r, m + 2, "<=");
    grid.SetTextMatrix(r, m + 3, F(0));
  }
  grid.SetTextMatrix(8, m + 2, "");
  grid.SetTextMatrix(8, m + 3, "");
  grid.SetTextMatrix(n + 9, m + 2, "=");
  grid.SetTextMatrix(n + 9, m + 3, F(1));
  grid.SetTextMatrix(n + 10, 0, "Unrestr'd (y/n)?");
  // v, the game's value, is the only variable left free in sign.
  grid.SetTextMatrix(n + 10, 1, "y");
  for (int i = 1; i <= m; ++i)
    grid.SetTextMatrix(n + 10, i + 1, "n");
}

void DrawGameGraph(ScrLPGraf &s) {
  DrawTwoRowGame(s.picLPgraph, CurrentTwoRowGame(), CurrentGameScale(), false);
  s.DrawFormDecoration();
}

GraphScreenHooks GameGraphScreenHooks() {
  GraphScreenHooks h;
  h.load = [](ScrLPGraf &s) {
    s.PlaceList();
    s.Frame4.SetVisible(false);
    s.List1.SetTop(s.picLPgraph.Top());
    s.List1.SetHeight(s.picLPgraph.Height());
    FillGameList(s.List1);
    return std::string("GRAPHICAL TWO-PERSON ZERO-SUM GAME SOLUTION");
  };
  h.setScale = [](ScrLPGraf &s) {
    GameGraphScale &sc = CurrentGameScale();
    sc = GameScaleFor(CurrentTwoRowGame());
    MirrorScale(sc);
    ApplyGameScale(s.picLPgraph, sc);
  };
  h.zoomsYOnly = true;
  h.zoomed = [](ScrLPGraf &s, bool out) {
    GameGraphScale &sc = CurrentGameScale();
    // The same step as the screen's, so a zoom it takes always changes the game's scale.
    const double zoomed = std::nearbyint((out ? 1.25 : 0.8) * sc.yMax);
    sc.yMax = std::max(1.0, out ? std::max(zoomed, sc.yMax + 1) : std::min(zoomed, sc.yMax - 1));
    // The screen zoomed its 16-bit copy; the game's own end is the one drawn.
    MirrorScale(sc);
    ApplyGameScale(s.picLPgraph, sc);
    DrawGameGraph(s);
  };
  // Both documents go out in one printout; the hook drops their result.
  h.print = [] { PrintGameSolutionAndGraph(); };
  return h;
}

} // namespace quon
