/*
 * Declares the middle-sized card: references for the template to fill, the last values drawn, and
 * two lists gathered at run time. The Update overrides store level, grade and enchant, and
 * SetDeadFromBattle(false) draws the last two again. Star methods depend on Init having filled
 * mStarList, and the effect list depends on the stars, so Uninit clears both.
 */
#pragma once
// UI_CardMiddle: the card at deck and battle size: level on its background, enchant stars, card
// type and race, lock and favourite marks, a disable frame, the hidden-information flags of battle
// cards, the dead-in-battle look and the widgets card effects tint.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "ui/UI_Card.h"

class UI_CardMiddle : public UI_Card {
  ENGINE_COMPONENT(UI_CardMiddle, UI_Card)

 public:
  // Follows the level: hidden below 1, shown from 1 up.
  engine::Ref<UISprite> LevelBG;
  engine::Ref<UILabel> m_CardLevel;
  // Covers the type and the race icon with one alpha.
  engine::Ref<UIWidget> m_CardTypeGroup;
  engine::Ref<UIWidget> m_CardTypeBackGround;
  engine::Ref<UISprite> m_CardTypeIcon;
  engine::Ref<UISprite> m_RaceTypeIcon;
  engine::Ref<UISprite> m_FrameTop;
  engine::Ref<UISpriteMulti> m_FrameTopColor;
  engine::Ref<UISprite> m_FrameBottom;
  engine::Ref<UISprite> m_FrameLeft;
  engine::Ref<UISprite> m_FrameRight;
  engine::Ref<UISpriteMulti> m_FrameRightColor;
  engine::Ref<UIWidget> m_VerKR;
  engine::Ref<UIWidget> m_VerJP;
  engine::Ref<UIGrid> m_EnchantGird;
  engine::Ref<UIGrid> m_GradeGrid;
  // Opaque for a disabled card and transparent otherwise. Setup resets it to transparent.
  engine::Ref<UIWidget> m_DisableFrame;
  engine::Ref<UITable> m_AttributeTable;
  engine::Ref<UISprite> m_LockIcon;
  engine::Ref<UISprite> m_FavoriteIcon;
  engine::Ref<engine::GameObject> m_EnchantTextParent;
  engine::Ref<UILabel> m_EnchantText;
  engine::Ref<UIWidget> m_CardInfoParent;
  // Second image for effects, which receives a copy of the face when GetFXWidgets is asked to
  // clone.
  engine::Ref<WQYarrow_ImageLoader> m_CardImageForFX;

  ENGINE_REFS(LevelBG, m_CardLevel, m_CardTypeGroup, m_CardTypeBackGround, m_CardTypeIcon,
              m_RaceTypeIcon, m_FrameTop, m_FrameTopColor, m_FrameBottom, m_FrameLeft, m_FrameRight,
              m_FrameRightColor, m_EnchantGird, m_DisableFrame, m_AttributeTable, m_LockIcon,
              m_FavoriteIcon, m_CardInfoParent, m_CardImageForFX)
  ENGINE_OPTIONAL_REFS(m_VerKR, m_VerJP, m_GradeGrid, m_EnchantTextParent, m_EnchantText, mStarList,
                       mFXWidgetCached)

  const std::vector<engine::Ref<UISpriteMulti>>& StarList() const { return mStarList; }

  void Init() override;
  void Uninit() override;
  void UnSet() override;
  using UI_Card::Setup;
  // The base's other overloads stay callable through the using line; this override alone would
  // hide them.
  void Setup(int cardIdn, std::string_view cardId, std::string_view imageId, int level, int enchant,
             int enchantPlus, int grade, eCARD_RACE_TYPE race, std::string_view cardType,
             bool reverse) override;
  // A level below 1 hides the level background and changes nothing else (false).
  bool UpdateLevel(int level) override;
  void UpdateGrade(int grade) override;
  // The plus count wins over the enchant: stars below it are drawn as plus stars even when the
  // enchant is smaller.
  void UpdateEnchant(int enchant, int enchantPlus) override;
  void UpdateCardType(eCARD_RACE_TYPE race, std::string_view cardType) override;
  void UpdateFromSecretFlags(eCardSecretValueFlag flags) override;

  void UpdateAttributeIcons();
  void HideAttributeIcons();
  void SetDisable(bool disable);
  void HideCardInfo();
  void SetCustomFrameColor(const engine::Color& color);
  void SetDeadFromBattle(bool dead);
  // The reference points into the cache, so it must not be kept past Uninit.
  const std::vector<engine::Ref<UIWidget>>& GetFXWidgets(bool cloneImage);

 private:
  // The last level of at least 1, or -1 before there was one. Lower levels reach mShownLevel only.
  int mCardLevel = -1;
  int mCardGrade = 0;
  int mCardEnchant = 0;
  int mCardEnchantPlus = 0;
  // Init fills it in the order of the grid's children, and that order decides which stars light up
  // first.
  std::vector<engine::Ref<UISpriteMulti>> mStarList;
  // Empty until the first GetFXWidgets call. Stars collected after that are not added to it.
  std::optional<std::vector<engine::Ref<UIWidget>>> mFXWidgetCached;
};

// Registers "Prefabs/UI/UI_CardMiddle".
void RegisterUI_CardMiddleTemplate();
