/*
 * Opens a popup that lists online players fetched from the server or found by nickname, and hands
 * the chosen one to the opener's callback. OpenPopup packs the match conditions into a record,
 * Init takes it and prepares both panels, and Begin picks the tab layout and starts the first
 * fetch through ChangeTab. A panel sends its request with input locked, copies the reply into its
 * own list and refreshes its scroll, whose row callbacks read that list by reference. A row's
 * invite button leads back to OnInviteSelected, which fills the callback data before closing. The
 * last part builds the template these classes run on.
 */
#include "screens/social/POPUP_FriendInvite.h"

#include <string>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Utf16.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UI_CardSmall.h"

namespace {

using M = eFRIEND_INVITE_MATCH_TYPE;

// The match type is tested as a set of flags, so this holds for any value that carries the guild
// bit, whatever else is set with it. Texts, origin and the search button's refusal all hang on
// this one test.
bool OnlyGuild(M type) {
  return HasAnyFlag(type, M::OnlyGuild);
}

// Every Lock must be paired with one Unlock: in the reply callback when the request went out, or
// right after the send when it did not.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

// The key is a localization key and args fill its placeholders. With no AlarmManager the message
// is dropped silently.
template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

// The rows of a panel: made with the popup, filled from the panel's shown list and origin.
void InitRows(UIDraggablePanel2& scroll, POPUP_FriendInvite& popup,
              const std::vector<CS_OnlinePlayerCardData>& list,
              const eFRIEND_INVITE_FROM_TYPE& from) {
  // The create callback can run after this function returns, so it holds a Ref and tests it rather
  // than keeping the plain reference to the popup.
  engine::Ref<POPUP_FriendInvite> owner(popup);
  // The fill callback captures list and from by reference. Both must therefore be members of the
  // panel that owns the scroll, never locals, and a change to the list only shows after
  // scroll.Refresh with the new count.
  scroll.Init<UIFriendInviteListItem>(
      0,
      [owner](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIFriendInviteListItem>(); item != nullptr && owner)
            item->Init(*owner);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIFriendInviteListItem>()) item->UnInit();
        }
      },
      [&list, &from](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          // Rows already showing their data are skipped, so only rows flagged by the scroll are
          // set up again.
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          // A row index can lie outside the list, for instance once the list was cleared. Such a
          // row keeps its NeedRefresh flag, so a later pass can still fill it.
          if (i < 0 || i >= static_cast<int>(list.size())) continue;
          if (auto* item = row->ItemComponent<UIFriendInviteListItem>())
            item->Setup(list[static_cast<size_t>(i)], from);
          row->NeedRefresh = false;
        }
      });
}

// Expects the panel's list to be filled already, as Refresh leads to the fill callback reading it.
// The scroll is activated first because the list panel switches it off when hidden, and the head
// goes back to row 0 so that a new result does not open at an old scroll position.
void ShowList(UIDraggablePanel2& scroll, size_t count) {
  YarrowTools::SetActive(&scroll.gameObject(), true);
  scroll.ForceHeadIndexMove(0);
  scroll.Refresh(static_cast<int>(count));
}

}  // namespace

// ---- the popup

void POPUP_FriendInvite::OpenPopup(delegatePopupCallback callback) {
  // With both match types None this gives the two-tab layout, one list plus search, and the friend
  // wording.
  OpenPopup({}, M::None, M::None, 0, 0, std::move(callback));
}

// match_type drives the first list and the search, match_type2 the second list; passing None for
// match_type2 leaves the second list out. Without a PopupManager nothing opens and the callback is
// dropped with the record.
void POPUP_FriendInvite::OpenPopup(std::vector<int64_t> ignore_list,
                                   eFRIEND_INVITE_MATCH_TYPE match_type,
                                   eFRIEND_INVITE_MATCH_TYPE match_type2, int32_t match_value,
                                   int32_t match_value2, delegatePopupCallback callback) {
  auto record = std::make_unique<PopupFriendInviteProperty>();
  record->m_PopupName = kPopupName;
  record->m_IgnoreFriendList = std::move(ignore_list);
  record->m_MatchType = match_type;
  record->m_MatchType2 = match_type2;
  record->m_MatchIntValue = match_value;
  record->m_MatchIntValue2 = match_value2;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_FriendInvite::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // A typed view of the record just moved into the base, so it can only be fetched after
  // PopupBase::Init.
  mProperty = PropertyAs<PopupFriendInviteProperty>();
  // Resetting to None makes the first ChangeTab in Begin count as a change; with an old tab left
  // here it would return early and fetch nothing.
  mCurrentTab = eTabType::None;
  m_List->Init(*this);
  m_Search->Init(*this);
}

void POPUP_FriendInvite::Begin() {
  PopupBase::Begin();
  if (mProperty == nullptr) return;
  // A second match type means three tabs (list 1, list 2, search); otherwise two (list, search).
  // Both layouts exist in the template and exactly one is active.
  const bool three = mProperty->m_MatchType2 != M::None;
  YarrowTools::SetActive(m_3Button.get(), three);
  YarrowTools::SetActive(m_2Button.get(), !three);
  // The labels are set only for three tabs, where each list button must say whether it shows
  // friends or guild members. For example, a friend type first and a guild type second give
  // BtnFriend and BtnGuild.
  if (three) {
    m_Button1Text->set_text(GlobalData::GetLocalizeText(OnlyGuild(mProperty->m_MatchType)
                                                            ? "POPUP_FriendInvite_BtnGuild"
                                                            : "POPUP_FriendInvite_BtnFriend"));
    m_Button2Text->set_text(GlobalData::GetLocalizeText(OnlyGuild(mProperty->m_MatchType2)
                                                            ? "POPUP_FriendInvite_BtnGuild"
                                                            : "POPUP_FriendInvite_BtnFriend"));
  }
  m_Title->set_text(GlobalData::GetLocalizeText(OnlyGuild(mProperty->m_MatchType)
                                                    ? "POPUP_FriendInvite_Title_Guild"
                                                    : "POPUP_FriendInvite_Title"));
  // This also sends the first request, as showing the list panel always fetches.
  ChangeTab(eTabType::List_1);
}

// The panels go first, while the record and the popup base are still in place. Clearing mProperty
// makes later calls to ChangeTab, SetShow(true, ...) or OnSubmit stop at their null checks.
void POPUP_FriendInvite::UnInit() {
  m_List->UnInit();
  m_Search->UnInit();
  mProperty = nullptr;
  PopupBase::UnInit();
}

void POPUP_FriendInvite::OnClickList1() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  ChangeTab(eTabType::List_1);
}

void POPUP_FriendInvite::OnClickList2() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  ChangeTab(eTabType::List_2);
}

void POPUP_FriendInvite::OnClickSearch() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Only the first match type decides: when it is guild-only, search is refused with a message and
  // the current tab stays. The sound has already played by then.
  if (mProperty != nullptr && OnlyGuild(mProperty->m_MatchType)) {
    Toast("POPUP_FriendInvite_SearchNotGuildAlarm");
    return;
  }
  ChangeTab(eTabType::Search);
}

// Choosing the current tab again does nothing, so repeated taps do not send repeated requests.
// Moving to another list tab always fetches afresh, since the list panel keeps no result per tab.
void POPUP_FriendInvite::ChangeTab(eTabType tab) {
  if (tab == mCurrentTab || mProperty == nullptr) return;
  mCurrentTab = tab;
  switch (tab) {
    case eTabType::List_1:
      // Both list tabs share the one list panel, so going from List_1 to List_2 reloads it in
      // place with the other match type.
      m_Search->SetShow(false);
      m_List->SetShow(true, mProperty->m_MatchType);
      break;
    case eTabType::List_2:
      m_Search->SetShow(false);
      m_List->SetShow(true, mProperty->m_MatchType2);
      break;
    case eTabType::Search:
      m_List->SetShow(false, M::None);
      m_Search->SetShow(true);
      break;
    case eTabType::None:
      break;
  }
  ShowTabSprites();
}

// Updates the buttons of both layouts, including the hidden one, so it need not know which is in
// use. On List_1, for instance, m_ListBtn and m_List_1Btn both get state 0 and the other three get
// state 1.
void POPUP_FriendInvite::ShowTabSprites() {
  const auto state = [this](UISpriteMulti* sprite, eTabType tab) {
    if (sprite != nullptr) sprite->set_activeIndex(mCurrentTab == tab ? 0 : 1);
  };
  state(m_ListBtn.get(), eTabType::List_1);
  state(m_SearchBtn.get(), eTabType::Search);
  state(m_List_1Btn.get(), eTabType::List_1);
  state(m_List_2Btn.get(), eTabType::List_2);
  state(m_Search_2Btn.get(), eTabType::Search);
}

void POPUP_FriendInvite::OnInviteSelected(const CS_OnlinePlayerCardData& player,
                                          eFRIEND_INVITE_FROM_TYPE from) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The invite sound above stands in for the usual closing sound, so the default one is turned off
  // for this close.
  mDefaultPlaySoundWhenClosed = false;
  // Button ID and parameters must be on the record before Close, since the opener's callback reads
  // its result from there. The order, player then origin, is what the opener unpacks.
  if (PopupProperty* record = GetProperty()) {
    record->SetCallbackBtnID(1);
    record->SetCallbackParams({player, from});
  }
  Close();
}

// ---- the online list

void UIFriendInviteList::Init(POPUP_FriendInvite& popup) {
  mPopup = &popup;
  // Rows are wired once per popup opening; ChangeTab later only swaps the data behind them.
  InitRows(*m_Scroll, popup, mOnlineFriendList, mFrom);
  YarrowTools::SetActive(m_Parent.get(), false);
}

void UIFriendInviteList::UnInit() {
  m_Scroll->ItemDestroy();
  mOnlineFriendList.clear();
}

// Hiding ignores match_type, which is why ChangeTab can pass None. Showing always clears the old
// rows, puts up the waiting text and sends a new request.
void UIFriendInviteList::SetShow(bool show, eFRIEND_INVITE_MATCH_TYPE match_type) {
  if (!show) {
    YarrowTools::SetActive(m_Parent.get(), false);
    YarrowTools::SetActive(&m_Scroll->gameObject(), false);
    return;
  }
  const PopupFriendInviteProperty* property = mPopup ? mPopup->Property() : nullptr;
  if (property == nullptr) return;
  mMatch_type = match_type;
  YarrowTools::SetActive(m_Parent.get(), true);
  const bool guild = OnlyGuild(match_type);
  YarrowTools::SetActive(&m_GettingText->gameObject(), true);
  m_GettingText->set_text(GlobalData::GetLocalizeText(guild ? "POPUP_FriendInvite_Getting_Guild"
                                                            : "POPUP_FriendInvite_Getting"));
  // The list and the row count are emptied together, so that no row of the previous tab stays on
  // screen while the request is under way.
  mOnlineFriendList.clear();
  m_Scroll->Refresh(0);
  C2G_FriendOnlineListGet request;
  request.match_type = match_type;
  // Both match values go out with either list; only match_type differs between the two list tabs.
  request.match_value = property->m_MatchIntValue;
  request.match_value_2 = property->m_MatchIntValue2;
  request.ignore_list = property->m_IgnoreFriendList;
  // The reply may arrive after the panel is gone, so the callback holds a Ref it can test instead
  // of a bare this.
  engine::Ref<UIFriendInviteList> self(this);
  Lock();
  const bool sent = PlayerNetwork::SendAwaited<C2G_FriendOnlineListGet, G2C_FriendOnlineListGetAck>(
      request, [self, guild](const G2C_FriendOnlineListGetAck& ack) {
        // Unlocking comes before the check on self: if the panel died while waiting, input must
        // still be released.
        Unlock();
        if (!self) return;
        // An absent list and an empty one are treated alike: the waiting text turns into the
        // "nobody online" text and the scroll stays hidden.
        if (!ack.online_card_list || ack.online_card_list->empty()) {
          self->m_GettingText->set_text(GlobalData::GetLocalizeText(
              guild ? "POPUP_FriendInvite_GettingEmpty_Guild" : "POPUP_FriendInvite_GettingEmpty"));
          return;
        }
        YarrowTools::SetActive(&self->m_GettingText->gameObject(), false);
        // The origin is set before ShowList because the rows read mFrom when they are filled; set
        // later, they would carry the origin of the previous list.
        self->mFrom = guild ? eFRIEND_INVITE_FROM_TYPE::Guild : eFRIEND_INVITE_FROM_TYPE::Friend;
        self->mOnlineFriendList = *ack.online_card_list;
        ShowList(*self->m_Scroll, self->mOnlineFriendList.size());
      });
  // A request that was not sent brings no reply to release the input, so it is released here.
  if (!sent) Unlock();
}

// ---- the search

void UIFriendInviteSearch::Init(POPUP_FriendInvite& popup) {
  mPopup = &popup;
  // The upper length limit is enforced by the field itself, so OnSubmit only has to check the
  // minimum.
  m_SearchInput->characterLimit =
      PlayerData::Instance().mGameConfig().nickname_config.nickname_length_max;
  m_SearchInput->set_defaultText(
      GlobalData::GetLocalizeText("POPUP_FriendInvite_SearchInputDefault"));
  InitRows(*m_Scroll, popup, mOnlineFriendList, mFrom);
  YarrowTools::SetActive(m_Parent.get(), false);
}

void UIFriendInviteSearch::UnInit() {
  m_Scroll->ItemDestroy();
  mOnlineFriendList.clear();
}

// Showing resets the panel to an empty field, no rows and no status text, so a search never
// carries over from an earlier visit to the tab. Nothing is sent until the player submits.
void UIFriendInviteSearch::SetShow(bool show) {
  YarrowTools::SetActive(m_Parent.get(), show);
  if (!show) return;
  m_SearchInput->set_value("");
  mOnlineFriendList.clear();
  m_Scroll->Refresh(0);
  YarrowTools::SetActive(&m_SearchingText->gameObject(), false);
}

void UIFriendInviteSearch::OnClickSearch() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  OnSubmit();
}

// Runs both from the field's submit event and from the search button. The local checks go from
// cheap to specific: empty (ignored without a message), own nickname, too short, forbidden
// characters. Only a name that passes them all reaches the server.
void UIFriendInviteSearch::OnSubmit() {
  const PopupFriendInviteProperty* property = mPopup ? mPopup->Property() : nullptr;
  const std::string nickname = m_SearchInput->value();
  if (property == nullptr || nickname.empty()) return;
  const PlayerData& account = PlayerData::Instance();
  if (nickname == account.AccountNickName()) {
    Toast("POPUP_FriendInvite_SearchSelfError");
    return;
  }
  const CS_GameConfig_NicknameConfig& names = account.mGameConfig().nickname_config;
  // Length is counted in UTF-16 units, not bytes: a name of two characters that take three bytes
  // each has size() 6 but counts as 2, and fails a minimum of 3.
  if (static_cast<int>(KVL::Utf16::Length(nickname)) < names.nickname_length_min) {
    Toast("POPUP_FriendInvite_SearchInputLenghError", static_cast<int>(names.nickname_length_min),
          static_cast<int>(names.nickname_length_max));
    return;
  }
  // IsNameTextAllow is given the message key for a refusal, so there is no Toast here.
  if (!account.IsNameTextAllow(nickname, "POPUP_FriendInvite_SearchCharInvalid")) return;
  YarrowTools::SetActive(&m_SearchingText->gameObject(), true);
  m_SearchingText->set_text(GlobalData::GetLocalizeText("POPUP_FriendInvite_SearchingPlayerText"));
  C2G_FriendOnlineSearch request;
  // The search uses the first match type even in the three-tab layout, with the same two match
  // values as the lists.
  request.match_type = property->m_MatchType;
  request.match_value = property->m_MatchIntValue;
  request.match_value_2 = property->m_MatchIntValue2;
  request.nickname = nickname;
  engine::Ref<UIFriendInviteSearch> self(this);
  Lock();
  const bool sent = PlayerNetwork::SendAwaited<C2G_FriendOnlineSearch, G2C_FriendOnlineSearchAck>(
      request, [self](const G2C_FriendOnlineSearchAck& ack) {
        Unlock();
        if (!self) return;
        // Read before the field is cleared at the end of this callback, as the failure messages
        // quote the name.
        const std::string typed = self->m_SearchInput->value();
        // Success alone is not enough, since the result list may be absent or empty. That case
        // falls to the default branch below and shows the general "no result" message.
        const bool found = ack.search_result == eFriendSearchResult::Success &&
                           ack.searched_online_player_list &&
                           !ack.searched_online_player_list->empty();
        if (found) {
          self->mOnlineFriendList = *ack.searched_online_player_list;
          ShowList(*self->m_Scroll, self->mOnlineFriendList.size());
        } else {
          switch (ack.search_result) {
            case eFriendSearchResult::InvalidNickname:
              Toast("POPUP_FriendInvite_SearchCharInvalid", typed);
              break;
            case eFriendSearchResult::NotOnline:
              Toast("POPUP_FriendInvite_SearchNotOnline", typed);
              break;
            case eFriendSearchResult::NotMatched:
              Toast("POPUP_FriendInvite_SearchNotMatched", typed);
              break;
            default:
              Toast("POPUP_FriendInvite_SearchNotResult", typed);
              break;
          }
        }
        YarrowTools::SetActive(&self->m_SearchingText->gameObject(), false);
        self->m_SearchInput->set_value("");
      });
  if (!sent) Unlock();
}

// ---- a row

void UIFriendInviteListItem::Init(POPUP_FriendInvite& popup) {
  mPopupInvite = &popup;
  if (mCard) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  mCard = prefabs != nullptr ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get())
                             : nullptr;
  if (mCard) mCard->AddWidgetsDepth(50, -1);
}

// Rows are reused for different players, so each path must set every label and the card's
// visibility; whatever is left out would still show the previous player.
void UIFriendInviteListItem::Setup(const CS_OnlinePlayerCardData& player,
                                   eFRIEND_INVITE_FROM_TYPE from) {
  mOnlinePlayerData = player;
  mInviteType = from;
  m_NicknameText->set_text(player.nickname);
  const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(player.card_idn);
  // A card ID missing from the local card data still leaves a usable row: the nickname and invite
  // button stay, the card is hidden and its text reads "invalid".
  if (info == nullptr) {
    m_CardText->set_text("invalid");
    m_TypeText->set_text("");
    if (mCard) mCard->SetShow(false);
    return;
  }
  if (mCard) {
    mCard->SetShow(true);
    // The cast picks out the card part of the player record, which is all the small card needs.
    mCard->Setup(static_cast<const CS_CardBaseShortData&>(player));
  }
  m_CardText->set_text(GlobalData::GetLocalizeText("COMMON_Level", static_cast<int>(player.level)) +
                       " " + GlobalData::GetLocalizeText(info->NameKey));
  m_TypeText->set_text(GlobalData::GetLocalizeText(info->GetMainCardType()) + " " +
                       GlobalData::GetLocalizeText(info->RaceType));
}

// Gives the card back to the PrefabManager that supplied it. The null afterwards lets a later Init
// fetch a new one.
void UIFriendInviteListItem::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCard.get());
  mCard = nullptr;
}

void UIFriendInviteListItem::OnClickInvite() {
  if (mPopupInvite) mPopupInvite->OnInviteSelected(mOnlinePlayerData, mInviteType);
}

// ---- the template

namespace {

using namespace template_parts;

// Handlers are bound by name, so renaming a click method means changing the string passed here
// too. The sprite argument is an output: it receives the button's state sprite for ShowTabSprites.
engine::TemplateNode TabButton(const engine::TemplateNode& parent, const char* name, float x,
                               POPUP_FriendInvite& popup, const char* handler,
                               engine::Ref<UISpriteMulti>& sprite) {
  engine::TemplateNode node = ClickButton(parent, name, {x, 0, 0}, 220, 70, 4, popup, handler);
  // State 0 is the chosen tab, 1 the others.
  sprite = &SpriteStates(node, {"btn_invite_tab_on", "btn_invite_tab_off"});
  return node;
}

// Builds one scroll with its own row template. It is called once for the list panel and once for
// the search panel, so a change to the row layout here reaches both.
UIDraggablePanel2& Rows(const engine::TemplateNode& parent) {
  engine::TemplateNode scroll = Child(parent, "Scroll", {0, -40, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 760, 420, 760, 110, 1);
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UIWidget>(row, 740, 100, 3);
  UIFriendInviteListItem& item = row.Add<UIFriendInviteListItem>();
  engine::TemplateNode card = Child(row, "Card", {-300, 0, 0});
  Widget<UIWidget>(card, 90, 90, 4);
  item.m_CardParent = &card.object();
  item.m_NicknameText = &Widget<UILabel>(Child(row, "Nickname", {-60, 25, 0}), 320, 34, 5);
  item.m_CardText = &Widget<UILabel>(Child(row, "CardText", {-60, -10, 0}), 320, 28, 5);
  item.m_TypeText = &Widget<UILabel>(Child(row, "TypeText", {-60, -40, 0}), 320, 28, 5);
  ClickButton(row, "Btn_Invite", {280, 0, 0}, 150, 70, 6, item, "OnClickInvite");
  list.TemplatePrefab = &row.object();
  return list;
}

void BuildFriendInvite(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_FriendInvite>(b, POPUP_FriendInvite::kPopupName, 820, 700);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 310, 0}), 600, 44, 4);
  // The two tab bars sit at the same place, as only one is ever active. Buttons are 220 wide and
  // 240 apart in both, leaving a gap of 20: centres at -120 and 120 here, at -240, 0 and 240 in
  // the other.
  engine::TemplateNode two = Child(frame, "Tabs2", {0, 240, 0});
  popup.m_2Button = &two.object();
  TabButton(two, "Btn_List", -120, popup, "OnClickList1", popup.m_ListBtn);
  TabButton(two, "Btn_Search", 120, popup, "OnClickSearch", popup.m_SearchBtn);
  engine::TemplateNode three = Child(frame, "Tabs3", {0, 240, 0});
  popup.m_3Button = &three.object();
  engine::TemplateNode list1 =
      TabButton(three, "Btn_List1", -240, popup, "OnClickList1", popup.m_List_1Btn);
  engine::TemplateNode list2 =
      TabButton(three, "Btn_List2", 0, popup, "OnClickList2", popup.m_List_2Btn);
  TabButton(three, "Btn_Search", 240, popup, "OnClickSearch", popup.m_Search_2Btn);
  popup.m_Button1Text = &Widget<UILabel>(Child(list1, "Label"), 200, 34, 6);
  popup.m_Button2Text = &Widget<UILabel>(Child(list2, "Label"), 200, 34, 6);

  engine::TemplateNode listNode = Child(frame, "List");
  UIFriendInviteList& list = listNode.Add<UIFriendInviteList>();
  // The panel's parent is its own node, so hiding m_Parent hides the text and the scroll along
  // with it.
  list.m_Parent = &listNode.object();
  list.m_GettingText = &Widget<UILabel>(Child(listNode, "GettingText", {0, 60, 0}), 600, 40, 5);
  list.m_Scroll = &Rows(listNode);
  popup.m_List = &list;

  engine::TemplateNode searchNode = Child(frame, "Search");
  UIFriendInviteSearch& search = searchNode.Add<UIFriendInviteSearch>();
  search.m_Parent = &searchNode.object();
  engine::TemplateNode input = Child(searchNode, "Input", {-80, 170, 0});
  Collider(Widget<UISprite>(input, 480, 60, 4));
  UIInput& field = input.Add<UIInput>();
  field.label = &Widget<UILabel>(Child(input, "Label"), 460, 40, 5);
  // Submitting the field calls OnSubmit directly, while the button goes through OnClickSearch,
  // which adds the click sound.
  EventDelegate::Add(field.onSubmit, EventDelegate(&search, "OnSubmit"));
  search.m_SearchInput = &field;
  ClickButton(searchNode, "Btn_Search", {260, 170, 0}, 160, 60, 4, search, "OnClickSearch");
  search.m_SearchingText =
      &Widget<UILabel>(Child(searchNode, "SearchingText", {0, 60, 0}), 600, 40, 5);
  search.m_Scroll = &Rows(searchNode);
  popup.m_Search = &search;
}

}  // namespace

// Must run before the popup is first opened, as opening looks the template up by this path.
void RegisterPOPUP_FriendInviteTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_FriendInvite::kPopupName),
                                     BuildFriendInvite);
}
