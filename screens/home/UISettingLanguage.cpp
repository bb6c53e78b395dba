/*
 * Fills the language list from the application configuration and keeps its marks in step with the
 * save. The popup's Init removes the rows of an earlier call, builds the new ones, marks and
 * centres the saved one, and leaves the list hidden. Each SetShow(true) then compares the rows
 * with the save again. A click goes from the row to UISettingInfo, and nothing here writes the
 * save.
 */
#include "screens/home/UISettingLanguage.h"

#include "base/GlobalData.h"
#include "data/LocalizeManager.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/YarrowTools.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "screens/home/UISettingInfo.h"
#include "ui/SoundPort.h"

std::string UISettingLanguage::IconName(const CS_LocalizeConfig& config, UIIcon& icon) {
  if (!config.icon_name.empty()) return config.icon_name;
  const std::string regional =
      LocalizeManager::FindLanguageRegionCode(config.localize_default_code);
  return icon.ContainIcon(regional) ? regional : config.localize_default_code;
}

void UISettingLanguage::Init(UISettingInfo* settingInfo, const CS_LocalizeConfig& config) {
  mSettingInfo = settingInfo;
  mLocalizeConfig = config;
  const bool hideIcon =
      PlayerData::Instance().mAppConfig().HasFlag(eAppConfigFlag::HideLanguageIcon);
  m_LanguageIcon->gameObject().SetActive(!hideIcon);
  if (!hideIcon) m_LanguageIcon->SetupLanguageIcon(IconName(config, *m_LanguageIcon));
  m_LanguageName->set_text(config.localize_name);
  m_AliasText->set_text(config.alias);
  m_LanguageNameTable->Reposition();
  UnSelected();
}

void UISettingLanguage::OnClick() {
  if (mSettingInfo) mSettingInfo->OnLocalizeChange(*this);
}

bool UISettingLanguagePopup::IsSaved(const CS_LocalizeConfig& config) {
  const SaveUserData& save = SaveData::Instance();
  // Both must match: two entries with the same language but different fonts count as different
  // choices.
  return config.localize == save.Localize() && config.font_asset_name == save.FontName();
}

void UISettingLanguagePopup::Init(UISettingInfo* settingInfo) {
  // This is a copy, so adding the fallback entry below leaves the configuration itself unchanged.
  std::vector<CS_LocalizeConfig> languages = PlayerData::Instance().mAppConfig().support_localize;
  if (languages.empty()) {
    CS_LocalizeConfig fallback;
    fallback.localize = GlobalData::g_DefaultLocalize();
    languages.push_back(std::move(fallback));
  }
  // Must come before the loop: otherwise a second Init would append its rows to those of the
  // first.
  UnInit();
  for (size_t i = 0; i < languages.size(); ++i) {
    UISettingLanguage* row = m_LanuageTemplate.get();
    // The template itself serves as row 0 and only later rows are copies, so three languages make
    // two copies, with " (2)" and " (3)" after the template's name.
    if (i > 0) {
      engine::GameObject* copy =
          YarrowTools::AddChild(&m_Grid->gameObject(), &m_LanuageTemplate->gameObject());
      copy->set_name(m_LanuageTemplate->name() + " (" + std::to_string(i + 1) + ")");
      row = copy->GetComponent<UISettingLanguage>();
    }
    row->Init(settingInfo, languages[i]);
    mLanguageList.emplace_back(row);
  }
  m_Grid->Reposition();
  if (m_BackCollider && m_LanguagePopRoot) {
    m_BackCollider->set_width(m_LanguagePopRoot->width());
    m_BackCollider->set_height(m_LanguagePopRoot->height());
  }
  const float content = m_Grid->cellHeight * static_cast<float>(mLanguageList.size());
  if (m_Scroller) m_Scroller->set_height(static_cast<int>(content));
  // The last row of the saved language and font is the selected one.
  int selected = -1;
  for (size_t i = 0; i < mLanguageList.size(); ++i) {
    if (IsSaved(mLanguageList[i]->LocalizeConfig())) selected = static_cast<int>(i);
  }
  if (selected >= 0) {
    mLanguageList[static_cast<size_t>(selected)]->SetSelected();
    CenterOn(*mLanguageList[static_cast<size_t>(selected)], content);
  }
  SetShow(false);
}

void UISettingLanguagePopup::CenterOn(const UISettingLanguage& row, float content) {
  if (!m_Scroll) return;
  UIPanel* clip = m_Scroll->panel();
  if (clip == nullptr) return;
  // Back to the top first: an earlier opening may have left the column moved.
  const engine::Vector2 moved = clip->clipOffset();
  m_Scroll->MoveRelative({moved.x, moved.y, 0.0f});
  // The list is hidden now, so its widgets give no bounds: the rows' own positions do.
  const engine::Vector4 view = clip->finalClipRegion();
  // Rows that fit the column do not drag, so a shifted list could not be brought back.
  if (content <= view.w) return;
  // The row's world position is brought into the panel's local space, the one the clip region
  // uses, so that the two can be subtracted.
  const engine::Vector3 local = clip->transform().InverseTransformPoint(row.transform().position());
  // Shifts the content by the gap between the clip centre and the row. With view.y at -200 and the
  // row at -350, the move is +150, which brings the row to -200.
  m_Scroll->MoveRelative({0.0f, view.y - local.y, 0.0f});
}

void UISettingLanguagePopup::UnInit() {
  // Starts at 1 because entry 0 is the template, which has to survive for the next Init to copy.
  for (size_t i = 1; i < mLanguageList.size(); ++i) {
    if (mLanguageList[i]) YarrowTools::Destroy(&mLanguageList[i]->gameObject());
  }
  mLanguageList.clear();
}

void UISettingLanguagePopup::SetShow(bool show) {
  m_Panel->set_alpha(show ? 1.0f : 0.0f);
  // Hidden, its rows take no touches either.
  m_Panel->gameObject().SetActive(show);
  // Marks are refreshed only on opening, which picks up a language or font saved since the last
  // time.
  if (!show) return;
  m_Grid->Reposition();
  for (const engine::Ref<UISettingLanguage>& row : mLanguageList) {
    if (!row) continue;
    if (IsSaved(row->LocalizeConfig())) {
      row->SetSelected();
    } else {
      row->UnSelected();
    }
  }
}

void UISettingLanguagePopup::OnSideClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  SetShow(false);
}
