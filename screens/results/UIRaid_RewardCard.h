#pragma once
// UIRaid_RewardCard: one face-down card of the raid result panel. Before the reveal it shows the
// card back and, once somebody picked it, the picker's small card and nickname (own or friend
// style); at the reveal it flips to the reward it held and, for the own pick, shows the card exp
// with its buff tip and the card's level-up effect. During a leader bonus it is a bonus card. The
// panel owns one per room position (1, 2, 3, ...) and hears the clicks through the two callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_CardBaseData.h"
#include "net/messages/CS_RaidRewardData.h"
#include "ui/UIRewardListItem.h"
#include "ui/UI_CardSmall.h"

namespace engine {
class Texture2D;
}
class UI_BattleResult_Raid;

class UIRaid_RewardCard : public engine::Behaviour {
  ENGINE_COMPONENT(UIRaid_RewardCard, engine::Behaviour)

 public:
  using selectCardDelegate = std::function<void(int position)>;
  static constexpr const char* CARD_LEVEUP_EFFECT_ID = "UI_CardLevelUp";
  // The back and front pictures of the content pack that the template gives each card.
  static constexpr const char* kBackIMGAssetPath = "UI/Pictures/RaidRewardCardBack";
  static constexpr const char* kFrontIMGAssetPath = "UI/Pictures/RaidRewardCardFront";

  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<UIWidget> m_SelectMark;
  engine::Ref<UIWidget> m_PlayerInfo;
  engine::Ref<UIWidget> m_RewardRoot;
  engine::Ref<UISprite> m_SelectLight;
  engine::Ref<WQYarrow_ImageLoader> m_BackIMGLoader;
  engine::Ref<engine::TextAsset> m_BackIMGAsset;
  engine::Ref<UIWidget> m_Back;
  engine::Ref<WQYarrow_ImageLoader> m_FrontIMGLoader;
  engine::Ref<engine::TextAsset> m_FrontIMGAsset;
  engine::Ref<UIWidget> m_Front;
  engine::Ref<UILabel> m_RewardName;
  engine::Ref<engine::GameObject> m_PlayerCardSlot;
  engine::Ref<UISprite> m_RewardExpIcon;
  engine::Ref<UILabel> m_RewardExpAmountText;
  engine::Ref<UILabel> m_playerName;
  engine::Ref<UILabel> m_playerFriendName;
  engine::Ref<UISprite> m_LeaderBonus;
  engine::Ref<UIRewardListItem> m_UIRewardItem;
  ENGINE_REFS(m_SelectMark, m_PlayerInfo, m_RewardRoot, m_SelectLight, m_Back, m_Front,
              m_RewardName, m_PlayerCardSlot, m_RewardExpIcon, m_RewardExpAmountText, m_playerName,
              m_playerFriendName, m_LeaderBonus, m_UIRewardItem)
  ENGINE_OPTIONAL_REFS(m_Animation, m_BackIMGLoader, m_BackIMGAsset, m_FrontIMGLoader,
                       m_FrontIMGAsset, mPlayerCardInfo, mResultParent)
  ENGINE_METHODS(OnCardSelect)

  selectCardDelegate m_OnSelectCard;
  selectCardDelegate m_OnBonusSelectCard;
  bool mIsBonusCard = false;

  void Init(int position, bool forcedSelectDisable);
  void UnInit();
  void ReleasePlayerCard();
  void SetSelectEnabled(bool enabled);
  void AppearRewardCardAnim(float delay, std::function<void()> finished);
  void OnCardSelect();
  void OnRewardSelected(std::int64_t playerIdx, const CS_CardBaseData& card,
                        const std::string& nickname, bool mine);
  void Setup(UI_BattleResult_Raid* parent, const CS_RaidRewardData& reward);
  void PlayLevelUpEffect();
  void SetRewardExpAmount(int exp);
  void OnOpenAnimFinished();

  std::int64_t PlayerIndex() const { return mPlayerIndex; }
  int RewardPosition() const { return mPosition; }
  bool IsOpenFinished() const { return mIsOpenFinished; }
  bool SelectEnabled() const { return mSelectEnabled; }
  bool IsMine() const { return mIsMine; }
  const std::string& PlayerName() const { return mPlayerName; }
  UI_CardSmall* PlayerCard() const { return mPlayerCardInfo.get(); }
  // The decoded card faces, held while the card is in use.
  bool HoldsTextures() const { return mBackTexture != nullptr || mFrontTexture != nullptr; }

 private:
  void TakePlayerCard();
  void ClearImages();
  void PlayAnim();
  bool IsProtectedAway() const;

  engine::Ref<UI_CardSmall> mPlayerCardInfo;
  engine::Ref<UI_BattleResult_Raid> mResultParent;
  std::optional<CS_RaidRewardData> mRewardData;
  std::shared_ptr<engine::Texture2D> mBackTexture;  // shared: the component must stay copyable
  std::shared_ptr<engine::Texture2D> mFrontTexture;
  std::string mPlayerName;
  std::int64_t mPlayerIndex = -1;
  int mPosition = 0;
  int mCardIDN = 0;
  bool mIsMine = false;
  bool mSelectEnabled = false;
  bool mHasRewardExp = false;
  bool mIsOpenFinished = false;
  bool mForcedSelectDisable = false;
};
