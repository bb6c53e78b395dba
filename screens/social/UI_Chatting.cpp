/*
 * Runs the chat window: its tabs, message and broadcast areas, input types and sending. Init must
 * come first, as it collects the tab buttons and panel depths the rest relies on; SetupAfterLogin
 * then applies the configuration, and ChatOpen shows or hides the window. A typed line goes
 * through CheckSendMessage and SendChatMessage to Send2Server, which sends it and gives the
 * manager a local copy. Tabs are kept in SaveData, and mCurrentTabIndex picks the one whose filter
 * fills the window and whose input type is focused.
 */
#include "screens/social/UI_Chatting.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/SetResolution.h"
#include "app/ShellBattlePort.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/app/Screen.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/YarrowTools.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "kvl/data/StringManager.h"
#include "kvl/data/Utf16.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerRaidData.h"
#include "player/SaveData.h"
#include "screens/social/CSSecurity.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/POPUP_ChattingChannel.h"
#include "ui/POPUP_InputText.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;

// Takes a text key, not finished text, and shows nothing while there is no AlarmManager.
void Toast(const char* key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

// Without a GameMain the name is empty and matches no page, so a battle line then finds no route
// in Send2Server.
std::string CurrentPage() {
  GameMain* main = GameMain::Instance();
  return main != nullptr ? main->CurrentPageName() : std::string();
}

// A system-like line keeps its layout: line feeds at both ends go, a typed "\\n" breaks the line.
std::string CleanSystemText(std::string text) {
  while (!text.empty() && text.front() == '\n') text.erase(text.begin());
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return KVL::ReplaceLineBreaks(text);
}

// Battle lines can be sent from these modes alone; in other modes Send2Server reports that the
// line could not be sent.
bool IsNetworkBattle(eBattleMode mode) {
  return mode == eBattleMode::Arena || mode == eBattleMode::Raid ||
         mode == eBattleMode::RaidGuildCrackBoss || mode == eBattleMode::PvPBattle ||
         mode == eBattleMode::ArenaLab;
}

// True when the two share at least one bit, so a set of several types can be passed as either
// argument.
bool Has(T set, T type) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(type)) != 0;
}

// The filter is a bit set of the line types a tab shows, and the input is the type preselected for
// typing. The name is a text key, added with true as first argument, while AddTab passes false
// with a name the player typed.
struct DefaultTab {
  const char* name;
  int filter;
  T input;
};
// The default tabs: all, battle, guild and whisper lines.
constexpr DefaultTab kDefaultTabs[] = {
    {"UI_Chatting_DefaultTabName", 0xFFFF, T::General},
    {"UI_Chatting_DefaultTabNameBattle", 0xFDE5, T::Battle},
    {"UI_Chatting_DefaultTabNameGuild", 0xFFF1, T::Guild},
    {"UI_Chatting_DefaultTabNameWhisper", 0xFDE9, T::Whisper},
};

float RootHeight() {
  // The fallback of 960 equals the one Init uses for the reference height, so with neither value
  // known the frame keeps its size.
  const std::vector<UIRoot*>& roots = UIRoot::list();
  return roots.empty() ? 960.0f : static_cast<float>(roots.front()->activeHeight());
}

}  // namespace

ChattingManagerComponent* UI_Chatting::Manager() const {
  // Falls back to the shared instance when Init has not run or the stored manager is gone. The
  // result can still be null, so callers check it.
  return mManager ? mManager.get() : ChattingManagerComponent::Instance();
}

// ---- what the manager calls

void UI_Chatting::Init(ChattingManagerComponent& manager) {
  mManager = &manager;
  // The frame fits the screen's height; what it gains goes to the chat area.
  const float reference =
      SetResolution::BASE_RESOLUTION.y > 0.0f ? SetResolution::BASE_RESOLUTION.y : 960.0f;
  // With a root height of 1200, a reference of 960 and a frame of 800, the new height is 1200 /
  // 960 * 800 = 1000 and the gap is 200. SetBroadcastFull uses the gap again later.
  const int oldHeight = m_Frame->height();
  const int newHeight =
      static_cast<int>(std::lround(RootHeight() / reference * static_cast<float>(oldHeight)));
  mGapHeight = static_cast<float>(newHeight - oldHeight);
  const int width = m_SafeAreaRoot->width() - 2;
  m_Frame->SetDimensions(width, newHeight);
  m_FrameImage->SetDimensions(width, newHeight);
  mTabButtonList.clear();
  for (int i = 0; i < m_TabGrid->transform().childCount(); ++i) {
    if (auto* tab =
            m_TabGrid->transform().GetChild(i)->gameObject().GetComponent<UIChattingTab>()) {
      // The index is the place among the tab buttons and not among the children, so a child
      // without a tab component leaves no hole. It must match the index in mTabButtonList, which
      // OnTabClicked uses.
      tab->Init(*this, static_cast<int>(mTabButtonList.size()));
      mTabButtonList.emplace_back(tab);
    }
  }
  if (UIWidget* area = m_ChattingWindow->m_TextList->region.get()) {
    // With a centred pivot, growing by 200 moves each edge by 100, so lowering the centre by 100
    // keeps the top edge in place and gives all the new room to the bottom.
    area->set_height(area->height() + static_cast<int>(mGapHeight));
    const engine::Vector3 at = area->transform().localPosition();
    area->transform().set_localPosition({at.x, at.y - mGapHeight / 2.0f, at.z});
  }
  if (m_ChattingWindow->m_TextList->textLabel)
    mDefaultFontSize = m_ChattingWindow->m_TextList->textLabel->fontSize();
  for (engine::GameObject* moved : {&m_BroadCastingWindow->gameObject(), m_TabGroup.get()}) {
    const engine::Vector3 at = moved->transform().localPosition();
    moved->transform().set_localPosition({at.x, at.y + mGapHeight, at.z});
  }
  m_ChattingWindow->Init(*this);
  m_BroadCastingWindow->Init(*this);
  m_Input->Init(*this);
  // Until the login configuration arrives, General is the one type that can be typed.
  UpdateInputMode({T::General});
  m_Notification->Init(*this);
  m_TabModify->Init(*this);
  m_Filter->Init(*this);
  // The two lists run in parallel: entry i of the depths belongs to entry i of the panels.
  // Inactive panels are included, so parts hidden at this point are raised with the rest.
  mCachedChildPanels.clear();
  mBasePanelDepths.clear();
  std::vector<UIPanel*> panels;
  gameObject().GetComponentsInChildren(panels, true);
  for (UIPanel* panel : panels) {
    mCachedChildPanels.emplace_back(panel);
    mBasePanelDepths.push_back(panel->depth());
  }
  mIsChattingShow = false;
  // -1 means that no tab has been chosen yet. ChannelEnter then does nothing, and lookups by tab
  // fall back to the first one.
  mCurrentTabIndex = -1;
}

void UI_Chatting::SetupAfterLogin() {
  ChattingManagerComponent* manager = Manager();
  if (manager == nullptr) return;
  const CS_ChattingConfig& config = manager->Config();
  std::vector<T> filters;
  std::vector<T> inputs;
  for (const CS_ChattingMessageTypeInfo& entry : config.filter_list) {
    // A type can appear in the filter list, the input list, both or neither, depending on its
    // flags.
    if (entry.IsShow(eChattingMessageTypeShowFlag::Filter)) filters.push_back(entry.filter_type);
    if (entry.IsShow(eChattingMessageTypeShowFlag::Input)) inputs.push_back(entry.filter_type);
  }
  if (CSSecurity::IsAllow(CSSecurity::eAllowType::GMChat,
                          PlayerData::Instance().PlayerSecurityLevel())) {
    // The GM types are added for accounts whose security level allows them, and only when the
    // configuration has not listed them already, so the combo box gets no duplicates.
    for (T gm : {T::GMChat, T::GMNotice}) {
      if (std::find(inputs.begin(), inputs.end(), gm) == inputs.end()) inputs.push_back(gm);
    }
  }
  UpdateInputMode(inputs);
  // The minimum arrives in percent and is passed on as a fraction: 30 becomes 0.3.
  m_Filter->Setup(filters, config.option_flags,
                  static_cast<float>(config.option_transparency_min) / 100.0f);
  m_ChattingWindow->SetMaxLines(config.max_save_message);
  m_BroadCastingWindow->SetMaxLines(config.max_save_message);
}

// Depths are set from the noted base values, never from the current ones, so repeated calls don't
// add up: a panel of base 5 goes to 105 for depth 100 and back to 5 for depth 0.
void UI_Chatting::SetPanelDepth(int depth) {
  for (size_t i = 0; i < mCachedChildPanels.size(); ++i) {
    if (mCachedChildPanels[i]) mCachedChildPanels[i]->set_depth(mBasePanelDepths[i] + depth);
  }
  mAddedPanelDepth = depth;
}

void UI_Chatting::ChatOpen(bool is_open, bool is_instant, int depth) {
  // An animated call is dropped while another animation runs; an instant one goes ahead and cuts
  // it short.
  if (!is_instant && mIsPlayingAni) return;
  m_ChattingAni->StopAll();
  mIsPlayingAni = false;
  // The keyboard tween moves the same frame, so it is stopped before the frame is placed or
  // animated.
  if (auto* move = m_Frame->gameObject().GetComponent<TweenPosition>()) move->set_enabled(false);
  mFollowingKeyboard = false;
  ChattingManagerComponent* manager = Manager();
  const CS_ChattingConfig* config = manager != nullptr ? &manager->Config() : nullptr;
  const float transparency = SaveData::Instance().LastChatTransparencyValue(config);
  if (is_instant) {
    m_Frame->set_alpha(is_open ? 1.0f : 0.0f);
    m_TransparencyRoot->set_alpha(is_open ? transparency : 0.0f);
    m_Frame->transform().set_localPosition(is_open ? m_ActivePosition : m_InactivePosition);
    SetPanelDepth(is_open ? depth : 0);
  } else {
    if (is_open) {
      // Opening raises the panels before the animation, while hiding lowers them only when it has
      // ended, so the window does not sink behind others while still in view.
      SetPanelDepth(depth);
      m_Frame->set_alpha(1.0f);
      TweenAlpha::Begin(m_TransparencyRoot->gameObject(), m_ChattingAniOpenTime, transparency);
    }
    mIsPlayingAni = true;
    // The window may be gone when the animation ends, so the callback holds a checked reference
    // and not this.
    engine::Ref<UI_Chatting> self(this);
    const bool played = m_ChattingAni->Play(is_open ? "Show" : "Hide", [self, is_open] {
      if (!self) return;
      self->mIsPlayingAni = false;
      if (!is_open) self->SetPanelDepth(0);
    });
    // When the animation can't be played, the end position and depth are set at once and the busy
    // flag is cleared, or later animated calls would all be dropped.
    if (!played) {
      mIsPlayingAni = false;
      m_Frame->transform().set_localPosition(is_open ? m_ActivePosition : m_InactivePosition);
      if (!is_open) SetPanelDepth(0);
    }
  }
  m_BlackBG->set_alpha(is_open ? 0.01f : 0.0f);
  if (is_open) {
    SaveUserData& save = SaveData::Instance();
    UpdateFontSizePercent(save.LastChatFontPercentSizeValue());
    // The tabs must exist before the saved index is checked, since the code below reads the filter
    // and input type of the chosen tab.
    if (save.ChattingFilterListCount() == 0) {
      MakeDefaultTabs();
      SyncChattingFilterWithServer();
    }
    int tab = save.LastChatFilterSelectIndex();
    // The saved index can point past the end, for example 3 when only two tabs exist; the first
    // tab is used then and saved as the choice.
    if (tab < 0 || tab >= save.ChattingFilterListCount()) tab = 0;
    mCurrentTabIndex = tab;
    save.set_LastChatFilterSelectIndex(tab);
    RedrawTabs();
    FocusTabInputMode();
    SetBroadcastFull(false);
    if (manager != nullptr) {
      m_BroadCastingWindow->Refresh(config->broadcasting_type, manager->GetBroadcastingMessage());
      // Broadcasts have their own area, so the chat window is told to leave them out. This has to
      // happen before RefillChatWindow below puts the stored lines in.
      m_ChattingWindow->mForceIgnoreMessageType = config->broadcasting_type;
    }
    m_Notification->Hide(true);
    RefillChatWindow();
  } else {
    m_ComboBox->Open(false, true);
    m_Filter->Hide();
    m_Input->RemoveFocus();
    m_TabModify->Close();
  }
  mIsChattingShow = is_open;
  // While the chat is open, popups start above its topmost panel, so they are not covered by it.
  // Closing puts the starting depth back to 0.
  if (PopupManager* popups = PopupManager::Instance()) {
    int top = 0;
    for (const engine::Ref<UIPanel>& panel : mCachedChildPanels) {
      if (panel) top = std::max(top, panel->depth());
    }
    popups->set_FirstPopupPanelDepth(is_open ? top + kPopupsAbove : 0);
  }
}

void UI_Chatting::ChannelEnter(bool success) {
  // A channel can be entered before the window was ever opened; ChatOpen draws the tabs later.
  if (mCurrentTabIndex < 0) return;
  RedrawTabs();
  if (!success) {
    // A failed enter shows channel 0 on the first tab.
    if (mTabButtonList.empty() || !mTabButtonList[0]) return;
    const ChattingManagerComponent* manager = Manager();
    // RedrawTabs has just written the last connected channel into this label, so the text for a
    // failed enter must be set after it.
    mTabButtonList[0]->m_Label->set_text(
        KVL::Format("{0}[{1}]", SaveData::Instance().GetChattingFilterName(0),
                    manager != nullptr ? manager->GetChannelName(0) : "0"));
  }
}

void UI_Chatting::SetWhisper(const std::string& nickname) {
  // Changing the type updates the input's state, so the name is filled in afterwards. The type is
  // also saved for the current tab.
  ForceInputChange(T::Whisper, true);
  m_Input->SetTarget(nickname);
}

void UI_Chatting::AddMessage(const Chatting_Message_Data& line, bool broadcast) {
  (broadcast ? m_BroadCastingWindow : m_ChattingWindow)->PushMessageToChattingWindow(line, true);
}

void UI_Chatting::ShowNotification(const Chatting_Message_Data& line) {
  m_Notification->RecivedMessage(line);
}

void UI_Chatting::SetNotificationPosition(const engine::Vector3& world) {
  m_Notification->transform().set_position(world);
}

void UI_Chatting::UnInit() {
  m_ComboBox->UnInit();
  m_TabModify->Close();
}

// ---- sending

void UI_Chatting::PostRefusal(const std::string& text, eCHATTING_MESSAGE_TYPE specific_filter) {
  // Refusals from CheckSendMessage appear as system lines in the chat, while a bad colour or
  // receiver name in SendChatMessage is shown as a toast.
  if (ChattingManagerComponent* manager = Manager())
    manager->PushMessageSystem(text, false, specific_filter);
}

// The checks run in a fixed order and stop at the first that fails, so the player gets one reason
// at a time. A missing type, an empty text or a missing manager is refused without a message.
bool UI_Chatting::CheckSendMessage(const CS_ChattingMessageTypeInfo* type_info,
                                   const std::string& text) {
  if (type_info == nullptr || text.empty()) return false;
  ChattingManagerComponent* manager = Manager();
  if (manager == nullptr) return false;
  const PlayerData& account = PlayerData::Instance();
  const CS_ChattingConfig& config = manager->Config();
  const T type = type_info->filter_type;
  const bool systemLike = ChattingManagerComponent::IsSystemMessage(type);
  // This only asks whether the account can pay; nothing is deducted here.
  if (type_info->input_price &&
      !account.IsEnoughPoint(type_info->input_price->point_type, type_info->input_price->point,
                             ePointMixDisableContents::Chat)) {
    PostRefusal(
        GlobalData::GetLocalizeText(
            "UI_Chatting_NotEnoughMoney",
            GlobalData::GetLocalizeText("UI_Chatting_" + KVL::EnumText::ToString(type)),
            GlobalData::GetLocalizeText(
                "UI_Chatting_" + KVL::EnumText::ToString(type_info->input_price->point_type))),
        T::None);
    return false;
  }
  if (account.AccountLevel() < type_info->input_min_level) {
    PostRefusal(GlobalData::GetLocalizeText("UI_Chatting_LimitedLevel", type_info->input_min_level),
                T::None);
    return false;
  }
  // With a delay of 3 seconds and the last line at 10.0, a line at 12.0 is refused and one at 13.0
  // passes. System-like types have no delay.
  if (!systemLike && mLastInputTime.AddSeconds(config.input_delay_time) > TolvTime::REAL_TIME()) {
    PostRefusal(GlobalData::GetLocalizeText("UI_Chatting_TooFastInput"), T::None);
    return false;
  }
  // A guild index below 1 means no guild. The refusal is tagged with the guild type, whereas the
  // more general refusals use None.
  if (type == T::Guild && PlayerGuildData::Instance().CheckedGuildIdx() < 1) {
    PostRefusal(GlobalData::GetLocalizeText("UI_Chatting_NotJoindGuild"), T::Guild);
    return false;
  }
  if (type == T::Battle && !NetworkContent::Instance().IsInBattleChannel()) {
    PostRefusal(GlobalData::GetLocalizeText("UI_Chatting_NotFoundedBattleUser"), T::Battle);
    return false;
  }
  // System-like lines also skip the check for disallowed words.
  if (!systemLike && !account.IsMessageTextAllow(text, "", false)) {
    PostRefusal(GlobalData::GetLocalizeText("COMMON_InputDisallow"), T::None);
    return false;
  }
  return true;
}

// The meaning of target_name depends on the type: for GM chat it is a text colour, for a whisper
// the receiver's nickname, and for other types it is ignored.
bool UI_Chatting::SendChatMessage(eCHATTING_MESSAGE_TYPE message_type,
                                  const std::string& target_name, const std::string& text) {
  ChattingManagerComponent* manager = Manager();
  if (manager == nullptr) return false;
  const CS_ChattingMessageTypeInfo* info = manager->GetMessageTypeInfo(message_type);
  if (!CheckSendMessage(info, text)) return false;
  const std::string cleaned = ChattingManagerComponent::IsSystemMessage(info->filter_type)
                                  ? CleanSystemText(text)
                                  : WQX_Text::RemoveEscapeSequence(text);
  const std::string& own = PlayerData::Instance().AccountNickName();
  std::string line = cleaned;
  std::string receiver;
  if (message_type == T::GMChat) {
    // The comma shows the toast and then returns false. A colour needs exactly six hex digits:
    // "FF8800" passes, "FF88" fails on length and "GG8800" on its characters. The accepted colour
    // is remembered by the manager.
    if (target_name.empty()) return Toast("UI_Chatting_ErrInputColor"), false;
    if (KVL::Utf16::Length(target_name) != 6) return Toast("UI_Chatting_ErrColorLength"), false;
    if (!WQX_Text::OnlyHexInString(target_name)) return Toast("UI_Chatting_ErrHexValue"), false;
    manager->LastGMChattingColor = target_name;
    line = ChattingManagerComponent::CombineColorWithChattingMessage(target_name, cleaned);
  } else if (message_type == T::Whisper) {
    receiver = WQX_Text::RemoveEscapeSequence(target_name);
    if (receiver.empty()) return Toast("UI_Chatting_WhisperNickNameIsEmpty"), false;
    // The comparison uses the cleaned name, so escape sequences around the own nickname don't get
    // past it. The remembered whisper name is dropped too, so it is not offered again.
    if (receiver == own) {
      Toast("UI_Chatting_WhisperNickNameIsMine");
      manager->LastWhisperNickName.clear();
      return false;
    }
    // Length is counted in UTF-16 units and not in bytes, so a single character that takes three
    // bytes in UTF-8 is still too short.
    if (KVL::Utf16::Length(receiver) <= 1)
      return Toast("UI_Chatting_WhisperNickNameIsTooShort"), false;
  }
  CS_Chatting record;
  record.message_type = info->filter_type;
  record.sender = own;
  record.receiver = receiver;
  record.message_txt = line;
  record.specific_filter = T::None;
  // The delay starts here, after all refusals, so a refused line doesn't hold up the next. It
  // starts before sending, so a line that fails to go out still counts.
  mLastInputTime = TolvTime::REAL_TIME();
  Send2Server(record, false);
  return true;
}

void UI_Chatting::Send2Server(const CS_Chatting& record, bool notification) {
  ChattingManagerComponent* manager = Manager();
  NetworkContent& content = NetworkContent::Instance();
  bool sent = false;
  // Battle lines travel with the raid or battle connection, chosen by the current page; the other
  // types go to the chat server.
  if (record.message_type == T::Battle) {
    const std::string page = CurrentPage();
    if (page == "PAGE_RaidRoom") {
      C2CS_BattleChat chat;
      chat.battle_mode = eBattleMode::Raid;
      chat.battle_key = PlayerRaidData::Instance().RaidKey();
      chat.chat_message = record;
      sent = content.SendRaidPacket(std::move(chat));
    } else if (page == "PAGE_Battle") {
      ShellBattlePort& battle = ShellBattlePort::Get();
      const std::optional<eBattleMode> mode = battle.CurrentBattleMode();
      // The mode is empty when no battle is known, and then, as with a mode outside the list,
      // nothing is sent and the flag stays false.
      if (mode && IsNetworkBattle(*mode)) {
        C2CS_BattleChat chat;
        chat.battle_mode = *mode;
        chat.battle_key = battle.CurrentBattleKey();
        chat.chat_message = record;
        sent = content.SendBattlePacket(std::move(chat), *mode);
      }
    }
  } else {
    C2CS_ChatMessageSend send;
    send.chat_message = record;
    sent = content.SendChatPacket(std::move(send));
  }
  if (manager == nullptr) return;
  // The player's own line is shown whether or not it was sent. On failure the system line follows
  // it, so the two read in order, and a new connection to the chat server is tried.
  manager->PushLocalMessage(record, true, notification);
  if (!sent) {
    manager->PushMessageSystem(GlobalData::GetLocalizeText("UI_Chatting_CannotSendMessage"), false,
                               T::None);
    manager->TryConnectChattingServer(0);
  }
}

// ---- tabs

bool UI_Chatting::IsOnFilter(eCHATTING_MESSAGE_TYPE type) const {
  // Before a tab is chosen the index is -1, and the first tab's filter is used.
  return Has(SaveData::Instance().GetChattingFilterData(std::max(mCurrentTabIndex, 0)), type);
}

bool UI_Chatting::CheckTabName(const std::string& name) {
  // Escape sequences and spaces are removed only for this test: a name of three spaces is refused,
  // while " a " passes and keeps its spaces.
  std::string bare = WQX_Text::RemoveEscapeSequence(name);
  std::erase_if(bare, [](char c) { return c == ' '; });
  if (!bare.empty()) return true;
  Toast("UI_Chatting_TabErrLength");
  return false;
}

void UI_Chatting::RedrawTabs() {
  const SaveUserData& save = SaveData::Instance();
  const ChattingManagerComponent* manager = Manager();
  const int count = save.ChattingFilterListCount();
  const int channel = save.LastConnectedChannel();
  for (int i = 0; i < static_cast<int>(mTabButtonList.size()); ++i) {
    UIChattingTab* tab = mTabButtonList[static_cast<size_t>(i)].get();
    if (tab == nullptr) continue;
    const bool used = i < count;
    // One button beyond the last tab stays visible as the "+" button. With two tabs and five
    // buttons, 0 and 1 are tabs, 2 is "+", and 3 and 4 are hidden; when all buttons are used there
    // is no "+".
    YarrowTools::SetActive(&tab->gameObject(), i <= count);
    if (i > count) continue;
    if (!used) {
      tab->m_Label->set_text("+");
      tab->m_Sprite->set_activeIndex(0);
      continue;
    }
    std::string name = save.GetChattingFilterName(i);
    // The first tab also names the channel, as in "Name[2]", falling back to the bare number
    // without a manager.
    if (i == 0)
      name = KVL::Format(
          "{0}[{1}]", name,
          manager != nullptr ? manager->GetChannelName(channel) : std::to_string(channel));
    tab->m_Label->set_text(name);
    const bool selected = i == mCurrentTabIndex;
    tab->m_Sprite->set_activeIndex(selected ? 1 : 0);
    UIColor::SetLabelTextColor(
        *tab->m_Label, UIColor::GetPresetColor(selected ? UIColor::eCOLOR_PRE_SET::White
                                                        : UIColor::eCOLOR_PRE_SET::BeigeStrong));
  }
  // The number of active buttons may have changed, so the grid is laid out again.
  m_TabGrid->Reposition();
}

void UI_Chatting::OnTabClicked(int index) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  SaveUserData& save = SaveData::Instance();
  const int count = save.ChattingFilterListCount();
  // The button just past the last tab is "+" and asks for a name. CheckTabName judges the text in
  // the popup, and the tab is added only when button 1 answers.
  if (index == count) {
    const ChattingManagerComponent* manager = Manager();
    const int max = manager != nullptr ? manager->Config().max_tab_name_length : 0;
    engine::Ref<UI_Chatting> self(this);
    POPUP_InputText::OpenPopup(
        GlobalData::GetLocalizeText("UI_Chatting_TabTitle_Add"),
        GlobalData::GetLocalizeText("UI_Chatting_TabInformation", max), "", max,
        [](const std::string& text, const std::string&, int, bool, bool) {
          return CheckTabName(text);
        },
        [self](int button, const ValueArray& params) {
          if (!self || button != 1 || params.empty()) return;
          if (const std::string* name = params[0].As<std::string>()) self->AddTab(*name);
        });
    return;
  }
  if (index > count) return;
  const ChattingManagerComponent* manager = Manager();
  // The flag swaps the gesture: without it, tapping the tab already selected opens its settings,
  // and with it OnTabHeld does so. Only the selected index counts, not the time between taps.
  const bool doubleTouch =
      !PlayerData::Instance().mGameConfig().HasFlag(eGameConfigFlag::DisableChatTapDoubleClick);
  if (doubleTouch && index == mCurrentTabIndex) {
    // The first tab leads to the channel list instead of the tab settings, and OnTabHeld leaves it
    // out as well.
    if (index == 0) {
      POPUP_ChattingChannel::OpenPopup();
    } else if (UIChattingTab* tab = mTabButtonList[static_cast<size_t>(index)].get()) {
      m_TabModify->Open(index, save.GetChattingFilterName(index), tab->transform().position());
    }
    return;
  }
  (void)manager;
  SelectTab(index);
}

// Returns true only when the settings were opened, so the caller can tell a handled hold from one
// that did nothing.
bool UI_Chatting::OnTabHeld(int index) {
  if (!PlayerData::Instance().mGameConfig().HasFlag(eGameConfigFlag::DisableChatTapDoubleClick))
    return false;
  if (index < 1 || index >= SaveData::Instance().ChattingFilterListCount()) return false;
  UIChattingTab* tab = mTabButtonList[static_cast<size_t>(index)].get();
  if (tab == nullptr) return false;
  m_TabModify->Open(index, SaveData::Instance().GetChattingFilterName(index),
                    tab->transform().position());
  return true;
}

// The index is set first, because redrawing, refilling and focusing all read it.
void UI_Chatting::SelectTab(int index) {
  mCurrentTabIndex = index;
  SaveData::Instance().set_LastChatFilterSelectIndex(index);
  RedrawTabs();
  RefillChatWindow();
  FocusTabInputMode();
}

void UI_Chatting::AddTab(const std::string& name) {
  SaveUserData& save = SaveData::Instance();
  // A new tab shows all line types and takes over the input type in use. It is added at the end,
  // so its index is the new count less one.
  save.AddChattingFilter(false, name, static_cast<T>(0xFFFF), mCurrentComboBoxType);
  SelectTab(save.ChattingFilterListCount() - 1);
  SyncChattingFilterWithServer();
}

void UI_Chatting::DeleteTab(int index) {
  SaveUserData& save = SaveData::Instance();
  save.DeleteChattingFilter(index);
  // Deleting the last of three tabs while it is selected leaves index 2 with a count of 2, so tab
  // 1 is selected. The lower bound of 0 covers an empty list.
  if (mCurrentTabIndex >= save.ChattingFilterListCount()) {
    SelectTab(std::max(save.ChattingFilterListCount() - 1, 0));
  } else {
    RedrawTabs();
  }
  SyncChattingFilterWithServer();
}

void UI_Chatting::MakeDefaultTabs() {
  SaveUserData& save = SaveData::Instance();
  const ChattingManagerComponent* manager = Manager();
  const bool all =
      manager != nullptr && manager->Config().HasFlag(eChattingConfigHasFlags::UseDefaultTabs);
  // Saving is switched off while tabs are removed and added, so one write at the end replaces many
  // and no half-built list is stored. The earlier setting is put back, and nothing is written if
  // saving was already off.
  const bool saving = save.DoSaveEnable();
  save.set_DoSaveEnable(false);
  while (save.ChattingFilterListCount() > 0) save.DeleteChattingFilter(0);
  for (const DefaultTab& tab : kDefaultTabs) {
    save.AddChattingFilter(true, tab.name, static_cast<T>(tab.filter), tab.input);
    // Without the default-tabs flag only the first entry, the one showing all lines, is made.
    if (!all) break;
  }
  save.set_DoSaveEnable(saving);
  if (saving) save.DoSave();
}

void UI_Chatting::OnClickDefaultTabs() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const SaveUserData& save = SaveData::Instance();
  const ChattingManagerComponent* manager = Manager();
  const bool defaults =
      manager != nullptr && manager->Config().HasFlag(eChattingConfigHasFlags::UseDefaultTabs);
  const int expected = defaults ? kSingleTabFilterWithDefaults : 0xFFFF;
  engine::Ref<UI_Chatting> self(this);
  const auto make = [self] {
    if (!self) return;
    SaveData::Instance().set_LastChatFilter(0xFFFF);
    self->MakeDefaultTabs();
    self->SelectTab(0);
    self->SyncChattingFilterWithServer();
  };
  // With no tab, or a single one whose filter still has its expected value, there is little to
  // lose, so the tabs are made without asking. Otherwise the player has to confirm, as the
  // existing tabs are deleted.
  if (save.ChattingFilterListCount() <= 1 &&
      (save.ChattingFilterListCount() == 0 ||
       static_cast<int>(save.GetChattingFilterData(0)) == expected)) {
    make();
    return;
  }
  POPUP_Message::OpenCancelOkPopup(
      GlobalData::GetLocalizeText("UI_Chatting_DefaultTabCreateWarning"),
      [make](int button, const ValueArray&) {
        if (button == 1) make();
      });
}

void UI_Chatting::SyncChattingFilterWithServer() {
  SaveUserData& save = SaveData::Instance();
  // The server gets one 16-bit filter for all tabs together. It is compared with the last one
  // sent, so renaming a tab or adding one that brings no new type causes no traffic.
  const auto all = static_cast<uint16_t>(save.GetChattingAllFilters(-1));
  if (all == save.LastChatFilter()) return;
  save.set_LastChatFilter(all);
  C2CS_ChatFilterChange change;
  change.new_filter = static_cast<T>(all);
  NetworkContent::Instance().SendChatPacket(std::move(change));
}

void UI_Chatting::RefillChatWindow() {
  ChattingManagerComponent* manager = Manager();
  if (manager == nullptr) return;
  m_ChattingWindow->Refresh(
      SaveData::Instance().GetChattingFilterData(std::max(mCurrentTabIndex, 0)),
      manager->GetAllMessage());
}

// ---- input modes

void UI_Chatting::UpdateInputMode(const std::vector<eCHATTING_MESSAGE_TYPE>& types) {
  mChatInputList = types;
  std::vector<int> keys;
  std::vector<std::string> titles;
  for (T type : types) {
    keys.push_back(static_cast<int>(type));
    titles.push_back("UI_Chatting_" + KVL::EnumText::ToString(type));
  }
  m_ComboBox->set_TopItemSound("UI_Button_A");
  m_ComboBox->set_ItemSound("UI_Button_A");
  engine::Ref<UI_Chatting> self(this);
  m_ComboBox->Init(
      keys.empty() ? -1 : keys.front(), &keys, &titles, nullptr,
      [self](int key, bool forced) {
        if (self) self->OnComboChanged(key, forced);
      },
      nullptr);
  mCurrentComboBoxType = types.empty() ? T::None : types.front();
  m_Input->UpdateState(mCurrentComboBoxType);
}

void UI_Chatting::ForceInputChange(eCHATTING_MESSAGE_TYPE type, bool save) {
  // A type that is not offered is replaced by the first in the list, and it is this replacement
  // that gets saved. With an empty list nothing changes apart from the toast.
  if (std::find(mChatInputList.begin(), mChatInputList.end(), type) == mChatInputList.end()) {
    if (mChatInputList.empty()) {
      Toast("UI_Chatting_ErrNotExistInputType");
      return;
    }
    type = mChatInputList.front();
  }
  if (save && mCurrentTabIndex >= 0)
    SaveData::Instance().ChangeChattingInputMode(mCurrentTabIndex, type);
  m_ComboBox->OnForceChange(static_cast<int>(type), false);
  // Passing true keeps OnComboChanged from saving, since the save argument has already settled
  // that above.
  OnComboChanged(static_cast<int>(type), true);
}

void UI_Chatting::SetCurrentChatType(eCHATTING_MESSAGE_TYPE type) {
  mCurrentComboBoxType = type;
}

void UI_Chatting::FocusTabInputMode() {
  // Nothing is saved here, so a tab set to Guild keeps that choice even if Guild is not offered
  // now and the first type is shown instead.
  ForceInputChange(SaveData::Instance().GetChattingInputType(std::max(mCurrentTabIndex, 0)), false);
}

void UI_Chatting::OnComboChanged(int key, bool forced) {
  mCurrentComboBoxType = static_cast<T>(key);
  RecolourComboItems();
  m_Input->UpdateState(mCurrentComboBoxType);
  // Only a choice the player makes in the combo box is stored with the tab; forced changes are
  // not.
  if (!forced && mCurrentTabIndex >= 0)
    SaveData::Instance().ChangeChattingInputMode(mCurrentTabIndex, mCurrentComboBoxType);
}

// Types the current tab does not show are drawn grey, as a hint that a line typed with them won't
// appear there. The drop-down items are coloured only while the list is open.
void UI_Chatting::RecolourComboItems() {
  const auto colour = [this](UIComboBoxItem* item) {
    if (item == nullptr) return;
    UILabel* label = item->m_Text ? item->m_Text.get() : item->m_Label.get();
    if (label == nullptr) return;
    const bool shown = IsOnFilter(static_cast<T>(item->Key));
    UIColor::SetLabelTextColor(*label, shown ? engine::Color::white : engine::Color::grey);
  };
  colour(m_ComboBox->m_TopItem.get());
  if (!m_ComboBox->IsOpen()) return;
  for (const engine::Ref<UIComboBoxItem>& item : m_ComboBox->ViewComboBoxItems())
    colour(item.get());
}

void UI_Chatting::OnInputFocus(bool focus) {
  mFollowingKeyboard = focus;
  // Gaining focus only sets the flag, and LateUpdate then follows the keyboard. Losing it sends
  // the frame back, unless the chat is closed, where the frame belongs at its inactive position.
  if (!focus && mIsChattingShow) MoveFrameTo(m_ActivePosition);
}

void UI_Chatting::MoveFrameTo(const engine::Vector3& target) {
  const auto* running = m_Frame->gameObject().GetComponent<TweenPosition>();
  const bool moving = running != nullptr && running->enabled();
  // FollowKeyboard calls this every frame, so a move to the same target must not start again while
  // it runs or after it has arrived; otherwise the tween would never get past its beginning. One
  // that was stopped halfway is started anew.
  if (mKeyboardTarget == target && (moving || m_Frame->transform().localPosition() == target))
    return;
  mKeyboardTarget = target;
  TweenPosition& move = TweenPosition::Begin(m_Frame->gameObject(), kKeyboardMoveSeconds, target);
  // The frame keeps moving even when game time is slowed or paused.
  move.ignoreTimeScale = true;
}

void UI_Chatting::FollowKeyboard() {
  const float keyboard = UIInput::softKeyboardHeight;
  // A height below 1 counts as no keyboard.
  if (keyboard < 1.0f) {
    MoveFrameTo(m_ActivePosition);
    return;
  }
  const float root = RootHeight();
  const float screen = static_cast<float>(std::max(engine::Screen::height(), 1));
  // The keyboard height is in screen pixels and is converted to root units first. With a root of
  // 960, a screen of 1920 and a keyboard of 800 it becomes 400, and y = 480 - (960 - 400) = -80.
  // The screen height is kept at 1 or more to avoid dividing by zero.
  const float y = root / 2.0f - (root - keyboard * root / screen);
  MoveFrameTo({m_ActivePosition.x, y, m_ActivePosition.z});
}

void UI_Chatting::LateUpdate() {
  // During the open or hide animation the frame is left alone, as both would move it.
  if (mFollowingKeyboard && mIsChattingShow && !mIsPlayingAni) FollowKeyboard();
}

// ---- sizes and options

void UI_Chatting::UpdateFontSizePercent(int percent) {
  const ChattingManagerComponent* manager = Manager();
  if (manager == nullptr || !manager->Config().HasOptionFlag(eCHATTING_OPTION_TYPE::FontSizeOn))
    percent = 100;
  // A default size of 22 at 120 percent gives 26.4, rounded to 26. When the option is off, 100
  // percent is used, and that value is saved as well.
  const int size = static_cast<int>(
      std::lround(static_cast<float>(mDefaultFontSize) * static_cast<float>(percent) / 100.0f));
  m_ChattingWindow->SetFontSize(size);
  m_BroadCastingWindow->SetFontSize(size);
  SaveData::Instance().set_LastChatFontPercentSizeValue(percent);
}

void UI_Chatting::ApplyTransparency(float value) {
  m_TransparencyRoot->set_alpha(value);
}

void UI_Chatting::SetBroadcastFull(bool full) {
  // The sizes below change by an amount relative to the current state, so applying the same state
  // twice would make the areas drift. Only the arrow is refreshed in that case.
  if (full == mIsFullShowBroadCasting) {
    m_Arrow->set_activeIndex(full ? 1 : 0);
    return;
  }
  mIsFullShowBroadCasting = full;
  // With a gap of 200 and broadcast heights of 300 and 100, opening gives 200 + 300 - 100 = 400,
  // and closing gives -400, which undoes it exactly.
  const float amount = (mGapHeight + m_BroadCastingMaximumHeight - m_BroadCastingMinimumHeight) *
                       (full ? 1.0f : -1.0f);
  const auto grow = [](UI_ChattingWindow& window, float by) {
    if (UIWidget* area = window.m_TextList->region.get()) {
      area->set_height(area->height() + static_cast<int>(by));
      const engine::Vector3 at = area->transform().localPosition();
      area->transform().set_localPosition({at.x, at.y - by / 2.0f, at.z});
    }
    window.m_TextList->Rebuild();
  };
  // What one area gains the other loses, so their heights keep the same sum. Each list is rebuilt
  // after its region has changed.
  grow(*m_BroadCastingWindow, amount);
  grow(*m_ChattingWindow, -amount);
  for (engine::GameObject* moved : {m_TabGroup.get(), &m_BroadCastingWindow->gameObject()}) {
    const engine::Vector3 at = moved->transform().localPosition();
    moved->transform().set_localPosition({at.x, at.y - amount, at.z});
  }
  m_Arrow->set_activeIndex(full ? 1 : 0);
}

void UI_Chatting::OnClickBroadcastToggle() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  SetBroadcastFull(!mIsFullShowBroadCasting);
}

void UI_Chatting::OnClickBlackBG() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Closing goes through the manager instead of calling ChatOpen directly, so the manager takes
  // part in it.
  if (ChattingManagerComponent* manager = Manager()) manager->Open(false, false, 0);
}

void UI_Chatting::OnClickOption() {
  if (m_Filter->IsShow()) {
    SoundPort::Get().PlayOneShot("UI_Button_A");
    m_Filter->Close();
  } else {
    m_Filter->Show();
  }
}

void UI_Chatting::OnClickHelp() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(m_HelpTooltipAnchor.get(),
                {GlobalData::GetLocalizeText("UI_Chatting_HelpTooltip")});
  record->SetCharacterSpacing(0.0f, 17.0f);
  record->SetFontSizes({28});
  // The record is moved into the manager here, so it has to be fully set up before this call and
  // can't be used after it.
  tooltips->Open(std::move(record));
}
