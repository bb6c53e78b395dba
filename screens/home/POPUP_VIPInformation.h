#pragma once
// POPUP_VIPInformation: the membership grades and what each grade gives, one UI_VipInfo row per
// benefit. The client keeps its records; nothing opens it yet.
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIArrange.h"

class PopupVIPInformationPopupProperty : public PopupProperty {
 public:
  int m_VIP = 0;  // the membership grade shown
};

// One benefit: checked when the grade has it, highlighted for the player's own grade.
class UI_VipInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UI_VipInfo, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Bright;
  engine::Ref<UISprite> m_Check;
  engine::Ref<LocalizeText> m_Info;
  ENGINE_REFS(m_Bright, m_Check, m_Info)

  // The text is the key's, formatted with the value.
  void Setup(std::string_view nameKey, int value, bool enabled, bool bright);
};

class POPUP_VIPInformation : public PopupBase {
  ENGINE_COMPONENT(POPUP_VIPInformation, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_VIPInformation";

  engine::Ref<LocalizeText> m_Title;
  engine::Ref<LocalizeText> m_SubTitle;
  engine::Ref<UISprite> m_SubtitleIcon;
  engine::Ref<UIScrollView> m_ScrollView;
  engine::Ref<UIGrid> m_VIPGrid;
  engine::Ref<UI_VipInfo> m_Template;
  engine::Ref<UIArrange> m_VipInfoDescription;
  ENGINE_OPTIONAL_REFS(m_Title, m_SubTitle, m_SubtitleIcon, m_ScrollView, m_VIPGrid, m_Template,
                       m_VipInfoDescription, m_VIPInfoUse, m_VIPInfoUnUse)

  int CurrentShowVIP() const { return mCurrentShowVIP; }

 private:
  // The rows in use and the spare ones kept for the next grade.
  std::vector<engine::Ref<UI_VipInfo>> m_VIPInfoUse;
  std::vector<engine::Ref<UI_VipInfo>> m_VIPInfoUnUse;
  int mCurrentShowVIP = 0;
};
