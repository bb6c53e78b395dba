/*
 * Exercises the skin manager against atlases built in memory, with GlobalData and BundleAssetMaker
 * replaced per test. SetOptimised picks the build kind, the Atlas helper supplies a material and
 * an encodable image, and NamedAtlases plays the bundles. Byte-image loading is observed from
 * outside, through the reference count, the preload flag and the material's main texture. The
 * fixture's TearDown resets both replaced services, so a test sets up what it needs itself.
 */
#include "ui/SkinManager.h"

#include "ui/AtlasRefContainer.h"

#include <gtest/gtest.h>

#include "base/BundleAssetMaker.h"
#include "base/GlobalData.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UISprite.h"

namespace {

std::string PngBytes() {
  engine::Texture2D source(4, 2, engine::TextureFormat::ARGB32, false);
  const std::vector<uint8_t> png = source.EncodeToPNG();
  // The iterator pair copies the full byte range, so zero bytes inside the PNG do not cut the
  // string short.
  return {png.begin(), png.end()};
}

// An atlas with a byte image and the named sprites.
struct Atlas {
  Atlas(std::string name, std::vector<std::string> sprites) : atlas(std::move(name)) {
    atlas.set_spriteMaterial(&material);
    atlas.bytes_image_asset = &png;
    for (std::string& s : sprites) atlas.AddSprite({.name = std::move(s), .width = 8, .height = 8});
  }
  // The atlas keeps pointers to the material and the text asset, so both are declared before it:
  // they are built first and destroyed after it.
  engine::Material material{nullptr};
  engine::TextAsset png{"atlas", PngBytes()};
  UIAtlas atlas;
};

void SetOptimised(bool optimised) {
  GlobalData::Reset();
  GlobalData::SetBuildInfoLoader([optimised] {
    GlobalData::BuildInfo info;
    info.UseOptimize = optimised;
    return std::optional<GlobalData::BuildInfo>(info);
  });
}

class SkinManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The loader and the installed maker are shared state that would outlast the test and leak
    // into the next one.
    GlobalData::Reset();
    BundleAssetMaker::Reset();
  }
  UISprite& Sprite(const char* name, UIAtlas* atlas, engine::Transform* parent = nullptr) {
    UISprite& sprite = engine::GameObject::Create(name, parent).AddComponent<UISprite>();
    sprite.set_atlas(atlas);
    return sprite;
  }
  // Declared before skins_ because members initialise in order, and creating the manager's object
  // needs the harness running.
  engine::testing::Harness h_;
  SkinManager& skins_ = engine::GameObject::Create("Skins").AddComponent<SkinManager>();
};

TEST_F(SkinManagerTest, ByteImagesLoadOncePerAtlasInOptimisedBuildsOnly) {
  Atlas common("Common", {"a"});
  Atlas icons("Icon_Item", {"b"});
  engine::GameObject& popup = engine::GameObject::Create("Popup");
  Sprite("A", &common.atlas, &popup.transform());
  // Shares Common with A but is inactive. The four sprites therefore give two atlases: Common
  // once, Icon_Item once, and nothing for D, which has no atlas.
  Sprite("B", &common.atlas, &popup.transform()).gameObject().SetActive(false);
  Sprite("C", &icons.atlas, &popup.transform());
  Sprite("D", nullptr, &popup.transform());

  SetOptimised(false);
  std::vector<engine::Ref<UIAtlas>> none = SkinManager::InitBytesImageAtlasLoad(popup);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(common.atlas.mBytesImageReferenceCount, 0);
  SkinManager::UnInitAtlasBytesImage(none);

  SetOptimised(true);
  std::vector<engine::Ref<UIAtlas>> used = SkinManager::InitBytesImageAtlasLoad(popup);
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(used[0].get(), &common.atlas);
  // One reference although two sprites use the atlas, so the single release below is enough to
  // clear the material's texture.
  EXPECT_EQ(common.atlas.mBytesImageReferenceCount, 1);
  EXPECT_NE(common.material.mainTexture(), nullptr);
  SkinManager::UnInitAtlasBytesImage(used);
  EXPECT_TRUE(used.empty());
  EXPECT_EQ(common.material.mainTexture(), nullptr);
}

TEST_F(SkinManagerTest, AGroupAtlasTakesASpriteOnlyOnceASkinIsLoaded) {
  Atlas placeholder("Icon_Skill_Active", {"icon_skill_1"});
  Atlas passive("Icon_Skill_Passive", {"icon_skill_7"});
  Atlas active2("Icon_Skill_Active2", {"icon_skill_7"});
  Atlas skin("Skin", {"icon_skill_7"});
  // The passive atlas comes first and also holds icon_skill_7, so a search that ignored the prefix
  // would stop at it.
  skins_.m_MultipleAtlasList = {{"Icon_Skill", {&passive.atlas, &active2.atlas}}};
  UISprite& sprite = Sprite("Icon", &placeholder.atlas);

  skins_.SetupMultipleIconRef("Icon_Skill", &sprite, "Icon_Skill_Active", "icon_skill_7");
  // The placeholder matches the prefix but lacks icon_skill_7, so the early return is not taken
  // and the group really is searched.
  EXPECT_EQ(sprite.atlas(), &placeholder.atlas);  // no group atlas has a replacement yet

  passive.atlas.set_replacement(&skin.atlas);
  active2.atlas.set_replacement(&skin.atlas);
  skins_.SetupMultipleIconRef("Icon_Skill", &sprite, "Icon_Skill_Active", "icon_skill_1");
  EXPECT_EQ(sprite.atlas(), &placeholder.atlas);  // its atlas qualifies already
  skins_.SetupMultipleIconRef("Icon_Equip", &sprite, "Icon_Skill_Active", "icon_skill_7");
  EXPECT_EQ(sprite.atlas(), &placeholder.atlas);  // no such group
  skins_.SetupMultipleIconRef("Icon_Skill", &sprite, "Icon_Skill_Active", "icon_skill_7");
  EXPECT_EQ(sprite.atlas(), &active2.atlas);  // the prefix rules out the passive atlas
  // Has no expectation: the call passes by returning without touching the null sprite.
  skins_.SetupMultipleIconRef("Icon_Skill", nullptr, "Icon_Skill_Active", "icon_skill_7");
}

// Finds an atlas by exact name in a list it does not own and returns null for an unknown name,
// which is how a failed bundle load is imitated.
class NamedAtlases : public BundleAssetMaker {
 public:
  explicit NamedAtlases(std::vector<UIAtlas*> atlases) : atlases_(std::move(atlases)) {}
  UIAtlas* MakeAtlas(std::string_view name) override {
    for (UIAtlas* a : atlases_) {
      if (a->name() == name) return a;
    }
    return nullptr;
  }
  UIAtlas* MakeAtlas(std::string_view name, std::string_view path) override {
    // Another path gives null, so the custom-bundle test also proves that the asset path is passed
    // on unchanged.
    return path == "Assets/Atlas/SKIN_prolog/Icon_prolog.prefab" ? MakeAtlas(name) : nullptr;
  }

 private:
  std::vector<UIAtlas*> atlases_;
};

TEST_F(SkinManagerTest, ReferencesFollowTheBundlesAtlasesAndLetThemGoAgain) {
  SetOptimised(true);
  // The references hold no sprites, and Icon_B has no counterpart in the maker, so one link
  // succeeds and one fails in the same pass.
  Atlas refA("Icon_A", {}), refB("Icon_B", {});
  Atlas bundleA("Icon_A", {"x"}), prolog("Icon_prolog", {"p"});
  BundleAssetMaker::Install(
      std::make_unique<NamedAtlases>(std::vector<UIAtlas*>{&bundleA.atlas, &prolog.atlas}));
  skins_.m_IconReferences = {&refA.atlas, &refB.atlas};

  skins_.LoadAllSkinFromBundleManager();
  EXPECT_EQ(refA.atlas.replacement(), &bundleA.atlas);
  EXPECT_EQ(refB.atlas.replacement(), nullptr);  // not in the bundles: the placeholder shows
  EXPECT_TRUE(bundleA.atlas.mIsBytesImagePreloaded);

  skins_.ClearSkin();
  EXPECT_EQ(refA.atlas.replacement(), nullptr);
  // The texture belongs to the bundle atlas, which shows that a release called on the reference
  // reached its replacement.
  EXPECT_EQ(bundleA.material.mainTexture(), nullptr);
  // Both replacements are null by now, so the byte-image release is skipped and the links are
  // merely set to null again.
  skins_.ClearSkin();  // nothing left to let go

  skins_.LoadAllSkinFromCustomBundle("Icon_prolog", "Assets/Atlas/SKIN_prolog/Icon_prolog.prefab");
  EXPECT_EQ(refA.atlas.replacement(), &prolog.atlas);
  // Neither reference is named Icon_prolog, yet both get it: this load uses the given name, not
  // the reference's own.
  EXPECT_EQ(refB.atlas.replacement(), &prolog.atlas);
}

TEST_F(SkinManagerTest, AHolderFindsItsAtlasesByName) {
  Atlas a("Icon_A", {}), b("Icon_B", {});
  AtlasRefContainer& holder =
      engine::GameObject::Create("Atlases").AddComponent<AtlasRefContainer>();
  // The null entry sits before Icon_B, so the lookup has to step over it to find that atlas.
  holder.m_AtlasReferenceArray = {&a.atlas, nullptr, &b.atlas};
  EXPECT_EQ(holder.GetAtlas("Icon_B"), &b.atlas);
  EXPECT_EQ(holder.GetAtlas("Icon_C"), nullptr);
}

}  // namespace
