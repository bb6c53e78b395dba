// The emblem popup: composing an emblem from the atlas and the colour table, the creation form's
// name checks and random names (and the waiting page's creation request), the change form's
// refusal of an unchanged emblem and the administration tab's change request.
#include "screens/guild/POPUP_GuildEmblemManagement.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "screens/guild/GuildScene_test.h"
#include "screens/guild/PAGE_Guild.h"
#include "screens/guild/PAGE_GuildWaiting.h"
#include "screens/guild/UI_GuildEmblem.h"
#include "ui/PopupManager.h"

namespace {

using guild_testing::GuildScene;
using guild_testing::kMe;
using guild_testing::Member;

constexpr const char* kPopup = "**/POPUP_GuildEmblemManagement/Frame/";

// Drives the popup through its real pages: a test opens a form, taps by object path, then reads
// the toast, the requests sent and the popup's emblem string. Requests are answered by hand with
// Reply, so a test decides what the server says and when.
class EmblemPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Page memories outlive a single test. Without this reset, the tab remembered by one test
    // could decide where the next one starts.
    PAGE_GuildWaiting::GuildWaitingMemory() = {};
    PAGE_Guild::PageGuildMemory() = {};
    ASSERT_TRUE(s_.Start());
    // A fixed seed makes the drawn emblems repeatable, so a test that expects a second draw to
    // differ cannot fail now and then by chance.
    engine::Random::InitState(7);
    // The colour table is read from texts, so these entries give it its first three colours. "{0}"
    // is filled with the minimum length, which makes the toast "at least 2".
    guild_testing::AddTexts({{"COLORCODE_GuildColor_1", "C0392B"},
                             {"COLORCODE_GuildColor_2", "E67E22"},
                             {"COLORCODE_GuildColor_3", "F1C40F"},
                             {"POPUP_GuildEmblemManagement_ErrGuildNameInput", "at least {0}"},
                             {"PAGE_Guild_Success_ChangeEmblem", "new emblem"}});
  }
  static CS_GuildConfig Config(eGuildFlag flags = eGuildFlag::None) {
    CS_GuildConfig config = guild_testing::Config();
    // The limits count UTF-16 units, not bytes or visible characters.
    config.guildname_min = 2;
    config.guildname_max = 8;
    config.guild_flags = flags;
    return config;
  }
  // The waiting page, its requests answered, then the creation popup.
  void OpenCreation(eGuildFlag flags = eGuildFlag::None) {
    // Set before the page loads, so that page and popup both meet these flags from the start.
    PlayerGuildData::Instance().set_GuildConfig(Config(flags));
    ASSERT_TRUE(s_.Load("PAGE_GuildWaiting"));
    h_.Frames(3);
    s_.Reply("C2G_GuildMyJoinRequestList", G2C_GuildMyJoinRequestListAck{});
    s_.Reply("C2G_GuildRecommendGet", G2C_GuildRecommendGetAck{});
    h_.Tap("**/PAGE_GuildWaiting/Btn_Create");
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
  }
  // A master on the administration tab opens the change form.
  void OpenChange(const std::string& emblem, CS_GuildConfig config = Config()) {
    // Makes the page open on the administration tab, since the load parameters below name no tab.
    PAGE_Guild::PageGuildMemory().LastTabType = eGuildUITab::Admin;
    CS_GuildData guild = guild_testing::Guild();
    guild.emblem = emblem;
    // The authority is None, so it is the master's rank alone that lets this player open the form.
    GuildScene::Join(guild, {Member(kMe, "Aster", eGuildUserType::Master), Member(2, "Bramble")},
                     eGuildAuthority::None, config);
    ASSERT_TRUE(
        s_.Load("PAGE_Guild", {eGuildResult::Success, eGuildUserType::None, eGuildUITab::None}));
    h_.Frames(3);
    // The tab may or may not have asked for the waiting list, and there is something to answer
    // only if it did.
    if (!s_.Sent("C2G_GuildJoinWaitList").empty())
      s_.Reply("C2G_GuildJoinWaitList", G2C_GuildJoinWaitListAck{});
    h_.Tap("**/PAGE_Guild/Bodies/Admin/Actions/Btn_Emblem");
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
  }
  // Dereferences the search result, so call it only while the popup exists; use Open() to ask
  // whether it does.
  POPUP_GuildEmblemManagement& popup() {
    return *h_.Find<POPUP_GuildEmblemManagement>("**/POPUP_GuildEmblemManagement");
  }
  static bool Open() {
    PopupBase* current = PopupManager::Instance()->CurrentPopup();
    return current != nullptr &&
           current->gameObject().name() == POPUP_GuildEmblemManagement::kPopupName;
  }
  // Sets the value directly, without tapping the input, so it works even when the collider is off.
  // The toast is cleared first, so whatever is read afterwards comes from this OK.
  void TypeAndOk(const std::string& name) {
    h_.Find<UIInput>(std::string(kPopup) + "GuildName/Input")->set_value(name);
    s_.ClearToast();
    s_.TapClosing(std::string(kPopup) + "Btn_OK");
    h_.Frames(30);
  }
  UI_GuildEmblem& preview() {
    return *popup().m_EmblemParent->GetComponentInChildren<UI_GuildEmblem>();
  }

  // Must stay above s_, which is built from it: members are constructed in the order of
  // declaration and destroyed in reverse.
  engine::testing::Harness h_;
  GuildScene s_{h_};
};

TEST_F(EmblemPopupTest, TheCreationFormOffersTheAtlasAndColoursAndChecksTheNameInUtf16Units) {
  OpenCreation();
  EXPECT_EQ(popup().m_Title->text(), "POPUP_GuildEmblemManagement_Title_Create");
  EXPECT_EQ(popup().EmblemNameList().front(), "guild_emblem_01");
  EXPECT_EQ(popup().PatternNameList().front(), "guild_sub_01");
  ASSERT_GE(popup().ColorList().size(), 3u);
  // The drawn emblem shows on the preview and is marked in its list.
  const PlayerGuildData::Emblem drawn =
      PlayerGuildData::ParseGuildEmblem(popup().CurrentEmblemData());
  // Numbers in the string count from 1, so a value above zero shows that something was really
  // drawn.
  EXPECT_GT(drawn.emblem_idx, 0);
  EXPECT_GT(drawn.background_color_idx, 0);
  EXPECT_EQ(preview().m_EmblemIMG->IconSprite()->spriteName(),
            UIIcon::GetGuildEmblemSpirteName(drawn.emblem_idx));

  // Choosing a shape and a colour changes the string and moves the marks.
  h_.Tap(std::string(kPopup) + "Bodies/Emblem/Emblems/Emblem_3");
  h_.Tap(std::string(kPopup) + "Bodies/Emblem/Colors/Color_1");
  h_.Frames(3);
  const PlayerGuildData::Emblem chosen =
      PlayerGuildData::ParseGuildEmblem(popup().CurrentEmblemData());
  // Row names count from 0 and the string from 1: Emblem_3 gives 4 and the sprite
  // "guild_emblem_04", and Color_1 gives 2.
  EXPECT_EQ(chosen.emblem_idx, 4);
  EXPECT_EQ(chosen.emblem_color_idx, 2);
  EXPECT_EQ(
      h_.Find<UIWidget>(std::string(kPopup) + "Bodies/Emblem/Emblems/Emblem_3/Selected")->alpha(),
      1.0f);
  EXPECT_EQ(preview().m_EmblemIMG->IconSprite()->spriteName(), "guild_emblem_04");

  struct Case {
    const char* name;
    const char* toast;
  } refused[] = {
      {"", "POPUP_GuildEmblemManagement_ErrNoInput"},
      {"A", "at least 2"},
      {"\tA\n", "at least 2"},  // control characters are dropped before the count
  };
  // "\tA\n" is three units as typed and would pass a minimum of 2; it is refused because only "A"
  // is left to count.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    TypeAndOk(c.name);
    EXPECT_EQ(s_.Toast(), c.toast);
    EXPECT_TRUE(Open());
  }
  EXPECT_TRUE(s_.Sent("C2G_GuildCreate").empty());

  // One character outside the basic plane is two units: the minimum.
  const std::string emblem = popup().CurrentEmblemData();
  // Four bytes in UTF-8 but a single code point, which UTF-16 stores as a surrogate pair. A count
  // of code points would give 1 and refuse it.
  TypeAndOk("\xF0\x9F\x90\xBA");
  EXPECT_FALSE(Open());
  ASSERT_EQ(s_.Sent("C2G_GuildCreate").size(), 1u);
  const auto& sent = s_.Sent("C2G_GuildCreate").back()->As<C2G_GuildCreate>();
  EXPECT_EQ(sent.guild_name, "\xF0\x9F\x90\xBA");
  EXPECT_EQ(sent.emblem, emblem);
  EXPECT_EQ(sent.name_idx, 0);
  // The request is still unanswered here, so the input has to stay locked.
  EXPECT_TRUE(GuildScene::InputLocked());
}

// AlreadyJoined is handled like Success: in both cases there is a guild to look for, so its data
// is fetched without a toast. A name already taken gives a toast and no fetch.
TEST_F(EmblemPopupTest, TheCreationAnswerReportsARefusalAndOtherwiseLooksForTheNewGuild) {
  struct Case {
    eGuildResult result;
    const char* toast;
    bool fetched;
  } cases[] = {
      {eGuildResult::Success, "", true},
      {eGuildResult::AlreadyJoined, "", true},
      {eGuildResult::ExistName, "GUILD_ERROR_ExistName", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    OpenCreation();
    TypeAndOk("Dawn");
    // Drops guild fetches made before the answer, so the count below measures only what the answer
    // sets off. remove_if merely moves the kept requests forward; erase then shortens the list.
    s_.requests.erase(std::remove_if(s_.requests.begin(), s_.requests.end(),
                                     [](const auto& r) { return r.name == "C2G_GuildInfoGet"; }),
                      s_.requests.end());
    s_.ClearToast();
    G2C_GuildCreateAck ack;
    ack.result = c.result;
    s_.Reply("C2G_GuildCreate", ack);
    EXPECT_EQ(s_.Toast(), c.toast);
    EXPECT_EQ(s_.Sent("C2G_GuildInfoGet").size(), c.fetched ? 1u : 0u);
    // Leaves the waiting page and empties the request list, so the next case opens the form
    // afresh.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    s_.requests.clear();
  }
}

TEST_F(EmblemPopupTest, RandomNamesComeFromTheServerSkipTheNameChecksAndLeaveTheEmblemAlone) {
  OpenCreation(eGuildFlag::UseRandomNameCreate);
  EXPECT_FALSE(popup().m_GuildNameInputCollider->enabled()) << "the name cannot be typed";
  // Remembered to show that asking for a name does not also redraw the emblem, as the same button
  // does without the flag.
  const std::string emblem = popup().CurrentEmblemData();
  TypeAndOk("");
  EXPECT_EQ(s_.Toast(), "POPUP_GuildEmblemManagement_Random_ErrNoInput");

  h_.Tap(std::string(kPopup) + "GuildName/Btn_Random");
  ASSERT_EQ(s_.Sent("C2G_NameRandomSelect").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_NameRandomSelect").back()->As<C2G_NameRandomSelect>().select_type,
            eNameRandomSelectType::GuildName);
  // The index and the name have to travel together: 41 and "Z" come back below as name_idx and
  // guild_name.
  G2C_NameRandomSelectAck proposal;
  proposal.propose_idx = 41;
  proposal.propose_name = "Z";  // shorter than the minimum, yet the server's own
  s_.Reply("C2G_NameRandomSelect", proposal);
  EXPECT_FALSE(GuildScene::InputLocked());
  EXPECT_EQ(popup().CurrentEmblemData(), emblem);
  s_.TapClosing(std::string(kPopup) + "Btn_OK");
  h_.Frames(30);
  ASSERT_EQ(s_.Sent("C2G_GuildCreate").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_GuildCreate").back()->As<C2G_GuildCreate>().guild_name, "Z");
  EXPECT_EQ(s_.Sent("C2G_GuildCreate").back()->As<C2G_GuildCreate>().name_idx, 41);
  ASSERT_TRUE(s_.Load("PAGE_Main"));

  // No proposal left: the player types the name, checked again.
  s_.requests.clear();
  OpenCreation(eGuildFlag::UseRandomNameCreate);
  h_.Tap(std::string(kPopup) + "GuildName/Btn_Random");
  // A default answer carries no proposal, which is what hands the name back to the player.
  s_.Reply("C2G_NameRandomSelect", G2C_NameRandomSelectAck{});
  EXPECT_TRUE(popup().m_GuildNameInputCollider->enabled());
  // The very name accepted above as a proposal is now refused, because this time it was typed.
  TypeAndOk("Z");
  EXPECT_EQ(s_.Toast(), "at least 2");
  EXPECT_TRUE(s_.Sent("C2G_GuildCreate").empty());
}

TEST_F(EmblemPopupTest, WithoutRandomNamesTheRandomButtonDrawsANewEmblemAndAsksNothing) {
  OpenCreation();
  const std::string before = popup().CurrentEmblemData();
  h_.Tap(std::string(kPopup) + "GuildName/Btn_Random");
  h_.Frames(3);
  EXPECT_NE(popup().CurrentEmblemData(), before);
  EXPECT_TRUE(s_.Sent("C2G_NameRandomSelect").empty());
}

TEST_F(EmblemPopupTest,
       TheChangeFormStartsFromTheGuildsEmblemRefusesNoChangeAndTheTabSendsTheNewOne) {
  const std::string start = "E_3_EC_2_P_2_PC_1_BC_3";
  OpenChange(start);
  EXPECT_EQ(popup().m_GuildNameWidget->alpha(), 0.0f);
  EXPECT_EQ(popup().CurrentEmblemData(), start);
  EXPECT_EQ(
      h_.Find<UIWidget>(std::string(kPopup) + "Bodies/Emblem/Emblems/Emblem_2/Selected")->alpha(),
      1.0f);
  s_.ClearToast();
  // A plain tap, not TapClosing, because the popup is expected to stay open.
  h_.Tap(std::string(kPopup) + "Btn_OK");
  h_.Frames(3);
  EXPECT_EQ(s_.Toast(), "POPUP_GuildEmblemManagement_ErrNotDiffrent");
  EXPECT_TRUE(Open());

  // Changes one part only: row Emblem_4 turns E_3 into E_5, and the other four numbers must come
  // through untouched.
  h_.Tap(std::string(kPopup) + "Bodies/Emblem/Emblems/Emblem_4");
  s_.TapClosing(std::string(kPopup) + "Btn_OK");
  h_.Frames(30);
  EXPECT_FALSE(Open());
  ASSERT_EQ(s_.Sent("C2G_GuildEmblemChange").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_GuildEmblemChange").back()->As<C2G_GuildEmblemChange>().emblem,
            "E_5_EC_2_P_2_PC_1_BC_3");
  G2C_GuildEmblemChangeAck ack;
  ack.result = eGuildResult::Success;
  ack.update_emblem = "E_5_EC_2_P_2_PC_1_BC_3";
  s_.Reply("C2G_GuildEmblemChange", ack);
  EXPECT_EQ(s_.Toast(), "new emblem");
  EXPECT_EQ(PlayerGuildData::Instance().GuildData()->emblem, "E_5_EC_2_P_2_PC_1_BC_3");
  // The page was not loaded again, so the header must have been redrawn by the answer itself.
  auto* header = h_.Find<PAGE_Guild>("**/PAGE_Guild")->m_GuildInfo->Emblem();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->m_EmblemIMG->IconSprite()->spriteName(), "guild_emblem_05");
}

TEST_F(EmblemPopupTest, AColourListedTwiceIsWrittenAtItsFirstPlaceAndAShortPurseKeepsThePopupOpen) {
  // Gives the second colour the code of the first. The EC_2 of the guild's emblem then stands for
  // a colour whose first match is place 1, so the string is written with 1.
  guild_testing::AddTexts({{"COLORCODE_GuildColor_2", "C0392B"}});
  CS_GuildConfig config = Config();
  config.emblem_change_costtype = ePOINT_TYPE::Gold;
  // More gold than the player holds, so the price check refuses before any request goes out.
  config.emblem_change_cost = 1000000;
  OpenChange("E_3_EC_2_P_2_PC_1_BC_3", config);
  EXPECT_EQ(PlayerGuildData::ParseGuildEmblem(popup().CurrentEmblemData()).emblem_color_idx, 1);
  s_.ClearToast();
  h_.Tap(std::string(kPopup) + "Btn_OK");
  h_.Frames(10);
  // Looks for the key inside the toast, since the message may hold more than the key.
  EXPECT_NE(s_.Toast().find("COMMON_NotEnoughRewardAlarm"), std::string::npos) << s_.Toast();
  EXPECT_TRUE(Open());
  EXPECT_TRUE(s_.Sent("C2G_GuildEmblemChange").empty());
}

}  // namespace
