// The typed asset makers: which asset each reads from its bundle, and what it makes of it.
#include "startup/QVRAssetBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/BundleAssetMaker.h"
#include "base/URLData.h"
#include "data/FontPort.h"
#include "data/LocalizeManager.h"
#include "data/PlayerLocalizePort.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/bundles/AssetBundlePacker.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/testing/Harness.h"
#include "framework/media/widgets/JQAnimate.h"
#include "kvl/testing/TempFolder.h"
#include "startup/QVRAtlasAsset.h"
#include "startup/QVRBundleManager.h"
#include "startup/QVRBundlePorts.h"
#include "startup/QVREffectAsset.h"
#include "startup/QVRFontAsset.h"
#include "startup/QVRImageAsset.h"
#include "startup/QVRSkelvaAsset.h"
#include "startup/QVRTextAsset.h"
#include "startup/StartupPorts.h"

namespace {

// A component the effect ports below can find on a made effect. Its key starts as red, a colour
// that RecolorHSVRed changes, so a test can see from the key whether recolouring reached it.
struct FakeParticleSystem : engine::Behaviour {
  ENGINE_COMPONENT(FakeParticleSystem, engine::Behaviour)
  engine::Color key = engine::Color::red;  // stands for the emitters' colour keys
};

// In these cases red at 0 degrees goes to 180 (0.5) and yellow at 60 to 240, a half turn each, but
// magenta at 300 also lands on 180, where a plain half turn would give 120. Green and blue stay as
// they are.
TEST(QVREffectAssetTest, HsvRedTurnsRedsAndYellowsBlue) {
  struct Case {
    const char* what;
    engine::Color in;
    float hue;  // of the result; -1: unchanged
  };
  const Case cases[] = {
      {"pure red", {1, 0, 0, 0.5f}, 0.5f},
      {"pure yellow (60 degrees)", {1, 1, 0, 1}, 240.0f / 360.0f},
      {"magenta (300 degrees)", {1, 0, 1, 1}, 0.5f},
      {"green", {0, 1, 0, 0.25f}, -1},
      {"blue", {0, 0, 1, 1}, -1},
  };
  for (const Case& c : cases) {
    const engine::Color out = QVREffectAsset::RecolorHSVRed(c.in);
    // The unchanged cases compare the whole colour, alpha included, so green must keep its 0.25. A
    // recoloured one must come out opaque: pure red enters with alpha 0.5 and leaves with 1.
    if (c.hue < 0) {
      EXPECT_EQ(out, c.in) << c.what;
      continue;
    }
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(out, h, s, v);
    EXPECT_NEAR(h, c.hue, 1e-4) << c.what;
    EXPECT_NEAR(s, 1.0f, 1e-4) << c.what;
    EXPECT_FLOAT_EQ(out.a, 1.0f) << c.what;
  }
}

// Gives each test a harness, reset ports and manager, and a list of the critical bugs that the
// makers report. Install writes the catalogue and one bundle into the client's data folder, and
// Maker then fetches the maker under test.
class QVRAssetMakerTest : public ::testing::Test {
 protected:
  QVRAssetMakerTest() {
    StartupPorts::Reset();
    QVRBundleManager::Reset();
    // The hook holds this fixture's address. The destructor's body resets the ports before the
    // member bugs is destroyed, so the hook cannot outlive the list it writes to.
    StartupPorts::App().addCriticalBug = [this](const std::string& text) { bugs.push_back(text); };
  }
  ~QVRAssetMakerTest() override {
    // Ports a test installed go, however the test ended.
    BundleAssetMaker::Reset();
    URLData::SetBundleSource(nullptr);
    QVRBundleManager::Reset();
    StartupPorts::Reset();
    engine::TemplateRegistry::Clear();
    engine::Shader::ResetRegistry();
    engine::Resources::Reset();
  }

  // The catalogue and one bundle of entries (kind, name, bytes) at bundle/{name}.qbundle.
  void Install(const std::string& catalogue, const std::string& bundle,
               const std::vector<std::tuple<std::string, std::string, std::string>>& entries) {
    // The catalogue travels as a bundle of its own: a text asset named assetbundleinfos inside
    // bundle/info/info.qbundle. Tests write only the Bundle elements; the AssetInfoList root is
    // put round them here.
    engine::AssetBundlePacker info("info");
    info.AddText("assetbundleinfos", "<AssetInfoList>" + catalogue + "</AssetInfoList>");
    engine::AssetBundlePacker packer(bundle);
    for (const auto& [kind, name, bytes] : entries)
      EXPECT_TRUE(packer.Add(kind, name, bytes)) << name;
    std::string error;
    std::filesystem::create_directories(URLData::GetDataFilePath("bundle/info"));
    EXPECT_TRUE(
        info.WriteFile(URLData::GetDataFilePath("bundle/info/info.qbundle"), nullptr, error))
        << error;
    EXPECT_TRUE(
        packer.WriteFile(URLData::GetDataFilePath("bundle/" + bundle + ".qbundle"), nullptr, error))
        << error;
  }
  template <class T>
  T& Maker(eBUNDLE_ASSET_TYPE type) {
    return *QVRBundleManager::GetAsset<T>(type);
  }

  engine::testing::Harness h;
  std::vector<std::string> bugs;
};

TEST_F(QVRAssetMakerTest, ImagesAndTextsAreReadByTheirPathTemplates) {
  // One file, i_ui, is named twice in the catalogue, once as Image and once as Text, so both
  // makers read from the same bundle. With Optimize on, the request for ui_button is met by the
  // asset with _opt added: kind ui and sub path common give
  // Assets/Bundle/Images/common/ui_button_opt.bytes.
  Install(
      R"(<Bundle Name="i_ui" Type="Image" Path="bundle" Optimize="true"><Data Name="ui_button_opt" Asset="a"/></Bundle>
             <Bundle Name="i_ui" Type="Text" Path="bundle"><Data Name="story" Asset="b"/><Data Name="missing" Asset="c"/></Bundle>)",
      "i_ui",
      {{"bytes", "Assets/Bundle/Images/common/ui_button_opt.bytes", "image bytes"},
       {"text", "Assets/Bundle/Text/Subtitle/story.txt", "once upon a time"}});
  auto& images = Maker<QVRImageAsset>(eBUNDLE_ASSET_TYPE::Image);
  const std::optional<std::vector<uint8_t>> bytes =
      images.MakeBytes(eBUNDLE_IMAGE_KIND::ui, "common", "ui_button");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "image bytes");
  EXPECT_FALSE(images.MakeBytes(eBUNDLE_IMAGE_KIND::ui, "", "ui_button"))
      << "not under the sub path";
  // The bytes are found, but the text "image bytes" is no picture, so there is no texture to
  // return.
  EXPECT_EQ(images.MakeTexture(eBUNDLE_IMAGE_KIND::ui, "common", "ui_button"), nullptr)
      << "no image";

  auto& texts = Maker<QVRTextAsset>(eBUNDLE_ASSET_TYPE::Text);
  EXPECT_EQ(texts.MakeText("Subtitle", "story"), "once upon a time");
  // The two misses differ: missing is in the catalogue but not in the bundle, which gives an empty
  // text, while unlisted has no bundle at all, which gives nullopt. A caller can tell the two
  // apart.
  EXPECT_EQ(texts.MakeText("Subtitle", "missing"), "") << "the bundle lacks the text";
  EXPECT_EQ(texts.MakeText("Subtitle", "unlisted"), std::nullopt) << "no bundle";
}

TEST_F(QVRAssetMakerTest, TheShellReadsSubtitlesThroughTheTextMaker) {
  Install(
      R"(<Bundle Name="t_sub" Type="Text" Path="bundle"><Data Name="Subtitle_English_intro" Asset="a"/></Bundle>)",
      "t_sub",
      {{"text", "Assets/Bundle/Text/Subtitle/Subtitle_English_intro.txt",
        "1\n00:00:01,000 --> 00:00:02,000\nHi"}});
  // From here URLData reads through the text maker. The name and language are joined to
  // Subtitle_English_intro, which is both the catalogue's Data name and the file name under
  // Text/Subtitle.
  InstallBundlePorts();
  EXPECT_EQ(URLData::GetSubtitleText("intro", "English"), "1\n00:00:01,000 --> 00:00:02,000\nHi");
  EXPECT_EQ(URLData::GetSubtitleText("outro", "English"), "");
  URLData::SetBundleSource(nullptr);
  BundleAssetMaker::Reset();
}

TEST_F(QVRAssetMakerTest, AtlasesAndFontsComeFromTheirTemplates) {
  engine::Resources::Add("Test/IconAtlas", std::make_unique<UIAtlas>("Icon_x"));
  engine::Resources::Add("Test/MainFont", std::make_unique<UIFont>("main"));
  // A template entry in a bundle holds no object, just the name of a registered template, here
  // Test/Atlas. The builder attaches the atlas resource, so making the entry leads back to the
  // UIAtlas added above.
  engine::TemplateRegistry::Register("Test/Atlas", [](engine::TemplateBuilder& b) {
    b.Root("Icon_x").Add<UIAtlasComponent>().atlas =
        engine::Resources::Load<UIAtlas>("Test/IconAtlas");
  });
  engine::TemplateRegistry::Register("Test/Font", [](engine::TemplateBuilder& b) {
    b.Root("main").Add<UIFontComponent>().font = engine::Resources::Load<UIFont>("Test/MainFont");
  });
  Install(
      R"(<Bundle Name="a_skin" Type="Atlas" Path="bundle"><Data Name="Icon_x" Asset="a"/></Bundle>
             <Bundle Name="a_skin" Type="Font" Path="bundle"><Data Name="main" Asset="b"/></Bundle>)",
      "a_skin",
      {{"template", "Assets/Atlas/SKIN/Icon_x/0/Icon_x.prefab", "Test/Atlas"},
       {"template", "Assets/Atlas/FONT/main.prefab", "Test/Font"}});
  InstallBundlePorts();
  UIAtlas* atlas = BundleAssetMaker::Get().MakeAtlas("Icon_x");  // as the skin manager asks
  BundleAssetMaker::Reset();
  URLData::SetBundleSource(nullptr);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->name(), "Icon_x");
  // An explicit path takes the place of the usual SKIN path. Icon_x is in the catalogue and its
  // bundle is there, yet nothing is stored under Assets/Elsewhere.prefab, so the result is null.
  EXPECT_EQ(Maker<QVRAtlasAsset>(eBUNDLE_ASSET_TYPE::Atlas)
                .MakeAtlas("Icon_x", "Assets/Elsewhere.prefab"),
            nullptr);

  UIFont* font = Maker<QVRFontAsset>(eBUNDLE_ASSET_TYPE::Font).MakeFont("main");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->name(), "main");
  EXPECT_NE(h.Find("main"), nullptr) << "the font's copy is in the scene";

  // The localisation's font port hands out a font of its own that reads through that copy.
  QVRBundleFonts fonts;
  const std::unique_ptr<UIFont> owned = fonts.MakeFont("main");
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->name(), "main");
  ASSERT_NE(owned->replacement().get(), nullptr);
  EXPECT_EQ(owned->replacement()->name(), "main");
  EXPECT_EQ(fonts.MakeFont("absent"), nullptr);
}

// The content's atlases travel as descriptions: each sprite with its place, size, border and
// padding. A description that does not read makes no atlas: the skin keeps its placeholder.
TEST_F(QVRAssetMakerTest, AnAtlasDescriptionMakesItsAtlasAndABrokenOneMakesNone) {
  std::string many = "<Atlas>";
  // The bound is inclusive, so this writes 4097 sprites, s0 to s4096. Their names differ, so the
  // refusal is for the count and not for a duplicate.
  for (int i = 0; i <= 4096; ++i)
    many += R"(<Sprite Name="s)" + std::to_string(i) + R"(" Width="1" Height="1"/>)";
  many += "</Atlas>";
  // Each description breaks one rule and is otherwise in order, so a reader that dropped a single
  // check would let one of them through: the width 8193, for instance, is the only flaw of Wide.
  const struct {
    const char* name;
    std::string description;
  } broken[] = {
      {"NotXml", "<Atlas"},
      {"NoRoot", R"(<Sprites><Sprite Name="a" Width="4" Height="4"/></Sprites>)"},
      {"Nameless", R"(<Atlas><Sprite Width="4" Height="4"/></Atlas>)"},
      {"Twice",
       R"(<Atlas><Sprite Name="a" Width="4" Height="4"/><Sprite Name="a" Width="4" Height="4"/></Atlas>)"},
      {"NoWidth", R"(<Atlas><Sprite Name="a" Height="4"/></Atlas>)"},
      {"Wide", R"(<Atlas><Sprite Name="a" Width="8193" Height="4"/></Atlas>)"},
      {"Negative", R"(<Atlas><Sprite Name="a" X="-1" Width="4" Height="4"/></Atlas>)"},
      {"Pixel", R"(<Atlas PixelSize="0"><Sprite Name="a" Width="4" Height="4"/></Atlas>)"},
      {"Many", many},
  };
  std::string catalogue =
      R"(<Bundle Name="a_skin" Type="Atlas" Path="bundle"><Data Name="Icon_x"/>)";
  // icon_b leaves out X, Y and the borders and still counts as a sprite, while a missing Width, as
  // in NoWidth above, spoils the atlas.
  std::vector<std::tuple<std::string, std::string, std::string>> entries = {
      {"atlas", "Assets/Atlas/SKIN/Icon_x/0/Icon_x.prefab",
       R"(<Atlas PixelSize="2"><Sprite Name="icon_a" X="64" Y="0" Width="64" Height="32")"
       R"( BorderLeft="3" PaddingBottom="2"/><Sprite Name="icon_b" Width="16" Height="16"/></Atlas>)"}};
  // The broken ones are listed and packed just like Icon_x, in the same bundle, so a null result
  // for them comes from the description and not from a missing entry.
  for (const auto& b : broken) {
    catalogue += R"(<Data Name=")" + std::string(b.name) + R"("/>)";
    entries.emplace_back("atlas",
                         "Assets/Atlas/SKIN/" + std::string(b.name) + "/0/" + b.name + ".prefab",
                         b.description);
  }
  Install(catalogue + "</Bundle>", "a_skin", entries);
  InstallBundlePorts();
  UIAtlas* atlas = BundleAssetMaker::Get().MakeAtlas("Icon_x");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->name(), "Icon_x");
  EXPECT_EQ(atlas->pixelSize(), 2.0f);
  ASSERT_EQ(atlas->spriteList().size(), 2u);
  const UISpriteData* a = atlas->GetSprite("icon_a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(std::tie(a->x, a->y, a->width, a->height, a->borderLeft, a->paddingBottom),
            std::make_tuple(64, 0, 64, 32, 3, 2));
  for (const auto& b : broken) {
    EXPECT_EQ(BundleAssetMaker::Get().MakeAtlas(b.name), nullptr) << b.name;
  }
}

// Before a patch brings the skin, the content pack's own skin bundle serves the atlases that the
// catalogue does not name; a downloaded atlas of the catalogue comes first.
TEST_F(QVRAssetMakerTest, AnAtlasTheCatalogueDoesNotNameComesFromThePacksOwnBundle) {
  // The single sprite's name marks which bundle an atlas came from, since Icon_x has the same
  // atlas name in both.
  const auto atlas = [](const char* sprite) {
    return std::string(R"(<Atlas><Sprite Name=")") + sprite + R"(" Width="8" Height="8"/></Atlas>)";
  };
  Install(R"(<Bundle Name="a_skin" Type="Atlas" Path="bundle"><Data Name="Icon_x"/></Bundle>)",
          "a_skin", {{"atlas", "Assets/Atlas/SKIN/Icon_x/0/Icon_x.prefab", atlas("downloaded")}});
  KVL::testing::TempFolder pack;
  // The pack's bundles are looked for under the resource root, so the root is moved to a temporary
  // folder, and a_pack is written into the bundle folder below it.
  engine::Resources::SetRoot(pack.path());
  engine::AssetBundlePacker packed("a_pack");
  // Icon_x is packed as well, though the catalogue lists it. Without this second copy the first
  // case could not show that the downloaded one wins.
  ASSERT_TRUE(packed.Add("atlas", "Assets/Atlas/SKIN/Icon_x/0/Icon_x.prefab", atlas("packed")));
  ASSERT_TRUE(packed.Add("atlas", "Assets/Atlas/SKIN/Icon_y/0/Icon_y.prefab", atlas("packed")));
  const std::filesystem::path folder =
      std::filesystem::path(pack.path()) / QVRBundleManager::PACK_BUNDLE_FOLDER;
  std::filesystem::create_directories(folder);
  std::string error;
  ASSERT_TRUE(packed.WriteFile((folder / "a_pack.qbundle").string(), nullptr, error)) << error;
  InstallBundlePorts();
  // Icon_x is in both places, Icon_y in the pack only and Icon_z in neither.
  const struct {
    const char* atlas;
    const char* sprite;  // null: no atlas made
  } cases[] = {{"Icon_x", "downloaded"}, {"Icon_y", "packed"}, {"Icon_z", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.atlas);
    UIAtlas* made = BundleAssetMaker::Get().MakeAtlas(c.atlas);
    if (c.sprite == nullptr) {
      EXPECT_EQ(made, nullptr);
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetSprite(c.sprite), nullptr);
  }
}

TEST_F(QVRAssetMakerTest, ALanguagesNextFontTakesThePreviousBundleFontsCopyAway) {
  for (const char* name : {"Nanum", "Ming"}) {
    const std::string asset = std::string("Test/Font") + name;
    engine::Resources::Add(asset, std::make_unique<UIFont>(name));
    // The builder runs later, when the template is made, so the lambda takes its own copy of
    // asset, which ends with this loop pass. The pointer name may be copied as it is, since string
    // literals last.
    engine::TemplateRegistry::Register(
        "Test/Template" + std::string(name), [name, asset](engine::TemplateBuilder& b) {
          b.Root(name).Add<UIFontComponent>().font = engine::Resources::Load<UIFont>(asset);
        });
  }
  Install(R"(<Bundle Name="a_font" Type="Font" Path="bundle"><Data Name="Nanum" Asset="a"/>
             <Data Name="Ming" Asset="b"/></Bundle>)",
          "a_font",
          {{"template", "Assets/Atlas/FONT/Nanum.prefab", "Test/TemplateNanum"},
           {"template", "Assets/Atlas/FONT/Ming.prefab", "Test/TemplateMing"}});
  FontPort::Install(std::make_unique<QVRBundleFonts>());
  UIFont main("MainFont");
  LocalizeManager& localize =
      engine::GameObject::Create("Localize").AddComponent<LocalizeManager>();
  // The main font stays the same object throughout; a change of language only exchanges its
  // replacement, which is what the checks below follow.
  localize.m_MainFontReference = &main;
  localize.Init();

  CS_LocalizeConfig korean;
  korean.localize = "Korean";
  korean.font_asset_name = "Nanum";
  localize.LoadConfig(korean);
  ASSERT_NE(main.replacement().get(), nullptr);
  EXPECT_EQ(main.replacement()->name(), "Nanum");
  EXPECT_NE(h.Find("Nanum"), nullptr) << "the bundle font's copy is in the scene";

  CS_LocalizeConfig chinese;
  chinese.localize = "ChineseTW";
  chinese.font_asset_name = "Ming";
  localize.LoadConfig(chinese);
  // A frame passes before the scene is searched, so a copy whose destruction waits for the frame's
  // end is gone by then.
  h.Frames(1);
  EXPECT_EQ(main.replacement()->name(), "Ming");
  EXPECT_EQ(h.Find("Nanum"), nullptr) << "the replaced font's copy is destroyed";
  EXPECT_NE(h.Find("Ming"), nullptr);

  localize.FontReload();  // the saved font again: the same font, nothing made
  h.Frames(1);
  EXPECT_NE(h.Find("Ming"), nullptr);
  // The fixture's destructor does not reset these two ports, so the test does it here.
  FontPort::Reset();
  PlayerLocalizePort::Reset();
}

TEST_F(QVRAssetMakerTest, SkeletonsDrawWithTheShaderTheirNameCalls) {
  // The maker is expected to pick by skeleton name, so both shaders are registered and kept for
  // the comparison: CardWizard gets the default skeleton shader and Dragon the masked one.
  engine::Shader& skeleton =
      engine::Shader::Register(engine::skeletal::SkeletonAnimation::kDefaultShaderName);
  engine::Shader& masked =
      engine::Shader::Register(std::string(QVRSkelvaAsset::MASKED_SPRITE_SHADER));
  // The materials begin without a shader, so any shader seen later was set by the maker. Each sits
  // behind a unique_ptr, which keeps the captured address valid while the vector grows.
  std::vector<std::unique_ptr<engine::Material>> materials;
  for (const char* name : {"CardWizard", "Dragon"}) {
    materials.push_back(std::make_unique<engine::Material>(nullptr));
    engine::Material* material = materials.back().get();
    engine::TemplateRegistry::Register(
        std::string("Test/") + name, [material](engine::TemplateBuilder& b) {
          engine::TemplateNode root = b.Root("root");
          // The renderer sits on a child, so a maker that looked at the root alone would miss it.
          root.Child("mesh").Add<engine::MeshRenderer>().set_sharedMaterial(material);
        });
  }
  Install(
      R"(<Bundle Name="s_sk" Type="Skelva" Path="bundle"><Data Name="CardWizard" Asset="a"/><Data Name="Dragon" Asset="b"/></Bundle>)",
      "s_sk",
      {{"template", "CardWizard.prefab", "Test/CardWizard"},
       {"template", "Dragon.prefab", "Test/Dragon"}});
  auto& skeletons = Maker<QVRSkelvaAsset>(eBUNDLE_ASSET_TYPE::Skelva);
  engine::GameObject& parent = engine::GameObject::Create("Stage");
  engine::GameObject* wizard = skeletons.MakeSkelva(&parent.transform(), "CardWizard");
  ASSERT_NE(wizard, nullptr);
  // The template's root is called root; the copy takes the name that was asked for.
  EXPECT_EQ(wizard->name(), "CardWizard");
  EXPECT_EQ(wizard->transform().parent(), &parent.transform());
  EXPECT_EQ(materials[0]->shader(), &skeleton);
  ASSERT_NE(skeletons.MakeSkelva(nullptr, "Dragon"), nullptr);
  EXPECT_EQ(materials[1]->shader(), &masked);

  EXPECT_EQ(skeletons.MakeSkelva(nullptr, "Unlisted"), nullptr);
  // Here the bundle is given and only the template is absent, which is reported. Unlisted has no
  // bundle and is passed over in silence, so bugs ends with one entry.
  EXPECT_EQ(skeletons.MakeSkelvaFromBundle(QVRBundleManager::GetBundleFromCache("s_sk"), nullptr,
                                           "Absent"),
            nullptr);
  EXPECT_EQ(bugs, (std::vector<std::string>{"MakeSkelva:prefab is not loaded:Absent"}));
}

TEST_F(QVRAssetMakerTest, AnOptimisedEffectWithoutItsTextureIsStillMadeAndRecoloured) {
  engine::TemplateRegistry::Register("Test/Fire", [](engine::TemplateBuilder& b) {
    engine::TemplateNode root = b.Root("Fire");
    root.Add<FakeParticleSystem>();
    auto& animate = root.Child("flash").Add<JQAnimate>();
    auto transition = std::make_unique<JQTransition>("flash");
    // animParams runs parallel to animationTypes: index 0 belongs to FadeAlpha and index 1 to
    // WhiteOut. Both start red, so the check at the end can tell which one was changed.
    transition->animationTypes = {JQAnimation::ANIM_TYPE::FadeAlpha,
                                  JQAnimation::ANIM_TYPE::WhiteOut};
    transition->animParams.resize(2);
    transition->animParams[0].color = engine::Color::red;
    transition->animParams[1].color = engine::Color::red;
    animate.AddTransition(std::move(transition));
  });
  int recoloured = 0;
  StartupPorts::Effect().particleSystemOf = [](engine::GameObject& copy) -> engine::Component* {
    return copy.GetComponent<FakeParticleSystem>();
  };
  StartupPorts::Effect().setTextureAtlas = [](engine::Component&,
                                              std::unique_ptr<engine::Texture2D>) {
    ADD_FAILURE() << "no texture was loaded";
  };
  // The maker hands the colour function to the port, which applies it to the emitters; here that
  // is the one key. The count shows that this happens once.
  StartupPorts::Effect().recolourEmitters = [&](engine::Component& system, const auto& recolour) {
    auto& fake = static_cast<FakeParticleSystem&>(system);
    fake.key = recolour(fake.key);
    ++recoloured;
  };
  // Optimize makes the maker look for a separate texture, and HSVRed asks for recolouring. The
  // bundle holds the template only, so the texture is missed; the effect must still be made and
  // recoloured.
  Install(R"(<Bundle Name="e_fx" Type="Effect" Path="bundle" Optimize="true" HSVRed="true">
               <Data Name="Fire" Asset="Assets/QVREffect/fire/Fire.prefab"/></Bundle>)",
          "e_fx", {{"template", "Fire.prefab", "Test/Fire"}});
  engine::Component* system = Maker<QVREffectAsset>(eBUNDLE_ASSET_TYPE::Effect)
                                  .MakeParticle(nullptr, eBUNDLE_EFFECT_KIND::sc, "Fire");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(bugs, (std::vector<std::string>{"MakeParticle:texture asset is null:Fire"}))
      << "the miss is reported once";
  EXPECT_EQ(recoloured, 1);
  EXPECT_EQ(static_cast<FakeParticleSystem*>(system)->key,
            QVREffectAsset::RecolorHSVRed(engine::Color::red));
  const JQTransition& flash = *system->gameObject()
                                   .transform()
                                   .Find("flash")
                                   ->gameObject()
                                   .GetComponent<JQAnimate>()
                                   ->transitions[0];
  EXPECT_EQ(flash.animParams[0].color, engine::Color::red) << "only WhiteOut colours change";
  EXPECT_EQ(flash.animParams[1].color, QVREffectAsset::RecolorHSVRed(engine::Color::red));
}

// An effect comes from the bundle the catalogue names for it (the patched one); one that no
// downloaded bundle holds comes from the content pack's own bundles; one that neither holds, from
// nowhere.
TEST_F(QVRAssetMakerTest, AnEffectComesFromThePatchedBundleAndElseFromTheContentPack) {
  // Both templates have a root called Effect and differ only in the child, named Patched or
  // Packed; that child is what tells the source.
  for (const char* name : {"Patched", "Packed"}) {
    engine::TemplateRegistry::Register(std::string("Test/") + name,
                                       [name](engine::TemplateBuilder& b) {
                                         engine::TemplateNode root = b.Root("Effect");
                                         root.Add<FakeParticleSystem>();
                                         root.Child(name);
                                       });
  }
  StartupPorts::Effect().particleSystemOf = [](engine::GameObject& copy) -> engine::Component* {
    return copy.GetComponent<FakeParticleSystem>();
  };
  Install(
      R"(<Bundle Name="e_fx" Type="Effect" Path="bundle"><Data Name="Fire" Asset="Assets/QVREffect/Fire.prefab"/></Bundle>)",
      "e_fx", {{"template", "Fire.prefab", "Test/Patched"}});
  KVL::testing::TempFolder pack;
  engine::Resources::SetRoot(pack.path());
  engine::AssetBundlePacker packed("e_pack");
  // Fire is in the pack too, so the first case proves that the catalogue's bundle comes first;
  // Smoke exists in the pack alone.
  ASSERT_TRUE(packed.Add("template", "Fire.prefab", "Test/Packed"));
  ASSERT_TRUE(packed.Add("template", "Smoke.prefab", "Test/Packed"));
  std::string error;
  std::filesystem::create_directories(std::filesystem::path(pack.path()) /
                                      QVRBundleManager::PACK_BUNDLE_FOLDER);
  ASSERT_TRUE(packed.WriteFile(
      (std::filesystem::path(pack.path()) / QVRBundleManager::PACK_BUNDLE_FOLDER / "e_pack.qbundle")
          .string(),
      nullptr, error))
      << error;

  auto& effects = Maker<QVREffectAsset>(eBUNDLE_ASSET_TYPE::Effect);
  const struct {
    const char* effect;
    const char* from;  // the child that tells the template apart; null: none made
  } cases[] = {{"Fire", "Patched"}, {"Smoke", "Packed"}, {"Ash", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    engine::Component* system = effects.MakeParticle(nullptr, eBUNDLE_EFFECT_KIND::ui, c.effect);
    if (c.from == nullptr) {
      EXPECT_EQ(system, nullptr);
      continue;
    }
    ASSERT_NE(system, nullptr);
    // The made object carries the name asked for, such as Fire, and not the name Effect of the
    // template's root.
    EXPECT_EQ(system->gameObject().name(), c.effect);
    EXPECT_NE(system->gameObject().transform().Find(c.from), nullptr);
  }
}

}  // namespace
