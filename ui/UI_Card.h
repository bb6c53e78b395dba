#pragma once
// UI_Card: the card picture every screen shows: face image, equipment set badge, a touch target,
// and the drawing hooks by which the four sizes (UI_CardLarge, UI_CardMiddle, UI_CardSmall,
// UI_CardPiece) show level, grade, enchant stars and card type.
//
//   UI_CardSmall* card = PrefabManager::Instance()->GetUI<UI_CardSmall>("UI_CardSmall", slot);
//   card->Setup(playerCard);            // a record, a table row or an IDN
//   ...
//   PrefabManager::Instance()->ReleaseUI(card);
//
// Every set-up ends in the full form, which runs, in order: Init when not yet done, the face image
// (reloaded only when its tag changes), UpdateLevel, UpdateGrade, UpdateEnchant, UpdateCardType,
// and hides the badge; the record forms show the badge again when the card's equipment forms a set.
// An IDN the card table lacks hides the card (IDN forms) or changes nothing (record and row forms).
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "base/URLData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/Enums.h"
#include "ui/UIBase.h"

class CardInfo;
struct CS_CardBaseData;
struct CS_CardBaseShortData;
struct CS_EquipmentExpandData;
class UI_EquipSet;

class UI_Card : public UIBase {
  ENGINE_COMPONENT(UI_Card, UIBase)

 public:
  // The level a card shows as "???".
  static constexpr int kHiddenLevel = INT_MAX;

  engine::Ref<WQYarrow_ImageLoader> m_CardImageLoader;
  engine::Ref<UIWidget> m_RootWidget;
  engine::Ref<engine::BoxCollider> m_Collider;
  engine::Ref<engine::GameObject> m_EquipSetParent;  // none: the card never shows a badge

  ENGINE_REFS(m_CardImageLoader, m_RootWidget, m_Collider)
  ENGINE_OPTIONAL_REFS(m_EquipSetParent, mEquipSet)
  ENGINE_METHODS(OnClick)

  int CardIDN() const { return mCardIDN; }
  // The level and grade the card was last told to show (kHiddenLevel: "???"; below 1: none).
  int ShownLevel() const { return mShownLevel; }
  int ShownGrade() const { return mShownGrade; }
  eCARD_IMAGE_TYPE ImageType() const { return mImageType; }
  UI_EquipSet* EquipSet() const;

  // ---- life cycle and state ----
  void Init() override;
  void Uninit() override;
  // Clicks off, no IDN, no face image; the badge hidden but kept.
  virtual void UnSet();
  void ClickEnable(bool enable, ClickCallback callback) override;
  void SetShow(bool show) override;
  bool IsShow() const;
  virtual void InvalidCard();
  void OnClick();

  // ---- face image ----
  void SetImg(eCARD_IMAGE_TYPE type, std::string_view imageId);
  void SetImageReverse(bool reverse);

  // ---- set-ups ----
  void Setup(int cardIdn, bool reverse = false) { Setup(cardIdn, 0, 0, 0, reverse); }
  void Setup(int cardIdn, int level, int enchant, int enchantPlus, bool reverse);
  void Setup(const CardInfo* row, int level, int enchant, int enchantPlus, bool reverse);
  void Setup(const CardInfo* row) { Setup(row, 0, 0, 0, false); }
  void Setup(const CS_CardBaseData& card, bool reverse = false);
  void Setup(const CS_CardBaseShortData& card, bool reverse = false);
  void Setup(const CS_CardBaseData& card, const CardInfo& row, bool reverse = false);
  void Setup(const CS_CardBaseShortData& card, const CardInfo& row, bool reverse = false);
  virtual void Setup(int cardIdn, std::string_view cardId, std::string_view imageId, int level,
                     int enchant, int enchantPlus, int grade, eCARD_RACE_TYPE race,
                     std::string_view cardType, bool reverse);

  // ---- equipment set badge ----
  void SetupEquipSet(const std::vector<CS_EquipmentExpandData>* equipment);
  void SetupEquipSetIDN(int setIdn);

  // ---- drawing hooks (the sizes fill them) ----
  // Whether the shown level changed.
  virtual bool UpdateLevel(int level) {
    mShownLevel = level;
    return true;
  }
  virtual void UpdateGrade(int grade) { mShownGrade = grade; }
  virtual void UpdateEnchant(int /*enchant*/, int /*enchantPlus*/) {}
  virtual void UpdateCardType(eCARD_RACE_TYPE /*race*/, std::string_view /*cardType*/) {}
  virtual void UpdateFromSecretFlags(eCardSecretValueFlag /*flags*/) {}

  static bool IsContainSecretValue(eCardSecretValueFlag flags, eCardSecretValueFlag test) {
    return (static_cast<int>(flags) & static_cast<int>(test)) != 0;
  }

 protected:
  eCARD_IMAGE_TYPE mImageType = eCARD_IMAGE_TYPE::ISIZE;
  int mShownLevel = 0;
  int mShownGrade = 0;

 private:
  ClickCallback mOnClickedCallback;
  int mCardIDN = 0;
  bool mIsInit = false;
  engine::Ref<UI_EquipSet> mEquipSet;
  bool mEquipSetReleaseIgnore = false;
};
