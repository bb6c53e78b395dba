/*
 * Builds a small page in the widget test scene and checks what the outline and its schedule say
 * about it. The fixture supplies a two-sprite atlas, one-row tables and helpers that hang sprites
 * and widgets under page_. Tests fill that page, run harness frames so the components update, then
 * compare exact strings from Things, Lines, MissingString or Frame. The image cache and the
 * template registry are shared by the whole process, so the fixture clears them around each test.
 */
#include "app/main/ShowOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "framework/core/WQ_Util.h"
#include "framework/media/image/WQX_ImageLoaderCache.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "fx/particles/CLEffectTemplate.h"
#include "fx/particles/CLParticleSystem.h"
#include "ui/TemplateParts.h"
#include "ui/UIDisable.h"
#include "ui/UI_CardSmall.h"
#include "ui/UI_Equip.h"
#include "ui/UI_GameItem.h"
#include "ui/UI_Skill.h"
#include "ui/WidgetScene_test.h"
#include "ui/WidgetTables_test.h"

namespace {

using engine::GameObject;

// A small screen with one of each thing a player sees, and some that are there but not seen.
class ShowOutlineTest : public ::testing::Test {
 protected:
  // The atlas keeps the address of material_, which in turn takes shader_, so the three members
  // must stay declared in that order.
  ShowOutlineTest()
      : shader_(engine::Shader::Register("Unlit/Transparent Colored")), material_(&shader_) {
    atlas_.set_spriteMaterial(&material_);
    atlas_.AddSprite({"icon_gold", 0, 0, 32, 32});
    atlas_.AddSprite({"bar", 0, 0, 100, 10});
    // A picture cached by an earlier test must not decide whether one here counts as loaded.
    WQX_ImageLoaderCache::Instance().ClearAllCachedData();
  }
  ~ShowOutlineTest() override {
    WQX_ImageLoaderCache::Instance().ClearAllLoader();
    WQX_ImageLoaderCache::Instance().ClearAllCachedData();
    // The effect test registers a template by name; left in place, it would still be there for the
    // next test.
    engine::TemplateRegistry::Clear();
  }

  void SetUp() override {
    page_ = &s_.screens.ui.Object("PAGE_Fixture");
    // Grade 3 here is the "grade 3" of the expected card line; the level is not in the table but
    // comes from the widget's Setup. The Type names the row added to CardTypes next.
    tables_.Cards(
        R"(<Row IDN="101" ID="C101" ImageID="101" Grade="3" Type="T_Tank" Race="Dragon"/>)");
    tables_.CardTypes(R"(<Row IDN="1" ID="T_Tank" MainType="Tanker" SubType="Tactics"/>)");
    tables_.GameItems(R"(<Row IDN="5" ID="ExpBoost" ItemType="Useable"/>)");
    tables_.Equipment(R"(<Row IDN="70" ID="FireSword" SocketType="Weapon" Grade="2"/>)");
    tables_.Skills(R"(<Row IDN="12" ID="SK_FIRE" Type="Active" Target="Enemy" CoolTime="8"/>)");
  }

  GameObject& Object(const char* name) { return s_.screens.ui.Object(name, &page_->transform()); }
  // An object with one atlas sprite, 32 by 32. The name is not checked against the atlas, which
  // lets a test ask for a sprite that is not there.
  UISprite& Sprite(const char* name, const char* sprite) {
    auto& s = Object(name).AddComponent<UISprite>();
    s.set_atlas(&atlas_);
    s.set_spriteName(sprite);
    s.SetDimensions(32, 32);
    return s;
  }
  template <class T>
  T* Widget(const char* slot, const char* name) {
    // The widget goes under a fresh slot object, which gives paths such as Card/UI_CardSmall.
    T* widget = s_.screens.prefabs->GetUI<T>(name, &Object(slot));
    // EXPECT, because gtest's ASSERT macros return without a value and so cannot be used in a
    // function that returns one.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
  widgets_testing::WidgetTables tables_;
  engine::Shader& shader_;
  engine::Material material_;
  UIAtlas atlas_{"Main"};
  // Set in SetUp; Object, and so Sprite and Widget too, need it.
  GameObject* page_ = nullptr;
};

TEST_F(ShowOutlineTest, EachThingAPlayerSeesHasItsLineReadFromTheWidget) {
  Sprite("Gold", "icon_gold");
  // A greyed button greys its icon; a tinted sprite says its colour; a name the atlas lacks is a
  // gap.
  UISprite& locked = Sprite("Locked", "icon_gold");
  locked.gameObject().AddComponent<UIDisable>().SetDisable(true);
  // Each channel is scaled to 255 and rounded: 1.0 gives FF, 0.5 gives 127.5 and so 80, 0.25 gives
  // 63.75 and so 40, hence "#FF8040".
  Sprite("Red", "icon_gold").set_color({1.0f, 0.5f, 0.25f, 1.0f});
  Sprite("Gap", "icon_silver");
  // Active but transparent: it can be found by path, yet shows nothing. The next one is inactive,
  // and is checked through Lines alone.
  Sprite("Faded", "icon_gold").set_alpha(0.0f);
  Sprite("Off", "icon_gold").gameObject().SetActive(false);

  // Pictures: one shown from the cache by its tag, one still loading, one given as a texture.
  GameObject& util = GameObject::Create("WQ_Util");
  util.AddComponent<WQ_Util>();
  engine::Texture2D png(8, 8, engine::TextureFormat::ARGB32, false);
  // The cache holds the encoded PNG under its tag, so Banner can be set up with an empty address
  // and still have its picture.
  WQX_ImageLoaderCache::Instance().AddImageData(
      "banner_7", std::make_shared<WQX_ImageLoaderCache::ImageCacheItem>(png.EncodeToPNG()));
  const auto picture = [&](const char* name) {
    GameObject& object = Object(name);
    object.AddComponent<UITexture>().SetDimensions(64, 32);
    return &object.AddComponent<WQYarrow_ImageLoader>();
  };
  picture("Banner")->Setup("banner_7", "");
  // This tag is not in the cache, so the picture is still missing when the outline is read and its
  // line says "none".
  picture("Loading")->Setup("banner_8", "http://127.0.0.1:1/banner_8.png");
  engine::Texture2D plain(4, 4, engine::TextureFormat::ARGB32, false);
  // There is no loader on this object to give a tag, so the texture's own name is what the line
  // shows.
  plain.set_name("Backdrop");
  auto& backdrop = Object("Backdrop").AddComponent<UITexture>();
  backdrop.set_mainTexture(&plain);
  backdrop.SetDimensions(4, 4);

  Widget<UI_CardSmall>("Card", "UI_CardSmall")->Setup(101, 12, 0, 0, false);
  Widget<UI_GameItem>("Item", "UI_GameItem")->Setup(5, 3);
  UI_Equip* equip = Widget<UI_Equip>("Equip", "UI_Equip");
  equip->Setup(70, 1);
  // The line must show the upgrade set last, "+2", and not what Setup left.
  equip->UpdateUpgrade(2);
  SkillInfo fire;
  fire.IDN = 12;
  fire.SkillType = eSKILL_TYPE::Active;
  fire.IconID = "fireball";
  Widget<UI_Skill>("Skill", UI_Skill::kTemplateName)->Setup(&fire, 1, eSKILL_TYPE::Active);
  // A null skill is a valid state of the widget, shown as "skill none".
  Widget<UI_Skill>("NoSkill", UI_Skill::kTemplateName)->Setup(nullptr, 0, eSKILL_TYPE::Active);

  // The bar sits on the same object as its fill sprite, so HP has two things, the sprite first and
  // then the gauge.
  UISprite& fill = Sprite("HP", "bar");
  auto& bar = fill.gameObject().AddComponent<UIProgressBar>();
  bar.foregroundWidget = &fill;
  bar.set_value(0.42f);

  std::string error;
  // Two emitters with AutoPlay off: only Act is started below, so Idle proves that an emitter
  // which is there but not playing has no line.
  ASSERT_TRUE(CLEffectTemplate::Register(
      "Test/UI_GetItem", R"({ "name": "UI_GetItem", "system": { "Duration": 10, "AutoPlay": false,
      "TextureMapKeys": ["a"], "TextureMapValues": [{ "rect": [0, 0, 0.5, 0.25] }] },
      "layers": [{ "name": "L", "shader": "Test/Additive", "RenderQueue": 3000 }],
      "emitters": [{ "name": "Act", "layer": "L", "TextureGUIDs": ["a"], "Duration": 5, "LaunchRate": 10 },
                   { "name": "Idle", "layer": "L", "TextureGUIDs": ["a"], "Duration": 5 }] })",
      error))
      << error;
  GameObject& effect =
      engine::Instantiate(*engine::TemplateRegistry::Get("Test/UI_GetItem"), &page_->transform());
  // The expected path and the effect's own text both use this name, so it is set rather than left
  // to the instantiation.
  effect.set_name("UI_GetItem");
  auto* system = effect.GetComponent<CLParticleSystem>();
  system->UserTiming = true;
  system->Initialize();
  system->PlayEmitter("Act");
  // Gives the widgets, loaders and emitter their updates before anything is read.
  h_.Frames(2);

  struct Case {
    const char* path;
    std::vector<std::string> things;
  };
  // Things are compared whole and in order; an empty list means the object exists but shows
  // nothing.
  const Case cases[] = {
      {"Gold", {"sprite Main/icon_gold"}},
      {"Locked", {"sprite Main/icon_gold grey"}},
      {"Red", {"sprite Main/icon_gold tint #FF8040"}},
      {"Gap", {"sprite Main/icon_silver (not in the atlas)"}},
      {"Faded", {}},
      {"Banner", {"picture banner_7"}},
      {"Loading", {"picture none"}},
      {"Backdrop", {"picture Backdrop"}},
      {"Card/UI_CardSmall", {"card 101 grade 3 level 12"}},
      {"Item/UI_GameItem", {"item 5 x3"}},
      {"Equip/UI_Equip", {"equip 70 +2"}},
      {"Skill/UI_Skill", {"skill 12"}},
      {"NoSkill/UI_Skill", {"skill none"}},
      {"HP", {"sprite Main/bar", "gauge 0.42"}},
      {"UI_GetItem/Act", {"effect UI_GetItem/Act"}},
      {"UI_GetItem/Idle", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Find also reaches objects that show nothing, so a missing object fails here and is not
    // mistaken for an empty list.
    GameObject* object = h_.Find(std::string("UIRoot/**/PAGE_Fixture/") + c.path);
    ASSERT_NE(object, nullptr);
    std::vector<std::string> things = ShowOutline::Things(*object);
    // Buttons are the widgets' own business here.
    std::erase(things, "(button)");
    EXPECT_EQ(things, c.things);
  }

  // The outline walks the screen: each line under its path, nothing of what is off, and the
  // widgets' inner sprites left to the widget's own line.
  const std::vector<std::string> lines = ShowOutline::Lines(*page_);
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("show: PAGE_Fixture/Card/UI_CardSmall card 101 grade 3 level 12"));
  EXPECT_TRUE(has("show: PAGE_Fixture/UI_GetItem/Act effect UI_GetItem/Act"));
  EXPECT_TRUE(has("show: PAGE_Fixture/HP gauge 0.42"));
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("/Off"), std::string::npos) << line;
    EXPECT_EQ(line.find("/Faded"), std::string::npos) << line;
    if (line.starts_with("show: PAGE_Fixture/Card/") ||
        line.starts_with("show: PAGE_Fixture/Equip/")) {
      EXPECT_EQ(line.find(" sprite "), std::string::npos) << line;
    }
  }

  // A hidden card shows nothing of itself.
  h_.Find("UIRoot/**/PAGE_Fixture/Card/UI_CardSmall")->GetComponent<UI_CardSmall>()->SetShow(false);
  // The card's object is still found after SetShow(false); it is the widget's own state that
  // empties the list.
  EXPECT_TRUE(ShowOutline::Things(*h_.Find("UIRoot/**/PAGE_Fixture/Card/UI_CardSmall")).empty());
}

// Each case puts a button under its own parent, to tell the child's alpha from an inherited one.
// The same expectation is held against a real tap, so a change to either rule alone fails here.
TEST_F(ShowOutlineTest, AColliderIsAButtonOnlyWhereATouchCanReachIt) {
  struct Case {
    const char* name;
    float alpha;
    float parentAlpha;
    bool colliderOn;
    bool button;
  };
  const Case cases[] = {
      {"Shown", 1.0f, 1.0f, true, true},
      {"FadedOut", 0.0f, 1.0f, true, false},
      {"UnderAFadedParent", 1.0f, 0.0f, true, false},
      {"ColliderOff", 1.0f, 1.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UISprite& parent = Sprite(c.name, "bar");
    parent.set_alpha(c.parentAlpha);
    GameObject& child = s_.screens.ui.Object("Button", &parent.transform());
    auto& sprite = child.AddComponent<UISprite>();
    sprite.set_atlas(&atlas_);
    sprite.set_spriteName("icon_gold");
    sprite.SetDimensions(32, 32);
    sprite.set_alpha(c.alpha);
    // The collider exists in every case; ColliderOff has it switched off rather than absent.
    template_parts::Collider(sprite).set_enabled(c.colliderOn);
    h_.Frames(1);
    const std::vector<std::string> things = ShowOutline::Things(child);
    // The child is also a sprite and may list that as well, so the "(button)" entries are counted
    // instead of comparing the whole list.
    EXPECT_EQ(std::count(things.begin(), things.end(), "(button)"), c.button ? 1 : 0);
    EXPECT_EQ(h_.TryTap(std::string("UIRoot/**/PAGE_Fixture/") + c.name + "/Button"), c.button)
        << "the outline and the hit test agree";
  }
}

TEST(ShowOutlineTextTest, AStringTheClientLacksIsTold) {
  struct Case {
    const char* text;
    bool missing;
  };
  // Keys are words joined by underscores, a leading one included; numbered braces are unfilled
  // places. An underscore alone is not enough: "Fire and_ice" has spaces and "3_" has no word, so
  // both pass, as does "{name}", whose braces hold no number.
  const Case cases[] = {
      {"Notice_Maintenance_Title", true},
      {"Time_SecondMilli", true},
      {"_wt_banner_1", true},
      {"TBL_Card_Name_C101", true},
      {"Lv.{0}", true},
      {"{1} / {0}", true},
      {"Lv.5", false},
      {"15,700", false},
      {"48 / 60", false},
      {"Yes", false},
      {"Stonereach", false},
      {"Deck", false},
      {"{name}", false},
      {"Fire and_ice", false},
      {"3_", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShowOutline::MissingString(c.text).has_value(), c.missing) << c.text;
  }
}

// The check over a screen's outline: a planted key fails it, readable texts pass, printed or not.
TEST_F(ShowOutlineTest, TheScheduleTellsAShownKeyOnceTheScreenHasSettled) {
  const auto label = [&](const char* name, const char* text) {
    auto& l = Object(name).AddComponent<UILabel>();
    l.SetDimensions(200, 30);
    l.set_text(text);
  };
  label("Title", "Maintenance");
  label("Count", "15,700");
  std::ostringstream out;
  // The second schedule has no stream, to show that checking does not depend on printing.
  ShowSchedule printed(&out), checked(nullptr);
  for (ShowSchedule* schedule : {&printed, &checked}) schedule->Begun("PAGE_Fixture", 0);
  // One frame after Begun is too early: nothing is printed or answered, and the page stays pending
  // for the later call.
  EXPECT_TRUE(printed.Frame(h_.scene(), 1).empty()) << "not settled yet";
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(printed.Frame(h_.scene(), 20).empty()) << out.str();
  EXPECT_NE(out.str().find("show: PAGE_Fixture/Title \"Maintenance\"\n"), std::string::npos)
      << out.str();
  EXPECT_TRUE(checked.Frame(h_.scene(), 20).empty());

  label("Text", "Notice_Maintenance_Text");
  // Begun at 20 and asked at 40 repeats the 20-frame wait that was enough above. Title and Count
  // are still on the page, so the single answer also shows that readable labels add nothing.
  checked.Begun("PAGE_Fixture", 20);
  EXPECT_EQ(checked.Frame(h_.scene(), 40),
            (std::vector<std::string>{
                "show: PAGE_Fixture/Text \"Notice_Maintenance_Text\": it reads as a "
                "string-table key"}));
}

// A toast is checked as it begins, apart from any screen: a key it shows fails the next frame once.
TEST_F(ShowOutlineTest, AToastIsToldAsItBeginsAndAKeyItShowsFailsTheCheck) {
  std::ostringstream out;
  ShowSchedule schedule(&out);
  // Colour markup is stripped before printing, and the empty toast that follows prints no line at
  // all.
  schedule.Toast("[ffcc00]Purchases restored[-]");
  schedule.Toast("");
  schedule.Toast("Lv.{0} reached");
  EXPECT_EQ(out.str(),
            "toast: \"Purchases restored\"\n"
            "toast: \"Lv.{0} reached\"\n");
  // No page was begun, so whatever Frame answers comes from the toasts; the readable one is left
  // out.
  EXPECT_EQ(schedule.Frame(h_.scene(), 1),
            (std::vector<std::string>{"toast: \"Lv.{0} reached\": it still holds {0}"}));
  // The first Frame emptied the list, so the same toast is not reported twice. A later toast is
  // still caught, here with the other reason.
  EXPECT_TRUE(schedule.Frame(h_.scene(), 2).empty());
  schedule.Toast("COMMON_AdRewardCooltime");
  EXPECT_EQ(schedule.Frame(h_.scene(), 3),
            (std::vector<std::string>{
                "toast: \"COMMON_AdRewardCooltime\": it reads as a string-table key"}));
}

}  // namespace
