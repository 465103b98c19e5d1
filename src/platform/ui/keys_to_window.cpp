#include "platform/ui/keys_to_window.h"

#include <cstring>

#include <QApplication>
#include <QWidget>

namespace quon {

KeysToWindow::KeysToWindow(QWidget &window) : window_(window) {
  qApp->installNativeEventFilter(this);
}

KeysToWindow::~KeysToWindow() {
  if (qApp) qApp->removeNativeEventFilter(this);
}

bool KeysToWindow::nativeEventFilter(const QByteArray &type, void *message, qintptr *) {
  if (type != "xcb_generic_event_t" || !message) return false;
  // An X key event: its type in the first byte (the top bit marks a sent event), the window it
  // went to in the 32 bits from byte 12.
  auto *bytes = static_cast<unsigned char *>(message);
  const int kind = bytes[0] & 0x7f;
  constexpr int kKeyPress = 2, kKeyRelease = 3;
  if (kind != kKeyPress && kind != kKeyRelease) return false;
  if (QApplication::activeModalWidget() != &window_ || !window_.isVisible()) return false;
  quint32 to = 0;
  std::memcpy(&to, bytes + 12, sizeof to);
  const auto own = static_cast<quint32>(window_.winId());
  if (to == own) return false;
  // The window system sends the program keys for its own windows only: a window it does not
  // find among them is one just closed.
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (!w->testAttribute(Qt::WA_WState_Created) || static_cast<quint32>(w->internalWinId()) != to) continue;
    if (w == &window_ || window_.isAncestorOf(w) || w->windowType() == Qt::Popup) return false;
    break;
  }
  // The toolkit gives a key that reaches the window to its open popup (the name box's list of
  // completions, shown as the first key is typed), as it does the keys sent to that popup.
  std::memcpy(bytes + 12, &own, sizeof own);
  return false;
}

} // namespace quon
