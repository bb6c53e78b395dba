#pragma once
// UI_CardSmall: the card at list and reward-icon size: frame tinted by grade, plain level number,
// enchant stars, card type and race icons, lock and favourite marks. A long press opens the card
// tooltip (or only the card's name) when the widget's tooltip is enabled.
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "ui/UI_Card.h"

class UI_CardSmall : public UI_Card {
  ENGINE_COMPONENT(UI_CardSmall, UI_Card)

 public:
  engine::Ref<UISprite> m_CardFrame;
  engine::Ref<UIWidget> m_CardTypeGroup;
  engine::Ref<UISprite> m_CardTypeIcon;
  engine::Ref<UISprite> m_RaceTypeIcon;
  engine::Ref<UIGrid> m_EnchantGird;
  engine::Ref<UISprite> m_StarIcon;
  engine::Ref<UILabel> m_StartCount;
  engine::Ref<UILabel> m_Level;
  engine::Ref<UITable> m_AttributeTable;
  engine::Ref<UILabel> m_EnchantText;
  engine::Ref<UISprite> m_LockIcon;
  engine::Ref<UISprite> m_FavoriteIcon;
  engine::Ref<UIWidget> m_CardInfoParent;

  ENGINE_REFS(m_CardFrame, m_CardTypeGroup, m_CardTypeIcon, m_RaceTypeIcon, m_EnchantGird,
              m_StarIcon, m_StartCount, m_Level, m_AttributeTable, m_EnchantText, m_LockIcon,
              m_FavoriteIcon, m_CardInfoParent)
  ENGINE_OPTIONAL_REFS(mStarList)
  ENGINE_METHODS(Tooltip_Draw)

  bool TooltipNameOnlyName() const { return mTooltipShowOnlyName; }
  void set_TooltipNameOnlyName(bool nameOnly) { mTooltipShowOnlyName = nameOnly; }
  const std::vector<engine::Ref<UISpriteMulti>>& StarList() const { return mStarList; }

  void Init() override;
  void Uninit() override;
  using UI_Card::Setup;
  void Setup(int cardIdn, std::string_view cardId, std::string_view imageId, int level, int enchant,
             int enchantPlus, int grade, eCARD_RACE_TYPE race, std::string_view cardType,
             bool reverse) override;
  // A level below 1 hides the number (false); else whether the text changed.
  bool UpdateLevel(int level) override;
  void UpdateGrade(int grade) override;
  void UpdateEnchant(int enchant, int enchantPlus) override;
  void UpdateCardType(eCARD_RACE_TYPE race, std::string_view cardType) override;

  void UpdateAttributeIcons();
  void HideAttributeIcons();
  void ShowCardType();
  void HideCardType();
  void ShowFrame();
  void HideFrame();
  void HideCardInfo();
  void SetCustomFrameColor(const engine::Color& color);
  // A card nobody knows yet: type and race Unknown, level ". . .".
  void SetUnknown();
  void Tooltip_Draw(bool show);

 private:
  std::vector<engine::Ref<UISpriteMulti>> mStarList;
  bool mTooltipShowOnlyName = false;
};

// Registers "Prefabs/UI/UI_CardSmall".
void RegisterUI_CardSmallTemplate();
