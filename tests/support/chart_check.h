// The check of a drawn or printed chart, from its recorded operations (twips): every text's box
// clear of every line and dot (a line as thick as its pen) and of every other text, a list
// entry a blank clear of them, each name the chart must show printed exactly once, alone or
// at the start of a list entry ("B64:  7.00 + -7.00x"), a name printed alone near what it
// names, and every axis number there, near its tick.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface_core.h"

namespace quon::test {

// A text the chart must show near a spot (a segment in twips; a point when its ends are equal;
// anywhere when x1 is NaN): an axis number at its tick, a name by its bar.
struct ChartMark {
  std::string text;
  double x1 = NAN, y1 = NAN, x2 = NAN, y2 = NAN;
};

// The operations with each line broken around numbers joined again: a piece that goes on along
// the line before it, in its colour and width, lengthens that line.
template <class Op> std::vector<Op> Joined(const std::vector<Op> &ops) {
  std::vector<Op> out;
  for (const Op &op : ops) {
    Op *last = out.empty() ? nullptr : &out.back();
    const double dx = last ? last->x2 - last->x1 : 0, dy = last ? last->y2 - last->y1 : 0;
    if (last && op.kind == DrawKind::Line && last->kind == DrawKind::Line && op.color == last->color &&
        op.width == last->width && std::fabs(dx * (op.y1 - last->y1) - dy * (op.x1 - last->x1)) < std::hypot(dx, dy) &&
        dx * (op.x1 - last->x2) + dy * (op.y1 - last->y2) >= 0) {
      last->x2 = op.x2;
      last->y2 = op.y2;
    } else {
      out.push_back(op);
    }
  }
  return out;
}

// The distance from the segment to the box.
inline double SegmentToBox(const ChartMark &m, double left, double top, double right, double bottom) {
  double best = INFINITY;
  for (int k = 0; k <= 100; ++k) {
    const double x = m.x1 + (m.x2 - m.x1) * k / 100, y = m.y1 + (m.y2 - m.y1) * k / 100;
    const double dx = std::max({left - x, 0.0, x - right}), dy = std::max({top - y, 0.0, y - bottom});
    best = std::min(best, std::hypot(dx, dy));
  }
  return best;
}

// Whether the segment, thickened by `half` twips on each side, meets the box.
inline bool SegmentMeetsBox(const DrawOp &l, double half, double left, double top, double right,
                            double bottom) {
  // A rule under a line of text may touch it by a hair (two twips).
  half -= 2;
  left -= half;
  right += half;
  top -= half;
  bottom += half;
  // Sampled finely enough for any label: a step of a tenth of the thinnest box side.
  const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
  const double step = std::max(0.5, 0.1 * std::min(right - left, bottom - top));
  const int n = std::max(1, static_cast<int>(std::ceil(len / step)));
  for (int k = 0; k <= n; ++k) {
    const double x = l.x1 + (l.x2 - l.x1) * k / n, y = l.y1 + (l.y2 - l.y1) * k / n;
    if (x > left && x < right && y > top && y < bottom) return true;
  }
  return false;
}

// `names`: the texts the chart must name once each. `twipsPerPixel`: of the pen (15 on the
// screen, 2.4 on paper). Texts that are empty or blank are skipped. Names left out are allowed
// when a text counts them: their number followed by `note`, or by " more " and any words when
// no note is given (the screen points to the list beside its picture, paper to the schedule).
// `numbers`: every axis number, each printed alone within three of its heights of its tick.
// `near`: names that, printed alone, must stand within two and a half heights of their marks
// (of one of them, where a name has several).
inline void ExpectChartReadable(const std::vector<DrawOp> &ops, const std::vector<std::string> &names,
                                double twipsPerPixel, const std::string &where,
                                const std::string &note = "", const std::vector<ChartMark> &numbers = {},
                                const std::vector<ChartMark> &near = {}) {
  std::vector<const DrawOp *> texts, lines;
  for (const DrawOp &op : ops) {
    if (op.kind == DrawKind::Text && op.text.find_first_not_of(' ') != std::string::npos)
      texts.push_back(&op);
    if ((op.kind == DrawKind::Line || op.kind == DrawKind::Point) && op.color != 0xFFFFFF)
      lines.push_back(&op);
    // A white float window is drawn too, and a label must not lie under it either.
    if (op.kind == DrawKind::Line && op.color == 0xFFFFFF) lines.push_back(&op);
  }
  int crossed = 0, overlapping = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const DrawOp &t = *texts[i];
    const double left = std::min(t.x1, t.x2), right = std::max(t.x1, t.x2);
    const double top = std::min(t.y1, t.y2), bottom = std::max(t.y1, t.y2);
    // A list entry keeps a blank (a quarter of its height) clear of lines and other texts; the
    // note that counts those left out ("12 more ...") is no entry.
    const auto isEntry = [](const std::string &x) {
      return x.find(':') != std::string::npos && !std::isdigit(static_cast<unsigned char>(x[0]));
    };
    const double pad = isEntry(t.text) ? 0.25 * (bottom - top) : 0;
    for (const DrawOp *l : lines)
      if (SegmentMeetsBox(*l, 0.5 * l->width * twipsPerPixel, left - pad, top, right + pad, bottom) &&
          crossed++ < 5)
        ADD_FAILURE() << where << ": a line from (" << l->x1 << ", " << l->y1 << ") to (" << l->x2 << ", "
                      << l->y2 << ") runs through \"" << t.text << "\"";
    for (std::size_t k = 0; k < i; ++k) {
      const DrawOp &o = *texts[k];
      const bool entry = isEntry(t.text) || isEntry(o.text);
      const double blank = entry ? 0.25 * std::min(bottom - top, std::fabs(o.y2 - o.y1)) : -1;
      if (left < std::max(o.x1, o.x2) + blank && std::min(o.x1, o.x2) < right + blank &&
          top < std::max(o.y1, o.y2) - 1 && std::min(o.y1, o.y2) < bottom - 1 && overlapping++ < 5)
        ADD_FAILURE() << where << ": \"" << t.text << "\" over \"" << o.text << "\"";
    }
  }
  std::map<std::string, int> shown;
  for (const DrawOp *t : texts) {
    ++shown[t->text];
    const std::size_t colon = t->text.find(':');
    if (colon != std::string::npos) ++shown[t->text.substr(0, colon)];
  }
  int missing = 0, twice = 0;
  for (const std::string &name : names) {
    missing += shown[name] == 0;
    if (shown[name] > 1 && twice++ < 5)
      ADD_FAILURE() << where << ": \"" << name << "\" shown " << shown[name] << " times";
  }
  // Without a note given, any note that counts exactly the names left out ("9 more ...").
  if (missing > 0 && note.empty())
    for (const DrawOp *t : texts)
      if (t->text.rfind(std::to_string(missing) + " more ", 0) == 0) missing = 0;
  if (missing > 0 && !note.empty() && shown[std::to_string(missing) + note] == 1) missing = 0;
  if (missing > 0)
    for (const std::string &name : names)
      if (shown[name] == 0) ADD_FAILURE() << where << ": \"" << name << "\" not named";
  // Each axis number by a text of its own near its tick.
  int lost = 0, far = 0;
  std::vector<bool> used(texts.size(), false);
  for (const ChartMark &m : numbers) {
    bool found = false;
    for (std::size_t i = 0; i < texts.size() && !found; ++i) {
      const DrawOp &t = *texts[i];
      if (used[i] || t.text != m.text) continue;
      const double height = std::fabs(t.y2 - t.y1);
      if (!std::isnan(m.x1) && SegmentToBox(m, std::min(t.x1, t.x2), std::min(t.y1, t.y2), std::max(t.x1, t.x2),
                                             std::max(t.y1, t.y2)) > 3 * height)
        continue;
      used[i] = found = true;
    }
    if (!found && lost++ < 5) ADD_FAILURE() << where << ": axis number \"" << m.text << "\" not at its tick";
  }
  // A name given several marks (a line named at either end) stands near one of them.
  for (const DrawOp *t : texts) {
    double d = INFINITY;
    for (const ChartMark &m : near)
      if (t->text == m.text)
        d = std::min(d, SegmentToBox(m, std::min(t->x1, t->x2), std::min(t->y1, t->y2), std::max(t->x1, t->x2),
                                     std::max(t->y1, t->y2)));
    if (std::isfinite(d) && d > 2.5 * std::fabs(t->y2 - t->y1) && far++ < 5)
      ADD_FAILURE() << where << ": \"" << t->text << "\" stands " << d << " twips from what it names";
  }
  EXPECT_EQ(crossed + overlapping + missing + twice + lost + far, 0) << where;
}

// The numbers of one axis: each text and its tick, in twips along the axis (x for a horizontal
// axis, y for a vertical one); `at`, where the axis runs across; `side`, where its numbers
// stand, clear of the plot: -1 before the axis (left of it, or above), +1 after it; `shared`,
// a number the other axis's may serve at the corner where both would not stand whole (as
// the other's 0 may at the crossing).
struct AxisTicks {
  bool vertical = false;
  std::vector<std::pair<std::string, double>> ticks;
  double at = NAN;
  int side = 1;
  std::string shared;
};

// Every number of the axis at its own tick, the first and the last as every other, as a
// reader takes the scale from them: a tick dot drawn there on the axis line, and the number
// printed once beside it, wholly on the free side of the axis, its tick within its extent
// along the axis or a gap (a text's height) from it; each standing off its tick as the others
// do and off the axis along one line (or two, every second number in the other, where they
// are wider than a step), within two pixels. The 0 at the axes' crossing, and `shared` at
// their corner, may be either axis's. (ExpectChartReadable sees that none stands over a
// line, a dot or another text.)
inline void ExpectAxisAtTicks(const std::vector<DrawOp> &ops, const AxisTicks &axis, double twipsPerPixel,
                              const std::string &where) {
  const double tol = 2 * twipsPerPixel;
  const auto trim = [](const std::string &t) {
    const std::size_t k = t.find_first_not_of(' ');
    return k == std::string::npos ? std::string() : t.substr(k);
  };
  const auto along = [&](double x, double y) { return axis.vertical ? y : x; };
  const auto across = [&](double x, double y) { return axis.vertical ? x : y; };
  struct Found {
    const DrawOp *op;
    double lead, line;
  };
  int bad = 0;
  const auto fail = [&](const std::string &text, const std::string &what) {
    if (bad++ < 6) ADD_FAILURE() << where << ": axis number \"" << text << "\" " << what;
  };
  // By each tick's place on the axis, the texts of its number beside it on the free side.
  std::vector<std::pair<std::size_t, std::vector<Found>>> beside;
  for (std::size_t k = 0; k < axis.ticks.size(); ++k) {
    const auto &[text, tick] = axis.ticks[k];
    const std::string want = trim(text);
    const bool dot = std::any_of(ops.begin(), ops.end(), [&](const DrawOp &op) {
      return op.kind == DrawKind::Point && std::fabs(along(op.x1, op.y1) - tick) <= tol &&
             std::fabs(across(op.x1, op.y1) - axis.at) <= tol;
    });
    if (!dot) fail(text, "has no tick drawn at " + std::to_string(tick));
    const ChartMark point{"", axis.vertical ? axis.at : tick, axis.vertical ? tick : axis.at,
                          axis.vertical ? axis.at : tick, axis.vertical ? tick : axis.at};
    std::vector<Found> texts;
    bool shown = false, served = false;
    for (const DrawOp &op : ops) {
      if (op.kind != DrawKind::Text || trim(op.text) != want) continue;
      shown = true;
      const double left = std::min(op.x1, op.x2), right = std::max(op.x1, op.x2);
      const double top = std::min(op.y1, op.y2), bottom = std::max(op.y1, op.y2), height = bottom - top;
      // At the crossing (or the corner) either axis's number serves.
      served = served || ((want.find_first_not_of('0') == std::string::npos || want == trim(axis.shared)) &&
                          SegmentToBox(point, left, top, right, bottom) <= 2 * height);
      const double lo = along(left, top), hi = along(right, bottom);
      const double near = axis.side < 0 ? across(right, bottom) : across(left, top);
      if (tick >= lo - height - tol && tick <= hi + height + tol && axis.side * (near - axis.at) >= -tol &&
          std::fabs(near - axis.at) <= 3 * height)
        texts.push_back({&op, lo - tick, near});
    }
    if (served) continue;
    if (texts.empty())
      fail(text, shown ? "not beside its tick " + std::to_string(tick) + " on the free side of its axis" : "not drawn");
    else
      beside.push_back({k, texts});
  }
  // Where several texts stand beside a tick, the one placed as the numbers with one alone are.
  std::vector<double> alone;
  for (const auto &b : beside)
    if (b.second.size() == 1) alone.push_back(b.second[0].lead);
  std::sort(alone.begin(), alone.end());
  const double usual = alone.empty() ? 0 : alone[alone.size() / 2];
  std::vector<std::pair<std::size_t, Found>> found;
  for (const auto &[k, texts] : beside)
    found.push_back({k, *std::min_element(texts.begin(), texts.end(), [&](const Found &x, const Found &y) {
                       return std::fabs(x.lead - usual) < std::fabs(y.lead - usual);
                     })});
  // Each off its tick as the middle one of all is, and off the axis as the middle one of its
  // parity is: both lines where numbers alternate.
  const auto middle = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  std::vector<double> leads, lines[2];
  for (const auto &[k, f] : found) {
    leads.push_back(f.lead);
    lines[k % 2].push_back(f.line);
  }
  for (const auto &[k, f] : found) {
    if (std::fabs(f.lead - middle(leads)) > tol)
      fail(f.op->text, "stands " + std::to_string(f.lead - middle(leads)) + " twips off its tick's place");
    if (std::fabs(f.line - middle(lines[k % 2])) > tol) fail(f.op->text, "off its line");
  }
}

} // namespace quon::test
