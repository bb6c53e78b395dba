#pragma once
// UI_BattleDefeat_PlayerSlot: one player of a raid room on the raid defeat panel: profile picture,
// nickname (green for the own account), leader mark, and a speech bubble with the player's
// battle-chat messages: each message shows at once and fades out over 0.5 s after 3 s, the hold
// restarting with every message. The slot listens to the chat from Init to UnInit.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_Chatting.h"
#include "net/messages/CS_RaidPlayer.h"

class UI_BattleDefeat_PlayerSlot : public engine::Behaviour {
  ENGINE_COMPONENT(UI_BattleDefeat_PlayerSlot, engine::Behaviour)

 public:
  static constexpr float BUBBLE_HOLD_TIME = 3.0f;
  static constexpr float BUBBLE_FADE_TIME = 0.5f;

  engine::Ref<WQYarrow_ImageLoader> m_ProfileImage;
  engine::Ref<UILabel> m_NickName;
  engine::Ref<UISprite> m_LeaderMark;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_BubbleBox;
  engine::Ref<UILabel> m_BubbleText;
  ENGINE_REFS(m_NickName, m_LeaderMark, m_Root, m_BubbleBox, m_BubbleText)
  ENGINE_OPTIONAL_REFS(m_ProfileImage)

  void Init(const CS_RaidPlayer* player);
  void Show(bool show);
  void UnInit();
  void SendMessage(const std::string& text);
  void OnChattingMessageCallback(const CS_Chatting& message);

 private:
  // A slot taken again must not fade a bubble of its last player.
  void StopBubbleFade();

  std::optional<CS_RaidPlayer> mPlayerData;
  int mChatListener = 0;
};
