/*
 * Declares the panels that the battle result and battle defeat popups show as their current UI
 * once a PvP battle is over. A panel is filled through its setup calls, shown through SetShow and
 * left through its button handlers, which in most cases also record the page to return to. Widgets
 * are held as engine refs, with the ones a template may lack listed apart from the required ones.
 * Duel and duel 2 also run a task after opening, so what they display keeps changing for some
 * frames after SetShow.
 */
#pragma once
// The panels of the PvP family other than the arena: the arena lab (a win or defeat count), the
// duel (the ranking counted to its new place and the ranker band), duel 2 (the round, the deck with
// its HP and the rewards one by one) and the friend battle (both decks side by side). The defeat
// panels of duel 2 and of the friend battle are their result panels with another description.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "screens/results/UIBattleResultPanel.h"
#include "screens/results/UIBattleResultUserDeck.h"
#include "screens/results/UIPWDR_RewardResult.h"
#include "ui/PopupProperty.h"
#include "ui/UIIcon.h"

// A forward declaration is enough, because the panels take cards only as pointers.
class Card;

// ---- arena lab ----------------------------------------------------------------------------------

class UI_BattleResult_ArenaLab : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_ArenaLab, UIBattleResultPanel)

 public:
  // The same text names the panel's node under Board/UIRoot in the opened popup, so a rename has
  // to reach the template and the lookups by path as well.
  static constexpr const char* kTemplateName = "UI_BattleResult_ArenaLab";
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_BottomWidget;
  engine::Ref<UITable> m_WinCountTable;
  engine::Ref<UILabel> m_WinCount;
  engine::Ref<LocalizeText> WonBuyText;
  ENGINE_REFS(m_Root, m_BottomWidget, m_WinCountTable, m_WinCount, WonBuyText)
  ENGINE_OPTIONAL_REFS(m_Animation)
  ENGINE_METHODS(OnOkClick, OnMainLobbyClick)

  void Setup(int winCount, const std::string& enemyName);
  void SetShow(bool show) override;
  // Leaves the same way as OK, with PAGE_ArenaLab as the return page, but does nothing until the
  // buttons have faded in.
  void HandleBackKeyClicked() override;
  void OnOkClick();
  // Differs from OnOkClick in the return page: this one records PAGE_Main, OK records
  // PAGE_ArenaLab.
  void OnMainLobbyClick();
};

class UI_BattleDefeat_ArenaLab : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleDefeat_ArenaLab, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleDefeat_ArenaLab";
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_ButtonWidget;
  // Icon i shows sprite 1 when i is below the defeat count and sprite 0 otherwise. With three
  // icons a count of 2 gives 1, 1, 0; a count of 5 lights all three while m_DefeatCountText still
  // reads 5.
  std::vector<engine::Ref<UISpriteMulti>> m_DefeatIcons;
  engine::Ref<UITable> m_DefeatCountTable;
  engine::Ref<UILabel> m_DefeatCountText;
  engine::Ref<LocalizeText> m_DefeatByText;
  ENGINE_REFS(m_Root, m_ButtonWidget, m_DefeatCountTable, m_DefeatCountText, m_DefeatByText)
  ENGINE_OPTIONAL_REFS(m_DefeatIcons)
  ENGINE_METHODS(OnOKClick, OnMainLobbyClick)

  void Setup(int defeatCount, const std::string& enemyName);
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;
  void OnOKClick();
  void OnMainLobbyClick();
};

// ---- duel
// -----------------------------------------------------------------------------------------

// The reward line of the duel panels.
struct DuelRewardLine {
  // These refs match the m_Reward fields that both duel panels declare, so one Show can serve the
  // two of them.
  engine::Ref<UIWidget> parent;
  engine::Ref<UITable> table;
  engine::Ref<UILabel> text;
  engine::Ref<UILabel> count;
  engine::Ref<UIIcon> icon;
  // Const because it changes the widgets behind the refs and not the refs themselves.
  void Show(const std::vector<CS_RewardData>& rewards, const char* key) const;
};

class UI_BattleResult_Duel : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_Duel, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_Duel";
  engine::Ref<LocalizeText> m_RankText;
  engine::Ref<UILabel> m_RankNum;
  engine::Ref<LocalizeText> m_DuelLostPlayerName;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_ButtonWidget;
  engine::Ref<UIWidget> m_BottomWidget;
  // The places gained, held at zero for a loss: from 120 to 80 it shows 40, from 80 to 120 it
  // shows 0.
  engine::Ref<LocalizeText> m_RankGet;
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<UITable> m_RankTable;
  engine::Ref<UITable> m_RewardTable;
  engine::Ref<UIWidget> m_RewardParent;
  engine::Ref<UILabel> m_RewardText;
  // The template keeps the buff tip below this label. The tip is visible for a BP reward while a
  // duel BP buff runs and hidden for a gold reward.
  engine::Ref<UILabel> m_RewardCount;
  engine::Ref<UIIcon> m_RewardIcon;
  ENGINE_REFS(m_RankText, m_RankNum, m_DuelLostPlayerName, m_Root, m_ButtonWidget, m_BottomWidget,
              m_RankGet, m_RankTable, m_RewardTable, m_RewardParent, m_RewardText, m_RewardCount,
              m_RewardIcon)
  ENGINE_OPTIONAL_REFS(m_Animation)
  ENGINE_METHODS(OnOkClick, OnMainLobbyClick)

  void SetRankInfo(const std::string& nickname, std::int64_t oldRank, std::int64_t newRank,
                   float battleTime);
  void SetReward(const std::vector<CS_RewardData>& rewards);
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;
  void OnOkClick();
  void OnMainLobbyClick();
  // Has the parameter list that popups call back with on closing, so it can be handed over as a
  // screen callback.
  void OnCloseUnlockPopup(int button, const ValueArray& parameters);

 private:
  // A task, because the ranking runs to its final number over several frames instead of being
  // written once.
  engine::Task PlayAnimation();
  // A smaller rank is a better one, so progress is old minus new. When the rank gets worse, as
  // from 80 to 120, the number shown stays at 80.
  std::int64_t mOldRank = 0;
  std::int64_t mNewRank = 0;
};

// Takes a single ranking and has no animation task, so its number does not count like the one of
// the result panel.
class UI_BattleDefeat_Duel : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleDefeat_Duel, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleDefeat_Duel";
  engine::Ref<UIWidget> m_Widget;
  engine::Ref<UILabel> m_RankNum;
  engine::Ref<LocalizeText> m_RankText;
  engine::Ref<LocalizeText> m_DuelWinName;
  engine::Ref<UITable> m_RewardTable;
  engine::Ref<UIWidget> m_RewardParent;
  engine::Ref<UILabel> m_RewardText;
  engine::Ref<UILabel> m_RewardCount;
  engine::Ref<UIIcon> m_RewardIcon;
  ENGINE_REFS(m_Widget, m_RankNum, m_RankText, m_DuelWinName, m_RewardTable, m_RewardParent,
              m_RewardText, m_RewardCount, m_RewardIcon)
  ENGINE_METHODS(OnOKClick, OnMainLobbyClick)

  void UpdateRankData(const std::string& nickname, std::int64_t ranking, float battleTime);
  void SetReward(const std::vector<CS_RewardData>& rewards);
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;
  void OnOKClick();
  void OnMainLobbyClick();
  void OnCloseUnlockPopup(int button, const ValueArray& parameters);
};

// The ranker band of a ranking: its place (inside the rankers) or its high-ranker rate.
std::string DuelRankerBand(std::int64_t ranking, const char* placeKey, const char* rateKey);

// ---- duel 2
// ---------------------------------------------------------------------------------------

class UI_BattleResult_Duel2 : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_Duel2, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_Duel2";
  engine::Ref<UIWidget> m_Root;
  engine::Ref<LocalizeText> m_TitleRound;
  engine::Ref<UIBattleResultUserDeck> m_BattleDeck;
  // The reward area is optional as a whole, while the deck and the description are required. This
  // lets a template without rewards use the class too.
  engine::Ref<UIScrollView> m_RewardScroll;
  engine::Ref<UIGrid> m_RewardGrid;
  engine::Ref<UIPWDR_RewardResult> m_RewardTemplate;
  engine::Ref<LocalizeText> m_Description;
  ENGINE_REFS(m_Root, m_TitleRound, m_BattleDeck, m_Description)
  ENGINE_OPTIONAL_REFS(m_RewardScroll, m_RewardGrid, m_RewardTemplate, mRewardList)
  ENGINE_METHODS(OnOkClicked, OnMainLobbyClicked)

  void Init() override;
  void Uninit() override;
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;
  // The one step that the defeat variant replaces; deck, rewards, buttons and reveal are shared.
  virtual void SetupDescription(const std::string& nickname);

  // The cards are borrowed, not owned, and have to be alive during the call. The deck shows HP as
  // a share of the maximum: 40 of 100 fills the bar to 0.4 and reads 40 %.
  void Setup(int round, const std::vector<const Card*>& cards, const std::string& nickname);
  void SetupReward(const std::vector<CS_RewardData>& rewards,
                   const std::optional<CS_RewardApplyData>& applyData);
  void OnOkClicked();
  void OnMainLobbyClicked();
  void OnCloseUnlockPopup(int button, const ValueArray& parameters);

  // Turns true when the reveal has gone through the rewards. An entry may still be fading in on
  // its appear clip at that moment, so wait for its alpha separately.
  bool RevealEnded() const { return mRevealEnded; }
  // Holds one entry per reward, already present before the reveal has ended. The reference is to
  // the live list, so it is valid only as long as the panel.
  const std::vector<engine::Ref<UIPWDR_RewardResult>>& Entries() const { return mRewardList; }

 private:
  engine::Task PlayOpenAnimation();

  std::vector<engine::Ref<UIPWDR_RewardResult>> mRewardList;
  // Held by value, because the reveal runs on over later frames, when the references given to
  // SetupReward may be gone.
  std::vector<CS_RewardData> mRewardDataList;
  std::optional<CS_RewardApplyData> mApplyData;
  bool mRevealEnded = false;
};

class UI_BattleDefeat_Duel2 : public UI_BattleResult_Duel2 {
  ENGINE_COMPONENT(UI_BattleDefeat_Duel2, UI_BattleResult_Duel2)

 public:
  static constexpr const char* kTemplateName = "UI_BattleDefeat_Duel2";
  void SetupDescription(const std::string& nickname) override;
};

// ---- friend battle
// --------------------------------------------------------------------------------

class UI_BattleResult_PvP : public UIBattleResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_PvP, UIBattleResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_PvP";
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIBattleResultUserDeck> m_WinDeck;
  engine::Ref<UIBattleResultUserDeck> m_DefeatDeck;
  engine::Ref<LocalizeText> m_Description;
  engine::Ref<LocalizeText> m_RecordText;
  engine::Ref<UILabel> m_WinText;
  // Sprite 1 dresses the loser's side as a winner in a draw, sprite 0 marks a real defeat.
  // m_DefeatText follows the same choice and takes the win text in a draw.
  std::vector<engine::Ref<UISpriteMulti>> m_DefeatLeaf;
  engine::Ref<LocalizeText> m_DefeatText;
  ENGINE_REFS(m_Root, m_WinDeck, m_DefeatDeck, m_Description, m_RecordText)
  ENGINE_OPTIONAL_REFS(m_WinText, m_DefeatLeaf, m_DefeatText)
  ENGINE_METHODS(OnClickedOk)

  void Uninit() override;
  // There is no back key handler beside it: Escape leaves the friend battle panels open, and OK is
  // the way out.
  void SetShow(bool show) override;
  virtual void Setup(const std::vector<const Card*>& winCards,
                     const std::vector<const Card*>& defeatCards, const std::string& winName,
                     const std::string& defeatName, int winCount, int defeatCount, bool draw);
  // Leaves the recorded return page untouched, unlike the OK buttons of the other panels here.
  void OnClickedOk();
};

class UI_BattleDefeat_PvP : public UI_BattleResult_PvP {
  ENGINE_COMPONENT(UI_BattleDefeat_PvP, UI_BattleResult_PvP)

 public:
  static constexpr const char* kTemplateName = "UI_BattleDefeat_PvP";
  // Replaces the whole set-up instead of a description hook as in duel 2, so a change to the base
  // Setup has to be checked here as well.
  void Setup(const std::vector<const Card*>& winCards, const std::vector<const Card*>& defeatCards,
             const std::string& winName, const std::string& defeatName, int winCount,
             int defeatCount, bool draw) override;
};

void RegisterPvPFamilyTemplates();
