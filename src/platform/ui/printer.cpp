/*
 * Turns the drawing operations of a document into printed pages on the system's default printer or
 * into a PDF file. Emit gathers one page's operations and opens the device lazily on the first
 * drawing, so pages begun before it are only counted; each new page paints the gathered one.
 * FinishDocument paints the last page, then sends the job or commits the file and tells the user
 * through the notifier. Close resets every piece of per-document state, so each document starts
 * fresh.
 */
#include "platform/ui/printer.h"

#include "platform/printer_access.h"
#include "platform/recording_surface.h"
#include "platform/user_services.h"
#include "platform/ui/qt_drawing.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace quon {

namespace {

// Names the file after the current time; when that name is taken, it tries "(2)", "(3)" and so on
// until it finds a free one.
QString UniquePdfPath(const QDir &folder) {
  const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd hh.mm.ss");
  QString path = folder.filePath("QUON " + stamp + ".pdf");
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = folder.filePath(QString("QUON %1 (%2).pdf").arg(stamp).arg(n));
  return path;
}

} // namespace

SystemPrinter::SystemPrinter(PrintTarget target)
    : SurfaceCore(kPageWidthTwips, kPageHeightTwips), target_(target) {}

SystemPrinter::~SystemPrinter() { Close(); }

void SystemPrinter::Emit(const DrawOp &op) {
  progress_.Begin();
  // Any operation means the job has started drawing, so a later estimate can no longer trigger the
  // question.
  mayAsk_ = false;
  switch (op.kind) {
  case DrawKind::Clear:
    page_.clear();
    break;
  case DrawKind::NewPage:
    // Before the device is open there is nothing to paint, so a new page is only counted; Begin
    // issues those pages later.
    if (begun_)
      FlushPage();
    else
      ++blankPages_;
    ShowProgress();
    break;
  case DrawKind::EndDoc:
    break; // FinishDocument ends the device's document
  default:
    // A device that failed to open is not retried for each later operation; their operations are
    // dropped.
    if (!begun_ && failure_.empty() && !Begin()) break;
    if (begun_) page_.push_back(op);
    break;
  }
}

TextExtent SystemPrinter::Measure(const FontSpec &font, const std::string &text) const {
  return measure_(font, text);
}

bool SystemPrinter::Fail(const std::string &text) {
  SetLastError(text);
  if (notifier_) notifier_({true, "Print Error", text});
  return false;
}

bool SystemPrinter::Begin() {
  if (target_ == PrintTarget::Automatic && !QPrinterInfo::defaultPrinter().isNull())
    BeginPrinter();
  else if (!BeginPdf())
    return false;
  if (!painter_.begin(paged_)) {
    failure_ = device_ ? "The printout could not be sent to the printer " + device_->printerName().toStdString() + "."
                       : "The printout could not be drawn.";
    Close();
    return false;
  }
  begun_ = true;
  // The device opens on its first page, so each page counted before the first drawing becomes one
  // newPage here.
  for (; blankPages_ > 0; --blankPages_)
    paged_->newPage();
  return true;
}

void SystemPrinter::BeginPrinter() {
  device_ = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  device_->setDocName("QUON");
  device_->setFullPage(true);
  device_->setPageSize(QPageSize(QPageSize::Letter));
  paged_ = device_.get();
  // Device units per twip at 1440 twips an inch: a 1200 dpi printer gives 1200 / 1440 ≈ 0.833.
  unitsPerTwip_ = device_->resolution() / 1440.0;
}

bool SystemPrinter::BeginPdf() {
  lastPdfPath_.clear();
  QString folderPath = QString::fromStdString(pdfFolder_);
  if (folderPath.isEmpty()) folderPath = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folderPath.isEmpty()) {
    failure_ = "No printer is set up and there is no documents folder to save the printout in.";
    return false;
  }
  QDir folder(folderPath);
  if (!folder.mkpath(".")) {
    failure_ = "No printer is set up and the folder " + folderPath.toStdString() +
               " cannot be created to save the printout in.";
    return false;
  }
  path_ = UniquePdfPath(folder).toStdString();
  // The pages go to a temporary file that takes the final name when the document is complete.
  file_ = std::make_unique<QSaveFile>(QString::fromStdString(path_));
  if (!file_->open(QIODevice::WriteOnly)) {
    failure_ = "The printout could not be saved as " + path_ + ": " + file_->errorString().toStdString();
    file_.reset();
    return false;
  }
  pdf_ = std::make_unique<QPdfWriter>(file_.get());
  pdf_->setCreator("QUON");
  pdf_->setTitle("QUON");
  pdf_->setResolution(1440); // one unit a twip
  pdf_->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  paged_ = pdf_.get();
  unitsPerTwip_ = 1;
  return true;
}

void SystemPrinter::PaintPage() {
  painter_.save();
  painter_.scale(unitsPerTwip_, unitsPerTwip_);
  // The scale lets the page's operations stay in twips whatever the device's resolution.
  PaintOps(painter_, page_, kPrinterTwipsPerPixel, true, &shaped_);
  painter_.restore();
  inked_ = inked_ || !page_.empty();
  page_.clear(); // its room serves the next page
}

void SystemPrinter::FlushPage() {
  PaintPage();
  paged_->newPage();
  ++pagesDone_;
}

void SystemPrinter::ExpectMorePages(double pages) {
  // Pages finished, pages counted but not yet opened, the current page, then the rest: 3 done, 0
  // counted and 600 more gives 604, which passes kAskAbovePages.
  expectedPages_ = pagesDone_ + blankPages_ + 1 + std::max(0.0, pages);
  AskIfLarge();
}

void SystemPrinter::ShareDone(double share) {
  // The pages so far divided by the share done: on the second page at a share of 0.002 this gives
  // 2 / 0.002 = 1000 pages. A share outside (0, 1] keeps the previous estimate.
  if (share > 0 && share <= 1) expectedPages_ = (pagesDone_ + blankPages_ + 1) / share;
  AskIfLarge();
}

void SystemPrinter::AskIfLarge() {
  // The negated comparison also skips an estimate that is not a number.
  if (!mayAsk_ || !(expectedPages_ > kAskAbovePages)) return;
  mayAsk_ = false;
  progress_.Reset(); // the question stands alone; the job's progress starts again after it
  const std::string text = "This printout will take about " + CountText(std::llround(expectedPages_)) +
                           " pages.  Do you wish to print it?";
  // The second button, No, is the default, so pressing Enter declines the printout.
  if (MsgBox(text, msg::YesNo | msg::Question | msg::DefaultButton2, "Print") != msg::Yes)
    throw PrintCancelled();
}

void SystemPrinter::StillWorking() { ShowProgress(); }

void SystemPrinter::ShowProgress() {
  const bool cancelled = progress_.Cancelled([this] {
    const int page = pagesDone_ + blankPages_ + 1;
    std::string label = "Printing page " + CountText(page);
    // Adds "of about N" only when the estimate reaches at least one page past the current one.
    if (expectedPages_ >= page + 1) label += " of about " + CountText(std::llround(expectedPages_));
    return label + "...";
  });
  if (cancelled) throw PrintCancelled();
}

bool SystemPrinter::FinishDocument() {
  // A job that never opened the device or drew nothing is dropped, and succeeds unless opening the
  // device failed.
  if (!begun_ || (!inked_ && page_.empty())) {
    const std::string failure = failure_;
    Close();
    // Nothing was printed: no document.
    return failure.empty() ? true : Fail(failure);
  }
  PaintPage();
  const bool drawn = painter_.end();
  if (device_) {
    const bool sent = drawn && device_->printerState() != QPrinter::Error;
    // Close destroys the device, so the printer's name is taken first.
    const std::string name = device_->printerName().toStdString();
    Close();
    if (!sent) return Fail("The printout could not be sent to the printer " + name + ".");
    RecordDelivery({false, name});
    return true;
  }
  // The writer must finish the PDF before commit gives the temporary file its final name.
  pdf_.reset(); // writes the document's end
  const bool saved = drawn && file_->commit();
  // Close forgets the file and the path, so both are kept for the messages below.
  const std::string error = file_->errorString().toStdString(), path = path_;
  Close();
  if (!drawn) return Fail("The printout could not be drawn.");
  if (!saved) return Fail("The printout could not be saved as " + path + ": " + error);
  lastPdfPath_ = path;
  RecordDelivery({true, path});
  if (notifier_) notifier_({false, "Print", "No printer is set up, so the printout was saved as " + lastPdfPath_});
  return true;
}

void SystemPrinter::DropDocument() {
  // A printer job already under way is aborted rather than sent.
  if (device_ && painter_.isActive()) device_->abort();
  Close();
}

void SystemPrinter::Close() {
  if (painter_.isActive()) painter_.end();
  pdf_.reset();
  if (file_) file_->cancelWriting(); // a saved file has committed already; an unfinished one goes
  file_.reset();
  device_.reset();
  paged_ = nullptr;
  // Swapping with an empty vector frees the page's memory, which clear alone would keep.
  std::vector<DrawOp>().swap(page_);
  shaped_.Clear();
  blankPages_ = 0;
  pagesDone_ = 0;
  begun_ = false;
  inked_ = false;
  failure_.clear();
  path_.clear();
  expectedPages_ = 0;
  progress_.Reset();
}

SystemPrinter &TheSystemPrinter() {
  // Built on the first call and destroyed at program exit, when its destructor closes any open
  // document.
  static SystemPrinter printer;
  return printer;
}

void InstallSystemPrinter() {
  // The user learns where a printout went (a PDF's path) or why it failed.
  TheSystemPrinter().SetNotifier([](const PrintNotice &n) {
    // Failures show a critical icon, a saved PDF an information icon.
    MsgBox(n.text, msg::OKOnly | (n.failed ? msg::Critical : msg::Information), n.title);
  });
  InstallPrinter(&TheSystemPrinter());
}

} // namespace quon
