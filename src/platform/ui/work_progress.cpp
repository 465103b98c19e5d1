#include "platform/ui/work_progress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>

namespace quon {

namespace {
// The box is brought up to date at most this often.
constexpr qint64 kUpdateEveryMs = 100;

// Escape cancels the work wherever the window system sends it while the box is up: between two
// updates the program's windows may not yet count the box as the active one, so its own
// shortcut would not hear the key.
class EscapeCancels : public QObject {
public:
  explicit EscapeCancels(QProgressDialog &box) : box_(box) { qApp->installEventFilter(this); }
  ~EscapeCancels() override { qApp->removeEventFilter(this); }
  EscapeCancels(const EscapeCancels &) = delete;
  EscapeCancels &operator=(const EscapeCancels &) = delete;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        box_.isVisible()) {
      box_.cancel();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QProgressDialog &box_;
};
} // namespace

WorkProgress::WorkProgress(std::string title) : title_(std::move(title)) {}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::Cancelled(const std::function<std::string()> &label) {
  Begin();
  const qint64 now = clock_.elapsed();
  if (now < delayMs_ || (box_ && now - shownAt_ < kUpdateEveryMs)) return false;
  shownAt_ = now;
  if (!box_) {
    box_ = std::make_unique<QProgressDialog>(QString::fromStdString(label()), "Cancel", 0, 0);
    box_->setWindowTitle(QString::fromStdString(title_));
    auto *cancel = new QPushButton("Cancel");
    cancel->setAutoDefault(false);
    cancel->setDefault(false);
    box_->setCancelButton(cancel);
    box_->setWindowModality(Qt::ApplicationModal);
    box_->setMinimumDuration(0);
    box_->show();
    box_->activateWindow();
    escape_ = std::make_unique<EscapeCancels>(*box_);
  } else {
    box_->setLabelText(QString::fromStdString(label()));
  }
  QApplication::processEvents();
  return box_->wasCanceled();
}

void WorkProgress::Reset() {
  clock_.invalidate();
  shownAt_ = 0;
  escape_.reset();
  box_.reset();
}

std::string CountText(long long n) {
  return QLocale(QLocale::English).toString(n).toStdString();
}

} // namespace quon
