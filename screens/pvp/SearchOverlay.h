#pragma once
// The matchmaking overlay of the arena pages: when a search ends, the frame fades out, then the
// block stops taking touches and the panel hides.
#include <functional>

class UIPanel;
class UISprite;
class UIWidget;

namespace pvp_search {

// At once when immediate. After the fade, `still_ended` decides: false (a new search has begun
// meanwhile) keeps the overlay up. `closed` runs once the overlay is hidden.
void Close(UIWidget& frame, UISprite& block, UIPanel& panel, bool immediate,
           std::function<bool()> still_ended, std::function<void()> closed = nullptr);

}  // namespace pvp_search
