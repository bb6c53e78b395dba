#pragma once
// UIMainGroupButton: a button of the home page's icon lists and sliding groups: an icon, a title
// (shown as given, not a text key), an alarm dot and a click that reports the button's id. Its
// name, "NN.groupbtn" with the index written with at least two digits, orders it in its table.
// Setup leaves its visibility to its foldable icon.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UIIcon.h"

class UIMainPageFolderableIcon;

class UIMainGroupButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIMainGroupButton, engine::Behaviour)

 public:
  using Clicked = std::function<void(int idn)>;

  engine::Ref<UIMainPageFolderableIcon> m_Folderable;
  engine::Ref<UIIcon> m_Icon;
  engine::Ref<UILabel> m_Label;
  engine::Ref<UISprite> m_Alarm;
  ENGINE_OPTIONAL_REFS(m_Folderable, m_Icon, m_Label, m_Alarm)
  ENGINE_METHODS(OnBtnClicked)

  int IDN() const { return mIDN; }
  void Setup(int idn, std::string_view title, std::string_view icon, bool isAlarm, int index,
             Clicked callback);
  void SetupEmpty();
  void OnBtnClicked();
  // "{index:0#}.groupbtn".
  static std::string ObjectName(int index);

 private:
  Clicked mCallback;
  int mIDN = 0;
};
