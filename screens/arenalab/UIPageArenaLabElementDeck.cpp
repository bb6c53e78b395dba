#include "screens/arenalab/UIPageArenaLabElementDeck.h"

#include "base/TolvTime.h"
#include "data/ArenaLabRecordRules.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerNetwork.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "screens/arenalab/POPUP_ArenaLabBattleHistory.h"
#include "screens/arenalab/POPUP_ArenaLabPlayNote.h"
#include "screens/arenalab/UIPageArenaLabCard.h"
#include "screens/pvp/PvpShell.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using pvp_shell::Lock;
using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Toast;
using pvp_shell::Unlock;

// CheckValidCards' codes for a deck group the season cannot hold.
constexpr int kGroupOutsideDual = -1000;
constexpr int kGroupOutsideSingle = -1001;

}  // namespace

void UIPageArenaLabElementDeck::Init(PAGE_ArenaLab& page, bool is_modify, bool is_dualdeck) {
  UIPageArenaLabElement::Init(page);
  mIsModify = is_modify;
  mIsDual = is_dualdeck;
  // A single-deck season's second row is neither shown nor tappable.
  if (UIWidget* second = m_Group2Root.get()) {
    second->set_alpha(is_dualdeck ? 1.0f : 0.0f);
    second->gameObject().SetActive(is_dualdeck);
  }
  uint8_t position = 1;
  for (auto& slot : m_Group1) {
    if (slot) slot->Init(page, position, is_modify);
    ++position;
  }
  position = 1;
  for (auto& slot : m_Group2) {
    if (slot) slot->Init(page, position, is_modify);
    ++position;
  }
  PlayerArenaData& arena = PlayerArenaData::Instance();
  if (engine::GameObject* save = m_DeckSaveBtn.get()) {
    save->SetActive(arena.CheckArenaLabStep() != PlayerArenaData::eArenaLabStep::InBattle);
  }
  if (engine::GameObject* change = m_DeckChangeBtn.get()) change->SetActive(is_dualdeck);
  const auto& season = arena.ArenaLab_season_data();
  const bool noPlayNote = season && HasAnyFlag(season->flags, eArenaLabSeasonFlag::NotUsePlayNote);
  const auto show = [](const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
  };
  show(m_ThemeIconRoot, !noPlayNote);
  show(m_PlayNoteButtonRoot, !noPlayNote);
  show(m_ThemeButtonRoot, noPlayNote);
  show(m_BattleHistoryButtonRoot, season && season->enable_battle_history);
  Refresh();
}

void UIPageArenaLabElementDeck::UnInit() {
  for (auto* group : {&m_Group1, &m_Group2}) {
    for (auto& slot : *group) {
      if (slot) slot->UnInit();
    }
  }
  UIPageArenaLabElement::UnInit();
}

void UIPageArenaLabElementDeck::Refresh() {
  mCardList.clear();
  const auto* cards = PlayerArenaData::Instance().GetArenaLabPlayCards();
  if (cards != nullptr && *cards) mCardList = **cards;
  const auto fill = [&](std::vector<engine::Ref<UIPageArenaLabCard>>& slots, uint8_t group) {
    for (auto& slot : slots) {
      if (!slot) continue;
      const CS_ArenaLabPlayCardData* shown = nullptr;
      for (const CS_ArenaLabPlayCardData& card : mCardList) {
        if (card.deck_group_idx == group && card.deck_idx == slot->DeckIDX) shown = &card;
      }
      slot->Setup(shown, group);
    }
  };
  fill(m_Group1, 1);
  if (mIsDual) fill(m_Group2, 2);
}

UIPageArenaLabCard* UIPageArenaLabElementDeck::GetCard(int position) const {
  return position >= 0 && position < static_cast<int>(m_Group1.size()) ? m_Group1[static_cast<size_t>(position)].get()
                                                                       : nullptr;
}

void UIPageArenaLabElementDeck::OnClickedSaveDeck() {
  Sound("UI_Button_A");
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto* cards = arena.GetArenaLabPlayCards();
  const auto& season = arena.ArenaLab_season_data();
  if (!season || cards == nullptr || !*cards || (*cards)->empty()) {
    Toast("PAGE_ArenaLab_DeckIsEmpty");
    return;
  }
  const int code = CheckValidCards(*season, &**cards);
  if (code != 0) {
    Toast("PAGE_ArenaLab_CardEquipOfferInvalid", code);
    if (code == kGroupOutsideDual || code == kGroupOutsideSingle) {
      arena.ClearArenaLabPlayCards();
      Refresh();
    }
    return;
  }
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (now < mEnableDeckSaveTime) {
    Toast("PAGE_ArenaLab_DeckSaveTimeoutAlarm");
    return;
  }
  mEnableDeckSaveTime = now.AddSeconds(season->deck_save_timeout);
  const auto& play = arena.ArenaLab_play_data();
  const auto& round = arena.ArenaLab_round_data();
  C2G_ArenaLabDeckSave request;
  request.season_idx = season->season_idx;
  request.round_idx = round ? round->round_idx : 0;
  request.mode_point = play ? play->mode_point : 0;
  request.selected_card_list = **cards;
  Lock();
  if (!PlayerNetwork::Send<C2G_ArenaLabDeckSave, G2C_ArenaLabDeckSaveAck>(request, [](const G2C_ArenaLabDeckSaveAck& ack) {
        Unlock();
        if (ack.result != eArenaLabResultType::Success) {
          PlayerArenaData::ArenaLabResultMessage(ack.result);
          return;
        }
        Toast("PAGE_ArenaLab_WarringMessageOnSetDeck");
      })) {
    Unlock();
  }
}

void UIPageArenaLabElementDeck::OnClickedVoteBanCard() {
  Sound("UI_Button_A");
  PlayerArenaData::Instance().OpenPopupVoteBanCard();
}

void UIPageArenaLabElementDeck::OnClickedTheme() {
  Sound("UI_ToolTip");
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  const SkillInfo* theme = nullptr;
  if (season && season->theme_skill_list && !season->theme_skill_list->empty()) {
    theme = SkillInfoManager::Instance().GetInfoByIntKey(season->theme_skill_list->front());
  }
  const std::string text = theme != nullptr ? Text("PAGE_ArenaLab_EnterThemeDescriptionPrefix", Text(theme->NameKey),
                                                   theme->GetDescription(true, nullptr))
                                            : Text("PAGE_ArenaLab_ThemeEmpty");
  auto tooltip = std::make_unique<TooltipDynamicTextProperty>();
  UIWidget* anchor = m_ThemeButtonRoot ? m_ThemeButtonRoot->GetComponent<UIWidget>() : nullptr;
  tooltip->Setup(anchor, {text});
  tooltip->SetCharacterSpacing(0, 17);
  tooltip->SetFontSizes({28});
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Open(std::move(tooltip));
}

void UIPageArenaLabElementDeck::OnBattleHistoryClick() {
  Sound("UI_Button_A");
  engine::Ref<PAGE_ArenaLab> page = mPageArenaLab;
  POPUP_ArenaLabBattleHistory::OpenPopup([page](int button, const ValueArray&) {
    if (page && button == 1) page->Refresh();
  });
}

void UIPageArenaLabElementDeck::OnDeckGroupIDXChangeClick() {
  Sound("UI_Button_A");
  if (!mPageArenaLab) return;
  const uint8_t next = mPageArenaLab->CurrentDeckGroupIDX() + 1;
  mPageArenaLab->set_CurrentDeckGroupIDX(next > 2 ? 1 : next);
}

void UIPageArenaLabElementDeck::OnPlayNoteClick() {
  Sound("UI_Button_A");
  POPUP_ArenaLabPlayNote::Open(nullptr);
}
