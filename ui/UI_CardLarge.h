/*
 * Declares the large card as a set of widget references for a template to fill, plus the last
 * values drawn. SetDeadFromBattle(false) needs the stored grade and enchant to undo the dead look.
 * Init collects the stars that UpdateEnchant, HideCardData and GetFXWidgets walk through, so these
 * find no stars before Init or after Uninit. HideCardData and HideCardInfo change only the
 * drawing, while UnknownCardInfo also overwrites the stored level and enchant.
 */
#pragma once
// UI_CardLarge: the card at detail and reveal size: name, grade badge, level, enchant stars, card
// type and race (each a button that opens its tooltip), lock and favourite marks, the hidden-
// information flags of battle cards, the dead-in-battle look, and the widgets card effects tint.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "ui/UI_Card.h"

class UI_CardLarge : public UI_Card {
  ENGINE_COMPONENT(UI_CardLarge, UI_Card)

 public:
  // The layout part that draws the name, the grade badge and the stars.
  struct GLOBAL_KR {
    engine::Ref<UIWidget> m_Root;
    engine::Ref<UILabel> m_CardName;
    engine::Ref<UISprite> m_CardGrade;
    engine::Ref<UIGrid> m_EnchantGird;
    // The nested references are listed by hand, and ENGINE_REFS names only the struct as a whole.
    // A new member has to be added here too.
    void VisitRefs(engine::RefVisitor& v) {
      v.Visit("m_Root", m_Root);
      v.Visit("m_CardName", m_CardName);
      v.Visit("m_CardGrade", m_CardGrade);
      v.Visit("m_EnchantGird", m_EnchantGird);
    }
  };
  // A regional layout part that stays hidden in this build.
  struct GLOBAL_JP {
    engine::Ref<UIWidget> m_Root;
    engine::Ref<UILabel> m_CardName;
    engine::Ref<UIGrid> m_GradeGrid;
    // Held as an object and not as a widget, because it is switched on and off instead of faded.
    engine::Ref<engine::GameObject> m_EnchantTextParent;
    engine::Ref<UILabel> m_EnchantText;
    void VisitRefs(engine::RefVisitor& v) {
      v.Visit("m_Root", m_Root);
      v.Visit("m_CardName", m_CardName);
      v.Visit("m_GradeGrid", m_GradeGrid);
      v.Visit("m_EnchantTextParent", m_EnchantTextParent);
      v.Visit("m_EnchantText", m_EnchantText);
    }
    void Init();
    void SetEnchant(int enchant);
  };

  engine::Ref<UILabel> m_CardLevel;
  // Parent of both the type and the race icon, so its alpha hides the pair.
  engine::Ref<UIWidget> m_CardTypeGroup;
  engine::Ref<UIWidget> m_CardTypeBackGround;
  engine::Ref<UISprite> m_CardTypeIcon;
  engine::Ref<UISprite> m_RaceTypeIcon;
  engine::Ref<UISprite> m_FrameTop;
  // Has a normal picture at index 0, tinted by grade, and another at index 1 for a hidden grade.
  engine::Ref<UISpriteMulti> m_FrameTopColor;
  engine::Ref<UISprite> m_FrameBottom;
  engine::Ref<UISprite> m_FrameLeft;
  engine::Ref<UISprite> m_FrameRight;
  engine::Ref<UISpriteMulti> m_FrameRightColor;
  engine::Ref<UIButton> m_ButtonCardTypeTooltip;
  engine::Ref<UIButton> m_ButtonRaceTypeTooltip;
  engine::Ref<engine::Transform> m_CardTypeTooltipPosition;
  engine::Ref<engine::Transform> m_RaceTypeTooltipPosition;
  GLOBAL_KR m_VerKR;
  GLOBAL_JP m_VerJP;
  engine::Ref<UITable> m_AttributeTable;
  engine::Ref<UIWidget> m_LockIcon;
  engine::Ref<UIWidget> m_FavoriteIcon;
  engine::Ref<WQYarrow_ImageLoader> m_CardImageForFX;
  // Parent of the name, badge, level, type, stars and marks. HideCardInfo fades this one widget.
  engine::Ref<UIWidget> m_CardInfoParent;

  ENGINE_REFS(m_CardLevel, m_CardTypeGroup, m_CardTypeBackGround, m_CardTypeIcon, m_RaceTypeIcon,
              m_FrameTop, m_FrameTopColor, m_FrameBottom, m_FrameLeft, m_FrameRight,
              m_FrameRightColor, m_ButtonCardTypeTooltip, m_ButtonRaceTypeTooltip,
              m_CardTypeTooltipPosition, m_RaceTypeTooltipPosition, m_VerKR, m_VerJP,
              m_AttributeTable, m_LockIcon, m_FavoriteIcon, m_CardImageForFX, m_CardInfoParent)
  ENGINE_OPTIONAL_REFS(mStarList, mFXWidgetCached)
  ENGINE_METHODS(OnClickCardTypeTooltip, OnClickRaceTypeTooltip)

  const std::vector<engine::Ref<UISpriteMulti>>& StarList() const { return mStarList; }

  void Init() override;
  void Uninit() override;
  void UnSet() override;
  using UI_Card::Setup;
  // The using line keeps the base's other Setup overloads callable, since this override alone
  // would hide them.
  void Setup(int cardIdn, std::string_view cardId, std::string_view imageId, int level, int enchant,
             int enchantPlus, int grade, eCARD_RACE_TYPE race, std::string_view cardType,
             bool reverse) override;
  bool UpdateLevel(int level) override;
  void UpdateGrade(int grade) override;
  void UpdateEnchant(int enchant, int enchantPlus) override;
  void UpdateCardType(eCARD_RACE_TYPE race, std::string_view cardType) override;
  void UpdateFromSecretFlags(eCardSecretValueFlag flags) override;

  void UpdateAttributeIcons();
  void HideAttributeIcons();
  void SetCardName(std::string_view key);
  void SetEnableTooltip(bool enable);
  void SetCustomFrameColor(const engine::Color& color);
  // Goes through UpdateGrade, so the custom grade is stored and comes back after the dead look.
  void SetCustomGrade(int grade) { UpdateGrade(grade); }
  void HideCardData();
  void HideCardInfo();
  void UnknownCardInfo(bool unused = false);
  void SetDeadFromBattle(bool dead);
  // The widgets card effects tint, built once; with cloneImage the effect image copies the face.
  const std::vector<engine::Ref<UIWidget>>& GetFXWidgets(bool cloneImage);

  void OnClickCardTypeTooltip();
  void OnClickRaceTypeTooltip();

 private:
  void ShowGradeSprite(int grade);
  void OpenTypeTooltip(bool race);

  // Starts at -1 so that the first real level, even 0, counts as a change.
  int mCardLevel = -1;
  int mCardGrade = 0;
  int mCardEnchant = 0;
  // Number of leading stars drawn as plus stars. They are counted from the first star and take
  // precedence over mCardEnchant.
  int mCardEnchantPlus = 0;
  eCARD_RACE_TYPE mRace = eCARD_RACE_TYPE::None;
  std::string mCardType;
  // Filled by Init and emptied by Uninit. The position in the list decides which star lights up:
  // index 0 is the first.
  std::vector<engine::Ref<UISpriteMulti>> mStarList;
  // No value means the list has not been built yet, which is different from a built list that
  // happens to be empty.
  std::optional<std::vector<engine::Ref<UIWidget>>> mFXWidgetCached;
};

// Registers "Prefabs/UI/UI_CardLarge".
void RegisterUI_CardLargeTemplate();
