// While a modal window waits for the user, the window system may send the keyboard's keys to
// another window of the program: the one the window manager has not yet moved the focus from,
// the one the student clicked last, or one just closed. The toolkit drops keys sent to a window
// that a modal one blocks, or to a window it no longer knows, and a typed key went nowhere.
// While it lives, and while its window is the one waiting, a KeysToWindow hands every such key
// to that window instead, in the order it was typed, also while one of its popups is open. Keys
// sent to a popup, to the window's own parts and to other modal windows above it are left alone.
#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace quon {

class KeysToWindow : public QAbstractNativeEventFilter {
public:
  explicit KeysToWindow(QWidget &window);
  ~KeysToWindow() override;
  KeysToWindow(const KeysToWindow &) = delete;
  KeysToWindow &operator=(const KeysToWindow &) = delete;

  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *result) override;

private:
  QWidget &window_;
};

} // namespace quon
