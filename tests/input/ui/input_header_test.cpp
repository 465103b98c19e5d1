/*
 * Tests for the problem-header screen Scr2: each test sets g.ModelClass, opens the screen through
 * Open, then drives its boxes with typed keys, clicks and set text, and checks captions, focus,
 * message boxes, beeps and the globals in g that the screen fills. The fixture's script records
 * message boxes and beeps and gives scripted answers, so a test queues an answer with AnswerMsgBox
 * before the action that raises a box. ExpectMessage clears that record, so each later check sees
 * only what came after. Tests that open several classes call Forms::Clear between opens.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "input/problem_header.h"
#include "input/ui/scr2.h"
#include "platform/ui/controls.h"
#include "support/screen_test.h"

namespace quon::testing {
namespace {

class InputHeaderTest : public ScreenTest {
protected:
  // The class is stored before the form is fetched and shown, and DoEvents lets the show events
  // run before focus moves to the title box BX1, where every test starts.
  Scr2 &Open(int modelClass) {
    g.ModelClass = static_cast<int16>(modelClass);
    Scr2 &s = scr2();
    s.Show();
    Forms::DoEvents();
    s.BX1.SetFocus();
    return s;
  }
  // Types a size into a box and confirms it with `confirmKey` (0: left unconfirmed).
  void Enter(TextBox &box, const std::string &text, int confirmKey = key::Return) {
    box.SetFocus();
    // Emptying the box first keeps earlier text from running into the new digits.
    box.SetText("");
    box.Type(text);
    // Passing 0 leaves the typed text unconfirmed, which lets a test raise the refusal itself with
    // Tab or the Done button.
    if (confirmKey) box.PressKey(confirmKey);
  }
  // The only message box so far, checked and forgotten.
  void ExpectMessage(const std::string &text, const std::string &title) {
    const auto boxes = script.MessageBoxes();
    // ASSERT stops the test on a wrong count, so boxes[0] is never read from an empty list.
    ASSERT_EQ(boxes.size(), 1u) << text;
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].title, title);
    EXPECT_EQ(boxes[0].style, msg::OKOnly | msg::Critical);
    // Clearing here lets the next ExpectMessage require exactly one new box.
    script.ClearRecord();
  }
  bool SelectedWhole(const TextBox &box) {
    // Empty text also counts, since start 0 and length 0 match its size.
    return box.SelStart() == 0 && box.SelLength() == int(box.Text().size());
  }
};

TEST_F(InputHeaderTest, CaptionsAndBoxesByModelClass) {
  struct Row {
    int cls;
    const char *first, *second;
  };
  // A null second caption means the class has only one size box; class 8 is checked after the loop
  // because its size box is hidden.
  const Row rows[] = {
      {1, "Nbr. of Variables:", nullptr},
      {2, "Nbr. of Variables:", nullptr},
      {3, "Nbr. of Variables:", "No. of Constraints:"},
      {4, "No. of Sources", "No. of Dest'ns"},
      {5, "Nbr. of Variables:", "No. of Constraints:"},
      {6, "No. of Scenarios", nullptr},
      {7, "No. of Nodes", nullptr},
      {9, "No. of Strategies A", "No. of Strategies B"},
  };
  for (const Row &r : rows) {
    Forms::Clear();
    Scr2 &s = Open(r.cls);
    EXPECT_EQ(s.Label1.Caption(), "Problem Title:");
    EXPECT_EQ(s.Label2.Caption(), r.first) << r.cls;
    EXPECT_TRUE(s.BX2.Visible()) << r.cls;
    EXPECT_EQ(s.BX3.Visible(), r.second != nullptr) << r.cls;
    EXPECT_EQ(s.Label3.Visible(), r.second != nullptr) << r.cls;
    if (r.second) {
      EXPECT_EQ(s.Label3.Caption(), r.second);
    }
    EXPECT_FALSE(s.Label6.Visible()) << r.cls;
    EXPECT_FALSE(s.grid1.Visible());
    EXPECT_FALSE(s.cmdDone.Enabled());
    EXPECT_FALSE(s.saveMenu.Enabled());
    EXPECT_FALSE(s.SaveAsMenu.Enabled());
    EXPECT_FALSE(s.Frame2.Visible());
    EXPECT_TRUE(s.Frame1.Visible());
  }
  Forms::Clear();
  // Class 8 keeps the caption but hides the first size and shows the hint Label6 at once.
  Scr2 &p = Open(8);
  EXPECT_EQ(p.Label2.Caption(), "Max. Node Nbr.");
  EXPECT_FALSE(p.Label2.Visible());
  EXPECT_FALSE(p.BX2.Visible());
  EXPECT_TRUE(p.Label6.Visible());
}

TEST_F(InputHeaderTest, LayoutFromTheScreenSize) {
  Scr2 &s = Open(9);
  EXPECT_EQ(s.Caption(), "QUON ");
  EXPECT_EQ(s.Label1.Left(), 768);
  // With the fixture's default screen these figures imply a height of 11520, so the top is
  // lround(460.8) = 461 and Frame1's top below is 8640.
  EXPECT_EQ(s.Label1.Top(), std::lround(0.04 * 11520));
  EXPECT_EQ(s.Label1.Width(), 2040);
  // The title box starts where the label ends: 768 + 2040 = 2808.
  EXPECT_EQ(s.BX1.Left(), 768 + 2040);
  EXPECT_EQ(s.BX1.Width(), 3840);
  EXPECT_EQ(s.Label3.Left(), 768);
  EXPECT_GT(s.BX3.Top(), s.BX2.Top());
  EXPECT_EQ(s.BX2.Width(), s.BX3.Width());
  EXPECT_EQ(s.Frame1.Top(), std::lround(0.75 * 11520));
  // Frame1 is centred across the 15360-wide screen.
  EXPECT_EQ(s.Frame1.Left(), (15360 - s.Frame1.Width()) / 2);
  EXPECT_EQ(g.HelpTextX, 7910);
  EXPECT_EQ(g.NVars, 0);
  EXPECT_EQ(g.MRows, 0);

  Forms::Clear();
  // On the smaller 12000 by 9000 screen the label narrows to 1920 and the help text moves to 5775.
  UseScreen(12000, 9000);
  Scr2 &small = Open(3);
  EXPECT_EQ(small.Label1.Width(), 1920);
  EXPECT_EQ(g.HelpTextX, 5775);
  EXPECT_EQ(small.Label6.Left(), small.Label1.Left());
}

TEST_F(InputHeaderTest, TitleBoxKeys) {
  Scr2 &s = Open(1);
  // Tab and carriage return inside the typed text act as keys, so only the letters remain.
  s.BX1.Type("Plant\tmix\r");
  EXPECT_EQ(s.BX1.Text(), "Plantmix"); // Tab and Enter never reach the text
  for (int k : {key::Return, key::Tab, key::Right, key::Down}) {
    s.BX1.SetFocus();
    // Hiding the hint before each key proves that the key itself shows it again.
    s.Label6.SetVisible(false);
    s.BX1.PressKey(k);
    EXPECT_EQ(s.ActiveControl(), &s.BX2) << k;
    EXPECT_TRUE(s.Label6.Visible()) << k;
  }
  s.BX1.SetFocus();
  // Up has no box above the title, so it beeps once and focus stays.
  s.BX1.PressKey(key::Up);
  EXPECT_EQ(script.Beeps(), 1);
  EXPECT_EQ(s.ActiveControl(), &s.BX1);

  // Linear programs go on to the first size without the hint.
  Forms::Clear();
  Scr2 &lp = Open(3);
  lp.BX1.PressKey(key::Tab);
  EXPECT_EQ(lp.ActiveControl(), &lp.BX2);
  EXPECT_FALSE(lp.Label6.Visible());
}

TEST_F(InputHeaderTest, SizeBoxesTakeDigitsOnly) {
  Scr2 &s = Open(3);
  s.BX2.SetFocus();
  // The refused 'x' costs two beeps, while the digits on either side are kept.
  s.BX2.Type("1x2");
  EXPECT_EQ(s.BX2.Text(), "12");
  EXPECT_EQ(script.Beeps(), 2); // two beeps for a refused character in a size box
  EXPECT_EQ(g.LastKeyAscii, '2');
  EXPECT_EQ(s.ActiveControl(), &s.BX2);

  s.BX3.SetFocus();
  s.BX3.Type("-");
  EXPECT_EQ(s.BX3.Text(), "");
  // The count runs on from 2 to 4, since nothing cleared the record between the two boxes.
  EXPECT_EQ(script.Beeps(), 4);
  EXPECT_EQ(s.ActiveControl(), &s.BX3);

  // Text that arrives without the key filter, as a paste does, is refused unless all digits.
  s.BX2.SetText("7");
  // Set text skips the key filter; "7e2" is refused and the box keeps its previous "7".
  s.BX2.SetText("7e2");
  EXPECT_EQ(s.BX2.Text(), "7");
  s.BX2.SetText("42");
  EXPECT_EQ(s.BX2.Text(), "42");
}

// A point stays in a size box as typed, with no box while the keys come (it would swallow them).
// The size is refused where it is confirmed, or on "SOLVE Menu", naming the field; Escape then
// shows the grid's size and gives Save back.
TEST_F(InputHeaderTest, ASizeBoxRefusesAFraction) {
  // Class 8 is left out because its size box is hidden.
  for (int cls : {1, 2, 3, 4, 5, 6, 7, 9}) {
    Forms::Clear();
    Scr2 &s = Open(cls);
    Enter(s.BX2, "3", key::Tab);
    if (HasSecondSize(cls)) Enter(s.BX3, "2", key::Tab);
    // Passes 0 and 1 use BX2, passes 2 and 3 use BX3; even passes confirm "2,5" with Tab, odd ones
    // click Done on "1.".
    for (int n = 0; n < (HasSecondSize(cls) ? 4 : 2); ++n) {
      TextBox &box = n > 1 ? s.BX3 : s.BX2;
      // The field name is the caption cut at its colon, e.g. class 3 on pass 3 gives "No. of
      // Constraints is \"1.\"".
      const std::string text = n % 2 ? "1." : "2,5", field = (n > 1 ? s.Label3 : s.Label2).Caption();
      Enter(box, text, 0);
      script.AnswerMsgBox(msg::OK);
      n % 2 ? s.cmdDone.PerformClick() : box.PressKey(key::Tab);
      ExpectMessage((cls == 6 ? "Invalid nbr. of scenarios\n\n" : "Invalid problem size\n\n") +
                        field.substr(0, field.find(':')) + " is \"" + text +
                        "\": a size is a whole number, typed in digits only",
                    cls == 6 ? "Queue Data Error" : "Problem Size");
      EXPECT_TRUE(box.Text() == text && s.ActiveControl() == &box && SelectedWhole(box) && s.Loaded())
          << cls << n;
      // Escape puts back the last confirmed size, "3" or "2", and Save comes back on.
      box.PressKey(key::Escape);
      EXPECT_TRUE(box.Text() == (n > 1 ? "2" : "3") && s.saveMenu.Enabled()) << cls << n;
    }
  }
}

TEST_F(InputHeaderTest, UpWalksBackThroughTheHeader) {
  Scr2 &s = Open(4);
  s.BX3.SetFocus();
  s.BX3.PressKey(key::Up);
  EXPECT_EQ(s.ActiveControl(), &s.BX2);
  s.BX2.PressKey(key::Up);
  EXPECT_EQ(s.ActiveControl(), &s.BX1);
}

TEST_F(InputHeaderTest, FirstSizeRefusals) {
  Scr2 &s = Open(1);
  script.AnswerMsgBox(msg::OK);
  // 101 is one past the largest size; the box stays hidden-grid and focus stays on BX2.
  Enter(s.BX2, "101");
  ExpectMessage(SizeLimitMessage(2), "Problem size");
  EXPECT_EQ(s.ActiveControl(), &s.BX2);
  EXPECT_FALSE(s.grid1.Visible());
  EXPECT_FALSE(s.BX0.Visible());

  for (const char *t : {"1", "", "0"}) {
    script.AnswerMsgBox(msg::OK);
    Enter(s.BX2, t, key::Down);
    // The beep count reads one on every pass, so the record cleared by ExpectMessage covers beeps
    // too.
    EXPECT_EQ(script.Beeps(), 1) << t;
    ExpectMessage("Invalid problem size", "Problem Size");
    EXPECT_EQ(g.TitleSuppress, -1) << t;
    EXPECT_EQ(s.ActiveControl(), &s.BX2) << t;
    EXPECT_TRUE(SelectedWhole(s.BX2)) << t;
  }
  EXPECT_FALSE(s.saveMenu.Enabled());
}

TEST_F(InputHeaderTest, ScenarioCountOfQueueing) {
  Scr2 &s = Open(6);
  script.AnswerMsgBox(msg::OK);
  Enter(s.BX2, "0");
  ExpectMessage("Invalid nbr. of scenarios", "Queue Data Error");
  EXPECT_EQ(s.ActiveControl(), &s.BX2);

  // A confirmed count of 1 sizes QueueData 1 by 5, stores the text in HeaderText[2] and turns
  // saving on.
  Enter(s.BX2, "1", key::Right);
  EXPECT_TRUE(script.MessageBoxes().empty());
  EXPECT_EQ(g.NScen, 1);
  EXPECT_EQ(g.QueueData.UBound(1), 1);
  EXPECT_EQ(g.QueueData.UBound(2), 5);
  EXPECT_EQ(g.HeaderText[2], "1");
  EXPECT_EQ(g.NewProblemMark, 0);
  EXPECT_TRUE(s.saveMenu.Enabled());
  EXPECT_TRUE(s.SaveAsMenu.Enabled());
  EXPECT_EQ(g.CurRow, 1);
  EXPECT_EQ(g.CurCol, 1);
}

TEST_F(InputHeaderTest, LargestSizeIsAccepted) {
  Scr2 &s = Open(7);
  // 100 is inside the range, and a network starts its cursor in column 2.
  Enter(s.BX2, "100", key::Tab);
  EXPECT_TRUE(script.MessageBoxes().empty());
  EXPECT_EQ(g.NodeCount, 100);
  EXPECT_EQ(g.CurCol, 2);
}

TEST_F(InputHeaderTest, SecondSizeOfALinearProgram) {
  Scr2 &s = Open(3);
  // Setting 99 shows whether the first size alone rebuilds the grid; it stays 99 until the second
  // size is confirmed.
  g.NewProblemMark = 99;
  Enter(s.BX2, "2");
  EXPECT_EQ(s.ActiveControl(), &s.BX3);
  EXPECT_TRUE(s.Label6.Visible()); // now pointing at the second size
  EXPECT_EQ(g.NewProblemMark, 99); // the grid waits for the second size

  Enter(s.BX3, "1");
  EXPECT_TRUE(script.MessageBoxes().empty());
  EXPECT_EQ(g.NVars, 2);
  EXPECT_EQ(g.MRows, 1);
  EXPECT_EQ(g.HeaderText[2], "2");
  EXPECT_EQ(g.HeaderText[3], "1");
  // A linear program starts as a maximisation, ObjSense -1.
  EXPECT_EQ(g.ObjSense, -1);
  EXPECT_EQ(g.SenseText.str(), "Maximize");
  EXPECT_FALSE(s.Label6.Visible());
  EXPECT_EQ(g.NewProblemMark, 0);
  EXPECT_EQ(g.CurRow, 1);
  EXPECT_EQ(g.CurCol, 1);
  EXPECT_TRUE(s.saveMenu.Enabled());

  // Typing a digit disables saving until the size is confirmed again.
  s.BX3.SetFocus();
  s.BX3.Type("3");
  EXPECT_FALSE(s.saveMenu.Enabled());
  EXPECT_FALSE(s.SaveAsMenu.Enabled());
}

TEST_F(InputHeaderTest, TransportationIsMinimizedAndStartsInColumnTwo) {
  Scr2 &s = Open(4);
  Enter(s.BX2, "3");
  Enter(s.BX3, "4");
  // Transportation starts as a minimisation, ObjSense 1, with the cursor in column 2.
  EXPECT_EQ(g.ObjSense, 1);
  EXPECT_EQ(g.SenseText.str(), "Minimize");
  EXPECT_EQ(g.TransSources, 3);
  EXPECT_EQ(g.TransDests, 4);
  EXPECT_EQ(g.CurCol, 2);
}

TEST_F(InputHeaderTest, SecondSizeRefusals) {
  Scr2 &s = Open(9);
  Enter(s.BX2, "3");
  script.AnswerMsgBox(msg::OK);
  Enter(s.BX3, "0");
  ExpectMessage("Invalid problem size", "Problem Size");
  EXPECT_EQ(s.ActiveControl(), &s.BX3);
  EXPECT_TRUE(SelectedWhole(s.BX3));

  script.AnswerMsgBox(msg::OK);
  Enter(s.BX3, "101");
  ExpectMessage("Problem size cannot exceed 100.  Re-enter a size from 1 to 100", "Problem size");
  EXPECT_EQ(s.ActiveControl(), &s.BX3);

  // A first size typed but never confirmed is checked again with the second.
  s.BX2.SetText("1");
  script.AnswerMsgBox(msg::OK);
  Enter(s.BX3, "2");
  ExpectMessage("Invalid problem size", "Problem Size");
  EXPECT_EQ(s.ActiveControl(), &s.BX2);

  s.BX2.SetText("500");
  script.AnswerMsgBox(msg::OK);
  Enter(s.BX3, "2");
  // For class 9 the range named is 2 to 100, where the second size above allowed 1 to 100.
  ExpectMessage("Problem size cannot exceed 100.  Re-enter a size from 2 to 100", "Problem size");
  EXPECT_EQ(s.ActiveControl(), &s.BX2);
  EXPECT_FALSE(s.saveMenu.Enabled());
}

TEST_F(InputHeaderTest, ProjectTitleBuildsTheGridAtOnce) {
  // For class 8, confirming the title builds the grid and marks FromFileFlag 1 with no size box
  // involved.
  Scr2 &s = Open(8);
  s.BX1.Type("Office move");
  s.BX1.PressKey(key::Return);
  EXPECT_TRUE(script.MessageBoxes().empty());
  EXPECT_FALSE(s.Label6.Visible());
  EXPECT_FALSE(s.BX2.Visible());
  EXPECT_EQ(g.FromFileFlag, 1);
  EXPECT_EQ(g.NewProblemMark, 0);
  EXPECT_TRUE(s.saveMenu.Enabled());
  EXPECT_EQ(g.CurRow, 1);
  EXPECT_EQ(g.CurCol, 1);
}

TEST_F(InputHeaderTest, ClicksInTheHeader) {
  Scr2 &s = Open(7);
  // A click on the size box sets NewProblemMark to 99 and shows the hint; a double click selects
  // the whole text.
  s.BX2.PerformClick();
  EXPECT_EQ(g.NewProblemMark, 99);
  EXPECT_TRUE(s.Label6.Visible());
  s.BX2.SetText("12");
  s.BX2.PerformDblClick();
  EXPECT_EQ(s.ActiveControl(), &s.BX2);
  EXPECT_TRUE(SelectedWhole(s.BX2));

  Forms::Clear();
  Scr2 &lp = Open(3);
  // In a linear program the hint shows for the second size box only.
  lp.BX2.PerformClick();
  EXPECT_FALSE(lp.Label6.Visible());
  lp.BX3.PerformClick();
  EXPECT_TRUE(lp.Label6.Visible());
}

TEST_F(InputHeaderTest, ASizeWaitingOrRefusedLeavesTheGridAndANewOneKeepsTheNames) {
  // Fills a 4 by 4 grid with "c" so that any rebuild shows up as a changed cell.
  auto filled = [](Scr2 &s) {
    s.grid1.SetRows(4);
    s.grid1.SetCols(4);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        s.grid1.SetTextMatrix(i, j, "c");
  };
  auto untouched = [](const Scr2 &s) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        if (s.grid1.TextMatrix(i, j) != "c") return false;
    return true;
  };
  // A first size waiting for the second, and a refused one, leave every cell as it was.
  for (int cls : {9, 3, 1}) {
    Forms::Clear();
    Scr2 &s = Open(cls);
    filled(s);
    // Class 1 refuses a size of 1, so the answer is queued for that message.
    if (cls == 1) script.AnswerMsgBox(msg::OK, "Invalid problem size");
    // For classes 9 and 3 a size of 3 waits for the second size; for class 1 the size is refused;
    // in neither case is the grid touched.
    Enter(s.BX2, cls == 1 ? "1" : "3");
    EXPECT_TRUE(untouched(s)) << cls;
  }
  // A network's node names stay with their nodes when a node is added.
  Forms::Clear();
  Scr2 &net = Open(7);
  Enter(net.BX2, "2");
  // Names sit in row 1 and column 1 with node 1 at index 2, so growing from 2 to 3 nodes adds node
  // 3 at column 4, still empty.
  net.grid1.SetTextMatrix(1, 2, "Home");
  net.grid1.SetTextMatrix(2, 1, "Home");
  Enter(net.BX2, "3");
  EXPECT_EQ(net.grid1.TextMatrix(1, 2), "Home");
  EXPECT_EQ(net.grid1.TextMatrix(2, 1), "Home");
  EXPECT_EQ(net.grid1.TextMatrix(1, 4), "");
}

TEST_F(InputHeaderTest, SymmetricNetworkBox) {
  Scr2 &s = Open(7);
  // Ticking the box sets SymmetricNet and moves the cursor to row 1, column 2.
  s.Check1.SetValue(1);
  EXPECT_EQ(g.SymmetricNet, 1);
  EXPECT_EQ(g.CurRow, 1);
  EXPECT_EQ(g.CurCol, 2);
  s.Check1.SetValue(0);
  EXPECT_EQ(g.SymmetricNet, 0);
}

TEST_F(InputHeaderTest, MenusAsBuilt) {
  Scr2 &s = Open(3);
  EXPECT_EQ(s.fileMenu.Caption(), "&File");
  EXPECT_EQ(s.editMenu.Caption(), "&EditGrid");
  const std::vector<std::string> file = {"&Save", "Save &As", "&Main Menu", "E&xit QUON"};
  ASSERT_EQ(s.fileMenu.Items().size(), file.size());
  for (std::size_t i = 0; i < file.size(); ++i)
    EXPECT_EQ(s.fileMenu.Items()[i]->Caption(), file[i]);
  // No edit item is enabled while the header has built no grid.
  for (MenuItem *m : s.editMenu.Items())
    EXPECT_FALSE(m->Enabled()) << m->Name();
  // The undo caption must match with its 30 trailing spaces.
  EXPECT_EQ(s.mnuUndo.Caption(), "&Undo Last Insert, Paste, Or Delete" + std::string(30, ' '));
  EXPECT_EQ(s.mnuInsertMenu.Shortcut(), 'I');
}

} // namespace
} // namespace quon::testing
