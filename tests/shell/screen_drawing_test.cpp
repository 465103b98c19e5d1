/*
 * These tests check what the shell's drawing routines record on a RecordingSurface.
 * DrawFrameAndTitle draws one white box and a centred, bold blue title for the current model
 * class, and it reads and clears a one-shot suppression value in the global g. DrawSplash draws
 * two boxes, a cyan logo, a filled panel and seven credit texts, and returns where the credit
 * label and the button go. ScreenFrameTest resets g before each test, and SplashTest runs each
 * case on a 12000 x 9000 and a 15360 x 11520 screen. Every check reads only the recorded
 * operations.
 */
#include <cmath>
#include <utility>
#include <gtest/gtest.h>

#include "platform/colors.h"
#include "platform/recording_surface.h"
#include "shell/mod1.h"
#include "shell/screen_frame.h"
#include "shell/splash.h"

namespace quon {
namespace {

// Keeps the recorded order, so index 0 is the first operation of that kind that was drawn.
std::vector<RecordedOp> OpsOf(const RecordingSurface &s, DrawKind kind) {
  std::vector<RecordedOp> out;
  for (const RecordedOp &op : s.Ops())
    if (op.kind == kind) out.push_back(op);
  return out;
}

class ScreenFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Resetting g stops a value set by one test, such as TitleSuppress or ModelClass, from
    // reaching the next.
    g = Mod1{};
    InitGlobals(15360, 11520);
    g.ModelClass = ModelClassCode::LinearProgramming;
  }
  RecordingSurface s{15360, 11520};
};

TEST_F(ScreenFrameTest, WhiteFrameAndCentredBlueTitle) {
  DrawFrameAndTitle(s, 15360, 11520);
  const auto boxes = OpsOf(s, DrawKind::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].color, kWhite);
  EXPECT_EQ(boxes[0].width, 18);
  // The corners are fractions of the screen: on a width of 15360, x1 = 0.015 * 15360 = 230.4 and
  // x2 = 0.99 * 15360 = 15206.4.
  EXPECT_NEAR(boxes[0].x1, 0.015 * 15360, 1e-6);
  EXPECT_NEAR(boxes[0].y1, 0.0135 * 11520, 1e-6);
  EXPECT_NEAR(boxes[0].x2, (0.015 + 0.975) * 15360, 1e-6);
  EXPECT_NEAR(boxes[0].y2, (0.0135 + 0.913) * 11520, 1e-6);

  const RecordedOp *title = s.FindText("LINEAR PROGRAMMING");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->color, kBlue);
  EXPECT_TRUE(title->font.bold);
  EXPECT_EQ(title->font.size, 9);
  EXPECT_NEAR(title->y1, 0.005 * 11520, 1e-6);
  // Centred: as much room on the left as on the right.
  EXPECT_NEAR(title->x1, 15360 - title->x2, 1.0);
  EXPECT_EQ(g.TitleText, "LINEAR PROGRAMMING");
}

// The frame's line, 18 pixels wide and centred on its box, lies whole on either screen.
TEST_F(ScreenFrameTest, TheLineLiesWholeOnEitherScreen) {
  for (const auto &[w, h] : {std::pair{12000.0, 9000.0}, std::pair{15360.0, 11520.0}}) {
    RecordingSurface on(w, h);
    DrawFrameAndTitle(on, w, h);
    const RecordedOp box = OpsOf(on, DrawKind::Box).at(0);
    // This is half the line width at 15 units per pixel: 18 * 15 / 2 = 135. On 15360, 230.4 >= 135
    // and 15206.4 + 135 = 15341.4 < 15360.
    const double half = box.width * 15 / 2.0;
    EXPECT_TRUE(box.x1 >= half && box.y1 >= half && box.x2 + half < w && box.y2 + half < h) << w;
  }
}

TEST_F(ScreenFrameTest, TitleSkippedOnceWhenAsked) {
  // A nonzero value skips the title for one call only. The box is still drawn, and the value goes
  // back to 0.
  g.TitleSuppress = 11;
  DrawFrameAndTitle(s, 15360, 11520);
  EXPECT_TRUE(s.Texts().empty());
  EXPECT_EQ(OpsOf(s, DrawKind::Box).size(), 1u);
  EXPECT_EQ(g.TitleSuppress, 0);

  DrawFrameAndTitle(s, 15360, 11520);
  EXPECT_NE(s.FindText("LINEAR PROGRAMMING"), nullptr);
}

TEST_F(ScreenFrameTest, NoModelClassYetDrawsAnEmptyTitle) {
  g.ModelClass = ModelClassCode::None;
  DrawFrameAndTitle(s, 15360, 11520);
  // 42 matches no model class, so like None it yields an empty title, and every recorded text must
  // be empty.
  g.ModelClass = 42;
  DrawFrameAndTitle(s, 15360, 11520);
  for (const RecordedOp &t : s.Texts())
    EXPECT_EQ(t.text, "");
}

class SplashTest : public ::testing::TestWithParam<int> {
protected:
  double W() const { return GetParam(); }
  // A width of 12000 pairs with a height of 9000, and any other width with 11520; both pairs are
  // 4:3.
  double H() const { return GetParam() == 12000 ? 9000 : 11520; }
};

TEST_P(SplashTest, FirstPaintLayout) {
  RecordingSurface s(W(), H());
  s.SetFontSize(8);
  // The credit line's height at font size 8 is measured before drawing, so the test can predict
  // the layout.
  const double th = s.TextHeight(kCreditLines[0]);
  const SplashPlacement at = DrawSplash(s, W(), H(), 7935, 255, 315);

  const auto boxes = OpsOf(s, DrawKind::Box);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].width, 1);
  EXPECT_NEAR(boxes[0].x1, 0.0135 * W(), 1e-6);
  EXPECT_NEAR(boxes[0].x2, (0.0135 + 0.976) * W(), 1e-6);
  EXPECT_EQ(boxes[1].width, 2);
  const double bx = 0.16634 * W(), by = 0.16 * H(), bw = 0.66732 * W(), bh = 0.43 * H();
  EXPECT_NEAR(boxes[1].x1, bx, 1e-6);
  EXPECT_NEAR(boxes[1].y2, by + bh, 1e-6);

  const auto panel = OpsOf(s, DrawKind::FilledBox);
  ASSERT_EQ(panel.size(), 1u);
  // 7935 is the panel's width and 255 its padding, so on 15360 px = floor(7425 / 2) = 3712 and ph
  // = 510 + 7 * th.
  const double px = std::floor((W() - 7935) / 2), ph = 2 * 255 + 7 * th;
  EXPECT_EQ(panel[0].color, RGB(192, 255, 255));
  EXPECT_NEAR(panel[0].x1, px, 1e-6);
  EXPECT_NEAR(panel[0].y1, 0.6 * H(), 1e-6);
  EXPECT_NEAR(panel[0].y2 - panel[0].y1, ph, 1e-6);

  // The logo: cyan strokes of the width for this screen, all inside the logo box.
  auto strokes = OpsOf(s, DrawKind::Line);
  const auto dots = OpsOf(s, DrawKind::Point);
  EXPECT_GE(strokes.size(), 6u);
  EXPECT_GT(dots.size(), 100u);
  strokes.insert(strokes.end(), dots.begin(), dots.end());
  for (const RecordedOp &l : strokes) {
    EXPECT_EQ(l.color, kCyan);
    // The logo's stroke width depends on the screen: 21 on the 12000 screen, 25 on the 15360 one.
    EXPECT_EQ(l.width, W() == 12000 ? 21 : 25);
    for (double x : {l.x1, l.x2})
      EXPECT_TRUE(x > bx && x < bx + bw) << x;
    for (double y : {l.y1, l.y2})
      EXPECT_TRUE(y > by && y < by + bh) << y;
  }

  const auto texts = s.Texts();
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_NEAR(texts[0].y1, 0.599 * H(), 1e-6);
  EXPECT_NEAR(texts[0].x1, W() - texts[0].x2, 1.0);
  // The credit label sits between lines 1 and 2.
  EXPECT_NEAR(at.labelTop, 0.599 * H() + 2 * th, 1e-6);
  EXPECT_NEAR(texts[1].y1, 0.599 * H() + th + 2 * 255, 1e-6);
  for (int i = 4; i < 7; ++i)
    EXPECT_NEAR(texts[i].x1, 1.01 * px, 1e-6);
  EXPECT_NEAR(at.buttonTop, 0.6 * H() + ph + 315, 1e-6);
}

TEST_P(SplashTest, RepaintDrawsTheFrameAsWideAsTheLogo) {
  RecordingSurface s(W(), H());
  DrawSplash(s, W(), H(), 7935, 255, 315);
  s.Reset();
  DrawSplash(s, W(), H(), 7935, 255, 315);
  const auto boxes = OpsOf(s, DrawKind::Box);
  ASSERT_FALSE(boxes.empty());
  // On a repaint, the first box is drawn as wide as the logo's strokes, not 1 pixel as on the
  // first paint.
  EXPECT_EQ(boxes[0].width, LogoStrokeWidth(W()));
}

INSTANTIATE_TEST_SUITE_P(BothScreens, SplashTest, ::testing::Values(12000, 15360),
                         [](const ::testing::TestParamInfo<int> &info) {
                           // This gives names such as Width12000, one per screen width.
                           return "Width" + std::to_string(info.param);
                         });

} // namespace
} // namespace quon
