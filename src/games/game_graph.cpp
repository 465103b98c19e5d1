#include "games/game_graph.h"
#include "platform/segment_clip.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "linear/lp_summary_values.h"
#include "platform/colors.h"
#include "platform/values.h"
#include "platform/surface_core.h"
#include "shell/helpers.h"
#include "shell/mod1.h"

namespace quon {

namespace {

// The pens and colours of the two media.
struct Style {
  bool paper;
  Rgb hatch, axes, marks, lines;
  int hatchW, axesW, marksW, linesW, optimumW, guidesW;
};

Style StyleFor(const Surface &s, bool paper) {
  if (paper) {
    const Rgb c = s.ForeColor();
    return {true, c, c, c, c, 1, 2, 4, 4, 30, 10};
  }
  return {false, kYellow, kRed, kBlue, kRed, 2, 1, 2, 2, 10, 2};
}

// The part of the segment inside the scale's frame (Liang-Barsky); false when none.
bool ClipToFrame(double &x0, double &y0, double &x1, double &y1, const GameGraphScale &sc) {
  return ClipSegment(x0, y0, x1, y1, sc.xMin, sc.yMin, sc.xMax, sc.yMax) && std::isfinite(x0) && std::isfinite(y0) &&
         std::isfinite(x1) && std::isfinite(y1);
}

void Text(Surface &s, double x, double y, const std::string &text) {
  s.SetCurrentX(x);
  s.SetCurrentY(y);
  s.Print(text);
}

} // namespace

double LeadingDigitFloorWhole(double n) {
  if (!(n >= 1)) return 0;
  if (n < 9e15) {
    const auto whole = static_cast<std::int64_t>(n);
    std::int64_t unit = 1;
    while (whole / unit >= 10)
      unit *= 10;
    return static_cast<double>((whole / unit) * unit);
  }
  if (!std::isfinite(n)) return n;
  double unit = std::pow(10.0, std::floor(std::log10(n)));
  if (unit > n) unit /= 10;
  if (n / unit >= 10) unit *= 10;
  return std::floor(n / unit * (1 + 1e-12)) * unit;
}

namespace {

// A payoff in single precision, held at the largest single beyond it.
float Single(double v) {
  return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// A payoff as the scale reads it: in single precision where that holds it, else as it is.
double ScaleValue(double v) {
  return std::fabs(v) < 1e38 ? static_cast<double>(static_cast<float>(v)) : v;
}

} // namespace

GameGraphScale GameScaleFor(const TwoRowGame &game) {
  GameGraphScale sc;
  double lo = 999999, hi = -999999;
  for (const std::vector<double> *row : {&game.a1, &game.a2})
    for (double v : *row) {
      const double a = ScaleValue(v);
      if (!std::isfinite(a)) continue;
      if (a > hi) hi = a;
      if (a < lo) lo = a;
    }
  const double smallest = lo;
  const double margin = std::max(std::fabs(hi), std::fabs(lo)) > 10 ? 10.0 : 1.0;
  lo = lo < 0 ? lo - margin : -margin;
  hi = hi > 0 ? hi + margin : margin;
  sc.yMin = std::floor(ScaleValue(lo)) - 1;
  sc.yMax = std::floor(ScaleValue(hi)) + 1;
  sc.step = 1;
  const double s = std::max(std::fabs(sc.yMax), std::fabs(sc.yMin));
  if (s > 10) sc.step = std::max(1.0, LeadingDigitFloorWhole(std::nearbyint(s * 0.1)));
  // Steps counted in single precision where it holds the ends, as the payoffs are read.
  const auto stepsBelow = [&](double v) {
    if (std::fabs(v) < 1e38 && sc.step < 1e38)
      return std::floor(static_cast<double>(static_cast<float>(v) / static_cast<float>(sc.step)));
    return std::floor(v / sc.step);
  };
  const double yMin = (stepsBelow(sc.yMin) + 1) * sc.step;
  // One step up would leave the smallest payoff below the bottom, or put the x axis on it
  // with no room for its labels: round down instead.
  sc.yMin = ScaleValue(yMin) > smallest || yMin >= 0 ? stepsBelow(sc.yMin) * sc.step : yMin;
  sc.yMax = (stepsBelow(sc.yMax) + 1) * sc.step;
  return sc;
}

PrintedGameFrame PrintedFrameFor(const GameGraphScale &s) {
  const double r = s.xMax - s.xMin;
  const double h = s.yMax - s.yMin;
  PrintedGameFrame p;
  p.left = std::nearbyint(s.xMin - 0.3 * r / 0.647);
  p.right = std::nearbyint(s.xMax + 0.053 * r / 0.647);
  p.bottom = std::nearbyint(s.yMin - 0.15 * h / 0.5);
  p.top = std::nearbyint(s.yMax + 0.35 * h / 0.5);
  return p;
}

void ApplyGameScale(Surface &s, const GameGraphScale &sc) {
  s.ScaleSet(sc.xMin, sc.yMax, sc.xMax - sc.xMin, sc.yMin - sc.yMax);
}

void DrawTwoRowGame(Surface &s, const TwoRowGame &game, const GameGraphScale &sc, bool paper) {
  // The numbers at the value axes' ends stand on their ticks as the others do, half their
  // height and the gap beyond them: the picture spares that above the top and below the foot.
  s.ScaleReset();
  s.SetFontBold(true);
  const double tpp = paper ? kPrinterTwipsPerPixel : kScreenTwipsPerPixel;
  const double spare = 0.5 * std::fabs(s.TextHeight("B1")) + (paper ? 2 : 1) * tpp + tpp;
  const auto [top, height] = ChartRoom::Spared(sc.yMax, sc.yMin, s.ScaleHeightTwips(), spare, spare);
  s.ScaleSet(sc.xMin, top, sc.xMax - sc.xMin, height);
  DrawTwoRowGame(s, game, sc, paper, sc.xMax - sc.xMin, height, {sc.xMin, sc.yMin, sc.xMax, sc.yMax});
}

void DrawTwoRowGame(Surface &s, const TwoRowGame &game, const GameGraphScale &sc, bool paper, double scaleWidth,
                    double scaleHeight, const ChartRoom::Box &inside) {
  const Style st = StyleFor(s, paper);
  const std::size_t n = std::min(game.a1.size(), game.a2.size());
  const double xStar = 4 * game.t;
  const double z = game.value;

  const double tpp = paper ? kPrinterTwipsPerPixel : kScreenTwipsPerPixel;
  const double paperGap = 2 * tpp;
  ChartRoom room(s, scaleWidth, scaleHeight, tpp, inside, paper ? paperGap : tpp);

  // The numbers of both axes first, each at its mark, as a reader takes the scale from them:
  // the values outside the two value axes, each level with its mark, the probabilities under
  // the x axis from their marks on, each a gap off the axes and their dots. Then the axes'
  // names where they find room among them. Lines drawn after them break around them.
  s.SetFontBold(true);
  s.SetForeColor(st.marks);
  // Clear of the optimum's dot too, which may stand on an axis.
  const double clear = (0.5 * std::max(st.optimumW, st.guidesW) + 2) * tpp;
  const double clearX = clear * room.UnitX(), clearY = clear * room.UnitY();
  const double h = s.TextHeight("B1");
  // The value marks, whole steps from the bottom: counted, so that no sum of steps drifts.
  const double marks = std::floor((sc.yMax - sc.yMin) / sc.step + 1e-9);
  const double first = std::round(sc.yMin / sc.step);
  const auto mark = [&](double k) { return k == marks ? sc.yMax : (first + k) * sc.step; };
  double numbers = 0; // the widest value number
  for (double k = 0; k <= marks; ++k)
    numbers = std::max(numbers, s.TextWidth(Str(mark(k))));
  for (double k = 0; k <= marks; ++k) {
    const double y = mark(k);
    const std::string number = Str(y);
    room.PrintFixed(s, -clearX - s.TextWidth(number), y - h / 2, number);
    room.PrintFixed(s, 4 + clearX, y - h / 2, number);
  }
  for (int k = 0; k <= sc.xMax - 2; ++k)
    room.PrintFixed(s, k + 2 * tpp * room.UnitX(), clearY, Str(k / 4.0));
  const double blank = s.TextWidth(" ");
  const double wx = s.TextWidth("x"), wv = s.TextWidth("v");
  std::vector<ChartRoom::Place> xPlaces{{sc.xMax - 0.5, clearY}};
  for (int k = 0; k < 4; ++k)
    for (const double x : {sc.xMax - 0.5, 4 - clearX - wx})
      xPlaces.push_back({x, -clearY - (k + 1) * h});
  room.PrintFixed(s, xPlaces, "x");
  std::vector<ChartRoom::Place> vPlaces{{-0.25, sc.yMax - 0.25 * sc.step}};
  for (int k = 0; k < 4; ++k)
    for (const double x : {-clearX - numbers - blank - wv, clearX, inside.x1 + clearX})
      vPlaces.push_back({x, sc.yMax + clearY + k * h});
  room.PrintFixed(s, vPlaces, "v");

  // Hatching under the lower envelope: at each t the first height at or below every line,
  // stepping down from the value by 0.02 (single precision, as the candidate heights are).
  // Where no payoff is negative the envelope stays above the x axis, and the hatching stops at
  // the axis: the room below it holds the probability labels.
  bool negative = false;
  for (std::size_t j = 0; j < n; ++j)
    negative = negative || game.a1[j] < 0 || game.a2[j] < 0;
  const double hatchBase = negative ? sc.yMin : std::max(0.0, sc.yMin);
  s.SetDrawWidth(st.hatchW);
  for (int k = 1; k <= 19; ++k) {
    const float t = 0.05f * static_cast<float>(k);
    // Beyond a billion single precision cannot step, nor even hold the payoffs: the hatching
    // there reaches the envelope as drawn, cut at the frame.
    double exact = 0;
    for (std::size_t j = 0; j < n; ++j) {
      const double at = game.a2[j] - (game.a2[j] - game.a1[j]) * static_cast<double>(t);
      if (j == 0 || at < exact) exact = at;
    }
    if (!(std::fabs(exact) <= 1e9) || !(std::fabs(z) <= 1e9) || !(sc.yMin >= -1e9)) {
      const double top = std::min(exact, sc.yMax);
      if (top > hatchBase) room.LineAround(s, 4 * t, hatchBase, 4 * t, top, st.hatch);
      continue;
    }
    float envelope = 0;
    for (std::size_t j = 0; j < n; ++j) {
      const float a1 = Single(game.a1[j]), a2 = Single(game.a2[j]);
      const float at = a2 - (a2 - a1) * t;
      if (j == 0 || at < envelope) envelope = at;
    }
    float y = static_cast<float>(z);
    // Skip the heights that lie plainly above the envelope; the last few are stepped one by one.
    const float skip = std::floor((y - envelope) / 0.02f) - 2;
    if (skip > 0) y -= 0.02f * skip;
    while (y >= static_cast<float>(sc.yMin)) {
      bool below = true;
      for (std::size_t j = 0; j < n && below; ++j) {
        const float a1 = Single(game.a1[j]), a2 = Single(game.a2[j]);
        below = y + (a2 - a1) * t <= a2;
      }
      if (below) {
        if (y > hatchBase) room.LineAround(s, 4 * t, hatchBase, 4 * t, y, st.hatch);
        break;
      }
      // Where single precision is coarser than the step, the next height down is the next
      // number below: the walk always moves.
      const float next = y - 0.02f;
      y = next < y ? next : std::nextafter(y, -INFINITY);
    }
  }

  // Axes.
  s.SetDrawWidth(st.axesW);
  room.LineAround(s, -1, 0, sc.xMax, 0, st.axes);
  room.LineAround(s, 0, sc.yMin, 0, sc.yMax, st.axes);
  room.LineAround(s, 4, sc.yMin, 4, sc.yMax, st.axes);

  // B's lines, cut at the frame: a payoff far beyond it is drawn where its line leaves.
  s.SetDrawWidth(st.linesW);
  for (std::size_t j = 0; j < n; ++j) {
    double x0 = 0, y0 = game.a2[j], x1 = 4, y1 = game.a1[j];
    if (ClipToFrame(x0, y0, x1, y1, sc)) room.LineAround(s, x0, y0, x1, y1, st.lines);
  }

  // The optimum and its guides to the axes.
  s.SetDrawWidth(st.optimumW);
  if (z >= sc.yMin && z <= sc.yMax) room.Point(s, xStar, z, st.marks);
  s.SetDrawWidth(st.guidesW);
  const double range = sc.yMax - sc.yMin;
  double d = std::min(std::fabs(sc.yMax), std::fabs(sc.yMin)) < 3 ? 0.05 : sc.step / 4.0;
  // A dot spacing below a two-thousandth of the axis draws nothing more to the eye, only longer.
  d = std::max(d, range / 2000);
  if (std::fabs(z) > 0.01) {
    // The guide ends where the value axis does, and counting the dots keeps the steps from
    // stalling on a huge value.
    const double dir = z < 0 ? -1 : 1;
    const double end = dir > 0 ? std::min(z, sc.yMax) : std::max(z, sc.yMin);
    const long dots = static_cast<long>(std::floor(end * dir / d));
    // The guides give way to the numbers.
    const double hx = 0.5 * st.guidesW * tpp * std::fabs(room.UnitX()), hy = 0.5 * st.guidesW * tpp * std::fabs(room.UnitY());
    for (long k = 0; k <= dots; ++k) {
      const double y = dir * d * static_cast<double>(k);
      if (!room.MeetsText({xStar - hx, y - hy, xStar + hx, y + hy})) room.Point(s, xStar, y, st.marks);
    }
  }
  if ((paper || sc.step / 10.0 < std::fabs(z)) && z >= sc.yMin && z <= sc.yMax)
    for (int k = 0;; ++k) {
      const double t = 0.02 + 0.03 * k;
      if (t > game.t) break;
      const double hx = 0.5 * st.guidesW * tpp * std::fabs(room.UnitX()), hy = 0.5 * st.guidesW * tpp * std::fabs(room.UnitY());
      if (!room.MeetsText({4 * t - hx, z - hy, 4 * t + hx, z + hy})) room.Point(s, 4 * t, z, st.marks);
    }

  // The marks of both axes.
  s.SetDrawWidth(st.guidesW);
  for (int k = 0; k <= sc.xMax - 2; ++k)
    room.Point(s, k, 0, st.marks);
  for (double k = 0; k <= marks; ++k) {
    room.Point(s, 0, mark(k), st.marks);
    room.Point(s, 4, mark(k), st.marks);
  }

  // B's names beside the value axes, outside their numbers: at a line's start when no other
  // line starts there, else at its end when no other ends there, in columns going outwards
  // where names at nearby heights need them. Equal lines share their ends: their names
  // spread over both. A name with no room is listed with its line's payoffs where the
  // picture has room, and a note counts any for which even that is lacking.
  s.SetDrawWidth(st.marksW);
  s.SetFontBold(true);
  s.SetForeColor(st.marks);
  const double column = s.TextWidth("B" + std::to_string(n)) + 2 * blank;
  const double leftStart = -clearX - numbers - blank, rightStart = 4 + clearX + numbers + blank;
  // Compared as the scale reads them: beyond single precision every payoff would be infinite
  // and every line would seem to share both ends with another.
  const auto same = [](double a, double b) { return ScaleValue(a) == ScaleValue(b); };
  std::vector<std::string> listed;
  // Short enough for the band above the highest line of a crowded picture.
  const std::string note = " more: see A's expected payoffs";
  room.ReserveNote(s, static_cast<int>(n), inside.x1 + clearX, (inside.x2 - inside.x1) / 24, note);
  for (std::size_t j = 0; j < n; ++j) {
    bool startShared = false, endShared = false;
    for (std::size_t k = 0; k < n; ++k) {
      if (same(game.a1[k], game.a1[j]) && same(game.a2[k], game.a2[j])) continue;
      startShared = startShared || same(game.a2[k], game.a2[j]);
      endShared = endShared || same(game.a1[k], game.a1[j]);
    }
    const std::string label = "B" + std::to_string(j + 1);
    const double w = s.TextWidth(label);
    std::vector<ChartRoom::Place> places;
    for (int c = 0; leftStart - w - c * column >= inside.x1 || rightStart + c * column + w <= inside.x2; ++c)
      for (const int m : {0, -1, 1}) {
        if (!startShared) places.push_back({leftStart - w - c * column, game.a2[j] - h / 2 + m * h / 4});
        if (!endShared) places.push_back({rightStart + c * column, game.a1[j] - h / 2 + m * h / 4});
      }
    // Where the numbers leave no room outside them, inside the value axes, just above or
    // below the line's end.
    for (int k = 1; k <= 4; ++k)
      for (const int m : {k, -k}) {
        if (!startShared) places.push_back({clearX + blank, game.a2[j] - h / 2 + m * h / 2});
        if (!endShared) places.push_back({4 - clearX - blank - w, game.a1[j] - h / 2 + m * h / 2});
      }
    // Else beside the line itself, from its ends inwards, its corner a pen's half width and a
    // gap off the line so that the box clears it at any slope.
    const double off = (2 + 0.5 * st.linesW + (paper ? 2 : 1)) * tpp;
    const double ox = off * room.UnitX(), oy = off * room.UnitY();
    for (int i = 0; i < 12; ++i)
      for (const double f : {0.04 + 0.08 * i, 0.96 - 0.08 * i}) {
        const double px = 4 * f, py = game.a2[j] + (game.a1[j] - game.a2[j]) * f;
        if (!(py >= sc.yMin && py <= sc.yMax)) continue;
        places.push_back({px + ox, py + oy});
        places.push_back({px - ox - w, py - h - oy});
        places.push_back({px + ox, py - h - oy});
        places.push_back({px - ox - w, py + oy});
      }
    ChartRoom::Place at;
    if (!room.Take(s, places, label, at)) {
      listed.push_back(label + ":  " + Format(game.a2[j], NumberFormatString()) + " + " +
                       Format(game.a1[j] - game.a2[j], NumberFormatString()) + "x");
      continue;
    }
    const double x = at.first, top = at.second;
    if (paper)
      s.Box(x, top, x + w, top + h, st.marks);
    else
      s.FilledBox(x, top, x + w, top + h, kYellow);
    s.SetForeColor(st.marks);
    Text(s, x, top, label);
  }
  room.ReleaseNote();
  // On paper the room reaches up to the text above the picture: the list and its note end a
  // row above the picture's top (leaving the row of "v"), not at the top of that room.
  if (paper && !listed.empty()) {
    // As many rows as the entries take side by side in the list's columns, and the note's.
    const double listColumn = (inside.x2 - inside.x1) / 24;
    double slots = 0;
    for (const std::string &entry : listed)
      slots += std::ceil((s.TextWidth(entry) + blank) / listColumn);
    const double perRow = std::max(1.0, std::floor((inside.x2 - inside.x1 - clearX) / listColumn));
    const double rows = std::ceil(slots / perRow) + 1;
    const double step = h + std::copysign(2.01 * paperGap * std::fabs(room.UnitY()), h);
    room.SetListTop(sc.yMax - (rows + 1) * step);
  }
  room.PrintListWithNote(s, listed, inside.x1 + clearX, 0, (inside.x2 - inside.x1) / 24, note);
}

TwoRowGame CurrentTwoRowGame() {
  TwoRowGame game;
  for (int j = 1; j <= g.GameCols; ++j) {
    game.a1.push_back(g.ArcMatrix(1, j));
    game.a2.push_back(g.ArcMatrix(2, j));
  }
  game.t = OptimumValue(2);
  game.value = OptimumObjective();
  return game;
}

GameGraphScale &CurrentGameScale() {
  static GameGraphScale scale;
  return scale;
}

} // namespace quon
