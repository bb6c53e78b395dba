/*
 * Plays queued lines in one bubble, a line at a time, on a step that LateUpdate moves from Show to
 * Hide and back to None. Both ways of adding a line go through Queue to CheckQueue, which starts a
 * line only while the step is None. The forced hide at the end of a fade calls CheckQueue again,
 * and that keeps the queue moving until it is empty and the callback runs. Init has to come first,
 * because nothing shows until it sets mShowEnable.
 */
#include "screens/battle_hud/UIBattle_Talk.h"

#include <algorithm>
#include <utility>

#include "base/GlobalData.h"
#include "battle/engine/Card.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "screens/battle_hud/UIBattle_Card.h"

void UIBattle_Talk::Init(UIBattle_Card* card) {
  mBattleCard = card;
  mTalkTextQueue.clear();
  mShowEnable = true;
  SetAlpha(0.0f);
  SetStep(eTalkStep::None);
}

void UIBattle_Talk::SetStep(eTalkStep step) {
  mCurrStep = step;
  // A bubble at rest has nothing to fade: its frame hook sleeps until a line shows.
  set_enabled(step != eTalkStep::None);
}

void UIBattle_Talk::AddTalk(const std::string& key, std::function<void()> onAllFinished) {
  Queue({key, false}, std::move(onAllFinished));
}

void UIBattle_Talk::AddChatTalk(const std::string& words, std::function<void()> onAllFinished) {
  Queue({words, true}, std::move(onAllFinished));
}

void UIBattle_Talk::Queue(Line line, std::function<void()> onAllFinished) {
  // An empty function replaces the callback too, so a later line queued without one drops the
  // callback of an earlier line.
  mOnAllTalkFinishedCallback = std::move(onAllFinished);
  mTalkTextQueue.push_back(std::move(line));
  CheckQueue();
}

void UIBattle_Talk::CheckQueue() {
  // A line fading out finishes first: the next one starts with the forced hide at its end.
  if (!mShowEnable || mCurrStep != eTalkStep::None) return;
  if (!mTalkTextQueue.empty()) {
    // Without a card the line stays queued. Setting a card does not restart the queue; the next
    // added line or forced hide does.
    if (mBattleCard == nullptr) return;
    const Line line = std::move(mTalkTextQueue.front());
    mTalkTextQueue.pop_front();
    ShowLine(line);
    return;
  }
  if (mOnAllTalkFinishedCallback) {
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // itself queue lines with a new callback.
    std::function<void()> callback = std::move(mOnAllTalkFinishedCallback);
    mOnAllTalkFinishedCallback = nullptr;
    callback();
  }
}

void UIBattle_Talk::ShowLine(const Line& line) {
  SetStep(eTalkStep::Show);
  mBalloonProgress = 0.0f;
  if (m_TalkText) {
    // A player's words are shown as typed: no look-up, no colour or link markup.
    m_TalkText->set_supportEncoding(!line.literal);
    m_TalkText->set_text(line.literal ? line.text : GlobalData::GetLocalizeText(line.text));
  }
  const Card* card = mBattleCard != nullptr ? mBattleCard->GetCard() : nullptr;
  if (card == nullptr || !m_DynamicFrame || !m_TalkText) return;
  switch (card->m_BattleCardType) {
    case eBATTLE_CARD_TYPE::Self:
    case eBATTLE_CARD_TYPE::RaidFriend:
    case eBATTLE_CARD_TYPE::RaidSupporter: {
      // Measured after set_text, so the frame fits the new line: a text 40 high gives a frame of
      // 152 and puts the text at y = 86.
      m_DynamicFrame->set_height(m_TalkText->height() + 112);
      engine::Vector3 position = m_TalkText->transform().localPosition();
      position.y = m_DynamicFrame->height() / 2.0f + 10.0f;
      m_TalkText->transform().set_localPosition(position);
      break;
    }
    case eBATTLE_CARD_TYPE::RaidBoss: {
      m_DynamicFrame->set_width(m_TalkText->width() + 170);
      engine::Transform& cardTransform = mBattleCard->transform();
      engine::Vector3 local = cardTransform.localPosition();
      // The offset is added in the space of the card's parent, then turned into a world position
      // for the bubble.
      local.y += 130.0f;
      engine::Transform* parent = cardTransform.parent();
      transform().set_position(parent != nullptr ? parent->TransformPoint(local) : local);
      break;
    }
    default:
      break;
  }
}

void UIBattle_Talk::HideTalk(bool forced) {
  if (forced) {
    // The step must be None before CheckQueue, which returns on any other step and would leave the
    // next line waiting.
    SetStep(eTalkStep::None);
    SetAlpha(0.0f);
    CheckQueue();
    return;
  }
  SetStep(eTalkStep::Hide);
  mBalloonProgress = 0.0f;
}

void UIBattle_Talk::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  switch (mCurrStep) {
    case eTalkStep::None:
      SetAlpha(0.0f);
      break;
    case eTalkStep::Show:
      mBalloonProgress += dt;
      // With the default times alpha is 0.5 at 0.1 s, stays 1 from 0.2 s to 1.2 s, then the
      // fade-out counts from zero again. The test for a positive time avoids dividing by zero.
      if (mBalloonProgress <= m_ShowFadeTime) {
        SetAlpha(m_ShowFadeTime > 0 ? mBalloonProgress / m_ShowFadeTime : 1.0f);
      } else if (mBalloonProgress <= m_ShowFadeTime + m_IdleTime) {
        SetAlpha(1.0f);
      } else {
        SetStep(eTalkStep::Hide);
        mBalloonProgress = 0.0f;
      }
      break;
    case eTalkStep::Hide:
      mBalloonProgress += dt;
      if (mBalloonProgress <= m_HideFadeTime) {
        SetAlpha(m_HideFadeTime > 0 ? 1.0f - mBalloonProgress / m_HideFadeTime : 0.0f);
      } else {
        HideTalk(true);
      }
      break;
  }
}

float UIBattle_Talk::Alpha() const {
  return m_Root ? m_Root->alpha() : 0.0f;
}

void UIBattle_Talk::SetAlpha(float alpha) {
  if (m_Root) m_Root->set_alpha(std::clamp(alpha, 0.0f, 1.0f));
}
