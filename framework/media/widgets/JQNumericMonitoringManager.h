#pragma once
// JQNumericMonitoringManager: a list of value monitors of any kind, owned by the manager, updated
// or reset together in list order. Monitors removed while the list is being walked go after the
// walk.
#include <memory>
#include <vector>

#include "framework/media/widgets/JQNumericMonitoringBase.h"

class JQNumericMonitoringManager {
 public:
  template <class M>
  M& Add(std::unique_ptr<M> monitor) {
    M& added = *monitor;
    m_Monitorings.push_back(std::move(monitor));
    return added;
  }
  void Remove(const JQNumericMonitoringBase* monitor);
  void Clear();
  int Count() const;
  void Update();
  void Reset();
  bool IsAnimating() const;

 private:
  template <class F>
  void Walk(F&& visit);

  std::vector<std::unique_ptr<JQNumericMonitoringBase>> m_Monitorings;
  int walking_ = 0;
  bool removed_ = false;  // a monitor was removed during a walk: its slot goes when the walk ends
};
