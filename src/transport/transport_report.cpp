/*
 * Formats transportation results and prints two reports from the global state `g`: the output
 * summary and the tableaus. The summary prints the original data as a document of its own and ends
 * it, then prints a title, the header lines and, when there is no solve note, a table of the basic
 * cells in order of cell number. The tableau report puts the data and the tableaus in one document
 * and announces its page count first. The parameterless `PrintTransOutputSummary` runs the page
 * version inside `RunPrintJob`, which handles a missing printer, cancellation and errors.
 */
#include "transport/transport_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/colors.h"
#include "platform/values.h"
#include "shell/data_table_printer.h"
#include "shell/helpers.h"
#include "shell/mod1.h"
#include "shell/print_helpers.h"
#include "shell/print_job.h"
#include "transport/transport_simplex.h"

namespace quon {

namespace {

// Width across which the summary title is centred.
constexpr double kSummaryLineWidth = 11736;

std::string Formatted(double v) {
  return Format(v, NumberFormatString());
}

// `g.MsgText` is set to the title before the section header is printed.
void PrintOriginalData(PageSurface &printer, const char *title) {
  const BArray<double> noSingles;
  const BArray<int16> noIntegers;
  PrintPageHeading(printer);
  g.MsgText = title;
  PrintSectionHeader(printer);
  printer.SetFontBold(false);
  PrintDataTable(printer, g.LPData, noSingles, noIntegers, 1);
}

} // namespace

std::string TransAmountText(double amount, const std::string &pattern) {
  // Sums of typed fractions may miss a whole number by rounding alone.
  const double whole = std::round(amount);
  // The tolerance is relative: 1E-12 times the larger of 1 and |amount|, so 2.9999999999999996
  // prints as the whole number 3. Adding 0.0 turns a rounded -0 into 0.
  if (std::fabs(amount - whole) <= 1E-12 * std::max(1.0, std::fabs(amount))) return NumText(whole + 0.0);
  return Trim(Format(amount, pattern));
}

std::string TransCostText(double cost, const std::string &pattern) {
  // An infinite cost prints as a word, and its sign chooses which word.
  if (TransIsInfinityCost(cost)) return cost > 0 ? "infinity" : "-infinity";
  return Format(cost, pattern);
}

std::string TransWordOf(double infinities, double minusInfinities) {
  // A nonzero `infinities` decides the word; `minusInfinities` counts only when it is 0. For
  // example, (0, -2) gives "-infinity" and (0, 0) gives "".
  const double lead = infinities != 0 ? infinities : minusInfinities;
  if (lead == 0) return "";
  return lead > 0 ? "infinity" : "-infinity";
}

std::string TransObjectiveText(double z, int infinity, const std::string &pattern) {
  // A nonzero `infinity` overrides `z`, whatever its value.
  if (infinity > 0) return "infinity";
  if (infinity < 0) return "-infinity";
  return Format(z, pattern);
}

std::vector<int> TransSummaryOrder() {
  std::vector<int> order;
  for (int p = 1; p <= g.MRows; ++p)
    order.push_back(p);
  // Basic rows 1..MRows are sorted by cell number, and the stable sort keeps rows with equal cells
  // in row order.
  std::stable_sort(order.begin(), order.end(), [](int a, int b) { return g.BasisList(a) < g.BasisList(b); });
  return order;
}

std::array<std::string, 5> TransSummaryTexts(int p) {
  const int cell = g.BasisList(p);
  const int n = g.TransDests;
  // Cells are numbered row by row across `TransDests` columns. With n = 4, cell 7 gives i = 6 / 4
  // + 1 = 2 and j = 6 % 4 + 1 = 3, so the row reads S2 to D3.
  const int i = (cell - 1) / n + 1;
  const int j = (cell - 1) % n + 1;
  const double x = g.XBasic(p);
  const double c = g.CostB(p);
  const std::string pattern = NumberFormatString();
  // An amount on a route costing "infinity" or "-infinity" contributes that; none, nothing.
  std::string contribution = Formatted(x * c);
  // On an infinite-cost route, an amount at or below the shipment noise contributes 0 rather than
  // the product of infinity and a near-zero amount.
  if (TransIsInfinityCost(c)) contribution = x > TransShipmentNoise() ? TransCostText(c, pattern) : Formatted(0.0);
  return {std::string("S") + std::to_string(i) + ":   " + g.SourceName(i),
          std::string("D") + std::to_string(j) + ":   " + g.DestName(j), TransAmountText(x, pattern),
          TransCostText(c, pattern), contribution};
}

void PrintTransSummaryLines(Surface &surface, double right) {
  for (const std::string &line :
       {"Title: " + g.HeaderText[1], std::string("Final Iteration No.: ") + Str(g.FinalIteration), g.TransSolveNote}) {
    // The title line is never empty because of its prefix, so the loop can only stop at an empty
    // solve note, which is then not printed.
    if (line.empty()) break;
    surface.SetCurrentX(kPrintLeft);
    surface.Print(line);
  }
  // The objective value is printed only when there is no solve note.
  if (g.TransSolveNote.empty())
    PrintOverLines(surface, kPrintLeft, surface.CurrentY(),
                   "Objective Value (minimum cost) =" +
                       TransObjectiveText(g.ZValue, TransSolutionInfinity(), NumberFormatString()),
                   right);
}

bool PrintTransOutputSummary(PageSurface &printer) {
  const std::vector<int> order = TransSummaryOrder();
  printer.SetFontBold(false);
  printer.SetDrawWidth(2);

  // The original data leave the printer as a job of their own.
  PrintOriginalData(printer, "TRANSPORTATION MODEL -- ORIGINAL DATA");
  // Ending this document delivers the original data before the summary. If the job then fails or
  // is cancelled, `RunPrintJob` reports that part as kept.
  printer.EndDoc();

  // The summary, without a page heading.
  printer.SetFontBold(false);
  const std::string title = "TRANSPORTATION MODEL OUTPUT SUMMARY";
  printer.SetCurrentX((kSummaryLineWidth - printer.TextWidth(title)) / 2);
  printer.SetCurrentY(1000);
  printer.Print(title);
  printer.Line(kPrintLeft, printer.CurrentY(), kSummaryRuleRight, printer.CurrentY(), kBlack);
  printer.SetCurrentY(printer.CurrentY() + 100);
  PrintTransSummaryLines(printer, kPrintRight);

  // With a solve note the summary ends after its header lines, without a table.
  if (!g.TransSolveNote.empty()) return printer.EndDoc();
  g.PrintY = RoundTwips(printer.CurrentY());
  std::vector<std::array<std::string, 5>> rows;
  for (int p : order)
    rows.push_back(TransSummaryTexts(p));
  PrintSummaryTable(printer, {"From", "To", "Amt Shipped", "Obj Coeff", "Obj Contrib"}, rows);
  return printer.EndDoc();
}

bool PrintTransOutputSummary() {
  return RunPrintJob([](PageSurface &printer) { return PrintTransOutputSummary(printer); });
}

bool PrintTransTableaus(PageSurface &printer, const GridStore &outputGrid, const std::string &verdict) {
  // The data's pages and the tableaus': said before anything is printed.
  printer.ExpectMorePages(DataTablePages(printer, g.LPData, BArray<double>(), BArray<int16>(), 1) +
                          TableauPages(printer, g.Tab, outputGrid));
  PrintOriginalData(printer, "TRANSPORTATION MODEL-- ORIGINAL DATA");
  // Unlike the summary, the tableaus continue the same document on a new page.
  printer.NewPage();
  printer.SetFontBold(false);
  // Method codes other than 1 to 3 add no suffix to the heading.
  const char *method = g.TransStartMethod == 1   ? " (North-West Corner Method)"
                       : g.TransStartMethod == 2 ? " (Least-Cost Method )"
                       : g.TransStartMethod == 3 ? " (Vogel's Method)"
                                                 : "";
  g.MsgText = std::string("TRANSPORTATION MODEL -- TABLEAUS") + method;
  PrintSectionHeader(printer);
  const BArray<double> noSingles;
  const BArray<int16> noIntegers;
  PrintDataTable(printer, g.Tab, noSingles, noIntegers, 2, &outputGrid);
  PrintClosingText(printer, verdict);
  return printer.EndDoc();
}

} // namespace quon
