/*
 * Keeps a list of owned monitors that a monitor's callback may change while Update or Reset goes
 * through it. Both go by index through one shared walk. A removal during a walk only empties its
 * slot, so the indices stay steady, and the outermost walk erases the empty slots when it ends.
 */
#include "framework/media/widgets/JQNumericMonitoringManager.h"

#include <algorithm>

template <class F>
void JQNumericMonitoringManager::Walk(F&& visit) {
  ++walking_;
  // The size is read again at each step, so a monitor added by a callback is visited in this same
  // walk.
  for (size_t i = 0; i < m_Monitorings.size(); ++i) {
    if (m_Monitorings[i] != nullptr) visit(*m_Monitorings[i]);
  }
  if (--walking_ == 0 && removed_) {
    removed_ = false;
    std::erase(m_Monitorings, nullptr);
  }
}

void JQNumericMonitoringManager::Remove(const JQNumericMonitoringBase* monitor) {
  auto found = std::find_if(m_Monitorings.begin(), m_Monitorings.end(),
                            [&](const auto& held) { return held.get() == monitor; });
  if (found == m_Monitorings.end()) return;
  if (walking_ > 0) {
    found->reset();  // erased after the walk
    removed_ = true;
  } else {
    m_Monitorings.erase(found);
  }
}

void JQNumericMonitoringManager::Clear() {
  if (walking_ == 0) {
    m_Monitorings.clear();
    return;
  }
  for (auto& held : m_Monitorings) held.reset();
  removed_ = true;
}

// Skips slots emptied during a walk.
int JQNumericMonitoringManager::Count() const {
  return static_cast<int>(std::count_if(m_Monitorings.begin(), m_Monitorings.end(),
                                        [](const auto& m) { return m != nullptr; }));
}

void JQNumericMonitoringManager::Update() {
  Walk([](JQNumericMonitoringBase& m) { m.Update(); });
}

void JQNumericMonitoringManager::Reset() {
  Walk([](JQNumericMonitoringBase& m) { m.Reset(); });
}

bool JQNumericMonitoringManager::IsAnimating() const {
  return std::any_of(m_Monitorings.begin(), m_Monitorings.end(),
                     [](const auto& m) { return m != nullptr && m->IsAnimating(); });
}
