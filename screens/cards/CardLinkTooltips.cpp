/*
 * Connects a label's links to the shared tooltip window. The handlers capture nothing and fetch
 * TooltipManager at tap time, so a tap while there is no manager does nothing; a null label is
 * ignored.
 */
#include "screens/cards/CardLinkTooltips.h"

#include "ui/TooltipManager.h"
#include "ui/UIUrlClick.h"

namespace CardLinkTooltips {

void Watch(UILabel* label, bool is_unset) {
  if (label == nullptr) return;
  if (is_unset) {
    UIUrlClick::CHECK_URL_CLICK(label, true);
    return;
  }
  UIUrlClick::CHECK_URL_CLICK(
      label, false,
      [](UILabel& l, const std::string& url, engine::Vector3 at) {
        if (TooltipManager* tooltips = TooltipManager::Instance())
          tooltips->OpenFromText(url, &l, at, true, false);
      },
      [](UILabel&) {
        if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Close();
      },
      true);
}

}  // namespace CardLinkTooltips
