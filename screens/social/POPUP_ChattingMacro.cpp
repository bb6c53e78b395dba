/*
 * Runs three popups around the chat macros kept in SaveData: a quick list that sends them, an
 * editor that shows each slot, and a one-field popup for the text. Both lists edit through
 * EditStored, which opens the text popup, writes its answer to SaveData and then calls the
 * opener's Refresh. SaveData is the shared state, so a refresh reads it again instead of being
 * handed the new text. Macro indices start at 1, while row positions start at 0. The limits come
 * from the chat configuration and fall to 0 without a chat manager.
 */
#include "screens/social/POPUP_ChattingMacro.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/YarrowTools.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "screens/social/ChattingManagerComponent.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIPressingCallback.h"

namespace {

// Decides how many rows both lists may have; at 0 the quick list shows nothing at all, not even
// its add row.
int MaxMacros() {
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  return chat != nullptr ? chat->Config().max_chatting_macro_count : 0;
}

int MaxInput() {
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  return chat != nullptr ? chat->Config().max_input_character : 0;
}

// The one-field popup for the macro, storing what it answers; then the refresh.
void EditStored(int index, const std::string& text, std::function<void()> stored) {
  // Only button 1 with an int and then a string is stored, which is the shape OnClickOK writes.
  // Any other button id leaves SaveData untouched. The store comes before the stored callback,
  // because that callback refreshes from SaveData.
  POPUP_ChattingMacroMessage::OpenPopup(
      index, text, [stored = std::move(stored)](int button, const ValueArray& params) {
        if (button != 1 || params.size() < 2) return;
        const int* at = params[0].As<int>();
        const std::string* message = params[1].As<std::string>();
        if (at == nullptr || message == nullptr) return;
        SaveData::Instance().SetMacroMessage(*at, *message);
        if (stored) stored();
      });
}

}  // namespace

// ---- a macro row

void UIPoupChattingMacroContent::SetupMacro(int index, const std::string& text) {
  // A row can change from add to macro between two refreshes, so this and SetupAdd each set the
  // same four parts on or off and leave nothing over from the other state.
  mIsAdd = false;
  mMacroIndex = index;
  mMacroMessage = text;
  YarrowTools::SetActive(m_MessageWidget.get(), true);
  YarrowTools::SetActive(m_SendButton.get(), true);
  YarrowTools::SetActive(m_AddButton.get(), false);
  YarrowTools::SetActive(&m_IndexSprite->gameObject(), true);
  m_Message->set_text(text);
  // The index is padded to two digits to form the sprite name: index 3 gives "img_buttonNum_03".
  m_IndexSprite->set_spriteName(KVL::Format("img_buttonNum_{0:00}", index));
}

void UIPoupChattingMacroContent::SetupAdd() {
  mIsAdd = true;
  // 0 is free to mean no macro, since real indices start at 1.
  mMacroIndex = 0;
  mMacroMessage.clear();
  YarrowTools::SetActive(m_MessageWidget.get(), false);
  YarrowTools::SetActive(m_SendButton.get(), false);
  YarrowTools::SetActive(&m_IndexSprite->gameObject(), false);
  YarrowTools::SetActive(m_AddButton.get(), true);
}

void UIPoupChattingMacroContent::OnClickSend() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPopup && !mIsAdd) mPopup->SendMacro(mMacroIndex);
}

void UIPoupChattingMacroContent::OnClickAdd() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The index is worked out at the click, not when the row was set up, so it reflects the macros
  // stored by then.
  if (mPopup && mIsAdd) mPopup->EditMacro(POPUP_ChattingMacro::NextMacroIndex(), "");
}

void UIPoupChattingMacroContent::OnPressing() {
  // Holding the message opens its text for editing, while the separate send button sends it. The
  // add row has no text to edit and is left out.
  if (mIsAdd || !mPopup) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mPopup->EditMacro(mMacroIndex, mMacroMessage);
}

// ---- the macro popup

void POPUP_ChattingMacro::OpenPopup(UIWidget* target, bool battle_mode, float spacing,
                                    delegatePopupCallback closed) {
  auto record = std::make_unique<PopupChattingMacroProperty>();
  record->m_PopupName = kPopupName;
  record->m_TargetWidget = target;
  record->m_IsBattleMode = battle_mode;
  record->m_AdjustMacroButtonSpace = spacing;
  record->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_ChattingMacro::OpenPopupAt(engine::GameObject& target, bool battle_mode, float spacing) {
  OpenPopup(target.GetComponent<UIWidget>(), battle_mode, spacing, nullptr);
}

int POPUP_ChattingMacro::NextMacroIndex() {
  // Looks for the lowest unused index in one pass: stored indices 1, 2, 4 give 3, and an empty
  // list gives 1. This relies on the list being in ascending macro_index order, since an index
  // passed earlier is not looked at again.
  int index = 1;
  for (const SaveUserData::ChattingMacro& macro : SaveData::Instance().ChattingMacroList()) {
    if (macro.macro_index == index) ++index;
  }
  return index;
}

void POPUP_ChattingMacro::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The row in the template serves only as the source for copies, so it stays hidden.
  YarrowTools::SetActive(&m_RowTemplate->gameObject(), false);
  YarrowTools::SetActive(&m_ButtonWidget->gameObject(), false);
  YarrowTools::SetActive(m_Disabled.get(), false);
  engine::Ref<UIGrid> grid(m_Grid);
  engine::Ref<POPUP_ChattingMacro> self(this);
  // The factory hands each copy this popup as it is made, so a row can forward its clicks as soon
  // as it is shown. The callback holds Refs to the grid and the popup and tests both before use.
  mPool.emplace(
      &m_RowTemplate->gameObject(),
      [grid, self](engine::GameObject* source) -> engine::GameObject* {
        if (source == nullptr || !grid) return nullptr;
        engine::GameObject& copy = engine::Instantiate(*source, &grid->transform(), false);
        if (auto* row = copy.GetComponent<UIPoupChattingMacroContent>(); row != nullptr && self)
          row->Init(*self);
        return &copy;
      });
  const auto* record = PropertyAs<PopupChattingMacroProperty>();
  // Showing: beside the target, the grid below it.
  YarrowTools::SetActive(&m_ButtonWidget->gameObject(), true);
  if (record != nullptr && record->m_TargetWidget) {
    // Button and grid are first put on the target in world space. The grid is then lowered in
    // local space, the space its cell height is measured in.
    const engine::Vector3 at = record->m_TargetWidget->transform().position();
    m_Button->transform().set_position(at);
    m_Grid->transform().set_position(at);
    const engine::Vector3 local = m_Grid->transform().localPosition();
    // Half the target's height reaches its lower edge, and half a cell more puts the first row's
    // centre below that edge. With spacing 10, height 90 and cell height 80 the drop is 10 + 45 +
    // 40 = 95.
    const float down = record->m_AdjustMacroButtonSpace +
                       static_cast<float>(record->m_TargetWidget->height()) / 2.0f +
                       m_Grid->cellHeight / 2.0f;
    m_Grid->transform().set_localPosition({local.x, local.y - down, local.z});
  }
  // Outside battle mode the gear turns and the m_Disabled object is shown; in battle mode, or
  // without a record, both stay as the template and the lines above left them.
  if (record != nullptr && !record->m_IsBattleMode) {
    for (engine::Ref<UITweener>& gear : m_GearTweens) {
      if (!gear) continue;
      gear->ResetToBeginning();
      gear->PlayForward();
    }
    YarrowTools::SetActive(m_Disabled.get(), true);
  }
  Refresh();
}

void POPUP_ChattingMacro::Refresh() {
  const std::vector<SaveUserData::ChattingMacro>& stored = SaveData::Instance().ChattingMacroList();
  const int max = MaxMacros();
  const int count = std::min(max, static_cast<int>(stored.size()));
  // One extra row is the add row, present only while there is room. With a maximum of 5, three
  // stored macros give count 3 and wanted 4, while five give 5 and 5. If more are stored than the
  // maximum allows, the surplus is not shown.
  const int wanted = count + (static_cast<int>(stored.size()) < max ? 1 : 0);
  while (static_cast<int>(mRows.size()) > wanted) {
    // Surplus rows go back to the pool from the end, so the rows that stay keep their positions.
    if (mRows.back() && mPool) mPool->Release(mRows.back().get());
    mRows.pop_back();
  }
  while (static_cast<int>(mRows.size()) < wanted && mPool) {
    UIPoupChattingMacroContent* row = mPool->POP();
    // Stopping here matters: without a row mRows would not grow, and the loop would never end.
    if (row == nullptr) break;
    // The copies come from a hidden template, so a row has to be switched on after it leaves the
    // pool.
    row->gameObject().SetActive(true);
    mRows.emplace_back(row);
  }
  for (int i = 0; i < static_cast<int>(mRows.size()); ++i) {
    UIPoupChattingMacroContent* row = mRows[static_cast<size_t>(i)].get();
    if (row == nullptr) continue;
    if (i < count) {
      row->SetupMacro(stored[static_cast<size_t>(i)].macro_index,
                      stored[static_cast<size_t>(i)].macro_message);
      // The name is the sort key: the grid sorts alphabetically, so names built from the position
      // keep the rows in stored order.
      row->gameObject().set_name(KVL::Format("{0:0#}", i));
    } else {
      row->SetupAdd();
      // The add row exists only while every stored macro is shown, so the stored count equals i
      // here and the row sorts last. With three macros their rows are numbered 0 to 2 and this one
      // 3.
      row->gameObject().set_name(KVL::Format("{0:0#}", static_cast<int>(stored.size())));
    }
  }
  // Comes last because the grid needs the final names and the final set of active rows.
  m_Grid->Reposition();
}

void POPUP_ChattingMacro::SendMacro(int index) {
  // The send button has already played its sound, so the default closing sound is turned off, and
  // this has to happen before Close.
  mDefaultPlaySoundWhenClosed = false;
  Close();
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance())
    chat->SendMacroMessage(index);
}

void POPUP_ChattingMacro::EditMacro(int index, const std::string& text) {
  // The text popup may outlast this one, so the refresh goes through a Ref that is tested first.
  engine::Ref<POPUP_ChattingMacro> self(this);
  EditStored(index, text, [self] {
    if (self) self->Refresh();
  });
}

void POPUP_ChattingMacro::OnClickGear() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  engine::Ref<POPUP_ChattingMacro> self(this);
  // The editor writes its changes to SaveData itself, so its button and parameters carry nothing
  // needed here; this list only has to be read again.
  POPUP_ChattingMacroEditor::OpenPopup([self](int, const ValueArray&) {
    if (self) self->Refresh();
  });
}

void POPUP_ChattingMacro::UnInit() {
  // These rows have been taken out of the pool, so they are destroyed here one by one before the
  // pool itself goes. The test skips a row that no longer exists.
  for (engine::Ref<UIPoupChattingMacroContent>& row : mRows) {
    if (row) engine::Destroy(&row->gameObject());
  }
  mRows.clear();
  if (mPool) mPool->Destroy();
  mPool.reset();
  PopupBase::UnInit();
}

// ---- the editor

void UIPopupChattingMacroEditorContent::Setup(int macro_index) {
  mMacroIndex = macro_index;
  // The text is looked up by index instead of being passed in, so a refresh after an edit shows
  // what was just stored.
  const std::string text = SaveData::Instance().GetMacroMessage(macro_index);
  m_IndexIcon->set_spriteName(KVL::Format("img_macro_{0:00}", macro_index));
  m_Text->set_text(text);
  // An empty message marks an unwritten slot: state 0 with the Apply label. Any text gives state 1
  // with the Edit label. Sprite and label are chosen by the same test and must stay in step.
  m_Button->set_activeIndex(text.empty() ? 0 : 1);
  m_ButtonLabel->set_text(GlobalData::GetLocalizeText(
      text.empty() ? "POPUP_ChattingMacroEditor_Apply" : "POPUP_ChattingMacroEditor_Edit"));
}

void UIPopupChattingMacroEditorContent::OnClickEdit() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mEditor) mEditor->Edit(mMacroIndex);
}

void POPUP_ChattingMacroEditor::OpenPopup(delegatePopupCallback closed) {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_ChattingMacroEditor::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  engine::Ref<POPUP_ChattingMacroEditor> self(this);
  m_Scroll->Init<UIPopupChattingMacroEditorContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupChattingMacroEditorContent>();
              content != nullptr && self) {
            content->Init(*self);
          }
        }
      },
      nullptr,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh || row->Index() >= MaxMacros()) continue;
          if (auto* content = row->ItemComponent<UIPopupChattingMacroEditorContent>())
            content->Setup(row->Index() + 1);
          row->NeedRefresh = false;
        }
      });
  Refresh();
}

void POPUP_ChattingMacroEditor::Refresh() {
  // The count is the maximum, not the number stored, so empty slots get a row too and can be
  // written directly. The quick list differs here, with its single add row.
  m_Scroll->Refresh(MaxMacros());
}

void POPUP_ChattingMacroEditor::Edit(int macro_index) {
  engine::Ref<POPUP_ChattingMacroEditor> self(this);
  // The text popup opens with the stored message, which is empty for a slot not written yet.
  EditStored(macro_index, SaveData::Instance().GetMacroMessage(macro_index), [self] {
    if (self) self->Refresh();
  });
}

void POPUP_ChattingMacroEditor::UnInit() {
  m_Scroll->ItemDestroy();
  PopupBase::UnInit();
}

// ---- the one-field popup

void POPUP_ChattingMacroMessage::OpenPopup(int macro_index, const std::string& macro_message,
                                           delegatePopupCallback callback) {
  auto record = std::make_unique<PopupChattingMacroMessage>();
  record->m_PopupName = kPopupName;
  record->m_MacroIndex = macro_index;
  record->m_MacroMessage = macro_message;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_ChattingMacroMessage::Init(int addedPanelDepth,
                                      std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupChattingMacroMessage>();
  // Without a record there is neither an index nor a text to edit, so the fields keep what the
  // template gave them.
  if (record == nullptr) return;
  mMacroIndex = record->m_MacroIndex;
  // One limit serves both the input field and the description, so the number the player reads is
  // the one the field is given.
  const int max = MaxInput();
  m_Input->characterLimit = max;
  m_Input->set_value(record->m_MacroMessage);
  m_Input->set_defaultText(record->m_MacroMessage);
  m_Description->set_text(
      GlobalData::GetLocalizeText("POPUP_ChattingMacroMessage_Description", max));
}

void POPUP_ChattingMacroMessage::OnClickOK() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const std::string text = WQX_Text::RemoveEscapeSequence(m_Input->value());
  // The check runs on the text after escape sequences are removed, which is also the text that
  // gets stored. A refused text returns before Close, so the popup stays open and the player can
  // correct it.
  if (!PlayerData::Instance().IsMessageTextAllow(text, "COMMON_InputDisallow", false)) return;
  mDefaultPlaySoundWhenClosed = false;
  if (PopupProperty* record = GetProperty()) {
    // The id and the parameters are set before Close so that they are in the record when the
    // callback is given them. EditStored expects this order and these types: the int index first,
    // then the string.
    record->SetCallbackBtnID(1);
    record->SetCallbackParams({mMacroIndex, text});
  }
  Close();
}

// ---- the templates

namespace {

using namespace template_parts;

void BuildMacro(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(POPUP_ChattingMacro::kPopupName).Layer(kUILayer);
  root.Add<UIPanel>();
  POPUP_ChattingMacro& popup = root.Add<POPUP_ChattingMacro>();
  // This popup builds its own root instead of using PopupRoot, so the block, the frame and the
  // panel have to be set up by hand here.
  popup.m_PopupBlock = &Widget<UIWidget>(Child(root, "Block"), 1440, 960, 0);
  engine::TemplateNode frame = Child(root, "Frame");
  UIWidget& frameWidget = Widget<UIWidget>(frame, 10, 10, 1);
  popup.m_FrameRoot = &frameWidget;
  engine::TemplateNode button = Child(frame, "Button");
  popup.m_Button = &button.object();
  popup.m_ButtonWidget = &Widget<UIWidget>(button, 90, 90, 3);
  engine::TemplateNode gear =
      ClickButton(button, "Btn_Gear", {60, 0, 0}, 60, 60, 4, popup, "OnClickGear");
  // One full turn in a loop. The tween starts disabled, so the gear stands still until Init plays
  // it.
  TweenRotation& spin = gear.Add<TweenRotation>();
  spin.to = {0, 0, -360};
  spin.duration = 4.0f;
  spin.style = UITweener::Style::Loop;
  spin.set_enabled(false);
  popup.m_GearTweens.emplace_back(&spin);
  popup.m_Disabled = &Child(button, "Disabled").object();
  Widget<UISprite>(Child(button, "Disabled"), 90, 90, 5);
  engine::TemplateNode grid = Child(frame, "Grid");
  UIGrid& g = grid.Add<UIGrid>();
  g.arrangement = UIGrid::Arrangement::Vertical;
  g.cellHeight = 80.0f;
  // Refresh depends on this sorting, because it expresses the row order through object names.
  g.sorting = UIGrid::Sorting::Alphabetic;
  popup.m_Grid = &g;
  engine::TemplateNode row = Child(grid, "Row");
  Widget<UIWidget>(row, 460, 76, 3);
  UIPoupChattingMacroContent& content = row.Add<UIPoupChattingMacroContent>();
  engine::TemplateNode message = Child(row, "Message", {-20, 0, 0});
  Collider(Widget<UISprite>(message, 360, 70, 4));
  // The hold is bound to the message sprite, not to the whole row, so holding the send or add
  // button does not open the editor.
  UIPressingCallback& hold = message.Add<UIPressingCallback>();
  EventDelegate::Add(hold.onPressing, EventDelegate(&content, "OnPressing"));
  content.m_MessageWidget = &message.object();
  content.m_Message = &Widget<UILabel>(Child(message, "Text", {20, 0, 0}), 300, 40, 5);
  content.m_IndexSprite = &Widget<UISprite>(Child(row, "Index", {-180, 0, 0}), 40, 40, 6);
  content.m_SendButton =
      &ClickButton(row, "Btn_Send", {190, 0, 0}, 80, 70, 5, content, "OnClickSend").object();
  // The add button is wide enough to lie over the message and the send button, which works because
  // SetupMacro and SetupAdd never show them together.
  content.m_AddButton =
      &ClickButton(row, "Btn_Add", {0, 0, 0}, 440, 70, 5, content, "OnClickAdd").object();
  popup.m_RowTemplate = &content;
}

void BuildEditor(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_ChattingMacroEditor>(b, POPUP_ChattingMacroEditor::kPopupName, 760, 700);
  engine::TemplateNode scroll = Child(frame, "Scroll");
  UIDraggablePanel2& list = VerticalList(scroll, 700, 600, 700, 100, 1);
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UISprite>(row, 680, 90, 3);
  UIPopupChattingMacroEditorContent& content = row.Add<UIPopupChattingMacroEditorContent>();
  content.m_IndexIcon = &Widget<UISprite>(Child(row, "Index", {-300, 0, 0}), 50, 50, 4);
  content.m_Text = &Widget<UILabel>(Child(row, "Text", {-40, 0, 0}), 420, 40, 4);
  engine::TemplateNode edit =
      ClickButton(row, "Btn_Edit", {260, 0, 0}, 140, 70, 4, content, "OnClickEdit");
  // State 0 writes a new macro, 1 edits a written one.
  content.m_Button = &SpriteStates(edit, {"btn_macro_write", "btn_macro_edit"});
  // A child of the button, so it moves with it; Setup changes its text together with the button's
  // state.
  content.m_ButtonLabel = &Widget<UILabel>(Child(edit, "Label"), 130, 36, 5);
  list.TemplatePrefab = &row.object();
  popup.m_Scroll = &list;
}

void BuildMessage(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_ChattingMacroMessage>(b, POPUP_ChattingMacroMessage::kPopupName, 700, 420);
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, 120, 0}), 620, 60, 4);
  engine::TemplateNode input = Child(frame, "Input", {0, 20, 0});
  // The input needs a collider to receive touches, and the sprite gives it its size.
  Collider(Widget<UISprite>(input, 600, 70, 4));
  UIInput& field = input.Add<UIInput>();
  // The field draws its text through this label, so the two must be linked before Init sets a
  // value.
  field.label = &Widget<UILabel>(Child(input, "Label"), 580, 40, 5);
  popup.m_Input = &field;
  ClickButton(frame, "Btn_OK", {0, -140, 0}, 220, 70, 4, popup, "OnClickOK");
}

}  // namespace

void RegisterChattingMacroTemplates() {
  // Each path is built from the same kPopupName that the matching OpenPopup puts in its record, so
  // a popup's name and its template cannot drift apart.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_ChattingMacro::kPopupName),
                                     BuildMacro);
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_ChattingMacroEditor::kPopupName), BuildEditor);
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_ChattingMacroMessage::kPopupName), BuildMessage);
}
