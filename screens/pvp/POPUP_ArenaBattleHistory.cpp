/*
 * Shows the arena battles held by PlayerArenaData as a scrolling list and asks the server for
 * more. Fetch sends a request for the league, tier and division in view; its answer leads to Show,
 * which copies the model's history into mShown. The list then calls SetupRow, and the row passes
 * its players down to the user and card components. Setting up the last row calls Fetch again for
 * older battles, except while Show is refreshing the list. The combo box must be initialised
 * before Fetch or Show runs, as both read the shown tier and division from it.
 */
#include "screens/pvp/POPUP_ArenaBattleHistory.h"

#include <algorithm>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "kvl/data/Format.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerNetwork.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/pvp/PvpShell.h"
#include "screens/pvp/PvpTemplateParts.h"
#include "ui/ComboTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/TooltipManager.h"
#include "ui/UIComboBoxItem.h"
#include "ui/UIComboBoxItemContainer.h"

using pvp_shell::Sound;
using pvp_shell::Text;
using Preset = UIColor::eCOLOR_PRE_SET;

// ---- rows
// ----------------------------------------------------------------------------------------

void UIPopupArenaBattleHistoryContentCard::Init() {
  // A row can be initialised more than once; keeping the existing widget avoids taking a second
  // one from PrefabManager that UnInit would not release.
  if (mCard) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_CardSmall* card = prefabs != nullptr
                           ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_CardParent.get())
                           : nullptr;
  if (card == nullptr) return;
  card->AddWidgetsDepth(30, -1);
  // The click handler is stored in the card widget, so it holds a Ref and tests it before use
  // instead of relying on a bare this pointer.
  engine::Ref<UIPopupArenaBattleHistoryContentCard> self(this);
  card->ClickEnable(true, [self](UIBase&) {
    if (self) self->OnCardClicked();
  });
  mCard = card;
}

void UIPopupArenaBattleHistoryContentCard::UnInit() {
  // The widget came from PrefabManager::GetUI and goes back there. Clearing mCard afterwards lets
  // a later Init fetch a new one.
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mCard)
    prefabs->ReleaseUI(mCard.get());
  mCard = nullptr;
}

void UIPopupArenaBattleHistoryContentCard::Setup(const CS_ArenaBattleHistoryCardData* card) {
  // A null pointer and a card number of 0 both mean an empty slot: the widget and the gauge are
  // hidden and the HP text is blanked.
  const bool shown = card != nullptr && card->card_data.card_idn != 0;
  // The data is copied because the pointer leads into the popup's mShown, which Show replaces. An
  // empty slot stores nullopt, and that makes OnCardClicked do nothing.
  mCardData = shown ? std::optional<CS_ArenaBattleHistoryCardData>(*card) : std::nullopt;
  m_HPGuageRed->gameObject().SetActive(shown);
  if (UI_CardSmall* widget = mCard.get()) {
    widget->SetShow(shown);
    if (shown) widget->Setup(card->card_data);
  }
  if (!shown) {
    m_HPText->set_text("");
    return;
  }
  m_HPGuageRed->set_value(card->card_hp_per);
  m_HPText->set_text(pvp_shell::Percent(card->card_hp_per, 0));
}

void UIPopupArenaBattleHistoryContentCard::OnCardClicked() {
  if (!mCardData) return;
  Sound("UI_Button_A");
  POPUP_CardDetail::Options options;
  options.card_idn = mCardData->card_data.card_idn;
  CS_CardData record;
  // The history carries only the base part of a card record. Assigning through the base reference
  // fills that part and leaves the other fields of CS_CardData as its constructor set them.
  static_cast<CS_CardBaseData&>(record) = mCardData->card_data;
  options.card_data = record;
  options.mode = static_cast<eBattleMode>(254);
  options.force_deck = POPUP_CardDetail::eFORCE_DECK_STATE::Close;
  POPUP_CardDetail::OpenPopup(std::move(options), nullptr);
}

void UIPopupArenaBattleHistoryContentUser::Init() {
  for (auto& card : m_Cards) {
    if (card) card->Init();
  }
}

void UIPopupArenaBattleHistoryContentUser::UnInit() {
  for (auto& card : m_Cards) {
    if (card) card->UnInit();
  }
}

void UIPopupArenaBattleHistoryContentUser::Setup(const CS_ArenaBattleHistoryUserData* user) {
  // Keeps a copy for OnLeagueIconClicked, which runs long after this call. With no player it is
  // empty, so a tap on the transparent league icon shows no tooltip.
  mUser = user != nullptr ? std::optional<CS_ArenaBattleHistoryUserData>(*user) : std::nullopt;
  if (user == nullptr) {
    m_Nickname->set_text("-");
    m_LeagueIcon->SetAlpha(0.0f);
    m_DivisionIcon->SetAlpha(0.0f);
    // Index 0 is the img_lose sprite and index 1 is img_win, in the order UserSide lists them; the
    // two places must agree.
    m_WinSprite->set_activeIndex(0);
  } else {
    m_Nickname->set_text(user->nickname);
    m_LeagueIcon->SetAlpha(1.0f);
    m_DivisionIcon->SetAlpha(1.0f);
    m_LeagueIcon->SetupArenaTierDivision(user->tier, user->division, m_DivisionIcon.get());
    m_WinSprite->set_activeIndex(user->is_win ? 1 : 0);
    UIColor::SetLabelTextColor(
        *m_Nickname, UIColor::GetPresetColor(user->is_win ? Preset::GreenGra : Preset::RedGra));
  }
  for (size_t i = 0; i < m_Cards.size(); ++i) {
    if (!m_Cards[i]) continue;
    // Slots beyond the end of card_list get a null card and hide themselves. With two cards in the
    // list, slots 0 and 1 are filled and slot 2 is cleared, which also wipes what a reused row
    // showed before.
    const CS_ArenaBattleHistoryCardData* card =
        user != nullptr && user->card_list && i < user->card_list->size() ? &(*user->card_list)[i]
                                                                          : nullptr;
    m_Cards[i]->Setup(card);
  }
}

void UIPopupArenaBattleHistoryContentUser::OnLeagueIconClicked() {
  if (!mUser) return;
  Sound("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Instance()) {
    tooltips->ShowHelpTooltip(PlayerArenaData::GetArenaTierName(mUser->tier, mUser->division),
                              m_LeagueIcon->IconSprite());
  }
}

void UIPopupArenaBattleHistoryContent::Setup(const CS_ArenaBattleHistoryData& entry) {
  const auto& players = entry.player_list;
  // An entry may hold fewer than two players. A missing one stays null, and the user component
  // then shows a dash and empty card slots.
  const CS_ArenaBattleHistoryUserData* first = !players.empty() ? &players[0] : nullptr;
  const CS_ArenaBattleHistoryUserData* second = players.size() > 1 ? &players[1] : nullptr;
  // Only the second player's result is tested. If First20 lost to Second20, the pointers swap and
  // Second20 goes left; if First19 won, or nobody is marked as winner, the order of the entry
  // stays.
  if (second != nullptr && second->is_win) std::swap(first, second);
  m_Left->Setup(first);
  m_Right->Setup(second);
}

// ---- the popup
// -----------------------------------------------------------------------------------

void POPUP_ArenaBattleHistory::OpenPopup() {
  auto property = std::make_unique<PopupProperty>();
  property->m_PopupName = kPopupName;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

// The combo box key means a tier in the Master league and a division elsewhere, as Init fills it.
// Outside Master the tier is therefore fixed at Rookie, and ShownDivision reads the key instead.
eARENA_LEAGUE_TIER POPUP_ArenaBattleHistory::ShownTier() const {
  const auto& info = PlayerArenaData::Instance().ArenaPlayerInfo();
  if (info && info->league == eARENA_LEAGUE_TYPE::Master)
    return static_cast<eARENA_LEAGUE_TIER>(m_ComboBox->NowKey());
  return eARENA_LEAGUE_TIER::Rookie;
}

uint8_t POPUP_ArenaBattleHistory::ShownDivision() const {
  const auto& info = PlayerArenaData::Instance().ArenaPlayerInfo();
  // Master histories are not split by division here, so 0 is used for them in the container lookup
  // and in the request alike.
  if (info && info->league == eARENA_LEAGUE_TYPE::Master) return 0;
  return static_cast<uint8_t>(m_ComboBox->NowKey());
}

void POPUP_ArenaBattleHistory::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& info = arena.ArenaPlayerInfo();
  // Without player info the popup falls back to the Rookie league. Fetch and Show use the same
  // fallback, so all three agree on which history is meant.
  const eARENA_LEAGUE_TYPE league = info ? info->league : eARENA_LEAGUE_TYPE::Rookie;
  const CS_ArenaLeagueConfig* config = arena.GetArenaLeagueConfig(league);
  std::vector<int> keys;
  std::vector<std::string> titles;
  int initial = 0;
  if (config != nullptr && !config->tier_list.empty()) {
    if (league == eARENA_LEAGUE_TYPE::Master) {
      for (const CS_ArenaTierConfig& tier : config->tier_list)
        keys.push_back(static_cast<int>(tier.tier));
      // Sorting through reverse iterators gives descending order: keys 1, 2, 3 become 3, 2, 1. The
      // titles are built only after the sort, because a title belongs to the key at the same
      // index.
      std::sort(keys.rbegin(), keys.rend());
      for (int key : keys)
        titles.push_back(PlayerArenaData::GetArenaTierName(static_cast<eARENA_LEAGUE_TIER>(key)));
      initial = info ? static_cast<int>(info->tier) : (keys.empty() ? 0 : keys.front());
    } else {
      // Outside Master only the first tier of the config is offered, with one entry for each of
      // its divisions.
      const CS_ArenaTierConfig& tier = config->tier_list.front();
      for (const CS_ArenaDivisionConfig& division : tier.division_list)
        keys.push_back(division.division);
      std::sort(keys.rbegin(), keys.rend());
      for (int key : keys)
        titles.push_back(PlayerArenaData::GetArenaTierName(tier.tier, static_cast<uint8_t>(key)));
      // The player's own division is selected at first, so the fetch in Begin asks for that
      // history. The highest key stands in when there is no player info.
      initial = info ? info->division : (keys.empty() ? 0 : keys.front());
    }
  }
  mHasCombo = !keys.empty();
  engine::Ref<POPUP_ArenaBattleHistory> self(this);
  m_ComboBox->set_TopItemSound("UI_Button_A");
  m_ComboBox->set_ItemSound("UI_Button_A");
  // Picking another entry forces a fetch of newer battles for that key. Being forced, it is not
  // held back by the refresh interval.
  m_ComboBox->Init(
      initial, &keys, &titles, nullptr,
      [self](int, bool) {
        if (self) self->Fetch(true, true);
      },
      nullptr);
  // With no keys there is nothing to choose, so the box is hidden together with its separate
  // on-screen collider widget. The box is still initialised, since NowKey is read later.
  if (!mHasCombo) {
    m_ComboBox->gameObject().SetActive(false);
    if (m_ComboBox->m_ColliderWidgetOnScreen)
      m_ComboBox->m_ColliderWidgetOnScreen->gameObject().SetActive(false);
  }
  if (UISprite* background = m_ComboBackground.get()) {
    background->set_height(static_cast<int>(m_ComboBox->GetItemsHeight()) + 36);
  }
  // The list starts with 0 rows, and Show sets the real count. The first two callbacks create and
  // release the card widgets of the rows; the third fills rows that are marked as needing it.
  m_List->Init<UIPopupArenaBattleHistoryContent>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupArenaBattleHistoryContent>())
            content->Init();
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupArenaBattleHistoryContent>())
            content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          if (auto* content = row->ItemComponent<UIPopupArenaBattleHistoryContent>())
            self->SetupRow(*content, row->Index());
        }
      });
}

void POPUP_ArenaBattleHistory::Begin() {
  PopupBase::Begin();
  // The history already in the model is shown first, so the player sees it while the request for
  // newer battles is under way.
  Show(true);
  Fetch(true, true);
}

void POPUP_ArenaBattleHistory::UnInit() {
  m_List->ItemDestroy();
  m_ComboBox->UnInit();
  PopupBase::UnInit();
}

void POPUP_ArenaBattleHistory::OnRefreshClicked() {
  Sound("UI_Button_A");
  Fetch(false, true);
}

// Sends one request for the history in view. The flag newer chooses between battles after the
// newest held and battles before the oldest held; both kinds write to the same container in the
// model.
void POPUP_ArenaBattleHistory::Fetch(bool force, bool newer) {
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& info = arena.ArenaPlayerInfo();
  const eARENA_LEAGUE_TYPE league = info ? info->league : eARENA_LEAGUE_TYPE::Rookie;
  PlayerArenaData::ArenaBattleHistoryContainer& container =
      arena.GetArenaBattleHistoryContainer(league, ShownTier(), ShownDivision());
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (!force) {
    const auto& config = arena.ArenaConfig();
    const int32_t seconds = config ? config->battle_history_refresh_seconds : 0;
    // MinValue marks a history that was never fetched, which is not held back. With 30 seconds
    // configured and a fetch at 12:00:00, a refresh at 12:00:29 gets the toast and one at 12:00:30
    // is sent. A missing config counts as 0 seconds.
    if (container.last_get_time != KVL::DateTime::MinValue() &&
        now < container.last_get_time.AddSeconds(seconds)) {
      pvp_shell::Toast("POPUP_ArenaBattleHistory_RefreshTimeTooFast");
      return;
    }
  }
  // For older battles the request starts from the container's begin index: holding battles 20 to
  // 11, it asks from 11. A negative index means there is nothing to ask for, and the call ends
  // before the time stamp or the lock is touched.
  const int64_t begin = newer ? container.GetLastIdx() : container.GetBeginIdx();
  if (begin < 0) return;
  // Forced fetches are stamped too, so opening the popup or loading older battles also restarts
  // the interval that the refresh button checks.
  container.last_get_time = now;
  C2G_ArenaBattleHistoryInfoGet request;
  request.league = league;
  request.tier = ShownTier();
  request.division = ShownDivision();
  request.begin_idx = begin;
  // An index of 0 is sent as a request for new battles even when older ones were wanted.
  request.get_new = begin == 0 || newer;
  // Every Lock here needs one Unlock. The answer gives it before testing whether the popup still
  // exists, and the branch below gives it when the request could not be sent.
  pvp_shell::Lock();
  engine::Ref<POPUP_ArenaBattleHistory> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_ArenaBattleHistoryInfoGet, G2C_ArenaBattleHistoryInfoGetAck>(
          request, [self](const G2C_ArenaBattleHistoryInfoGetAck& ack) {
            pvp_shell::Unlock();
            if (self) self->Show(ack.get_new);
          })) {
    pvp_shell::Unlock();
  }
}

void POPUP_ArenaBattleHistory::Show(bool reset_position) {
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& info = arena.ArenaPlayerInfo();
  const eARENA_LEAGUE_TYPE league = info ? info->league : eARENA_LEAGUE_TYPE::Rookie;
  const PlayerArenaData::ArenaBattleHistoryContainer& container =
      arena.GetArenaBattleHistoryContainer(league, ShownTier(), ShownDivision());
  // Rows index this copy, so later changes to the container cannot shift them until the next Show.
  // The answer's own list is not read, so the model must have taken it in before the callback
  // runs.
  mShown = container.history_list;
  // Refresh may set up the last row at once. Without the flag, merely showing a short list would
  // send a request for older battles.
  mAutoGetIgnore = true;
  m_List->Refresh(static_cast<int>(mShown.size()));
  // New battles bring the list back to its top. Older ones are appended at the end, so the
  // player's scroll position is kept.
  if (reset_position) m_List->ResetPosition();
  mAutoGetIgnore = false;
  m_EmptyLabel->gameObject().SetActive(mShown.empty());
  m_LastUpdate->set_text(
      Text("POPUP_ArenaBattleHistory_LastUpdateDetail", container.last_update_time));
}

void POPUP_ArenaBattleHistory::SetupRow(UIPopupArenaBattleHistoryContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mShown.size())) return;
  row.gameObject().set_name("History_" + std::to_string(index));
  row.Setup(mShown[static_cast<size_t>(index)]);
  // With 10 battles shown, index 9 is the last and triggers the request for older ones. It is
  // forced, because scrolling must not be refused by the refresh interval.
  if (index + 1 == static_cast<int>(mShown.size()) && !mAutoGetIgnore) Fetch(true, false);
}

// ---- template
// ------------------------------------------------------------------------------------

namespace {

using namespace pvp_parts;

UIPopupArenaBattleHistoryContentUser& UserSide(const engine::TemplateNode& row, const char* name,
                                               float x) {
  engine::TemplateNode node = Child(row, name, {x, 0, 0});
  UIPopupArenaBattleHistoryContentUser& user = node.Add<UIPopupArenaBattleHistoryContentUser>();
  engine::TemplateNode win = Child(node, "Win", {0, 50, 0});
  Widget<UISprite>(win, 80, 30, 4);
  UISpriteMulti& wins = win.Add<UISpriteMulti>();
  wins.m_UseWidgetDimension = true;
  wins.m_SpriteDataList = {{"img_lose"}, {"img_win"}};
  user.m_WinSprite = &wins;
  user.m_Nickname = &Label(node, "Nickname", {0, 20, 0}, 260, 30, 5);
  engine::TemplateNode league = Child(node, "LeagueIcon", {-130, 20, 0});
  Collider(Widget<UISprite>(league, 40, 40, 5));
  user.m_LeagueIcon = &league.Add<UIIcon>();
  // The handler is bound by its name as a string, so it must match the method listed in
  // ENGINE_METHODS of the component.
  EventDelegate::Add(league.Add<UIButton>().onClick, EventDelegate(&user, "OnLeagueIconClicked"));
  user.m_DivisionIcon = &Icon(node, "DivisionIcon", {-115, 5, 0}, 20, 6);
  for (int i = 0; i < 3; ++i) {
    // The three slots sit 90 apart around the centre: i = 0, 1, 2 gives x = -90, 0, 90.
    engine::TemplateNode slot =
        Child(node, "Card_" + std::to_string(i + 1), {-90.0f + 90.0f * i, -40, 0});
    UIPopupArenaBattleHistoryContentCard& card = slot.Add<UIPopupArenaBattleHistoryContentCard>();
    card.m_CardParent = &Child(slot, "Card").object();
    card.m_HPGuageRed = &Bar(slot, "HP", {0, -40, 0}, 80, 10, 8);
    card.m_HPText = &Label(slot, "HPText", {0, -40, 0}, 80, 20, 9);
    user.m_Cards.emplace_back(&card);
  }
  return user;
}

void BuildHistory(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_ArenaBattleHistory>(b, POPUP_ArenaBattleHistory::kPopupName, 900, 700);
  engine::TemplateNode combo = Child(frame, "Combo", {-300, 300, 0});
  popup.m_ComboBackground = &Sprite(combo, "Background", {}, 240, 60, 10);
  engine::TemplateNode box = Child(combo, "Box");
  UIComboBox& comboBox = box.Add<UIComboBox>();
  // Builds the part that the top item and the list item share: a touchable box, and a title label
  // one depth above it.
  const auto item = [&](engine::TemplateNode& node, int depth) -> UIComboBoxItem& {
    Collider(Widget<UISprite>(node, 220, 46, depth));
    UIComboBoxItem& entry = node.Add<UIComboBoxItem>();
    entry.m_Label = &Widget<UILabel>(Child(node, "Title"), 200, 40, depth + 1);
    return entry;
  };
  engine::TemplateNode top = Child(box, "Top");
  comboBox.m_TopItem = &item(top, 16);
  template_parts::ComboBacking(comboBox);
  engine::TemplateNode items = Child(box, "Items");
  comboBox.m_ItemContainer = &items.Add<UIComboBoxItemContainer>();
  engine::TemplateNode entry = Child(items, "Item");
  item(entry, 12);
  comboBox.m_Root = popup.m_FrameRoot;
  // Depth 11 puts this collider between the background at 10 and the list item at 12. Init
  // switches it off when the combo box has no entries.
  comboBox.m_ColliderWidgetOnScreen = &Widget<UIWidget>(Child(box, "Catcher"), 10, 10, 11);
  popup.m_ComboBox = &comboBox;
  engine::TemplateNode list = Child(frame, "List", {0, -20, 0});
  ListParts parts = List(list, 860, 520, 860, 170, false, 1, 3);
  UIPopupArenaBattleHistoryContent& row = parts.row.Add<UIPopupArenaBattleHistoryContent>();
  // The row's box takes the touches that drag the list.
  Collider(Widget<UISprite>(parts.row, 850, 160, 3));
  row.m_Left = &UserSide(parts.row, "Left", -220);
  row.m_Right = &UserSide(parts.row, "Right", 220);
  popup.m_List = &parts.list;
  popup.m_EmptyLabel = &Label(frame, "Empty", {0, 0, 0}, 600, 40, 6);
  popup.m_LastUpdate = &Label(frame, "LastUpdate", {200, 300, 0}, 400, 30, 6);
  ClickButton(frame, "Btn_Refresh", {380, 300, 0}, 60, 60, 6, popup, "OnRefreshClicked");
  ClickButton(frame, "Btn_Close", {430, 330, 0}, 60, 60, 6, popup, "OnCloseClicked");
}

}  // namespace

void RegisterPOPUP_ArenaBattleHistoryTemplate() {
  // The path uses the same kPopupName that OpenPopup asks for, so this registration has to run
  // before the popup is first opened.
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_ArenaBattleHistory::kPopupName), BuildHistory);
}
