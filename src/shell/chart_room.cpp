/*
 * Tracks the room on a chart surface that texts and drawn lines already take, so that labels can
 * be placed without covering each other. Texts are kept as boxes in taken_ and lines as segments
 * with their pen's half width in lines_, and a candidate box is tested against both, grown by a
 * gap. Once 48 items are kept, the first query builds a square grid of buckets over the inside
 * box, and later KeepText and KeepLine add to it. The placement methods try candidate places in
 * the given order and keep the first free one. Texts placed regardless of overlap also go to
 * forced_, so that LineAround can break lines around them.
 */
#include "shell/chart_room.h"
#include "platform/segment_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quon {

// unitX_ and unitY_ are chart units per twip on each axis. The gap is turned into chart units with
// fabs, so a scale that runs upwards still gives a positive gap.
ChartRoom::ChartRoom(const Surface &s, double width, double height, double twipsPerPixel, Box inside,
                     double gapTwips)
    : unitX_(width / s.ScaleWidthTwips()), unitY_(height / s.ScaleHeightTwips()),
      twipsPerPixel_(twipsPerPixel), gapX_(std::fabs(gapTwips * width / s.ScaleWidthTwips())),
      gapY_(std::fabs(gapTwips * height / s.ScaleHeightTwips())), inside_(Normal(inside)) {}

// Orders the corners so that x1 <= x2 and y1 <= y2. For example {5,9,2,3} becomes {2,3,5,9}. This
// is needed because on a surface whose y runs upwards a text's box comes out upside down.
ChartRoom::Box ChartRoom::Normal(const Box &b) {
  return {std::min(b.x1, b.x2), std::min(b.y1, b.y2), std::max(b.x1, b.x2), std::max(b.y1, b.y2)};
}

namespace {

// A scan of everything is cheaper than buckets up to this many lines and texts.
constexpr std::size_t kBucketsFrom = 48;

// Items whose bounds are not all finite cannot be bucketed and go to the everywhere list instead.
bool Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Far more than rounding could move a bound by: the buckets of an item never miss a box the
// exact test finds it meets.
double Slack(double a, double b, double cell) { return 1e-7 * (std::fabs(a) + std::fabs(b)) + 1e-3 * cell; }

// Maps a coordinate to a bucket index clamped to 0..n-1, and a NaN goes to 0. With origin 0, size
// 10 and n 16: 35 gives 3, -5 gives 0, and 500 gives 15. Clamping puts items outside the area into
// the edge buckets, where queries that are also clamped still find them.
int Cell(double v, double origin, double size, int n) {
  const double c = std::floor((v - origin) / size);
  if (!(c > 0)) return 0;
  if (c >= n - 1) return n - 1;
  return static_cast<int>(c);
}

} // namespace

// Splits the area into n by n equal cells. The seen marks are cleared along with the cells, so ids
// are marked afresh.
void ChartRoom::Buckets::Reset(const Box &area, int n) {
  x0 = area.x1;
  y0 = area.y1;
  across = down = n;
  cellW = (area.x2 - area.x1) / n;
  cellH = (area.y2 - area.y1) / n;
  cells.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), {});
  everywhere.clear();
  seen.clear();
}

void ChartRoom::Buckets::ColumnRange(double a, double b, int &i0, int &i1) const {
  i0 = Cell(a, x0, cellW, across);
  i1 = Cell(b, x0, cellW, across);
}

void ChartRoom::Buckets::RowRange(double a, double b, int &j0, int &j1) const {
  j0 = Cell(a, y0, cellH, down);
  j1 = Cell(b, y0, cellH, down);
}

// Grows seen to cover id so that Any can mark it. Each cell that the range overlaps, widened by
// Slack, receives the id.
void ChartRoom::Buckets::Add(std::uint32_t id, double a, double b, double c, double d) {
  if (seen.size() <= id) seen.resize(id + 1, 0);
  if (!Finite(a, b, c, d)) {
    everywhere.push_back(id);
    return;
  }
  const double sx = Slack(a, b, cellW), sy = Slack(c, d, cellH);
  int i0, i1, j0, j1;
  ColumnRange(a - sx, b + sx, i0, i1);
  RowRange(c - sy, d + sy, j0, j1);
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i)
      cells[static_cast<std::size_t>(j) * across + i].push_back(id);
}

// The segment's reach is its pen half width plus the gap on each axis. If it spans one column, or
// is level or upright, its grown bounding box is bucketed as a plain range.
void ChartRoom::Buckets::AddSegment(std::uint32_t id, const Segment &l, double gapX, double gapY) {
  const double ex = l.halfX + gapX, ey = l.halfY + gapY;
  const double xa = std::min(l.x1, l.x2), xb = std::max(l.x1, l.x2);
  const double ya = std::min(l.y1, l.y2), yb = std::max(l.y1, l.y2);
  const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
  if (!Finite(xa - ex, xb + ex, ya - ey, yb + ey) || !std::isfinite(dx) || !std::isfinite(dy)) {
    if (seen.size() <= id) seen.resize(id + 1, 0);
    everywhere.push_back(id);
    return;
  }
  // The extra slack scales with the grid's origin and far edge, covering rounding in x0 + i *
  // cellW.
  const double sx = Slack(xa, xb, cellW) + Slack(x0, x0 + across * cellW, 0);
  int i0, i1;
  ColumnRange(xa - ex - sx, xb + ex + sx, i0, i1);
  if (i0 == i1 || dx == 0 || dy == 0) {
    Add(id, xa - ex, xb + ex, ya - ey, yb + ey);
    return;
  }
  // A slanting line only in the buckets it passes near, column by column: the part of it
  // within reach of the column across, and the rows within reach of that part.
  if (seen.size() <= id) seen.resize(id + 1, 0);
  // For each column, t runs over the part of the segment within reach of that column's x band. The
  // edge columns' bands reach to infinity, matching Cell's clamping. Example: a segment from (0,0)
  // to (100,100) with cellW 10 and no reach has t from 0.3 to 0.4 in column 3, so y runs from 30
  // to 40 and only rows 3 to 4 receive it, not the whole bounding box.
  const double inf = std::numeric_limits<double>::infinity(), sy = Slack(ya, yb, cellH);
  for (int i = i0; i <= i1; ++i) {
    const double lo = i == 0 ? -inf : x0 + i * cellW - ex - sx;
    const double hi = i == across - 1 ? inf : x0 + (i + 1) * cellW + ex + sx;
    double ta = (lo - l.x1) / dx, tb = (hi - l.x1) / dx;
    if (ta > tb) std::swap(ta, tb);
    ta = std::max(ta, 0.0);
    tb = std::min(tb, 1.0);
    if (ta > tb) continue;
    const double ua = l.y1 + dy * ta, ub = l.y1 + dy * tb;
    int j0, j1;
    RowRange(std::min(ua, ub) - ey - sy, std::max(ua, ub) + ey + sy, j0, j1);
    for (int j = j0; j <= j1; ++j)
      cells[static_cast<std::size_t>(j) * across + i].push_back(id);
  }
}

// Items in everywhere are tested on every query. An id kept in several cells is tested once per
// query, because seen[id] records the last query that tested it; the caller must pass a query
// number not used since the marks were cleared.
template <class Meets> bool ChartRoom::Buckets::Any(const Box &b, std::uint32_t query, Meets meets) const {
  for (const std::uint32_t id : everywhere)
    if (meets(id)) return true;
  int i0, i1, j0, j1;
  ColumnRange(b.x1, b.x2, i0, i1);
  RowRange(b.y1, b.y2, j0, j1);
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i)
      for (const std::uint32_t id : cells[static_cast<std::size_t>(j) * across + i]) {
        if (seen[id] == query) continue;
        seen[id] = query;
        if (meets(id)) return true;
      }
  return false;
}

// Builds the buckets once, only when there are at least kBucketsFrom items and the inside box is
// finite with positive size. Each side gets about 2 * sqrt(n) cells, clamped to 16..128: n = 100
// gives 20, and n = 48 gives 13, raised to 16.
void ChartRoom::Index() const {
  const std::size_t n = lines_.size() + taken_.size();
  if (indexed_ || n < kBucketsFrom) return;
  const Box &a = inside_;
  if (!Finite(a.x1, a.x2, a.y1, a.y2) || !std::isfinite(a.x2 - a.x1) || !std::isfinite(a.y2 - a.y1) ||
      !(a.x2 > a.x1) || !(a.y2 > a.y1))
    return;
  const int side = std::clamp(static_cast<int>(2 * std::sqrt(static_cast<double>(n))), 16, 128);
  textBuckets_.Reset(a, side);
  lineBuckets_.Reset(a, side);
  for (std::size_t id = 0; id < taken_.size(); ++id) {
    const Box &t = taken_[id];
    textBuckets_.Add(static_cast<std::uint32_t>(id), t.x1 - gapX_, t.x2 + gapX_, t.y1 - gapY_, t.y2 + gapY_);
  }
  for (std::size_t id = 0; id < lines_.size(); ++id)
    lineBuckets_.AddSegment(static_cast<std::uint32_t>(id), lines_[id], gapX_, gapY_);
  indexed_ = true;
}

// A text's id is its index in taken_. Once indexed, the buckets must receive it at the same time,
// or later queries miss it.
void ChartRoom::KeepText(const Box &normal) {
  taken_.push_back(normal);
  if (indexed_)
    textBuckets_.Add(static_cast<std::uint32_t>(taken_.size() - 1), normal.x1 - gapX_, normal.x2 + gapX_,
                     normal.y1 - gapY_, normal.y2 + gapY_);
}

void ChartRoom::KeepLine(double x1, double y1, double x2, double y2, int widthPixels) {
  // A pen draws half its width on each side of the line, and round ends as far past them.
  const double half = 0.5 * std::max(1, widthPixels) * twipsPerPixel_;
  lines_.push_back({x1, y1, x2, y2, std::fabs(half * unitX_), std::fabs(half * unitY_)});
  if (indexed_) lineBuckets_.AddSegment(static_cast<std::uint32_t>(lines_.size() - 1), lines_.back(), gapX_, gapY_);
}

// drawn_ lists only the lines actually drawn on the surface, as opposed to lines merely reserved
// with KeepLine. TakeAnyway's second test looks only at these.
void ChartRoom::Line(Surface &s, double x1, double y1, double x2, double y2, Rgb color) {
  s.Line(x1, y1, x2, y2, color);
  KeepLine(x1, y1, x2, y2, s.DrawWidth());
  drawn_.push_back(lines_.size() - 1);
}

void ChartRoom::Point(Surface &s, double x, double y, Rgb color) {
  s.Point(x, y, color);
  KeepLine(x, y, x, y, s.DrawWidth());
  drawn_.push_back(lines_.size() - 1);
}

ChartRoom::Box ChartRoom::TextBox(const Surface &s, double x, double y, const std::string &text) {
  return {x, y, x + s.TextWidth(text), y + s.TextHeight(text)};
}

// The box must lie wholly within the inside box, edges included. It must already be normalised.
bool ChartRoom::Inside(const Box &b) const {
  return b.x1 >= inside_.x1 && b.x2 <= inside_.x2 && b.y1 >= inside_.y1 && b.y2 <= inside_.y2;
}

namespace {

bool ClipToBox(double x1, double y1, double x2, double y2, double left, double bottom, double right, double top,
               double &t0, double &t1) {
  return ClipSegmentSpan(x1, y1, x2, y2, left, bottom, right, top, t0, t1);
}

} // namespace

// Looks at texts and the room's bounds only; lines are ignored.
bool ChartRoom::FreeOfTexts(const Box &box) const {
  const Box b = Normal(box);
  return Inside(b) && !MeetsText(b);
}

// A strict overlap test after growing by the gap, so boxes exactly a gap apart do not meet.
bool ChartRoom::TextMeets(const Box &b, const Box &t) const {
  return b.x1 < t.x2 + gapX_ && t.x1 < b.x2 + gapX_ && b.y1 < t.y2 + gapY_ && t.y1 < b.y2 + gapY_;
}

// Builds the buckets if due and moves on the query number that Clear reuses. Both bucket sets
// share query_, so when the counter wraps to 0 both sets of marks are cleared and counting
// restarts at 1. Without this, an old mark could equal a new query.
bool ChartRoom::MeetsText(const Box &box) const {
  const Box b = Normal(box);
  Index();
  if (indexed_ && Finite(b.x1, b.x2, b.y1, b.y2)) {
    if (++query_ == 0) {
      textBuckets_.seen.assign(textBuckets_.seen.size(), 0);
      lineBuckets_.seen.assign(lineBuckets_.seen.size(), 0);
      query_ = 1;
    }
    return textBuckets_.Any(b, query_, [&](std::uint32_t id) { return TextMeets(b, taken_[id]); });
  }
  for (const Box &t : taken_)
    if (TextMeets(b, t)) return true;
  return false;
}

bool ChartRoom::Free(const Box &box) const { return Inside(Normal(box)) && Clear(box); }

// The text test comes first, because MeetsText also advances query_ for the line buckets' query
// below.
bool ChartRoom::Clear(const Box &box) const {
  const Box b = Normal(box);
  if (MeetsText(b)) return false;
  // The segment clipped to the box grown by the pen's half width and the gap: anything left of
  // it crosses the label.
  const auto crosses = [&](const Segment &l) {
    double t0, t1;
    return ClipToBox(l.x1, l.y1, l.x2, l.y2, b.x1 - l.halfX - gapX_, b.y1 - l.halfY - gapY_, b.x2 + l.halfX + gapX_,
                     b.y2 + l.halfY + gapY_, t0, t1);
  };
  // MeetsText has built the buckets if there are enough, and moved on the query.
  if (indexed_ && Finite(b.x1, b.x2, b.y1, b.y2))
    return !lineBuckets_.Any(b, query_, [&](std::uint32_t id) { return crosses(lines_[id]); });
  for (const Segment &l : lines_)
    if (crosses(l)) return false;
  return true;
}

// Always prints: TakeAnyway falls back to the first place when none is free.
void ChartRoom::PrintAxisNumber(Surface &s, const std::vector<Place> &places, const std::string &text) {
  if (places.empty()) return;
  const Place at = TakeAnyway(s, places, text);
  s.SetCurrentX(at.first);
  s.SetCurrentY(at.second);
  s.Print(text);
}

// Prints at exactly this spot whatever it covers. The box is recorded as taken and as forced, so
// later lines drawn with LineAround leave a hole for it.
void ChartRoom::PrintFixed(Surface &s, double x, double y, const std::string &text) {
  const Box box = Normal({x, y, x + s.TextWidth(text), y + s.TextHeight(text)});
  KeepText(box);
  forced_.push_back(box);
  s.SetCurrentX(x);
  s.SetCurrentY(y);
  s.Print(text);
}

// Takes the first place free of other texts, ignoring lines, else the first place.
void ChartRoom::PrintFixed(Surface &s, const std::vector<Place> &places, const std::string &text) {
  if (places.empty()) return;
  const double w = s.TextWidth(text), h = s.TextHeight(text);
  Place at = places.front();
  for (const Place &p : places)
    if (FreeOfTexts({p.first, p.second, p.first + w, p.second + h})) {
      at = p;
      break;
    }
  PrintFixed(s, at.first, at.second, text);
}

// Returns an axis start and width that widen from..to so that `before` and `after` twips of margin
// fall outside it. For example, 0..100 on 1000 twips with 100 and 100 gives unit 100/800 = 0.125,
// start -12.5 and width 125. If the margins total more than half, they are scaled down together:
// 400 and 400 give spare 500, unit 0.2, start -50 and width 200.
std::pair<double, double> ChartRoom::Spared(double from, double to, double twips, double before, double after) {
  // A picture not laid out yet spares nothing.
  if (!(twips > 0)) return {from, to - from};
  // The axis keeps at least half the picture, whatever its numbers ask.
  const double spare = std::min(std::max(0.0, before) + std::max(0.0, after), 0.5 * twips);
  const double k = spare > 0 ? spare / (std::max(0.0, before) + std::max(0.0, after)) : 0;
  const double unit = (to - from) / (twips - spare);
  return {from - k * std::max(0.0, before) * unit, twips * unit};
}

// Tries three ways in order: fully free; else clear of texts and of lines already drawn; else
// clear of texts only; else the first place. In each fallback case the box is kept and also
// forced.
ChartRoom::Place ChartRoom::TakeAnyway(const Surface &s, const std::vector<Place> &places, const std::string &text) {
  Place free{0, 0};
  if (Take(s, places, text, free)) return free;
  const double w = s.TextWidth(text), h = s.TextHeight(text);
  // Clear of the other texts and of what is drawn already (lines still to be drawn break
  // around it), else clear of the texts, else the first place (where the room is too small
  // for it to stand whole beside the others).
  const auto crossesDrawn = [&](const Box &box) {
    const Box b = Normal(box);
    for (const std::size_t k : drawn_) {
      const Segment &l = lines_[k];
      double t0, t1;
      if (ClipToBox(l.x1, l.y1, l.x2, l.y2, b.x1 - l.halfX - gapX_, b.y1 - l.halfY - gapY_, b.x2 + l.halfX + gapX_,
                    b.y2 + l.halfY + gapY_, t0, t1))
        return true;
    }
    return false;
  };
  Place at = places.front();
  bool clear = false;
  for (const Place &p : places)
    if (FreeOfTexts({p.first, p.second, p.first + w, p.second + h}) && !crossesDrawn({p.first, p.second, p.first + w, p.second + h})) {
      at = p;
      clear = true;
      break;
    }
  for (const Place &p : places)
    if (!clear && FreeOfTexts({p.first, p.second, p.first + w, p.second + h})) {
      at = p;
      break;
    }
  const Box box = Normal({at.first, at.second, at.first + w, at.second + h});
  KeepText(box);
  forced_.push_back(box);
  return at;
}

// Collects the t spans of the line under each forced text, grown by the pen and the gap. It then
// draws the pieces between them in sorted order; taking the max of from and b merges overlapping
// holes. With keep set, each piece is recorded through Line.
void ChartRoom::LineAround(Surface &s, double x1, double y1, double x2, double y2, Rgb color, bool keep) {
  const double half = 0.5 * std::max(1, s.DrawWidth()) * twipsPerPixel_;
  const double hx = std::fabs(half * unitX_) + gapX_, hy = std::fabs(half * unitY_) + gapY_;
  // The parts of 0..1 under a number, then the line drawn between them.
  std::vector<std::pair<double, double>> holes;
  for (const Box &b : forced_) {
    double t0, t1;
    if (ClipToBox(x1, y1, x2, y2, b.x1 - hx, b.y1 - hy, b.x2 + hx, b.y2 + hy, t0, t1)) holes.push_back({t0, t1});
  }
  std::sort(holes.begin(), holes.end());
  double from = 0;
  const auto piece = [&](double a, double b) {
    if (b <= a) return;
    const double ax = x1 + (x2 - x1) * a, ay = y1 + (y2 - y1) * a, bx = x1 + (x2 - x1) * b, by = y1 + (y2 - y1) * b;
    if (keep)
      Line(s, ax, ay, bx, by, color);
    else
      s.Line(ax, ay, bx, by, color);
  };
  for (const auto &[a, b] : holes) {
    piece(from, a);
    from = std::max(from, b);
  }
  piece(from, 1);
}

bool ChartRoom::Take(const Surface &s, const std::vector<Place> &places, const std::string &text,
                     Place &found) {
  return Take(s, places, text, 0, found);
}

bool ChartRoom::Take(const Surface &s, const std::vector<Place> &places, const std::string &text, double pad,
                     Place &found) {
  // Measured once: a text's extent costs a font lookup on a screen.
  return TakeMeasured(places, s.TextWidth(text), s.TextHeight(text), pad, found);
}

// The pad widens only the clear test, and only across; the kept box is the text's own, so a later
// text may stand within the pad.
bool ChartRoom::TakeMeasured(const std::vector<Place> &places, double w, double h, double pad, Place &found) {
  for (const Place &at : places) {
    const Box box{at.first, at.second, at.first + w, at.second + h};
    if (!Inside(Normal(box)) || !Clear({box.x1 - pad, box.y1, box.x2 + pad, box.y2})) continue;
    KeepText(Normal(box));
    found = at;
    return true;
  }
  return false;
}

bool ChartRoom::Print(Surface &s, const std::vector<Place> &places, const std::string &text) {
  return Print(s, places, text, s.TextWidth(text), s.TextHeight(text));
}

bool ChartRoom::Print(Surface &s, const std::vector<Place> &places, const std::string &text, double w, double h) {
  Place at;
  if (!TakeMeasured(places, w, h, 0, at)) return false;
  s.SetCurrentX(at.first);
  s.SetCurrentY(at.second);
  s.Print(text);
  return true;
}

// Without a list top set (NaN), rows start at the room's top as the page reads it. For example, a
// line of 200 with gapY_ 20 gives a step of 240.2. With inside x2 10000, a first column at 1000
// and a column of 3000, there are floor(3) + 1 = 4 columns, at 1000, 4000, 7000 and 10000.
// downFirst lists a whole column before the next column.
std::vector<ChartRoom::Place> ChartRoom::GridPlaces(const Surface &s, double firstColumnX, double column,
                                                    bool downFirst) const {
  // Rows a line and the gap apart (a little more, against rounding), the gap taking the sign
  // of a line down the page.
  const double line = s.TextHeight("B");
  const double step = line + std::copysign(2.01 * gapY_, line);
  // The top of the room as the page reads it: where a twip down is a step down the list.
  const double roomTop = unitY_ < 0 ? inside_.y2 : inside_.y1;
  const double top = std::isnan(listTop_) ? roomTop : std::clamp(listTop_, inside_.y1, inside_.y2);
  const double foot = unitY_ < 0 ? inside_.y1 : inside_.y2;
  const int rows = static_cast<int>(std::floor(std::fabs(foot - top) / std::fabs(step)));
  const int columns = column > 0 ? static_cast<int>(std::floor((inside_.x2 - firstColumnX) / column)) + 1 : 1;
  std::vector<Place> places;
  for (int outer = 0; outer < (downFirst ? columns : rows); ++outer)
    for (int inner = 0; inner < (downFirst ? rows : columns); ++inner) {
      const int row = downFirst ? inner : outer, col = downFirst ? outer : inner;
      places.push_back({firstColumnX + col * column, top + row * step});
    }
  return places;
}

bool ChartRoom::TakeInGrid(const Surface &s, const std::string &text, double firstColumnX, double column,
                           bool downFirst, double pad, Place &found) {
  return Take(s, GridPlaces(s, firstColumnX, column, downFirst), text, pad, found);
}

// Returns the texts that found no place. A text at least as wide and tall as one that already
// failed, with sizes compared with their signs for surfaces running upwards, is skipped without a
// search, because the room only fills as the list goes on.
std::vector<std::string> ChartRoom::PrintList(Surface &s, const std::vector<std::string> &texts,
                                              double firstColumnX, double column, bool downFirst) {
  std::vector<std::string> left;
  if (texts.empty()) return left;
  // A blank clear on either side: an entry never reads on into its neighbour or a line.
  const double pad = std::fabs(s.TextWidth(" "));
  const std::vector<Place> places = GridPlaces(s, firstColumnX, column, downFirst);
  // The extents of texts that found no room: the room only fills as the list goes on, so a
  // text reaching as far across and down (the same way) finds none either.
  std::vector<std::pair<double, double>> roomless;
  const auto covers = [](double big, double small) {
    return (small >= 0 && big >= small) || (small <= 0 && big <= small);
  };
  for (const std::string &text : texts) {
    const double w = s.TextWidth(text), h = s.TextHeight(text);
    const bool hopeless = std::any_of(roomless.begin(), roomless.end(), [&](const std::pair<double, double> &e) {
      return covers(w, e.first) && covers(h, e.second);
    });
    Place at;
    if (hopeless || !TakeMeasured(places, w, h, pad, at)) {
      if (!hopeless) roomless.push_back({w, h});
      left.push_back(text);
      continue;
    }
    s.SetCurrentX(at.first);
    s.SetCurrentY(at.second);
    s.Print(text);
  }
  return left;
}

// Keeps a place for the note as wide as the count `most` would make it, until ReleaseNote. noteAt_
// is set even when no place was found, and ReleaseNote uses it only if noteKept_ is set.
void ChartRoom::ReserveNote(const Surface &s, int most, double firstColumnX, double column,
                            const std::string &note) {
  Place at{0, 0};
  noteKept_ = TakeInGrid(s, std::to_string(most) + note, firstColumnX, column, false, 0, at);
  noteAt_ = taken_.size() - 1;
}

// Erasing from taken_ shifts every later id down by one, so the text buckets are rebuilt with the
// same side.
void ChartRoom::ReleaseNote() {
  if (noteKept_) {
    taken_.erase(taken_.begin() + static_cast<std::ptrdiff_t>(noteAt_));
    if (indexed_) {
      // The texts after it have moved down one: bucketed afresh.
      textBuckets_.Reset(inside_, textBuckets_.across);
      for (std::size_t id = 0; id < taken_.size(); ++id) {
        const Box &t = taken_[id];
        textBuckets_.Add(static_cast<std::uint32_t>(id), t.x1 - gapX_, t.x2 + gapX_, t.y1 - gapY_, t.y2 + gapY_);
      }
    }
  }
  noteKept_ = false;
}

// Reserves the note's place first, using the full count, so the list cannot take it. Texts then
// fill a wide column down first, and the rest go into ordinary columns row by row. If any are
// left, the note shows how many; that count has no more digits than the reserved one.
void ChartRoom::PrintListWithNote(Surface &s, const std::vector<std::string> &texts, double firstColumnX,
                                  double wideColumn, double column, const std::string &note) {
  if (texts.empty()) return;
  Place at;
  const bool noted = TakeInGrid(s, std::to_string(texts.size()) + note, firstColumnX, column, false, 0, at);
  std::vector<std::string> left =
      wideColumn > 0 ? PrintList(s, texts, firstColumnX, wideColumn, true) : texts;
  left = PrintList(s, left, firstColumnX, column);
  if (left.empty() || !noted) return;
  s.SetCurrentX(at.first);
  s.SetCurrentY(at.second);
  s.Print(std::to_string(left.size()) + note);
}

} // namespace quon
