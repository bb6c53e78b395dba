/*
 * The window fans work out through three nested parts: it picks a layout root, the root passes the
 * meter type and `first` on to its player columns, and each column drives its card rows. Callers
 * run Init, then InitMeter with the decks, then Open; InitMeter alone leaves the window hidden.
 * Bars of both sides share one scale, so a row gets its maximum from outside instead of working it
 * out from its own column.
 */
#pragma once
// UI_BattleDamageMeter: the window of the result and defeat popups that compares each card's damage
// or healing as bars. A single layout (one column) or a versus layout (the enemy's column too); the
// arrows step through the meter types the battle configuration shows. Bars grow on unscaled time
// when the window opens with `first`.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/C_BattleDamageMeterDeckData.h"
#include "ui/UIBase.h"
#include "ui/UITabManager.h"

class UI_BattleDamageMeter;
class UI_CardSmall;

class UIBattleDamageMeterCard : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleDamageMeterCard, engine::Behaviour)

 public:
  // Separates plain from shortened numbers: 999'999 is written as "999,999", while 1'250'000
  // becomes "1,250K".
  static constexpr std::int64_t REPLACE_METER_NUMBER = 1'000'000;

  engine::Ref<UILabel> m_Meter;
  engine::Ref<UIProgressBar> m_Graph;
  engine::Ref<UISpriteMulti> m_GraphSprite;
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UILabel> m_UserName;
  ENGINE_OPTIONAL_REFS(m_Meter, m_Graph, m_GraphSprite, m_CardParent, m_UserName, mCard)

  void Init(UI_BattleDamageMeter* window);
  void UnInit();
  // Scales the bar against `max`: 1'250'000 of 2'500'000 fills 0.5. A value equal to `max` gets
  // the top look, ties included, but a `max` of 0 gives empty bars and no top look.
  void Setup(eCardMeterTypeFlag type, const C_BattleDamageMeterCardData& card, std::int64_t max,
             bool first);
  // The number and the bar follow different curves: halfway through the growth 300 reads "150",
  // while the bar already stands at about 0.866 of its end.
  void Update() override;

  bool IsAnimating() const { return mIsAnimating; }
  float TargetFill() const { return mTargetFill; }

 private:
  // A plain pointer from Init that does not keep the window alive, so the window has to outlive
  // its use here.
  UI_BattleDamageMeter* mWindow = nullptr;
  engine::Ref<UI_CardSmall> mCard;
  float mTargetFill = 0;
  std::int64_t mValue = 0;
  float mTime = 0;
  bool mIsAnimating = false;
};

class UIBattleDamageMeterPlayer : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleDamageMeterPlayer, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_PlayerName;
  engine::Ref<UITabManager> m_PlayerDeckTabManager;
  std::vector<engine::Ref<UITabButton>> m_PlayerDeckTabButton;
  engine::Ref<UIGrid> m_PlayerGrid;
  ENGINE_OPTIONAL_REFS(m_PlayerName, m_PlayerDeckTabManager, m_PlayerDeckTabButton, m_PlayerGrid)

  void Init(UI_BattleDamageMeter* window, const C_BattleDamageMeterDeckData& deck);
  void UnInit();
  void Refresh(eCardMeterTypeFlag type, bool first);
  void SetCardList(std::vector<C_BattleDamageMeterCardData> cards);
  // The first tab selects the first deck group, the second the second.
  void OnTabChanged(UITabButton* selected, bool isBegin);

  // Switched-off rows can be among these, so check activeSelf before reading a row as a shown
  // card.
  std::vector<UIBattleDamageMeterCard*> Rows() const;
  const C_BattleDamageMeterDeckData& Deck() const { return mDeck; }
  int CurrentDeckGroup() const { return mCurrentDeckGroup; }

 private:
  void SelectGroup(int group);

  UI_BattleDamageMeter* mWindow = nullptr;
  C_BattleDamageMeterDeckData mDeck;
  // Deck groups count from 1, while the tab buttons sit at index 0 and 1.
  int mCurrentDeckGroup = 1;
  std::vector<C_BattleDamageMeterCardData> mCurrentCards;
  std::vector<int> mDeckGroups;
};

class UIBattleDamageMeterBase : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleDamageMeterBase, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIBattleDamageMeterPlayer> m_Player;
  engine::Ref<UIBattleDamageMeterPlayer> m_Enemy;
  ENGINE_OPTIONAL_REFS(m_Root, m_Player, m_Enemy)

  void Init(UI_BattleDamageMeter* window, const C_BattleDamageMeterDeckData& player,
            const std::optional<C_BattleDamageMeterDeckData>& enemy);
  void UnInit();
  void Refresh(eCardMeterTypeFlag type, bool first);
  // Each entry is the player_idx wanted in that slot. With 8, 0, 7 and cards of players 7, 8, 8,
  // the first card of 8 leads, its second card fills the slot marked 0, and the card of 7 comes
  // last.
  void SetPlayerCardsOrder(const std::vector<std::int64_t>& order);
};

class UI_BattleDamageMeter : public UIBase {
  ENGINE_COMPONENT(UI_BattleDamageMeter, UIBase)

 public:
  static constexpr const char* kTemplateName = "UI_BattleDamageMeter";

  engine::Ref<UIPanel> m_Root;
  engine::Ref<LocalizeText> m_Title;
  engine::Ref<UIBattleDamageMeterBase> m_SingleRoot;
  engine::Ref<UIBattleDamageMeterBase> m_VSRoot;
  engine::Ref<UISprite> m_LeftButton;
  engine::Ref<UISprite> m_RightButton;
  ENGINE_OPTIONAL_REFS(m_Root, m_Title, m_SingleRoot, m_VSRoot, m_LeftButton, m_RightButton,
                       mCurrentMeterRoot)
  ENGINE_METHODS(OnClickedLeftButton, OnClickedRightRight)
  float m_GrowUpTimeOfGraph = 1.5f;

  void Init() override;
  // Spelled unlike the UnInit of the parts because it overrides UIBase's method.
  void Uninit() override;
  // An enemy deck selects the versus layout, nullopt the single one. Without a shown meter type
  // both stay inactive, and a later Open does not show the window.
  void InitMeter(const C_BattleDamageMeterDeckData& player,
                 const std::optional<C_BattleDamageMeterDeckData>& enemy);
  // With `first` false the bars stand at their final values at once. A nullopt `order` leaves the
  // cards in deck order.
  void Open(bool open, bool first, const std::optional<std::vector<std::int64_t>>& order);
  bool IsShow() const;
  eCardMeterTypeFlag CurrentMeterType() const;
  const std::vector<C_BattleDamageMeterCardData>& AllBattleDamagemeterCardDataList() const {
    return mAllBattleDamagemeterCardDataList;
  }
  void OnClickedLeftButton();
  void OnClickedRightRight();

  UIBattleDamageMeterBase* CurrentMeterRoot() const { return mCurrentMeterRoot.get(); }

 private:
  void Refresh(bool first);

  engine::Ref<UIBattleDamageMeterBase> mCurrentMeterRoot;
  // With one type in the configuration the arrows turn transparent, as there is nothing to step
  // to.
  std::vector<eCardMeterTypeFlag> mShowCardMeterTypeFlagList;
  int mCurrentMeterTypeIndex = 0;
  std::vector<C_BattleDamageMeterCardData> mAllBattleDamagemeterCardDataList;
};

// The window's object template, under "Prefabs/UI/UI_BattleDamageMeter".
void RegisterUI_BattleDamageMeterTemplate();
