#pragma once
// UI_BattleCardInfo: the side window with one battle card's live state while the battle runs:
// the title with grade and name, the card picture, HP and shield with animated numbers (the
// shield drains before HP moves), the active-turn or casting progress, attack and defence, and
// the skill, buff and stat sections. While it is open the shown card is marked on the board and
// every other card greyed. Next and previous walk through the cards of both sides, past the cards
// whose information is hidden. The HUD root makes it from kBattleCardInfoTemplate and opens it
// when a card is held; it slides in from the left edge.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/widgets/JQNumericMonitoringManager.h"
#include "ui/UIBase.h"
#include "ui/UI_CardMiddle.h"

class ActiveSkillBase;
class FlitterMiniContainer;
class Card;
class UIBattle_Card;
class UIBattle_Deck;
class UIBattleCardDetail;
class UIBattleCardInfoBuff;
class UIBattleCardInfoSkill;
class UIBattleCardInfoEquip;
class UIBattleCardInfoEquipSet;
class UIBattle_UI;

inline constexpr const char* kBattleCardInfoTemplate = "UI_BattleCardInfo";
// Registers "Prefabs/UI/UI_BattleCardInfo".
void RegisterBattleCardInfoTemplate();

// A card's place: deck widget (0 or 1) and index in it.
using BattleCardPlace = std::pair<int, int>;
// The next (forward) or previous card of the two decks' hidden flags from `current`: its own
// deck onwards, then the other deck from its start (end), then its own from its start (end).
// With `takeHidden` (development builds) the first hidden card is taken instead of skipped.
std::optional<BattleCardPlace> NextBattleCardPlace(const std::vector<bool> hidden[2],
                                                   BattleCardPlace current, bool forward,
                                                   bool takeHidden);

// The active-turn block: while casting, the cast's length (c) and what is left of it; else the
// turn's length (a) and what is left of it. Both lengths are at the card's speed (the ratio
// function, at least 0.5).
struct CardInfoTurnTime {
  bool casting = false;
  float total = 0;   // a or c, seconds
  float remain = 0;  // seconds left
  float bar = 0;     // the gauge's fill
};
CardInfoTurnTime CardInfoTurnTimeOf(const Card& card);

class UI_BattleCardInfo : public UIBase {
  ENGINE_COMPONENT(UI_BattleCardInfo, UIBase)

 public:
  static constexpr float kSlideTime = 0.2f;

  engine::Ref<UIWidget> m_MainRoot;
  // The main root's "open" and "close" sequences, each with a "MoveTo" tween that takes the
  // window's open or close position.
  engine::Ref<FlitterMiniContainer> m_MainTween;
  engine::Vector3 m_OpenPosition{};
  engine::Vector3 m_ClosePosition{};
  engine::Ref<UIWidget> m_BackToGameButton;
  engine::Ref<UIWidget> m_Background;
  engine::Ref<UIScrollView> m_ScrollView;
  engine::Ref<UIWidget> m_ScrollCollider;
  engine::Ref<UITable> m_Table;
  engine::Ref<UISprite> m_TitleBG;
  std::vector<engine::Color> m_TitleBGColors{engine::Color::white,
                                             engine::Color::white};  // own side, enemy side
  engine::Ref<UISpriteMulti> m_CardGradeSprite;
  engine::Ref<UILabel> m_CardName;
  engine::Ref<LocalizeText> m_NowState;
  engine::Ref<LocalizeText> m_NowStateValue;
  engine::Ref<UILabel> m_NowStateMax;
  engine::Ref<UIProgressBar> m_NowStateGuage;
  engine::Ref<UISpriteMulti> m_NowStateBarSprite;           // 0 active turn, 1 casting
  engine::Ref<UISpriteMulti> m_NowStateBarHighLightSprite;  // the same
  engine::Ref<UISprite> m_NowStateFullGuage;
  std::vector<engine::Color> m_ActiveTurnTextGradientColors{engine::Color::white,
                                                            engine::Color::white};  // top, bottom
  std::vector<engine::Color> m_SkillCastingTextGradientColors{engine::Color::white,
                                                              engine::Color::white};
  engine::Ref<UIGrid> m_EquipGrid;
  std::vector<engine::Ref<UIBattleCardInfoEquip>> m_Equips;  // weapon, armour, accessory
  engine::Ref<UIWidget> m_EquipSetRoot;
  engine::Ref<UIGrid> m_EquipSetGrid;
  engine::Ref<UIBattleCardInfoEquipSet>
      m_EquipSetSource;  // the first set row, the template of more
  engine::Ref<UIWidget> m_TopArrow;
  engine::Ref<UIWidget> m_BottomArrow;
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UILabel> m_NowHP;
  engine::Ref<UILabel> m_MaxHP;
  engine::Ref<UIProgressBar> m_NowHPGuage;
  engine::Ref<UIProgressBar> m_ShieldGauge;
  engine::Ref<UILabel> m_ShieldGaugeText;
  engine::Ref<UILabel> m_Attack;
  engine::Ref<UILabel> m_Defence;
  engine::Ref<UIBattleCardInfoSkill> m_Skill;
  engine::Ref<UIBattleCardInfoBuff> m_Buff;
  engine::Ref<UIBattleCardDetail> m_Detail;
  ENGINE_OPTIONAL_REFS(m_MainRoot, m_MainTween, m_BackToGameButton, m_Background, m_ScrollView,
                       m_ScrollCollider, m_Table, m_TitleBG, m_CardGradeSprite, m_CardName,
                       m_NowState, m_NowStateValue, m_NowStateMax, m_NowStateGuage,
                       m_NowStateBarSprite, m_NowStateBarHighLightSprite, m_NowStateFullGuage,
                       m_EquipGrid, m_Equips, m_EquipSetRoot, m_EquipSetGrid, m_EquipSetSource,
                       m_TopArrow, m_BottomArrow, m_CardParent, m_NowHP, m_MaxHP, m_NowHPGuage,
                       m_ShieldGauge, m_ShieldGaugeText, m_Attack, m_Defence, m_Skill, m_Buff,
                       m_Detail, mCardMiddle)
  const std::vector<UIBattleCardInfoEquipSet*>& EquipSetList() const { return mEquipSetList; }
  ENGINE_METHODS(OnClickedNext, OnClickedPrev, OnClickedDetail, OnBackToBtnClicked)

  // The window slides in from the left edge of a screen of that size.
  void Init(UIBattle_UI* hud, float screenWidth, float screenHeight);
  void Uninit() override;
  // The decks whose cards next and previous walk through.
  void SetDecks(UIBattle_Deck* first, UIBattle_Deck* second) {
    mDecks[0] = first, mDecks[1] = second;
  }
  void Setup(UIBattle_Card* battleCard);
  void Open();
  void Close();
  void CloseIfThis(UIBattle_Card* battleCard);
  void OnClickedNext() { Walk(true); }
  void OnClickedPrev() { Walk(false); }
  // Slides the stat panel in or out.
  void OnClickedDetail();
  void OnBackToBtnClicked() { Close(); }
  void LateUpdate() override;
  // The active-turn block; forced redraws its texts and colours even when nothing changed.
  void UpdateTurnTime(bool forced);

  bool IsOpen() const { return mIsOpen; }
  bool UpdatePause = false;
  UIBattle_Card* BattleCard() const { return mBattleCard; }
  std::int32_t ShownHP() const { return mCurrHPMonitorValue; }
  std::int32_t ShownShield() const { return mCurrShieldMonitorValue; }
  UI_CardMiddle* CardMiddle() const { return mCardMiddle.get(); }
  // The slide in or out is still running.
  bool IsMoving() const { return mMoving; }

 private:
  void Walk(bool forward);
  void ReadSources();
  void RedrawHP();
  void FocusedCard(bool isClose);
  void SetupTitle();
  void Slide(const engine::Vector3& to, bool opening);
  void SetScrollColliderEnabled(bool enabled);
  void RelayoutScroll();
  void UpdateArrows();
  void SetupEquipSet();

  void Init() override { UIBase::Init(); }

  UIBattle_UI* mBattleUI = nullptr;
  UIBattle_Deck* mDecks[2] = {nullptr, nullptr};
  UIBattle_Card* mBattleCard = nullptr;
  bool mIsOpen = false;
  std::shared_ptr<JQNumericMonitoringManager> mMonitor;
  std::int32_t mLastHPMonitorValue = 0, mCurrHPMonitorValue = 0;
  std::int32_t mLastHPMaxMonitorValue = 0, mCurrHPMaxMonitorValue = 0;
  std::int32_t mLastShieldMonitorValue = 0, mCurrShieldMonitorValue = 0;
  std::int32_t mAttackMonitorValue = 0, mDefenseMonitorValue = 0;
  bool mHPWaitShieldMonitor = false;
  engine::Ref<UI_CardMiddle> mCardMiddle;
  std::vector<UIBattleCardInfoEquipSet*> mEquipSetList;  // the source first, then made copies
  const ActiveSkillBase* mCastingSkill = nullptr;
  float mCurrCastingTime = 0;
  float mCurrActiveTime = 0;
  bool mMoving = false;
};
