/*
 * Turns the input screen's header texts and grid into the shared problem state `g` when input is
 * submitted. ConfirmedHeader reconciles typed sizes with the grid's dimensions. BeginSubmission
 * stores the header and refuses cells that a problem file could not hold, and ConvertInput copies
 * the grid into each model class's arrays. RestoreInputState rebuilds the sizes from the kept
 * header texts, and SaveQuestionDue decides whether to ask about saving. Refusals are returned as
 * an InputMessage carrying the cell to focus, not shown here.
 */
#include "input/submit_input.h"

#include <string>

#include "games/game_lp.h"
#include "input/cell_rules.h"
#include "input/problem_file.h"
#include "input/problem_header.h"
#include "network/network_input.h"
#include "platform/values.h"
#include "project/project_input.h"
#include "queue/queue_input.h"
#include "transport/transport_input.h"

namespace quon {

namespace {
// A size text as a 16-bit integer: its leading number, halves to the even neighbour.
int16 SizeOf(const std::string &text) {
  return CInt(Val(text)).value_or(0);
}
} // namespace

SubmitHeader ConfirmedHeader(const GridStore &grid, SubmitHeader typed) {
  // Project planning and grids smaller than 2×2 keep whatever was typed.
  if (g.ModelClass == ModelClassCode::ProjectPlanning || grid.Rows() < 2 || grid.Cols() < 2) return typed;
  const std::vector<int> sizes = GridSizes(g.ModelClass, grid.Rows(), grid.Cols());
  auto settle = [](std::string &text, int size) {
    // A size text survives only if it is digits and reads as the grid's size. So "07" stays for a
    // size of 7, while "7" becomes "5" when the grid gives 5, and an empty text becomes "5" too.
    if (text.empty() || !IsAllDigits(text) || SizeOf(text) != size) text = std::to_string(size);
  };
  if (!sizes.empty()) settle(typed.size1, sizes[0]);
  // The second size is settled only for two-size classes, and only when GridSizes supplies a
  // second value.
  if (HasSecondSize(g.ModelClass) && sizes.size() > 1) settle(typed.size2, sizes[1]);
  return typed;
}

std::optional<InputMessage> BeginSubmission(GridStore &grid, const SubmitHeader &header) {
  // The ready flag is cleared first, so any early refusal leaves the grid marked not ready.
  g.GridReadyFlag = 0;
  g.HeaderText[1] = header.title;
  g.HeaderText[2] = header.size1;
  if (g.ModelClass == ModelClassCode::ProjectPlanning) {
    if (auto refusal = PrepareProjectGrid(grid)) return refusal;
    // The project's size is found here, not typed, so the kept text follows it.
    g.HeaderText[2] = std::to_string(g.NodeCount);
  }
  // The problem solved is one a file could hold: no word in a number cell, no relation but
  // the three, whichever road put the text there.
  const CellSheet sheet{g.ModelClass, grid.Rows(), grid.Cols(),
                        [&grid](int r, int c) { return grid.TextMatrix(r, c); }};
  // Both scans run before the loop. A refused cell outranks a fractional count, and the first one
  // found names the row and column to focus.
  for (auto refused : {FirstRefusedCell(sheet), FirstFractionalCount(sheet)})
    if (refused) {
      InputMessage m = refused->message;
      m.row = refused->row;
      m.col = refused->col;
      return m;
    }
  // The grid's dimensions are recorded only once every check has passed.
  g.GridRows = static_cast<int16>(grid.Rows());
  g.GridCols = static_cast<int16>(grid.Cols());
  return std::nullopt;
}

void CopyMatrixInput(const GridStore &grid) {
  // Data starts at row and column 1, so an n×n matrix fills a grid of n + 1 rows. It is copied
  // into both Tab and InvInput.
  g.MRows = static_cast<int16>(grid.Rows() - 1);
  g.NVars = g.MRows;
  ReDimProblemArrays(ArrayKind::Common);
  for (int i = 1; i <= g.MRows; ++i)
    for (int j = 1; j <= grid.Cols() - 1; ++j) {
      const double v = Val(grid.TextMatrix(i, j));
      g.Tab(i, j) = v;
      g.InvInput(i, j) = v;
    }
  for (int j = 1; j <= g.MRows; ++j)
    g.ColNames(j) = "x" + std::to_string(j);
}

std::optional<InputMessage> TakeLPInputError() {
  // The sign of the index chooses the message: positive k is constraint k, focused at row k + 2,
  // column 1. Negative k is variable -k, focused at row MRows + 3, column -k; for example, -3
  // gives column 3.
  const int k = g.InputErrorIndex;
  if (k == 0) return std::nullopt;
  // Cleared on reading, so a given error is reported only once.
  g.InputErrorIndex = 0;
  // The editor goes to what the message names: the constraint's first coefficient, or the
  // variable's lower bound.
  InputMessage m = k > 0
                       ? CriticalMessage("All Left-hand side coefficients of Constraint " +
                                             std::to_string(k) + " are zero.  Renenter or delete constraint",
                                         "Input Data Error", k + 2, 1)
                       : CriticalMessage("Lower bound exceeds upper bound for varaible " +
                                             std::to_string(-k) + ". Renenter correct bounds",
                                         "Input Data Error", g.MRows + 3, -k);
  m.resetSelection = true;
  return m;
}

namespace {
// A linear program's verdict is proved on the decimals as kept: one typed with more digits than
// are kept is refused, naming its cell, rather than solved as another program.
std::optional<InputMessage> RefuseDigitsBeyondKept(const GridStore &grid) {
  const CellSheet sheet{g.ModelClass, grid.Rows(), grid.Cols(),
                        [&grid](int r, int c) { return grid.TextMatrix(r, c); }};
  // Only the first such cell is reported.
  const auto refused = FirstNumberBeyondKeptDigits(sheet);
  if (!refused) return std::nullopt;
  InputMessage m = refused->message;
  m.row = refused->row;
  m.col = refused->col;
  return m;
}
} // namespace

std::optional<InputMessage> ConvertInput(GridStore &grid, const SubmitHeader &header, LPConversion buildLP) {
  switch (g.ModelClass) {
  case ModelClassCode::MatrixInversion:
  case ModelClassCode::LinearEquations:
    CopyMatrixInput(grid);
    break;
  case ModelClassCode::LinearProgramming:
  case ModelClassCode::IntegerProgramming:
    g.HeaderText[3] = header.size2;
    if (auto refusal = RefuseDigitsBeyondKept(grid)) return refusal;
    g.BoundLabel.Erase();
    // Without a conversion no program is built, but any error index already set is still reported.
    if (buildLP) buildLP(grid);
    if (auto refusal = TakeLPInputError()) return refusal;
    break;
  case ModelClassCode::Transportation:
    g.HeaderText[3] = header.size2;
    // A refused transport read also resets Entering; an accepted one relabels cell (1,1).
    if (auto refusal = ReadTransInput(grid)) {
      g.Entering = 0;
      return refusal;
    }
    grid.SetTextMatrix(1, 1, "S/D Name");
    break;
  case ModelClassCode::Queueing:
    if (auto refusal = ReadQueueInput(grid)) {
      // On refusal the scenario count is negated rather than cleared.
      g.NScen = static_cast<int16>(-g.NScen);
      return refusal;
    }
    break;
  case ModelClassCode::Networks:
    ReadNetworkInput(grid);
    break;
  case ModelClassCode::ProjectPlanning:
    // Project arrays are sized to the grid's rows before reading, and start and finish are checked
    // only after a successful read.
    ReDimProblemArrays(ArrayKind::Projects, grid.Rows());
    if (auto refusal = ReadProjectInput(grid)) return refusal;
    if (auto refusal = CheckProjectStartFinish()) return refusal;
    break;
  case ModelClassCode::Games:
    g.HeaderText[3] = header.size2;
    if (auto refusal = RefuseDigitsBeyondKept(grid)) return refusal;
    BuildGameLP(grid);
    break;
  default:
    break;
  }
  return std::nullopt;
}

KeptHeader RestoreInputState() {
  // Restores the saved digit settings and resets the tableau count and LP method before the sizes
  // are read back.
  g.NumDigitsN = g.NumDigitsNSaved;
  g.NumDigitsD = g.NumDigitsDSaved;
  g.TableauCount = 0;
  g.LPMethod = 0;
  KeptHeader h;
  h.title = g.HeaderText[1];
  h.size1 = g.HeaderText[2];
  // Every class takes its first count from the kept size text; the cases below derive the rest.
  g.NVars = SizeOf(g.HeaderText[2]);
  switch (g.ModelClass) {
  case ModelClassCode::LinearProgramming:
  case ModelClassCode::IntegerProgramming:
  case ModelClassCode::Games:
    g.MRows = SizeOf(g.HeaderText[3]);
    h.size2 = g.HeaderText[3];
    if (g.ModelClass == ModelClassCode::Games) {
      g.GameRows = g.NVars;
      g.GameCols = g.MRows;
    }
    break;
  case ModelClassCode::Transportation:
    h.size2 = g.HeaderText[3];
    g.TransSources = SizeOf(g.HeaderText[2]);
    g.TransDests = SizeOf(g.HeaderText[3]);
    break;
  case ModelClassCode::Queueing:
    g.NScen = g.NVars;
    break;
  case ModelClassCode::Networks:
    g.NodeCount = g.NVars;
    break;
  case ModelClassCode::ProjectPlanning:
    g.NodeCount = g.NVars;
    // Project planning has no size box, so the kept first size is returned hidden.
    h.size1Shown = false;
    break;
  default:
    break;
  }
  return h;
}

namespace {
std::function<std::optional<std::string>()> &InputContent() {
  // Empty until SetInputProblemContent installs a provider.
  static std::function<std::optional<std::string>()> content;
  return content;
}
} // namespace

void SetInputProblemContent(std::function<std::optional<std::string>()> content) {
  InputContent() = std::move(content);
}

bool SaveQuestionDue() {
  // A project has no size box: its grid stands once the title is confirmed, so any change
  // to it counts.
  const bool entered = g.TransSources != 0 || g.NVars != 0 || g.NodeCount != 0 || g.NScen != 0 ||
                       (g.ModelClass == ModelClassCode::ProjectPlanning && g.DataChanged == 1);
  // With nothing entered there is nothing to save; with input but no saved copy, the question is
  // always due.
  if (!entered || g.SavedProblem.empty()) return entered;
  const std::optional<std::string> now = InputContent() ? InputContent()() : std::nullopt;
  // When no provider exists or it gives nothing, the kept unsaved flag decides.
  return now ? *now != g.SavedProblem : g.KeptUnsaved;
}

InputMessage SaveQuestion(bool withCancel) {
  InputMessage m;
  m.text = "Do you wish to save data?";
  m.title = "Save?";
  // The cancel button is added only on request; both variants carry the question icon.
  m.style = (withCancel ? msg::YesNoCancel : msg::YesNo) | msg::Question;
  return m;
}

} // namespace quon
