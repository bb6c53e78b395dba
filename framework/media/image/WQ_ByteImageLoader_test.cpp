// Material textures filled from bytes resources under an object and destroyed again.
#include "framework/media/image/WQ_ByteImageLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Harness.h"

namespace {

using engine::GameObject;
using engine::Material;

// The width is the only thing the tests use to tell one picture from another.
std::string Png(int w) {
  engine::Texture2D source(w, 2, engine::TextureFormat::ARGB32, false);
  const std::vector<uint8_t> png = source.EncodeToPNG();
  return {png.begin(), png.end()};
}

// Sets up an asset with three listed materials, each for a different outcome: Card has a folder
// and images, Frame has a folder without images, and Lost has an empty folder path. Other is not
// listed at all.
class ByteImageLoaderTest : public ::testing::Test {
 protected:
  ByteImageLoaderTest() {
    auto info = std::make_unique<WQD_ByteImageInfoData>();
    info->m_MaterialNames = {"Card", "Frame", "Lost"};
    // Entries pair up with the names above by position, so both lists must keep the same length
    // and order.
    info->m_ByteImageResourcePath = {"Bytes/Cards", "Bytes/Frames", ""};
    info->m_UseHalfTextureNeeded = true;
    info->m_IsSet = true;
    engine::Resources::Add("Data/ByteImages", std::move(info));
    // The full picture is 8 wide and the half one 4, so the width shows which of them was loaded.
    Add("Bytes/Cards/Card", 8);
    Add("Bytes/Cards/Card_half", 4);
    card.set_name("Card");
    card2.set_name("Card");
    frame.set_name("Frame");
    other.set_name("Other");
    lost.set_name("Lost");
    // The name has to be set before Init, which looks the asset up by it.
    loader.m_ByteImageInfoDataName = "Data/ByteImages";
    loader.Init();
  }
  ~ByteImageLoaderTest() override { engine::Resources::Reset(); }
  static void Add(const std::string& path, int width) {
    engine::Resources::Add(path, std::make_unique<engine::TextAsset>(path, Png(width)));
  }
  GameObject& Child(GameObject& parent, const char* name, Material& material) {
    GameObject& child = GameObject::Create(name, &parent.transform());
    child.AddComponent<engine::MeshRenderer>().set_sharedMaterial(&material);
    return child;
  }

  // Declared first so that it exists before the materials and objects below and is destroyed after
  // them.
  engine::testing::Harness h;
  // card and card2 are separate materials that both get the name Card, to check sharing by name.
  Material card{nullptr}, card2{nullptr}, frame{nullptr}, other{nullptr}, lost{nullptr};
  GameObject& root = GameObject::Create("Root");
  WQ_ByteImageLoader& loader = root.AddComponent<WQ_ByteImageLoader>();
};

TEST_F(ByteImageLoaderTest, ListedMaterialsGetTheirTexturesAndLoseThemAgain) {
  EXPECT_TRUE(loader.UseHalfTextureNeeded());
  root.AddComponent<engine::MeshRenderer>().set_sharedMaterial(&card);
  GameObject& panel = Child(root, "Panel", other);
  // Placed one level deeper than the others, so the search has to go down through an unlisted
  // material's object.
  Child(panel, "Inner", card2);
  Child(root, "Border", frame);
  Child(root, "Broken", lost);
  loader.LoadByteImageIntoMaterials(root, false);
  ASSERT_NE(card.mainTexture(), nullptr);
  EXPECT_EQ(card.mainTexture()->width(), 4);           // the half-size variant
  EXPECT_EQ(card2.mainTexture(), card.mainTexture());  // one texture per image name
  EXPECT_EQ(other.mainTexture(), nullptr);             // not listed
  EXPECT_EQ(frame.mainTexture(), nullptr);             // no bytes in its folder
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning,
                               "- LoadByteImageIntoMaterials invalid texture:Frame"));
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning,
                               "ByteImage: Load texture 2D failed! - Bytes/Frames/Frame_half"));
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, "- ResourcePath not found:Lost"));

  // card and card2 point at the same texture, which may be destroyed only once while both
  // materials end up empty.
  loader.DestroyByteImageInMaterials(root);
  EXPECT_EQ(card.mainTexture(), nullptr);
  EXPECT_EQ(card2.mainTexture(), nullptr);
  // The materials are empty again, so this call fills them anew, now from the name without
  // "_half".
  loader.LoadByteImageIntoMaterials(root, true);
  ASSERT_NE(card.mainTexture(), nullptr);
  EXPECT_EQ(card.mainTexture()->width(), 8);
}

TEST_F(ByteImageLoaderTest, WithoutTheAssetNothingHappens) {
  // The component sits on its own object, since the fixture's loader on root already has its
  // asset.
  WQ_ByteImageLoader& bare = GameObject::Create("Bare").AddComponent<WQ_ByteImageLoader>();
  bare.m_ByteImageInfoDataName = "Data/Missing";
  bare.Init();
  EXPECT_FALSE(bare.UseHalfTextureNeeded());
  root.AddComponent<engine::MeshRenderer>().set_sharedMaterial(&card);
  bare.LoadByteImageIntoMaterials(root, true);
  bare.DestroyByteImageInMaterials(root);
  EXPECT_EQ(card.mainTexture(), nullptr);
  // One error each from Init, the load and the destroy; UseHalfTextureNeeded adds none.
  EXPECT_EQ(h.log().Texts(engine::LogType::Error),
            std::vector<std::string>(3, "LoadByteImageIntoMaterials : material info null!"));
}

}  // namespace
