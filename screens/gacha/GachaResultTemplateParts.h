#pragma once
// The pieces the three result popups share: their template parts (the effect panel, mileage
// frames, the card slot grid with its fly-in, turn and return sequences, the all-open and finish
// buttons) and the steps of their reveals over the package slots.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "framework/media/tween/FlitterMini.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/gacha/GachaResultPopupBase.h"
#include "screens/gacha/GachaTemplateParts.h"
#include "screens/gacha/UIGachaShopCardRewardBase.h"

namespace gacha_result_parts {

using namespace gacha_parts;

inline constexpr int kPackageSlots = 10;

UIPanel& EffectPanel(const engine::TemplateNode& parent, const char* name, int depth);
UIWidget& MileageFrame(const engine::TemplateNode& parent, const char* name,
                       const engine::Vector3& at, engine::Ref<UILabel>& text);
// A sequence of one tween.
FlitterMiniAnimData Sequence(const char* name, FlitterMiniData tween);
// The fly-in of a slot: a move to its resting place (custom id "MoveTo") while it grows to full
// size.
FlitterMiniAnimData AppearSequence();

// The fields every card slot has, on a slot node.
void BuildCardSlot(const engine::TemplateNode& slot, UIGachaShopCardRewardBase& reward);

// A grid of ten card slots, five a line, each with a Slot component; extra adds its own parts.
template <class Slot>
UIGrid& CardSlotGrid(const engine::TemplateNode& parent,
                     const std::function<void(const engine::TemplateNode&, Slot&)>& extra) {
  engine::TemplateNode node = Child(parent, "Grid", {-480, 170, 0});
  UIGrid& grid = node.Add<UIGrid>();
  grid.cellWidth = 240.0f;
  grid.cellHeight = 320.0f;
  grid.maxPerLine = 5;
  grid.sorting = UIGrid::Sorting::Alphabetic;
  for (int i = 0; i < kPackageSlots; ++i) {
    engine::TemplateNode slot =
        Child(node, "Slot_" + std::string(i < 10 ? "0" : "") + std::to_string(i),
              {240.0f * (i % 5), -320.0f * (i / 5), 0});
    Slot& reward = slot.template Add<Slot>();
    BuildCardSlot(slot, reward);
    extra(slot, reward);
  }
  return grid;
}

// The all-open button, the finish buttons (close, and continue with its labels and discount line)
// on a panel shown once a reveal is done.
void ResultButtons(const engine::TemplateNode& frame, GachaResultPopupBase& popup,
                   engine::Ref<UIPanel>& panel, engine::Ref<UIWidget>& all_open,
                   engine::Ref<UIWidget>& finish, engine::Ref<UIGrid>& finish_grid,
                   engine::Ref<engine::GameObject>& continue_button, const char* close_method);

// ---- reveal steps

template <class Slot>
bool AnySealed(const std::vector<engine::Ref<Slot>>& slots) {
  for (const auto& slot : slots) {
    if (slot && slot->IsSeal) return true;
  }
  return false;
}

// Every slot flies in together, seal taps off; done when the first has landed.
template <class Slot>
engine::Task FlyIn(const std::vector<engine::Ref<Slot>>& slots) {
  auto running = std::make_shared<bool>(true);
  bool any = false;
  for (const auto& slot : slots) {
    if (!slot) continue;
    slot->SetSealClickEnable(false);
    FlitterMiniContainer* tween = slot->m_Tween.get();
    if (tween == nullptr) continue;
    if (std::shared_ptr<FlitterMiniAnim> appear = tween->GetAnim("GachaAppear10")) {
      if (std::shared_ptr<FlitterMini> move = appear->GetTweenByCustomID("MoveTo")) {
        FlitterMini::AddArgument(move->TweenArguments(), "position",
                                 slot->transform().localPosition());
      }
    }
    any = tween->Play("GachaAppear10", [running] { *running = false; }) || any;
  }
  if (!any) co_return;
  // The condition holds a plain pointer (the frame's owner outlives the wait): this compiler
  // destroys an owning capture of a co_await's temporary twice.
  const bool* flying = running.get();
  co_await engine::WaitUntil([flying] { return !*flying; });
}

// Opens every sealed slot in order, waiting the delay after each; open ones are passed over.
template <class Slot>
engine::Task OpenEach(std::vector<engine::Ref<Slot>> slots, float delay) {
  for (const auto& slot : slots) {
    if (!slot || !slot->IsSeal) continue;
    slot->SetSeal(false, true);
    co_await engine::WaitSeconds{delay};
  }
}

}  // namespace gacha_result_parts
