#include "linear/lp_summary_values.h"
#include "linear/lp_graph.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/surface_core.h"
#include "platform/values.h"
#include "shell/helpers.h"
#include "shell/print_helpers.h"

namespace quon {

namespace {

GraphLine TabLine(int k) {
  const int r = k + 2;
  return {g.Tab(r, 1), g.Tab(r, 2), g.Tab(r, g.NColsPlus1)};
}

// Which items 0..MRows are graphed: an item is when any entry of GraphDrawn holds its number.
std::vector<bool> GraphedItems() {
  std::vector<bool> graphed(static_cast<std::size_t>(g.MRows) + 1, false);
  for (int i = 0; i <= g.MRows; ++i) {
    const int k = g.GraphDrawn(i);
    if (k >= 0 && k <= g.MRows) graphed[static_cast<std::size_t>(k)] = true;
  }
  return graphed;
}

// The graphed constraints as the user typed them: a row typed with a negative right-hand side
// is kept negated in the standard form, so its relation only fits the typed row.
std::vector<TypedRow> GraphedTypedRows(const std::vector<bool> &graphed) {
  std::vector<TypedRow> rows;
  for (int i = 1; i <= g.MRows; ++i) {
    if (!graphed[static_cast<std::size_t>(i)]) continue;
    const std::string rel = g.ConstrType(i).str();
    rows.push_back({g.LPData(i + 2, 1), g.LPData(i + 2, 2), g.LPData(i + 2, g.RHSInCol), rel.empty() ? ' ' : rel[0]});
  }
  return rows;
}

void Dot(Surface &s, double x, double y) { s.Point(x, y, s.ForeColor()); }

std::string F(double v) { return Format(v, NumberFormatString()); }

std::string RelationText(int i) {
  const std::string t = g.ConstrType(i).str();
  if (t == "<") return "<=";
  if (t == ">") return ">=";
  return t;
}

} // namespace

GraphFrame CurrentGraphFrame() {
  return {g.GraphXMin, g.GraphXMax, g.GraphYMin, g.GraphYMax, g.GraphStep};
}

void SetGraphFrame(const GraphFrame &f) {
  g.GraphXMin = f.xMin;
  g.GraphXMax = f.xMax;
  g.GraphYMin = f.yMin;
  g.GraphYMax = f.yMax;
  g.GraphStep = f.step;
}

namespace {

// The twips a number stands off its axis and tick dot: beyond the optimum's dot, which may
// stand on an axis.
double AxisClear(bool onPaper) { return onPaper ? 0.5 * 40 * kPrinterTwipsPerPixel + 6 : 9.5 * kScreenTwipsPerPixel; }

// The user scale last put on the screen's picture: the frame and the room it spares.
LPGraphArea &LastScreenArea() {
  static LPGraphArea area{1, -1, {0, 0, 1, 1}};
  return area;
}

} // namespace

void ApplyGraphScale(Surface &picture) {
  // The numbers at the ends stand at their ticks as every other does: the last x value from
  // its tick on, the lowest y value hanging from its tick, the y values left of their axis
  // (outside the first quadrant, where the region is) however narrow a step. The picture
  // spares their room past the right end, below the foot and, where a step is narrower than
  // the widest y value, left of the frame; as much across as down, so that the frame stays
  // square.
  picture.ScaleReset();
  picture.SetFontBold(true);
  const double px = kScreenTwipsPerPixel;
  const double right = picture.TextWidth(Str(g.GraphXMax)) + 3 * px;
  const double foot = picture.TextHeight("0") + px;
  double widest = 0;
  for (int y = g.GraphYMin; g.GraphStep > 0 && y <= g.GraphYMax; y += g.GraphStep)
    widest = std::max(widest, picture.TextWidth(Trim(Str(y))));
  const double beside = widest + AxisClear(false) + px;
  const double w = picture.ScaleWidthTwips(), h = picture.ScaleHeightTwips();
  const double range = static_cast<double>(g.GraphXMax) - g.GraphXMin;
  const double step = g.GraphStep > 0 ? g.GraphStep : 1;
  // The room left of the frame shrinks the step it makes up for: a step of
  // (side - spare) / range * step twips holds the widest beside the axis.
  const double side = std::min(w, h);
  double left = std::max(0.0, beside - step * (side - foot) / range);
  if (left + right > foot) left = std::max(0.0, (beside - step * (side - right) / range) / (1 - step / range));
  const double across = std::max(left + right, foot);
  const auto [x0, width] = ChartRoom::Spared(g.GraphXMin, g.GraphXMax, w, left, across - left);
  const auto [y0, height] = ChartRoom::Spared(g.GraphYMax, g.GraphYMin, h, 0, across);
  // Labels keep to the frame and the room left of it.
  LastScreenArea() = {width, height, {x0, static_cast<double>(g.GraphYMin), static_cast<double>(g.GraphXMax),
                                      static_cast<double>(g.GraphYMax)}};
  picture.ScaleSet(x0, y0, width, height);
}

void SetLPGraphScale(Surface &picture) {
  g.Tab(2, g.NColsPlus1) = OptimumObjective();
  std::vector<GraphLine> rows;
  for (int k = 1; k <= g.MRows; ++k)
    rows.push_back(TabLine(k));
  const std::optional<GraphFrame> f = LPGraphScale(rows, OptimumValue(1), OptimumValue(2));
  if (!f) {
    g.GraphXMax = kUnwieldyScale;
    return;
  }
  SetGraphFrame(*f);
  ApplyGraphScale(picture);
}

namespace {

// The picture's own area, which labels stay inside.
LPGraphArea ScreenArea() { return LastScreenArea(); }

ChartRoom RoomFor(const Surface &p, const LPGraphArea &a, bool onPaper) {
  const double tpp = onPaper ? kPrinterTwipsPerPixel : kScreenTwipsPerPixel;
  return ChartRoom(p, a.width, a.height, tpp, a.inside, onPaper ? 2 * tpp : tpp);
}

// The axes and their tick dots, kept in the room. The foreground stays as it was for the axes
// (blue after a reset, red after a drawing); the dots are blue on the screen.
void DrawAxisLines(Surface &p, ChartRoom &room, bool onPaper) {
  const Rgb axes = p.ForeColor();
  p.SetDrawWidth(1);
  room.Line(p, g.GraphXMin, 0, g.GraphXMax, 0, axes);
  room.Line(p, 0, g.GraphYMin, 0, g.GraphYMax, axes);
  if (!onPaper) p.SetForeColor(kBlue);
  p.SetDrawWidth(onPaper ? 20 : 2);
  const int step = g.GraphStep > 0 ? g.GraphStep : 1;
  for (int x = g.GraphXMin; x <= g.GraphXMax; x += step)
    room.Point(p, x, 0, p.ForeColor());
  for (int y = g.GraphYMin; y <= g.GraphYMax; y += step)
    room.Point(p, 0, y, p.ForeColor());
}

// Every tick's value (every second one's on axes beyond 1000, as they would run into each
// other), each at its tick, for a reader takes the scale from them: an x value under the axis
// from its tick on, a y value left of the axis with its top at its tick (clear of the first
// quadrant, where the region and the optimum are; right of the axis where the picture is too
// narrow there for them), each a gap off the axes and the dots. The screen's scale spares the
// room of the last x value, the lowest y value and the y values left of the axis. Where the
// lowest y value would not stand whole beside the x axis's first, that one, the same number
// (the frame is square), serves both. Lines drawn later break around them, and names find
// room beside them. The origin's 0 serves both axes.
void DrawAxisNumbers(Surface &p, ChartRoom &room, bool onPaper) {
  if (!onPaper) p.SetForeColor(kBlue);
  p.SetFontBold(true);
  const int step = g.GraphStep > 0 ? g.GraphStep : 1;
  const bool everySecond = g.GraphXMax > 1000;
  const double clear = AxisClear(onPaper);
  const double cx = clear * room.UnitX(), cy = clear * room.UnitY();
  // Along the x axis a number starts a pen's width or two after its tick: off the y axis.
  const double ax = 2 * (onPaper ? kPrinterTwipsPerPixel : kScreenTwipsPerPixel) * room.UnitX();
  const double h = p.TextHeight("0");
  int tick = 0;
  bool origin = false;
  for (int x = g.GraphXMin; x <= g.GraphXMax; x += step) {
    if (everySecond && ++tick % 2 == 1) continue;
    room.PrintFixed(p, x + ax, cy, Str(x));
    origin = origin || x == 0;
  }
  // The origin's 0 serves both axes.
  tick = 0;
  std::vector<int> ys;
  for (int y = g.GraphYMin; y <= g.GraphYMax; y += step)
    if (!(everySecond && ++tick % 2 == 1) && !(y == 0 && origin)) ys.push_back(y);
  // Left of the axis where the picture has room for them there, else right of it.
  // Beside the axis a value needs no blank for a sign.
  double widest = 0;
  for (const int y : ys)
    widest = std::max(widest, p.TextWidth(Trim(Str(y))));
  const bool left = -cx - widest >= room.InsideLeft();
  for (const int y : ys) {
    const std::string number = Trim(Str(y));
    const double x = left ? -cx - p.TextWidth(number) : cx, top = y;
    // The corner's value may be the x axis's, where both would not stand whole.
    if (y == g.GraphXMin && !everySecond && room.MeetsText({x, top, x + p.TextWidth(number), top + h})) continue;
    room.PrintFixed(p, x, top, number);
  }
  // The names: "x1" under the values near the axis's end, "x2" beside the top of its axis.
  const double w1 = p.TextWidth("x1"), w2 = p.TextWidth("x2");
  const double end = g.GraphXMax - cx - w1;
  std::vector<ChartRoom::Place> x1{{g.GraphXMax - 1.5 * step, 2 * cy + h}, {end, 2 * cy + h}, {end, cy}};
  for (int k = 0; k < 4; ++k)
    x1.push_back({end, -h - cy + k * -h});
  room.PrintAxisNumber(p, x1, "x1");
  const double top = g.GraphYMax - 0.5 * step;
  std::vector<ChartRoom::Place> x2{{-cx - w2, top}, {cx, top}};
  for (int k = 1; k < 4; ++k) {
    x2.push_back({-cx - w2, top + k * h});
    x2.push_back({cx, top + k * h});
  }
  room.PrintAxisNumber(p, x2, "x2");
}

} // namespace

void DrawLPAxes(Surface &p) {
  const LPGraphArea area = ScreenArea();
  ChartRoom room = RoomFor(p, area, false);
  DrawAxisLines(p, room, false);
  DrawAxisNumbers(p, room, false);
  p.SetForeColor(kRed);
}

void ShadeQuadrant(Surface &p) {
  p.SetForeColor(kGrey);
  p.SetDrawWidth(2);
  const float h = static_cast<float>(QuadrantDotSpacing(CurrentGraphFrame()));
  if (h > 0)
    for (float x = h; x <= g.GraphXMax; x += h)
      for (float y = h; y <= g.GraphYMax; y += h)
        Dot(p, x, y);
  p.SetForeColor(kBlue);
}

bool IsPointFeasible(double x1, double x2) {
  return PointFeasible(GraphedTypedRows(GraphedItems()), x1, x2);
}

void RecountGraphDrawn() {
  int16 n = 0;
  for (int i = 1; i <= g.MRows; ++i)
    if (g.GraphDrawn(i) > 0) ++n;
  g.GraphDrawnCount = n;
}

void DrawLPConstraint(int16 &first, int16 &last, Surface &t, bool onPaper, const LPGraphArea *paperArea) {
  if (first == 0 && g.LPResult != LPStatus::Optimal) first = 1;
  if (g.Tab(2, 1) == 0 && g.Tab(2, 2) == 0) first = 1;
  g.GraphDrawn(0) = 0;
  const std::vector<bool> graphed = GraphedItems();
  const GraphFrame frame = CurrentGraphFrame();
  auto isGraphed = [&](int k) { return k >= 0 && k <= g.MRows && graphed[static_cast<std::size_t>(k)]; };
  const LPGraphArea area = paperArea ? *paperArea : ScreenArea();
  const double tpp = onPaper ? kPrinterTwipsPerPixel : kScreenTwipsPerPixel;
  ChartRoom room = RoomFor(t, area, onPaper);

  // The axes; then every line graphed, kept before any text is placed, so that the axes'
  // values and the optimum's caption find places clear of them where there are any.
  DrawAxisLines(t, room, onPaper);
  struct Drawn {
    int k;
    GraphSegment seg;
  };
  std::vector<Drawn> drawn;
  for (int k = first; k <= last; ++k) {
    if (!isGraphed(k)) continue;
    if (const auto seg = ClipGraphLine(TabLine(k), frame)) {
      drawn.push_back({k, *seg});
      room.KeepLine(seg->from.x, seg->from.y, seg->to.x, seg->to.y, k == 0 ? (onPaper ? 6 : 5) : 2);
    }
  }
  const bool optimumShown =
      g.GraphDrawnCount != 0 && std::fabs(g.Tab(2, g.NColsPlus1) - OptimumObjective()) < g.Eps;
  const int optimumW = onPaper ? 40 : 15;
  if (optimumShown) room.KeepLine(OptimumValue(1), OptimumValue(2), OptimumValue(1), OptimumValue(2), optimumW);
  DrawAxisNumbers(t, room, onPaper);

  // The optimum's caption keeps its place before any label takes it: beside the point, on
  // whichever side its lines leave room.
  const char *optimum = g.LPResult == LPStatus::Unbounded ? "     Optimum solution is UNBOUNDED"
                        : g.LPResult != LPStatus::Optimal ? "      Problem has no feasible solution"
                                                          : "     Optimum";
  ChartRoom::Place optimumAt{0, 0};
  t.SetFontBold(true);
  // The caption's leading blanks only kept its words off the point where it was printed from
  // the point itself: placed by the room, the words stand alone.
  const std::string word = Trim(optimum);
  if (optimumShown) {
    const double x = OptimumValue(1), y = OptimumValue(2);
    const double w = t.TextWidth(word), h = t.TextHeight(word);
    const double off = (0.5 * optimumW + 2) * tpp;
    const double ox = off * room.UnitX(), oy = off * room.UnitY();
    // The caption's leading blanks stand to the right of the point: on the left the word
    // itself comes first.
    std::vector<ChartRoom::Place> places{{x + ox, y - h / 2}, {x + ox, y + oy}, {x + ox, y - h - oy}};
    for (int k = 1; k <= 4; ++k)
      for (const double dy : {k * -h, k * h}) {
        places.push_back({x + ox, y - h / 2 + dy});
        places.push_back({x - ox - w, y - h / 2 + dy});
      }
    places.push_back({x - ox - w, y - h / 2});
    for (int k = 5; k <= 12; ++k)
      for (const double dy : {k * -h, k * h}) {
        places.push_back({x + ox, y - h / 2 + dy});
        places.push_back({x - ox - w, y - h / 2 + dy});
      }
    // With no room clear of every line: the first place clear of the other texts, where the
    // lines drawn next break around it.
    if (!room.Take(t, places, word, optimumAt))
      optimumAt = room.TakeAnyway(t, places, word);
  }

  for (const Drawn &d : drawn) {
    t.SetFontBold(false);
    t.SetDrawWidth(d.k == 0 ? (onPaper ? 6 : 5) : 2);
    if (!onPaper) t.SetForeColor(d.k == 0 ? kBlue : kRed);
    room.LineAround(t, d.seg.from.x, d.seg.from.y, d.seg.to.x, d.seg.to.y, t.ForeColor(), false);
  }

  // Each line's name beside it on its yellow box: where the line leaves the frame at the left
  // or the foot, else beside some point along it from its ends inwards, on whichever side
  // stands clear. A name with no such place is listed with its line where there is room, and
  // a note counts any for which even that is lacking.
  t.SetFontBold(true);
  std::vector<std::string> listed;
  const std::string note =
      onPaper ? " more constraints: see the original data" : " more constraints: see the list beside the graph";
  const double listX = area.inside.x1 + std::fabs(t.TextWidth(" "));
  const double listColumn = (area.inside.x2 - area.inside.x1) / 24;
  room.ReserveNote(t, static_cast<int>(drawn.size()), listX, listColumn, note);
  for (const Drawn &d : drawn) {
    // A name's corner stands off its line by the pen's half width, the room's gap and a pixel,
    // so that its box clears the line at any slope.
    const double clear = (2 + 0.5 * (d.k == 0 ? (onPaper ? 6 : 5) : 2) + (onPaper ? 2 : 1)) * tpp;
    const double cx = clear * room.UnitX(), cy = clear * room.UnitY();
    const std::string label = d.k == 0 ? "Obj" : "(" + Str(d.k) + ")";
    const double w = t.TextWidth(label), h = t.TextHeight(label);
    std::vector<ChartRoom::Place> places;
    if (const auto at = GraphLabelPosition(TabLine(d.k), frame)) places.push_back({at->x, at->y});
    for (int i = 0; i < 13; ++i)
      for (const double f : {0.04 + 0.08 * i, 0.96 - 0.08 * i}) {
        const double px = d.seg.from.x + (d.seg.to.x - d.seg.from.x) * f;
        const double py = d.seg.from.y + (d.seg.to.y - d.seg.from.y) * f;
        places.push_back({px + cx, py + cy});
        places.push_back({px - cx - w, py - h - cy});
        places.push_back({px + cx, py - h - cy});
        places.push_back({px - cx - w, py + cy});
      }
    ChartRoom::Place at{0, 0};
    if (!room.Take(t, places, label, at)) {
      const GraphLine l = TabLine(d.k);
      if (d.k == 0)
        listed.push_back(label + ": " + Trim(F(l.a1)) + "x1 + " + Trim(F(l.a2)) + "x2 = " + Trim(F(l.b)));
      else
        listed.push_back(label + ": " + Trim(F(g.LPData(d.k + 2, 1))) + "x1 + " + Trim(F(g.LPData(d.k + 2, 2))) +
                         "x2 " + RelationText(d.k) + " " + Trim(F(g.LPData(d.k + 2, g.RHSInCol))));
      continue;
    }
    t.FilledBox(at.first, at.second, at.first + w, at.second + h, kYellow);
    if (!onPaper) t.SetForeColor(kBlue);
    t.SetCurrentX(at.first);
    t.SetCurrentY(at.second);
    t.Print(label);
  }
  room.ReleaseNote();
  if (!listed.empty()) {
    double widest = 0;
    for (const std::string &text : listed)
      widest = std::max(widest, t.TextWidth(text));
    room.PrintListWithNote(t, listed, listX, widest + 3 * t.TextWidth(" "), listColumn, note);
  }

  // The dots go over the lines, but give way to every text.
  t.SetDrawWidth(onPaper ? 8 : 2);
  if (!onPaper) t.SetForeColor(kGrey);
  const float h = static_cast<float>(FeasibleDotSpacing(frame));
  const std::vector<TypedRow> rows = GraphedTypedRows(graphed);
  const bool none = g.GraphDrawnCount == 0;
  const double half = 0.5 * t.DrawWidth() * tpp;
  const double hx = std::fabs(half * room.UnitX()), hy = std::fabs(half * room.UnitY());
  if (h > 0)
    for (float x = h; x <= g.GraphXMax; x += h)
      for (float y = h; y <= g.GraphYMax; y += h)
        if ((none || PointFeasible(rows, x, y)) && !room.MeetsText({x - hx, y - hy, x + hx, y + hy})) Dot(t, x, y);

  if (g.GraphDrawnCount == 0) return;
  t.SetDrawWidth(optimumW);
  if (!onPaper) t.SetForeColor(kBlue);
  // Only the frame with the objective line at the optimum shows the optimum.
  if (!optimumShown) return;
  Dot(t, OptimumValue(1), OptimumValue(2));
  t.SetFontBold(true);
  t.SetCurrentX(optimumAt.first);
  t.SetCurrentY(optimumAt.second);
  t.Print(word);
}

} // namespace quon
