// Every chart (the LP graph, the game graph, the bar chart) on the screens of both sizes and on
// paper, with numbers from units to 1e60 and in the widest format: each axis's numbers at their
// ticks, every text clear of every line and of the others, each printout a file a PDF reader
// reads whole. With QUON_CHART_SHOTS naming a folder, each screen is saved there as shown.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "games/game_graph.h"
#include "games/game_lp.h"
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

// The program's printer writing PDF files into a folder of the test's; keeps the operations of
// the last page and the last user scale set.
class PdfPages : public SystemPrinter {
public:
  PdfPages() : SystemPrinter(PrintTarget::PdfFile) {
    if (std::getenv("QUON_KEEP_PDF")) dir_.setAutoRemove(false);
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
    if (op.kind != DrawKind::NewPage && op.kind != DrawKind::EndDoc) page.push_back(op);
    SystemPrinter::Emit(op);
  }

private:
  QTemporaryDir dir_;
  bool ended_ = false;
};

// Each file written reads whole, with the words given on its pages.
void ExpectReadable(const PdfPages &paper, const std::vector<std::string> &words, const std::string &where) {
  ASSERT_FALSE(paper.Deliveries().empty()) << where;
  std::string all;
  for (const PrintDelivery &pdf : paper.Deliveries()) {
    const std::string out = pdf.where + ".txt", err = pdf.where + ".err";
    EXPECT_EQ(std::system(("pdftotext '" + pdf.where + "' '" + out + "' 2>'" + err + "'").c_str()), 0)
        << where << ": pdftotext (poppler-utils) cannot read " << pdf.where;
    std::stringstream text, complaints;
    text << std::ifstream(out).rdbuf();
    complaints << std::ifstream(err).rdbuf();
    EXPECT_EQ(complaints.str(), "") << where << ": " << pdf.where;
    all += text.str();
  }
  for (const std::string &w : words)
    EXPECT_NE(all.find(w), std::string::npos) << where << ": \"" << w << "\" not on paper";
}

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
  // The screen painted, and saved where QUON_CHART_SHOTS asks.
  static void Shot(const std::string &name) {
    Forms::DoEvents();
    const char *dir = std::getenv("QUON_CHART_SHOTS");
    if (dir == nullptr) return;
    scrLPGraf().ClientWidget()->window()->grab().toImage().save(QString::fromStdString(std::string(dir) + "/" + name));
  }
  // The picture's operations and its frame.
  static const std::vector<DrawOp> &Picture() { return scrLPGraf().picLPgraph.Drawing().Ops(); }
  static Frame PictureFrame(double left, double top, double width, double height) {
    const RetainedSurface &p = scrLPGraf().picLPgraph.Drawing();
    return {left, top, width, height, p.ScaleWidthTwips(), p.ScaleHeightTwips()};
  }
  // Prints the graph screen's chart; the paper's last page and the words the files must show.
  static void Print(PdfPages &paper) {
    SetPrinterForTesting(&paper);
    scrLPGraf().cmdPrintGraph.PerformClick();
    SetPrinterForTesting(nullptr);
  }
  // Every axis and the whole chart.
  static void Check(const std::vector<DrawOp> &ops, const std::vector<test::AxisTicks> &axes, double tpp,
                    const std::string &where) {
    for (const test::AxisTicks &axis : axes)
      test::ExpectAxisAtTicks(ops, axis, where);
    test::ExpectChartReadable(ops, {}, tpp, where);
  }
};

// The LP graph's x and y values, every one (every second one beyond 1000).
std::vector<test::AxisTicks> LPAxes(const Frame &f) {
  test::AxisTicks x{false, {}}, y{true, {}};
  int tick = 0;
  for (int v = g.GraphXMin; v <= g.GraphXMax; v += g.GraphStep) {
    if (g.GraphXMax > 1000 && ++tick % 2 == 1) continue;
    x.ticks.push_back({Str(v), f.X(v)});
    y.ticks.push_back({Str(v), f.Y(v)});
  }
  x.at = f.Y(0);
  y.at = f.X(0);
  y.before = f.X(0);
  return {x, y};
}

TEST_F(ChartAxesTest, LPGraph) {
  LP small{.c = {3, 2}, .a = {{2, 1}, {1, 3}, {1, 0}}, .rel = {"<=", "<=", "<="}, .b = {8, 9, 3.5}};
  LP large{.c = {1, 1}, .a = {{1, 2}, {3, 1}}, .rel = {"<=", "<="}, .b = {2000, 2400}};
  for (int which = 0; which < 3; ++which)
    for (const int w : {12000, 15360}) {
      const std::string where = "LP " + std::to_string(which) + " at " + std::to_string(w);
      Forms::Clear();
      SetLogicalScreen(w, w * 3 / 4);
      if (which == 1)
        ASSERT_TRUE(BuildFromFile(std::string(QUON_TEST_DATA) + "/lp-graph-100-rows.txt"));
      else
        Build(which == 0 ? small : large);
      InitGlobals(w, w * 3 / 4);
      g.HeaderText[1] = "Graph";
      g.SenseText = "Maximize";
      scr3().mnuGraph_Click();
      scr4().decimalOption.PerformClick();
      scr4().nbrNsText.SetText("15");
      scr4().nbrDsText.SetText("15");
      scr4().cmdDone_Click();
      Forms::DoEvents();
      ScrLPGraf &s = scrLPGraf();
      s.List1.PerformChoose(s.List1.ListCount() - 1);
      Shot("lp" + std::to_string(which) + "-" + std::to_string(w) + ".png");
      const Frame f = PictureFrame(g.GraphXMin, g.GraphYMax, g.GraphXMax - g.GraphXMin, g.GraphYMin - g.GraphYMax);
      Check(Picture(), LPAxes(f), kScreenTwipsPerPixel, where);
      PdfPages paper;
      Print(paper);
      Check(paper.page, LPAxes(paper.frame), kPrinterTwipsPerPixel, where + " on paper");
      ExpectReadable(paper, {"GRAPHICAL SOLUTION"}, where);
    }
}

// Payoffs of a unit, a million, 1e30 and 1e60 (2 x 3, the last in a format of 5 and 2 digits),
// ten strategies near 1e61, and a hundred strategies for B.
TEST_F(ChartAxesTest, GameGraph) {
  std::vector<std::vector<std::vector<double>>> games;
  for (const double scale : {1.0, 1e6, 1e30, 1e60})
    games.push_back({{scale, -scale, 0.3 * scale}, {-2 * scale, scale, -0.1 * scale}});
  games.push_back({{4.4e61, -2e61, -5.4e61, -5.5e61, -8e61, -7.7e61, -1.2e61, -2.9e61, 6.2e61, 1.7e61},
                   {1.4e61, 5.6e61, 7e60, 3.3e61, -4.2e61, 2.9e61, 4.5e61, -5.2e61, -2.6e61, -3.6e61}});
  games.push_back({{}, {}});
  for (int j = 1; j <= 100; ++j) {
    games.back()[0].push_back((7 + j * 13) % 23 - 11);
    games.back()[1].push_back((14 + j * 13) % 23 - 11);
  }
  for (std::size_t which = 0; which < games.size(); ++which)
    for (const int w : {12000, 15360}) {
      const std::string where = "game " + std::to_string(which) + " at " + std::to_string(w);
      Forms::Clear();
      g = Mod1{};
      SetLogicalScreen(w, w * 3 / 4);
      InitGlobals(w, w * 3 / 4);
      g.ModelClass = 9;
      g.HeaderText[1] = "Game";
      const auto &a = games[which];
      GridStore grid = test::MakeGrid(3, static_cast<int>(a[0].size()) + 1);
      for (int i = 0; i < 2; ++i) {
        std::vector<std::string> row;
        for (const double v : a[static_cast<std::size_t>(i)])
          row.push_back(NumText(v));
        test::SetRow(grid, i + 1, row);
      }
      BuildGameLP(grid);
      scr3().mnuGraphZeroGame.PerformClick();
      scr4().decimalOption.PerformClick();
      scr4().nbrNsText.SetText(which == 3 ? "5" : "15");
      scr4().nbrDsText.SetText(which == 3 ? "2" : "15");
      scr4().cmdDone_Click();
      Forms::DoEvents();
      Shot("game" + std::to_string(which) + "-" + std::to_string(w) + ".png");
      const GameGraphScale sc = CurrentGameScale();
      const auto axes = [&](const Frame &f) {
        test::AxisTicks left{true, {}}, right{true, {}}, t{false, {}};
        for (double k = 0, marks = std::floor((sc.yMax - sc.yMin) / sc.step + 1e-9); k <= marks; ++k) {
          const double y = k == marks ? sc.yMax : (std::round(sc.yMin / sc.step) + k) * sc.step;
          left.ticks.push_back({Str(y), f.Y(y)});
          right.ticks.push_back({Str(y), f.Y(y)});
        }
        left.before = f.X(0);
        right.after = f.X(4);
        left.at = f.X(0);
        right.at = f.X(4);
        t.at = f.Y(0);
        t.after = f.X(0);
        t.before = f.X(4);
        for (int k = 0; k <= sc.xMax - 2; ++k)
          t.ticks.push_back({Str(k / 4.0), f.X(k)});
        return std::vector<test::AxisTicks>{left, right, t};
      };
      Check(Picture(), axes(PictureFrame(sc.xMin, sc.yMax, sc.xMax - sc.xMin, sc.yMin - sc.yMax)), kScreenTwipsPerPixel,
            where);
      PdfPages paper;
      Print(paper);
      Check(paper.page, axes(paper.frame), kPrinterTwipsPerPixel, where + " on paper");
      ExpectReadable(paper, {"Strategy B1:", "GRAPHICAL SOLUTION"}, where);
    }
}

// Durations of units to 1e60, as the chart draws them in larger units.
TEST_F(ChartAxesTest, BarChart) {
  for (const std::string scale : {"", "e6", "e30", "e60"})
    for (const int w : {12000, 15360}) {
      const std::string where = "bar chart " + scale + " at " + std::to_string(w);
      Forms::Clear();
      SetLogicalScreen(w, w * 3 / 4);
      std::vector<test::ActivityRow> rows;
      for (int i = 1; i <= 12; ++i)
        rows.push_back({std::to_string(i), std::to_string(i + 1), "A" + std::to_string(i), std::to_string(1 + i % 4) + scale});
      rows.push_back({"1", "13", "L", "9" + scale});
      test::LoadProject(1, rows);
      InitGlobals(w, w * 3 / 4);
      g.ModelClass = 8;
      g.HeaderText[1] = "Chart";
      g.GridRows = static_cast<int16>(rows.size() + 1);
      g.GridCols = 5;
      scr5().Show();
      InitProjectOutputScreen();
      scr5().Combo1.PerformChoose(0);
      Shot("bar" + scale + "-" + std::to_string(w) + ".png");
      const double u = BarChartTimeUnit();
      const auto axes = [&](const Frame &f) {
        test::AxisTicks time{false, {}};
        for (int t = 0; t <= g.GraphXMax; t += g.GraphStep)
          time.ticks.push_back({Str(u * t), f.X(u * t)});
        return std::vector<test::AxisTicks>{time};
      };
      Check(Picture(), axes(PictureFrame(u * g.GraphXMin, u * g.GraphYMax, u * (g.GraphXMax - g.GraphXMin),
                                         u * (g.GraphYMin - g.GraphYMax))),
            kScreenTwipsPerPixel, where);
      // Each activity at a height of its own.
      std::set<long> heights;
      for (const DrawOp &op : Picture())
        if (op.kind == DrawKind::Line && op.y1 == op.y2) heights.insert(std::lround(op.y1));
      EXPECT_GT(heights.size(), rows.size()) << where;
      PdfPages paper;
      Print(paper);
      Check(paper.page, axes(paper.frame), kPrinterTwipsPerPixel, where + " on paper");
      ExpectReadable(paper, {"CPM BAR CHART"}, where);
    }
}

} // namespace
} // namespace quon::testing
