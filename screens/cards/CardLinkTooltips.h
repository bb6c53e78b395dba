#pragma once
// Link taps on the card screens' texts (skill descriptions, collection effects): a tap on a link
// opens that link's tooltip at the tap, anchored to the label; a tap beside the links closes it.
class UILabel;

namespace CardLinkTooltips {

// Registers (or, with is_unset, removes) the label's link handling. Call again after the label's
// text changes: a text without links gets no handler.
void Watch(UILabel* label, bool is_unset = false);

}  // namespace CardLinkTooltips
