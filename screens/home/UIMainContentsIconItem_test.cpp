/*
 * Checks the entrances and their lock hints on a loaded home page. Each scene test fills the icon
 * table, starts the scene, sets the account's gates through a login notice and only then loads the
 * page, because the icons read the table and the gates while they are set up. A few frames later
 * it looks the icons up by path and compares their state. The names test needs no scene, as
 * NamesOf is static.
 */
#include "screens/home/UIMainContentsIconItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "data/LocalizeText.h"
#include "data/MainContentsIconInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/ui/UILabel.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_PageMainConfig.h"
#include "player/PlayerData.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/UISimpleIconAlarm.h"

namespace {

// The account's gates as its login's post notice sets them: the contents locked above its level,
// those announced but not open yet and the content the raid entrance waits for, if any. No server
// check is due.
void Gates(const std::vector<std::string>& locked, const std::vector<eOpenWaitContents>& waiting,
           const std::string& raidUnlock = {}) {
  G2C_AccountLoginPostNotify post;
  // The field stays unset without a name, so the raid entry keeps its configured content.
  if (!raidUnlock.empty()) post.raid_portal_unlock_content = raidUnlock;
  // Creates the list even when nothing is locked: the notice then carries an empty list, not an
  // absent one.
  post.locked_content_list.emplace();
  for (const std::string& content : locked) {
    CS_ClientUnlockContent entry;
    entry.unlock_content = content;
    entry.unlocked_level = 30;
    post.locked_content_list->push_back(entry);
  }
  CS_PageMainConfig config;
  config.content_open_list.emplace();
  for (eOpenWaitContents content : waiting) {
    CS_PageMainContentOpenData entry;
    entry.content_type = content;
    // A day ahead of the current time, so the content still counts as announced while the test
    // runs.
    entry.open_time = TolvTime::REAL_TIME().AddDays(1);
    config.content_open_list->push_back(entry);
  }
  post.page_main_config = config;
  home_testing::AccountModels::LoginPost(post);
  // Comes after the login notice and puts the next check as far off as a date can be, so no frame
  // of a test reaches it.
  PlayerData::Instance().NextCheckUpdateTime = KVL::DateTime::MaxValue();
}

// Covers the types with a case of their own in NamesOf and three that fall to its default, where
// the content is the type's own text.
TEST(UIMainContentsIconItemNamesTest, EachTypeKnowsItsContentAndUnlockDots) {
  using T = eMainContentsType;
  struct Case {
    T type;
    const char* content;
    const char* unlock0;
    const char* unlock1;
  };
  const Case cases[] = {
      {T::WorldDungeon, "WorldDungeon", "", ""},
      {T::EventDungeon, "SpecialDungeon", "", ""},
      {T::Raid, "Raid_1", "icon_unlock_GuildCrackBoss", "icon_unlock_Raid3"},
      {T::Duel, "PvP_Duel2", "", ""},
      {T::Arena, "PvP_Arena", "icon_unlock_ArenaLab", ""},
      {T::SoulTower, "SoulTower", "", ""},
      {T::HallOfFame, "HallOfFame", "", ""},
  };
  for (const Case& c : cases) {
    const UIMainContentsIconItem::Names names = UIMainContentsIconItem::NamesOf(c.type);
    // The content name is also the message of the two checks below, so a failure there tells which
    // row it belongs to.
    EXPECT_EQ(names.content, c.content);
    EXPECT_EQ(names.unlock0, c.unlock0) << c.content;
    EXPECT_EQ(names.unlock1, c.unlock1) << c.content;
  }
}

// Gives each test a fresh icon table with rows for Raid and Arena only, a started scene and open
// gates. Duel has no row on purpose, so its icon shows what an entrance looks like before any
// set-up.
class UIMainContentsIconItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table manager is a singleton: dropping it here and in TearDown keeps one test's rows out
    // of the next.
    MainContentsIconInfoManager::ClearInstance();
    MainContentsIconInfoManager::Instance().UseXMLReader = true;
    // Raid leaves TextEnable out and Arena turns it off, which gives the test both states of the
    // text frame.
    MainContentsIconInfoManager::Instance().ImmediateLoad(
        TableXml("TBC_MainContentsIcon",
                 R"(<Row ContentType="Raid" IconPosition="-300,120" TextPosition="0,-70"/>)"
                 R"(<Row ContentType="Arena" IconPosition="200,100" TextEnable="false"/>)"));
    // An assert, since nothing after it makes sense without a running scene.
    ASSERT_TRUE(s_.Start());
    // Clears whatever gates an earlier test left; a test that needs a lock calls Gates again
    // before it loads the page.
    Gates({}, {});
  }
  void TearDown() override { MainContentsIconInfoManager::ClearInstance(); }
  UIMainContentsIconItem* Icon(const char* name) const {
    return h_.Find<UIMainContentsIconItem>(std::string("**/PAGE_Main/Icons/LobbyItems/") + name);
  }

  // Declared before the scene, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
};

TEST_F(UIMainContentsIconItemTest, TheTablePlacesTheEntrancesAndGivesThemTheirAlarms) {
  // Locks the content name and not the type's text, since the icon asks the account for
  // "PvP_Arena".
  Gates({"PvP_Arena"}, {});
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  UIMainContentsIconItem* raid = Icon("Content_Raid");
  ASSERT_NE(raid, nullptr);
  EXPECT_EQ(raid->ContentsType(), eMainContentsType::Raid);
  // The position comes straight from the row's "-300,120".
  EXPECT_FLOAT_EQ(raid->transform().localPosition().x, -300.0f);
  EXPECT_FLOAT_EQ(raid->transform().localPosition().y, 120.0f);
  EXPECT_EQ(raid->m_IconSprite->spriteName(), "LM_Raid");
  // Searches for the key inside the text, so the check does not depend on what surrounds it.
  EXPECT_NE(raid->m_Text->text().find("Main_Entrance_Raid"), std::string::npos);
  EXPECT_FLOAT_EQ(raid->m_TextFrame->alpha(), 1.0f);
  // 120 is the default m_TextFrameMargin.
  EXPECT_EQ(raid->m_TextFrame->width(), raid->m_Text->width() + 120);
  EXPECT_EQ(raid->m_SimpleIcon->m_AlarmTypeText, "main_Raid");
  // Unlock dots get their keys whether the raid itself is open or closed; only the main dot
  // depends on the gate.
  EXPECT_EQ(raid->m_UnlockIcon[0]->m_AlarmTypeText, "main_icon_unlock_GuildCrackBoss");
  EXPECT_EQ(raid->m_UnlockIcon[1]->m_AlarmTypeText, "main_icon_unlock_Raid3");

  UIMainContentsIconItem* arena = Icon("Content_Arena");
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->m_SimpleIcon->m_AlarmTypeText, "") << "a locked content shows no dot";
  // The row's TextEnable="false" hides the frame; the lock plays no part in it.
  EXPECT_FLOAT_EQ(arena->m_TextFrame->alpha(), 0.0f);

  UIMainContentsIconItem* duel = Icon("Content_Duel");
  ASSERT_NE(duel, nullptr);
  EXPECT_EQ(duel->ContentsType(), eMainContentsType::None) << "no row: not set up";
  // Awake cleared this key, as the type was still None when the icon woke.
  EXPECT_EQ(duel->m_SimpleIcon->m_AlarmTypeText, "");
}

}  // namespace

namespace {

// Sets three icons side by side: Raid locked by level, Arena announced for tomorrow and Duel free
// of both, so one page load covers both hint texts and the case without a hint.
TEST(UIMainUnlockTest, LockedAndAnnouncedContentsGetTheirHintsAndOthersNone) {
  engine::testing::Harness h;
  home_testing::HomeScene s(h);
  MainContentsIconInfoManager::ClearInstance();
  MainContentsIconInfoManager::Instance().UseXMLReader = true;
  // The rows carry only types: the hints need icons that know their type, because UIMainUnlock
  // matches its entries by it.
  MainContentsIconInfoManager::Instance().ImmediateLoad(
      TableXml("TBC_MainContentsIcon", R"(<Row ContentType="Raid"/><Row ContentType="Arena"/>)"
                                       R"(<Row ContentType="Duel"/>)"));
  ASSERT_TRUE(s.Start());
  // The account's raid unlock content replaces the raid entry's own ("Raid_1", open here).
  Gates({"Raid3"}, {eOpenWaitContents::Arena}, "Raid3");
  ASSERT_TRUE(s.Load("PAGE_Main"));
  h.Frames(5);
  // The hint under an icon, if any.
  auto hint = [&](const char* icon) -> LocalizeText* {
    // Hints are moved under their icon when the page sets them up, so the search goes through the
    // icon's children and not the template's parent.
    engine::GameObject* object = h.Find(std::string("**/PAGE_Main/Icons/LobbyItems/") + icon);
    if (object == nullptr) return nullptr;
    for (int i = 0; i < object->childCount(); ++i) {
      if (auto* text = object->GetChild(i).GetComponent<LocalizeText>()) return text;
    }
    return nullptr;
  };
  LocalizeText* raid = hint("Content_Raid");
  // Without the replacement the entry would ask for "Raid_1", which is open, and no hint would
  // exist.
  ASSERT_NE(raid, nullptr) << "the account's raid unlock content is locked";
  EXPECT_EQ(raid->InternalKey(), "Main_UnlockContents");
  // The hint sits at its entry's addPosition relative to the icon, here 60 up.
  EXPECT_FLOAT_EQ(raid->transform().localPosition().y, 60.0f);
  LocalizeText* arena = hint("Content_Arena");
  ASSERT_NE(arena, nullptr);
  // The wait is found under the type's text, "Arena", and picks the text without a level.
  EXPECT_EQ(arena->InternalKey(), "Main_UnlockContentsOpenWait");
  EXPECT_EQ(hint("Content_Duel"), nullptr);
  MainContentsIconInfoManager::ClearInstance();
}

}  // namespace
