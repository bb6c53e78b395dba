#pragma once
// UIRaidRequestAlarm: the mark that offers a waiting raid room invitation; a click asks the
// player, and an acceptance fetches the raid's information and enters the room on the raid server.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/RaidMessages.h"
#include "ui/POPUP_Progress.h"
#include "ui/UI_IconAlarm.h"

class FlitterMiniContainer;
namespace engine {
class GameObject;
class TemplateNode;
}  // namespace engine

class UIRaidRequestAlarm : public UI_IconAlarm {
  ENGINE_COMPONENT(UIRaidRequestAlarm, UI_IconAlarm)

 public:
  static constexpr const char* kAnimName = "Alarm";
  engine::Ref<UIWidget> m_Parent;
  engine::Ref<FlitterMiniContainer> m_Animation;
  ENGINE_REFS(m_Parent, m_Animation)
  ENGINE_OPTIONAL_REFS(mConnectionPopup)
  ENGINE_METHODS(OnInviteRequestClicked)

  static constexpr const char* kSound = "UI_RaidAlarm";

  // Registers, then loads the alarm's sound; UnInit lets both go.
  void Init() override;
  void UnInit() override;
  void StateUpdate() override;
  void SetShowIcon(bool show) override;
  void OnInviteRequestClicked();

 private:
  void OnAnswer(int button);
  void Decline();
  void Enter();
  void OnClosed(int button);

  engine::Ref<POPUP_Progress> mConnectionPopup;
  std::optional<G2C_RaidRoomInviteRequest> mRequestData;
  bool mIsSoundPlayed = false;
  bool mSoundLoaded = false;
};

// Builds the mark (its button and pulse) under `parent`, hidden until its first state update.
UIRaidRequestAlarm& BuildRaidRequestAlarm(const engine::TemplateNode& parent);

// The menu bar's slot for the mark: built there on first use, then started or stopped with the bar.
void RaidRequestAlarmInit(engine::GameObject& slot);
void RaidRequestAlarmUnInit(engine::GameObject& slot);
