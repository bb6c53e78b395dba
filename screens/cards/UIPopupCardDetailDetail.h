#pragma once
// UIPopupCardDetailDetail: the card detail popup's side panel of the card's stats with every bonus
// of its equipment, jewels, equipment skills, worn sets and (when they count) collection buffs: the
// four base stats and one row per skill function of the status list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/GameCalculator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_CardData.h"
#include "player/PlayerCardData.h"

class UIPopupCardDetailDetailStatus : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailDetailStatus, engine::Behaviour)

 public:
  enum class eDetailStatusType : int32_t {
    None = 0,
    MaxHP = 1,
    Attack = 2,
    Defense = 3,
    ActiveTime = 4,
    Function = 5
  };

  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_Value;
  engine::Ref<UILabel> m_Added;
  ENGINE_OPTIONAL_REFS(m_Name, m_Value, m_Added)

  void Setup(eDetailStatusType type,
             std::optional<PlayerCardData::StatusFuncMinMaxData> function = std::nullopt);
  void UpdateValue(const CS_CardData& card, const FunctionValues& bonus, bool legacy);

  struct Texts {
    std::string value;
    std::string added;
  };
  // What a row shows for the card and the bonus sums; a function row clamps by its rule unless
  // legacy.
  static Texts Values(eDetailStatusType type, const PlayerCardData::StatusFuncMinMaxData* function,
                      const CS_CardData& card, const FunctionValues& bonus, bool legacy);

 private:
  eDetailStatusType mStatusType = eDetailStatusType::None;
  std::optional<PlayerCardData::StatusFuncMinMaxData> mFunctionMinMaxData;
};

class UIPopupCardDetailDetail : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailDetail, engine::Behaviour)

 public:
  // The rows scroll inside the panel; the collider behind them, as tall as the option rows, lets a
  // drag between rows move the list too.
  engine::Ref<UIScrollView> m_ScrollView;
  engine::Ref<UIWidget> m_Panel;
  engine::Ref<engine::BoxCollider> m_ScrollCollider;
  engine::Ref<UIGrid> m_BaseStatusGrid;
  std::vector<engine::Ref<UIPopupCardDetailDetailStatus>>
      m_BaseStatus;  // MaxHP, Attack, Defense, ActiveTime
  engine::Ref<UIGrid> m_OptionStatusGrid;
  engine::Ref<UIPopupCardDetailDetailStatus> m_OptionTemplate;
  ENGINE_OPTIONAL_REFS(m_ScrollView, m_Panel, m_ScrollCollider, m_BaseStatusGrid, m_BaseStatus,
                       m_OptionStatusGrid, m_OptionTemplate, mOptionStatus)

  void Init();
  void Setup(const CS_CardData& card, bool collection_buff);
  // Keeps the card for the next showing without drawing the rows (the panel is hidden).
  void Keep(const CS_CardData& card, bool collection_buff) {
    mCardData = card;
    mCollectionBuff = collection_buff;
  }
  void UnInit();
  // Alpha 1 or 0; nothing when unchanged unless forced. A show starts the rows at the top.
  void SetShow(bool show, bool force = false);
  const std::optional<CS_CardData>& CardData() const { return mCardData; }
  const std::vector<engine::Ref<UIPopupCardDetailDetailStatus>>& OptionRows() const {
    return mOptionStatus;
  }

  // The bonus sums of the card's equipment, jewels, equipment skills and sets, with the complete
  // collections' skill functions when they count; percentages as fractions.
  static FunctionValues CollectBonus(const CS_CardData& card, bool collection_buff);
  // Adds a value as a table writes it: unchanged for Value, a hundredth of it otherwise.
  static void AddFunctionValue(FunctionValues& bonus, eFUNCTION_TYPE function, float value,
                               eFUNCTION_VALUE_TYPE type);

 private:
  std::optional<CS_CardData> mCardData;
  bool mCollectionBuff = false;
  bool mIsShow = false;
  std::string mOptionTemplateName;  // the template's own name, before it is numbered
  std::vector<engine::Ref<UIPopupCardDetailDetailStatus>> mOptionStatus;
  bool mInitialised = false;
};
