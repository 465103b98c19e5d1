/*
 * Decides what each data cell of the input grid may hold, by model class and position, and refuses
 * text that does not fit. RuleOf maps a cell to a Rule: free text, a number with optional words
 * and limits, a constraint relation, or a y/n flag. RefuseCellText judges one text against that
 * Rule. For linear and integer programs it also checks a lower bound against the unrestricted flag
 * two rows below it, reading the other cell through the sheet's text callback. The scans walk data
 * cells row by row from (1, 1) and return the first cell they refuse, so the sheet's text function
 * must be set before they run.
 */
#include "input/cell_rules.h"

#include <cctype>
#include <cmath>

#include "platform/values.h"
#include "shell/mod1.h"

namespace quon {

namespace {

// Free takes any text, Number a number or one of the rule's words, Relation one of <=, = or >=,
// and Flag y or n.
enum class Kind { Free, Number, Relation, Flag };

// A default Rule is Free. RuleOf returns it for heading and name cells and for any model class it
// does not know.
struct Rule {
  Kind kind = Kind::Free;
  bool negative = true;        // a number may be negative
  bool whole = false;          // only whole numbers
  const char *word = nullptr;  // a word the cell also takes
  const char *word2 = nullptr; // and another
  // Only NumberRule sets this, and RefuseCellText returns it only for a typed negative number
  // where `negative` is false.
  InputMessage signRefusal;    // why a negative number is refused where keys refuse "-"
  double largest = kLargestCellNumber; // the largest magnitude the cell takes
};

// A critical message recast as an OK-only information box that beeps.
InputMessage Info(const char *text, const char *title) {
  InputMessage m = CriticalMessage(text, title);
  m.style = msg::OKOnly | msg::Information;
  m.beep = true;
  return m;
}

InputMessage Critical(const char *text, const char *title) {
  InputMessage m = CriticalMessage(text, title);
  m.beep = true;
  return m;
}

const char *const kNonnegativeVar = "Nonnegative var: Lower bound must be nonnegative.";
const char *const kUnrestrictedVar = "Unrestr'd var: Lower bound must be negative or -infinity.";
const char *const kUnrestrictedTitle = "Unrestricted Status";

Rule KindRule(Kind kind) {
  Rule r;
  r.kind = kind;
  return r;
}

Rule Whole(Rule r) {
  r.whole = true;
  return r;
}

// Every number rule starts with the general sign refusal, which a caller may replace with the
// cell's own.
Rule NumberRule(bool negative = true, const char *word = nullptr, const char *word2 = nullptr) {
  Rule r;
  r.kind = Kind::Number;
  r.negative = negative;
  r.word = word;
  r.word2 = word2;
  r.signRefusal = Critical("This cell takes no negative number", "Input Data Error");
  return r;
}

// Layout example for a linear program with 2 variables and 3 constraints: rows = 9 and cols = 5,
// so m = 3 and n = 2. Columns 1 to 2 hold data, column 3 the relation and column 4 the right-hand
// side. Rows 3 to 5 are constraints, row 6 the lower bound, row 7 the upper bound and row 8 the
// flags. An integer program has one more flag row.
Rule RuleOf(const CellSheet &s, int r, int c) {
  const int rows = s.rows, cols = s.cols;
  switch (s.modelClass) {
  case ModelClassCode::MatrixInversion:
  case ModelClassCode::LinearEquations:
  case ModelClassCode::Games:
    return NumberRule();
  case ModelClassCode::LinearProgramming:
  case ModelClassCode::IntegerProgramming: {
    // m and n are recovered from the grid's size, so they hold only for grids shaped by ShapeOf
    // for these classes.
    const int m = rows - (s.modelClass == ModelClassCode::IntegerProgramming ? 7 : 6), n = cols - 3;
    if (r == 1) return {};
    if (c == n + 1) return r >= 3 && r <= m + 2 ? KindRule(Kind::Relation) : Rule();
    if (c == n + 2) {
      if (r < 3 || r > m + 2) return {};
      Rule rhs = NumberRule(false);
      rhs.signRefusal = Critical("Negative RHS not permitted.  Re-enter", "Rihgt-hand Side");
      return rhs;
    }
    if (r <= m + 2) return NumberRule();
    if (r == m + 3) return NumberRule(true, "-infinity");
    if (r == m + 4) return NumberRule(true, "infinity");
    return KindRule(Kind::Flag);
  }
  case ModelClassCode::Transportation: {
    // A transportation grid has sources + 3 rows and destinations + 3 columns. Its last row and
    // last column hold the nonnegative amounts, and the corner where they meet is free.
    if (r == 1 || c == 1) return {};
    if (r == rows - 1 && c == cols - 1) return {};
    if (r == rows - 1 || c == cols - 1) {
      Rule amount = NumberRule(false);
      amount.signRefusal = Info("Negative Supply/Demand not permitted.", "Suppl/Demand");
      return amount;
    }
    return NumberRule(true, "infinity", "-infinity");
  }
  case ModelClassCode::Queueing:
    // The "i" key puts "infinity" into every cell of the queue table; servers and limits
    // are whole numbers.
    return c >= 3 ? Whole(NumberRule(true, "infinity")) : NumberRule(true, "infinity");
  // Row 1, column 1 and the diagonal are free. Every other link takes a nonnegative number or
  // "infinity".
  case ModelClassCode::Networks:
    if (r == 1 || c == 1 || r == c) return {};
    return NumberRule(false, "infinity");
  case ModelClassCode::ProjectPlanning:
    // Columns 1 and 2 take nonnegative whole numbers, column 3 free text, and later columns
    // nonnegative numbers.
    if (c == 3) return {};
    return c <= 2 ? Whole(NumberRule(false)) : NumberRule(false);
  default:
    return {};
  }
}

// A null word never matches, so a rule without words takes no text here.
bool IsWord(const Rule &rule, std::string_view t) {
  return (rule.word && t == rule.word) || (rule.word2 && t == rule.word2);
}

// The flag row of a linear program's column against its lower bound: "-infinity" belongs to
// an unrestricted variable only.
std::optional<InputMessage> LowerBoundAgainstFlag(std::string_view lower, std::string_view flag,
                                                  CellOrigin source) {
  // Trace: flag "n" with a typed bound of "-3" gives the nonnegative refusal. Flag "y" with a
  // typed bound of "2" gives the unrestricted refusal. Filed text is never refused.
  const bool unrestricted = Trim(flag) == "y";
  const std::string t = Trim(lower);
  // An empty bound returns here, so t[0] below is never read on an empty string.
  if (unrestricted || t.empty()) {
    // Typed, an unrestricted variable's bound starts with "-" (a zero may lose its sign when
    // formatted, so only a positive value is refused).
    if (unrestricted && source == CellOrigin::Typed && t != "-infinity" && Val(t) > 0)
      return Info(kUnrestrictedVar, kUnrestrictedTitle);
    return std::nullopt;
  }
  // The "i" key gives "-infinity" whatever the flag says, so only typed text is judged here.
  if (source == CellOrigin::Typed && t[0] == '-') return Info(kNonnegativeVar, kUnrestrictedTitle);
  return std::nullopt;
}

} // namespace

std::optional<CellRefusal> FirstRefusedCell(const CellSheet &sheet) {
  // Cells are judged as Filed, so the sign and lower-bound checks that apply only to typed text
  // are skipped.
  for (int r = 1; r < sheet.rows; ++r)
    for (int c = 1; c < sheet.cols; ++c)
      if (auto refusal = RefuseCellText(sheet, r, c, sheet.text(r, c), CellOrigin::Filed))
        return CellRefusal{r, c, *refusal};
  return std::nullopt;
}

bool NumberTooLarge(const CellSheet &sheet, int row, int col, std::string_view text) {
  const Rule rule = RuleOf(sheet, row, col);
  // Either test marks the text as too large, and only number cells are judged.
  return rule.kind == Kind::Number && (ValOverflows(text) || std::fabs(Val(text)) > rule.largest);
}

bool TakesNumber(const CellSheet &sheet, int row, int col) {
  return RuleOf(sheet, row, col).kind == Kind::Number;
}

bool TakesWholeNumber(const CellSheet &sheet, int row, int col) {
  const Rule rule = RuleOf(sheet, row, col);
  return rule.kind == Kind::Number && rule.whole;
}

std::optional<CellRefusal> FirstFractionalCount(const CellSheet &sheet) {
  for (int r = 1; r < sheet.rows; ++r)
    for (int c = 1; c < sheet.cols; ++c) {
      const std::string t = Trim(sheet.text(r, c));
      // Skips cells that take fractions, texts that are not numbers (empty cells, words) and
      // values equal to their Int.
      if (!TakesWholeNumber(sheet, r, c) || !IsNumber(t) || Val(t) == Int(Val(t))) continue;
      // Names the cell by its column heading, the corner heading and its row heading.
      const std::string where =
          Trim(sheet.text(0, c)) + " in " + Trim(sheet.text(0, 0)) + " " + Trim(sheet.text(r, 0));
      const std::string text = where + " is " + t + ": this cell takes a whole number only";
      return CellRefusal{r, c, Critical(text.c_str(), "Input Data Error")};
    }
  return std::nullopt;
}

// Trace for "0.0012300e5": the digits before the 'e' are "00012300". The first nonzero is at index
// 3 and the last at index 5, giving 3. Trailing zeros do not count, so "1500" has 2. Zero, or text
// with no digits, gives 0.
int SignificantDigits(std::string_view text) {
  std::string digits;
  for (char ch : text) {
    if (ch == 'e' || ch == 'E' || ch == 'd' || ch == 'D') break;
    if (std::isdigit(static_cast<unsigned char>(ch))) digits += ch;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

std::optional<CellRefusal> FirstNumberBeyondKeptDigits(const CellSheet &sheet) {
  for (int r = 1; r < sheet.rows; ++r)
    for (int c = 1; c < sheet.cols; ++c) {
      const std::string t = Trim(sheet.text(r, c));
      // Only cells that take numbers and hold a number are counted.
      if (!TakesNumber(sheet, r, c) || !IsNumber(t) || SignificantDigits(t) <= kKeptDigits) continue;
      const std::string text = Trim(sheet.text(0, c)) + " in " + Trim(sheet.text(r, 0)) + " is " + t +
                               ": this cell takes a number of at most " + std::to_string(kKeptDigits) +
                               " significant digits";
      return CellRefusal{r, c, Critical(text.c_str(), "Input Data Error")};
    }
  return std::nullopt;
}

std::optional<InputMessage> RefuseCellText(const CellSheet &sheet, int row, int col, std::string_view text,
                                           CellOrigin source) {
  // Checks run in this order: rule kind, empty or word, number form, size, and then, for typed
  // text only, sign and lower bound.
  const Rule rule = RuleOf(sheet, row, col);
  const std::string t = Trim(text);
  switch (rule.kind) {
  case Kind::Free:
    return std::nullopt;
  case Kind::Relation:
    if (t == "<=" || t == "=" || t == ">=") return std::nullopt;
    // The editor's Delete key can leave part of a relation, which reads by its first sign.
    if (source == CellOrigin::Filed && (t.empty() || t == "<" || t == ">")) return std::nullopt;
    return Critical("A constraint's type is <=, = or >=", "Input Data Error");
  case Kind::Flag: {
    if (source == CellOrigin::Typed && t != "y" && t != "n")
      return Critical("This row takes y or n", "Input Data Error");
    // The first flag row is the unrestricted one. It is judged together with the lower bound two
    // rows above it, since either cell can break the pair.
    const bool freeRow = row == sheet.rows - (sheet.modelClass == ModelClassCode::IntegerProgramming ? 2 : 1);
    // The test on sheet.text skips the pair check when no text callback is set.
    if (freeRow && sheet.text) return LowerBoundAgainstFlag(sheet.text(row - 2, col), t, source);
    return std::nullopt;
  }
  case Kind::Number:
    break;
  }
  // An empty cell or one of the rule's words is taken as it stands. "-infinity" in a program's
  // lower-bound row is then checked against the flag two rows below.
  if (t.empty() || IsWord(rule, t)) {
    if (t == "-infinity" && (sheet.modelClass == ModelClassCode::LinearProgramming || sheet.modelClass == ModelClassCode::IntegerProgramming) && sheet.text)
      return LowerBoundAgainstFlag(t, sheet.text(row + 2, col), source);
    return std::nullopt;
  }
  if (!IsNumber(t)) return Critical("This cell takes a number only", "Input Data Error");
  // Size is judged before sign, so a huge negative number gets the size message.
  if (ValOverflows(t) || std::fabs(Val(t)) > rule.largest) return Critical("The number is too large", "Input Data Error");
  if (source == CellOrigin::Typed) {
    if (!rule.negative && Val(t) < 0) return rule.signRefusal;
    // The lower-bound row is m + 3: rows - 3 for a linear program and rows - 4 for an integer one.
    const bool lowerBoundRow = (sheet.modelClass == ModelClassCode::LinearProgramming || sheet.modelClass == ModelClassCode::IntegerProgramming) &&
                               row == sheet.rows - (sheet.modelClass == ModelClassCode::IntegerProgramming ? 4 : 3);
    if (lowerBoundRow && sheet.text) return LowerBoundAgainstFlag(t, sheet.text(row + 2, col), source);
  }
  return std::nullopt;
}

} // namespace quon
