// Cutting a line segment to an axis-parallel box (Liang-Barsky), for every chart and surface.
#pragma once

#include <algorithm>

namespace quon {

// The part t0..t1 (of 0..1, from the first end to the second) of the segment that lies inside
// the box; false when none does.
inline bool ClipSegmentSpan(double x1, double y1, double x2, double y2, double left, double bottom, double right,
                            double top, double &t0, double &t1) {
  const double dx = x2 - x1, dy = y2 - y1;
  t0 = 0;
  t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - bottom, top - y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  return true;
}

// The segment cut in place to the part inside the box; false (and unchanged) when none is.
inline bool ClipSegment(double &x1, double &y1, double &x2, double &y2, double left, double bottom, double right,
                        double top) {
  double t0 = 0, t1 = 1;
  if (!ClipSegmentSpan(x1, y1, x2, y2, left, bottom, right, top, t0, t1)) return false;
  const double dx = x2 - x1, dy = y2 - y1;
  const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = ax;
  y1 = ay;
  return true;
}

} // namespace quon
