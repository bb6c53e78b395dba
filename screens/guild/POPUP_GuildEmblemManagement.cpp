/*
 * Runs the popup in which a player designs a guild emblem, either while founding a guild or to
 * replace the current emblem. The popup holds the chosen symbol, pattern and three colours as
 * sprite names and colour values; the rows in the two tabs only report a click, and a Pick call
 * stores it and redraws the tabs and the preview. Init must fill the name and colour lists before
 * anything is chosen, because the choices are turned into 1-based list places when drawn or saved.
 * OK checks the input and the player's points, then closes with the result on the popup's property
 * record. The last part builds the widget tree that these classes expect and registers it under
 * the popup's name.
 */
#include "screens/guild/POPUP_GuildEmblemManagement.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Random.h"
#include "engine/ui/UIButton.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "kvl/data/Utf16.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/dungeons/DungeonTemplateParts.h"
#include "screens/guild/GuildTemplateParts.h"
#include "screens/guild/UI_GuildEmblem.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIGameBuffTip.h"
#include "ui/UITabButton.h"

namespace {

using Setting = POPUP_GuildEmblemManagement::eSETTING_TYPE;

// CheckGameBuffTip takes this list by address, so it lives as long as the program rather than
// inside Init.
const std::vector<eGameBuffType> kCreateDiscount = {eGameBuffType::GuildCreateDiscount};

// The result is the tail of a text key, so the words must match the text table: Create gives
// "POPUP_GuildEmblemManagement_Title_Create" and "POPUP_GuildEmblemManagement_Ok_Create".
const char* SettingName(Setting type) {
  return type == Setting::Create ? "Create" : "Change";
}

// 1-based place of the value in the list; 0 when it is not there.
template <class T>
int NumberOf(const std::vector<T>& list, const T& value) {
  // The first match wins, so two equal entries share the lower number. In {A, B, C}, B is found
  // one step from the start and gives 2.
  const auto at = std::find(list.begin(), list.end(), value);
  return at == list.end() ? 0 : static_cast<int>(at - list.begin()) + 1;
}

// Entry n (1-based) of the list, or the fallback outside it.
template <class T>
T EntryOr(const std::vector<T>& list, int n, T fallback) {
  // The reverse of NumberOf, which is why 0 ("not there") ends in the fallback. With three
  // entries, 3 reads index 2, while 0 and 4 give the fallback. The range test comes before the
  // cast, so a negative number never turns into a huge index.
  return n >= 1 && n <= static_cast<int>(list.size()) ? list[static_cast<size_t>(n - 1)] : fallback;
}

// Picks a random entry. An empty list gives the fallback and leaves the random generator
// untouched.
template <class T>
T Draw(const std::vector<T>& list, T fallback) {
  // Counts on Range leaving out its upper bound: with four entries it is called with 0 and 4, and
  // the index has to stay within 0 to 3.
  return list.empty()
             ? fallback
             : list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// Borrows an emblem from PrefabManager and places it under the parent. The result can be null, so
// callers test it, and an emblem taken here has to go back through GiveBack.
UI_GuildEmblem* TakeEmblem(engine::GameObject* parent) {
  PrefabManager* prefabs = PrefabManager::Instance();
  return prefabs != nullptr ? prefabs->GetUI<UI_GuildEmblem>(UI_GuildEmblem::kTemplateName, parent)
                            : nullptr;
}
void GiveBack(engine::Ref<UI_GuildEmblem>& emblem) {
  if (emblem) {
    // With PrefabManager already gone there is nobody to return the emblem to, so only the
    // reference is dropped.
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(emblem.get());
  }
  // Clearing the reference makes a second GiveBack do nothing, so the same emblem is not released
  // twice.
  emblem = nullptr;
}

void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

}  // namespace

// ---- rows

void UIPopupGuildEmblemManagementEmblemContent::Init(
    UIPopupGuildEmblemManagementEmblemSetting& tab) {
  // Kept so that a click can reach the popup through the tab; the row itself stores no choice
  // beyond its sprite name.
  mUIPopupGuildEmblemManagementSetEmblem = &tab;
  mGuildEmblem = m_EmblemParent->GetComponentInChildren<UI_GuildEmblem>(true);
  if (!mGuildEmblem) return;
  // The row shows a bare symbol: it gets colour number 1, and the pattern and background are made
  // transparent in the next steps.
  mGuildEmblem->SetEmblemColor(1);
  mGuildEmblem->SetBackPattern_Alpha(0.0f);
  mGuildEmblem->SetBackGroundColorAlpha(0.0f);
}

// Rows are refilled with other names as the list changes, so both the name and the mark are set on
// every call, including the unselected case.
void UIPopupGuildEmblemManagementEmblemContent::Setup(const std::string& sprite_name,
                                                      bool selected) {
  mEmblemSpriteName = sprite_name;
  if (mGuildEmblem) mGuildEmblem->SetEmblemName(sprite_name);
  // The mark is hidden by alpha and its object stays active.
  m_SelectedIMG->set_alpha(selected ? 1.0f : 0.0f);
}

void UIPopupGuildEmblemManagementEmblemContent::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mUIPopupGuildEmblemManagementSetEmblem) {
    // The click goes to the popup, which redraws the lists; the row does not move the mark itself,
    // as the old selection sits on another row.
    if (POPUP_GuildEmblemManagement* popup = mUIPopupGuildEmblemManagementSetEmblem->Popup())
      popup->PickEmblemName(mEmblemSpriteName);
  }
}

// The mirror image of the emblem row: here the symbol and the background are made transparent, so
// only the pattern remains visible.
void UIPopupGuildEmblemManagementPatternContent::Init(
    UIPopupGuildEmblemManagementBackGroundSetting& tab) {
  mUIPopupGuildEmblemManagementSetBackGround = &tab;
  mGuildEmblemPattern = m_PatternParent->GetComponentInChildren<UI_GuildEmblem>(true);
  if (!mGuildEmblemPattern) return;
  mGuildEmblemPattern->SetEmbelmAlpha(0.0f);
  mGuildEmblemPattern->SetBackGroundColor(1);
  mGuildEmblemPattern->SetBackGroundColorAlpha(0.0f);
}

void UIPopupGuildEmblemManagementPatternContent::Setup(const std::string& sprite_name,
                                                       bool selected) {
  mPatternName = sprite_name;
  if (mGuildEmblemPattern) mGuildEmblemPattern->SetPatternName(sprite_name);
  m_SelectedIMG->set_alpha(selected ? 1.0f : 0.0f);
}

void UIPopupGuildEmblemManagementPatternContent::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mUIPopupGuildEmblemManagementSetBackGround) {
    if (POPUP_GuildEmblemManagement* popup = mUIPopupGuildEmblemManagementSetBackGround->Popup())
      popup->PickPatternName(mPatternName);
  }
}

// The colour value is kept, not its number, because the click callback and the selected test both
// work with colours.
void UIPopupGuildEmblemManagementColorContent::Setup(const engine::Color& color, bool selected) {
  mColor = color;
  m_ColorIMG->set_color(color);
  m_ClickedIMG->set_alpha(selected ? 1.0f : 0.0f);
}

void UIPopupGuildEmblemManagementColorContent::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The callback decides which of the three colours changes, so the same row class serves the
  // symbol, pattern and background lists.
  if (mClickedCallback) mClickedCallback(mColor);
}

// ---- tabs

void UIPopupGuildEmblemManagementTab::Init(POPUP_GuildEmblemManagement& popup) {
  mPOPUP_GuildEmblemManagement = &popup;
}

// Gives back the tab's own emblem. The derived tabs call this last, after they have destroyed
// their rows.
void UIPopupGuildEmblemManagementTab::UnInit() {
  GiveBack(mGuildEmblem);
}

// Visibility is set through the alpha of m_Root on top of what the base class does. The two bodies
// lie in the same place, so the hidden one must be at zero.
void UIPopupGuildEmblemManagementTab::Show() {
  UITabButtonBodyBase::Show();
  m_Root->set_alpha(1.0f);
}

void UIPopupGuildEmblemManagementTab::Hide() {
  UITabButtonBodyBase::Hide();
  m_Root->set_alpha(0.0f);
}

void UIPopupGuildEmblemManagementTab::TakeEmblem(UIDraggablePanel2& list) {
  // An emblem already held is kept; taking another would overwrite the reference and the first
  // could no longer be given back.
  if (mGuildEmblem || list.TemplatePrefab == nullptr) return;
  // The leading :: selects the helper at file level; without it the name would resolve to this
  // method. The emblem goes beside the row template, under the template's parent.
  mGuildEmblem = ::TakeEmblem(list.TemplatePrefab->parent());
  if (!mGuildEmblem) return;
  mGuildEmblem->AddWidgetsDepth(30, 50);
  mGuildEmblem->SetEmblemColor(1);
  mGuildEmblem->SetBackGroundColor(1);
  mGuildEmblem->SetPatternColor(1);
}

// Sets up one colour list. What a click changes and which swatch is marked come from the two
// functions passed in, so the three colour lists share this code. The list starts with no rows;
// they come with the Refresh call that passes the count.
void UIPopupGuildEmblemManagementTab::InitColorList(
    UIDraggablePanel2& list, POPUP_GuildEmblemManagement& popup,
    std::function<void(const engine::Color&)> picked,
    std::function<bool(const engine::Color&)> selected) {
  // The callbacks stay in the list after this call returns, so they hold a Ref that can be tested
  // instead of a plain reference to the popup.
  engine::Ref<POPUP_GuildEmblemManagement> owner(&popup);
  list.Init<UIPopupGuildEmblemManagementColorContent>(
      0,
      [picked](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupGuildEmblemManagementColorContent>())
            content->Init(picked);
        }
      },
      [](UIDraggablePanel2::Rows) {},
      [owner, selected](UIDraggablePanel2::Rows rows) {
        if (!owner) return;
        const std::vector<engine::Color>& colors = owner->ColorList();
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // The index is checked against the current list before it is used, so a row outside the
          // colours is left as it is. Rows that don't ask for a refresh are skipped too.
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(colors.size())) continue;
          if (auto* content = row->ItemComponent<UIPopupGuildEmblemManagementColorContent>()) {
            content->gameObject().set_name("Color_" + std::to_string(index));
            // Selection is tested by colour value, so if the table held the same colour twice,
            // both swatches would be marked.
            content->Setup(colors[static_cast<size_t>(index)],
                           selected(colors[static_cast<size_t>(index)]));
          }
        }
      });
}

// Wires the symbol list and its colour list. The first callback prepares new rows, the second lets
// go of them and the third fills them from the popup's list, so no names are copied into the tab.
void UIPopupGuildEmblemManagementEmblemSetting::Init(POPUP_GuildEmblemManagement& popup) {
  UIPopupGuildEmblemManagementTab::Init(popup);
  // Two separate references are needed: rows are initialised with the tab, but their content comes
  // from the popup.
  engine::Ref<UIPopupGuildEmblemManagementEmblemSetting> self(this);
  engine::Ref<POPUP_GuildEmblemManagement> owner(&popup);
  m_EmblemScollView->Init<UIPopupGuildEmblemManagementEmblemContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupGuildEmblemManagementEmblemContent>())
            content->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupGuildEmblemManagementEmblemContent>())
            content->UnInit();
        }
      },
      [owner](UIDraggablePanel2::Rows rows) {
        if (!owner) return;
        const std::vector<std::string>& names = owner->EmblemNameList();
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(names.size())) continue;
          if (auto* content = row->ItemComponent<UIPopupGuildEmblemManagementEmblemContent>()) {
            content->gameObject().set_name("Emblem_" + std::to_string(index));
            content->Setup(names[static_cast<size_t>(index)],
                           owner->IsEmblemIndexSelected(names[static_cast<size_t>(index)]));
          }
        }
      });
  InitColorList(
      *m_ColorScrollView, popup,
      [owner](const engine::Color& color) {
        if (owner) owner->PickEmblemColor(color);
      },
      [owner](const engine::Color& color) { return owner && owner->IsEmblemColorSelected(color); });
  // Needs the list's row template, as the emblem is placed under that template's parent.
  TakeEmblem(*m_EmblemScollView);
}

void UIPopupGuildEmblemManagementEmblemSetting::Refresh() {
  if (!mPOPUP_GuildEmblemManagement) return;
  // Passes the current counts; the fill callbacks given in Init then read the names and colours
  // from the popup.
  m_EmblemScollView->Refresh(
      static_cast<int>(mPOPUP_GuildEmblemManagement->EmblemNameList().size()));
  m_ColorScrollView->Refresh(static_cast<int>(mPOPUP_GuildEmblemManagement->ColorList().size()));
}

void UIPopupGuildEmblemManagementEmblemSetting::UnInit() {
  // Rows are destroyed before the base class gives the borrowed emblem back, so the lists are
  // empty by then.
  m_EmblemScollView->ItemDestroy();
  m_ColorScrollView->ItemDestroy();
  UIPopupGuildEmblemManagementTab::UnInit();
}

// Same wiring as the emblem tab, with one pattern list and two colour lists. The colour lists show
// the same colours and differ only in which choice they read and set.
void UIPopupGuildEmblemManagementBackGroundSetting::Init(POPUP_GuildEmblemManagement& popup) {
  UIPopupGuildEmblemManagementTab::Init(popup);
  engine::Ref<UIPopupGuildEmblemManagementBackGroundSetting> self(this);
  engine::Ref<POPUP_GuildEmblemManagement> owner(&popup);
  m_PatternScollView->Init<UIPopupGuildEmblemManagementPatternContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupGuildEmblemManagementPatternContent>())
            content->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupGuildEmblemManagementPatternContent>())
            content->UnInit();
        }
      },
      [owner](UIDraggablePanel2::Rows rows) {
        if (!owner) return;
        const std::vector<std::string>& names = owner->PatternNameList();
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          if (!row->NeedRefresh || index < 0 || index >= static_cast<int>(names.size())) continue;
          if (auto* content = row->ItemComponent<UIPopupGuildEmblemManagementPatternContent>()) {
            content->gameObject().set_name("Pattern_" + std::to_string(index));
            content->Setup(names[static_cast<size_t>(index)],
                           owner->IsPatternSelected(names[static_cast<size_t>(index)]));
          }
        }
      });
  InitColorList(
      *m_PatternColorScrollView, popup,
      [owner](const engine::Color& color) {
        if (owner) owner->PickPatternColor(color);
      },
      [owner](const engine::Color& color) {
        return owner && owner->IsPatternColorSelected(color);
      });
  InitColorList(
      *m_BackGroundColorScrollView, popup,
      [owner](const engine::Color& color) {
        if (owner) owner->PickBackGroundColor(color);
      },
      [owner](const engine::Color& color) {
        return owner && owner->IsBackGroundColorSelected(color);
      });
  TakeEmblem(*m_PatternScollView);
}

void UIPopupGuildEmblemManagementBackGroundSetting::Refresh() {
  if (!mPOPUP_GuildEmblemManagement) return;
  m_PatternScollView->Refresh(
      static_cast<int>(mPOPUP_GuildEmblemManagement->PatternNameList().size()));
  // One count serves both lists, since they draw from the same colour table.
  const int colors = static_cast<int>(mPOPUP_GuildEmblemManagement->ColorList().size());
  m_PatternColorScrollView->Refresh(colors);
  m_BackGroundColorScrollView->Refresh(colors);
}

void UIPopupGuildEmblemManagementBackGroundSetting::UnInit() {
  m_PatternScollView->ItemDestroy();
  m_PatternColorScrollView->ItemDestroy();
  m_BackGroundColorScrollView->ItemDestroy();
  UIPopupGuildEmblemManagementTab::UnInit();
}

// ---- the popup

void POPUP_GuildEmblemManagement::OpenPopupOnCreation(delegatePopupCallback callback) {
  auto property = std::make_unique<PopupGuildEmblemManagementProperty>();
  property->m_SettingType = eSETTING_TYPE::Create;
  property->m_EmblemData = PlayerGuildData::GetGuilEmblemBaseData();
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_GuildEmblemManagement::OpenPopupOnChange(const std::string& emblem_data,
                                                    delegatePopupCallback callback) {
  auto property = std::make_unique<PopupGuildEmblemManagementProperty>();
  property->m_SettingType = eSETTING_TYPE::Change;
  property->m_EmblemData = emblem_data;
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

POPUP_GuildEmblemManagement::eSETTING_TYPE POPUP_GuildEmblemManagement::SettingType() const {
  // With no record the popup acts as a creation, so the other methods can ask for the type without
  // testing for null.
  const auto* record = PropertyAs<PopupGuildEmblemManagementProperty>();
  return record != nullptr ? record->m_SettingType : eSETTING_TYPE::Create;
}

// The order matters: the preview emblem supplies the atlases, the atlases supply the name lists,
// and the lists are needed to draw or look up the starting choice. The tabs are set up after that,
// and their rows are filled later by Refresh.
void POPUP_GuildEmblemManagement::Init(int addedPanelDepth,
                                       std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupGuildEmblemManagementProperty>();
  const eSETTING_TYPE type = SettingType();
  mStartEmblemData = record != nullptr ? record->m_EmblemData : std::string();
  // The colour list is built by appending, so without this a second Init on the same object would
  // double it.
  mEmblemNameList.clear();
  mPatternNameList.clear();
  mColorList.clear();

  // Without a preview emblem there is no atlas to read, so both name lists stay empty and the
  // symbol and pattern end up as number 0.
  mGuildEmblem = ::TakeEmblem(m_EmblemParent.get());
  if (mGuildEmblem) {
    mGuildEmblem->AddWidgetsDepth(30, 0);
    const UISprite* symbol =
        mGuildEmblem->m_EmblemIMG ? mGuildEmblem->m_EmblemIMG->IconSprite() : nullptr;
    const UISprite* pattern =
        mGuildEmblem->m_PatternIMG ? mGuildEmblem->m_PatternIMG->IconSprite() : nullptr;
    if (symbol != nullptr && symbol->atlas() != nullptr) {
      // The order of this list is part of the saved data: a symbol's number is its place here, so
      // sorting or filtering it would change the numbers written for the same sprites. The pattern
      // list follows the same rule.
      mEmblemNameList = symbol->atlas()->GetListOfSprites(UIIcon::GetGuildEmblemSpirteName());
    }
    if (pattern != nullptr && pattern->atlas() != nullptr) {
      mPatternNameList =
          pattern->atlas()->GetListOfSprites(UIIcon::GetGuildEmblemPatternSpirteName());
    }
  }
  // A colour's saved number is its place in this list, so the order of the codes must be kept.
  for (const std::string& code : PlayerGuildData::GetAllGuildCodeList())
    mColorList.push_back(UIColor::GetColor(code));

  const CS_GuildConfig& config = PlayerGuildData::Instance().GuildConfig();
  m_Title->set_text(GlobalData::GetLocalizeText(std::string("POPUP_GuildEmblemManagement_Title_") +
                                                SettingName(type)));
  m_GuildNameInput->set_defaultText(GlobalData::GetLocalizeText(
      "POPUP_GuildEmblemManagement_GuildNameInput", static_cast<int>(config.guildname_min),
      static_cast<int>(config.guildname_max)));
  m_GuildNameInput->characterLimit = config.guildname_max;
  mGuildNameRandomUsed = false;
  mGuildNameRandomCreateIdx = 0;

  ePOINT_TYPE price_type = ePOINT_TYPE::None;
  int price = 0;
  if (type == eSETTING_TYPE::Change) {
    m_GuildNameWidget->set_alpha(0.0f);
    // The saved string holds numbers, while the popup works with names and colours. They are
    // translated once here and turned back by CurrentNumbers.
    const PlayerGuildData::Emblem e = PlayerGuildData::ParseGuildEmblem(mStartEmblemData);
    // Numbers outside the atlas or the colour table choose nothing (white for a colour).
    mCurrentEmblemSelected =
        NumberOf(mEmblemNameList, UIIcon::GetGuildEmblemSpirteName(e.emblem_idx)) > 0
            ? UIIcon::GetGuildEmblemSpirteName(e.emblem_idx)
            : std::string();
    mCurrentPatternSelected =
        NumberOf(mPatternNameList, UIIcon::GetGuildEmblemPatternSpirteName(e.pattern_idx)) > 0
            ? UIIcon::GetGuildEmblemPatternSpirteName(e.pattern_idx)
            : std::string();
    mCurrentEmblemColorSelected = EntryOr(mColorList, e.emblem_color_idx, engine::Color::white);
    mCurrentPatternColorSelected = EntryOr(mColorList, e.pattern_color_idx, engine::Color::white);
    mCurrentBackGroundColorSelected =
        EntryOr(mColorList, e.background_color_idx, engine::Color::white);
    price_type = config.emblem_change_costtype;
    price = config.emblem_change_cost;
  } else {
    m_GuildNameWidget->set_alpha(1.0f);
    // A new guild starts from a random design, so the preview is already filled in when the popup
    // opens.
    DrawRandomEmblem();
    price_type = config.make_price_type;
    price = config.make_price;
    // In this mode the name comes from the server's proposals, which OnRandomClicked asks for,
    // instead of from typing.
    if (HasAnyFlag(config.guild_flags, eGuildFlag::UseRandomNameCreate)) {
      mGuildNameRandomUsed = true;
      m_GuildNameInput->set_defaultText(
          GlobalData::GetLocalizeText("POPUP_GuildEmblemManagement_Random_GuildNameInput"));
      // Typing is blocked so that the text stays the one that belongs to the proposal index;
      // CheckCreate skips its name checks on the strength of that index.
      m_GuildNameInputCollider->set_enabled(false);
      m_GuildRandomBtnText->set_text(
          GlobalData::GetLocalizeText("POPUP_GuildEmblemManagement_Random_GuildName"));
    }
  }

  m_TabManager->Init(nullptr);
  m_TabEmblem->Init(*this);
  m_TabBackGround->Init(*this);

  m_PriceName->set_text(GlobalData::GetLocalizeText(std::string("POPUP_GuildEmblemManagement_Ok_") +
                                                    SettingName(type)));
  m_PriceIcon->SetupPointIcon(price_type);
  UIGameBuffTip::HideUI(m_Price.get());
  m_Price->set_text(KVL::Format("{0:N0}", price));
  // Laid out after the texts are set, because the name and price labels grow with their content
  // and move what stands beside them.
  m_PriceTable->Reposition();
  // The label was given the full price; the discount tip applies to founding a guild only, so a
  // change of emblem leaves the tip hidden.
  if (type == eSETTING_TYPE::Create)
    UIGameBuffTip::CheckGameBuffTip(m_Price.get(), price, false, &kCreateDiscount);
}

void POPUP_GuildEmblemManagement::PostInit() {
  PopupBase::PostInit();
  // The tab manager begins before the first Refresh, which fills the lists and draws the preview
  // from the choices made in Init.
  m_TabManager->Begin(nullptr);
  Refresh();
}

void POPUP_GuildEmblemManagement::UnInit() {
  // The base class goes first, then the tabs drop their rows and emblems, and the preview emblem
  // is given back last.
  PopupBase::UnInit();
  m_TabEmblem->UnInit();
  m_TabBackGround->UnInit();
  m_TabManager->UnInit();
  GiveBack(mGuildEmblem);
}

// Turns the choices into list places, where 0 means nothing chosen or not in the list. With the
// third symbol in a colour that is missing from the table, the result starts with 3, 0. The order
// is symbol, its colour, pattern, its colour, background.
POPUP_GuildEmblemManagement::Numbers POPUP_GuildEmblemManagement::CurrentNumbers() const {
  return {NumberOf(mEmblemNameList, mCurrentEmblemSelected),
          NumberOf(mColorList, mCurrentEmblemColorSelected),
          NumberOf(mPatternNameList, mCurrentPatternSelected),
          NumberOf(mColorList, mCurrentPatternColorSelected),
          NumberOf(mColorList, mCurrentBackGroundColorSelected)};
}

// Builds the saved form from the same numbers the preview is drawn with, so what the player sees
// is what OK hands over.
std::string POPUP_GuildEmblemManagement::CurrentEmblemData() const {
  const Numbers n = CurrentNumbers();
  return PlayerGuildData::CreateGuildEmblem2String(n.emblem, n.emblem_color, n.pattern,
                                                   n.pattern_color, n.background_color);
}

// Updates both tabs, the hidden one included, so switching tabs needs no extra refresh. The
// preview comes last and is skipped when no emblem could be taken.
void POPUP_GuildEmblemManagement::Refresh() {
  m_TabEmblem->Refresh();
  m_TabBackGround->Refresh();
  if (!mGuildEmblem) return;
  const Numbers n = CurrentNumbers();
  mGuildEmblem->Setup(n.emblem, n.emblem_color, n.pattern, n.pattern_color, n.background_color);
}

// Only changes the choices. It does not redraw, because Init calls it before the tabs are set up;
// later callers must call Refresh themselves.
void POPUP_GuildEmblemManagement::DrawRandomEmblem() {
  mCurrentEmblemSelected = Draw(mEmblemNameList, std::string());
  mCurrentEmblemColorSelected = Draw(mColorList, engine::Color::white);
  mCurrentPatternSelected = Draw(mPatternNameList, std::string());
  mCurrentPatternColorSelected = Draw(mColorList, engine::Color::white);
  mCurrentBackGroundColorSelected = Draw(mColorList, engine::Color::white);
}

// Like the other Pick methods, it stores the value and redraws everything, which moves the mark
// from the old row to the new one.
void POPUP_GuildEmblemManagement::PickEmblemName(const std::string& name) {
  mCurrentEmblemSelected = name;
  Refresh();
}
void POPUP_GuildEmblemManagement::PickPatternName(const std::string& name) {
  mCurrentPatternSelected = name;
  Refresh();
}
void POPUP_GuildEmblemManagement::PickEmblemColor(const engine::Color& color) {
  mCurrentEmblemColorSelected = color;
  Refresh();
}
void POPUP_GuildEmblemManagement::PickPatternColor(const engine::Color& color) {
  mCurrentPatternColorSelected = color;
  Refresh();
}
void POPUP_GuildEmblemManagement::PickBackGroundColor(const engine::Color& color) {
  mCurrentBackGroundColorSelected = color;
  Refresh();
}

// Leaves the random name mode and lets the player type. The guild flag stays set, so it is the
// index of 0 that makes CheckCreate treat the name as typed and run its checks.
void POPUP_GuildEmblemManagement::SetTypedName() {
  const CS_GuildConfig& config = PlayerGuildData::Instance().GuildConfig();
  mGuildNameRandomUsed = false;
  mGuildNameRandomCreateIdx = 0;
  m_GuildNameInput->set_defaultText(GlobalData::GetLocalizeText(
      "POPUP_GuildEmblemManagement_GuildNameInput", static_cast<int>(config.guildname_min),
      static_cast<int>(config.guildname_max)));
  m_GuildNameInputCollider->set_enabled(true);
  m_GuildRandomBtnText->set_text(
      GlobalData::GetLocalizeText("POPUP_GuildEmblemManagement_Random_GuildName"));
}

// Has two meanings: when a guild is being created with random names on, it asks the server for a
// name; otherwise it draws a new emblem locally.
void POPUP_GuildEmblemManagement::OnRandomClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const CS_GuildConfig& config = PlayerGuildData::Instance().GuildConfig();
  if (SettingType() != eSETTING_TYPE::Create ||
      !HasAnyFlag(config.guild_flags, eGuildFlag::UseRandomNameCreate)) {
    DrawRandomEmblem();
    Refresh();
    return;
  }
  GameMain* main = GameMain::Instance();
  // Input is locked while the reply is awaited, so no second request or OK click can come in
  // between. Both ways out, the reply and a failed send, must unlock it.
  if (main != nullptr) main->LockInput();
  C2G_NameRandomSelect request;
  request.select_type = eNameRandomSelectType::GuildName;
  engine::Ref<POPUP_GuildEmblemManagement> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_NameRandomSelect, G2C_NameRandomSelectAck>(
      request, [self](const G2C_NameRandomSelectAck& ack) {
        // Unlocked before the popup is tested; otherwise a popup that had closed in the meantime
        // would leave the whole game locked.
        if (GameMain* shell = GameMain::Instance()) shell->UnlockInput();
        if (!self) return;
        // An empty proposal means there is no name to offer, so the player falls back to typing
        // one.
        if (ack.propose_name.empty()) {
          self->SetTypedName();
          return;
        }
        self->m_GuildNameInput->set_value(ack.propose_name);
        // Stored together with the text, as the pair is what creation later hands over.
        self->mGuildNameRandomCreateIdx = ack.propose_idx;
      });
  // No reply will come for a request that was not sent, so the lock is released here.
  if (!sent && main != nullptr) main->UnlockInput();
}

void POPUP_GuildEmblemManagement::OnOkClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const std::string emblem = CurrentEmblemData();
  if (SettingType() == eSETTING_TYPE::Create) {
    CheckCreate(emblem);
  } else {
    CheckChange(emblem);
  }
}

// Checks in order: a name is present, a typed name is allowed, its length fits, the points
// suffice. The first failure shows its message or stops, and the popup stays open for another try.
void POPUP_GuildEmblemManagement::CheckCreate(const std::string& emblem_data) {
  const CS_GuildConfig& config = PlayerGuildData::Instance().GuildConfig();
  // The checks and the result both use this cleaned name, so what was checked is what is handed
  // over.
  const std::string name = WQX_Text::RemoveEscapeSequence(m_GuildNameInput->value());
  if (name.empty()) {
    Toast(mGuildNameRandomUsed ? "POPUP_GuildEmblemManagement_Random_ErrNoInput"
                               : "POPUP_GuildEmblemManagement_ErrNoInput");
    return;
  }
  // A name counts as proposed only with the flag on and an index above 0. Such a name came from
  // the server and skips the word and length checks.
  const bool proposed = HasAnyFlag(config.guild_flags, eGuildFlag::UseRandomNameCreate) &&
                        mGuildNameRandomCreateIdx > 0;
  if (!proposed) {
    if (!PlayerData::Instance().IsNameTextAllow(name, "POPUP_GuildEmblemManagement_ErrDontUse"))
      return;
    const size_t length = KVL::Utf16::Length(name);
    // Both limits are allowed values: with a range of 2 to 8, lengths 2 and 8 pass while 1 and 9
    // are refused. The length is counted in UTF-16 units, not in bytes of the string.
    if (length < config.guildname_min || length > config.guildname_max) {
      if (AlarmManager* alarms = AlarmManager::Instance()) {
        alarms->Show("POPUP_GuildEmblemManagement_ErrGuildNameInput",
                     static_cast<int>(config.guildname_min));
      }
      return;
    }
  }
  // Worked out at the click instead of being read back from the label, so the points check uses
  // the discounted price of that moment.
  const int price = PlayerGameBuffData::Instance().CalcBuffValue(eGameBuffType::GuildCreateDiscount,
                                                                 config.make_price);
  const int index = proposed ? mGuildNameRandomCreateIdx : 0;
  engine::Ref<POPUP_GuildEmblemManagement> self(this);
  PlayerData::Instance().CheckEnoughPoint(
      config.make_price_type, price,
      [self, name, emblem_data, index](int button) {
        // Button 1 means go on; with another button the popup stays open and nothing is stored.
        // The popup is tested because it may be gone by the time the answer arrives.
        if (button == 1 && self) self->CloseWith({name, emblem_data, index});
      },
      ePointMixDisableContents::GuildEmblem);
}

void POPUP_GuildEmblemManagement::CheckChange(const std::string& emblem_data) {
  // Compares the saved forms, so picking something else and then returning to the first design
  // still counts as unchanged and costs nothing.
  if (emblem_data == mStartEmblemData) {
    Toast("POPUP_GuildEmblemManagement_ErrNotDiffrent");
    return;
  }
  const CS_GuildConfig& config = PlayerGuildData::Instance().GuildConfig();
  engine::Ref<POPUP_GuildEmblemManagement> self(this);
  PlayerData::Instance().CheckEnoughPoint(
      config.emblem_change_costtype, config.emblem_change_cost,
      [self, emblem_data](int button) {
        // A change hands over the emblem string alone, whereas creation passes name, emblem and
        // proposal index in that order. The callback given to each Open method has to expect its
        // own shape.
        if (button == 1 && self) self->CloseWith({emblem_data});
      },
      ePointMixDisableContents::GuildEmblem);
}

// The button id and parameters have to be on the record before Close, as the record is how the
// opener's callback gets them.
void POPUP_GuildEmblemManagement::CloseWith(ValueArray parameters) {
  if (PopupProperty* record = GetProperty()) {
    record->SetCallbackBtnID(1);
    record->SetCallbackParams(std::move(parameters));
  }
  Close();
}

// ---- template

namespace {

using namespace template_parts;

UILabel& Text(const engine::TemplateNode& parent, const char* name, engine::Vector3 at, int width,
              int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}

// The row is a button over its whole cell that calls the content's OnClicked.
template <class Content>
Content& ClickRow(const engine::TemplateNode& row, int size) {
  // Added before the button, since the click delegate needs the content object as its target.
  Content& content = row.Add<Content>();
  Collider(Widget<UISprite>(row, size, size, 4));
  UIButton& button = row.Add<UIButton>();
  // The method is bound by its name as text, so a content class used here must keep a method
  // called OnClicked; the compiler does not link the two.
  EventDelegate::Add(button.onClick, EventDelegate(&content, "OnClicked"));
  return content;
}

// A vertical list of square cells, with the one size used for both width and height.
UIDraggablePanel2& Grid(const engine::TemplateNode& node, float width, float height, float cell,
                        int per_line) {
  return ClippedList(node, 2, width, height, UIScrollView::Movement::Vertical, cell, cell,
                     per_line);
}

// Builds the symbol list or the pattern list, depending on the flag. Five cells of 100 take 500 of
// the 560 width, and the height of 300 shows three lines.
void ShapeList(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
               bool emblem, engine::Ref<UIDraggablePanel2>& out) {
  engine::TemplateNode list = Child(parent, name, at);
  UIDraggablePanel2& scroll = Grid(list, 560, 300, 100, 5);
  engine::TemplateNode row = Child(list, "Row");
  // The row must be set as the template here: the list makes its rows from it, and the tab finds
  // the parent for its borrowed emblem through it.
  scroll.TemplatePrefab = &row.object();
  engine::TemplateNode holder = Child(row, "Emblem");
  // The emblem sits below the holder because the row's Init searches the holder's children for it.
  guild_parts::Emblem(Child(holder, "UI_GuildEmblem"), 80);
  UIWidget& mark = Widget<UISprite>(Child(row, "Selected"), 96, 96, 8);
  if (emblem) {
    auto& content = ClickRow<UIPopupGuildEmblemManagementEmblemContent>(row, 96);
    content.m_EmblemParent = &holder.object();
    content.m_SelectedIMG = &mark;
  } else {
    auto& content = ClickRow<UIPopupGuildEmblemManagementPatternContent>(row, 96);
    content.m_PatternParent = &holder.object();
    content.m_SelectedIMG = &mark;
  }
  // Fills the tab's field, through which its Init, Refresh and UnInit reach the list.
  out = &scroll;
}

void ColorList(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
               engine::Ref<UIDraggablePanel2>& out) {
  engine::TemplateNode list = Child(parent, name, at);
  // Ten cells of 56 fill the width of 560 exactly, and the height of 120 shows two full lines of
  // 112. A larger cell would need fewer per line.
  UIDraggablePanel2& scroll = Grid(list, 560, 120, 56, 10);
  engine::TemplateNode row = Child(list, "Row");
  scroll.TemplatePrefab = &row.object();
  auto& content = ClickRow<UIPopupGuildEmblemManagementColorContent>(row, 52);
  content.m_ColorIMG = &Widget<UISprite>(Child(row, "Swatch"), 44, 44, 5);
  // One depth above the swatch and 52 against its 44, so the mark shows as an edge of 4 on each
  // side.
  content.m_ClickedIMG = &Widget<UISprite>(Child(row, "Clicked"), 52, 52, 6);
  out = &scroll;
}

// Builds one tab button and adds it to the manager. The body is left for the caller to set, as the
// two tabs have different ones.
UITabButton& Tab(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                 const char* key, UITabManager& manager) {
  engine::TemplateNode node = Child(parent, name, at);
  Collider(Widget<UISprite>(node, 220, 56, 6));
  UITabButton& tab = node.Add<UITabButton>();
  // The off state is listed first and the on state second; swapping them would swap the look of
  // the chosen and the unchosen tab.
  tab.m_OnOffFrames.emplace_back(&SpriteStates(node, {"btn_guild_tab_off", "btn_guild_tab_on"}));
  tab.m_TabName = &Text(node, "Name", {}, 210, 28, 7);
  tab.m_TabName->gameObject().AddComponent<LocalizeText>().m_Key = key;
  manager.m_TabButtons.emplace_back(&tab);
  return tab;
}

// Creates the widgets and fills the fields that Init, Refresh and the click methods use without a
// null test, so a field left out here would fail there.
void BuildEmblemManagement(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GuildEmblemManagement>(b, POPUP_GuildEmblemManagement::kPopupName, 1100, 840);
  popup.m_Title = &Text(frame, "Title", {0, 380, 0}, 800, 40, 5);
  popup.m_EmblemParent = &Child(frame, "Preview", {-400, 220, 0}).object();

  engine::TemplateNode name_row = Child(frame, "GuildName", {100, 300, 0});
  // One widget spans the whole name row, so Init can show it for creation and hide it for a change
  // by a single alpha.
  popup.m_GuildNameWidget = &Widget<UIWidget>(name_row, 700, 70, 3);
  engine::TemplateNode input = Child(name_row, "Input", {-80, 0, 0});
  // Kept apart from the input field so that typing can be switched off while the field still shows
  // a proposed name.
  popup.m_GuildNameInputCollider = &Collider(Widget<UISprite>(input, 460, 60, 4));
  UIInput& field = input.Add<UIInput>();
  field.label = &Text(input, "Label", {}, 440, 32, 5);
  popup.m_GuildNameInput = &field;
  engine::TemplateNode random =
      ClickButton(name_row, "Btn_Random", {260, 0, 0}, 180, 60, 4, popup, "OnRandomClicked");
  popup.m_GuildRandomBtnText = &Text(random, "Label", {}, 170, 28, 5);

  engine::TemplateNode bodies = Child(frame, "Bodies", {100, -40, 0});
  engine::TemplateNode emblem_node = Child(bodies, "Emblem");
  auto& emblem_tab = emblem_node.Add<UIPopupGuildEmblemManagementEmblemSetting>();
  // The root that Show and Hide fade. Both bodies have the same size and place, so one covers the
  // other exactly.
  emblem_tab.m_Root = &Widget<UIWidget>(emblem_node, 600, 520, 2);
  ShapeList(emblem_node, "Emblems", {0, 90, 0}, true, emblem_tab.m_EmblemScollView);
  ColorList(emblem_node, "Colors", {0, -170, 0}, emblem_tab.m_ColorScrollView);
  popup.m_TabEmblem = &emblem_tab;

  engine::TemplateNode back_node = Child(bodies, "BackGround");
  auto& back_tab = back_node.Add<UIPopupGuildEmblemManagementBackGroundSetting>();
  back_tab.m_Root = &Widget<UIWidget>(back_node, 600, 520, 2);
  ShapeList(back_node, "Patterns", {0, 130, 0}, false, back_tab.m_PatternScollView);
  ColorList(back_node, "PatternColors", {0, -100, 0}, back_tab.m_PatternColorScrollView);
  ColorList(back_node, "BackGroundColors", {0, -220, 0}, back_tab.m_BackGroundColorScrollView);
  popup.m_TabBackGround = &back_tab;

  engine::TemplateNode tabs = Child(frame, "Tabs", {-400, 60, 0});
  UITabManager& manager = tabs.Add<UITabManager>();
  UITabButton& first =
      Tab(tabs, "Tab_Emblem", {}, "POPUP_GuildEmblemManagement_TabEmblem", manager);
  // Opens on the symbol tab; only one tab should carry this flag.
  first.m_IsDefaultSelected = true;
  first.m_Body = &emblem_tab;
  Tab(tabs, "Tab_BackGround", {0, -70, 0}, "POPUP_GuildEmblemManagement_TabBackGround", manager)
      .m_Body = &back_tab;
  popup.m_TabManager = &manager;

  engine::TemplateNode ok =
      ClickButton(frame, "Btn_OK", {250, -360, 0}, 320, 80, 4, popup, "OnOkClicked");
  engine::TemplateNode price = Child(ok, "Price");
  UITable& table = price.Add<UITable>();
  // Zero columns means no line break, so name, icon and price stay on one line.
  table.columns = 0;
  table.padding = {6, 0};
  popup.m_PriceTable = &table;
  popup.m_PriceName = &Widget<UILabel>(Child(price, "0_Name"), 140, 30, 5);
  // The width given is only a start: the label grows with its text, and Reposition in Init then
  // closes the gaps.
  popup.m_PriceName->set_overflowMethod(UILabel::Overflow::ResizeFreely);
  engine::TemplateNode icon = Child(price, "1_Icon");
  Widget<UISprite>(icon, 36, 36, 5);
  popup.m_PriceIcon = &icon.Add<UIIcon>();
  engine::TemplateNode value = Child(price, "2_Price");
  popup.m_Price = &Widget<UILabel>(value, 120, 30, 5);
  popup.m_Price->set_overflowMethod(UILabel::Overflow::ResizeFreely);
  // Placed under the price label because the tip calls in Init are given that label.
  BuffTip(Child(value, "GameBuffTip", {0, -34, 0}));
  ClickButton(frame, "Btn_Close", {500, 380, 0}, 60, 60, 6, popup, "OnCloseClicked");
}

}  // namespace

// Has to run before the popup is first opened. The path and the popup's root both take their name
// from kPopupName, so the two cannot drift apart.
void RegisterPOPUP_GuildEmblemManagementTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_GuildEmblemManagement::kPopupName), BuildEmblemManagement);
}
