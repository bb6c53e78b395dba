#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISpriteMulti.h"

using engine::GameObject;

namespace {

// The shader is declared ahead of the material because members are initialised in declaration
// order and the material takes the shader's address.
class UISpriteTest : public ::testing::Test {
 protected:
  UISpriteTest()
      : shader(engine::Shader::Register("Unlit/Transparent Colored")), material(&shader) {
    atlas.set_spriteMaterial(&material);
    atlas.AddSprite({"btn_yes", 0, 0, 120, 40});
    atlas.AddSprite({"btn_no", 0, 0, 110, 44});
    // The one record with borders: 10 + 10 across and 12 + 12 down, which the sliced test expects
    // back as the minimum size 20 by 24.
    atlas.AddSprite({"frame", 0, 0, 64, 64, 10, 10, 12, 12});
  }
  ~UISpriteTest() override { engine::Shader::ResetRegistry(); }
  // Sets the atlas but no name, so the sprite has no content until a test names one.
  UISprite& Sprite(const char* name = "S") {
    UISprite& s = GameObject::Create(name).AddComponent<UISprite>();
    s.set_atlas(&atlas);
    return s;
  }
  engine::testing::Harness h;
  engine::Shader& shader;
  engine::Material material;
  UIAtlas atlas{"common"};
};

TEST_F(UISpriteTest, SpritesComeFromTheirAtlas) {
  UISprite& s = Sprite();
  EXPECT_FALSE(s.hasContent());
  s.set_spriteName("btn_yes");
  EXPECT_TRUE(s.hasContent());
  EXPECT_EQ(s.material(), &material);
  // btn_yes has no border, so its 120 by 40 is taken whatever the sprite's type.
  s.MakePixelPerfect();
  EXPECT_EQ(s.width(), 120);
  EXPECT_EQ(s.height(), 40);
  EXPECT_TRUE(s.ContainSprite("btn_no"));
  EXPECT_FALSE(s.ContainSprite("missing"));
  UISprite& bare = GameObject::Create("Bare").AddComponent<UISprite>();
  EXPECT_FALSE(bare.ContainSprite("btn_no")) << "no atlas";
  // Matches come back in the order they were added, and "frame" is left out.
  EXPECT_EQ(atlas.GetListOfSprites("btn"), (std::vector<std::string>{"btn_yes", "btn_no"}));
}

// Numbered names share all but their last characters, and a name may be a prefix of another: the
// look-up finds the first sprite of exactly that name.
TEST(UIAtlasTest, SpritesAreFoundByTheirWholeName) {
  UIAtlas atlas("numbered");
  // Each width is the sprite's place in the list, which tells duplicates apart: the second icon_05
  // has width 6, so a look-up returning 0 must have found the first.
  for (const char* name :
       {"icon_05", "icon_15", "icon_1", "xcon_05", "icon_05x", "a", "icon_05", "first_ten_icon_05",
        "other_ten_icon_05", "guild_emblem_01", "abcdefgh1ijklmno"})
    atlas.AddSprite({.name = name, .width = static_cast<int>(atlas.spriteList().size())});
  struct Case {
    const char* name;
    int found;  // the sprite's place, -1 for none
  };
  // The misses lie close to stored names: icon_0 is only the beginning of one, icon_05y differs
  // from icon_05x in its last character, and the longer ones differ at a single place near the
  // start, middle or end.
  const Case cases[] = {{"icon_05", 0},
                        {"icon_15", 1},
                        {"icon_1", 2},
                        {"xcon_05", 3},
                        {"icon_05x", 4},
                        {"a", 5},
                        {"icon_25", -1},
                        {"icon_0", -1},
                        {"b", -1},
                        {"", -1},
                        {"icon_05y", -1},
                        {"first_ten_icon_05", 7},
                        {"other_ten_icon_05", 8},
                        {"third_ten_icon_05", -1},
                        {"jcon_05x", -1},  // eight bytes: differs in the first one only
                        {"guild_emblem_01", 9},
                        {"guild_emblem_02", -1},
                        {"guild_amblem_01", -1},  // fifteen: differs in the first eight
                        {"guild_eXblem_01", -1},  // at the eighth byte
                        {"guild_emXlem_01", -1},  // at the ninth
                        {"abcdefgh1ijklmno", 10},
                        {"abcdefgh2ijklmno", -1}};  // sixteen: alike at both ends
  for (const Case& c : cases) {
    const UISpriteData* sprite = atlas.GetSprite(c.name);
    EXPECT_EQ(sprite == nullptr ? -1 : sprite->width, c.found) << c.name;
  }
  // Eleven sprites are held by now, so width 11 continues the numbering. The loop above has
  // already missed this name, so a look-up that still relied on its earlier state would fail here.
  atlas.AddSprite({.name = "third_ten_icon_05", .width = 11});
  ASSERT_NE(atlas.GetSprite("third_ten_icon_05"), nullptr) << "a sprite added after a look-up";
  EXPECT_EQ(atlas.GetSprite("third_ten_icon_05")->width, 11);
}

TEST_F(UISpriteTest, AReplacementAtlasStandsInAndCannotLoop) {
  UIAtlas other("other");
  other.AddSprite({"only_here", 0, 0, 8, 8});
  atlas.set_replacement(&other);
  UISprite& s = Sprite();
  EXPECT_TRUE(s.ContainSprite("only_here"));
  EXPECT_FALSE(s.ContainSprite("btn_yes"));
  // `other` already stands in for `atlas`, so a link back would make a look-up go round for ever.
  other.set_replacement(&atlas);  // refused with an error
  EXPECT_EQ(other.replacement(), nullptr);
  EXPECT_TRUE(h.log().Contains(engine::LogType::Error, "cannot stand in for itself"));
}

TEST_F(UISpriteTest, SlicedSpritesKeepTheirBordersAndFillIsClamped) {
  UISprite& s = Sprite();
  s.set_spriteName("frame");
  // The type matters here: borders count towards the minimum size only for Sliced and Advanced.
  s.set_type(UIBasicSprite::Type::Sliced);
  // Below the borders in both directions, so the width is raised to 20 and the height to 24.
  s.SetDimensions(5, 5);
  EXPECT_EQ(s.width(), 20);
  EXPECT_EQ(s.height(), 24);
  s.set_fillAmount(1.5f);
  EXPECT_EQ(s.fillAmount(), 1.0f);
  s.set_fillAmount(-1.0f);
  EXPECT_EQ(s.fillAmount(), 0.0f);
}

TEST_F(UISpriteTest, TheSetSpriteHookMayShowAnotherSprite) {
  UISprite& s = Sprite();
  // Answers one name with another record and the rest with null, so both outcomes of the hook are
  // exercised.
  s.setSpriteHook = [&](UISprite& sprite, std::string_view name) -> const UISpriteData* {
    return name == "btn_yes" ? sprite.atlas()->GetSprite("btn_no") : nullptr;
  };
  s.set_spriteName("btn_yes");
  EXPECT_EQ(s.spriteName(), "btn_no");
  s.set_spriteName("frame");
  EXPECT_EQ(s.spriteName(), "frame");
}

TEST_F(UISpriteTest, AMultiSpriteSwitchesEntriesByIndexAndName) {
  UISprite& s = Sprite("Tab");
  // Added before the first switch, since that is when UISpriteMulti looks for its button.
  UIButton& button = s.gameObject().AddComponent<UIButton>();
  UISpriteMulti& multi = s.gameObject().AddComponent<UISpriteMulti>();
  // One entry for each path: a pixel-perfect one whose 0 by 0 is ignored, one with a fixed size,
  // and one without a name, which is never applied.
  multi.m_SpriteDataList = {{"btn_yes", true, 0, 0}, {"btn_no", false, 200, 50}, {"", true, 0, 0}};
  multi.set_activeIndex(0);
  EXPECT_EQ(s.spriteName(), "btn_yes");
  EXPECT_EQ(s.width(), 120) << "pixel-perfect entry";
  multi.set_activeIndex(1);
  EXPECT_EQ(s.spriteName(), "btn_no");
  EXPECT_EQ(s.width(), 200) << "sized entry";
  EXPECT_EQ(button.normalSprite(), "btn_no");
  EXPECT_EQ(multi.activeName(), "btn_no");

  // Both calls return before they reach the sprite, though the stored index still moves to 2 and
  // then to 7.
  multi.set_activeIndex(2);  // empty entry
  multi.set_activeIndex(7);  // outside the list
  EXPECT_EQ(s.spriteName(), "btn_no");
  multi.set_activeName("btn_yes");
  EXPECT_EQ(multi.activeIndex(), 0);
  multi.set_activeName("nowhere");
  EXPECT_EQ(multi.activeIndex(), -1);
  EXPECT_EQ(s.spriteName(), "btn_yes") << "a name not in the list keeps the sprite";

  // With the widget's own size kept, entry 1 changes the name but its 200 by 50 must not replace
  // the 33.
  multi.m_UseWidgetDimension = true;
  s.SetDimensions(33, 33);
  multi.set_activeIndex(1);
  EXPECT_EQ(s.width(), 33);
  multi.set_alpha(0.5f);
  EXPECT_FLOAT_EQ(s.alpha(), 0.5f);
  EXPECT_EQ(multi.Count(), 3);
}

}  // namespace
