#pragma once
// PAGE_CardEnchant: raises the enchant grade of one owned card (the target) by feeding it card
// pieces. Pieces of up to one card per slot sit in the material slots; the page previews the grade,
// the abilities and the gold cost, and the enchant button spends the gold and sends
// C2G_CardEnchantAdvance. The answer's handler has already updated the model when the page hears of
// it: the page drains each filled slot into the card and, when the grade rose, shows the card make
// popup; it leaves by the menu's back step once the card reached the maximum grade.
//
// Loaded as "PAGE_CardEnchant" with the target (its CardInfo row, or its card idn as a number); a
// shortcut's text goes through ConvertShortcutParams.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_CardPieceShortData.h"
#include "screens/growth/CardPieceOrder.h"
#include "screens/growth/UICardEnchantInfo.h"
#include "screens/growth/UICardEnchantMaterialSlot.h"
#include "ui/PageBase.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardMiddle.h"

class CardEnchantHost;
struct G2C_CardEnchantAdvanceAck;

class PAGE_CardEnchant : public PageBase {
  ENGINE_COMPONENT(PAGE_CardEnchant, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_CardEnchant";
  static constexpr const char* EFFECT_ENCHANT_MATERIAL_EXTRACT = "UI_CardEnchantDrain";
  static constexpr std::array<int32_t, 3> CARD_PIECE_PICK = {1, 10, 100};
  using CardPiecePairDataInfoWithMulti = ::CardPiecePairDataInfoWithMulti;
  using eCardEnchantOrderBy = ::eCardEnchantOrderBy;

  // Kept for the whole run, never saved.
  struct CPageCardEnchantMemory {
    eCardEnchantOrderBy CardPieceListOrderby = eCardEnchantOrderBy::EnchantBonus;
    bool IsDescending = true;
    int32_t LastCardPiecePick = 0;
  };
  static CPageCardEnchantMemory& PageCardEnchantMemory();

  std::vector<engine::Ref<UICardEnchantMaterialSlot>> m_MaterialSlotList;
  engine::Ref<engine::GameObject> m_TargetCardParent;
  engine::Ref<UICardEnchantInfo> m_EnchantInfo;
  std::vector<engine::Ref<UICardEnchantCardPiecePickRadioButton>> m_PickRadioList;
  engine::Ref<UIDraggablePanel2> m_Scrollview;
  engine::Ref<engine::GameObject> m_RowCardPieceParent;
  engine::Ref<UISpriteMulti> m_OrderIcon;
  engine::Ref<UIComboBox> m_ComboBox;
  ENGINE_REFS(m_TargetCardParent, m_EnchantInfo, m_Scrollview, m_RowCardPieceParent, m_OrderIcon)
  ENGINE_OPTIONAL_REFS(m_MaterialSlotList, m_PickRadioList, m_ComboBox, mUITargetCard,
                       mRowTemplatePiece)
  ENGINE_METHODS(OnCardEnchantClicked, OnInitExtractionClicked, OnTooltipBtnClick,
                 OnCardPieceListOrderClicked)

  bool AutoEnableCollectionNotification() override { return false; }
  engine::Task PostInit() override;
  void UnInit() override;
  void Refresh() override;
  void Begin() override;
  ValueArray ConvertShortcutParams(std::string_view parameter) override;
  void OnReActive(std::string_view popupName, bool interaction) override;

  // ---- what the tutorial script and the widgets call
  // Sets the count of one piece in the slots; below 1 removes it; slot -1 is the first empty slot
  // once the piece's own slot was cleared.
  void PushSlot(int32_t cardpiece_idn, int32_t update_count, int slot_idx);
  void RunCardEnchant();
  engine::GameObject* GetCardPieceItem(int index);
  const CardInfo* TargetCardInfo() const { return mTargetCardInfo; }
  void OnCardPieceClicked(int32_t cardpiece_idn, bool is_add);
  void OnRadioButtonClicked(UICardEnchantCardPiecePickRadioButton& button);
  void OnChangeOrderByCombo(int key_idx, bool is_force);

  void OnCardEnchantClicked();
  void OnInitExtractionClicked();
  void OnTooltipBtnClick();
  void OnCardPieceListOrderClicked();

  // ---- read access
  const std::vector<CS_CardPieceShortData>& EnchantCardPieceDataList() const {
    return mEnchantCardPieceDataList;
  }
  const std::vector<CardPiecePairDataInfoWithMulti>& CardPiecePairList() const {
    return mCardPiecePairList;
  }
  // The count of the piece in the slots, 0 when none.
  int32_t GetExtractionCount(int32_t cardpiece_idn) const;
  int32_t GetEnchantPrice() const;
  int32_t CurrentPick() const;
  eCardEnchantOrderBy CurrentOrderBy() const { return mCurrentCardListOrderBy; }
  bool IsDescending() const { return mIsDescending; }
  // The preview of the slotted pieces (valid after a refresh).
  const CS_CardData& PreviewCard() const { return mPreviewCard; }

 private:
  void LeftInit();
  void RightInit();
  void LeftRefresh();
  void RefreshCardInfo();
  void RightRefresh(bool rebuild);
  void SortList();
  void SetupRows(UIDraggablePanel2::Rows rows);
  void OnCheckCallback(int btn_id);
  void OnEnchantAnswer(const G2C_CardEnchantAdvanceAck& ack);
  engine::Task PlayEnchantAnimation();
  void OnPOPUP_CardMakeClosed();
  const CS_CardData* TargetCard() const;

  const CardInfo* mTargetCardInfo = nullptr;
  engine::Ref<UI_CardMiddle> mUITargetCard;
  engine::Ref<UI_CardPiece> mRowTemplatePiece;
  std::vector<CS_CardPieceShortData> mEnchantCardPieceDataList;
  std::vector<CS_CardPieceShortData> mEnchantCardPieceSendData;
  int32_t prevEnchant = 0;
  engine::Ref<UICardEnchantCardPiecePickRadioButton> mCurrentCardPiecePickRadioButton;
  eCardEnchantOrderBy mCurrentCardListOrderBy = eCardEnchantOrderBy::EnchantBonus;
  bool mIsDescending = true;
  std::vector<CardPiecePairDataInfoWithMulti> mCardPiecePairList;
  CS_CardData mCurrentCard;
  CS_CardData mPreviewCard;
  std::shared_ptr<CardEnchantHost> mTutorialHost;
};

void RegisterPAGE_CardEnchantTemplate();
