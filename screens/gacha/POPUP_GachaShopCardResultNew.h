/*
 * Declares the data record, the popup class and the registration function for one card draw
 * reveal. A draw travels as a GachaShopCardResultNewProperty handed to Init, and the class reads
 * it back through the typed Prop() accessor. The reveal is split over several engine::Task
 * coroutines, so its progress lives in bool members of the popup and not in locals of one
 * function. Widget references are public and listed by name in the reference macros, while the
 * character, the cards and the progress flags are private and offered through read accessors.
 */
#pragma once
// POPUP_GachaShopCardResultNew: the newer reveal of a card draw. A character chosen by the draw's
// currency waits over the background with a prompt to touch the screen; a touch starts the cast:
// the character's casting animation (for a draw with a special product first its voiced lips
// part), the cast effect and a zoom of the view. Then the card (one product) or the sealed card
// backs (several) are revealed as in POPUP_GachaShopCardResult, without mileage and back effects.
// Skip ends the cast at once. Continue reports button 1, any other close -1.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/gacha/GachaResultPopupBase.h"
#include "screens/gacha/UIGachaShopCardRewardNew.h"
#include "ui/PopupProperty.h"
#include "ui/UI_CardLarge.h"

// A forward declaration is enough here, because UIBase appears just as a reference parameter of
// OnGachaCardClicked.
class UIBase;

// Holds everything by value, so the record stays valid after the containers given to OpenPopup are
// gone. The two optional fields keep "not supplied" apart from "supplied but empty", so test them
// before reading.
class GachaShopCardResultNewProperty : public PopupProperty {
 public:
  std::vector<CS_GachaProductReward> m_GachaProductList;
  std::optional<CS_RewardApplyData> m_RewardApplyData;
  std::optional<std::vector<CS_RewardData>> m_BonusShowList;
  float m_ContinueDiscount = 0.0f;
  // A record whose currency is not filled in counts as a Gem draw, and the currency decides which
  // character appears.
  ePOINT_TYPE m_PointType = ePOINT_TYPE::Gem;
};

class POPUP_GachaShopCardResultNew : public GachaResultPopupBase {
  ENGINE_COMPONENT(POPUP_GachaShopCardResultNew, GachaResultPopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_GachaShopCardResultNew";
  // The background picture of the content pack.
  static constexpr const char* kBGDataAssetPath = "UI/Pictures/GachaCardResultBackground";
  // Model and voice ids form pairs: CardWizardWhite goes with UI_GachaGoodCard_B, and CardWizard
  // with UI_GachaGoodCard_A. Change both halves together, or one character speaks with the other's
  // voice.
  static constexpr const char* RED_GEM_SKELVA_MODEL_ID = "CardWizardWhite";
  static constexpr const char* RED_GEM_VOICE_ID = "UI_GachaGoodCard_B";
  static constexpr const char* BLUE_GEM_SKELVA_MODEL_ID = "CardWizard";
  static constexpr const char* BLUE_GEM_VOICE_ID = "UI_GachaGoodCard_A";
  static constexpr const char* SINGLE_CARD_EFFECT_ID = "UI_CardMake";
  static constexpr const char* SINGLE_CARD_TO_PIECE_EFFECT_ID = "UI_CardMakePiece";
  static constexpr const char* PACKAGE_CARD_GOOD_EFFET_ID = "UI_GoodCard";
  static constexpr const char* PACKAGE_CARD_OPEN_EFFECT_ID = "UI_CardWizardPackageOpen";
  static constexpr const char* PACKAGE_TURN_CARD_EFFECT_ID = "UI_CardTurnOver";
  static constexpr const char* CARD_WIZARD_EFFECT_ID = "UI_CardWizardGacha";
  // There is one set of animation names and not one per model, so both character models have to
  // provide "Fire", "Fire3" and "Idle-Lip".
  static constexpr const char* NORMAL_CARD_SKELVA_ANIMATION_ID = "Fire";
  static constexpr const char* SPECIAL_CARD_SKELVA_ANIMATION_ID = "Fire3";
  static constexpr const char* SPECIAL_CARD_LIPS_SKELVA_ANIMATION_ID = "Idle-Lip";
  static constexpr const char* FINGER_SPRITE_1 = "img_hand_1";
  static constexpr const char* FINGER_SPRITE_2 = "img_hand_2";
  // The lips part waits for the character's event at most the voice's length and this long.
  static constexpr float LIPS_WAIT_GRACE_SECONDS = 1.0f;

  engine::Ref<UIPanel> m_SkelvaEffectPanel;
  engine::Ref<UIPanel> m_CardEffectPanel;
  engine::Ref<UIWidget> m_SingleGacha;
  engine::Ref<engine::GameObject> m_BigCardParent;
  engine::Ref<engine::GameObject> m_SmallCardParent;
  engine::Ref<LocalizeText> m_SubTitleText;
  engine::Ref<UIWidget> m_PackageGacha;
  engine::Ref<UIGrid> m_PackageGrid;
  engine::Ref<UIWidget> m_ScreenTouchText;
  engine::Ref<UIWidget> m_PackageAllOpenButton;
  engine::Ref<UIWidget> m_PackageAllOpenedButtons;
  engine::Ref<UIWidget> m_SkipButton;
  engine::Ref<FlitterMiniContainer> m_TouchToStartTween;
  engine::Ref<UISprite> m_TouchFinger;
  engine::Ref<WQYarrow_ImageLoader> m_BGImageLoader;
  engine::Ref<engine::TextAsset> m_BGData;
  engine::Ref<UIWidget> m_BGRoot;
  engine::Ref<UIPanel> m_SkelvaPanel;
  engine::Ref<engine::GameObject> m_SkelvaModelRoot;
  // The engine::Ref members of this class are split between two lists: those the template has to
  // supply, and optional ones that may be empty, such as the character and the cards. A new Ref
  // member needs an entry in one of them. ENGINE_METHODS likewise lists handlers that take no
  // argument, so renaming a handler means changing its entry as well.
  ENGINE_REFS(m_SkelvaEffectPanel, m_CardEffectPanel, m_SingleGacha, m_BigCardParent,
              m_SmallCardParent, m_SubTitleText, m_PackageGacha, m_PackageGrid, m_ScreenTouchText,
              m_PackageAllOpenButton, m_PackageAllOpenedButtons, m_SkipButton, m_TouchToStartTween,
              m_TouchFinger, m_BGImageLoader, m_BGRoot, m_SkelvaPanel, m_SkelvaModelRoot)
  ENGINE_OPTIONAL_REFS(m_BGData, m_SkelvaAnimation, m_SkelvaRenderer, mCardLarge, mCardRewardList)
  ENGINE_METHODS(OnOpenGachaClicked, OnSkipClicked, OnAllOpenClicked, OnContinueClicked,
                 OnStartFinished, OnFingerPingPong)

  static void OpenPopup(const std::vector<CS_GachaProductReward>& products,
                        const std::optional<CS_RewardApplyData>& apply,
                        const std::optional<std::vector<CS_RewardData>>& bonus, float discount,
                        ePOINT_TYPE point_type, delegatePopupCallback callback);

  // Both notification overrides return a constant, so the answer does not depend on how far the
  // reveal has come.
  bool AutoEnableCompleteNotification() override { return false; }
  bool AutoEnableUEventProgressNotification() override { return false; }
  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override { PopupBase::PostInit(); }
  void UnInit() override;
  void Close() override;
  void Begin() override;
  void UpdateSeal() override;

  void OnOpenGachaClicked();
  void OnSkipClicked();
  void OnAllOpenClicked();
  void OnContinueClicked();
  void OnStartFinished();
  void OnFingerPingPong();
  // Unlike the button handlers above, this one receives the widget, since several cards share the
  // handler and it has to know which was pressed.
  void OnGachaCardClicked(UIBase& widget);
  void HandleSkelvaEvent();

  // ---- read access
  static bool IsSpecialCardContained(const std::vector<CS_GachaProductReward>& products);
  bool IsSingle() const { return mSingle; }
  bool CardOpened() const { return card_opened; }
  bool CastFinished() const { return mCastFinished; }
  const std::string& SkelvaModelName() const { return skelva_model_name; }
  const std::string& VoiceName() const { return voice_name; }
  const std::string& SingleEffectID() const { return mSingleBackGroundEffectID; }
  // Gives a plain pointer without ownership. It is null while no character is attached, so callers
  // test it first.
  engine::skeletal::SkeletonAnimation* SkelvaAnimation() const { return m_SkelvaAnimation.get(); }
  // Returns the live list and not a copy. Don't hold the reference or its iterators across
  // anything that may rebuild or clear the cards.
  const std::vector<engine::Ref<UIGachaShopCardRewardNew>>& CardRewardList() const {
    return mCardRewardList;
  }
  UI_CardLarge* CardLarge() const { return mCardLarge.get(); }

 private:
  // PropertyAs yields the record as this popup's own type. Check the result for null before use,
  // as the popup can exist without a matching record.
  const GachaShopCardResultNewProperty* Prop() const {
    return PropertyAs<GachaShopCardResultNewProperty>();
  }
  void SetAnimation(const char* name);
  // The reveal steps are coroutines: between two waits other handlers can run and change the
  // members, so a value read before a wait may be stale after it.
  engine::Task OpenGachaEffect();
  engine::Task AppearOneCard();
  engine::Task AppearPackageItem();
  engine::Task AllOpenItem();
  void ResetView();

  engine::Ref<engine::skeletal::SkeletonAnimation> m_SkelvaAnimation;
  engine::Ref<engine::MeshRenderer> m_SkelvaRenderer;
  uint64_t mSkelvaEventSubscription = 0;
  std::shared_ptr<engine::Texture2D> mBGTexture;  // made at Init; a template copy has none
  bool card_opened = false;
  bool all_open_item_processing = false;
  bool special_card_1_end = false;
  bool is_special_card = false;
  bool is_skip_clicked = false;
  bool finger_toggle = true;
  bool mCastFinished = false;
  // Starts as true, so until the products have been looked at the popup counts as the one-card
  // form.
  bool mSingle = true;
  std::string voice_name;
  std::string skelva_model_name;
  std::string mSingleBackGroundEffectID;
  engine::Ref<UI_CardLarge> mCardLarge;
  std::vector<engine::Ref<UIGachaShopCardRewardNew>> mCardRewardList;
};

// A free function, so the template can be registered before an instance of the popup exists.
void RegisterPOPUP_GachaShopCardResultNewTemplate();
