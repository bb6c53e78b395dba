#pragma once
// PrefabRoot: the marker on every instance the template manager makes: its kind, the template
// name it was asked for, whether it was copied from a live instance, and whether and since when it
// is out of use. A template may carry one already; otherwise the manager adds it.
#include <string>

#include "engine/core/Behaviour.h"
#include "kvl/data/DateTime.h"

class PrefabRoot : public engine::Behaviour {
  ENGINE_COMPONENT(PrefabRoot, engine::Behaviour)

 public:
  enum class ePREFAB_TYPE : int { PAGE = 0, POPUP = 1, UI = 2 };

  ePREFAB_TYPE PrefabType() const { return mType; }
  const std::string& PrefabName() const { return mName; }
  bool IsClone() const { return mIsClone; }
  bool Used() const { return !mReleased; }
  KVL::DateTime ReleaseTime() const { return mReleaseTime; }
  int CloneCount = 0;

  // Type, name and clone flag; no copies yet and not in use.
  void Set(ePREFAB_TYPE type, std::string name, bool isClone);
  void Use() { mReleased = false; }
  // Out of use, stamped with the device's local time.
  void Release();

 private:
  ePREFAB_TYPE mType = ePREFAB_TYPE::UI;
  std::string mName;
  bool mIsClone = false;
  bool mReleased = false;
  KVL::DateTime mReleaseTime = KVL::DateTime::MinValue();
};
