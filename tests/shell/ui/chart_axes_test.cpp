// Every chart (LP graph, game graph, bar chart) on the screens of both sizes and on paper, with
// numbers from units to 1e61, negative ones, in the default and the widest formats: each
// axis's numbers at their ticks as the recorded drawing shows them, every text clear of every
// line and of the others, each printout read whole by a PDF reader. With QUON_CHART_SHOTS
// naming a folder, each screen is saved there as shown.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

#include "games/game_graph.h"
#include "games/game_lp.h"
#include "input/problem_file.h"
#include "linear/lp_fixture.h"
#include "linear/lp_graph.h"
#include "linear/ui/scr_lp_graf.h"
#include "platform/printer_access.h"
#include "platform/ui/printer.h"
#include "platform/ui/retained_surface.h"
#include "platform/values.h"
#include "project/bar_chart.h"
#include "project/project_fixture.h"
#include "project/ui/project_output.h"
#include "shell/helpers.h"
#include "shell/print_helpers.h"
#include "shell/ui/model_roads.h"
#include "shell/ui/scr3.h"
#include "shell/ui/scr4.h"
#include "shell/ui/scr5.h"
#include "support/chart_check.h"
#include "support/screen_fixture.h"

namespace quon::testing {
namespace {

// A user scale and the twips it spans.
struct Frame {
  double left, top, width, height, wTwips, hTwips;
  double X(double x) const { return (x - left) / width * wTwips; }
  double Y(double y) const { return (y - top) / height * hTwips; }
};
using Axes = std::function<std::vector<test::AxisTicks>(const Frame &)>;
// The names a chart must show, each near one of its marks.
using Named = std::function<std::vector<test::ChartMark>(const Frame &)>;

// The program's printer writing PDF files into a folder of the test's, keeping the last page's
// operations and the last user scale.
class PdfPages : public SystemPrinter {
public:
  PdfPages() : SystemPrinter(PrintTarget::PdfFile) {
    SetPdfFolder(dir_.path().toStdString());
    SetProgressDelay(1 << 30);
  }
  void ScaleSet(double left, double top, double width, double height) override {
    frame = {left, top, width, height, ScaleWidthTwips(), ScaleHeightTwips()};
    SystemPrinter::ScaleSet(left, top, width, height);
  }
  std::vector<DrawOp> page;
  Frame frame{};

protected:
  void Emit(const DrawOp &op) override {
    if (op.kind == DrawKind::NewPage || (ended_ && op.kind != DrawKind::EndDoc)) page.clear();
    ended_ = op.kind == DrawKind::EndDoc;
    if (op.kind != DrawKind::NewPage && !ended_) page.push_back(op);
    SystemPrinter::Emit(op);
  }

private:
  QTemporaryDir dir_;
  bool ended_ = false;
};

class ChartAxesTest : public ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    RegisterAllModelRoads();
    SetLPGraphFrameDelay(0);
  }
  void TearDown() override {
    SetLPGraphFrameDelay(0.4);
    SetLogicalScreen(15360, 11520);
    ScreenTest::TearDown();
  }
  static void Screen(int w) {
    Forms::Clear();
    SetLogicalScreen(w, w * 3 / 4);
    InitGlobals(w, w * 3 / 4);
  }
  // The output-format screen's "Done": with `mode` 0 its default format kept, 1 a fixed format of
  // `n` and `d` digits, 2 a scientific one.
  static void ChooseFormat(int mode, const char *n = "15", const char *d = "15") {
    if (mode > 0) {
      (mode == 2 ? scr4().exponentialOption : scr4().decimalOption).PerformClick();
      scr4().nbrNsText.SetText(n);
      scr4().nbrDsText.SetText(d);
    }
    scr4().cmdDone_Click();
    Forms::DoEvents();
  }
  // A problem file of tests/data read as File/Open reads it for the model class.
  static ProblemFile ReadCase(const std::string &name, int modelClass) {
    // A project's file is the critical path method's.
    const OpenResult r = ReadProblemFile(std::string(QUON_TEST_DATA) + "/" + name, modelClass, 0, modelClass == 8);
    EXPECT_EQ(r.status, OpenStatus::Loaded) << name << ": " << r.reason;
    return r.file;
  }
  // The chart as the screen shows it (saved where QUON_CHART_SHOTS asks), then on paper: every
  // axis, every text clear, every name of `named` near one of its marks, and the files read whole
  // with the words given and each of `whole` word for word. The ticks are placed by the scale
  // each surface drew in. Returns the printed page's operations.
  static std::vector<DrawOp> Check(const std::string &where, const Axes &axes, const std::string &word,
                                   const Named &named = nullptr, const std::vector<std::string> &whole = {}) {
    Forms::DoEvents();
    ScrLPGraf &s = scrLPGraf();
    // The solution's labels one under another in their frame, each as tall as its caption laid out.
    for (int foot = 0; const Label *l : {&s.Label5, &s.Label6, &s.Label7}) {
      const auto *q = qobject_cast<const QLabel *>(l->Widget());
      EXPECT_TRUE(!s.Frame4.Visible() || (q->heightForWidth(q->width()) <= q->height() && l->Top() >= foot &&
                                          l->Top() + l->Height() <= s.Frame4.Height()))
          << where << ": " << l->Caption();
      foot = l->Top() + l->Height();
    }
    if (const char *dir = std::getenv("QUON_CHART_SHOTS"))
      s.ClientWidget()->window()->grab().toImage().save(QString::fromStdString(std::string(dir) + "/" + where + ".png"));
    const RetainedSurface &pic = s.picLPgraph.Drawing();
    const Frame screen{pic.ScaleLeft(),       pic.ScaleTop(),       pic.ScaleWidth(),
                       pic.ScaleHeight(),     pic.ScaleWidthTwips(), pic.ScaleHeightTwips()};
    PdfPages paper;
    SetPrinterForTesting(&paper);
    s.cmdPrintGraph.PerformClick();
    SetPrinterForTesting(nullptr);
    for (const auto &[ops, frame, tpp] :
         {std::tuple{pic.Ops(), screen, kScreenTwipsPerPixel}, std::tuple{paper.page, paper.frame, kPrinterTwipsPerPixel}}) {
      for (const test::AxisTicks &axis : axes(frame))
        test::ExpectAxisAtTicks(ops, axis, tpp, where + (tpp == kScreenTwipsPerPixel ? " screen" : " paper"));
      // Whole on the picture (the page).
      for (const DrawOp &t : ops)
        EXPECT_TRUE(t.kind != DrawKind::Text || (std::min(t.x1, t.y1) > -1 && t.x2 < frame.wTwips + 1 && t.y2 < frame.hTwips + 1))
            << where << ": \"" << t.text << "\" cut";
      const std::vector<test::ChartMark> near = named ? named(frame) : std::vector<test::ChartMark>{};
      std::vector<std::string> names;
      for (const test::ChartMark &m : near)
        if (names.empty() || names.back() != m.text) names.push_back(m.text);
      test::ExpectChartReadable(ops, names, tpp, where, " more: see A's expected payoffs", {}, near);
    }
    EXPECT_FALSE(paper.Deliveries().empty()) << where;
    std::stringstream text;
    for (const PrintDelivery &pdf : paper.Deliveries()) {
      const std::string out = pdf.where + ".txt";
      // A reader complains on its error stream, which goes into the text read.
      EXPECT_EQ(std::system(("pdftotext '" + pdf.where + "' - >'" + out + "' 2>&1").c_str()), 0) << where;
      text << std::ifstream(out).rdbuf();
    }
    EXPECT_EQ(text.str().find("Error"), std::string::npos) << where;
    EXPECT_NE(text.str().find(word), std::string::npos) << where;
    // Each of `whole` reads back word for word, a word broken over lines joined at its marks.
    const auto words = [](const std::string &t) {
      std::istringstream in(t);
      std::string out;
      for (std::string w; in >> w;)
        if (out.ends_with(kNumberBreak) && w.starts_with(kNumberBreak))
          out.resize(out.size() - 3), out += w.substr(3);
        else
          out += " " + w;
      return out + " ";
    };
    const std::string read = words(text.str());
    for (const std::string &line : whole)
      EXPECT_NE(read.find(words(line)), std::string::npos) << where << ": not read whole: " << line;
    return paper.page;
  }
};

TEST_F(ChartAxesTest, LPGraph) {
  const LP small{.c = {3, 2}, .a = {{2, 1}, {1, 3}, {1, 0}}, .rel = {"<=", "<=", "<="}, .b = {8, 9, 3.5}};
  const LP large{.c = {1, 1}, .a = {{1, 2}, {3, 1}}, .rel = {"<=", "<="}, .b = {2000, 2400}};
  for (int which = 0; which < 4; ++which)
    for (const int w : {12000, 15360})
      for (const int mode : {0, 1, 2}) {
        Screen(w);
        if (which == 1)
          ASSERT_TRUE(BuildFromFile(std::string(QUON_TEST_DATA) + "/lp-graph-100-rows.txt"));
        else
          Build(which == 0 ? small : which == 2 ? large : DoorsAndWindows());
        InitGlobals(w, w * 3 / 4);
        g.SenseText = "Maximize";
        scr3().mnuGraph_Click();
        ChooseFormat(mode);
        scrLPGraf().List1.PerformChoose(scrLPGraf().List1.ListCount() - 1);
        // Every value (every second one beyond 1000) on both axes, the y values left of theirs.
        const Axes axes = [](const Frame &f) {
          test::AxisTicks x{false, {}, f.Y(0), 1, ""}, y{true, {}, f.X(0), -1, Str(g.GraphXMin)};
          for (int v = g.GraphXMin, tick = 0; v <= g.GraphXMax; v += g.GraphStep)
            if (g.GraphXMax <= 1000 || ++tick % 2 == 0) {
              x.ticks.push_back({Str(v), f.X(v)});
              y.ticks.push_back({Str(v), f.Y(v)});
            }
          return std::vector<test::AxisTicks>{x, y};
        };
        Check("lp" + std::to_string(which) + "-" + std::to_string(w) + (mode == 1 ? "-widest" : mode == 2 ? "-sci" : ""),
              axes, "GRAPHICAL SOLUTION");
      }
}

// Payoffs of a unit, a million, 1e30 and 1e60 (2 x 3, the last in a format of 5 and 2 digits),
// and the games of the files: value axes ending at 24 and -10, payoffs of 1e60, ten strategies
// near 1e61, and a hundred strategies for B.
TEST_F(ChartAxesTest, GameGraph) {
  std::vector<std::vector<std::vector<double>>> games;
  for (const double scale : {1.0, 1e6, 1e30, 1e60})
    games.push_back({{scale, -scale, 0.3 * scale}, {-2 * scale, scale, -0.1 * scale}});
  const std::vector<std::string> files{"game-2x3-axis-ends.txt", "game-payoffs-1e60.txt",
                                       "game-2x10-payoffs-1e61.txt", "game-2x100.txt"};
  for (std::size_t which = 0; which < games.size() + files.size(); ++which)
    for (const int w : {12000, 15360})
      for (const int mode : {0, 1, 2}) {
        g = Mod1{};
        Screen(w);
        g.ModelClass = 9;
        GridStore grid;
        if (which < games.size()) {
          const auto &game = games[which];
          grid = test::MakeGrid(3, static_cast<int>(game[0].size()) + 1);
          for (int i = 0; i < 2; ++i) {
            std::vector<std::string> row;
            for (const double v : game[static_cast<std::size_t>(i)])
              row.push_back(NumText(v));
            test::SetRow(grid, i + 1, row);
          }
        } else {
          const ProblemFile file = ReadCase(files[which - games.size()], 9);
          ApplyProblemFile(file, 9);
          const GridShape shape = ShapeForElected(file, 9);
          grid.SetRows(shape.rows);
          grid.SetCols(shape.cols);
          FillGridFromFile(grid, file, 9);
        }
        BuildGameLP(grid);
        scr3().mnuGraphZeroGame.PerformClick();
        ChooseFormat(mode, which == 3 ? "5" : "15", which == 3 ? "2" : "15");
        const GameGraphScale sc = CurrentGameScale();
        // The values beside both value axes, the probabilities under the x axis.
        const Axes axes = [&](const Frame &f) {
          test::AxisTicks left{true, {}, f.X(0), -1, ""}, right{true, {}, f.X(4), 1, ""}, t{false, {}, f.Y(0), 1, ""};
          for (double k = 0, marks = std::floor((sc.yMax - sc.yMin) / sc.step + 1e-9); k <= marks; ++k) {
            const double y = k == marks ? sc.yMax : (std::round(sc.yMin / sc.step) + k) * sc.step;
            left.ticks.push_back({Str(y), f.Y(y)});
            right.ticks.push_back({Str(y), f.Y(y)});
          }
          for (int k = 0; k <= sc.xMax - 2; ++k)
            t.ticks.push_back({Str(k / 4.0), f.X(k)});
          return std::vector<test::AxisTicks>{left, right, t};
        };
        // Each line named level with one of its ends or beside the line, or listed; only the
        // hundred lines may leave names to a note.
        const TwoRowGame game = CurrentTwoRowGame();
        const Named named = [&](const Frame &f) {
          std::vector<test::ChartMark> near;
          for (std::size_t j = 0; j < game.a1.size(); ++j) {
            const std::string name = "B" + std::to_string(j + 1);
            const double start = f.Y(game.a2[j]), end = f.Y(game.a1[j]);
            near.insert(near.end(), {{name, f.X(0), start, 0, start}, {name, f.X(4), end, f.wTwips, end},
                                     {name, f.X(0), start, f.X(4), end}});
          }
          return near;
        };
        const std::string where =
            "game" + std::to_string(which) + "-" + std::to_string(w) + (mode == 1 ? "-widest" : mode == 2 ? "-sci" : "");
        // The page lists each line's payoffs, every number whole however wide.
        std::vector<std::string> payoffs;
        for (std::size_t j = 0; j < game.a1.size(); ++j)
          payoffs.push_back("Strategy B" + std::to_string(j + 1) + ":  " + Format(game.a2[j], NumberFormatString()) +
                            " + " + Format(game.a1[j] - game.a2[j], NumberFormatString()) + "x");
        const std::vector<DrawOp> page = Check(where, axes, "Strategy B1:", named, payoffs);
        if (game.a1.size() <= 10) {
          for (const std::vector<DrawOp> &ops : {scrLPGraf().picLPgraph.Drawing().Ops(), page})
            for (const DrawOp &op : ops) {
              EXPECT_EQ(op.text.find(" more: "), std::string::npos) << where << ": " << op.text;
            }
        }
      }
}

// Durations of units to 1e60, which the chart draws in larger units, and a hundred activities
// in a scientific format of 15 and 15 digits.
TEST_F(ChartAxesTest, BarChart) {
  for (const std::string scale : {"", "e6", "e30", "e60", "file"})
    for (const int w : {12000, 15360})
      for (const bool scientific : {false, true}) {
      if (scale == "file" && scientific) continue;
      std::vector<test::ActivityRow> rows;
      ProblemFile file;
      if (scale == "file") {
        file = ReadCase("cpm-100-scientific.txt", 8);
        for (int r = 1; r < file.rows && !file.Cell(r, 1).empty(); ++r)
          rows.push_back({file.Cell(r, 1), file.Cell(r, 2), file.Cell(r, 3), file.Cell(r, 4)});
      } else {
        rows.push_back({"1", "13", "L", "9" + scale});
        for (int i = 1; i <= 12; ++i)
          rows.push_back({std::to_string(i), std::to_string(i + 1), "A" + std::to_string(i), std::to_string(1 + i % 4) + scale});
      }
      SetLogicalScreen(w, w * 3 / 4);
      test::LoadProject(1, rows);
      if (scale == "file") {
        g.NumDigitsN = file.digitsN;
        g.NumDigitsD = file.digitsD;
        g.NumFormatType = file.formatType;
      }
      Screen(w);
      if (scientific) {
        // The widest scientific format.
        g.NumFormatType = 2;
        g.NumDigitsN = g.NumDigitsD = 15;
      }
      g.ModelClass = 8;
      g.GridRows = static_cast<int16>(rows.size() + 1);
      g.GridCols = 5;
      scr5().Show();
      InitProjectOutputScreen();
      scr5().Combo1.PerformChoose(0);
      const double u = BarChartTimeUnit();
      const Axes axes = [u](const Frame &f) {
        test::AxisTicks time{false, {}, f.Y(0), 1, ""};
        for (int t = 0; t <= g.GraphXMax; t += g.GraphStep)
          time.ticks.push_back({Str(u * t), f.X(u * t)});
        return std::vector<test::AxisTicks>{time};
      };
      const std::string where = "bar" + scale + "-" + std::to_string(w) + (scientific ? "-sci" : "");
      Check(where, axes, "CPM BAR CHART");
      // Each activity at a height of its own.
      std::set<long> heights;
      for (const DrawOp &op : scrLPGraf().picLPgraph.Drawing().Ops())
        if (op.kind == DrawKind::Line && op.y1 == op.y2) heights.insert(std::lround(op.y1));
      EXPECT_GT(heights.size(), rows.size()) << where;
    }
}

} // namespace
} // namespace quon::testing
