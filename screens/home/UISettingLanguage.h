#pragma once
// The account tab's language list: one row per language the application configuration supports
// (UISettingLanguage), in a list that opens over the tab (UISettingLanguagePopup). A row's click
// asks the account tab to change to its language.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_LocalizeConfig.h"
#include "ui/UIIcon.h"

class UISettingInfo;

class UISettingLanguage : public engine::Behaviour {
  ENGINE_COMPONENT(UISettingLanguage, engine::Behaviour)

 public:
  // The name above the alias.
  engine::Ref<UITable> m_LanguageNameTable;
  engine::Ref<UIIcon> m_LanguageIcon;
  engine::Ref<UILabel> m_LanguageName;
  engine::Ref<UILabel> m_AliasText;
  engine::Ref<UIWidget> m_Selected;
  ENGINE_REFS(m_LanguageNameTable, m_LanguageIcon, m_LanguageName, m_AliasText, m_Selected)
  ENGINE_METHODS(OnClick)

  void Init(UISettingInfo* settingInfo, const CS_LocalizeConfig& config);
  // The selection mark.
  void SetSelected() { m_Selected->set_alpha(1.0f); }
  void UnSelected() { m_Selected->set_alpha(0.0f); }
  bool IsMarked() const { return m_Selected->alpha() > 0.0f; }
  const CS_LocalizeConfig& LocalizeConfig() const { return mLocalizeConfig; }
  // Asks the account tab to change to this row's language.
  void OnClick();

  // The icon of a language: its own icon name, else its default code adapted to the device's
  // region when the atlas has that sprite, else the default code.
  static std::string IconName(const CS_LocalizeConfig& config, UIIcon& icon);

 private:
  engine::Ref<UISettingInfo> mSettingInfo;
  CS_LocalizeConfig mLocalizeConfig;
};

class UIScrollView;

class UISettingLanguagePopup : public engine::Behaviour {
  ENGINE_COMPONENT(UISettingLanguagePopup, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Panel;
  // The list's frame; the collider beside the rows takes its size.
  engine::Ref<UIWidget> m_LanguagePopRoot;
  engine::Ref<UIWidget> m_BackCollider;
  // Sized to the rows: the scroll view's content.
  engine::Ref<UIWidget> m_Scroller;
  engine::Ref<UIScrollView> m_Scroll;
  engine::Ref<UIGrid> m_Grid;
  engine::Ref<UISettingLanguage> m_LanuageTemplate;
  ENGINE_REFS(m_Panel, m_Grid, m_LanuageTemplate)
  ENGINE_OPTIONAL_REFS(m_LanguagePopRoot, m_BackCollider, m_Scroller, m_Scroll)
  ENGINE_METHODS(OnSideClicked)

  // One row per language of the application configuration (the default language alone for an
  // empty list), centred on the saved language's row; the list is hidden.
  void Init(UISettingInfo* settingInfo);
  void UnInit();
  // Shown, each row's mark tells whether it is the saved language.
  void SetShow(bool show);
  bool IsShown() const { return m_Panel->gameObject().activeSelf(); }
  void OnSideClicked();
  const std::vector<engine::Ref<UISettingLanguage>>& Rows() const { return mLanguageList; }

  // Whether the configuration is the saved language and font.
  static bool IsSaved(const CS_LocalizeConfig& config);

 private:
  void CenterOn(const UISettingLanguage& row, float content);

  std::vector<engine::Ref<UISettingLanguage>> mLanguageList;
};
