#pragma once
// UIMainUnlock: the lock hints over the home page's content icons: for each configured entry whose
// content is locked by the account level or announced but not open, a copy of the hint template
// under its icon ("Main_UnlockContents" with the level, or "Main_UnlockContentsOpenWait"), and the
// icon's name in the locked colour.
#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "data/MainContentsIconInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UILabel.h"

class UIMainContentsIconItem;
class UIMainUnlockTemplate;

class UIMainUnlock : public engine::Behaviour {
  ENGINE_COMPONENT(UIMainUnlock, engine::Behaviour)

 public:
  struct UnlockInfo {
    std::string unlockName;
    engine::Ref<engine::GameObject> target;
    engine::Ref<UILabel> targetName;
    eMainContentsType contentsType = eMainContentsType::None;
    engine::Ref<LocalizeText> description;
    engine::Vector3 addPosition;
    bool is_not_used = false;
    engine::Ref<UIMainUnlockTemplate> m_UnlockTemplate;
  };

  std::vector<UnlockInfo> m_UnlockList;
  engine::Ref<LocalizeText> m_UnlockTemplate;
  ENGINE_REFS(m_UnlockTemplate)

  void Init(const std::vector<engine::Ref<UIMainContentsIconItem>>* contentsList);
  void UnInit();
};
