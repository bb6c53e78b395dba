// The heavenial prologue page in the shell: its pictures play in order with their texts, skip and
// fast forward act on the running picture, and the script ends on the map or at home.
#include "screens/battle/PAGE_PrologHeavenial.h"

#include <gtest/gtest.h>

#include "app/ShellScene_test.h"
#include "data/ImagesInfoManager.h"
#include "data/TableFixture_testing.h"
#include "data/TalkInfoManager.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "screens/battle/BattleTemplates.h"
#include "screens/battle/PrologHeavenialMotion.h"

namespace {

class PAGE_PrologHeavenialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBattleTemplates();
    shell_testing::RegisterRecordingPage("PAGE_Main");
    shell_testing::RegisterRecordingPage("PAGE_WorldDungeonMap");
    ASSERT_TRUE(s_.InitGame() && s_.Boot());
    LoadTable<TalkInfoManager>(
        R"(<Row Scene="7" Sequence="1"/><Row Scene="7" Sequence="2"/><Row Scene="8" Sequence="1"/>)");
  }
  void TearDown() override {
    ImagesInfoManager::ClearInstance();
    TalkInfoManager::ClearInstance();
  }
  // Two pictures: a zoom-in of 4 s, then a focus pan of 6 s.
  static void LoadPictures() {
    LoadTable<ImagesInfoManager>(
        R"(<Row UIName="PAGE_PrologHeavenial" ID="1" Image="heaven_1" Value_1="7" Value_2="4"/>)"
        R"(<Row UIName="PAGE_PrologHeavenial" ID="2" Image="heaven_2" Value_1="8" Value_2="6" VecValue_1="100,200"/>)");
  }
  static void Login(int configFlags, bool owesHeavenialGuide) {
    G2C_AccountLoginAck login;
    login.game_config.gameconfig_flags = static_cast<eGameConfigFlag>(configFlags);
    if (owesHeavenialGuide) {
      auto& guide = login.game_config.forced_dialogue_complete_list.emplace().emplace_back();
      guide.dialogue_type = eFORCED_DIALOGUE_TYPE::HeavenialOpenGuide;
      guide.complete_step = 3;
    }
    PlayerData::Instance().SetupFromLogin(login);
  }
  PAGE_PrologHeavenial* Page() const {
    return dynamic_cast<PAGE_PrologHeavenial*>(s_.main->CurrentPage());
  }
  bool RunUntilPicture(int index) {
    return h_.RunUntil(
        [&] { return Page() != nullptr && Page()->IsPlaying() && Page()->CurrentIndex() == index; },
        60 * 12, "picture");
  }

  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
};

TEST_F(PAGE_PrologHeavenialTest, WithoutItsDesignRowThePageGoesStraightHome) {
  ImagesInfoManager::ClearInstance();
  s_.main->LoadPage("PAGE_PrologHeavenial");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Main", 120));
}

TEST_F(PAGE_PrologHeavenialTest,
       PicturesPlayInOrderWithTheirTextsAndTheStoryEndsOnTheMapWhileTheGuideIsOwed) {
  LoadPictures();
  Login(0, true);
  s_.main->LoadPage("PAGE_PrologHeavenial");
  ASSERT_TRUE(RunUntilPicture(0));
  PAGE_PrologHeavenial* page = Page();
  EXPECT_EQ(page->TextLines(), (std::vector<std::string>{"TBL_Talk_ActorDialogue_7_1", "",
                                                         "TBL_Talk_ActorDialogue_7_2", ""}))
      << "each talk line, then an empty one";
  EXPECT_TRUE(page->m_SkipBtn->gameObject().activeSelf());
  EXPECT_EQ(page->m_Image_1->transform().localScale().x, 5.0f) << "motion 1 starts at zoom 5";
  ASSERT_TRUE(RunUntilPicture(1));
  EXPECT_EQ(Page()->TextLines(), (std::vector<std::string>{"TBL_Talk_ActorDialogue_8_1", ""}));
  ASSERT_TRUE(s_.RunUntilPage("PAGE_WorldDungeonMap", 60 * 30));
}

TEST_F(PAGE_PrologHeavenialTest, SkipEndsThePictureAtOnceAndTheNextStartsClean) {
  LoadPictures();
  Login(0, false);
  s_.main->LoadPage("PAGE_PrologHeavenial");
  ASSERT_TRUE(RunUntilPicture(0));
  h_.Frames(5);
  PAGE_PrologHeavenial* page = Page();
  ASSERT_GT(page->RunningTweenCount(), 0u);
  EXPECT_LT(page->m_Image_1->transform().localScale().x, 5.0f);
  EXPECT_GT(page->m_Image_1->transform().localScale().x, 1.0f) << "the zoom is still running";
  page->OnClickedSkip();
  EXPECT_TRUE(page->TextLines().empty()) << "skip clears the text";
  ASSERT_TRUE(RunUntilPicture(1));
  // The skipped zoom was completed (not left half way); the second picture starts on its focus
  // point at zoom 5 and nothing of the first still runs.
  EXPECT_EQ(page->m_Image_1->transform().localScale().x, 5.0f);
  const engine::Vector3 focus = page->m_Image_1->transform().localPosition();
  EXPECT_NE(focus, engine::Vector3(0, 0, 0));
  page->OnClickedSkip();
  page->OnClickedSkip();  // a second press on the same picture does nothing more
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Main", 120)) << "the guide is not owed";
}

TEST_F(PAGE_PrologHeavenialTest,
       TheSkipDisableFlagKeepsSkipHiddenAndFastForwardSpeedsTheRunningTweens) {
  LoadPictures();
  Login(static_cast<int>(eGameConfigFlag::DisablePrologHeavenialSkip), false);
  s_.main->LoadPage("PAGE_PrologHeavenial");
  ASSERT_TRUE(RunUntilPicture(0));
  PAGE_PrologHeavenial* page = Page();
  EXPECT_FALSE(page->m_SkipBtn->gameObject().activeSelf());
  page->OnPressFastForward(true);
  EXPECT_EQ(page->Speed(), 2.0f);
  page->OnPressFastForward(true);
  EXPECT_EQ(page->Speed(), 2.0f) << "a second press changes nothing";
  // The 4 s picture's text (0.5 s delay + 4 s) and exit (0.5 s + 1 s) take 3 s at double speed,
  // give or take the frames between the steps.
  const int fps = 60;
  EXPECT_TRUE(h_.RunUntil([&] { return Page() != nullptr && Page()->CurrentIndex() == 1; }, fps * 4,
                          "fast"));
  page->OnPressFastForward(false);
  EXPECT_EQ(page->Speed(), 1.0f);
}

// A picture given as an asset is decoded from its bytes and scaled by the root's height (960)
// over its own; bytes that are no picture leave the holder empty at the plain scale.
TEST_F(PAGE_PrologHeavenialTest, AGivenAssetIsShownAtTheRootsHeightAndScalesTheFocusPoints) {
  LoadPictures();
  Login(0, false);
  s_.main->LoadPage("PAGE_PrologHeavenial");
  ASSERT_TRUE(RunUntilPicture(0));
  PAGE_PrologHeavenial* page = Page();
  const auto png = [](int w, int h) {
    engine::Texture2D source(w, h, engine::TextureFormat::ARGB32, false);
    const std::vector<uint8_t> bytes = source.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
  };
  const struct {
    const char* what;
    std::string bytes;
    float factor;
    int shownWidth;  // 0: nothing shown
    int width;
  } cases[] = {
      {"bytes that are no picture", "not a picture", 1.0f, 0, 1440},
      {"a wide picture", png(480, 320), 3.0f, 480, 1440},
      {"a tall picture", png(960, 1920), 0.5f, 960, 480},
  };
  WQYarrow_ImageLoader& loader = *page->m_Image_2;
  loader.gameObject().SetActive(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    loader.transform().set_localScale({4, 4, 1});
    const engine::TextAsset asset("picture", c.bytes);
    EXPECT_FLOAT_EQ(page->LoadImage(loader, "heaven_9", &asset), c.factor);
    const engine::Texture* shown = loader.GetTexture();
    EXPECT_EQ(shown != nullptr ? shown->width() : 0, c.shownWidth);
    UITexture* picture = loader.UITexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->height(), 960);
    EXPECT_EQ(picture->width(), c.width);
    EXPECT_EQ(picture->alpha(), 0.0f);
    EXPECT_EQ(loader.transform().localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(loader.transform().localScale(), engine::Vector3(1, 1, 1));
    h_.Frames(3);
    EXPECT_EQ(picture->alpha(), 0.0f) << "the page's own motion fades it in, nothing else";
  }
  // Without an asset the picture comes by its id from the prologue's loading pictures.
  page->LoadImage(loader, "heaven_9", nullptr);
  EXPECT_NE(loader.ImageTag().find("prologhevenial"), std::string::npos) << loader.ImageTag();
  EXPECT_NE(loader.ImageTag().find("heaven_9"), std::string::npos) << loader.ImageTag();
}

// Motion "8" flashes the light on each of four focus points; every flash stays lit through its
// slow zoom, so no fade of the one before may darken it.
TEST_F(PAGE_PrologHeavenialTest, EachFlashOfTheFlashMotionStaysLitThroughItsZoom) {
  LoadTable<ImagesInfoManager>(
      R"(<Row UIName="PAGE_PrologHeavenial" ID="8" Image="heaven_8" Value_1="7" Value_2="30")"
      R"( VecValue_1="100,200" VecValue_2="300,250" VecValue_3="500,400" VecValue_4="700,100")"
      R"( VecValue_5="720,480"/>)");
  Login(0, false);
  s_.main->LoadPage("PAGE_PrologHeavenial");
  ASSERT_TRUE(RunUntilPicture(0));
  UISprite& light = *Page()->m_LightSrc;
  std::vector<float> litRuns;  // seconds of each stretch at full light
  float run = 0;
  const int frames = static_cast<int>((prolog_heavenial::kFlashesEnd + 1) / h_.dt());
  for (int i = 0; i < frames; ++i) {
    h_.Frames(1);
    if (light.alpha() >= 0.999f) {
      run += h_.dt();
    } else if (run > 0) {
      litRuns.push_back(run);
      run = 0;
    }
  }
  ASSERT_EQ(litRuns.size(), 4u) << "one lit stretch per flash";
  for (std::size_t i = 0; i < litRuns.size(); ++i) {
    EXPECT_GE(litRuns[i], prolog_heavenial::kFlashZoom - 0.05f) << "flash " << i + 1;
  }
  EXPECT_EQ(light.alpha(), 0.0f) << "dark once the flashes are over";
}

}  // namespace
