// The content portal popup in the shell: the raid family's rows from the raid model's list, their
// overlays, and the enter button handing the choice back to the raid model.
#include "screens/raid/POPUP_RaidPortal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "data/DialogueGuideInfoManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerRaidData.h"
#include "screens/dialogue/Dialogue_Main.h"
#include "screens/dialogue/UI_Dialogue.h"
#include "screens/raid/RaidTemplates.h"
#include "screens/raid/UIPopupRaidPortalContent.h"
#include "ui/PopupManager.h"

namespace {

// The leading wildcard finds the popup wherever it hangs in the scene; tests append the Portal_n
// name that the fill callback gives a row.
constexpr const char* kRows = "**/POPUP_RaidPortal/Frame/List/";

// Three portals go in and two rows come out. The ended portal is dropped, so the closed one moves
// up to index 1, where it stays visible under its overlay.
TEST(RaidPortalPopupTest, TheRaidFamilyListsItsPortalsAndEnterHandsTheChoiceToTheRaidModel) {
  engine::testing::Harness h;
  shell_testing::ShellScene s(h);
  RegisterRaidTemplates();
  ASSERT_TRUE(s.InitGame());
  ASSERT_TRUE(s.Boot());
  // The expected texts below are these values: the family title, one name per content and the
  // overlay's text.
  LoadStringTable({{"POPUP_RaidPortal_Title", "Raids"},
                   {"POPUP_RaidPortal_Title_PrisonBoss", "Prison"},
                   {"POPUP_RaidPortal_Title_PrisonBoss2", "Prison II"},
                   {"POPUP_RaidPortal_ComingSoon", "Soon"}});
  s.RecordModels();
  CS_PortalData open;
  open.portal_contents = ePORTAL_CONTENS::PrisonBoss;
  open.is_open = true;
  open.image_name = "prison";
  // Copied from the open portal, so is_open stays true and only the time window can remove it.
  CS_PortalData ended = open;
  ended.portal_contents = ePORTAL_CONTENS::InstanceBoss;
  CS_TimeBeginEnd window;
  // A window from two days ago to one day ago lies wholly in the past.
  window.begin_time = TolvTime::REAL_TIME().AddDays(-2);
  window.end_time = TolvTime::REAL_TIME().AddDays(-1);
  ended.time_data = window;
  // Copied from open and not from ended, so it carries no time window and is shut by its flag
  // alone.
  CS_PortalData closed = open;
  closed.portal_contents = ePORTAL_CONTENS::PrisonBoss2;
  closed.is_open = false;
  PlayerRaidData::Instance().UpdateRaidPortal(std::vector<CS_PortalData>{open, ended, closed});

  POPUP_RaidPortal::OpenPopup(ePORTAL_TYPE::Raid);
  ASSERT_TRUE(s.RunUntilPopup());
  // The Portal_n names exist only once the rows have been filled, so the lookups wait for the
  // list.
  h.Frames(2);
  auto* popup = h.Find<POPUP_RaidPortal>("**/POPUP_RaidPortal");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_Title->text(), "Raids");
  ASSERT_EQ(popup->Portals().size(), 2u) << "the ended portal is left out";
  const std::string first = std::string(kRows) + "Portal_0/";
  const std::string second = std::string(kRows) + "Portal_1/";
  EXPECT_EQ(h.Find<UILabel>(first + "Name")->text(), "Prison");
  EXPECT_EQ(h.Find<UILabel>(second + "Name")->text(), "Prison II");
  EXPECT_FALSE(h.Find(first + "Disable")->activeSelf());
  EXPECT_TRUE(h.Find(second + "Disable")->activeSelf());
  EXPECT_EQ(h.Find<UILabel>(second + "Disable/Text")->text(), "Soon");
  // Each row is the popup's; the raid family gives the raid banner.
  auto* row = h.Find<UIPopupRaidPortalContent>(std::string(kRows) + "Portal_0");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Parent(), popup);
  // The image name "prison" gets the family's prefix, which gives "banner_portal_prison".
  EXPECT_EQ(row->m_PortalImage->ImageTag(), "banner_portal_prison");

  // Clears what opening the popup recorded, so the checks below see only calls caused by the taps.
  s.calls.clear();
  EXPECT_FALSE(h.TryTap(second + "Btn_Enter")) << "a closed portal's button is off";
  h.Frames(1);
  // A failed tap is not enough: the log must also show that no page load was asked for.
  for (const std::string& call : s.calls)
    EXPECT_EQ(call.find("LoadPage"), std::string::npos) << call;
  h.Tap(first + "Btn_Enter");
  h.Frames(1);
  // The recorded call is compared as one string, so a change to the page, the content type or a
  // later argument fails the test.
  EXPECT_NE(std::find(s.calls.begin(), s.calls.end(),
                      "model.LoadPage:PAGE_RaidLobby eRAID_CONTENT_TYPE(1) false 0"),
            s.calls.end());
}

// The prison portal is placed second on purpose: a guide that just took the first row would fail
// here.
TEST(RaidPortalPopupTest, WhileATutorialRunsTheFirstPrisonRowsEnterButtonTakesTheGuide) {
  engine::testing::Harness h;
  shell_testing::ShellScene s(h);
  RegisterRaidTemplates();
  RegisterUI_DialogueTemplate();
  ASSERT_TRUE(s.InitGame());
  ASSERT_TRUE(s.Boot());
  // The managers are process-wide, so state left by an earlier test is dropped before the guide
  // table is loaded.
  DialogueGuideInfoManager::ClearInstance();
  DialogueGuideInfoManager::Instance().UseXMLReader = true;
  // The table's single row, scene 901 step 2, is the guide expected to begin, recorded below as
  // "901/2".
  DialogueGuideInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBC_DialogueGuide"><Row Scene="901" Step="2"/></DataList>)");
  std::vector<std::string> begun;
  // Cleans up on every way out, including an ASSERT that returns early. Otherwise onGuideBegin
  // would keep a lambda that refers to the dead local begun; as reset is declared after begun, it
  // is destroyed first.
  struct Reset {
    ~Reset() {
      UI_Dialogue::onGuideBegin = nullptr;
      DialogueManager::ClearInstance();
      DialogueGuideInfoManager::ClearInstance();
    }
  } reset;
  UI_Dialogue::onGuideBegin = [&](int scene, int step) {
    begun.push_back(std::to_string(scene) + "/" + std::to_string(step));
  };
  auto& holder = engine::GameObject::Create("Tutorial");
  auto& script = holder.AddComponent<Dialogue_Main>();
  script.set_RunGuide("BasicGuide");
  CS_PortalData other;
  other.portal_contents = ePORTAL_CONTENS::PrisonBoss2;
  other.is_open = true;
  CS_PortalData prison = other;
  prison.portal_contents = ePORTAL_CONTENS::PrisonBoss;
  PlayerRaidData::Instance().UpdateRaidPortal(std::vector<CS_PortalData>{other, prison});

  POPUP_RaidPortal::OpenPopup(ePORTAL_TYPE::Raid);
  ASSERT_TRUE(s.RunUntilPopup());
  h.Frames(5);
  EXPECT_EQ(begun, std::vector<std::string>{"901/2"});
  for (const char* row : {"Portal_0", "Portal_1"}) {
    engine::GameObject* button = h.Find(std::string(kRows) + row + "/Btn_Enter");
    ASSERT_NE(button, nullptr) << row;
    engine::Vector2 at;
    ASSERT_TRUE(UIPath::ScreenPointOf(*button, at));
    // An empty reason means the click would land. That must hold for Portal_1, the prison row, and
    // must not hold for Portal_0.
    EXPECT_EQ(UIPath::WhyNoClick(*button, at).empty(), std::string(row) == "Portal_1") << row;
  }
}

}  // namespace
