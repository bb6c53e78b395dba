#pragma once
// POPUP_RewardPack: a reward box the player taps open: card packs whose cards are revealed one by
// one (each with a card-make effect and an OK), and a strip of normal rewards. The close button
// reads "open all" while any pack has unopened cards and opens them in turn; after the last it
// closes the popup.
//
// Sections: the card-make part; the popup; its record. UIPopupRewardPackCard (one pack) has its
// own header.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPlayAnimation.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardPackListData.h"
#include "ui/PopupBase.h"
#include "ui/UIRewardListItem.h"

class PopupRewardPackProperty;
class UI_CardLarge;
class UIPopupRewardPackCard;

class POPUP_RewardPack : public PopupBase {
  ENGINE_COMPONENT(POPUP_RewardPack, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_RewardPack";
  enum class eSound : int { UI_Gacha = 0, UI_RewardGet = 1, UI_OpenContents = 2 };

  // ---- the card-make part: a card's reveal with its effect and an OK ----
  struct CardMakeEffectTiny {
    engine::Ref<UIPanel> m_Root;
    engine::Ref<engine::GameObject> m_BigCardParent;
    engine::Ref<engine::GameObject> m_SmallCardParent;
    engine::Ref<UIButton> m_OkBtn;
    engine::Ref<UIPanel> m_TopPanel;  // title, card and OK
    engine::Ref<LocalizeText> m_TitleText;
    engine::Ref<LocalizeText> m_SubTitleText;
    engine::Ref<UI_CardLarge> mCardLarge;
    engine::Ref<UI_CardLarge> mCardLargeSmall;
    std::vector<std::string> mPreloadEffects;
    std::string mEffectID;
    std::function<void()> mCallback;  // once, at OK

    void VisitRefs(engine::RefVisitor& v);
    // Loads each card grade's effect and the piece effect; takes the two large cards.
    void Init(POPUP_RewardPack& popup, const std::vector<int>* grades);
    // The card or its pieces, title and effect chosen; nothing shows yet.
    void PrePlay(int cardIdn, int pieceCount);
    engine::Task Play(std::function<void()> callback);
    void OnCloseClicked();
    void UnInit();
    bool IsShowing() const { return m_Root && m_Root->alpha() > 0.0f; }
  };

  engine::Ref<engine::Transform> m_BoxImageParent;
  engine::Ref<WQYarrow_ImageLoader> m_BoxImage;
  std::vector<engine::Ref<engine::Animation>> m_BoxAnims;
  engine::Ref<UIWidget> m_BoxRoot;
  engine::Ref<engine::Animation> m_BoxGuideFingerAnim;
  engine::Ref<UISprite> m_BoxGuideFinger;
  engine::Ref<UIWidget> m_RewardRoot;
  engine::Ref<UIPlayAnimation> m_RewardOpenAnim;
  engine::Ref<UIWidget> m_TitleRoot;
  std::vector<engine::Ref<UISpriteMulti>> m_TitleFrames;
  engine::Ref<UILabel> m_TitleText;
  engine::Ref<engine::Transform> m_BoxRewardPosition;
  engine::Ref<UIGrid> m_GridCardReward;
  engine::Ref<UIPopupRewardPackCard> m_TemplateCardReward;
  engine::Ref<UIScrollView> m_RewardScroll;
  engine::Ref<UIGrid> m_GridNormalReward;
  engine::Ref<UIRewardListItem> m_TemplateNormalReward;
  engine::Ref<UIWidget> m_ButtonRoot;
  engine::Ref<LocalizeText> m_CloseButtonText;
  CardMakeEffectTiny m_CardMake;

  ENGINE_REFS(m_BoxImageParent, m_BoxImage, m_BoxRoot, m_BoxGuideFingerAnim, m_BoxGuideFinger,
              m_RewardRoot, m_RewardOpenAnim, m_TitleRoot, m_TitleFrames, m_TitleText,
              m_BoxRewardPosition, m_GridCardReward, m_TemplateCardReward, m_RewardScroll,
              m_GridNormalReward, m_TemplateNormalReward, m_ButtonRoot, m_CloseButtonText,
              m_CardMake)
  ENGINE_OPTIONAL_REFS(m_BoxAnims, mRewardCardList, mNormalRewardList)
  ENGINE_METHODS(ClickedBoxToOpen, OnClickedAllOpen, OnCardMakeOk, OnClickedBigCard,
                 OnClickedSmallCard)

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

  void ClickedBoxToOpen();
  void OnClickedAllOpen();
  void OnCardMakeOk() { m_CardMake.OnCloseClicked(); }
  void OnClickedBigCard();
  void OnClickedSmallCard();
  // A reward row more in the strip; the strip scrolls on by one cell when it overflows.
  void AddNormalCard(const CS_RewardData& reward);
  void UpdateCloseButtonText();

  bool Animating() const { return mAnimating; }
  const CS_RewardApplyData* ApplyData() const;
  const std::vector<engine::Ref<UIPopupRewardPackCard>>& RewardCards() const {
    return mRewardCardList;
  }
  const std::vector<engine::Ref<UIRewardListItem>>& NormalRewards() const {
    return mNormalRewardList;
  }

  static void OpenPopup(std::string title, const CS_RewardPackListData& packs,
                        const CS_RewardApplyData* applyData, delegatePopupCallback callback);

 private:
  engine::Task PlayRewardItemsAnim();
  engine::Task OpenAllTask();
  // A row made from the normal-reward template (the template itself for the first).
  UIRewardListItem* NewNormalRow();
  void PlayActive(UIRewardListItem& row);

  std::vector<engine::Ref<UIPopupRewardPackCard>> mRewardCardList;
  std::vector<engine::Ref<UIRewardListItem>> mNormalRewardList;
  PopupRewardPackProperty* mProp = nullptr;
  CS_RewardPackListData mPackList;
  bool mAnimating = false;
};

class PopupRewardPackProperty : public PopupProperty {
 public:
  PopupRewardPackProperty() { m_PopupName = POPUP_RewardPack::kPopupName; }

  std::string m_Title;
  CS_RewardPackListData m_RewardPackList;
  std::optional<CS_RewardApplyData> m_ApplyData;
};

// Registers "Prefabs/POPUP/POPUP_RewardPack".
void RegisterPOPUP_RewardPackTemplate();
