#include "screens/results/UI_BattleDefeat_PlayerSlot.h"

#include "app/ShellChatPort.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"
#include "player/PlayerData.h"

void UI_BattleDefeat_PlayerSlot::Init(const CS_RaidPlayer* player) {
  if (player == nullptr) return;
  m_BubbleBox->set_alpha(0);
  mBubbleTime = -1;
  mPlayerData = *player;
  if (WQYarrow_ImageLoader* loader = m_ProfileImage.get()) {
    PlayerData::LoadPlayerProfileImage(loader, "", player->card_idn, true);
  }
  const bool mine = player->player_idx == PlayerData::Instance().AccountPlayerIdx();
  m_NickName->ApplyColorPreset(mine ? "GreenGra" : "WhiteGra");
  m_NickName->set_text(player->user_nickname);
  const bool leader = player->user_state == eRAID_USER_STATE::Leader ||
                      player->user_state == eRAID_USER_STATE::LeaderDisconnected;
  m_LeaderMark->set_alpha(leader ? 1.0f : 0.0f);
  if (mChatListener == 0) {
    mChatListener = ShellChatPort::Get().AddMessageCallback(
        [self = engine::Ref<UI_BattleDefeat_PlayerSlot>(*this)](const CS_Chatting& message) {
          if (UI_BattleDefeat_PlayerSlot* slot = self.get())
            slot->OnChattingMessageCallback(message);
        });
  }
}

void UI_BattleDefeat_PlayerSlot::Show(bool show) {
  m_Root->set_alpha(show ? 1.0f : 0.0f);
}

void UI_BattleDefeat_PlayerSlot::UnInit() {
  if (WQYarrow_ImageLoader* loader = m_ProfileImage.get()) loader->UnSet();
  mPlayerData.reset();
  if (mChatListener != 0) ShellChatPort::Get().RemoveMessageCallback(mChatListener);
  mChatListener = 0;
}

void UI_BattleDefeat_PlayerSlot::OnChattingMessageCallback(const CS_Chatting& message) {
  if (!mPlayerData || message.message_type != eCHATTING_MESSAGE_TYPE::Battle) return;
  if (message.sender != mPlayerData->user_nickname) return;
  SendMessage(message.message_txt);
}

void UI_BattleDefeat_PlayerSlot::SendMessage(const std::string& text) {
  m_BubbleText->set_text(text);
  m_BubbleBox->set_alpha(1);
  mBubbleTime = 0;
}

void UI_BattleDefeat_PlayerSlot::Update() {
  if (mBubbleTime < 0) return;
  mBubbleTime += engine::Time::deltaTime();
  if (mBubbleTime <= BUBBLE_HOLD_TIME) return;
  const float fade = (mBubbleTime - BUBBLE_HOLD_TIME) / BUBBLE_FADE_TIME;
  m_BubbleBox->set_alpha(engine::Mathf::Lerp(1.0f, 0.0f, fade));
  if (fade >= 1.0f) mBubbleTime = -1;
}
