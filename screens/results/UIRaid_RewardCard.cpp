/*
 * Runs one raid reward card from face down to opened. Init resets it, OnCardSelect reports a click
 * to the owner through a callback, and OnRewardSelected shows who took the card. Setup then stores
 * the reward and starts the opening, which ends in OnOpenAnimFinished and a call to the parent's
 * DoRewardExp. The level-up effect and the exp amount act only on the account player's own card,
 * and UnInit returns what was borrowed.
 */
#include "screens/results/UIRaid_RewardCard.h"

#include <utility>
#include <vector>

#include "base/GlobalData.h"
#include "battle/engine/BattleData.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/core/WQX_Bytes.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/results/ResultAnimation.h"
#include "screens/results/UI_BattleResult_Raid.h"
#include "ui/PrefabManager.h"
#include "ui/UIGameBuffTip.h"

namespace {

// Both lists are handed to the buff tip by address, so they live at file scope rather than inside
// the method.
const std::vector<eGameBuffType> kPrisonExpBuffs = {eGameBuffType::RaidRewardExpUp,
                                                    eGameBuffType::RaidPrisionBossRewardExpUp,
                                                    eGameBuffType::CardExpUp};
const std::vector<eGameBuffType> kRaidExpBuffs = {eGameBuffType::RaidRewardExpUp,
                                                  eGameBuffType::CardExpUp};

bool IsPrisonBoss(eRAID_CONTENT_TYPE type) {
  return type == eRAID_CONTENT_TYPE::PrisonBoss || type == eRAID_CONTENT_TYPE::PrisonBoss2 ||
         type == eRAID_CONTENT_TYPE::PrisonBoss3;
}

// Fades the widget to the alpha over the duration, after the delay; then the callback once.
void Fade(UIWidget& widget, float duration, float alpha, float delay = 0,
          std::function<void()> finished = nullptr) {
  TweenAlpha& fade = TweenAlpha::Begin(widget.gameObject(), duration, alpha);
  if (delay > 0) {
    // The tween already exists when the delay is set, so it is put back to its beginning to wait
    // from there.
    fade.delay = delay;
    fade.ResetToBeginning();
  }
  if (finished) EventDelegate::Add(fade.onFinished, std::move(finished), true);
}

}  // namespace

void UIRaid_RewardCard::Init(int position, bool forcedSelectDisable) {
  mForcedSelectDisable = forcedSelectDisable;
  // The faces of an earlier use are dropped first, so a face whose asset or loader is absent this
  // time does not keep the old picture.
  ClearImages();
  if (m_BackIMGAsset && m_BackIMGLoader) {
    mBackTexture = WQX_Bytes::ImageLoad(*m_BackIMGAsset, false);
    if (mBackTexture) m_BackIMGLoader->SetupByTexture(mBackTexture.get());
  }
  if (m_FrontIMGAsset && m_FrontIMGLoader) {
    mFrontTexture = WQX_Bytes::ImageLoad(*m_FrontIMGAsset, false);
    if (mFrontTexture) m_FrontIMGLoader->SetupByTexture(mFrontTexture.get());
  }
  mIsBonusCard = false;
  m_RewardRoot->set_alpha(0);
  m_SelectLight->set_alpha(0);
  m_SelectMark->set_alpha(1);
  m_PlayerInfo->set_alpha(0);
  m_Back->set_alpha(1);
  m_Front->set_alpha(0.01f);
  m_LeaderBonus->set_alpha(0);
  m_RewardExpIcon->set_alpha(0);
  // -1 stands for no player yet. Setup compares this index with the reward's player to see whether
  // the player still has to be filled in.
  mPlayerIndex = -1;
  mPosition = position;
  mPlayerName.clear();
  m_playerName->set_text("");
  m_playerFriendName->set_text("");
  mSelectEnabled = false;
  // A small card still held is reused. If the pool gives none now, OnRewardSelected tries again.
  if (!mPlayerCardInfo) TakePlayerCard();
  m_RewardExpAmountText->set_text("");
  mHasRewardExp = false;
  mIsOpenFinished = false;
  mIsMine = false;
  mRewardData.reset();
  mResultParent = nullptr;
  m_UIRewardItem->Init(nullptr);
}

void UIRaid_RewardCard::TakePlayerCard() {
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_CardSmall* card = prefabs != nullptr
                           ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", m_PlayerCardSlot.get())
                           : nullptr;
  if (card == nullptr) return;
  card->AddWidgetsDepth(20, 0);
  card->ClickEnable(false, nullptr);
  mPlayerCardInfo = card;
}

void UIRaid_RewardCard::ClearImages() {
  // The loaders work on raw pointers to these textures, so they let go before the textures are
  // destroyed.
  if (m_BackIMGLoader) m_BackIMGLoader->UnSet();
  if (m_FrontIMGLoader) m_FrontIMGLoader->UnSet();
  mBackTexture.reset();
  mFrontTexture.reset();
}

void UIRaid_RewardCard::UnInit() {
  // The decoded faces go with the widgets, so that a pooled card does not pile up textures.
  ClearImages();
  HomeEffectPort::Get().DestroyEffect(CARD_LEVEUP_EFFECT_ID);
  mIsBonusCard = false;
  m_UIRewardItem->UnInit();
  ReleasePlayerCard();
  mResultParent = nullptr;
}

// Besides returning the small card, this blanks both name labels, since they belong to the same
// player display.
void UIRaid_RewardCard::ReleasePlayerCard() {
  if (UI_CardSmall* card = mPlayerCardInfo.get()) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(card);
  }
  mPlayerCardInfo = nullptr;
  m_playerName->set_text("");
  m_playerName->set_alpha(0);
  m_playerFriendName->set_text("");
  m_playerFriendName->set_alpha(0);
  mIsMine = false;
}

void UIRaid_RewardCard::SetSelectEnabled(bool enabled) {
  mSelectEnabled = enabled;
  m_SelectMark->set_alpha(enabled ? 1.0f : 0.0f);
}

void UIRaid_RewardCard::AppearRewardCardAnim(float delay, std::function<void()> finished) {
  Fade(*m_RewardRoot, 0.2f, 1.0f, delay, std::move(finished));
}

// A click passes only while selection is enabled and not forced off. A bonus card reports through
// its own callback and ignores the room's auto-select option, which blocks clicks on ordinary
// cards. The light goes on at once, without waiting for OnRewardSelected.
void UIRaid_RewardCard::OnCardSelect() {
  if (!mSelectEnabled || mForcedSelectDisable) return;
  if (mIsBonusCard) {
    if (m_OnBonusSelectCard) m_OnBonusSelectCard(mPosition);
  } else {
    const std::optional<P_RaidRoomEnterData>& room = BattleData::Instance().RaidRoomData;
    if (room && room->HasOption(eRAID_ROOM_OPTION_FLAG::RewardAutoSelect)) return;
    if (m_OnSelectCard) m_OnSelectCard(mPosition);
  }
  m_SelectLight->set_alpha(1);
}

// The mine flag picks one of two name labels: the own name goes to m_playerName, another player's
// to m_playerFriendName, and the other label is made transparent. Selection is closed here, so
// later clicks on this card are ignored.
void UIRaid_RewardCard::OnRewardSelected(std::int64_t playerIdx, const CS_CardBaseData& card,
                                         const std::string& nickname, bool mine) {
  mIsMine = mine;
  mPlayerIndex = playerIdx;
  m_playerName->set_alpha(mine ? 1.0f : 0.0f);
  m_playerFriendName->set_alpha(mine ? 0.0f : 1.0f);
  mPlayerName = nickname;
  mCardIDN = card.card_idn;
  (mine ? m_playerName : m_playerFriendName)->set_text(nickname);
  if (!mPlayerCardInfo) TakePlayerCard();
  if (UI_CardSmall* small = mPlayerCardInfo.get()) {
    small->SetShow(true);
    small->Setup(card, false);
  }
  mSelectEnabled = false;
  m_SelectMark->set_alpha(0);
  m_SelectLight->set_alpha(1);
  Fade(*m_PlayerInfo, 0.5f, 1.0f);
  Fade(*m_SelectMark, 0.5f, 0.0f);
}

// True only for a stored reward that has the flag and a count below 1: flag with count 0 gives
// true, flag with count 1 gives false. Before Setup there is no reward and the answer is false.
bool UIRaid_RewardCard::IsProtectedAway() const {
  return mRewardData &&
         HasAnyFlag(mRewardData->reward_apply_flags, eRewardApplyFlags::HasAddictionProtect) &&
         mRewardData->reward_count < 1;
}

void UIRaid_RewardCard::Setup(UI_BattleResult_Raid* parent, const CS_RaidRewardData& reward) {
  mResultParent = parent;
  // If OnRewardSelected has already run for this player, the display is left as it is. Otherwise
  // it is filled from the battle data, which takes both the player's card entry and the room's
  // player; if either is missing, the card opens without a player.
  if (mPlayerIndex != reward.player_idx) {
    BattleData& battle = BattleData::Instance();
    const CS_RaidPlayerCardData* card = nullptr;
    for (const CS_RaidPlayerCardData& entry : battle.RaidPlayerCardList) {
      if (entry.player_idx == reward.player_idx) {
        card = &entry;
        break;
      }
    }
    const CS_RaidPlayer* player =
        battle.RaidRoomData ? battle.RaidRoomData->GetPlayer(reward.player_idx) : nullptr;
    if (card != nullptr && player != nullptr) {
      OnRewardSelected(reward.player_idx, *card, player->user_nickname,
                       reward.player_idx == PlayerData::Instance().AccountPlayerIdx());
    }
  }
  m_SelectMark->set_alpha(0);
  // Stored before the calls below because the item and the text get a pointer to this kept copy,
  // and IsProtectedAway reads it.
  mRewardData = reward;
  m_UIRewardItem->Init(&*mRewardData);
  m_RewardName->set_text(GlobalData::GetRewardText(&*mRewardData, false));
  if (IsProtectedAway()) {
    m_SelectLight->set_alpha(0);
    mForcedSelectDisable = true;
  } else {
    m_SelectLight->set_alpha(1);
  }
  // Set before PlayAnim, which can reach OnOpenAnimFinished within the same call, where this flag
  // is read.
  mHasRewardExp = reward.has_reward_exp;
  PlayAnim();
}

void UIRaid_RewardCard::PlayAnim() {
  // A reward withheld by protection has no opening clip; the card counts as opened at once, so the
  // parent is still told.
  if (IsProtectedAway()) {
    OnOpenAnimFinished();
    return;
  }
  // The callback holds a Ref instead of a bare this pointer and checks it, so a card that is gone
  // by the end of the clip is skipped.
  result_animation::PlayOrFinish(m_Animation.get(), [self = engine::Ref<UIRaid_RewardCard>(*this)] {
    if (UIRaid_RewardCard* card = self.get()) card->OnOpenAnimFinished();
  });
}

void UIRaid_RewardCard::OnOpenAnimFinished() {
  mIsOpenFinished = true;
  UI_BattleResult_Raid* parent = mResultParent.get();
  if (mHasRewardExp) {
    m_RewardExpIcon->set_alpha(1);
    // The buff tip is attached only to the own card, with the buff list that fits the raid type.
    if (parent != nullptr && mIsMine) {
      const auto& buffs = IsPrisonBoss(parent->RaidContentType) ? kPrisonExpBuffs : kRaidExpBuffs;
      UIGameBuffTip::CheckGameBuffTip(m_RewardExpIcon.get(), 0, true, &buffs);
    }
  } else {
    m_RewardExpIcon->set_alpha(0);
  }
  // Called with or without reward exp, so the parent hears of each card that finishes opening.
  if (parent != nullptr) parent->DoRewardExp();
}

// The level comes from PlayerCardData, so the new level must be stored there before this call, or
// the small card shows the old one. Nothing happens for another player's card, an unowned card or
// a missing small card.
void UIRaid_RewardCard::PlayLevelUpEffect() {
  if (mPlayerIndex != PlayerData::Instance().AccountPlayerIdx()) return;
  const CS_CardData* owned = PlayerCardData::Instance().GetCard(mCardIDN);
  UI_CardSmall* small = mPlayerCardInfo.get();
  if (owned == nullptr || small == nullptr) return;
  small->UpdateLevel(owned->level);
  UI_BattleResult_Raid* parent = mResultParent.get();
  // The effect takes its render queue from the parent's effect panel when there is one, else a
  // fixed value.
  const int queue = parent != nullptr && parent->m_UIEffectPanel
                        ? parent->m_UIEffectPanel->BeginRenderQueue()
                        : 3000;
  HomeEffectPort& effects = HomeEffectPort::Get();
  effects.LoadEffectImmediate(CARD_LEVEUP_EFFECT_ID, queue);
  effects.PlayEffectEmitterStaticName(CARD_LEVEUP_EFFECT_ID, "Act", "Act", 0.3f, false,
                                      m_PlayerCardSlot.get(), false,
                                      engine::Vector3(0.0f, 0.07f, 0.0f));
}

void UIRaid_RewardCard::SetRewardExpAmount(int exp) {
  if (mPlayerIndex != PlayerData::Instance().AccountPlayerIdx() || !mHasRewardExp) return;
  std::string amount;
  // 120 gives "+120"; zero or less gives an empty text, which also clears an amount shown earlier.
  if (exp >= 1) {
    amount.push_back('+');
    amount += std::to_string(exp);
  }
  m_RewardExpAmountText->set_text(amount);
}
