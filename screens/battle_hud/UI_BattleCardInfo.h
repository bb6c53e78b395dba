#pragma once
// UI_BattleCardInfo: the side window with one battle card's live state while the battle runs:
// HP and shield with animated numbers (the shield drains before HP moves), attack and
// defence. Next and previous walk through the cards of both sides, past the cards whose
// information is hidden. The HUD root makes it from kBattleCardInfoTemplate and opens it when a
// card is held.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/widgets/JQNumericMonitoringManager.h"
#include "ui/UIBase.h"

class UIBattle_Card;
class UIBattle_Deck;
class UIBattleCardDetail;
class UIBattleCardInfoBuff;
class UIBattleCardInfoSkill;
class UIBattle_UI;

inline constexpr const char* kBattleCardInfoTemplate = "UI_BattleCardInfo";
// Registers "Prefabs/UI/UI_BattleCardInfo".
void RegisterBattleCardInfoTemplate();

// A card's place: deck widget (0 or 1) and index in it.
using BattleCardPlace = std::pair<int, int>;
// The next (forward) or previous card of the two decks' hidden flags from `current`: its own
// deck onwards, then the other deck from its start (end), then its own from its start (end).
// With `takeHidden` (development builds) the first hidden card is taken instead of skipped.
std::optional<BattleCardPlace> NextBattleCardPlace(const std::vector<bool> hidden[2], BattleCardPlace current,
                                                    bool forward, bool takeHidden);

class UI_BattleCardInfo : public UIBase {
  ENGINE_COMPONENT(UI_BattleCardInfo, UIBase)

 public:
  engine::Ref<UIWidget> m_MainRoot;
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
  ENGINE_OPTIONAL_REFS(m_MainRoot, m_NowHP, m_MaxHP, m_NowHPGuage, m_ShieldGauge, m_ShieldGaugeText,
                       m_Attack, m_Defence, m_Skill, m_Buff, m_Detail)
  ENGINE_METHODS(OnClickedNext, OnClickedPrev, OnClickedDetail, OnBackToBtnClicked)

  // The window slides in from the left edge of a screen of that size.
  void Init(UIBattle_UI* hud, float screenWidth, float screenHeight);
  void Uninit() override;
  // The decks whose cards next and previous walk through.
  void SetDecks(UIBattle_Deck* first, UIBattle_Deck* second) { mDecks[0] = first, mDecks[1] = second; }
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

  bool IsOpen() const { return mIsOpen; }
  bool UpdatePause = false;
  UIBattle_Card* BattleCard() const { return mBattleCard; }
  std::int32_t ShownHP() const { return mCurrHPMonitorValue; }
  std::int32_t ShownShield() const { return mCurrShieldMonitorValue; }

 private:
  void Walk(bool forward);
  void ReadSources();
  void RedrawHP();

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
};
