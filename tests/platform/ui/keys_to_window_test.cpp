// A key the window system sends to a window that the waiting dialog blocks is handed to the
// dialog, also while a popup of the dialog is open; keys sent to the popup stay with it.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>
#include <array>
#include <cstring>
#include <gtest/gtest.h>

#include "platform/ui/keys_to_window.h"

namespace quon {
namespace {

// Where an X key press event says it went, after the filter has seen it.
quint32 Delivered(KeysToWindow &filter, quint32 to) {
  std::array<unsigned char, 32> event{};
  event[0] = 2; // a key press
  std::memcpy(event.data() + 12, &to, sizeof to);
  filter.nativeEventFilter("xcb_generic_event_t", event.data(), nullptr);
  quint32 out = 0;
  std::memcpy(&out, event.data() + 12, sizeof out);
  return out;
}

quint32 Id(QWidget &w) {
  return static_cast<quint32>(w.winId());
}

TEST(KeysToWindow, KeysForABlockedWindowReachTheDialogWithOrWithoutItsPopup) {
  QWidget below;
  below.show();
  QDialog dialog(&below);
  dialog.setModal(true);
  auto *edit = new QLineEdit(&dialog);
  dialog.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  KeysToWindow filter(dialog);
  const quint32 own = Id(dialog), blocked = Id(below), gone = 0x7ffffff0u;

  EXPECT_EQ(Delivered(filter, blocked), own);
  EXPECT_EQ(Delivered(filter, gone), own);
  EXPECT_EQ(Delivered(filter, own), own);

  // A popup such as the name box's completions, opened as the first key is typed.
  QMenu popup(edit);
  popup.addAction("/tmp");
  popup.popup(dialog.mapToGlobal(QPoint(0, 0)));
  ASSERT_EQ(QApplication::activePopupWidget(), &popup);
  const quint32 popupId = Id(popup);
  EXPECT_EQ(Delivered(filter, blocked), own);
  EXPECT_EQ(Delivered(filter, gone), own);
  EXPECT_EQ(Delivered(filter, popupId), popupId);
  popup.close();

  // Once the dialog no longer waits, keys go where the window system sent them.
  dialog.hide();
  EXPECT_EQ(Delivered(filter, blocked), blocked);
}

} // namespace
} // namespace quon
