// The chat's macro, channel, block-list and tab popups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/social/POPUP_ChatBlockUser.h"
#include "screens/social/POPUP_ChattingChannel.h"
#include "screens/social/POPUP_ChattingMacro.h"
#include "screens/social/SocialScene_test.h"
#include "screens/social/UI_Chatting.h"

namespace {

using social_testing::SocialScene;
using social_testing::T;

// Each test starts logged in, with a chat configuration but no chat server. Requests are kept
// instead of answered, so a test that needs an answer hands it over itself.
class ChattingPopupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    s_.KeepRequests();
    SocialScene::Login();
    G2C_AccountLoginPostNotify post = social_testing::ChatLoginPost();
    // A custom channel is listed by its name but requested by its value, here 100.
    CS_ChatCustomChannelData lobby;
    lobby.channel_name = "Lobby";
    lobby.channel_value = 100;
    post.chatting_config.custom_channel_list = std::vector<CS_ChatCustomChannelData>{lobby};
    chat().SetupFromLoginPost(post);
    // The channel popup marks this channel as the current one. It is set after the login post has
    // already sent its own request.
    SaveData::Instance().set_LastConnectedChannel(3);
    // No chat server: the login's connect is over.
    G2C_ChatConnectionInfoAck none;
    // An answer without a host ends the pending connect. While one is pending,
    // TryConnectChattingServer does nothing, and the channel popup's request would never be sent.
    none.channel = 3;
    chat().ConnectServer(none);
    // Drops the login's own requests, so the counts in the tests start from zero.
    s_.requests.clear();
  }
  ChattingManagerComponent& chat() { return *s_.chat(); }
  // Null when no popup is open and also when the top one is of another type, so it serves both as
  // a cast and as the condition to wait for.
  template <class P>
  P* Current() const {
    PopupBase* popup = s_.shell.objects.popups->CurrentPopup();
    return popup != nullptr ? dynamic_cast<P*>(popup) : nullptr;
  }
  // Makes the store hold exactly the given macros. Storing an empty text deletes a macro, so the
  // loop removes the front entry until none is left; without that, macros of an earlier case would
  // remain.
  static void Macros(const std::vector<std::pair<int, std::string>>& macros) {
    SaveUserData& save = SaveData::Instance();
    while (!save.ChattingMacroList().empty())
      save.SetMacroMessage(save.ChattingMacroList().front().macro_index, "");
    for (const auto& [index, text] : macros) save.SetMacroMessage(index, text);
  }
  void OpenMacros() {
    POPUP_ChattingMacro::OpenPopupAt(s_.shell.main->gameObject(), false, 5);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(5);
  }
  // The rows' names and whether each is the add row.
  std::vector<std::string> Rows() const {
    // Gives "00:go" for a row with a macro and "01+" for the add row. The number is the row's
    // place, counted from 0, not the macro's index. The macro popup must be on top, since the
    // result of Current is used unchecked.
    std::vector<std::string> names;
    for (const auto& row : Current<POPUP_ChattingMacro>()->Rows()) {
      names.push_back(row->gameObject().name() +
                      (row->IsAdd() ? "+" : ":" + row->m_Message->text()));
    }
    return names;
  }

  engine::testing::Harness h_;
  SocialScene s_{h_};
};

TEST_F(ChattingPopupsTest, ANewMacroTakesTheFirstFreeIndex) {
  struct Case {
    std::vector<int> stored;
    int next;
  };
  // The answer is the lowest index from 1 up that is not stored: a gap is filled first, as with 1,
  // 2, 4 giving 3, and a list without gaps is continued, as with 1, 2, 3 giving 4.
  const Case cases[] = {{{}, 1}, {{1, 2, 4}, 3}, {{2, 3}, 1}, {{1, 2, 3}, 4}};
  for (const Case& c : cases) {
    std::vector<std::pair<int, std::string>> macros;
    for (int i : c.stored) macros.emplace_back(i, "m" + std::to_string(i));
    Macros(macros);
    EXPECT_EQ(POPUP_ChattingMacro::NextMacroIndex(), c.next);
  }
}

TEST_F(ChattingPopupsTest, ThePopupShowsTheStoredMacrosUpToTheCountAndAnAddRowWhileThereIsRoom) {
  Macros({{1, "go"}, {2, "wait"}, {4, "run"}, {5, "x"}, {6, "y"}});
  OpenMacros();
  // Five macros are stored and three rows fit, so 5 and 6 are cut off and no add row appears.
  // Macro 4 stands in row 02, because rows follow the order of the list, not the index.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"00:go", "01:wait", "02:run"}));
  s_.TapClosing("**/POPUP_ChattingMacro/Frame/Button/Btn_Gear");
  ASSERT_TRUE(h_.RunUntil([&] { return Current<POPUP_ChattingMacroEditor>() != nullptr; }, 60,
                          "the editor"));
  // The editor opened over the macro popup, so closing it must bring the macros back.
  Current<POPUP_ChattingMacroEditor>()->Close();
  ASSERT_TRUE(h_.RunUntil([&] { return Current<POPUP_ChattingMacro>() != nullptr; }, 60,
                          "back to the macros"));
  Current<POPUP_ChattingMacro>()->Close();
  // Lets the popup finish closing before the store is changed and a new one is opened.
  h_.Frames(30);

  Macros({{2, "wait"}});
  OpenMacros();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"00:wait", "01+"}));
  // The add row asks for macro 1.
  s_.TapObject(h_.Find("**/POPUP_ChattingMacro/Frame/Grid/01/Btn_Add"));
  ASSERT_TRUE(h_.RunUntil([&] { return Current<POPUP_ChattingMacroMessage>() != nullptr; }, 60,
                          "the phrase popup"));
  h_.Frames(5);
  h_.Find<UIInput>("**/POPUP_ChattingMacroMessage/Frame/Input")->set_value("hold");
  s_.TapClosing("**/POPUP_ChattingMacroMessage/Frame/Btn_OK");
  ASSERT_TRUE(h_.RunUntil([&] { return Current<POPUP_ChattingMacro>() != nullptr; }, 60,
                          "back to the macros"));
  h_.Frames(2);
  // Only macro 2 was stored, so the first free index is 1.
  EXPECT_EQ(SaveData::Instance().GetMacroMessage(1), "hold");
  // The new macro has the lower index and goes in front: "wait" moves from row 00 to 01, and the
  // add row moves on to 02.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"00:hold", "01:wait", "02+"}));
}

TEST_F(ChattingPopupsTest, MacroRowsWearTheirNumberAndAHoldEditsTheRowsPhrase) {
  Macros({{1, "go"}, {4, "run"}});
  OpenMacros();
  auto* popup = Current<POPUP_ChattingMacro>();
  ASSERT_NE(popup, nullptr);
  // Outside a battle the gears turn and the disabled marker shows.
  EXPECT_TRUE(popup->m_Disabled->activeSelf());
  // Stops here on an empty list, because the next line reads its first element.
  ASSERT_FALSE(popup->m_GearTweens.empty());
  EXPECT_TRUE(popup->m_GearTweens[0]->enabled());
  std::vector<std::string> numbers;
  for (const auto& row : popup->Rows()) {
    if (!row->IsAdd()) numbers.push_back(row->m_IndexSprite->spriteName());
  }
  // The picture shows the macro's index, not the row's place: rows 00 and 01 wear 1 and 4.
  EXPECT_EQ(numbers, (std::vector<std::string>{"img_buttonNum_01", "img_buttonNum_04"}));
  // Row 01 holds macro 4, so an edit that confused place with index would change or create the
  // wrong macro.
  h_.Hold("**/POPUP_ChattingMacro/Frame/Grid/01/Message", 1.0f);
  ASSERT_TRUE(h_.RunUntil([&] { return Current<POPUP_ChattingMacroMessage>() != nullptr; }, 60,
                          "the phrase popup"));
  h_.Frames(5);
  UIInput& input = *h_.Find<UIInput>("**/POPUP_ChattingMacroMessage/Frame/Input");
  // The phrase popup opens with the stored text, ready to be changed.
  EXPECT_EQ(input.value(), "run");
  input.set_value("ran");
  s_.TapClosing("**/POPUP_ChattingMacroMessage/Frame/Btn_OK");
  ASSERT_TRUE(h_.RunUntil([&] { return Current<POPUP_ChattingMacro>() != nullptr; }, 60,
                          "back to the macros"));
  h_.Frames(2);
  EXPECT_EQ(SaveData::Instance().GetMacroMessage(4), "ran");
  // The neighbour keeps its text: only the macro behind the held row is written.
  EXPECT_EQ(SaveData::Instance().GetMacroMessage(1), "go");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"00:go", "01:ran", "02+"}));
}

// Sending closes the popup even though nothing can go out. Without a battle connection the macro
// ends as a notice in the player's own chat window.
TEST_F(ChattingPopupsTest, AMacroSentOutsideABattleStaysLocalAndSaysSo) {
  Macros({{1, "go"}});
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  OpenMacros();
  s_.TapClosing("**/POPUP_ChattingMacro/Frame/Grid/00/Btn_Send");
  h_.Frames(30);
  EXPECT_EQ(Current<POPUP_ChattingMacro>(), nullptr);
  // A battle line needs a battle connection first.
  EXPECT_EQ(s_.Lines().back(), "UI_Chatting_NotFoundedBattleUser");
}

TEST_F(ChattingPopupsTest, TheEditorWritesEditsAndDeletesByPlace) {
  Macros({{2, "wait"}});
  // Opened directly, without the macro popup beneath it, so closing the phrase popup leads back to
  // the editor.
  POPUP_ChattingMacroEditor::OpenPopup(nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(5);
  // The edit label is found while a macro is stored; at the end of the test, with the store empty,
  // it must be gone.
  EXPECT_NE(s_.ShownLabel("**/POPUP_ChattingMacroEditor", "POPUP_ChattingMacroEditor_Edit"),
            nullptr);
  // The button is looked up through the row that shows "wait", so the test does not depend on
  // where the row stands.
  engine::GameObject* edit = s_.RowPart("**/POPUP_ChattingMacroEditor", "wait", "Btn_Edit");
  ASSERT_NE(edit, nullptr);
  s_.TapObject(edit);
  ASSERT_TRUE(h_.RunUntil([&] { return Current<POPUP_ChattingMacroMessage>() != nullptr; }, 60,
                          "the phrase popup"));
  h_.Frames(5);
  UIInput& input = *h_.Find<UIInput>("**/POPUP_ChattingMacroMessage/Frame/Input");
  EXPECT_EQ(input.value(), "wait");
  // An empty phrase is accepted by the OK button and means delete, unlike disallowed text, which
  // keeps the popup open.
  input.set_value("");
  s_.TapClosing("**/POPUP_ChattingMacroMessage/Frame/Btn_OK");
  ASSERT_TRUE(h_.RunUntil([&] { return Current<POPUP_ChattingMacroEditor>() != nullptr; }, 60,
                          "back to the editor"));
  h_.Frames(2);
  EXPECT_TRUE(SaveData::Instance().ChattingMacroList().empty())
      << "an empty phrase deletes the macro";
  EXPECT_EQ(s_.ShownLabel("**/POPUP_ChattingMacroEditor", "POPUP_ChattingMacroEditor_Edit"),
            nullptr);
}

TEST_F(ChattingPopupsTest, ThePhrasePopupRefusesDisallowedText) {
  G2C_AccountLoginAck login;
  login.nick_name = "Aster";
  // The pattern arrives with the login's configuration, so it has to be set up before the popup
  // checks a phrase against it.
  login.app_config.input_disallow_regex_pattern = "forbidden";
  PlayerDataBaseManager::SetupFromLogin(login);
  // Empty until the popup answers, which tells "no answer" apart from every button number, 0
  // included.
  std::optional<int> answered;
  POPUP_ChattingMacroMessage::OpenPopup(1, "",
                                        [&](int button, const ValueArray&) { answered = button; });
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(5);
  // The pattern matches only part of the phrase, and that is enough for a refusal.
  h_.Find<UIInput>("**/POPUP_ChattingMacroMessage/Frame/Input")->set_value("say forbidden");
  // A plain tap, because the popup is expected to stay open; the toast gives the reason and the
  // callback must not have run.
  h_.Tap("**/POPUP_ChattingMacroMessage/Frame/Btn_OK");
  h_.Frames(10);
  EXPECT_EQ(s_.Toast(), "COMMON_InputDisallow");
  EXPECT_NE(Current<POPUP_ChattingMacroMessage>(), nullptr);
  EXPECT_FALSE(answered.has_value());
}

TEST_F(ChattingPopupsTest, TheChannelPopupListsTheChannelsAndStaysOpenOnAFailure) {
  POPUP_ChattingChannel::OpenPopup();
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(5);
  std::vector<std::string> names;
  for (const CS_ChatCustomChannelData& channel : Current<POPUP_ChattingChannel>()->Channels())
    names.push_back(channel.channel_name);
  // The numbered channels come first and the custom one follows under its name.
  EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3", "Lobby"}));
  // The current channel is recognised by its colour tag, so the label is looked up with the markup
  // included.
  EXPECT_NE(s_.ShownLabel("**/POPUP_ChattingChannel", "[F4B400]3[-]"), nullptr)
      << "the current channel";
  // The current channel asks nothing.
  s_.TapObject(s_.ShownLabel("**/POPUP_ChattingChannel", "[F4B400]3[-]")->parent());
  // Checked before the next tap, so the single request counted below can only come from Lobby.
  EXPECT_TRUE(s_.Sent("C2G_ChatConnectionInfo").empty());
  s_.TapObject(s_.ShownLabel("**/POPUP_ChattingChannel", "Lobby")->parent());
  ASSERT_EQ(s_.Sent("C2G_ChatConnectionInfo").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_ChatConnectionInfo")[0]->As<C2G_ChatConnectionInfo>().channel, 100);
  G2C_ChatConnectionInfoAck full;
  full.selected_channel = 100;
  full.channel = 100;
  // Full, for a channel the player picked by hand: the popup reports it and stays open so that
  // another can be chosen.
  full.is_channel_usermax = true;
  chat().ConnectServer(full);
  h_.Frames(5);
  EXPECT_EQ(s_.Toast(), "UI_Chatting_AllChannelUserMax");
  EXPECT_NE(Current<POPUP_ChattingChannel>(), nullptr);
  Current<POPUP_ChattingChannel>()->Close();
  h_.Frames(30);
  // The manager has room for one enter listener and keeps it for the next connect. If the popup
  // left its own behind, a later connect would call into a popup that is already closed.
  EXPECT_FALSE(static_cast<bool>(chat().ChattingEnterCallback))
      << "closing lets go of the enter listener";
}

TEST_F(ChattingPopupsTest, TheBlockListUnblocksThroughTheUserManager) {
  // Fills the manager's list directly, without a request to the server.
  chat().SetupBlockUser({"Bob", "Cyd"});
  POPUP_ChatBlockUser::OpenPopup();
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(5);
  EXPECT_EQ(h_.Find<UILabel>("**/POPUP_ChatBlockUser/Frame/Description")->text(),
            "POPUP_ChatBlockUser_Description");
  s_.TapObject(s_.RowPart("**/POPUP_ChatBlockUser", "Bob", "Btn_UnBlock"));
  ASSERT_EQ(s_.Sent("C2G_ChatBlockUser").size(), 1u);
  const auto& sent = s_.Sent("C2G_ChatBlockUser")[0]->As<C2G_ChatBlockUser>();
  EXPECT_EQ(sent.command, eChatBlockUserCommand::UnBlock);
  EXPECT_EQ(sent.block_nickname, "Bob");
  G2C_ChatBlockUserAck ack;
  ack.result = eChatBlockUserResult::UnBlockSuccess;
  ack.command = eChatBlockUserCommand::UnBlock;
  ack.block_nickname = "Bob";
  // The manager's list is changed first and the waiting request answered after it, so rows rebuilt
  // on the answer already read a list without Bob. In the other order they could still show him.
  chat().UpdateBlockUser(ack.result, ack.command, ack.block_nickname, false);
  s_.Answer("C2G_ChatBlockUser", ack);
  h_.Frames(2);
  EXPECT_EQ(s_.ShownLabel("**/POPUP_ChatBlockUser", "Bob"), nullptr);
  EXPECT_NE(s_.ShownLabel("**/POPUP_ChatBlockUser", "Cyd"), nullptr);
}

TEST_F(ChattingPopupsTest, TheTabPanelRenamesByItsTextAndOpensBelowAnUpperTab) {
  // Gives the third tab's default name a readable text, which the rename popup then offers as its
  // default.
  social_testing::AddTexts({{"UI_Chatting_DefaultTabNameGuild", "Guild"}});
  chat().Open(true, true, 0);
  h_.Frames(2);
  UI_Chatting& window = *chat().UIChatting();
  UIChattingTab& tab = *window.TabButtons()[2];
  // Opens the panel directly for tab 2, with the tab's position, from which the panel chooses its
  // own place.
  window.m_TabModify->Open(2, SaveData::Instance().GetChattingFilterName(2),
                           tab.transform().position());
  // World y grows upwards, so a smaller y means that the panel hangs below the tab.
  EXPECT_LT(window.m_TabModify->m_Frame->transform().position().y, tab.transform().position().y)
      << "the tab is in the upper half";
  h_.Tap("**/UI_Chatting/SafeArea/Frame/TabModify/Frame/Btn_Rename");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(5);
  // Rename closes the panel as it opens the text popup.
  EXPECT_FALSE(window.m_TabModify->IsShow());
  auto* input = h_.Find<UIInput>("**/POPUP_InputText/Frame/Table/1.TextField");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->defaultText(), "Guild") << "an untouched field answers its default";
  s_.TapClosing("**/POPUP_InputText/Frame/Btn_OK");
  h_.Frames(30);
  // Accepting the offered default unchanged still counts as a rename: the tab stops using the
  // default name and keeps "Guild" as its own text.
  ASSERT_EQ(SaveData::Instance().ChattingFilterList()[2].m_IsDefault, false)
      << "its own text, fixed";
  EXPECT_EQ(SaveData::Instance().ChattingFilterList()[2].m_FilterName, "Guild");
}

TEST_F(ChattingPopupsTest,
       ASecondTouchOnALaterTabOpensItsPanelWhoseBackgroundClosesAndDeleteRemovesTheTab) {
  chat().Open(true, true, 0);
  h_.Frames(2);
  UI_Chatting& window = *chat().UIChatting();
  const int tabs = SaveData::Instance().ChattingFilterListCount();
  // The test works on the third tab, index 2, so at least three must exist.
  ASSERT_GE(tabs, 3);
  const std::string name = SaveData::Instance().GetChattingFilterName(2);
  const auto touchTab = [&] {
    // The button is fetched anew on each touch, so no pointer is kept while the window may rebuild
    // its tabs.
    s_.TapObject(&window.TabButtons()[2]->gameObject());
    h_.Frames(2);
  };
  touchTab();
  EXPECT_FALSE(window.m_TabModify->IsShow()) << "the first touch selects the tab";
  touchTab();
  ASSERT_TRUE(window.m_TabModify->IsShow());
  EXPECT_EQ(window.m_TabModify->m_Name->text(), name);
  h_.Tap("**/UI_Chatting/SafeArea/Frame/TabModify/Background");
  h_.Frames(2);
  EXPECT_FALSE(window.m_TabModify->IsShow());
  // Closing also clears the name, so the panel keeps nothing of the tab it was opened for.
  EXPECT_EQ(window.m_TabModify->m_Name->text(), "");
  // The background only dismisses the panel; the tab itself is still there.
  EXPECT_EQ(SaveData::Instance().ChattingFilterListCount(), tabs);
  // One touch is enough this time, because the tab has stayed selected since the first one.
  touchTab();
  ASSERT_TRUE(window.m_TabModify->IsShow());
  h_.Tap("**/UI_Chatting/SafeArea/Frame/TabModify/Frame/Btn_Delete");
  h_.Frames(2);
  EXPECT_FALSE(window.m_TabModify->IsShow());
  // The tab is gone within two frames of the tap, with no popup asking for confirmation in
  // between.
  EXPECT_EQ(SaveData::Instance().ChattingFilterListCount(), tabs - 1);
}

}  // namespace
