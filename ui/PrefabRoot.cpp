/*
 * Sets and releases the marker; after Set it is out of use until Use.
 */
#include "ui/PrefabRoot.h"

void PrefabRoot::Set(ePREFAB_TYPE type, std::string name, bool isClone) {
  mType = type;
  mName = std::move(name);
  mIsClone = isClone;
  CloneCount = 0;
  mReleased = true;
}

void PrefabRoot::Release() {
  mReleased = true;
  mReleaseTime = KVL::DateTime::Now();
}
