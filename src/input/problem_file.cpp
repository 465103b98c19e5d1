/*
 * Saves and opens problem files as a sequence of records. Each file holds a model tag, three
 * number-format values, a title, the model class's sizes, the objective sense for linear and
 * integer programs, every data cell row by row, and a symmetric flag for networks. CaptureProblem
 * builds a ProblemFile from a grid and the shared state g, and ProblemFileText writes it in
 * exactly the order ParseProblemFile reads it back. Parsing checks each field against its limits,
 * each cell against the cell rules, and that nothing follows the last field. ApplyProblemFile and
 * FillGridFromFile copy a loaded file into g and into a grid. WriteProblemFile saves only text
 * that parses back to the same title and cells, writing a temporary file and renaming it over the
 * target.
 */
#include "input/problem_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "input/cell_rules.h"
#include "platform/record_io.h"
#include "platform/values.h"
#include "shell/helpers.h"

namespace quon {

namespace {

struct SizeRule {
  const char *what;
  int lo;
  int hi;
};

// The sizes a file holds for a model class, with the limits the input screen puts on them.
// A project's largest node and row count have no size box: they only have to fit the data.
std::vector<SizeRule> SizeRules(int modelClass) {
  // The order of the entries is the order the sizes are read from a file, and the order ShapeOf
  // reads them as a and b.
  switch (modelClass) {
  case ModelClassCode::MatrixInversion:
  case ModelClassCode::LinearEquations:
    return {{"the order of the matrix", 2, 100}};
  case ModelClassCode::LinearProgramming:
  case ModelClassCode::IntegerProgramming:
    return {{"the number of variables", 2, 100}, {"the number of constraints", 1, 100}};
  case ModelClassCode::Transportation:
    return {{"the number of sources", 2, 100}, {"the number of destinations", 1, 100}};
  case ModelClassCode::Queueing:
    return {{"the number of scenarios", 1, 100}};
  case ModelClassCode::Networks:
    return {{"the number of nodes", 2, 100}};
  case ModelClassCode::ProjectPlanning:
    return {{"the largest node number", 0, 32767}, {"the number of grid rows", 2, 32767}};
  case ModelClassCode::Games:
    return {{"the number of strategies of A", 2, 100}, {"the number of strategies of B", 1, 100}};
  default:
    return {};
  }
}

// Any tag other than 8002, including tags of other classes, gives method 1. ShapeOf uses the
// method only for project planning, choosing 7 or 5 columns.
int ProjMethodOfTag(int tag) {
  return tag == 8002 ? 2 : 1;
}

// Sub-model and project method under which a tag is its own model class's.
int NetSubModelOfTag(int tag) {
  // 7001, 7002 and 7004 give 1, 2 and 4, and 0 gives 0. Other tags give values that only a network
  // would read.
  return tag == 0 ? 0 : tag - 7000;
}

std::string SizeText(int v) {
  return std::to_string(v);
}

// A file's cells as the grid of its own model class holds them.
CellSheet SheetOf(const ProblemFile &f) {
  // The callback holds `f` by reference, so the sheet must not outlive the file it was made from.
  return {ModelClassOfTag(f.tag), f.rows, f.cols, [&f](int r, int c) { return f.Cell(r, c); }};
}

// "row 2, column 3 holds "x". This cell takes a number only"
std::string CellRefusalText(const std::string &text, const CellRefusal &refused) {
  // Example of the result: row 2, column 3 holds "x". This cell takes a number only.
  return "row " + std::to_string(refused.row) + ", column " + std::to_string(refused.col) + " holds " +
         Excerpt(text) + ". " + refused.message.text;
}

InputMessage InvalidFile(const std::string &why) {
  return CriticalMessage("File is not a valid problem file (" + why + ")", "Open File");
}

} // namespace

// Most classes tag as class × 1000. Networks are tagged by sub-model, with 2 and 3 sharing 7002
// and any other sub-model giving 0. Projects are 8000 plus the method.
int16 ModelTag(int modelClass, int netSubModel, int projMethod) {
  switch (modelClass) {
  case ModelClassCode::Networks:
    if (netSubModel == 1) return 7001;
    if (netSubModel == 2 || netSubModel == 3) return 7002;
    if (netSubModel == 4) return 7004;
    return 0;
  case ModelClassCode::ProjectPlanning:
    return static_cast<int16>(8000 + projMethod);
  default:
    return static_cast<int16>(modelClass * 1000);
  }
}

// Unknown tags give 0, for which SizeRules and ShapeOf give no sizes and an empty shape.
int ModelClassOfTag(int tag) {
  switch (tag) {
  case 1000:
  case 2000:
  case 3000:
  case 4000:
  case 5000:
  case 6000:
  case 9000:
    return tag / 1000;
  case 0:
  case 7001:
  case 7002:
  case 7004:
    return 7;
  case 8001:
  case 8002:
    return 8;
  default:
    return 0;
  }
}

bool TagAccepted(int tag, int electedClass, int netSubModel, int projMethod) {
  switch (electedClass) {
  case ModelClassCode::LinearProgramming:
  case ModelClassCode::IntegerProgramming:
    // Either program tag opens as either program. FillGridFromFile adds the integer flags when a
    // linear program is opened as an integer one.
    return tag == 3000 || tag == 5000;
  case ModelClassCode::Networks:
    if (netSubModel == 1 || netSubModel == 4) return tag == 7000 + netSubModel;
    if (netSubModel == 2 || netSubModel == 3) return tag == 7002;
    // Shortest route as chosen on the MAIN menu opens any network, and nothing else.
    return ModelClassOfTag(tag) == 7;
  case ModelClassCode::ProjectPlanning:
    return tag == 8000 + projMethod;
  default:
    // The class must be at least 1 and the tag must map back to it, so tag 0 never matches an
    // unelected class 0.
    return electedClass >= 1 && tag == electedClass * 1000 && ModelClassOfTag(tag) == electedClass;
  }
}

// Cells are stored row by row without the heading row and column. With cols = 5, cell (2, 3) is at
// index 1 × 4 + 2 = 6. at() throws for an index past the end.
const std::string &ProblemFile::Cell(int r, int c) const {
  return cells.at(static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(cols - 1) +
                  static_cast<std::size_t>(c - 1));
}

// The shape counts the heading row and column. For example, a linear program with 2 variables and
// 3 constraints gives 9 × 5. For projects, b is itself the row count.
GridShape ShapeOf(int modelClass, int projMethod, const std::vector<int> &sizes) {
  const int a = sizes.size() > 0 ? sizes[0] : 0;
  const int b = sizes.size() > 1 ? sizes[1] : 0;
  switch (modelClass) {
  case ModelClassCode::MatrixInversion:
    return {a + 1, a + 1};
  case ModelClassCode::LinearEquations:
    return {a + 1, a + 2};
  case ModelClassCode::LinearProgramming:
    return {b + 6, a + 3};
  case ModelClassCode::IntegerProgramming:
    return {b + 7, a + 3};
  case ModelClassCode::Transportation:
    return {a + 3, b + 3};
  case ModelClassCode::Queueing:
    return {a + 1, 6};
  case ModelClassCode::Networks:
    return {a + 2, a + 2};
  case ModelClassCode::ProjectPlanning:
    return {b, projMethod == 2 ? 7 : 5};
  case ModelClassCode::Games:
    return {a + 1, b + 1};
  default:
    return {};
  }
}

// This is the inverse of ShapeOf, except for projects, whose node count comes from the shared
// g.NodeCount rather than from the grid.
std::vector<int> GridSizes(int modelClass, int rows, int cols) {
  switch (modelClass) {
  case ModelClassCode::MatrixInversion:
  case ModelClassCode::LinearEquations:
  case ModelClassCode::Queueing:
    return {rows - 1};
  case ModelClassCode::LinearProgramming:
    return {cols - 3, rows - 6};
  case ModelClassCode::IntegerProgramming:
    return {cols - 3, rows - 7};
  case ModelClassCode::Transportation:
    return {rows - 3, cols - 3};
  case ModelClassCode::Networks:
    return {cols - 2};
  case ModelClassCode::ProjectPlanning:
    return {g.NodeCount, rows};
  case ModelClassCode::Games:
    return {rows - 1, cols - 1};
  default:
    return {};
  }
}

ProblemFile CaptureProblem(const GridStore &grid, const std::string &title, int16 symmetric) {
  ProblemFile f;
  // The tag and number format come from the shared state g, not from the grid.
  const int mc = g.ModelClass;
  f.tag = ModelTag(mc, g.NetSubModel, g.ProjMethod);
  f.digitsN = g.NumDigitsN;
  f.digitsD = g.NumDigitsD;
  f.formatType = g.NumFormatType;
  f.title = title;
  f.rows = grid.Rows();
  f.cols = grid.Cols();
  const int r = f.rows;
  const int c = f.cols;
  f.sizes = GridSizes(mc, r, c);
  if (mc == ModelClassCode::Networks) f.symmetric = symmetric;
  // The guard keeps the read of cell (2, 0) inside the grid.
  if ((mc == ModelClassCode::LinearProgramming || mc == ModelClassCode::IntegerProgramming) && r > 2 && c > 0) f.sense = Trim(grid.TextMatrix(2, 0));
  for (int i = 1; i < r; ++i)
    for (int j = 1; j < c; ++j)
      f.cells.push_back(grid.TextMatrix(i, j));
  return f;
}

namespace {
// A cell as the problem holds it: a number by its value, whatever digits show it ("4",
// "4.000000" and "4." are one number; "-1.5" and "-1.50" too), any other text as it stands.
std::string ComparableCell(const std::string &text) {
  const std::string t = Trim(text);
  // The text is a number only if it is an optional sign, digits, an optional point with digits,
  // and an optional exponent (e, E, d or D) with digits. At least one digit is needed in the
  // mantissa.
  std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  std::size_t digits = 0;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i)
    ++digits;
  if (i < t.size() && t[i] == '.')
    for (++i; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i)
      ++digits;
  if (digits > 0 && i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    std::size_t k = i + 1;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    // An exponent letter without digits leaves i on the letter, so "1e" stays text.
    if (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]))) {
      i = k;
      while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
        ++i;
    }
  }
  // The "'" and "#" prefixes keep a text from matching a number's normal form.
  if (digits == 0 || i != t.size()) return "'" + text;
  std::string c = t;
  std::replace(c.begin(), c.end(), 'd', 'e');
  std::replace(c.begin(), c.end(), 'D', 'e');
  const double v = std::strtod(c.c_str(), nullptr);
  if (!std::isfinite(v)) return "'" + text;
  char out[40];
  // Trace: "4." and "4.000000" both give "#4". v == 0 maps -0 to 0, so "-0" and "0" compare equal.
  std::snprintf(out, sizeof out, "%.17g", v == 0 ? 0.0 : v);
  return std::string("#") + out;
}
} // namespace

std::string ProblemContent(const GridStore &grid, const std::string &title, int16 symmetric) {
  ProblemFile f = CaptureProblem(grid, title, symmetric);
  // The format fields are zeroed so that a change in display digits alone does not make two
  // problems differ.
  f.digitsN = f.digitsD = f.formatType = 0;
  // Only a number cell is read as a number: a name is text, so "1.10" is another name than "1.1".
  const CellSheet sheet = SheetOf(f);
  std::vector<std::string> cells = f.cells;
  for (int r = 1; r < f.rows; ++r)
    for (int c = 1; c < f.cols; ++c) {
      std::string &cell = cells[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(f.cols - 1) +
                                static_cast<std::size_t>(c - 1)];
      cell = TakesNumber(sheet, r, c) ? ComparableCell(cell) : "'" + cell;
    }
  f.cells = std::move(cells);
  return ProblemFileText(f);
}

std::string ProblemFileText(const ProblemFile &file) {
  // The field order here must match the order ParseProblemFile reads them.
  std::ostringstream out(std::ios::binary);
  RecordWriter w(out);
  const int mc = ModelClassOfTag(file.tag);
  w.WriteNumber(file.tag);
  w.WriteNumber(file.digitsN);
  w.WriteNumber(file.digitsD);
  w.WriteNumber(file.formatType);
  w.WriteText(file.title);
  for (int s : file.sizes)
    w.WriteNumber(s);
  if (mc == ModelClassCode::LinearProgramming || mc == ModelClassCode::IntegerProgramming) w.WriteText(file.sense);
  for (const auto &cell : file.cells)
    w.WriteText(cell);
  if (mc == ModelClassCode::Networks) w.WriteNumber(file.symmetric);
  return out.str();
}

OpenResult ParseProblemFile(std::istream &in, int electedClass, int netSubModel, int projMethod) {
  RecordReader rd(in);
  OpenResult res;
  std::string why;
  auto invalid = [&]() {
    res.status = OpenStatus::Invalid;
    // A reader failure is reported in preference to `why`, which holds only the reasons found by
    // value checks.
    res.reason = rd.Failed() ? rd.Error() : why;
    res.message = InvalidFile(res.reason);
    return res;
  };
  // A whole number within limits; a failure leaves its reason in `why` or in the reader.
  auto whole = [&](const std::string &what, int lo, int hi) -> std::optional<int> {
    auto v = rd.ReadNumber();
    if (!v) return std::nullopt;
    // A value such as 2.5, or one outside lo to hi, is refused with its line and the range that
    // belongs there.
    if (*v != std::floor(*v) || *v < lo || *v > hi) {
      why = "line " + std::to_string(rd.Line()) + ": " + what + " is " + NumText(*v) +
            ", where a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + " belongs";
      return std::nullopt;
    }
    return static_cast<int>(*v);
  };

  auto tag = whole("the model tag", -32768, 32767);
  if (!tag) return invalid();
  // A tag of another class is a Mismatch, not Invalid. The caller gets a yes/no retry question and
  // nothing past the tag is read.
  if (!TagAccepted(*tag, electedClass, netSubModel, projMethod)) {
    res.status = OpenStatus::Mismatch;
    res.message = OpenMismatchQuestion();
    return res;
  }
  ProblemFile &f = res.file;
  f.tag = static_cast<int16>(*tag);
  // Sizes and shape follow the file's own class, so a linear program opened as an integer program
  // is read with the linear program's layout.
  const int mc = ModelClassOfTag(f.tag);

  auto n = whole("the digit count N", 1, MaxFormatDigits);
  if (!n) return invalid();
  auto d = whole("the digit count D", 0, MaxFormatDigits);
  if (!d) return invalid();
  auto type = whole("the number-format type", 1, 2);
  if (!type) return invalid();
  f.digitsN = static_cast<int16>(*n);
  f.digitsD = static_cast<int16>(*d);
  f.formatType = static_cast<int16>(*type);
  auto title = rd.ReadText();
  if (!title) return invalid();
  f.title = *title;

  for (const SizeRule &rule : SizeRules(mc)) {
    auto s = whole(rule.what, rule.lo, rule.hi);
    if (!s) return invalid();
    f.sizes.push_back(*s);
  }
  if (mc == ModelClassCode::LinearProgramming || mc == ModelClassCode::IntegerProgramming) {
    auto sense = rd.ReadText();
    if (!sense) return invalid();
    f.sense = Trim(*sense);
    if (f.sense != "Maximize" && f.sense != "Minimize") {
      why = "line " + std::to_string(rd.Line()) + ": the objective sense is " + Excerpt(*sense) +
            ", where \"Maximize\" or \"Minimize\" belongs";
      return invalid();
    }
  }

  const GridShape shape = ShapeOf(mc, ProjMethodOfTag(f.tag), f.sizes);
  f.rows = shape.rows;
  f.cols = shape.cols;
  const long count = static_cast<long>(f.rows - 1) * static_cast<long>(f.cols - 1);
  // Cell k (counting from 0) is expected on line firstCellLine + k. This is used to name the line
  // of a refused cell and the range in the end-of-input message.
  const int firstCellLine = rd.Line() + 1;
  for (long k = 0; k < count; ++k) {
    auto cell = rd.ReadText();
    if (!cell) return invalid();
    f.cells.push_back(std::move(*cell));
  }
  // Every cell must be one the input grid could hold, as its editor would have let it be typed.
  if (auto refused = FirstRefusedCell(SheetOf(f))) {
    // Trace with cols = 5: a refused cell (2, 3) is on line firstCellLine + 4 + 2.
    const int line = firstCellLine + (refused->row - 1) * (f.cols - 1) + (refused->col - 1);
    why =
        "line " + std::to_string(line) + ": " + CellRefusalText(f.Cell(refused->row, refused->col), *refused);
    return invalid();
  }
  if (mc == ModelClassCode::Networks) {
    auto flag = whole("the symmetric-network flag", 0, 1);
    if (!flag) return invalid();
    f.symmetric = static_cast<int16>(*flag);
  }
  // The values must end where the sizes say: a file whose sizes were changed by hand would
  // otherwise open with its cells shifted.
  if (!rd.ExpectEnd()) {
    why = rd.Error() + "; its sizes call for " + std::to_string(count) + " cells, on lines " +
          std::to_string(firstCellLine) + " to " + std::to_string(firstCellLine + count - 1);
    res.status = OpenStatus::Invalid;
    res.reason = why;
    res.message = InvalidFile(why);
    return res;
  }
  // Loaded is set only here, after every check has passed.
  res.status = OpenStatus::Loaded;
  return res;
}

namespace {

// What a name that is no regular file belongs to, for the refusal.
const char *KindOfNonFile(std::filesystem::file_type type) {
  using std::filesystem::file_type;
  switch (type) {
  case file_type::directory:
    return "a folder";
  case file_type::fifo:
    return "a pipe";
  case file_type::character:
  case file_type::block:
    return "a device";
  case file_type::socket:
    return "a socket";
  default:
    return "not a file";
  }
}

std::string Megabytes(std::uintmax_t bytes) {
  // Rounds up to whole megabytes: 1 byte gives 1 MB, 1048577 bytes give 2 MB, and 0 gives 0 MB.
  return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

} // namespace

OpenResult ReadProblemFile(const std::string &path, int electedClass, int netSubModel, int projMethod) {
  namespace fs = std::filesystem;
  OpenResult res;
  auto refused = [&](const std::string &text) {
    res.message = CriticalMessage(text, "Open File");
    return res;
  };
  // Only a regular file is opened: a pipe would wait for a writer for good, and a device such
  // as /dev/zero never ends. Its length is known before it is read.
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return refused("The file " + path + " cannot be opened");
  if (!fs::is_regular_file(st))
    return refused(path + " cannot be opened: it is " + KindOfNonFile(st.type()) + ", not a problem file");
  // If the size cannot be read, the limit is not checked and the file is read anyway.
  const std::uintmax_t bytes = fs::file_size(path, ec);
  if (!ec && bytes > kMaxProblemFileBytes)
    return refused(path + " cannot be opened: at " + Megabytes(bytes) +
                   " it is larger than a problem file can be (" + Megabytes(kMaxProblemFileBytes) + ")");
  std::ifstream in(path, std::ios::binary);
  if (!in) return refused("The file " + path + " cannot be opened");
  return ParseProblemFile(in, electedClass, netSubModel, projMethod);
}

namespace {
// Why a file could not be made in the folder of `path`, from the error of the attempt: the
// folder named is missing or is no folder, may not be written, or what the system says.
std::string WhyNotCreated(const std::string &path, int error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = fs::path(path).parent_path();
  // A bare file name refers to the current folder.
  if (folder.empty()) folder = ".";
  const fs::file_status st = fs::status(folder, ec);
  // The folder is checked before the error number, so a missing folder is reported as such
  // whatever the error says.
  if (!fs::exists(st)) return "there is no folder " + folder.string();
  if (!fs::is_directory(st)) return folder.string() + " is not a folder";
  if (error == EACCES || error == EPERM) return "the folder may not be written";
  if (error == EROFS) return "the folder is on a disk that may not be written";
  if (error == ENOSPC || error == EDQUOT) return "the disk is full";
  if (error == ENAMETOOLONG) return "the name is too long";
  if (error != 0) return std::generic_category().message(error);
  return "the file could not be made";
}
} // namespace

std::optional<InputMessage> WriteProblemFile(const std::string &path, const ProblemFile &file) {
  auto failed = [&](const std::string &why) {
    return CriticalMessage("The problem could not be saved to " + path + " (" + why + ")", "Save Error");
  };
  // Only what can be opened again is written, so a save never leaves a file behind that the
  // program refuses later.
  if (file.rows < 2 || file.cols < 2 ||
      file.cells.size() != static_cast<std::size_t>(file.rows - 1) * (file.cols - 1))
    return failed("the input grid does not hold a whole problem yet");
  if (auto refused = FirstRefusedCell(SheetOf(file)))
    return failed(CellRefusalText(file.Cell(refused->row, refused->col), *refused));
  const std::string text = ProblemFileText(file);
  if (text.size() > kMaxProblemFileBytes) return failed("the problem is larger than a problem file can be");
  {
    std::istringstream back(text, std::ios::binary);
    const int mc = ModelClassOfTag(file.tag);
    // The text is parsed back under the tag's own class, sub-model and method, so TagAccepted
    // passes for any tag ModelTag makes.
    OpenResult check = ParseProblemFile(back, mc, NetSubModelOfTag(file.tag), ProjMethodOfTag(file.tag));
    if (check.status != OpenStatus::Loaded) return failed("it would not open again: " + check.reason);
    if (check.file.rows != file.rows || check.file.cols != file.cols)
      return failed("the input grid does not hold a whole problem yet");
    // Every text must come back as it stands; only a line break inside one cannot.
    auto lost = [](const std::string &where, const std::string &text) {
      return where + (text.find('\n') != std::string::npos
                          ? " holds a line break, which a problem file cannot keep"
                          : " would not open again as it stands");
    };
    if (check.file.title != file.title) return failed(lost("the title", file.title));
    for (std::size_t k = 0; k < file.cells.size(); ++k)
      if (check.file.cells[k] != file.cells[k]) {
        // Trace with cols = 5: k = 6 gives r = 1 + 6 / 4 = 2 and c = 1 + 6 % 4 = 3, which matches
        // the index in Cell.
        const int r = 1 + static_cast<int>(k) / (file.cols - 1),
                  c = 1 + static_cast<int>(k) % (file.cols - 1);
        return failed(lost("row " + std::to_string(r) + ", column " + std::to_string(c), file.cells[k]));
      }
  }

  namespace fs = std::filesystem;
  std::error_code ec;
  // A status error, such as a path that does not exist yet, shows as a file that does not exist.
  const fs::file_status st = fs::status(path, ec);
  // Writing to a pipe would wait for a reader for good.
  if (fs::exists(st) && !fs::is_regular_file(st))
    return failed(std::string("it is ") + KindOfNonFile(st.type()) + ", not a file");
  if (fs::exists(st)) {
    // A file that may not be written stays as it is, even where the folder would allow
    // replacing it.
    std::ofstream probe(path, std::ios::binary | std::ios::app);
    if (!probe) return failed("the file may not be written");
  }
  // Writing beside the target and renaming means a failed write leaves the old file untouched.
  const std::string temp = path + ".quon-save";
  {
    // errno is cleared so that a leftover value is not taken for the error of this open.
    errno = 0;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return failed(WhyNotCreated(path, errno));
    out << text;
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return failed("the disk may be full");
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return failed("the file could not be replaced");
  }
  return std::nullopt;
}

GridShape ShapeForElected(const ProblemFile &file, int electedClass) {
  // An elected linear or integer program uses its own shape with the file's sizes. A linear
  // program file with 2 variables and 3 constraints opened as an integer program gets 10 × 5
  // instead of 9 × 5.
  const int mc = (electedClass == ModelClassCode::LinearProgramming || electedClass == ModelClassCode::IntegerProgramming) ? electedClass : ModelClassOfTag(file.tag);
  return ShapeOf(mc, ProjMethodOfTag(file.tag), file.sizes);
}

// Writes the file's format, title and sizes into the shared state g, by the elected class.
// HeaderText[2] holds the first size, and HeaderText[3] the second for classes with two sizes.
void ApplyProblemFile(const ProblemFile &file, int electedClass) {
  g.NumDigitsN = file.digitsN;
  g.NumDigitsD = file.digitsD;
  g.NumDigitsNSaved = file.digitsN;
  g.NumDigitsDSaved = file.digitsD;
  g.NumFormatType = file.formatType;
  g.HeaderText[1] = file.title;
  const int a = file.sizes.size() > 0 ? file.sizes[0] : 0;
  const int b = file.sizes.size() > 1 ? file.sizes[1] : 0;
  g.HeaderText[2] = SizeText(a);
  switch (electedClass) {
  case ModelClassCode::MatrixInversion:
  case ModelClassCode::LinearEquations:
    g.NVars = static_cast<int16>(a);
    g.MRows = g.NVars;
    ReDimProblemArrays(ArrayKind::Common);
    break;
  case ModelClassCode::LinearProgramming:
  case ModelClassCode::IntegerProgramming:
    g.NVars = static_cast<int16>(a);
    g.MRows = static_cast<int16>(b);
    g.HeaderText[3] = SizeText(b);
    g.SenseText = file.sense;
    break;
  case ModelClassCode::Transportation:
    g.TransSources = static_cast<int16>(a);
    g.TransDests = static_cast<int16>(b);
    g.HeaderText[3] = SizeText(b);
    break;
  case ModelClassCode::Queueing:
    g.NScen = static_cast<int16>(a);
    // The queue table is resized to one row per scenario with 5 columns.
    g.QueueData.ReDim(g.NScen, 5);
    break;
  case ModelClassCode::Networks:
    g.NodeCount = static_cast<int16>(a);
    g.SymmetricNet = file.symmetric;
    break;
  case ModelClassCode::ProjectPlanning:
    g.NodeCount = static_cast<int16>(a);
    break;
  case ModelClassCode::Games:
    g.GameRows = static_cast<int16>(a);
    g.GameCols = static_cast<int16>(b);
    g.HeaderText[3] = SizeText(b);
    break;
  default:
    break;
  }
}

void FillGridFromFile(GridStore &grid, const ProblemFile &file, int electedClass) {
  // Only the overlap of the two shapes is copied, so any extra rows of a larger grid keep their
  // text unless set below.
  const int lastRow = std::min(grid.Rows(), file.rows) - 1;
  const int lastCol = std::min(grid.Cols(), file.cols) - 1;
  for (int r = 1; r <= lastRow; ++r)
    for (int c = 1; c <= lastCol; ++c)
      grid.SetTextMatrix(r, c, file.Cell(r, c));
  if (electedClass == ModelClassCode::LinearProgramming || electedClass == ModelClassCode::IntegerProgramming) {
    grid.SetTextMatrix(2, 0, file.sense);
    // Trace: a 9 × 5 linear program file in a 10 × 5 integer grid copies rows 1 to 8. Row 9 then
    // gets "y" in columns 1 and 2 and is emptied in columns 3 and 4.
    if (electedClass == ModelClassCode::IntegerProgramming && file.tag == 3000) {
      // A linear program opened as an integer program: every variable integer.
      const int r = grid.Rows() - 1;
      for (int c = 1; c <= grid.Cols() - 3; ++c)
        grid.SetTextMatrix(r, c, "y");
      grid.SetTextMatrix(r, grid.Cols() - 2, "");
      grid.SetTextMatrix(r, grid.Cols() - 1, "");
    }
  }
  if (electedClass == ModelClassCode::Transportation) {
    // These two transportation cells are left empty, whatever the file held there.
    grid.SetTextMatrix(grid.Rows() - 1, 1, "");
    grid.SetTextMatrix(grid.Rows() - 1, grid.Cols() - 1, "");
  }
}

// ParseProblemFile returns this message with the Mismatch status, and the user answers yes or no.
InputMessage OpenMismatchQuestion() {
  InputMessage m;
  m.text = "Target file does not match format of elected QUON module.  Retry?";
  m.title = "Open FileSave As Warning";
  m.style = msg::YesNo | msg::Exclamation;
  return m;
}

InputMessage SaveNameRetryQuestion() {
  InputMessage m;
  m.text = "You have not specified a SAVE file name.  Retry?";
  m.title = "Save As";
  m.style = msg::YesNo | msg::Exclamation;
  return m;
}

std::string OpenedCaption(const std::string &fileName) {
  return "QUON  " + fileName;
}

} // namespace quon
