/*
 * Defines the input screen's problem header for each model class: size captions, box layout, size
 * validation and the frame beside the help text. CheckProblemSize runs the same checks in a fixed
 * order (digits only, upper limit, per-class lower limit) and writes the accepted sizes into the
 * shared state `g`. Each refusal comes back as a SizeVerdict naming its message, title and the box
 * to focus. DrawHelpFrame and HelpFrameBottom must agree on fonts and line counts, because the
 * second reports where the first's frame ends.
 */
#include "input/problem_header.h"

#include <algorithm>
#include <cmath>

#include "platform/colors.h"
#include "platform/values.h"

namespace quon {

std::string SizeLimitMessage(int box) {
  // Box 3 and a queueing scenario count may be 1; any other first size must be at least 2. For
  // example, box 2 in transportation gives "from 2 to 100".
  const int least = box == 2 && g.ModelClass != ModelClassCode::Queueing ? 2 : 1;
  return "Problem size cannot exceed 100.  Re-enter a size from " + std::to_string(least) + " to 100";
}

// A caption pair also says which size labels show: project planning shows neither, and classes
// without a second box leave it empty and hidden.
SizeCaptions SizeCaptionsFor(int modelClass) {
  switch (modelClass) {
  case ModelClassCode::MatrixInversion:
  case ModelClassCode::LinearEquations:
    return {"Nbr. of Variables:", "", true, false};
  case ModelClassCode::LinearProgramming:
  case ModelClassCode::IntegerProgramming:
    return {"Nbr. of Variables:", "No. of Constraints:", true, true};
  case ModelClassCode::Transportation:
    return {"No. of Sources", "No. of Dest'ns", true, true};
  case ModelClassCode::Queueing:
    return {"No. of Scenarios", "", true, false};
  case ModelClassCode::Networks:
    return {"No. of Nodes", "", true, false};
  case ModelClassCode::ProjectPlanning:
    return {"Max. Node Nbr.", "", false, false};
  case ModelClassCode::Games:
    return {"No. of Strategies A", "No. of Strategies B", true, true};
  default:
    return {"", "", true, false};
  }
}

bool HasSecondSize(int modelClass) {
  return modelClass == ModelClassCode::LinearProgramming || modelClass == ModelClassCode::Transportation || modelClass == ModelClassCode::IntegerProgramming || modelClass == ModelClassCode::Games;
}

HeaderLayout LayoutHeader(int modelClass, double w, double h, double boxHeight, double sizeBoxWidth) {
  // The label column is 120 units per character of a sample caption: 17 characters (2040) for
  // games, 16 (1920) otherwise.
  const double lw =
      120.0 * std::string_view(modelClass == ModelClassCode::Games ? "No. of Strategies" : "No. of variables").size();
  const double bh = boxHeight;
  HeaderLayout l;
  l.label1 = {0.05 * w, 0.04 * h, lw, bh};
  l.bx1 = {l.label1.left + lw, l.label1.top, 0.25 * w, bh};
  // Rows are stacked 1.63 box heights apart; bx2 can step from bx1.top because bx1 shares label1's
  // top.
  l.label2 = {0.05 * w, l.label1.top + 1.63 * bh, lw, bh};
  l.bx2 = {l.label2.left + lw, l.bx1.top + 1.63 * bh, sizeBoxWidth, bh};
  // Label6 goes below the last box shown: bx2 by default, bx3 for two-size classes, and only 1.3
  // heights below bx1 for project planning.
  l.label6Left = std::lround(w) == 12000 ? l.label1.left : l.bx1.left;
  l.label6Top = l.bx2.top + 1.1 * l.bx2.height;
  if (HasSecondSize(modelClass)) {
    l.label3 = {0.05 * w, l.label2.top + 1.63 * bh, lw, bh};
    l.bx3 = {l.label3.left + lw, l.label3.top, sizeBoxWidth, bh};
    l.label6Top = l.bx3.top + 1.1 * l.bx3.height;
  } else if (modelClass == ModelClassCode::ProjectPlanning) {
    l.label6Top = l.bx1.top + 1.3 * l.bx1.height;
  }
  return l;
}

// An empty text passes, so the range checks that follow must deal with it.
bool IsAllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

namespace {

SizeVerdict Refused(const std::string &message, const char *title, int focusBox, bool tooLarge = false) {
  SizeVerdict v;
  v.accepted = false;
  v.tooLarge = tooLarge;
  v.message = message;
  v.title = title;
  v.focusBox = focusBox;
  return v;
}

// The value of a size text; only reached with texts of at most 100, so the 16-bit conversion
// holds.
int16 SizeValue(std::string_view text) {
  return CInt(Val(text)).value_or(0);
}

// Compares the full double value, so "100000" is caught here before SizeValue narrows it to 16
// bits.
bool TooLarge(std::string_view text) {
  return Val(text) > MaxProblemSize;
}

} // namespace

SizeVerdict InvalidSizeRefusal(int box) {
  if (box == 2 && g.ModelClass == ModelClassCode::Queueing) return Refused("Invalid nbr. of scenarios", "Queue Data Error", 2);
  return Refused("Invalid problem size", "Problem Size", box);
}

SizeVerdict NotWholeSizeRefusal(int box, std::string_view text) {
  SizeVerdict v = InvalidSizeRefusal(box);
  const SizeCaptions captions = SizeCaptionsFor(g.ModelClass);
  // Trailing colons and spaces are trimmed, so "Nbr. of Variables:" yields the message 'Nbr. of
  // Variables is "2.5": ...'.
  std::string field = box == 3 ? captions.second : captions.first;
  while (!field.empty() && (field.back() == ':' || field.back() == ' '))
    field.pop_back();
  v.message +=
      "\n\n" + field + " is \"" + std::string(text) + "\": a size is a whole number, typed in digits only";
  return v;
}

SizeVerdict CheckProblemSize(int which, std::string_view firstText, std::string_view secondText) {
  // The first text is checked on both confirmations, always before the second.
  if (g.ModelClass == ModelClassCode::ProjectPlanning) return {};
  // Only digits make a size: a point typed (2.5) or text pasted is refused, never read in part.
  if (!IsAllDigits(firstText)) return NotWholeSizeRefusal(2, firstText);
  if (TooLarge(firstText)) return Refused(SizeLimitMessage(2), "Problem size", 2, true);

  // Confirming box 1 copies the single size into every count that can use it, and returns without
  // looking at the second text.
  if (which == 1) {
    g.NVars = SizeValue(firstText);
    g.MRows = g.NScen = g.NodeCount = g.GameRows = g.NVars;
    if (g.ModelClass == ModelClassCode::Queueing) {
      // Queueing only needs one scenario, and its table is resized to NScen rows by 5 columns only
      // after that check passes.
      if (g.NVars < 1) return Refused("Invalid nbr. of scenarios", "Queue Data Error", 2);
      g.QueueData.ReDim(g.NScen, 5);
    } else if (g.NVars < 2) {
      g.TitleSuppress = -1;
      return Refused("Invalid problem size", "Problem Size", 2);
    }
    g.HeaderText[2] = std::string(firstText);
    return {};
  }

  if (!IsAllDigits(secondText)) return NotWholeSizeRefusal(3, secondText);
  if (TooLarge(secondText)) return Refused(SizeLimitMessage(3), "Problem size", 3, true);
  // Both sizes as the two boxes give them, whatever a first confirmation left.
  g.NVars = g.TransSources = SizeValue(firstText);
  g.NScen = g.NodeCount = g.GameRows = g.NVars;
  g.MRows = g.TransDests = g.GameCols = SizeValue(secondText);
  if (g.NVars < 2 || g.MRows < 1) {
    g.TitleSuppress = -1;
    // Focus goes to the first box that failed: box 2 when the first size is below 2, otherwise box
    // 3.
    return Refused("Invalid problem size", "Problem Size", g.NVars < 2 ? 2 : 3);
  }
  // Header texts are stored only after acceptance, so a refused text never becomes the kept one.
  g.HeaderText[2] = std::string(firstText);
  g.HeaderText[3] = std::string(secondText);
  return {};
}

void DrawHelpFrame(Surface &s, double w, double h) {
  s.SetFontSize(8);
  s.SetForeColor(kWhite);
  s.SetDrawWidth(2);
  double x;
  if (std::lround(w) != 12000) {
    s.SetFontBold(true);
    // For example, with w = 9600: round(4800 × 1.03) = 4944.
    x = std::lround(std::lround(w * 0.5) * 1.03);
  } else {
    s.SetFontBold(false);
    // 83 twips for each of the 75 characters of the longest help line.
    x = w - 83 * 75;
  }
  g.HelpTextX = static_cast<int16>(x);

  // Blank lines as tall as the help text, so the frame ends just below it.
  s.SetCurrentX(x);
  s.SetCurrentY(0.04 * h);
  s.Print("");
  // Linear and integer programs have one more help line; HelpFrameBottom must use the same count.
  const int lines = (g.ModelClass == ModelClassCode::LinearProgramming || g.ModelClass == ModelClassCode::IntegerProgramming) ? 6 : 5;
  for (int i = 0; i < lines; ++i) {
    s.SetCurrentX(x + 200);
    s.Print("");
  }
  // One blank line at 0.04·h plus 5 or 6 more advance CurrentY; the frame ends 10% below that
  // point.
  const double y = 1.1 * s.CurrentY();
  // The divider starts below the model title where the title reaches over it.
  double top = 0.025 * h;
  const int cls = g.ModelClass;
  if (cls >= 0 && cls < static_cast<int>(g.ModelTitle.size()) && !g.ModelTitle[cls].empty()) {
    s.SetFontSize(9);
    s.SetFontBold(true);
    const double titleWidth = s.TextWidth(g.ModelTitle[cls]);
    const double titleBottom = 0.005 * h + s.TextHeight(g.ModelTitle[cls]);
    // The title only pushes the divider down when it is centred within 60 units of x.
    if (std::fabs(x - w / 2) <= titleWidth / 2 + 60) top = std::max(top, titleBottom + 30);
  }
  s.Line(x, top, x, y, kBlack);
  // A zero-height box draws the horizontal rule that closes the frame under the help text.
  s.Box(0.015 * w, y, 0.975 * w, 0, kWhite);
  // Leaves 9-point bold selected for whatever draws next.
  s.SetFontSize(9);
  s.SetFontBold(true);
}

double HelpFrameBottom(Surface &s, double w, double h) {
  s.SetFontSize(8);
  s.SetFontBold(std::lround(w) != 12000);
  const int lines = (g.ModelClass == ModelClassCode::LinearProgramming || g.ModelClass == ModelClassCode::IntegerProgramming) ? 6 : 5;
  // Works from the same fonts and line count as DrawHelpFrame, counting one TextHeight("") per
  // printed line, including the first at 0.04·h.
  const double bottom = 1.1 * (0.04 * h + (lines + 1) * s.TextHeight(""));
  s.SetFontSize(9);
  s.SetFontBold(true);
  return bottom;
}

} // namespace quon
