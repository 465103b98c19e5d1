/*
 * Prints the simplex tableaus of a run: the original data, then, on a page of its own, the
 * recorded tableaus under a heading that names the method, and finally the verdict text. The page
 * count of both parts is passed to the printer before anything is printed. The overload without a
 * printer runs the same printing inside RunPrintJob.
 */
#include "linear/print_reports.h"

#include "shell/data_table_printer.h"
#include "shell/mod1.h"
#include "shell/print_helpers.h"
#include "shell/print_job.h"

namespace quon {

namespace {

// LPMethod values 2 through 7 each name a method; any other value leaves the heading ending at "--
// ".
const char *MethodText() {
  switch (g.LPMethod) {
  case 2: return " (Starting All-Slack Method)";
  case 3: return " (M-Method)";
  case 4: return " (Two-Phase Method)";
  case 5: return " (Dual Simplex Method)";
  case 6: return " (Bounded Simplex Method)";
  case 7: return " (Bounded Dual Simplex Method)";
  default: return "";
  }
}

} // namespace

bool PrintSimplexTableaus(PageSurface &printer, const GridStore &tableaus, const std::string &verdict) {
  const BArray<double> noSingles;
  const BArray<int16> noIntegers;
  // The data's pages and the tableaus': said before anything is printed.
  printer.ExpectMorePages(DataTablePages(printer, g.LPData, noSingles, noIntegers, 1) +
                          TableauPages(printer, g.Tab, tableaus));

  PrintPageHeading(printer);
  g.MsgText = "LINEAR PROGRAM -- ORIGINAL DATA";
  printer.SetFontBold(false);
  PrintSectionHeader(printer);
  PrintDataTable(printer, g.LPData, noSingles, noIntegers, 1);

  // The tableaus never share a page with the data.
  printer.NewPage();
  g.MsgText = std::string("SIMPLEX TABLEAUS -- ") + MethodText();
  PrintSectionHeader(printer);
  // Format 2 with the stored grids prints every recorded tableau in the layout of g.Tab.
  PrintDataTable(printer, g.Tab, noSingles, noIntegers, 2, &tableaus);
  PrintClosingText(printer, verdict);
  return printer.EndDoc();
}

bool PrintSimplexTableaus(const GridStore &tableaus, const std::string &verdict) {
  return RunPrintJob(
      [&tableaus, &verdict](PageSurface &printer) { return PrintSimplexTableaus(printer, tableaus, verdict); });
}

} // namespace quon
