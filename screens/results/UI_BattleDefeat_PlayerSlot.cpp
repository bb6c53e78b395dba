/*
 * Fills one player slot from room data and shows that player's battle chat in a bubble that fades
 * by itself. Init copies the player and subscribes to the chat once; every message then passes the
 * filter in OnChattingMessageCallback before SendMessage draws it. UnInit undoes both, and must
 * run before the slot is left for good so that the subscription ends.
 */
#include "screens/results/UI_BattleDefeat_PlayerSlot.h"

#include "app/ShellChatPort.h"
#include "engine/ui/TweenAlpha.h"
#include "player/PlayerData.h"

void UI_BattleDefeat_PlayerSlot::Init(const CS_RaidPlayer* player) {
  // A null player changes nothing, so a slot that was filled before keeps its player and its chat
  // subscription.
  if (player == nullptr) return;
  StopBubbleFade();
  m_BubbleBox->set_alpha(0);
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
  // Zero means not subscribed. Calling Init again for another player keeps the one subscription,
  // since the callback reads mPlayerData at the time a message comes.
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
  StopBubbleFade();
  if (WQYarrow_ImageLoader* loader = m_ProfileImage.get()) loader->UnSet();
  mPlayerData.reset();
  if (mChatListener != 0) ShellChatPort::Get().RemoveMessageCallback(mChatListener);
  mChatListener = 0;
}

void UI_BattleDefeat_PlayerSlot::OnChattingMessageCallback(const CS_Chatting& message) {
  if (!mPlayerData || message.message_type != eCHATTING_MESSAGE_TYPE::Battle) return;
  // The sender is matched by nickname, so the slot reacts only to the exact name copied in Init.
  if (message.sender != mPlayerData->user_nickname) return;
  SendMessage(message.message_txt);
}

void UI_BattleDefeat_PlayerSlot::SendMessage(const std::string& text) {
  m_BubbleText->set_supportEncoding(false);  // a player's line shows as typed, never as markup
  m_BubbleText->set_text(text);
  // Full alpha comes before the delayed fade. With messages at 0 s and 2 s, the second restarts
  // the hold, so the bubble starts to fade at 5 s and is gone at 5.5 s.
  m_BubbleBox->set_alpha(1);
  // Each message starts the hold and the fade again from the top.
  TweenAlpha& fade = TweenAlpha::Begin(m_BubbleBox->gameObject(), BUBBLE_FADE_TIME, 0.0f);
  fade.delay = BUBBLE_HOLD_TIME;
  fade.ResetToBeginning();
}

void UI_BattleDefeat_PlayerSlot::StopBubbleFade() {
  if (TweenAlpha* fade = m_BubbleBox->gameObject().GetComponent<TweenAlpha>())
    fade->set_enabled(false);
}
