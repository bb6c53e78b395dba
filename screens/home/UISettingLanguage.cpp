#include "screens/home/UISettingLanguage.h"

#include "base/GlobalData.h"
#include "data/LocalizeManager.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/YarrowTools.h"
#include "player/SaveData.h"
#include "ui/SoundPort.h"

std::string UISettingLanguage::IconName(const CS_LocalizeConfig& config, UIIcon& icon) {
  if (!config.icon_name.empty()) return config.icon_name;
  const std::string regional =
      LocalizeManager::FindLanguageRegionCode(config.localize_default_code);
  return icon.ContainIcon(regional) ? regional : config.localize_default_code;
}

void UISettingLanguage::Init(const CS_LocalizeConfig& config, bool hideIcon, Clicked clicked) {
  mConfig = config;
  mClicked = std::move(clicked);
  m_Icon->gameObject().SetActive(!hideIcon);
  if (!hideIcon) m_Icon->SetupLanguageIcon(IconName(config, *m_Icon));
  m_Name->set_text(config.localize_name);
  m_Alias->set_text(config.alias);
  UnSelected();
}

void UISettingLanguage::OnClick() {
  if (mClicked) mClicked(*this);
}

bool UISettingLanguagePopup::IsSaved(const CS_LocalizeConfig& config) {
  const SaveUserData& save = SaveData::Instance();
  return config.localize == save.Localize() && config.font_asset_name == save.FontName();
}

void UISettingLanguagePopup::Init(std::vector<CS_LocalizeConfig> languages, bool hideIcon,
                                  UISettingLanguage::Clicked clicked) {
  if (languages.empty()) {
    CS_LocalizeConfig fallback;
    fallback.localize = GlobalData::g_DefaultLocalize();
    languages.push_back(std::move(fallback));
  }
  UnInit();
  for (size_t i = 0; i < languages.size(); ++i) {
    UISettingLanguage* row = m_LanuageTemplate.get();
    if (i > 0) {
      engine::GameObject* copy =
          YarrowTools::AddChild(&m_Grid->gameObject(), &m_LanuageTemplate->gameObject());
      copy->set_name(m_LanuageTemplate->name() + " (" + std::to_string(i + 1) + ")");
      row = copy->GetComponent<UISettingLanguage>();
    }
    row->Init(languages[i], hideIcon, clicked);
    mRows.emplace_back(row);
  }
  m_Grid->Reposition();
  if (m_BackCollider && m_LanguagePopRoot) {
    m_BackCollider->set_width(m_LanguagePopRoot->width());
    m_BackCollider->set_height(m_LanguagePopRoot->height());
  }
  const float content = m_Grid->cellHeight * static_cast<float>(mRows.size());
  if (m_Scroller) m_Scroller->set_height(static_cast<int>(content));
  // The last row of the saved language and font is the selected one.
  int selected = -1;
  for (size_t i = 0; i < mRows.size(); ++i) {
    if (IsSaved(mRows[i]->Config())) selected = static_cast<int>(i);
  }
  if (selected >= 0) {
    mRows[static_cast<size_t>(selected)]->SetSelected();
    CenterOn(*mRows[static_cast<size_t>(selected)], content);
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
  const engine::Vector3 local = clip->transform().InverseTransformPoint(row.transform().position());
  m_Scroll->MoveRelative({0.0f, view.y - local.y, 0.0f});
}

void UISettingLanguagePopup::UnInit() {
  for (size_t i = 1; i < mRows.size(); ++i) {
    if (mRows[i]) YarrowTools::Destroy(&mRows[i]->gameObject());
  }
  mRows.clear();
}

void UISettingLanguagePopup::SetShow(bool show) {
  m_Panel->set_alpha(show ? 1.0f : 0.0f);
  // Hidden, its rows take no touches either.
  m_Panel->gameObject().SetActive(show);
  if (!show) return;
  m_Grid->Reposition();
  for (const engine::Ref<UISettingLanguage>& row : mRows) {
    if (!row) continue;
    if (IsSaved(row->Config())) {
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
