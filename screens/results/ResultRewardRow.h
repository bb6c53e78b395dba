#pragma once
// ResultRewardRow: the reward row of the dungeon result panels. Entries are copies of the row's
// template entry under its grid, hidden until revealed one by one; the gold (its first reward
// only), then the other rewards, with the game-buff tips of the gold, equipment-drop and
// card-piece-drop buffs prepared in the free tip slots. During the reveal the row moves left by
// one cell per entry once the revealed width passes the view's clip width.
#include <optional>
#include <span>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "player/eGameBuffIconCategory.h"
#include "screens/results/UIPWDR_RewardResult.h"
#include "ui/UIGameBuffTip.h"

class ResultRewardRow {
 public:
  ResultRewardRow(UIScrollView& scroll, UIGrid& grid, UIPWDR_RewardResult& source,
                  std::span<engine::Ref<UIGameBuffTip>> tips, UIGameBuffTip* cardExpTip,
                  std::vector<engine::Ref<UIPWDR_RewardResult>>& entries)
      : scroll_(scroll),
        grid_(grid),
        source_(source),
        tips_(tips),
        cardExpTip_(cardExpTip),
        entries_(entries) {}

  UIPWDR_RewardResult* AddEntry(const CS_RewardData& reward);
  // The gold, the card-exp tip, the rune entry (when given), then every other reward.
  void AddRewards(const std::vector<CS_RewardData>& rewards,
                  const std::optional<CS_RewardData>& rune);
  // The template hidden, the grid laid out.
  void Finish();
  // Reveals the entries 0.2 s apart, then shows the prepared tips and waits 0.5 s.
  engine::Task Reveal();
  // Gives every entry up.
  static void Release(std::vector<engine::Ref<UIPWDR_RewardResult>>& entries);

  // A copy of a row's template entry under its grid, at the grid's origin, unturned, at unit scale
  // and on the grid's layer, initialised with the reward (hidden until revealed); null when the
  // copy lacks the entry.
  template <class Entry>
  static Entry* Clone(Entry& source, UIGrid& grid, const CS_RewardData& reward) {
    engine::GameObject& copy = engine::Instantiate(source.gameObject(), &grid.transform());
    copy.SetActive(true);
    copy.transform().set_localPosition({0, 0, 0});
    copy.transform().set_localRotation(engine::Quaternion::identity);
    copy.transform().set_localScale({1, 1, 1});
    copy.set_layer(grid.gameObject().layer());
    Entry* entry = copy.template GetComponent<Entry>();
    if (entry != nullptr) entry->Init(&reward);
    return entry;
  }
  // Gives every entry of any entry kind up.
  template <class Entry>
  static void ReleaseAll(std::vector<engine::Ref<Entry>>& entries) {
    for (engine::Ref<Entry>& entry : entries) {
      if (Entry* e = entry.get()) {
        e->UnInit();
        engine::Destroy(e->gameObject());
      }
    }
    entries.clear();
  }
  // The card rewards one by one (the get-item presentation), unless the game config turns that
  // presentation off.
  static engine::Task PresentCardRewards(std::optional<std::vector<CS_RewardData>> rewards,
                                         std::optional<CS_RewardApplyData> applyData);

  // Reveals the entries one by one, `seconds` apart; once the revealed width passes the view's
  // clip width the row moves left by one cell per entry. `show` makes one entry visible. The
  // entries are a copy: the panel may give them up while the reveal waits.
  template <class Entry, class Show>
  static engine::Task RevealEach(UIScrollView& scroll, UIGrid& grid,
                                 std::vector<engine::Ref<Entry>> entries, float seconds,
                                 Show show) {
    if (entries.empty()) co_return;
    const float cell = grid.cellWidth;
    const float clipWidth = scroll.panel()->finalClipRegion().z;
    float width = 0;
    for (const engine::Ref<Entry>& entry : entries) {
      width += cell;
      if (width > clipWidth) scroll.MoveRelative({-cell, 0, 0});
      if (Entry* e = entry.get()) show(*e);
      co_await engine::WaitSeconds{seconds};
    }
  }

 private:
  void PrepareTip(eGameBuffIconCategory category);

  UIScrollView& scroll_;
  UIGrid& grid_;
  UIPWDR_RewardResult& source_;
  std::span<engine::Ref<UIGameBuffTip>> tips_;
  UIGameBuffTip* cardExpTip_;
  std::vector<engine::Ref<UIPWDR_RewardResult>>& entries_;
  size_t nextTip_ = 0;
};
