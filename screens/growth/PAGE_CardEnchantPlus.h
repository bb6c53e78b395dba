#pragma once
// PAGE_CardEnchantPlus: raises a card's enchant-plus grade by one step. The step's requirement (a
// price, a material held, card-piece points) comes from the server per card grade when the page
// begins; pieces of the target's grade are picked from the held list into the selection, and the
// run button pays the price and sends C2G_CardEnchantPlus. A selection worth more than needed is
// cut by a greedy choice once the player agrees. Loaded as "PAGE_CardEnchantPlus" with the card
// idn.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/messages/CS_CardEnchantPlus.h"
#include "net/messages/CS_CardPieceShortData.h"
#include "screens/growth/UICardEnchantMaterialSlot.h"
#include "ui/PageBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"
#include "ui/UI_CardMiddle.h"

struct G2C_CardEnchantPlusAck;
class CardInfo;

// A row of both piece lists: the card, its count and the selection's handler.
class UIPageCardEnchentPlusCardPieceContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageCardEnchentPlusCardPieceContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UIWidget> m_RedBlock;
  engine::Ref<UILabel> m_BonusValue;
  engine::Ref<UISprite> m_BonusArrow;
  engine::Ref<FlitterMiniContainer> m_BonusAnim;
  ENGINE_REFS(m_CardParent, m_BonusValue)
  ENGINE_OPTIONAL_REFS(m_RedBlock, mCardPiece, m_BonusArrow, m_BonusAnim)
  ENGINE_METHODS(OnCardPieceClick)

  static constexpr const char* BONUS_ANIM = "FadeAnim";
  // The colour of a bonus of m: the first of the codes "CardEnchantPlus_" m, m - 1, ... 2 that is
  // set (a missing code reads white); none for m of 1 or less.
  static std::optional<engine::Color> BonusColor(int m);

  void Init(const CardInfo* target, std::function<void(int32_t)> click_callback);
  void UnInit();
  void Setup(int32_t card_idn, int32_t count);
  void SetupEmpty();
  void OnCardPieceClick();
  int32_t CardIDN() const { return mCardIDN; }

 private:
  void HideBonus();

  engine::Ref<UI_CardPiece> mCardPiece;
  const CardInfo* mTargetCardInfo = nullptr;
  std::function<void(int32_t)> mClickCallback;
  int32_t mCardIDN = 0;
};

class PAGE_CardEnchantPlus : public PageBase {
  ENGINE_COMPONENT(PAGE_CardEnchantPlus, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_CardEnchantPlus";
  static constexpr std::array<int32_t, 3> CARD_PIECE_PICK = {1, 10, 100};

  struct C_CardPieceShorEnchantPlustData : CS_CardPieceShortData {
    int32_t enchantplus_point = 0;
  };
  struct C_OptimizeEnchantPlusNodeData : C_CardPieceShorEnchantPlustData {
    int32_t use_count = 0;
    int32_t CurrentCount() const { return piece_count - use_count; }
  };
  struct CPageCardEnchantPlusMemory {
    int32_t LastCardPiecePick = 0;
  };
  static CPageCardEnchantPlusMemory& PageCardEnchantPlusMemory();

  // The pieces to use for exactly target_point or the least above it: the greedy choice of the
  // selection (highest points first without passing, then lowest first until passed).
  static std::vector<CS_CardPieceShortData> CalcOptimizeEnchantPlusCardpiece(
      const std::vector<C_CardPieceShorEnchantPlustData>& selection, int32_t target_point);

  engine::Ref<UIDraggablePanel2> m_SelectedList;
  engine::Ref<UIDraggablePanel2> m_HasList;
  std::vector<engine::Ref<UICardEnchantCardPiecePickRadioButton>> m_PickRadioList;
  engine::Ref<UILabel> m_PointText;
  engine::Ref<UILabel> m_MaterialText;
  engine::Ref<UILabel> m_PriceText;
  engine::Ref<UIWidget> m_RunButton;
  // The card now and after the step, and their abilities: now, next and the difference.
  engine::Ref<engine::GameObject> m_LeftCardParent;
  engine::Ref<engine::GameObject> m_RightCardParent;
  engine::Ref<UILabel> m_HP, m_Attack, m_Defense;
  engine::Ref<UILabel> m_NextHP, m_NextAttack, m_NextDefense;
  engine::Ref<UILabel> m_AddHP, m_AddAttack, m_AddDefense;
  engine::Ref<UIIcon> m_PriceIcon;
  engine::Ref<UIRewardListItem> m_MaterialIcon;
  engine::Ref<UISprite> m_PointGauge;
  ENGINE_REFS(m_SelectedList, m_HasList, m_PointText, m_MaterialText, m_PriceText, m_RunButton)
  ENGINE_OPTIONAL_REFS(m_PickRadioList, m_LeftCardParent, m_RightCardParent, m_HP, m_Attack,
                       m_Defense, m_NextHP, m_NextAttack, m_NextDefense, m_AddHP, m_AddAttack,
                       m_AddDefense, m_PriceIcon, m_MaterialIcon, m_PointGauge, mLeftCard,
                       mRightCard)
  ENGINE_METHODS(OnRunClick, OnInitClick, OnTooltipBtnClick)

  engine::Task PostInit() override;
  void UnInit() override;
  void Refresh() override;
  void Begin() override;
  ValueArray ConvertShortcutParams(std::string_view parameter) override;
  void OnReActive(std::string_view, bool) override { Refresh(); }

  void OnRunClick();
  void OnInitClick();
  void OnTooltipBtnClick();
  void OnHasCardPieceClickCallback(int32_t card_idn);
  void OnSelectedCardPieceClickCallback(int32_t card_idn);
  void OnRadioButtonClicked(UICardEnchantCardPiecePickRadioButton& button);

  bool CheckEnchantPlusEnable() const;
  const CS_CardEnchantPlusData* GetNextEnchantPlusData() const;
  int32_t SelectedPoints() const;
  const std::vector<C_CardPieceShorEnchantPlustData>& HasList() const {
    return mHasCardPieceDataList;
  }
  const std::vector<C_CardPieceShorEnchantPlustData>& SelectedList() const {
    return mSelectedCardPieceDataList;
  }

 private:
  void LeftRefresh();
  void RightRefresh(bool re_create);
  void SendEnchantPlus();
  void OnAnswer(const G2C_CardEnchantPlusAck& ack);
  void OnMakeClosed();
  int32_t ChosenCount(int32_t card_idn) const;
  int32_t Pick() const;

  int32_t mTargetCardIDN = 0;
  const CardInfo* mTargetCardInfo = nullptr;
  engine::Ref<UI_CardMiddle> mLeftCard;
  engine::Ref<UI_CardMiddle> mRightCard;
  std::optional<CS_CardEnchantPlus> mEnchantPlus;
  engine::Ref<UICardEnchantCardPiecePickRadioButton> mCurrentCardPiecePickRadioButton;
  std::vector<C_CardPieceShorEnchantPlustData> mHasCardPieceDataList;
  std::vector<C_CardPieceShorEnchantPlustData> mSelectedCardPieceDataList;
  std::vector<CS_CardPieceShortData> mTempCardPieceDataList;
};

void RegisterPAGE_CardEnchantPlusTemplate();
