// The kit's pictures, composed off screen from a scene: alphas, panels,
// text placement and the state colours.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <vector>

#include "kit/dib.h"
#include "kit/draw.h"
#include "kit/frame.h"
#include "kit/paint.h"
#include "kit/skin_images.h"
#include "kit/scene.h"
#include "kit/text.h"
#include "window_fixture.h"

namespace {

constexpr int kWidth = 638, kHeight = 332;

using Pixels = std::vector<uint32_t>;

Pixels Compose(const kit::Scene& scene) {
  kit::Dib frame;
  EXPECT_TRUE(frame.Create(scene.width, scene.height));
  kit::ComposeFrame(scene, frame);
  return Pixels(frame.bits(), frame.bits() + size_t(frame.width()) * frame.height());
}

uint32_t At(const Pixels& p, int x, int y) { return p[size_t(y) * kWidth + x]; }
int Red(uint32_t c) { return (c >> 16) & 0xFF; }
int Blue(uint32_t c) { return c & 0xFF; }

// How far apart two pixels are in their most different channel.
int ChannelGap(uint32_t a, uint32_t b) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8)
    gap = std::max(gap, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
  return gap;
}

// The pixels of rc in which two frames differ.
std::vector<POINT> Differences(const Pixels& a, const Pixels& b, RECT rc = {0, 0, kWidth, kHeight}) {
  std::vector<POINT> out;
  for (int y = rc.top; y < rc.bottom; ++y) {
    for (int x = rc.left; x < rc.right; ++x) {
      if (At(a, x, y) != At(b, x, y)) out.push_back(POINT{x, y});
    }
  }
  return out;
}

RECT Bounds(const std::vector<POINT>& points) {
  RECT rc{kWidth, kHeight, -1, -1};
  for (const POINT& p : points) {
    rc.left = std::min<LONG>(rc.left, p.x);
    rc.top = std::min<LONG>(rc.top, p.y);
    rc.right = std::max<LONG>(rc.right, p.x + 1);
    rc.bottom = std::max<LONG>(rc.bottom, p.y + 1);
  }
  return rc;
}

class KitFrameTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    kit::DropLayers();
  }

  // The store as it is now, opaque, with no input.
  static kit::Scene Scene() {
    kit::Scene scene = kit::TakeScene(kWidth, kHeight);
    scene.input = kit::InputState{};
    return scene;
  }

  // The second page: panels and options slid in.
  static void SlideIn() {
    Write(Unit::分组框EX1, prop::kLeft, 3);
    for (Unit u : {Unit::分组框EX2, Unit::选择框EX2, Unit::选择框EX3}) Write(u, prop::kLeft, 17);
  }

  static void Show(Unit button, int32_t alpha) {
    Write(button, ButtonEx::kVisible, 1);
    Write(button, ButtonEx::kAlpha, alpha);
  }
};

TEST_F(KitFrameTest, AUnitAtAlphaZeroOrMinusOneLeavesNoPixel) {
  const Pixels without = Compose(Scene());
  const RECT finish{184, 144, 184 + 248, 144 + 80};
  const POINT centre{308, 184};
  uint32_t previous = At(without, centre.x, centre.y);
  struct Case {
    int32_t alpha;
    bool shows;
  };
  for (const Case& c : {Case{0, false}, Case{-1, false}, Case{100, true}, Case{255, true}}) {
    Show(Unit::按钮EX3, c.alpha);
    const Pixels with = Compose(Scene());
    EXPECT_EQ(!Differences(without, with, finish).empty(), c.shows) << "alpha " << c.alpha;
    EXPECT_TRUE(Differences(without, with, RECT{0, 0, kWidth, finish.top}).empty()) << "alpha " << c.alpha;
    if (c.shows) {
      // More alpha, more of the button's own colour over the background.
      EXPECT_GT(Blue(At(with, centre.x, centre.y)), Blue(previous)) << "alpha " << c.alpha;
      previous = At(with, centre.x, centre.y);
    }
  }
}

// A page the wizard has left takes no input but keeps its look while it
// slides out: only the skin's own disabled flag dims a unit.
TEST_F(KitFrameTest, OnlyAUnitsOwnDisabledFlagDimsIt) {
  SlideIn();
  Write(Unit::选择框EX1, ChoiceboxEx::kTicked, 1);
  const Pixels page = Compose(Scene());
  const Unit units[] = {Unit::编辑框EX1, Unit::按钮EX2, Unit::选择框EX1, Unit::选择框EX2, Unit::选择框EX3};
  for (Unit u : units) Write(u, prop::kDisabled, 1);
  EXPECT_TRUE(Differences(page, Compose(Scene())).empty());
  Write(Unit::选择框EX2, ChoiceboxEx::kDisabled, 1);
  EXPECT_FALSE(Differences(page, Compose(Scene()), RECT{17, 200, 17 + 223, 200 + 40}).empty());
}

TEST_F(KitFrameTest, MovingAPanelMovesItsUnitsAndNotTheirLefts) {
  SlideIn();
  const Pixels before = Compose(Scene());
  Write(Unit::分组框EX1, prop::kLeft, 3 + 40);
  const Pixels after = Compose(Scene());
  EXPECT_EQ(Int(Unit::编辑框EX1, prop::kLeft), 80);
  // The edit box's inside, opaque, is the same picture 40 pixels on.
  const RECT inside{83 + 5, 119 + 4, 83 + 485 - 5 - 40, 119 + 24 - 4};
  for (int y = inside.top; y < inside.bottom; ++y) {
    for (int x = inside.left; x < inside.right; ++x) {
      ASSERT_EQ(At(before, x, y), At(after, x + 40, y)) << x << "," << y;
    }
  }
  const kit::Scene scene = Scene();
  EXPECT_EQ(kit::UnitAt(scene, POINT{83 + 40 + 10, 130}), Unit::编辑框EX1);
  EXPECT_EQ(kit::UnitAt(scene, POINT{83 + 10, 130}), Unit::窗口EX1);
}

TEST_F(KitFrameTest, APanelCutsItsUnitsAtItsEdges) {
  SlideIn();
  Write(Unit::标签EX3, LabelEx::kAlpha, 0);
  Write(Unit::分组框EX2, prop::kWidth, 30);
  const Pixels cut = Compose(Scene());
  Write(Unit::选择框EX1, ChoiceboxEx::kVisible, 0);
  const Pixels none = Compose(Scene());
  const RECT panel{17, 151, 17 + 30, 151 + 40};
  EXPECT_FALSE(Differences(cut, none, panel).empty());
  EXPECT_TRUE(Differences(cut, none, RECT{panel.right, panel.top, 17 + 64, panel.bottom}).empty());
}

TEST_F(KitFrameTest, TheAgreementBoxSitsAtTheLeftEdgeAndEndsBeforeTheRulesCaption) {
  // The box's caption and the rules caption, 55 pixels into the same panel,
  // read as one line: the box's ink must end before the caption's begins.
  SlideIn();
  const Pixels both = Compose(Scene());
  Write(Unit::标签EX3, LabelEx::kAlpha, 0);
  const Pixels box = Compose(Scene());
  Write(Unit::选择框EX1, ChoiceboxEx::kVisible, 0);
  const Pixels none = Compose(Scene());
  const RECT boxInk = Bounds(Differences(box, none)), captionInk = Bounds(Differences(both, box));
  EXPECT_LE(boxInk.left, 17 + 1);
  EXPECT_LT(boxInk.right, captionInk.left);
}

TEST_F(KitFrameTest, TheRulesCaptionTakesItsStateColours) {
  SlideIn();
  const RECT caption{17 + 55, 151 + 11, 17 + 55 + 240, 151 + 11 + 16};
  // Whether some pixel of the caption is mostly red, or mostly blue.
  auto tint = [&caption](const Pixels& p, bool red) {
    for (int y = caption.top; y < caption.bottom; ++y) {
      for (int x = caption.left; x < caption.right; ++x) {
        const uint32_t c = At(p, x, y);
        if (red ? (Red(c) > 200 && Blue(c) < 100) : (Blue(c) > 200 && Red(c) < 100)) return true;
      }
    }
    return false;
  };
  kit::Scene scene = Scene();
  Pixels normal = Compose(scene);
  EXPECT_FALSE(tint(normal, true));
  EXPECT_FALSE(tint(normal, false));

  Write(Unit::标签EX3, LabelEx::kHoverColour, 0xFF8800);  // azure
  scene = Scene();
  scene.input.hovered = Unit::标签EX3;
  EXPECT_TRUE(tint(Compose(scene), false));
  // A new hover colour while hovered shows at the next frame.
  Write(Unit::标签EX3, LabelEx::kHoverColour, 0x0000FF);  // red
  scene = Scene();
  scene.input.hovered = Unit::标签EX3;
  EXPECT_TRUE(tint(Compose(scene), true));
  // Pressed: the pressed colour, red too; back to white once left.
  Write(Unit::标签EX3, LabelEx::kHoverColour, 0xFF8800);
  scene = Scene();
  scene.input.hovered = scene.input.pressed = Unit::标签EX3;
  EXPECT_TRUE(tint(Compose(scene), true));
  EXPECT_EQ(Compose(Scene()), normal);
}

// The window's frame is composed again and again into the same DIB, and
// left as it is when it would show the same: after each change it must
// show what a frame composed afresh shows.
TEST_F(KitFrameTest, AFrameComposedAgainShowsEveryChange) {
  struct Step {
    void (*change)();
    Unit hovered;
  };
  const Step steps[] = {
      {[] {}, Unit::Window},
      {[] { Write(Unit::窗口EX1, WindowEx::kContentAlpha, 17); }, Unit::Window},  // presented with, not drawn
      {[] { Show(Unit::按钮EX3, 100); }, Unit::Window},
      {[] { Show(Unit::按钮EX3, 101); }, Unit::Window},
      {[] { Write(Unit::标签EX1, prop::kTop, 120); }, Unit::Window},
      {[] {}, Unit::标签EX3},
      {[] { Write(Unit::标签EX3, LabelEx::kHoverColour, 0xFF8800); }, Unit::标签EX3},
      {[] {}, Unit::Window},
  };
  auto scene = [](const Step& step) {
    kit::Scene s = Scene();
    s.input.hovered = step.hovered;
    return s;
  };
  SlideIn();
  // Each step's picture composed afresh, then the same steps again into
  // one frame: a fresh frame between them would be composed in full.
  std::vector<Pixels> fresh;
  for (const Step& step : steps) {
    step.change();
    fresh.push_back(Compose(scene(step)));
  }
  rt::testing::RebuildWindow();
  kit::DropLayers();
  SlideIn();
  kit::Dib frame;
  ASSERT_TRUE(frame.Create(kWidth, kHeight));
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].change();
    kit::ComposeFrame(scene(steps[i]), frame);
    EXPECT_EQ(Pixels(frame.bits(), frame.bits() + size_t(kWidth) * kHeight), fresh[i]) << "step " << i;
  }
}

// A caption drawn alone into a layer of its own.
class KitLabelTest : public KitFrameTest {
 protected:
  static constexpr int kW = 200, kH = 80;

  // Where the caption's ink lies.
  RECT Ink(int placement, bool wrap, const char* caption, Unit unit = Unit::标签EX4) {
    rt::UnitRecord r = kit::TakeScene(kWidth, kHeight)[unit];
    r.props[LabelEx::kPlacement] = placement;
    r.props[LabelEx::kWordWrap] = wrap ? 1 : 0;
    r.props[LabelEx::kCaption] = caption;
    std::vector<uint32_t> layer(kW * kH, 0);
    kit::DrawPixels(layer.data(), kW, kH, [&](Gdiplus::Graphics& g) { kit::DrawLabel(r, kit::UnitLook{}, g, kW, kH); });
    RECT ink{kW, kH, -1, -1};
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (layer[y * kW + x] >> 24 < 64) continue;
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        ink.right = std::max<LONG>(ink.right, x + 1);
        ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
    }
    return ink;
  }
};

TEST_F(KitLabelTest, TextIsPlacedByLineAndColumn) {
  constexpr int kSlack = 4;  // the glyphs' own side bearings and leading
  for (int v = 0; v < 9; ++v) {
    const RECT ink = Ink(v, false, "正在安装");
    ASSERT_LT(ink.left, ink.right) << "placement " << v;
    // How far the ink is from where its column and line put it.
    const int column = v % 3, line = v / 3;
    const int offX[] = {int(ink.left), std::abs(int(ink.left + ink.right) - kW) / 2, kW - int(ink.right)};
    const int offY[] = {int(ink.top), std::abs(int(ink.top + ink.bottom) - kH) / 2, kH - int(ink.bottom)};
    EXPECT_LE(offX[column], kSlack) << "placement " << v;
    EXPECT_LE(offY[line], kSlack) << "placement " << v;
  }
}

TEST_F(KitLabelTest, WordWrapBreaksALongCaptionIntoLines) {
  const char* kLong = "欢迎使用Quillmere安装向导，欢迎使用Quillmere安装向导";
  const int line = kit::LineHeight(kit::TakeScene(kWidth, kHeight)[Unit::标签EX4].def->font);
  const RECT wrapped = Ink(0, true, kLong), single = Ink(0, false, kLong);
  EXPECT_GT(wrapped.bottom - wrapped.top, line + line / 2);
  EXPECT_LE(single.bottom - single.top, line);
  EXPECT_LE(wrapped.right, kW);
}

// The bar is put together from pictures drawn once; it must look as the
// track and the bar filled to its position drawn directly.
TEST_F(KitFrameTest, TheProgressBarLooksAsItsShapesDrawnDirectly) {
  constexpr int w = 616, h = 10;
  struct Case {
    int32_t minimum, maximum, position, filled;  // filled: columns the bar covers, 0 for none
  };
  const Case cases[] = {
      {0, 100, 0, 0},    {0, 100, -5, 0},  {0, 100, 1, 10},    {0, 100, 2, 12},  {0, 100, 45, 277},
      {0, 100, 99, 610}, {0, 100, 100, w}, {0, 100, 250, w},   {50, 50, 50, 0},  {80, 20, 90, 0},
      {-100, 100, 0, 308},
  };
  rt::UnitRecord r = kit::TakeScene(kWidth, kHeight)[Unit::进度条EX1];
  kit::ProgressbarParts parts;
  std::vector<uint32_t> painted(w * h), drawn(w * h);
  for (const Case& c : cases) {
    r.props[ProgressbarEx::kMinimum] = c.minimum;
    r.props[ProgressbarEx::kMaximum] = c.maximum;
    r.props[ProgressbarEx::kPosition] = c.position;
    kit::PaintProgressbar(r, parts, w, h, painted.data());
    std::fill(drawn.begin(), drawn.end(), 0u);
    kit::DrawPixels(drawn.data(), w, h, [&](Gdiplus::Graphics& g) {
      kit::FillRoundRect(g, Gdiplus::SolidBrush(Gdiplus::Color(kProgressTrack)), Gdiplus::RectF(0, 0, w, h),
                         h / 2.f);
      if (!c.filled) return;
      Gdiplus::LinearGradientBrush bar(Gdiplus::PointF(0, 0), Gdiplus::PointF(w, 0),
                                       Gdiplus::Color(kProgressBarStart), Gdiplus::Color(kProgressBarEnd));
      kit::FillRoundRect(g, bar, Gdiplus::RectF(0, 0, float(c.filled), h), h / 2.f);
    });
    int worst = 0;
    POINT at{};
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int d = ChannelGap(painted[y * w + x], drawn[y * w + x]);
        if (d > worst) worst = d, at = POINT{x, y};
      }
    }
    // Scaling by coverage may round a level or two apart from the drawing.
    EXPECT_LE(worst, 3) << "position " << c.position << " of " << c.minimum << ".." << c.maximum << ": at " << at.x
                        << "," << at.y;
  }
}

// Enlarged skins are scaled by the kit itself: the window's background must
// look as GDI+ draws it enlarged (it is smooth, so where the two put their
// sampling grid apart by a fraction of a pixel it shows as a level or two),
// and a skin at its own size must come out as it is.
TEST_F(KitFrameTest, AnEnlargedSkinLooksAsGdiplusScalesIt) {
  struct Case {
    SkinImageId id;
    int w, h;
  };
  for (const Case& c : {Case{SkinImageId::WindowBackground, kWidth, kHeight},
                        Case{SkinImageId::ButtonNormal, 194, 30}}) {
    Gdiplus::Bitmap* image = SkinImage(c.id);
    ASSERT_NE(image, nullptr);
    std::vector<uint32_t> copied(size_t(c.w) * c.h), drawn(size_t(c.w) * c.h);
    kit::CopyStretched(c.id, c.w, c.h, copied.data());
    kit::DrawPixels(drawn.data(), c.w, c.h, [&](Gdiplus::Graphics& g) {
      Gdiplus::TextureBrush brush(image);
      brush.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
      brush.ScaleTransform(Gdiplus::REAL(c.w) / image->GetWidth(), Gdiplus::REAL(c.h) / image->GetHeight());
      g.FillRectangle(&brush, 0, 0, c.w, c.h);
    });
    int worst = 0;
    for (size_t i = 0; i < copied.size(); ++i) worst = std::max(worst, ChannelGap(copied[i], drawn[i]));
    EXPECT_LE(worst, 3) << "image " << int(c.id) << " at " << c.w << " x " << c.h;
  }
}

// Enlarged, a sharp skin blends between its pixels: two neighbours differ
// at most by the source's largest step, times the source's share of a
// destination pixel.
TEST_F(KitFrameTest, AnEnlargedSkinBlendsBetweenItsPixels) {
  constexpr int sw = 20, sh = 20, w = 47, h = 31;
  std::vector<uint32_t> source(sw * sh), enlarged(w * h);
  kit::CopyStretched(SkinImageId::CheckTicked, sw, sh, source.data());
  kit::CopyStretched(SkinImageId::CheckTicked, w, h, enlarged.data());
  // The largest step between neighbours along x (dx = 1) or y, per channel.
  auto largestStep = [](const std::vector<uint32_t>& p, int width, int height, bool alongX) {
    int largest = 0;
    for (int y = 0; y + !alongX < height; ++y) {
      for (int x = 0; x + alongX < width; ++x) {
        largest = std::max(largest, ChannelGap(p[y * width + x], p[(y + !alongX) * width + x + alongX]));
      }
    }
    return largest;
  };
  constexpr int kRounding = 2;
  ASSERT_GT(largestStep(source, sw, sh, true), 100);  // the tick's edges are sharp
  EXPECT_LE(largestStep(enlarged, w, h, true), largestStep(source, sw, sh, true) * sw / w + kRounding);
  EXPECT_LE(largestStep(enlarged, w, h, false), largestStep(source, sw, sh, false) * sh / h + kRounding);
}

}  // namespace
