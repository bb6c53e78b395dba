#pragma once
// POPUP_CardMake: shows a card the player has just got or improved (a new card, a duplicate turned
// into pieces, a card summoned from pieces, a raised enchant or enchant-plus grade): the large
// card, the matching effect, the enchant stars counted up one by one, then the title panel. It
// sends nothing; the close callback gets the default button id -1.
//
//   POPUP_CardMake::OpenPopup(card_idn, POPUP_CardMake::eMakeType::Enchant, 0, prev_enchant,
//   closed, {});
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UI_CardLarge.h"

class AchievementInfo;
class CardInfo;
class PopupCardMakeProperty;

class POPUP_CardMake : public PopupBase {
  ENGINE_COMPONENT(POPUP_CardMake, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CardMake";
  static constexpr float CARD_APPEAR_TIME = 0.15f;
  enum class eMakeType : int32_t {
    NewCard = 0,
    CardToPiece = 1,
    Enchant = 2,
    PieceToCard = 3,
    EnchantPlus = 4
  };

  engine::Ref<engine::GameObject> m_BigCardParent;
  engine::Ref<engine::GameObject> m_SmallCardParent;
  engine::Ref<UIWidget> m_OkBtn;
  engine::Ref<UIWidget> m_TopPanel;
  engine::Ref<UILabel> m_TitleText;
  engine::Ref<UILabel> m_SubTitleText;
  ENGINE_REFS(m_BigCardParent, m_SmallCardParent, m_TopPanel, m_TitleText, m_SubTitleText)
  ENGINE_OPTIONAL_REFS(m_OkBtn, mCardLarge)
  ENGINE_METHODS(OnPopupCloseClicked)

  static void OpenPopup(int32_t card_idn, eMakeType type, int32_t piece,
                        delegatePopupCallback closed, ValueArray parms);
  static void OpenPopup(int32_t card_idn, eMakeType type, int32_t piece, int32_t prev_enchant,
                        delegatePopupCallback closed, ValueArray parms);
  static void OpenPopup(int32_t card_idn, eMakeType type, int32_t piece,
                        const AchievementInfo* achievement, delegatePopupCallback closed,
                        ValueArray parms);
  static void OpenPopupEnchantPlus(int32_t card_idn, delegatePopupCallback closed,
                                   ValueArray parms);

  bool AutoEnableCompleteNotification() override { return false; }
  bool AutoEnableCollectionNotificaiton() override { return false; }
  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void Begin() override;
  void Close() override;
  void UnInit() override;

  void OnPopupCloseClicked();
  // A touch on the large card: the card book detail of the card.
  void OnLargeCardClicked(UIBase& widget);

  // The record the popup was opened with.
  const PopupCardMakeProperty* Prop() const;
  // What the presentation chose and where it is.
  const std::string& EffectID() const { return mEffectID; }
  const std::string& StarEffectID() const { return mEnchantEffectStarID; }
  UI_CardLarge* CardLarge() const { return mCardLarge.get(); }
  bool Presented() const { return mPresented; }
  // The stars played, by position, in order.
  const std::vector<int>& StarsPlayed() const { return mStarsPlayed; }

 private:
  engine::Task PlayEffect();
  void PlayStar(int position);
  void Finish();

  std::string mEffectID;
  std::string mEnchantEffectStarID;
  engine::Ref<UI_CardLarge> mCardLarge;
  const CardInfo* mCardInfo = nullptr;
  bool mPresented = false;
  std::vector<int> mStarsPlayed;
  float mStarWait = 0;
};

// The property record of POPUP_CardMake.
class PopupCardMakeProperty : public PopupProperty {
 public:
  int32_t m_CardIDN = 0;
  int32_t m_CardPiece = 0;
  POPUP_CardMake::eMakeType m_MakeType = POPUP_CardMake::eMakeType::NewCard;
  int32_t m_PrevEnchant = 0;
  int32_t m_PreveEnchantPlus = 0;
  const AchievementInfo* m_AchievementInfo = nullptr;
};

void RegisterPOPUP_CardMakeTemplate();
