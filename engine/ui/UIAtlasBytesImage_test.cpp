// The atlas texture made from PNG bytes: shared by reference count, preloads that ordinary calls
// leave alone, the replacement chain, and bytes that do not decode.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIAtlas.h"

namespace {

// Makes real PNG bytes by encoding a small texture at run time, so the tests need no picture file.
std::string PngBytes() {
  engine::Texture2D source(4, 2, engine::TextureFormat::ARGB32, false);
  const std::vector<uint8_t> png = source.EncodeToPNG();
  return {png.begin(), png.end()};
}

class UIAtlasBytesImageTest : public ::testing::Test {
 protected:
  UIAtlasBytesImageTest() {
    atlas.set_spriteMaterial(&material);
    atlas.bytes_image_asset = &png;
  }
  engine::Texture* Main() const { return material.mainTexture(); }

  // Declared first, so the harness is built before the engine objects below and destroyed after
  // them.
  engine::testing::Harness h;
  engine::Material material{nullptr};
  engine::TextAsset png{"atlas", PngBytes()};
  UIAtlas atlas{"common"};
};

// The count runs 1, 2, 1, 0, and the material loses its texture only at 0.
TEST_F(UIAtlasBytesImageTest, TheLastReleaseDestroysTheTexture) {
  EXPECT_TRUE(atlas.InitAtlasBytesImage());
  ASSERT_NE(Main(), nullptr);
  EXPECT_EQ(Main()->width(), 4);
  // Kept to show that the second call shares this texture rather than decoding another.
  engine::Texture* first = Main();
  EXPECT_TRUE(atlas.InitAtlasBytesImage());
  EXPECT_EQ(Main(), first);
  EXPECT_EQ(atlas.mBytesImageReferenceCount, 2);
  atlas.UnInitAtlasBytesImage();
  EXPECT_EQ(Main(), first);
  EXPECT_EQ(atlas.mBytesImageReferenceCount, 1);
  atlas.UnInitAtlasBytesImage();
  EXPECT_EQ(Main(), nullptr);
  EXPECT_EQ(atlas.mBytesImageTexture, nullptr);
  atlas.UnInitAtlasBytesImage();  // nothing left to release
  EXPECT_EQ(atlas.mBytesImageReferenceCount, 0);
}

TEST_F(UIAtlasBytesImageTest, APreloadedTextureIgnoresOrdinaryCalls) {
  EXPECT_TRUE(atlas.InitAtlasBytesImage(true));
  EXPECT_TRUE(atlas.mIsBytesImagePreloaded);
  // Refused before anything is counted, so the count checked below is still the preload's own 1.
  EXPECT_FALSE(atlas.InitAtlasBytesImage());
  atlas.UnInitAtlasBytesImage();
  EXPECT_NE(Main(), nullptr);
  EXPECT_EQ(atlas.mBytesImageReferenceCount, 1);
  atlas.UnInitAtlasBytesImage(true);
  EXPECT_EQ(Main(), nullptr);
  EXPECT_FALSE(atlas.mIsBytesImagePreloaded);
}

TEST_F(UIAtlasBytesImageTest, APreloadJoiningAnOrdinaryUserOrFailingLeavesNoMark) {
  EXPECT_TRUE(atlas.InitAtlasBytesImage());
  // The texture already exists, so this call only raises the count to 2 and never reaches the line
  // that sets the preload mark.
  EXPECT_TRUE(atlas.InitAtlasBytesImage(true));
  EXPECT_FALSE(atlas.mIsBytesImagePreloaded);
  atlas.UnInitAtlasBytesImage();
  EXPECT_NE(Main(), nullptr);  // the preload still holds it
  atlas.UnInitAtlasBytesImage(true);
  EXPECT_EQ(Main(), nullptr);

  engine::TextAsset junk{"junk", "not a picture"};
  atlas.bytes_image_asset = &junk;
  // The texture is gone by now, so the call gets as far as decoding; the failure returns before
  // the mark, the count or the material is touched.
  EXPECT_FALSE(atlas.InitAtlasBytesImage(true));
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning,
                               "- Init AtlasBytesImage: Load texture 2D from bytes failed!"));
  EXPECT_FALSE(atlas.mIsBytesImagePreloaded);
  atlas.bytes_image_asset = &png;
  // This would return false if the failed preload had left its mark behind.
  EXPECT_TRUE(atlas.InitAtlasBytesImage());  // ordinary use still works
}

TEST_F(UIAtlasBytesImageTest, TheReplacementMakesTheTextureAndMissingPartsRefuse) {
  engine::Material otherMaterial{nullptr};
  UIAtlas replacement{"replacement"};
  replacement.set_spriteMaterial(&otherMaterial);
  replacement.bytes_image_asset = &png;
  atlas.set_replacement(&replacement);
  EXPECT_TRUE(atlas.InitAtlasBytesImage());
  EXPECT_NE(otherMaterial.mainTexture(), nullptr);
  // The call works on the end of the replacement chain, so the texture, the count and the material
  // used all belong to the replacement, and the first atlas's material stays empty although it has
  // bytes of its own.
  EXPECT_EQ(Main(), nullptr);
  EXPECT_EQ(replacement.mBytesImageReferenceCount, 1);
  atlas.UnInitAtlasBytesImage();
  EXPECT_EQ(otherMaterial.mainTexture(), nullptr);

  UIAtlas bare{"bare"};
  // Has neither bytes nor a material; the next call adds the bytes, so that the missing material
  // alone causes the refusal.
  EXPECT_FALSE(bare.InitAtlasBytesImage());
  bare.bytes_image_asset = &png;
  EXPECT_FALSE(bare.InitAtlasBytesImage());  // no material
}

}  // namespace
