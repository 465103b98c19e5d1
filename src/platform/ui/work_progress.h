// Work the user waits for on the screen (a print job, a long run of steps): quiet for its first
// half second, so that short work shows nothing, then a modal box that says what is being done,
// with a Cancel button. The box is brought up to date at most every tenth of a second, and each
// time the program's windows repaint and the box hears its Cancel. Only a deliberate click on
// Cancel or Escape cancels: a Return meant for the screen behind, pressed as the box comes up,
// does not. Before the box is up no event is handled, so nothing else can start meanwhile.
//
// Use: call Cancelled(label) often from the work (it only reads a clock until an update is
// due; `label` is asked for the text only then); stop the work when it answers true.
#pragma once

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>

class QObject;
class QProgressDialog;

namespace quon {

class WorkProgress {
public:
  explicit WorkProgress(std::string title);
  ~WorkProgress();
  WorkProgress(const WorkProgress &) = delete;
  WorkProgress &operator=(const WorkProgress &) = delete;

  // How long the work runs before the box comes up (half a second unless changed).
  void SetDelay(int milliseconds) { delayMs_ = milliseconds; }
  // Starts the clock, unless it runs already.
  void Begin() {
    if (!clock_.isValid()) clock_.start();
  }
  // Begins the clock at the first call; true once the user has cancelled.
  bool Cancelled(const std::function<std::string()> &label);
  // Closes the box and stops the clock: the next call begins a new piece of work.
  void Reset();

private:
  std::string title_;
  QElapsedTimer clock_;
  qint64 delayMs_ = 500;
  qint64 shownAt_ = 0;
  std::unique_ptr<QProgressDialog> box_;
  std::unique_ptr<QObject> escape_; // hears Escape while the box is up
};

// "1,234,567": a count as the boxes write it.
std::string CountText(long long n);

} // namespace quon
