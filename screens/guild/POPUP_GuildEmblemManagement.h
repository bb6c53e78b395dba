/*
 * Holds the emblem being composed as two sprite names and three colours in the popup, and lets two
 * tabs of tappable rows change it. A row or swatch reports a tap to its tab or callback. The
 * popup's Pick methods take the new choice, and its Is...Selected methods tell a list which entry
 * to mark. The tabs declare no choice of their own, so the popup has the single copy.
 * CurrentEmblemData turns that copy into the emblem string, which is what the OK checks receive
 * and the caller is given.
 */
#pragma once
// POPUP_GuildEmblemManagement: where a guild's emblem is composed, on two tabs (the symbol and its
// colour; the pattern, its colour and the background colour) over a preview. In creation form it
// also takes the new guild's name (typed, or proposed by the server when random names are on),
// checks it and the price, and answers name, emblem string and random-name index; in change form
// it answers the new emblem string. The caller sends the request.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "ui/PopupBase.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UITabButtonBodyBase.h"
#include "ui/UITabManager.h"

// Rows refer to tabs, tabs to the popup and the popup back to its tabs, so these names have to be
// known before the first class is defined.
class UI_GuildEmblem;
class POPUP_GuildEmblemManagement;
class UIPopupGuildEmblemManagementEmblemSetting;
class UIPopupGuildEmblemManagementBackGroundSetting;

// A symbol on offer: the emblem drawn with guild colour 1, nothing behind it.
class UIPopupGuildEmblemManagementEmblemContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupGuildEmblemManagementEmblemContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_EmblemParent;
  engine::Ref<UIWidget> m_SelectedIMG;
  ENGINE_REFS(m_EmblemParent, m_SelectedIMG)
  ENGINE_OPTIONAL_REFS(mGuildEmblem, mUIPopupGuildEmblemManagementSetEmblem)
  ENGINE_METHODS(OnClicked)

  void Init(UIPopupGuildEmblemManagementEmblemSetting& tab);
  // Only lets go of the emblem reference; the sprite name and the tab reference stay as they were.
  void UnInit() { mGuildEmblem = nullptr; }
  void Setup(const std::string& sprite_name, bool selected);
  void OnClicked();

 private:
  engine::Ref<UI_GuildEmblem> mGuildEmblem;
  std::string mEmblemSpriteName;
  engine::Ref<UIPopupGuildEmblemManagementEmblemSetting> mUIPopupGuildEmblemManagementSetEmblem;
};

// A pattern on offer, drawn alone.
class UIPopupGuildEmblemManagementPatternContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupGuildEmblemManagementPatternContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_PatternParent;
  engine::Ref<UIWidget> m_SelectedIMG;
  ENGINE_REFS(m_PatternParent, m_SelectedIMG)
  ENGINE_OPTIONAL_REFS(mGuildEmblemPattern, mUIPopupGuildEmblemManagementSetBackGround)
  ENGINE_METHODS(OnClicked)

  void Init(UIPopupGuildEmblemManagementBackGroundSetting& tab);
  void UnInit() { mGuildEmblemPattern = nullptr; }
  void Setup(const std::string& sprite_name, bool selected);
  void OnClicked();

 private:
  engine::Ref<UI_GuildEmblem> mGuildEmblemPattern;
  std::string mPatternName;
  engine::Ref<UIPopupGuildEmblemManagementBackGroundSetting>
      mUIPopupGuildEmblemManagementSetBackGround;
};

// A colour swatch; a tap hands the colour to its list's callback.
class UIPopupGuildEmblemManagementColorContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupGuildEmblemManagementColorContent, engine::Behaviour)

 public:
  using ClickedCallback = std::function<void(const engine::Color&)>;
  engine::Ref<UISprite> m_ColorIMG;
  engine::Ref<UIWidget> m_ClickedIMG;
  ENGINE_REFS(m_ColorIMG, m_ClickedIMG)
  ENGINE_METHODS(OnClicked)

  void Init(ClickedCallback callback) { mClickedCallback = std::move(callback); }
  // Releases nothing: the callback, with whatever it captured, stays until the next Init replaces
  // it or the component ends.
  void UnInit() {}
  void Setup(const engine::Color& color, bool selected);
  void OnClicked();

 private:
  engine::Color mColor = engine::Color::white;
  ClickedCallback mClickedCallback;
};

// What both tabs share: the owner popup, the tab's own emblem object and the root shown with it.
class UIPopupGuildEmblemManagementTab : public UITabButtonBodyBase {
  ENGINE_COMPONENT(UIPopupGuildEmblemManagementTab, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  ENGINE_REFS(m_Root)
  ENGINE_OPTIONAL_REFS(mPOPUP_GuildEmblemManagement, mGuildEmblem)

  virtual void Init(POPUP_GuildEmblemManagement& popup);
  // Empty rather than pure, so a tab without lists to redraw need not override it.
  virtual void Refresh() {}
  virtual void UnInit();
  void Show() override;
  void Hide() override;
  // A plain pointer that keeps nothing alive; it is null while the reference is empty.
  POPUP_GuildEmblemManagement* Popup() const { return mPOPUP_GuildEmblemManagement.get(); }

 protected:
  // The tab's emblem object under the list template's parent.
  void TakeEmblem(UIDraggablePanel2& list);
  // Static, so it uses no tab state: the popup and the two functions carry all that differs
  // between colour lists. picked receives the tapped colour, and selected decides which swatch is
  // marked. One routine can therefore serve the symbol, pattern and background colours.
  static void InitColorList(UIDraggablePanel2& list, POPUP_GuildEmblemManagement& popup,
                            std::function<void(const engine::Color&)> picked,
                            std::function<bool(const engine::Color&)> selected);

  engine::Ref<POPUP_GuildEmblemManagement> mPOPUP_GuildEmblemManagement;
  engine::Ref<UI_GuildEmblem> mGuildEmblem;
};

// Symbol tab. It has one list for the shape and one for its colour, and both act on the choice
// kept in the popup.
class UIPopupGuildEmblemManagementEmblemSetting : public UIPopupGuildEmblemManagementTab {
  ENGINE_COMPONENT(UIPopupGuildEmblemManagementEmblemSetting, UIPopupGuildEmblemManagementTab)

 public:
  engine::Ref<UIDraggablePanel2> m_EmblemScollView;
  engine::Ref<UIDraggablePanel2> m_ColorScrollView;
  ENGINE_REFS(m_EmblemScollView, m_ColorScrollView)

  void Init(POPUP_GuildEmblemManagement& popup) override;
  void Refresh() override;
  void UnInit() override;
};

// Pattern and background tab. Two of its three lists offer colours, so each must be tied to its
// own Pick and Is...Selected pair; swapping them would colour the wrong layer.
class UIPopupGuildEmblemManagementBackGroundSetting : public UIPopupGuildEmblemManagementTab {
  ENGINE_COMPONENT(UIPopupGuildEmblemManagementBackGroundSetting, UIPopupGuildEmblemManagementTab)

 public:
  engine::Ref<UIDraggablePanel2> m_PatternScollView;
  engine::Ref<UIDraggablePanel2> m_PatternColorScrollView;
  engine::Ref<UIDraggablePanel2> m_BackGroundColorScrollView;
  ENGINE_REFS(m_PatternScollView, m_PatternColorScrollView, m_BackGroundColorScrollView)

  void Init(POPUP_GuildEmblemManagement& popup) override;
  void Refresh() override;
  void UnInit() override;
};

class POPUP_GuildEmblemManagement : public PopupBase {
  ENGINE_COMPONENT(POPUP_GuildEmblemManagement, PopupBase)

 public:
  // Goes into the property's m_PopupName and is also the name of the popup's object, so an open
  // popup can be recognised by comparing names.
  static constexpr const char* kPopupName = "POPUP_GuildEmblemManagement";
  enum class eSETTING_TYPE : int { Create = 0, Change = 1 };

  engine::Ref<UILabel> m_Title;
  engine::Ref<engine::GameObject> m_EmblemParent;
  // Made invisible, with alpha 0, in the change form, where no name is asked for.
  engine::Ref<UIWidget> m_GuildNameWidget;
  engine::Ref<UIInput> m_GuildNameInput;
  // Switched off while names come from the server, so the input cannot be tapped, and on again
  // once the server has no proposal left.
  engine::Ref<engine::BoxCollider> m_GuildNameInputCollider;
  engine::Ref<UILabel> m_GuildRandomBtnText;
  engine::Ref<UITabManager> m_TabManager;
  engine::Ref<UITable> m_PriceTable;
  engine::Ref<UILabel> m_PriceName;
  engine::Ref<UIIcon> m_PriceIcon;
  engine::Ref<UILabel> m_Price;
  engine::Ref<UIPopupGuildEmblemManagementEmblemSetting> m_TabEmblem;
  engine::Ref<UIPopupGuildEmblemManagementBackGroundSetting> m_TabBackGround;
  ENGINE_REFS(m_Title, m_EmblemParent, m_GuildNameWidget, m_GuildNameInput,
              m_GuildNameInputCollider, m_GuildRandomBtnText, m_TabManager, m_PriceTable,
              m_PriceName, m_PriceIcon, m_Price, m_TabEmblem, m_TabBackGround)
  ENGINE_OPTIONAL_REFS(mGuildEmblem)
  ENGINE_METHODS(OnRandomClicked, OnOkClicked)

  // The callback gets button 1 with (name, emblem string, random-name index).
  static void OpenPopupOnCreation(delegatePopupCallback callback);
  // The callback gets button 1 with (emblem string).
  static void OpenPopupOnChange(const std::string& emblem_data, delegatePopupCallback callback);

  // Takes over the property, and with it the form type and the emblem to start from.
  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void PostInit() override;
  void UnInit() override;
  void Refresh();

  // Order matters. Rows are named from 0 but the emblem string counts from 1, so the row at place
  // 3 is written as 4.
  const std::vector<std::string>& EmblemNameList() const { return mEmblemNameList; }
  const std::vector<std::string>& PatternNameList() const { return mPatternNameList; }
  const std::vector<engine::Color>& ColorList() const { return mColorList; }

  void PickEmblemName(const std::string& name);
  void PickPatternName(const std::string& name);
  void PickEmblemColor(const engine::Color& color);
  void PickPatternColor(const engine::Color& color);
  void PickBackGroundColor(const engine::Color& color);
  // Compares sprite names, not numbers: with "guild_emblem_04" chosen, the row of that name is the
  // one marked.
  bool IsEmblemIndexSelected(const std::string& name) const {
    return name == mCurrentEmblemSelected;
  }
  bool IsPatternSelected(const std::string& name) const { return name == mCurrentPatternSelected; }
  // Compares the colour itself, not its place in the list. If places 1 and 2 hold the same colour,
  // both match, while the emblem string carries 1, the first place.
  bool IsEmblemColorSelected(const engine::Color& color) const {
    return color == mCurrentEmblemColorSelected;
  }
  bool IsPatternColorSelected(const engine::Color& color) const {
    return color == mCurrentPatternColorSelected;
  }
  bool IsBackGroundColorSelected(const engine::Color& color) const {
    return color == mCurrentBackGroundColorSelected;
  }
  // The emblem string of the current choice.
  std::string CurrentEmblemData() const;

  // Has two jobs. With random names on it asks the server for a name and leaves the emblem alone;
  // otherwise it draws a new emblem and sends nothing.
  void OnRandomClicked();
  // A refusal shows a toast and leaves the popup open with the choice intact; only a passed check
  // closes it with an answer.
  void OnOkClicked();

 private:
  // The parts of an emblem string, in its order: "E_3_EC_2_P_2_PC_1_BC_3" is emblem 3, emblem
  // colour 2, pattern 2, pattern colour 1 and background colour 3.
  struct Numbers {
    int emblem, emblem_color, pattern, pattern_color, background_color;
  };
  Numbers CurrentNumbers() const;
  eSETTING_TYPE SettingType() const;
  void DrawRandomEmblem();
  void SetTypedName();
  void CheckCreate(const std::string& emblem_data);
  void CheckChange(const std::string& emblem_data);
  // The caller reads these values by position, so their order must stay as described at the two
  // OpenPopup functions.
  void CloseWith(ValueArray parameters);

  engine::Ref<UI_GuildEmblem> mGuildEmblem;
  std::vector<std::string> mEmblemNameList;
  std::vector<std::string> mPatternNameList;
  std::vector<engine::Color> mColorList;
  // The choice is kept as names and colours, which the lists can compare directly; the numbers are
  // worked out when the string is needed.
  std::string mCurrentEmblemSelected;
  std::string mCurrentPatternSelected;
  engine::Color mCurrentEmblemColorSelected = engine::Color::white;
  engine::Color mCurrentPatternColorSelected = engine::Color::white;
  engine::Color mCurrentBackGroundColorSelected = engine::Color::white;
  // Sent along with the name: 41 for a proposal the server numbered 41, and 0 for a typed name.
  int mGuildNameRandomCreateIdx = 0;
  // Tells a proposed name from a typed one. A proposal skips the length check, so a proposed "Z"
  // passes a minimum of 2 while a typed "Z" is refused.
  bool mGuildNameRandomUsed = false;
  // What the change form started from, kept so that OK on an unchanged emblem can be refused.
  std::string mStartEmblemData;
};

// Carries the opening arguments to Init. The form is Create unless the opener says otherwise, and
// m_EmblemData matters to the change form.
class PopupGuildEmblemManagementProperty : public PopupProperty {
 public:
  PopupGuildEmblemManagementProperty() { m_PopupName = POPUP_GuildEmblemManagement::kPopupName; }
  POPUP_GuildEmblemManagement::eSETTING_TYPE m_SettingType =
      POPUP_GuildEmblemManagement::eSETTING_TYPE::Create;
  std::string m_EmblemData;
};

void RegisterPOPUP_GuildEmblemManagementTemplate();
