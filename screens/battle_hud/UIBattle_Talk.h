#pragma once
// UIBattle_Talk: the speech bubble over a battle card. Lines queue and show one after another:
// fade in, stay, fade out. A line is a string-table key (the raid panel's announcements) or a
// player's own words (raid chat), which are shown as written, never looked up or read as markup.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

class UIBattle_Card;

class UIBattle_Talk : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_Talk, engine::Behaviour)

 public:
  enum class eTalkStep : int { None = 0, Show = 1, Hide = 2 };
  struct Line {
    std::string text;
    bool literal = false;  // a player's words, not a key
  };

  // ---- template settings ----
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UISprite> m_DynamicFrame;
  engine::Ref<UILabel> m_TalkText;
  ENGINE_OPTIONAL_REFS(m_Root, m_DynamicFrame, m_TalkText)
  float m_ShowFadeTime = 0.2f;
  float m_IdleTime = 1.0f;
  float m_HideFadeTime = 0.2f;

  void Init(UIBattle_Card* card);
  void SetBattleCard(UIBattle_Card* card) { mBattleCard = card; }
  UIBattle_Card* BattleCard() const { return mBattleCard; }
  void UnInit() { mBattleCard = nullptr; }
  // Queues the line; the callback (replacing an earlier one) runs once the queue has run dry.
  void AddTalk(const std::string& key, std::function<void()> onAllFinished = {});
  void AddChatTalk(const std::string& words, std::function<void()> onAllFinished = {});
  // Forced: gone at once and the next line starts; else it fades out first.
  void HideTalk(bool forced);
  void LateUpdate() override;

  eTalkStep CurrentStep() const { return mCurrStep; }
  std::size_t QueuedCount() const { return mTalkTextQueue.size(); }
  float Alpha() const;

 private:
  void Queue(Line line, std::function<void()> onAllFinished);
  void CheckQueue();
  void ShowLine(const Line& line);
  void SetAlpha(float alpha);
  void SetStep(eTalkStep step);

  UIBattle_Card* mBattleCard = nullptr;
  std::deque<Line> mTalkTextQueue;
  std::function<void()> mOnAllTalkFinishedCallback;
  eTalkStep mCurrStep = eTalkStep::None;
  float mBalloonProgress = 0;
  bool mShowEnable = false;
};
