// The Save As dialog takes a typed name as it stands or refuses it; it never saves under a
// part of it. Neither file dialog reads a file to name its type.
#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QTest>
#include <QFileInfo>
#include <QApplication>
#include <QFileDialog>
#include <fstream>
#include <QLineEdit>
#include <QMessageBox>
#include <QKeyEvent>
#include <QTimer>
#include <filesystem>
#include <map>
#include <gtest/gtest.h>

#include "platform/ui/desktop_services.h"
#include "platform/user_services.h"

namespace quon {
namespace {

TEST(SaveDialog, ANameWithQuotesIsRefusedNotCut) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quon_save_dialog";
  std::filesystem::create_directories(dir);
  FileDialogRequest r;
  r.title = "Save As";
  r.filter = "Text|*.txt";
  r.initialDir = dir.string();
  r.overwritePrompt = true;
  std::unique_ptr<QFileDialog> dialog = MakeSaveFileDialog(r);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->show();
  auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
  ASSERT_NE(edit, nullptr);

  // The refusal is a message over the dialog; it is answered as soon as it shows.
  QString shown;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  answer.start(10);
  edit->setText("na \"me\" x.txt");
  QMetaObject::invokeMethod(dialog.get(), "accept");
  EXPECT_NE(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(shown.contains("double quote")) << shown.toStdString();

  edit->setText("plain name.txt");
  QMetaObject::invokeMethod(dialog.get(), "accept");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  ASSERT_EQ(dialog->selectedFiles().size(), 1);
  EXPECT_EQ(std::filesystem::path(dialog->selectedFiles().first().toStdString()).filename(),
            "plain name.txt");
  answer.stop();
  std::filesystem::remove_all(dir);
}

// A file whose content says PNG but whose name says nothing: the dialogs name it from the name
// alone. Reading content is what hangs a dialog on a file such as /proc/kmsg.
TEST(FileDialogs, NameTypesByFileNameOnly) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quon_icon_types";
  std::filesystem::create_directories(dir);
  const std::filesystem::path blob = dir / "status", text = dir / "plan.txt";
  std::ofstream(blob, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << std::string(64, '\0');
  std::ofstream(text) << "3000\n";
  FileDialogRequest r;
  r.title = "Open";
  r.filter = "Text|*.txt";
  r.initialDir = dir.string();
  auto type = [](const QFileDialog &d, const std::filesystem::path &p) {
    return d.iconProvider()->type(QFileInfo(QString::fromStdString(p.string())));
  };
  for (bool save : {false, true}) {
    std::unique_ptr<QFileDialog> dialog = save ? MakeSaveFileDialog(r) : MakeOpenFileDialog(r);
    EXPECT_FALSE(type(*dialog, blob).contains("PNG", Qt::CaseInsensitive)) << type(*dialog, blob).toStdString();
    EXPECT_NE(type(*dialog, text), type(*dialog, blob));
    EXPECT_NE(type(*dialog, dir), type(*dialog, blob));
  }
  std::filesystem::remove_all(dir);
}

// Both dialogs take a path typed at once into the name box, wherever the keyboard was: on the
// name box as the dialog comes up, after the screen below became the active window after the
// dialog (the Open dialog comes up with the input screen), after a click that landed on a file
// in the list (at once: a click meant for the button the dialog came up over; or later: a file
// picked, then a name typed instead) or a Tab away from the box.
// Return then gives the file typed, in an empty folder and in one holding problem files (keys
// left to the list's type-ahead went nowhere, or picked one of those files: tp_3x4.txt for "tp_3").
TEST(FileDialogs, APathTypedAtOnceIsTheFileChosen) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "quon_typed_paths";
  std::filesystem::remove_all(root);
  for (const char *dir : {"empty", "problems", "elsewhere"})
    std::filesystem::create_directories(root / dir);
  for (const char *name : {"problems/tp_3x4.txt", "problems/tp_2x2.txt", "problems/lp.txt", "elsewhere/tp_3.txt"})
    std::ofstream(root / name) << "3000\n";
  FileDialogRequest r;
  r.filter = "Text|*.txt";
  QWidget screen;
  auto *box = new QLineEdit(&screen);
  screen.show();
  box->setFocus();
  enum class Keyboard { AtOnce, ScreenActivatedLate, ListClicked, Tabbed, PickedLate };
  for (bool save : {false, true})
    for (const char *folder : {"empty", "problems"})
      for (Keyboard was :
           {Keyboard::AtOnce, Keyboard::ScreenActivatedLate, Keyboard::ListClicked, Keyboard::Tabbed, Keyboard::PickedLate}) {
        SCOPED_TRACE(::testing::Message() << (save ? "Save As" : "Open") << " in " << folder << ", keyboard "
                                          << static_cast<int>(was));
        r.title = save ? "Save As" : "Open";
        r.initialDir = (root / folder).string();
        std::unique_ptr<QFileDialog> made = save ? MakeSaveFileDialog(r) : MakeOpenFileDialog(r);
        QFileDialog *dialog = made.release();
        dialog->setParent(&screen, dialog->windowFlags());
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        if (was == Keyboard::ScreenActivatedLate)
          QTimer::singleShot(20, &screen, [&screen] { screen.activateWindow(); });
        const QString path = QString::fromStdString((root / "elsewhere" / (save ? "tp_3 new.txt" : "tp_3.txt")).string());
        QTimer::singleShot(was == Keyboard::PickedLate ? 900 : 150, dialog, [dialog, was, &path] {
          if (was == Keyboard::ListClicked || was == Keyboard::PickedLate) {
            for (auto *view : dialog->findChildren<QAbstractItemView *>())
              if (view->isVisible() && (view->objectName() == "listView" || view->objectName() == "treeView")) {
                const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
                const QRect row = first.isValid() ? view->visualRect(first) : QRect(8, view->viewport()->height() - 16, 8, 8);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
              }
          } else if (was == Keyboard::Tabbed && QApplication::focusWidget()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          }
          for (QChar c : path + "\r") {
            QWidget *to = QApplication::focusWidget();
            if (!to) continue;
            const int key = c == QChar('\r') ? int(Qt::Key_Return) : int(c.isLetter() ? c.toUpper().unicode() : c.unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, c == '\r' ? QString("\r") : QString(c));
            QApplication::sendEvent(to, &press);
          }
          // A dialog the keys did not answer is closed here, its name box as they left it.
          QTimer::singleShot(100, dialog, [dialog] {
            if (dialog->isVisible()) dialog->reject();
          });
        });
        const int result = dialog->exec();
        const QLineEdit *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
        EXPECT_EQ(result, QDialog::Accepted) << "name box: " << (edit ? edit->text().toStdString() : "");
        if (result == QDialog::Accepted) {
          ASSERT_EQ(dialog->selectedFiles().size(), 1);
          EXPECT_EQ(dialog->selectedFiles().first().toStdString(), path.toStdString());
        }
        EXPECT_TRUE(box->text().isEmpty());
        delete dialog;
      }
  std::filesystem::remove_all(root);
}

// A question answered by its letter opens its file dialog with what was typed right after the
// letter in the name box: keys that reached the question as it closed are kept for the dialog,
// and the letter answers at once (a box that first showed its button pressed for a moment took
// the keys typed meanwhile, and the "n" of a name could answer No).
TEST(FileDialogs, KeysTypedAsAQuestionIsAnsweredReachTheDialogItOpens) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "quon_typed_after_answer";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  std::ofstream(root / "now open.txt") << "3000\n";
  UserServices *kept = InstallUserServices(nullptr);
  InstallDesktopServices();
  FileDialogRequest r;
  r.filter = "Text|*.txt";
  r.initialDir = root.string();
  for (bool save : {false, true})
    for (int style : {msg::YesNoCancel | msg::Question, msg::YesNo | msg::Exclamation}) {
      SCOPED_TRACE(::testing::Message() << (save ? "Save As" : "Open") << " after style " << style);
      const QString path = QString::fromStdString((root / (save ? "new name.txt" : "now open.txt")).string());
      QTimer::singleShot(0, [&path] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box) return;
        QWidget *at = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(at, Qt::Key_Y);
        QTest::keyClicks(at, path);
      });
      EXPECT_EQ(MsgBox("Do you wish to save data?", style, "Save?"), msg::Yes);
      // Return answers the dialog with what its name box holds; a dialog left open is closed.
      QTimer::singleShot(100, [] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *edit = dialog ? dialog->findChild<QLineEdit *>("fileNameEdit") : nullptr;
        if (!edit) return;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(edit, &enter);
        QTimer::singleShot(100, dialog, [dialog] { dialog->reject(); });
      });
      r.title = save ? "Save As" : "Open";
      const std::optional<std::string> chosen = save ? Services().SaveFileDialog(r) : Services().OpenFileDialog(r);
      EXPECT_EQ(chosen.value_or("none"), path.toStdString());
    }
  InstallUserServices(kept);
  std::filesystem::remove_all(root);
}

// Which lists have been drawn since they were watched.
struct DrawnViews : QObject, std::map<QAbstractItemView *, bool> {
  bool eventFilter(QObject *watched, QEvent *e) override {
    if (e->type() == QEvent::Paint)
      if (auto *view = qobject_cast<QAbstractItemView *>(watched->parent()); view && count(view)) at(view) = true;
    return false;
  }
};

// The Open dialog takes the student's first click however soon it comes: a double-click on a
// file as soon as the list shows it opens that file. A press held from before the dialog
// showed (the click that opened it) is not taken; it does not keep the next click away.
TEST(FileDialogs, TheFirstClickOnTheDialogIsTakenAtOnce) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "quon_click_at_once";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  std::ofstream(root / "only.txt") << "3000\n";
  FileDialogRequest r;
  r.title = "Open";
  r.filter = "Text|*.txt";
  r.initialDir = root.string();
  QWidget screen;
  screen.resize(400, 300);
  screen.show();
  for (bool heldBefore : {false, true}) {
    SCOPED_TRACE(heldBefore ? "button held as it showed" : "no button held");
    if (heldBefore) QTest::mousePress(&screen, Qt::LeftButton, {}, QPoint(20, 20));
    std::unique_ptr<QFileDialog> dialog = MakeOpenFileDialog(r);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    bool clicked = false;
    DrawnViews drawn;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      for (auto *view : dialog->findChildren<QAbstractItemView *>()) {
        if (clicked || !view->isVisible() || (view->objectName() != "listView" && view->objectName() != "treeView"))
          continue;
        const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
        if (first.data().toString() != "only.txt" || view->visualRect(first).isEmpty()) continue;
        // At the first chance after the list was drawn with the file in it.
        if (!drawn.count(view)) {
          drawn[view] = false;
          view->viewport()->installEventFilter(&drawn);
          view->viewport()->update();
          continue;
        }
        if (!drawn.at(view)) continue;
        clicked = true;
        if (heldBefore) QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
      }
    });
    poll.start(1);
    QTimer::singleShot(20000, dialog.get(), [&dialog] { dialog->reject(); });
    const int result = dialog->exec();
    poll.stop();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog->selectedFiles().value(0).toStdString(), (root / "only.txt").string());
  }
  std::filesystem::remove_all(root);
}

} // namespace
} // namespace quon
