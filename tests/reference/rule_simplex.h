// The vertex the program's pivot rules reach, in exact rationals: the two-phase bounded simplex
// on a dense tableau, the largest improvement entering (lowest column on a tie), the top-most row
// leaving on a tie, a basic artificial driven out first in phase 2, an entering column that
// reaches its own bound strictly first flipped there. Laid out as a search node: lower bounds
// taken out, rows with negative right-hand sides turned around, surplus columns, then one slack
// or artificial column per row. Values below 1E-8 count as 0, as in the program.
#pragma once

#include <gmpxx.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace quon::testing {

struct RuleProgram {
  bool minimize = true;
  std::vector<mpq_class> c, b, lower;
  std::vector<std::vector<mpq_class>> a;
  std::vector<char> rel; // '<', '>' or '='
  std::vector<std::optional<mpq_class>> upper;
};

// The point (empty: no feasible solution, or the rules cycle).
inline std::vector<mpq_class> SolveByRules(const RuleProgram &p) {
  const int n = static_cast<int>(p.c.size()), m = static_cast<int>(p.b.size());
  std::vector<mpq_class> beta(p.b);
  std::vector<char> kind(p.rel);
  std::vector<std::optional<mpq_class>> ub(p.upper);
  int nc = n + m;
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j)
      beta[i] -= p.a[i][j] * p.lower[j];
    if (beta[i] < 0) kind[i] = kind[i] == '<' ? '>' : kind[i] == '>' ? '<' : '=';
    nc += kind[i] == '>';
  }
  std::vector<std::vector<mpq_class>> t(m, std::vector<mpq_class>(nc));
  std::vector<mpq_class> cost(nc);
  std::vector<char> art(nc), flipped(nc);
  std::vector<int> basis(m);
  ub.resize(nc);
  for (int i = 0, k = n; i < m; ++i) {
    const int sign = beta[i] < 0 ? -1 : 1;
    for (int j = 0; j < n; ++j)
      t[i][j] = sign * p.a[i][j];
    beta[i] *= sign;
    if (kind[i] == '>') t[i][k++] = -1;
    basis[i] = nc - m + i;
    t[i][basis[i]] = 1;
    art[basis[i]] = kind[i] != '<';
  }
  for (int j = 0; j < n; ++j)
    if (ub[j]) *ub[j] -= p.lower[j];
  const mpq_class eps(1, 100000000);
  int phase = 2, sense = p.minimize ? 1 : -1;
  for (int j = 0; j < nc; ++j)
    if (art[j]) phase = 1, sense = 1;
  for (int j = 0; j < nc; ++j)
    cost[j] = phase == 1 ? mpq_class(art[j] ? 1 : 0) : j < n ? p.c[j] : 0;
  auto flip = [&](int col) {
    for (int i = 0; i < m; ++i)
      beta[i] -= *ub[col] * t[i][col], t[i][col] = -t[i][col];
    cost[col] = -cost[col];
    flipped[col] = !flipped[col];
  };
  std::set<std::vector<int>> seen;
  for (;;) {
    std::vector<int> key(basis);
    key.insert(key.end(), flipped.begin(), flipped.end());
    key.push_back(phase);
    if (!seen.insert(key).second) return {};
    int e = -1;
    mpq_class best = 0;
    for (int j = 0; j < nc; ++j) {
      if ((phase == 2 && art[j]) || std::find(basis.begin(), basis.end(), j) != basis.end()) continue;
      mpq_class d = -cost[j];
      for (int i = 0; i < m; ++i)
        if (!(phase == 2 && art[basis[i]])) d += cost[basis[i]] * t[i][j];
      if (abs(d) >= eps && sense * d > best) best = sense * d, e = j;
    }
    if (e < 0 && phase == 2) break;
    if (e < 0) {
      mpq_class sum = 0;
      for (int i = 0; i < m; ++i)
        if (art[basis[i]]) sum += beta[i];
      if (sum >= eps) return {};
      phase = 2, sense = p.minimize ? 1 : -1;
      for (int j = 0; j < nc; ++j)
        cost[j] = j < n ? (flipped[j] ? -p.c[j] : p.c[j]) : 0;
      continue;
    }
    int row = -1;
    bool atUpper = false;
    std::optional<mpq_class> least;
    for (int i = 0; i < m; ++i) {
      const mpq_class &al = t[i][e], x = abs(beta[i]) < eps ? mpq_class(0) : beta[i];
      if (phase == 2 && art[basis[i]] && abs(al) >= eps) {
        row = i, atUpper = false, least = 0;
        break;
      }
      std::optional<mpq_class> ratio;
      if (al > eps) ratio = x / al;
      if (al < -eps && ub[basis[i]]) ratio = (x - *ub[basis[i]]) / al;
      if (ratio && (!least || *ratio < *least)) least = ratio, row = i, atUpper = al < 0;
    }
    if (row < 0 || (ub[e] && least && *ub[e] < *least)) {
      if (!ub[e]) return {}; // unbounded: no vertex
      flip(e);
      continue;
    }
    const mpq_class piv = t[row][e];
    for (int j = 0; j < nc; ++j)
      t[row][j] /= piv;
    beta[row] /= piv;
    for (int i = 0; i < m; ++i)
      if (i != row && t[i][e] != 0) {
        const mpq_class f = t[i][e];
        for (int j = 0; j < nc; ++j)
          t[i][j] -= f * t[row][j];
        beta[i] -= f * beta[row];
      }
    const int leaving = basis[row];
    basis[row] = e;
    if (atUpper) flip(leaving);
  }
  std::vector<mpq_class> x(p.lower);
  for (int i = 0; i < m; ++i)
    if (basis[i] < n) x[basis[i]] += beta[i];
  for (int j = 0; j < n; ++j)
    if (flipped[j]) x[j] += *ub[j] - 2 * (x[j] - p.lower[j]);
  return x;
}

} // namespace quon::testing
