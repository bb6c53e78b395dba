#pragma once
// POPUP_DuelHistory: the player's recent duels as the game server listed them: the opponent's
// face card and nickname, how long ago, the outcome and how far the ranking moved.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_DuelHistory.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardSmall.h"

class PopupDuelHistoryProperty : public PopupProperty {
 public:
  static constexpr const char* kPopupName = "POPUP_DuelHistory";
  PopupDuelHistoryProperty() { m_PopupName = kPopupName; }
  std::vector<CS_DuelHistory> m_Historylist;
};

class UI_DuelHistory : public engine::Behaviour {
  ENGINE_COMPONENT(UI_DuelHistory, engine::Behaviour)

 public:
  engine::Ref<UISpriteMulti> m_Flag;
  engine::Ref<UILabel> m_FlagText;
  engine::Ref<engine::GameObject> m_FaceParent;
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_Time;
  engine::Ref<UISpriteMulti> m_UpDown;
  engine::Ref<UILabel> m_ChangedRanking;
  ENGINE_REFS(m_Flag, m_FlagText, m_FaceParent, m_Name, m_Time, m_UpDown, m_ChangedRanking)
  ENGINE_OPTIONAL_REFS(mCard)

  void Init();
  void UnInit();
  void Setup(const CS_DuelHistory& history);
  // The ranking change shown (a 32-bit value; 0 hides the label and the arrow).
  static int32_t Change(const CS_DuelHistory& history);

 private:
  engine::Ref<UI_CardSmall> mCard;
};

class POPUP_DuelHistory : public PopupBase {
  ENGINE_COMPONENT(POPUP_DuelHistory, PopupBase)

 public:
  engine::Ref<UIDraggablePanel2> m_List;
  ENGINE_REFS(m_List)

  static void OpenPopup(std::vector<CS_DuelHistory> history);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;

 private:
  std::vector<CS_DuelHistory> mHistory;
};

void RegisterPOPUP_DuelHistoryTemplate();
