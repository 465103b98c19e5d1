#include "platform/ui/work_progress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>

#include "platform/ui/keys_to_window.h"

namespace quon {

namespace {
// The box is brought up to date at most this often.
constexpr qint64 kUpdateEveryMs = 100;

// Escape cancels the work wherever the window system sends it while the box is up: between two
// updates the program's windows may not yet count the box as the active one, so its own
// shortcut would not hear the key, and the window manager may leave the keyboard with the
// screen behind the box, whose keys the toolkit drops (they are handed to the box).
class EscapeCancels : public QObject {
public:
  explicit EscapeCancels(QProgressDialog &box) : box_(box), keys_(box) { qApp->installEventFilter(this); }
  ~EscapeCancels() override { qApp->removeEventFilter(this); }
  EscapeCancels(const EscapeCancels &) = delete;
  EscapeCancels &operator=(const EscapeCancels &) = delete;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // The key is taken before the window system's key goes to the shortcuts: two shortcuts for
    // one key cancel each other, and the key then does nothing.
    const QEvent::Type t = event->type();
    if ((t == QEvent::KeyPress || t == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && box_.isVisible()) {
      event->accept();
      box_.cancel();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QProgressDialog &box_;
  KeysToWindow keys_;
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
    // Made without a button of its own: each button the box is given brings an Escape shortcut,
    // and two of them made the key do nothing.
    box_ = std::make_unique<QProgressDialog>(QString::fromStdString(label()), QString(), 0, 0);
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
