#include "kit/skin_images.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

namespace {

struct ExpectedSize {
  SkinImageId id;
  UINT width;
  UINT height;
};

constexpr ExpectedSize kExpectedSizes[] = {
    {SkinImageId::WindowBackground, 179, 167},
    {SkinImageId::MinimizeNormal, 27, 22},
    {SkinImageId::MinimizeHover, 27, 22},
    {SkinImageId::MinimizePressed, 27, 22},
    {SkinImageId::MinimizeDisabled, 27, 22},
    {SkinImageId::CloseNormal, 27, 22},
    {SkinImageId::CloseHover, 27, 22},
    {SkinImageId::ClosePressed, 27, 22},
    {SkinImageId::CloseDisabled, 27, 22},
    {SkinImageId::ButtonNormal, 194, 30},
    {SkinImageId::ButtonHover, 194, 30},
    {SkinImageId::ButtonPressed, 194, 30},
    {SkinImageId::FinishNormal, 527, 313},
    {SkinImageId::FinishHover, 527, 313},
    {SkinImageId::CheckUnticked, 20, 20},
    {SkinImageId::CheckTicked, 20, 20},
    {SkinImageId::CheckHover, 20, 20},
    {SkinImageId::EditFill, 527, 313},
    {SkinImageId::EditVTrack, 10, 34},
    {SkinImageId::EditVThumb, 10, 34},
    {SkinImageId::EditUpNormal, 10, 9},
    {SkinImageId::EditUpHover, 10, 9},
    {SkinImageId::EditUpPressed, 10, 9},
    {SkinImageId::EditDownNormal, 10, 9},
    {SkinImageId::EditDownHover, 10, 9},
    {SkinImageId::EditDownPressed, 10, 9},
    {SkinImageId::EditHTrack, 62, 10},
    {SkinImageId::EditHThumb, 62, 10},
    {SkinImageId::EditLeftNormal, 9, 10},
    {SkinImageId::EditLeftHover, 9, 10},
    {SkinImageId::EditLeftPressed, 9, 10},
    {SkinImageId::EditRightNormal, 9, 10},
    {SkinImageId::EditRightHover, 9, 10},
    {SkinImageId::EditRightPressed, 9, 10},
    {SkinImageId::MenuItem, 262, 34},
    {SkinImageId::MenuItemHighlight, 262, 34},
    {SkinImageId::MenuCheck, 18, 18},
    {SkinImageId::MenuSeparator, 9, 10},
};
static_assert(std::size(kExpectedSizes) == kSkinImageCount, "a size for every image");

// The image's pixels as stored, row after row without padding.
std::vector<BYTE> Pixels(Gdiplus::Bitmap& image) {
  Gdiplus::Rect rect(0, 0, image.GetWidth(), image.GetHeight());
  std::vector<BYTE> pixels(rect.Width * rect.Height * 4);
  Gdiplus::BitmapData data{};
  if (image.LockBits(&rect, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) !=
      Gdiplus::Ok) {
    return {};
  }
  for (int y = 0; y < rect.Height; ++y) {
    std::memcpy(&pixels[y * rect.Width * 4], static_cast<const BYTE*>(data.Scan0) + y * data.Stride,
                rect.Width * 4);
  }
  image.UnlockBits(&data);
  return pixels;
}

class SkinImagesTest : public testing::Test {
 protected:
  // Started once and never shut down: decoded images live as long as the
  // process, like in the wizard.
  static void SetUpTestSuite() {
    static ULONG_PTR token = 0;
    if (token == 0) {
      Gdiplus::GdiplusStartupInput input;
      ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
    }
  }
};

TEST_F(SkinImagesTest, EveryImageDecodesOnceAtItsSizeAsPargb) {
  for (const ExpectedSize& expected : kExpectedSizes) {
    SCOPED_TRACE(testing::Message() << "SkinImageId " << static_cast<int>(expected.id));
    Gdiplus::Bitmap* image = SkinImage(expected.id);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), expected.width);
    EXPECT_EQ(image->GetHeight(), expected.height);
    EXPECT_EQ(image->GetPixelFormat(), PixelFormat32bppPARGB);
    EXPECT_EQ(SkinImage(expected.id), image) << "decoded again";
  }
}

// A name table that points two ids at one resource decodes fine and has the
// right sizes; only the pixels tell.
TEST_F(SkinImagesTest, NoTwoImagesHaveTheSamePixels) {
  std::vector<std::vector<BYTE>> seen;
  for (int i = 0; i < kSkinImageCount; ++i) {
    Gdiplus::Bitmap* image = SkinImage(static_cast<SkinImageId>(i));
    ASSERT_NE(image, nullptr);
    std::vector<BYTE> pixels = Pixels(*image);
    ASSERT_FALSE(pixels.empty());
    for (size_t j = 0; j < seen.size(); ++j) {
      EXPECT_TRUE(pixels != seen[j]) << "ids " << j << " and " << i << " have the same pixels";
    }
    seen.push_back(std::move(pixels));
  }
}

// The hovered minimize button is a translucent white plate (alpha 0.14):
// stored premultiplied, its colour channels equal its alpha, not 255.
TEST_F(SkinImagesTest, TranslucentPixelsArePremultiplied) {
  Gdiplus::Bitmap* image = SkinImage(SkinImageId::MinimizeHover);
  ASSERT_NE(image, nullptr);
  std::vector<BYTE> pixels = Pixels(*image);
  ASSERT_FALSE(pixels.empty());
  const BYTE blue = pixels[0], green = pixels[1], red = pixels[2], alpha = pixels[3];
  EXPECT_NEAR(alpha, 36, 2);
  EXPECT_EQ(red, alpha);
  EXPECT_EQ(green, alpha);
  EXPECT_EQ(blue, alpha);
}

TEST_F(SkinImagesTest, JpegImagesAreOpaque) {
  for (SkinImageId id : {SkinImageId::FinishNormal, SkinImageId::FinishHover, SkinImageId::EditFill}) {
    Gdiplus::Bitmap* image = SkinImage(id);
    ASSERT_NE(image, nullptr);
    std::vector<BYTE> pixels = Pixels(*image);
    ASSERT_FALSE(pixels.empty());
    bool opaque = true;
    for (size_t i = 3; i < pixels.size(); i += 4) opaque = opaque && pixels[i] == 255;
    EXPECT_TRUE(opaque) << "SkinImageId " << static_cast<int>(id);
  }
}

TEST_F(SkinImagesTest, IdOutOfRangeGivesNull) {
  EXPECT_EQ(SkinImage(SkinImageId::Count), nullptr);
  EXPECT_EQ(SkinImage(static_cast<SkinImageId>(-1)), nullptr);
}

}  // namespace
