/*
 * Checks shader groups on real sprites, labels and textures drawn by one panel, from setting a
 * group to the release of its material. The fixture registers the shaders by name and supplies an
 * atlas and a font whose materials serve as the bases to return to. The shader and material caches
 * are static, so the fixture empties them after each test. Engine references are used as probes:
 * they turn false once the material they watch is destroyed.
 */
#include "engine/ui/YarrowShader.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/assets/Instantiate.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

using engine::GameObject;
using engine::Material;
using engine::Shader;

namespace {

// Members are built in the order they are declared: the harness first, then the shaders, then the
// materials that take the address of base. Moving a material above base would pass on a reference
// not yet bound.
class YarrowShaderTest : public ::testing::Test {
 protected:
  YarrowShaderTest()
      : base(Shader::Register("Unlit/Transparent Colored")),
        gray(Shader::Register("YarrowAddon/GrayScale")),
        grayText(Shader::Register("YarrowAddon/GrayScale Text")),
        blend(Shader::Register("YarrowAddon/ColorBlend")),
        white(Shader::Register("YarrowAddon/White")),
        atlasMaterial(&base),
        fontMaterial(&base) {
    // A marker value: finding it on a group's material proves that the material was copied from
    // the atlas material and not built from the shader alone.
    atlasMaterial.SetFloat("_Keep", 7);
    atlas.set_spriteMaterial(&atlasMaterial);
    atlas.AddSprite({"icon", 0, 0, 10, 10});
    font.set_material(&fontMaterial);
    panel = &GameObject::Create("Panel").AddComponent<UIPanel>();
  }
  // This state outlives a test, so a leftover entry would upset the checks on the cache's size.
  // The group id counter is not reset, which is why the tests compare ids with each other and do
  // not expect fixed numbers.
  ~YarrowShaderTest() override {
    YarrowShader::DestroyCachedMaterials();
    YarrowShader::mCachedShader.clear();
    Shader::ResetRegistry();
  }
  UISprite& Sprite(const char* name) {
    UISprite& s = GameObject::Create(name, &panel->transform()).AddComponent<UISprite>();
    s.set_atlas(&atlas);
    s.set_spriteName("icon");
    return s;
  }
  engine::testing::Harness h;
  Shader& base;
  Shader& gray;
  Shader& grayText;
  Shader& blend;
  Shader& white;
  Material atlasMaterial;
  Material fontMaterial;
  UIAtlas atlas{"cards"};
  UIFont font{"main"};
  UIPanel* panel;
};

// The count goes from 2 to 1 when A leaves and to 0 when B leaves, and only the second step may
// destroy the material.
TEST_F(YarrowShaderTest, WidgetsOfOneGroupShareTheirMaterialUntilTheLastLetsGo) {
  UISprite& a = Sprite("A");
  UISprite& b = Sprite("B");
  std::vector<UIWidget*> both{&a, &b};
  int group = YarrowShader::SetShader(&both, "YarrowAddon/GrayScale", nullptr, false);
  ASSERT_GT(group, 0);
  Material* shared = a.material();
  ASSERT_NE(shared, &atlasMaterial);
  EXPECT_EQ(b.material(), shared);
  EXPECT_EQ(shared->shader(), &gray);
  EXPECT_EQ(shared->GetFloat("_Keep"), 7.0f) << "a copy of the atlas material";
  EXPECT_EQ(panel->drawCalls().size(), 1u) << "the panel was refreshed at once: one batch";
  EXPECT_EQ(panel->drawCalls()[0]->material, shared);

  // Watches without owning: were it to keep the material alive, the last check of its destruction
  // could not pass.
  engine::Ref<Material> watch(shared);
  YarrowShader::UnsetShader(group, static_cast<UIWidget*>(&a));
  EXPECT_EQ(a.material(), &atlasMaterial);
  EXPECT_TRUE(watch) << "still used by B";
  YarrowShader::UnsetShader(group, static_cast<UIWidget*>(&b));
  EXPECT_FALSE(watch) << "destroyed at the last release";
  EXPECT_TRUE(YarrowShader::mCachedMaterial.empty());
}

// With C on top, A and B are both set aside in that order. Removing C brings back A, removing B
// then only drops it from the waiting ones, and removing A returns the sprite to its atlas
// material.
TEST_F(YarrowShaderTest, RemovingANewerGroupRestoresTheEarliestPushedAside) {
  UISprite& s = Sprite("S");
  std::vector<std::string> calls;
  auto cb = [&](const char* tag) { return [&calls, tag](Material*) { calls.push_back(tag); }; };
  int a = YarrowShader::SetShader(&s, "YarrowAddon/GrayScale", cb("A"), true);
  int b = YarrowShader::SetShader(&s, "YarrowAddon/ColorBlend", cb("B"), true);
  int c = YarrowShader::SetShader(&s, "YarrowAddon/White", cb("C"), true);
  EXPECT_EQ(s.customShader(), &white);
  YarrowShader::UnsetShader(c, static_cast<UIWidget*>(&s));
  EXPECT_EQ(s.customShaderGroupID(), a) << "the first kept, not the last";
  EXPECT_EQ(s.material()->shader(), &gray);
  // Only one frame is run, after C has gone, so the single "A" also shows that setting a group
  // does not call its callback at once.
  h.Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A"})) << "with A's render callback";
  YarrowShader::UnsetShader(b, static_cast<UIWidget*>(&s));  // B was kept: it simply ends
  EXPECT_EQ(s.customShaderGroupID(), a);
  YarrowShader::UnsetShader(a, static_cast<UIWidget*>(&s));
  EXPECT_EQ(s.customShaderGroupID(), -1);
  EXPECT_EQ(s.material(), &atlasMaterial);
}

// The opposite order of removal: A ends while it is set aside, so B's end must lead to the atlas
// material and not back to A.
TEST_F(YarrowShaderTest, RemovingTheKeptGroupFirstLeavesNothingToRestore) {
  UISprite& s = Sprite("S");
  int a = YarrowShader::SetShader(&s, "YarrowAddon/GrayScale", nullptr, true);
  int b = YarrowShader::SetShader(&s, "YarrowAddon/ColorBlend", nullptr, true);
  YarrowShader::UnsetShader(a, static_cast<UIWidget*>(&s));
  EXPECT_EQ(s.customShaderGroupID(), b) << "B stays current";
  EXPECT_TRUE(s.keepingShaderList().empty());
  YarrowShader::UnsetShader(b, static_cast<UIWidget*>(&s));
  EXPECT_EQ(s.customShaderGroupID(), -1);
  EXPECT_EQ(s.material(), &atlasMaterial);
}

// The bare label refuses the group and keeps the id -1. It is still in the list passed for
// removal, which must do no harm to a widget that never joined.
TEST_F(YarrowShaderTest, LabelsTakeTheTextVariantAndNeedABitmapFont) {
  UILabel& withFont = GameObject::Create("L", &panel->transform()).AddComponent<UILabel>();
  withFont.set_bitmapFont(&font);
  withFont.set_text("x");
  UILabel& bare = GameObject::Create("Bare", &panel->transform()).AddComponent<UILabel>();
  std::vector<UIWidget*> labels{&withFont, &bare};
  int group = YarrowShader::SetShader(&labels, "YarrowAddon/GrayScale", nullptr, false);
  EXPECT_EQ(withFont.customShader(), &grayText);
  EXPECT_EQ(withFont.material()->shader(), &grayText);
  EXPECT_EQ(bare.customShaderGroupID(), -1);
  YarrowShader::UnsetShader(group, &labels);
  EXPECT_EQ(withFont.material(), &fontMaterial);
}

// Covers both places a texture can hold its shader: first its own shader field, then a material
// assigned to it. In the second case the assigned material itself is altered and must have its old
// shader back afterwards.
TEST_F(YarrowShaderTest, TexturesChangeTheirShaderInPlace) {
  UITexture& t = GameObject::Create("T", &panel->transform()).AddComponent<UITexture>();
  t.set_shader(&base);
  int a = YarrowShader::SetShader(&t, "YarrowAddon/GrayScale", nullptr, true);
  EXPECT_EQ(t.shader(), &gray);
  int b = YarrowShader::SetShader(&t, "YarrowAddon/White", nullptr, true);
  YarrowShader::UnsetShader(b, static_cast<UIWidget*>(&t));
  EXPECT_EQ(t.shader(), &gray);
  YarrowShader::UnsetShader(a, static_cast<UIWidget*>(&t));
  EXPECT_EQ(t.shader(), &base);

  Material own(&base);
  t.set_material(&own);
  int c = YarrowShader::SetShader(&t, "YarrowAddon/ColorBlend", nullptr, true);
  EXPECT_EQ(own.shader(), &blend);
  YarrowShader::UnsetShader(c, static_cast<UIWidget*>(&t));
  EXPECT_EQ(own.shader(), &base);
}

TEST_F(YarrowShaderTest, UnknownShadersChangeNothingButStillTakeAnId) {
  UISprite& s = Sprite("S");
  int id = YarrowShader::SetShader(&s, "No/Such/Shader", nullptr, false);
  EXPECT_GE(id, 0);
  EXPECT_EQ(s.customShaderGroupID(), -1);
  // The cast picks the list overload; a bare nullptr would fit the single widget overload just as
  // well and not compile.
  EXPECT_EQ(YarrowShader::SetShader(static_cast<const std::vector<UIWidget*>*>(nullptr),
                                    "YarrowAddon/GrayScale", nullptr, false),
            -1);
  EXPECT_EQ(YarrowShader::SetShaderObject(&s.gameObject(), "YarrowAddon/GrayScale", nullptr, false),
            -1)
      << "no shader object on it";
  EXPECT_EQ(YarrowShader::FindShader(""), nullptr);
}

// The cache finds an entry by the shared id it was taken with. If a widget worked that id out
// again after losing its atlas or font, PUSHMaterial would match nothing and the material would
// stay.
TEST_F(YarrowShaderTest, AWidgetThatLostItsAtlasOrFontStillLetsGoOfItsGroup) {
  // The material is released under the owner it was taken for, whatever the widget holds now.
  struct Case {
    const char* name;
    std::function<UIWidget&()> make;
    std::function<void(UIWidget&)> loseOwner;
  };
  // Each loseOwner may cast without a check because it is run only on the widget its own row made.
  const Case cases[] = {
      {"sprite", [this]() -> UIWidget& { return Sprite("S"); },
       [](UIWidget& w) { static_cast<UISprite&>(w).set_atlas(nullptr); }},
      {"label",
       [this]() -> UIWidget& {
         UILabel& l = GameObject::Create("L", &panel->transform()).AddComponent<UILabel>();
         l.set_bitmapFont(&font);
         l.set_text("x");
         return l;
       },
       [](UIWidget& w) { static_cast<UILabel&>(w).set_bitmapFont(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIWidget& widget = c.make();
    const int group = YarrowShader::SetShader(&widget, "YarrowAddon/GrayScale", nullptr, false);
    // The size of 1 holds in the second round too, since the first round must have emptied the
    // cache.
    ASSERT_EQ(YarrowShader::mCachedMaterial.size(), 1u);
    engine::Ref<Material> watch(YarrowShader::mCachedMaterial[0].m_Material);
    c.loseOwner(widget);
    YarrowShader::UnsetShader(group, &widget);
    EXPECT_FALSE(watch) << "released, not leaked in the cache";
    EXPECT_TRUE(YarrowShader::mCachedMaterial.empty());
    EXPECT_EQ(widget.material(), nullptr) << "nothing of the group is left on the widget";
  }
}

// Copying a widget must raise the count to 2. Otherwise the copy's end would bring it to 0 and
// destroy the material the original still draws with.
TEST_F(YarrowShaderTest, ACopyOfAWidgetHoldsTheGroupsMaterialOfItsOwn) {
  UISprite& original = Sprite("Card");
  const int group = YarrowShader::SetShader(&original, "YarrowAddon/GrayScale", nullptr, false);
  Material* shared = original.material();
  engine::Ref<Material> watch(shared);
  UISprite* copy = engine::Instantiate(original, &panel->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->material(), shared);
  EXPECT_EQ(copy->customShaderGroupID(), group);
  engine::Destroy(copy->gameObject());
  h.Frames(1);
  EXPECT_TRUE(watch) << "the copy let go of its own reference only";
  EXPECT_EQ(original.material(), shared);
  YarrowShader::UnsetShader(group, static_cast<UIWidget*>(&original));
  EXPECT_FALSE(watch);
}

// INT_MAX itself is never handed out: the step that would reach it gives 0 instead, and counting
// goes on from there.
TEST_F(YarrowShaderTest, GroupIdsWrapToZeroBeforeTheLargestInt) {
  YarrowShader::mUniqueGroupID = INT_MAX - 2;
  EXPECT_EQ(YarrowShader::GenerateUniqueID(), INT_MAX - 1);
  EXPECT_EQ(YarrowShader::GenerateUniqueID(), 0);
  EXPECT_EQ(YarrowShader::GenerateUniqueID(), 1);
}

}  // namespace
