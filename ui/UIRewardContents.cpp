#include "ui/UIRewardContents.h"

#include <algorithm>

#include "ui/PrefabManager.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_CardPiece.h"
#include "ui/UI_CardSmall.h"
#include "ui/UI_Equip.h"
#include "ui/UI_GameItem.h"
#include "ui/UI_UseItem.h"

UIRewardContents::UIRewardContents() = default;
UIRewardContents::~UIRewardContents() = default;

UI_Equip* UIRewardContents::Equip() const {
  return mUIEquip.get();
}
UI_CardSmall* UIRewardContents::CardSmall() const {
  return mUICardSmall.get();
}
UI_CardMiddle* UIRewardContents::CardMiddle() const {
  return mUICardMiddle.get();
}

bool UIRewardContents::IsIgnoreRewards(eREWARD_TYPE type) const {
  return std::find(mIgnoreRewards.begin(), mIgnoreRewards.end(), type) != mIgnoreRewards.end();
}

template <class T>
void UIRewardContents::Make(engine::Ref<T>& slot, const char* name, engine::GameObject* parent,
                            int addWidgetDepth, int forcedLabelDepth, bool disableClick) {
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr || parent == nullptr) return;
  T* widget = prefabs->template GetUI<T>(name, parent);
  if (widget == nullptr) return;
  widget->AddWidgetsDepth(addWidgetDepth, forcedLabelDepth);
  widget->SetShow(false);
  widget->TooltipEnable = true;
  widget->ClickEnable(!disableClick, nullptr);
  slot = widget;
}

void UIRewardContents::Init(engine::GameObject* parent, engine::GameObject* cardMiddleParent,
                            int addWidgetDepth, int forcedLabelDepth, bool disableClick,
                            eREWARD_TYPE onlyReward) {
  mCurrentUI = nullptr;
  IsRandomCount = false;
  mUIParent = parent;
  mCardMiddleParent = cardMiddleParent;
  auto wanted = [&](eREWARD_TYPE type) {
    return (onlyReward == eREWARD_TYPE::None || onlyReward == type) && !IsIgnoreRewards(type);
  };
  if (wanted(eREWARD_TYPE::CardIDN)) {
    if (cardMiddleParent != nullptr) {
      Make(mUICardMiddle, "UI_CardMiddle", cardMiddleParent, addWidgetDepth, forcedLabelDepth,
           disableClick);
    } else {
      Make(mUICardSmall, "UI_CardSmall", parent, addWidgetDepth, forcedLabelDepth, disableClick);
    }
  }
  if (wanted(eREWARD_TYPE::CardPieceIDN)) {
    Make(mUICardPiece, "UI_CardPiece", parent, addWidgetDepth, forcedLabelDepth, disableClick);
  }
  if (wanted(eREWARD_TYPE::EquipmentIDN))
    Make(mUIEquip, "UI_Equip", parent, addWidgetDepth, forcedLabelDepth, disableClick);
  if (wanted(eREWARD_TYPE::UseItem))
    Make(mUIUseItem, "UI_UseItem", parent, addWidgetDepth, forcedLabelDepth, disableClick);
  if (wanted(eREWARD_TYPE::GameItem)) {
    Make(mUIGameItem, "UI_GameItem", parent, addWidgetDepth, forcedLabelDepth, disableClick);
  }
}

void UIRewardContents::InitWithReward(engine::GameObject* parent,
                                      engine::GameObject* cardMiddleParent,
                                      const CS_RewardData* reward, int addWidgetDepth,
                                      int forcedLabelDepth, bool disableClick) {
  if (reward != nullptr) {
    mRewardData = *reward;
  } else {
    mRewardData.reset();
  }
  Init(parent, cardMiddleParent, addWidgetDepth, forcedLabelDepth, disableClick,
       reward != nullptr ? reward->reward_type : eREWARD_TYPE::None);
}

UIBase* UIRewardContents::Setup() {
  if (mRewardData) return Setup(*mRewardData);
  AllUIHide();
  return nullptr;
}

UIBase* UIRewardContents::Setup(const CS_RewardData& reward) {
  mRewardData = reward;
  return Setup(reward.reward_type, reward.reward_value, reward.reward_count);
}

UIBase* UIRewardContents::Setup(eREWARD_TYPE type, int value, int count) {
  if (!mRewardData) mRewardData = CS_RewardData::Make(type, value, count);
  AllUIHide();
  UIBase* shown = nullptr;
  auto counts = [&](auto* widget) {
    if (IsRandomCount) widget->CountRandom();
    if (IsIconOnly) widget->CountHide();
  };
  switch (type) {
    case eREWARD_TYPE::EquipmentIDN:
      if (UI_Equip* equip = mUIEquip.get()) {
        equip->Setup(value, count);
        counts(equip);
        shown = equip;
      }
      break;
    case eREWARD_TYPE::CardPieceIDN:
      if (UI_CardPiece* piece = mUICardPiece.get()) {
        piece->SetupCardPiece(value, count);
        counts(piece);
        shown = piece;
      }
      break;
    case eREWARD_TYPE::UseItem:
      if (UI_UseItem* use = mUIUseItem.get()) {
        use->Setup(value, count);
        counts(use);
        shown = use;
      }
      break;
    case eREWARD_TYPE::GameItem:
      if (UI_GameItem* game = mUIGameItem.get()) {
        game->Setup(value, count);
        counts(game);
        shown = game;
      }
      break;
    case eREWARD_TYPE::CardIDN: {
      UI_Card* card = mUICardSmall ? static_cast<UI_Card*>(mUICardSmall.get())
                                   : static_cast<UI_Card*>(mUICardMiddle.get());
      if (card != nullptr) {
        card->Setup(value, false);
        card->UpdateLevel(count == 1 || IsIconOnly ? 0 : count);
        card->TooltipEnable = true;
        shown = card;
      }
      break;
    }
    default:
      break;
  }
  mCurrentUI = shown;
  return shown;
}

void UIRewardContents::AllUIHide() {
  mCurrentUI = nullptr;
  if (mUICardSmall) mUICardSmall->SetShow(false);
  if (mUICardMiddle) mUICardMiddle->SetShow(false);
  if (mUICardPiece) mUICardPiece->SetShow(false);
  if (mUIEquip) mUIEquip->SetShow(false);
  if (mUIUseItem) mUIUseItem->SetShow(false);
  if (mUIGameItem) mUIGameItem->SetShow(false);
}

void UIRewardContents::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (mUICardSmall) prefabs->ReleaseUI(mUICardSmall.get());
    if (mUICardMiddle) prefabs->ReleaseUI(mUICardMiddle.get());
    if (mUICardPiece) prefabs->ReleaseUI(mUICardPiece.get());
    if (mUIEquip) prefabs->ReleaseUI(mUIEquip.get());
    if (mUIUseItem) prefabs->ReleaseUI(mUIUseItem.get());
    if (mUIGameItem) prefabs->ReleaseUI(mUIGameItem.get());
  }
  mRewardData.reset();
  mUIParent = nullptr;
  mUICardSmall = nullptr;
  mUICardMiddle = nullptr;
  mUICardPiece = nullptr;
  mUIEquip = nullptr;
  mUIUseItem = nullptr;
  mUIGameItem = nullptr;
  mCurrentUI = nullptr;
}
