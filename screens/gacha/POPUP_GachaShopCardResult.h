/*
 * Declares the draw result popup and the record that carries a draw into it. The record is filled
 * once by OpenPopup and read through Prop() from then on; the one thing written back is the
 * pressed button. The popup's own fields hold what Init derived from the record, chiefly the
 * effect ids, which Begin, Close and UnInit must find unchanged.
 */
#pragma once
// POPUP_GachaShopCardResult: what a card draw brought. One product: the large card over a full
// effect (a new card big, a card that became pieces small with its piece count). Two or more: a
// grid of sealed card slots that fly in and open one by one on a tap or all together. Around the
// reveal: the gained mileage, the bonus rewards once everything is open, and Continue (another
// draw, with its discount) or Close. The popup sends nothing and changes nothing: it shows the draw
// answer; its opener repeats the draw on button 1.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_GachaShopGoods.h"
#include "screens/gacha/GachaResultPopupBase.h"
#include "screens/gacha/UIGachaShopCardReward.h"
#include "ui/PopupProperty.h"
#include "ui/UI_CardLarge.h"

class UIBase;

// Holds copies of the draw's data, so it stays valid after the server answer it came from is gone.
class GachaShopCardResultProperty : public PopupProperty {
 public:
  // Empty when the popup was opened with null goods.
  std::optional<CS_GachaShopGoods> m_GachaGoods;
  std::vector<CS_GachaProductReward> m_GachaProductList;
  // Tells which cards turned into pieces, and is handed on when the bonus rewards are shown.
  std::optional<CS_RewardApplyData> m_RewardApplyData;
  std::optional<std::vector<CS_RewardData>> m_BonusShowList;
  float m_ContinueDiscount = 0.0f;
  // True leaves out the pack opening, both its loading and its playing; OpenPopup sets it to
  // false.
  bool m_RewardOnly = false;
  // DisableContinue removes the Continue button and its discount; UseBackEffectNew loads a second
  // effect for the back of good cards.
  eGachaShopFlag m_GachaFlags = eGachaShopFlag::None;
};

// The reveal runs in tasks and the view is switched through widget alphas, two of which also serve
// as state for the back key.
class POPUP_GachaShopCardResult : public GachaResultPopupBase {
  ENGINE_COMPONENT(POPUP_GachaShopCardResult, GachaResultPopupBase)

 public:
  // Names both the record and the template path, so the two always agree.
  static constexpr const char* kPopupName = "POPUP_GachaShopCardResult";
  static constexpr const char* PACKAGE_CARD_PACK_OPEN = "UI_CardPackOpen";
  static constexpr const char* PACKAGE_CARD_GOOD_EFFET_ID = "UI_GoodCard";
  static constexpr const char* PACKAGE_CARD_GOOD_BACK_EFFET_ID = "UI_GoodCardBack";
  // A base id: a non-zero special effect value is appended to it as a number.
  static constexpr const char* SINGLE_CARD_EFFECT_ID = "UI_CardMake";
  static constexpr const char* SINGLE_CARD_TO_PIECE_EFFECT_ID = "UI_CardMakePiece";
  static constexpr const char* TURN_CARD_EFFECT_ID = "UI_CardTurnOver";
  enum class eSound : int { UI_CardTurnOver = 0 };

  engine::Ref<UIPanel> m_FrontEffectPanel;
  engine::Ref<UIWidget> m_SingleGacha;
  engine::Ref<engine::GameObject> m_BigCardParent;
  engine::Ref<UIWidget> m_BigCardMileageFrame;
  engine::Ref<UILabel> m_BigCardMileageText;
  engine::Ref<engine::GameObject> m_SmallCardParent;
  engine::Ref<UIWidget> m_SmallCardMileageFrame;
  engine::Ref<UILabel> m_SmallCardMileageText;
  engine::Ref<LocalizeText> m_SubTitleText;
  engine::Ref<UIWidget> m_PackageGacha;
  engine::Ref<UIGrid> m_PackageGrid;
  // Holds the open-all and finish buttons; zero alpha means that the reveal is still running.
  engine::Ref<UIPanel> m_ButtonsPanel;
  engine::Ref<UIWidget> m_PackageAllOpenButton;
  engine::Ref<UIWidget> m_FinishButtons;
  engine::Ref<UIGrid> m_FinishButtonGrid;
  engine::Ref<engine::GameObject> m_FinishContinueBtn;
  // The template fills these refs. The two optional ones below are set while a draw is shown, the
  // card in the single view and the slots in the grid.
  ENGINE_REFS(m_FrontEffectPanel, m_SingleGacha, m_BigCardParent, m_BigCardMileageFrame,
              m_BigCardMileageText, m_SmallCardParent, m_SmallCardMileageFrame,
              m_SmallCardMileageText, m_SubTitleText, m_PackageGacha, m_PackageGrid, m_ButtonsPanel,
              m_PackageAllOpenButton, m_FinishButtons, m_FinishButtonGrid, m_FinishContinueBtn)
  ENGINE_OPTIONAL_REFS(mCardLarge, mCardRewardList)
  ENGINE_METHODS(OnContinueClicked, OnPopupCloseClicked, OnAllOpenClicked)

  static void OpenPopup(const CS_GachaShopGoods* goods,
                        const std::vector<CS_GachaProductReward>& products,
                        const std::optional<CS_RewardApplyData>& apply,
                        const std::optional<std::vector<CS_RewardData>>& bonus, float discount,
                        eGachaShopFlag flags, delegatePopupCallback callback);

  bool AutoEnableCompleteNotification() override { return false; }
  // Close switches this notification on itself, so the automatic way stays off.
  bool AutoEnableCollectionNotificaiton() override { return false; }
  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  // Names PopupBase directly, so a PostInit of the class in between would not run.
  void PostInit() override { PopupBase::PostInit(); }
  void UnInit() override;
  void Close() override;
  void Begin() override;
  void HandleBackKeyClicked() override;
  // Called when a slot may have been opened; it reads the state of all slots.
  void UpdateSeal() override;
  // Has its value once SetupPackage is done; a single card never sets it.
  const std::string& BackEffectID() const override { return mBackEffectID; }

  void OnContinueClicked();
  void OnPopupCloseClicked();
  void OnAllOpenClicked();
  void OnGachaCardClicked(UIBase& widget);

  // ---- read access
  bool IsSingle() const { return mSingle; }
  bool IsSingleCardIsBig() const { return mIsSingleCardIsBig; }
  const std::string& SingleEffectID() const { return mSingleBackGroundEffectID; }
  const std::string& PackOpenEffect() const { return mPackOpenEffect; }
  const std::vector<engine::Ref<UIGachaShopCardReward>>& CardRewardList() const {
    return mCardRewardList;
  }
  // Null in the grid, and in the single view until the card is created.
  UI_CardLarge* CardLarge() const { return mCardLarge.get(); }
  bool AllOpenProcessing() const { return _all_open_item_processing; }

 private:
  // Null when there is no property or one of another type, so callers test it before use.
  const GachaShopCardResultProperty* Prop() const {
    return PropertyAs<GachaShopCardResultProperty>();
  }
  void SetupSingle(const GachaShopCardResultProperty& prop);
  void SetupPackage(const GachaShopCardResultProperty& prop);
  engine::Task PlaySingleGachaEffect();
  engine::Task AppearPackageItem();
  engine::Task AllOpenItem();
  void OnCheckCardDeckGuide(bool is_continue);

  // Chosen by SetupSingle and reused by id until UnInit destroys the effect.
  std::string mSingleBackGroundEffectID;
  engine::Ref<UI_CardLarge> mCardLarge;
  // Slots that hold a product, in draw order; unused ones are left out.
  std::vector<engine::Ref<UIGachaShopCardReward>> mCardRewardList;
  std::string mPackOpenEffect;
  // True for a new card, false for one that became pieces; picks the mileage label and frame.
  bool mIsSingleCardIsBig = false;
  bool mSingle = true;
  std::string mBackEffectID;
  // True while AllOpenItem runs, to keep a second tap from starting it again.
  bool _all_open_item_processing = false;
};

void RegisterPOPUP_GachaShopCardResultTemplate();
