/*
 * Animates the account exp bar as a coroutine that advances once per frame. Count first runs one
 * pass per gained level, if there are any, and then a last pass to the final fraction, drawing
 * through ShowLevel and ShowExp. Both skip widgets that are gone.
 */
#include "screens/results/ResultAccountExp.h"

#include "base/GlobalData.h"
#include "framework/core/WQX_Text.h"
#include "framework/media/widgets/JQNumeric.h"
#include "framework/media/widgets/JQNumericFloat.h"
#include "player/PlayerData.h"
#include "ui/SoundPort.h"

void ResultAccountExp::ShowLevel(int value) const {
  if (UILabel* label = level.get()) label->set_text(GlobalData::GetLocalizeText(levelKey, value));
}

void ResultAccountExp::ShowExp(float value, bool checkMax) const {
  const PlayerData& player = PlayerData::Instance();
  UIProgressBar* gauge = bar.get();
  UILabel* text = percent.get();
  if (gauge == nullptr || text == nullptr) return;
  if (checkMax && player.AccountLevel() >= player.mGameConfig().account_level_max) {
    gauge->set_value(1);
    text->set_text(GlobalData::GetLocalizeText(maxKey));
    return;
  }
  gauge->set_value(value);
  text->set_text(WQX_Text::PercentDetailString(value, 2));
}

engine::Task ResultAccountExp::Count(ResultAccountExp parts, int prevLevel, float begin, float end,
                                     std::optional<CS_AccountLevelData> levelUp, int accountExp) {
  int levels = 0;
  int newLevel = prevLevel;
  if (levelUp) {
    newLevel = levelUp->account_level;
    levels = newLevel - prevLevel;
    // With a level-up the caller's `end` is replaced by the new level's fraction.
    end = levelUp->GetAmount(accountExp);
  }
  // Leaves before the sound loop starts when nothing would move.
  if (levels < 1 && begin == end) co_return;
  SoundPort::Get().PlayLoop("UI_GaugeUp", parts.loopId, 1.0f);
  float from = begin;
  if (levels >= 1) {
    // For 3 levels, a levelSeconds of 0.5 gives 1.5 s in all, while 0 with a total of 1.2 gives
    // 0.4 s per pass.
    const float pass = parts.levelSeconds > 0
                           ? parts.levelSeconds
                           : parts.totalLevelSeconds / static_cast<float>(levels);
    JQNumeric count(prevLevel, newLevel,
                    parts.levelSeconds > 0 ? parts.levelSeconds * static_cast<float>(levels)
                                           : parts.totalLevelSeconds);
    JQNumericFloat passes(begin, 1.0f, pass);
    // The first pass runs from `begin`, the other levels - 1 from 0.
    passes.SetLoopCount(levels - 1, 0.0f, 1.0f);
    for (;;) {
      const bool ended = passes.Update();
      count.Update();
      parts.ShowLevel(count.Value());
      // No maximum check here: the player's level may already be the new one, and the bar would
      // jump to full.
      parts.ShowExp(passes.Value(), false);
      if (ended) break;
      co_await engine::NextFrame{};
    }
    parts.ShowLevel(newLevel);
    co_await engine::NextFrame{};
    from = 0.0f;
  }
  JQNumericFloat last(from, end, levels >= 1 ? parts.finalSeconds : parts.plainSeconds);
  for (;;) {
    const bool ended = last.Update();
    parts.ShowExp(last.Value(), true);
    if (ended) break;
    co_await engine::NextFrame{};
  }
}
