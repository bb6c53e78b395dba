/*
 * Keeps the chat options as working copies between Show and Close. Init measures the frame and
 * must run before Setup, which builds the rows from the configuration and sizes the frame from
 * that measure. Show reads the save into the working values and remembers them; a touched row
 * calls back through its panel pointer into Toggle, which flips one bit and redraws. Close
 * compares the working values with the remembered ones and writes to the save, while Hide alone
 * drops the edits. The font size and the slider act on the chat window at once, without waiting
 * for Close.
 */
#include "screens/social/UI_ChattingFilter.h"

#include <algorithm>
#include <string>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "engine/assets/Instantiate.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/SaveData.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/POPUP_ChatBlockUser.h"
#include "screens/social/POPUP_ChattingChannel.h"
#include "screens/social/UI_Chatting.h"
#include "ui/SoundPort.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;
using O = eCHATTING_OPTION_TYPE;

bool Has(int32_t set, int32_t bit) {
  return (set & bit) != 0;
}

}  // namespace

// ---- a row

void UI_ChattingFilterContent::SetupFilter(UI_ChattingFilter& panel, eCHATTING_MESSAGE_TYPE type) {
  // The first row is the template itself and is set up again by a later Setup, so the button is
  // switched off as well as on here. mIsOption decides which of mFilter and mOption counts; the
  // other may hold an old value.
  mPanel = &panel;
  mIsOption = false;
  mFilter = type;
  m_Name->set_text(UIColor::GetColorizeChattingString(
      GlobalData::GetLocalizeText("UI_Chatting_CheckBox_" + KVL::EnumText::ToString(type)), type));
  const bool channel = type == T::General;
  YarrowTools::SetActive(m_Button.get(), channel);
  if (channel) m_ButtonLabel->set_text(GlobalData::GetLocalizeText("UI_Chatting_ChageChannel"));
}

void UI_ChattingFilterContent::SetupOption(UI_ChattingFilter& panel, eCHATTING_OPTION_TYPE option) {
  mPanel = &panel;
  mIsOption = true;
  mOption = option;
  m_Name->set_text(
      GlobalData::GetLocalizeText("UI_Chatting_CheckBoxOption_" + KVL::EnumText::ToString(option)));
  const bool list = option == O::ChatBlock;
  YarrowTools::SetActive(m_Button.get(), list);
  if (list) m_ButtonLabel->set_text(GlobalData::GetLocalizeText("UI_Chatting_ChatBlockList"));
}

void UI_ChattingFilterContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // mPanel is empty until SetupFilter or SetupOption has run; until then a touch only plays the
  // sound.
  if (mPanel) mPanel->Toggle(*this);
}

void UI_ChattingFilterContent::OnClickButton() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPanel) mPanel->OnRowButton(*this);
}

// ---- the panel

void UI_ChattingFilter::Init(UI_Chatting& owner) {
  mUIChatting = &owner;
  // Setup adds to this first height, not to the current one, so building the rows again does not
  // make the frame grow twice.
  mBaseHeight = static_cast<float>(m_Frame->height());
  Hide();
}

void UI_ChattingFilter::Setup(const std::vector<eCHATTING_MESSAGE_TYPE>& filter_types,
                              eCHATTING_OPTION_TYPE option_flags, float transparency_min) {
  mOptionFlags = option_flags;
  mTransparencyMin = transparency_min;
  // A later login builds the rows again; the old copies leave the grid's layout at once, as their
  // destruction waits for the frame's end.
  for (size_t i = 1; i < mRows.size(); ++i) {
    // Index 0 is skipped because it is the template, which every later copy is made from; only the
    // copies are destroyed.
    if (!mRows[i]) continue;
    mRows[i]->gameObject().SetActive(false);
    engine::Destroy(&mRows[i]->gameObject());
  }
  mRows.clear();
  const auto row = [&]() -> UI_ChattingFilterContent& {
    // The first call hands out the template, the later ones clone it under the grid.
    if (mRows.empty()) {
      mRows.emplace_back(m_RowTemplate.get());
      return *m_RowTemplate;
    }
    engine::GameObject& copy =
        engine::Instantiate(m_RowTemplate->gameObject(), &m_Grid->transform(), false);
    // The copies are numbered with two digits, "01.contents", "02.contents" and so on, so a grid
    // that sorts by name keeps them in the order they were made, after the template.
    copy.set_name(KVL::Format("{0:0#}.contents", static_cast<int>(mRows.size())));
    auto* content = copy.GetComponent<UI_ChattingFilterContent>();
    mRows.emplace_back(content);
    return *content;
  };
  for (T type : filter_types) row().SetupFilter(*this, type);
  const int32_t flags = static_cast<int32_t>(option_flags);
  const bool fontSize = Has(flags, static_cast<int32_t>(O::FontSizeOn));
  const bool transparency = Has(flags, static_cast<int32_t>(O::TransparencyOn));
  // The font size row counts as an option for the height although it is not one of the grid's
  // rows.
  int options = fontSize ? 1 : 0;
  for (O option : {O::ChatBlock, O::AbuseFilterOn}) {
    if (!Has(flags, static_cast<int32_t>(option))) continue;
    row().SetupOption(*this, option);
    ++options;
  }
  YarrowTools::SetActive(m_FontSizeRow.get(), fontSize);
  YarrowTools::SetActive(m_TransparencyRow.get(), transparency);
  // The panel grows by a cell per filter row after the first and per option row.
  const int cells =
      std::max(static_cast<int>(filter_types.size()) - 1, 0) + options - (transparency ? 0 : 1);
  // With four line types, both option rows, the font size and no transparency, cells is 3 + 3 - 1
  // = 5; at a cell height of 70 a frame of 300 becomes 650.
  m_Frame->set_height(
      static_cast<int>(mBaseHeight + m_Grid->cellHeight * static_cast<float>(cells)));
  m_Grid->Reposition();
  // The size and transparency rows follow the grid's rows.
  const engine::Vector3 grid = m_Grid->transform().localPosition();
  // With the grid at y 180, cells of 70 and six rows, the first free place is 180 - 420 = -240. A
  // row that is switched off takes no place, so transparency moves up when the font size is not
  // offered.
  float y = grid.y - m_Grid->cellHeight * static_cast<float>(mRows.size());
  for (engine::GameObject* row : {m_FontSizeRow.get(), m_TransparencyRow.get()}) {
    if (row == nullptr || !row->activeSelf()) continue;
    const engine::Vector3 at = row->transform().localPosition();
    row->transform().set_localPosition({at.x, y, at.z});
    y -= m_Grid->cellHeight;
  }
}

float UI_ChattingFilter::ClampedTransparency(float value) const {
  // std::clamp needs its lower bound not above the upper one, so the configured minimum must not
  // exceed 1.
  return std::clamp(value, mTransparencyMin, 1.0f);
}

void UI_ChattingFilter::Show() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const SaveUserData& save = SaveData::Instance();
  const int tab = mUIChatting ? mUIChatting->CurrentTabIndex() : 0;
  mFilter = save.GetChattingFilterData(tab);
  // Close compares against this copy, so a row toggled twice counts as unchanged.
  mShownFilter = mFilter;
  mOtherTabs = save.GetChattingAllFilters(tab);
  mOptions = save.LastChatOption();
  mShownOptions = mOptions;
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  const int size =
      chat != nullptr
          ? chat->Config().GetOptionFontPercentSizeExist(save.LastChatFontPercentSizeValue())
          : 100;
  m_FontSizeLabel->set_text(KVL::Format("{0}%", size));
  const float transparency = ClampedTransparency(
      save.LastChatTransparencyValue(chat != nullptr ? &chat->Config() : nullptr));
  m_Slider->set_value(transparency);
  m_TransparencyLabel->set_text(KVL::Format("{0:P0}", transparency));
  m_Root->set_alpha(1.0f);
  YarrowTools::SetActive(&m_Root->gameObject(), true);
  mShown = true;
  Draw();
}

void UI_ChattingFilter::Draw() {
  for (const engine::Ref<UI_ChattingFilterContent>& row : mRows) {
    if (!row) continue;
    if (row->IsOption()) {
      row->m_Check->set_activeIndex(
          Has(mOptions, static_cast<int32_t>(row->OptionType())) ? kCheckOn : kCheckOff);
      continue;
    }
    const int32_t bit = static_cast<int32_t>(row->FilterType());
    // This tab's own bit is tested first, so a type that is on both here and in another tab shows
    // the plain check.
    row->m_Check->set_activeIndex(Has(static_cast<int32_t>(mFilter), bit)      ? kCheckOn
                                  : Has(static_cast<int32_t>(mOtherTabs), bit) ? kCheckOtherTab
                                                                               : kCheckOff);
  }
}

void UI_ChattingFilter::Toggle(UI_ChattingFilterContent& row) {
  if (row.IsOption()) {
    // The exclusive or flips only the row's bit: 0101 with 0100 gives 0001, and again gives 0101.
    // The options are kept in 16 bits, so an option's flag has to fit in them.
    mOptions = static_cast<uint16_t>(mOptions ^ static_cast<uint16_t>(row.OptionType()));
  } else {
    mFilter =
        static_cast<T>(static_cast<int32_t>(mFilter) ^ static_cast<int32_t>(row.FilterType()));
  }
  Draw();
}

void UI_ChattingFilter::OnRowButton(UI_ChattingFilterContent& row) {
  // Closing first stores the edits before a popup opens over the chat.
  Close();
  if (row.IsOption() && row.OptionType() == O::ChatBlock) {
    POPUP_ChatBlockUser::OpenPopup();
  } else if (!row.IsOption() && row.FilterType() == T::General) {
    POPUP_ChattingChannel::OpenPopup();
  }
}

void UI_ChattingFilter::OnClickFontSize() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  if (chat == nullptr || !mUIChatting) return;
  // The next size is worked out from the saved one, not from the label.
  const int next = chat->Config().GetOptionFontPercentSizeNext(
      SaveData::Instance().LastChatFontPercentSizeValue());
  mUIChatting->UpdateFontSizePercent(next);
  m_FontSizeLabel->set_text(KVL::Format("{0}%", next));
}

void UI_ChattingFilter::OnSliderChange() {
  const float value = ClampedTransparency(m_Slider->value());
  // Written back only when out of range. A clamped value passes the clamp unchanged, so a change
  // event raised by this write would not write again.
  if (value != m_Slider->value()) m_Slider->set_value(value);
  m_TransparencyLabel->set_text(KVL::Format("{0:P0}", value));
  if (mUIChatting) mUIChatting->ApplyTransparency(value);
}

void UI_ChattingFilter::Close() {
  // A second Close, or one after Hide, must not store the working values again.
  if (!mShown) return;
  SaveUserData& save = SaveData::Instance();
  // The transparency is stored on each close while its row is offered, moved or not.
  if (HasAnyFlag(mOptionFlags, O::TransparencyOn))
    save.set_LastChatTransparencyValue(ClampedTransparency(m_Slider->value()));
  const bool filterChanged = mFilter != mShownFilter;
  const bool optionsChanged = mOptions != mShownOptions;
  if (filterChanged && mUIChatting) {
    save.ChangeChattingFilterData(mUIChatting->CurrentTabIndex(), mFilter);
    mUIChatting->FocusTabInputMode();
    mUIChatting->SyncChattingFilterWithServer();
  }
  if (optionsChanged) save.set_LastChatOption(mOptions);
  // One refill serves both kinds of change, and it comes after the save has been written.
  if ((filterChanged || optionsChanged) && mUIChatting) mUIChatting->RefillChatWindow();
  Hide();
}

void UI_ChattingFilter::Hide() {
  mShown = false;
  m_Root->set_alpha(0.0f);
  YarrowTools::SetActive(&m_Root->gameObject(), false);
}
