/*
 * Turns a list of rewards into a popup in stages that depend on each other. The openers pack their
 * arguments into a record for PopupManager; Init takes the record, works out the entries and gives
 * the list its row callbacks; PostInit fills the list and sets up the buttons; Begin writes the
 * title and starts the effect. Whether the rewards were just taken, kept in mFromTake, decides the
 * effect and the ways to close. The last function registers the template that supplies the widgets
 * all of this uses.
 */
#include "ui/POPUP_MultiRewardItem.h"
#include "ui/RewardTemplateParts.h"

#include "base/GlobalData.h"
#include "data/GameCalculator.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tasks/TaskHandle.h"
#include "ui/ListTemplateParts.h"
#include "ui/POPUP_RewardItem.h"
#include "ui/PlayerPort.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

void POPUP_MultiRewardItem::OpenPopup(std::vector<CS_RewardData> rewards,
                                      std::vector<eREWARD_TYPE> ignoreRewards, bool fromTake,
                                      delegatePopupCallback callback) {
  // The empty button list makes the overload below supply its single OK button.
  OpenPopup(std::move(rewards), std::move(ignoreRewards), fromTake, {}, std::move(callback));
}

void POPUP_MultiRewardItem::OpenPopup(std::vector<CS_RewardData> rewards,
                                      std::vector<eREWARD_TYPE> ignoreRewards, bool fromTake,
                                      std::vector<PopupMessageButton> buttons,
                                      delegatePopupCallback callback) {
  auto record = std::make_unique<PopupMultiRewardItemProperty>();
  record->m_RewardDataList = std::move(rewards);
  record->m_IgnoreRewards = std::move(ignoreRewards);
  record->m_FromTake = fromTake;
  // A box for just taken rewards closes only by a button, so there has to be at least one. The
  // default answers with id 1.
  if (buttons.empty()) buttons.emplace_back(1, "btn_red", "POPUP_Ok", true);
  record->m_Btns = std::move(buttons);
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_MultiRewardItem::OpenPopup(std::vector<CS_RewardData> rewards,
                                      std::vector<C_RewardDataEquipmentExpand> pieces,
                                      std::vector<eREWARD_TYPE> ignoreRewards, bool fromTake,
                                      delegatePopupCallback callback) {
  auto record = std::make_unique<PopupMultiRewardItemProperty>();
  record->m_RewardDataList = std::move(rewards);
  // Pieces travel apart from the rewards, which keeps them out of the summing in Init.
  record->m_EquipmentExpandList = std::move(pieces);
  record->m_IgnoreRewards = std::move(ignoreRewards);
  record->m_FromTake = fromTake;
  record->m_Btns.emplace_back(1, "btn_red", "POPUP_Ok", true);
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_MultiRewardItem::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  mHasOnlyCloseButton = true;
  // Looks at the record while this function still owns it; the pointer is null both for no record
  // and for one of another type.
  auto* record = dynamic_cast<PopupMultiRewardItemProperty*>(property.get());
  if (property != nullptr) property->m_AnimationType = ePOPUP_ANIMATION_TYPE::None;
  // Without a usable record the popup counts as just taken, the same value the member starts with.
  mFromTake = record == nullptr || record->m_FromTake;
  if (!mFromTake) m_CloseWhenFrameOutside = true;
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The parameter was moved away above, so the record is fetched again through the base, which now
  // holds it.
  mProp = PropertyAs<PopupMultiRewardItemProperty>();
  if (mProp == nullptr) return;
  if (PlayerPort::Get().HasGameConfigFlag(eGameConfigFlag::DisableMultiRewardPopupSum)) {
    mRewardList = mProp->m_RewardDataList;
  } else {
    // Types listed here keep one entry per reward: Gold 100 and Gold 50 become one entry of 150,
    // while two cards stay two entries.
    constexpr eREWARD_TYPE kOnePerCard[] = {eREWARD_TYPE::CardIDN};
    mRewardList = GameCalculator::RealRewardSum(mProp->m_RewardDataList, kOnePerCard);
  }
  // Each piece is its own item: never summed.
  mEquipmentPieces = mProp->m_EquipmentExpandList;
  // The list keeps the callbacks below, so they hold this reference and test it before touching
  // the popup.
  engine::Ref<POPUP_MultiRewardItem> self(this);
  m_DragPanel->Init<UIMultiRewardItemListContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self || self->mProp == nullptr) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIMultiRewardItemListContent>();
              content != nullptr && content->m_Reward) {
            // Hands the row the address of the ignore list inside the record, which is why the
            // record is checked first.
            content->m_Reward->Init(nullptr, &self->mProp->m_IgnoreRewards, false);
          }
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIMultiRewardItemListContent>();
              content != nullptr && content->m_Reward) {
            content->m_Reward->UnInit();
          }
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          // Recycled rows come through here repeatedly; one not marked for refresh already shows
          // the right entry.
          if (!row->NeedRefresh) continue;
          auto* content = row->ItemComponent<UIMultiRewardItemListContent>();
          // Rows can carry an index outside the current data; the check below skips them before
          // either vector is read.
          const int index = row->Index();
          if (content == nullptr || !content->m_Reward || index < 0 || index >= self->RowCount())
            continue;
          const auto at = static_cast<size_t>(index);
          // One index runs over both lists, entries first. With 3 entries and 2 pieces, index 2 is
          // the last entry, and 3 and 4 are pieces 0 and 1.
          if (at < self->mRewardList.size()) {
            content->m_Reward->Setup(self->mRewardList[at]);
          } else {
            content->m_Reward->Setup(self->mEquipmentPieces[at - self->mRewardList.size()]);
          }
        }
      });
}

void POPUP_MultiRewardItem::PostInit() {
  PopupBase::PostInit();
  if (mProp == nullptr) return;
  // Comes after Init, because filling the rows needs the callbacks and both lists in place.
  m_DragPanel->Refresh(RowCount());
  // One above the back panel's queue, so the effect is drawn over that panel. The value is
  // remembered for LateUpdate to compare with.
  const int queue = m_EffectBackPanel->BeginRenderQueue() + 1;
  mLastUpdatedEffectRenderQ = queue;
  // Loaded ahead of Begin, which starts playing it.
  if (mFromTake) SoundPort::Get().LoadEffectImmediate(MULTI_EFFECT_ID, queue);
  engine::Ref<POPUP_MultiRewardItem> self(this);
  auto click = [self](const PopupMessageButton& button) {
    if (self) self->OnBtnClicked(button);
  };
  const std::vector<PopupMessageButton>& buttons = mProp->m_Btns;
  const bool two = buttons.size() > 1;
  m_2ButtonRoot->gameObject().SetActive(two);
  m_1ButtonRoot->gameObject().SetActive(!two);
  if (two) {
    POPUP_RewardItem::SetupButtons(*m_2ButtonGrid, buttons, click);
  } else if (!buttons.empty()) {
    // The openers in this file supply at least one button; the check on the branch covers a record
    // filled by hand.
    const PopupMessageButton& b = buttons.front();
    // The button carries a copy of its own description and hands it back when pressed; the cast
    // gives null for a value of another type, and the press is then dropped.
    m_1Button->Init(
        b.buttonImgName, b.buttonName, b.delay_seconds,
        [click](const AnyValue& value) {
          if (const PopupMessageButton* pressed = value.As<PopupMessageButton>()) click(*pressed);
        },
        AnyValue(b));
  }
}

void POPUP_MultiRewardItem::Begin() {
  PopupBase::Begin();
  // Counts the rows shown and not the rewards passed in: five rewards summed to 3 entries, plus 2
  // pieces, give 5.
  m_Title->SetText("POPUP_MultiRewardItem_Title", {{LocalizeText::Param(RowCount())}});
  if (mFromTake) StartTask(PlayEffect(), "PlayEffect");
}

engine::Task POPUP_MultiRewardItem::PlayEffect() {
  // The first part returns its length in seconds, and the closing part starts when that time is
  // over. A length of zero or less goes straight on to the closing part.
  const float duration = SoundPort::Get().PlayEffectEmitterStaticName(MULTI_EFFECT_ID, "Act");
  if (duration > 0.0f) co_await engine::WaitSeconds{duration};
  SoundPort::Get().PlayEffectEmitterStaticName(MULTI_EFFECT_ID, "Finish");
}

// The panel's queue can change while the popup is open, and the effect has to follow or it would
// be drawn in the wrong order. Comparing with the stored value limits the call to real changes.
void POPUP_MultiRewardItem::LateUpdate() {
  if (!mFromTake || !m_EffectBackPanel) return;
  const int queue = m_EffectBackPanel->BeginRenderQueue() + 1;
  if (queue == mLastUpdatedEffectRenderQ) return;
  mLastUpdatedEffectRenderQ = queue;
  SoundPort::Get().UpdateRenderQueue(MULTI_EFFECT_ID, queue);
}

void POPUP_MultiRewardItem::HandleBackKeyClicked() {
  if (!mFromTake) Close();
}

void POPUP_MultiRewardItem::OnBtnClicked(const PopupMessageButton& button) {
  PopupProperty* record = GetProperty();
  if (record == nullptr) return;
  // Stored before Close, so the id is already in the record when closing begins.
  record->SetCallbackBtnID(button.buttonId);
  Close();
}

// The rows go first, while the lists and the record they were filled from still exist. mProp
// points to a record held by the base, so it is cleared before the base's own UnInit.
void POPUP_MultiRewardItem::UnInit() {
  if (mFromTake) SoundPort::Get().DestroyEffect(MULTI_EFFECT_ID);
  m_DragPanel->ItemDestroy();
  mRewardList.clear();
  mEquipmentPieces.clear();
  mProp = nullptr;
  PopupBase::UnInit();
}

// ---- the template ----

void RegisterPOPUP_MultiRewardItemTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_MultiRewardItem::kPopupName),
      [](engine::TemplateBuilder& b) {
        using namespace template_parts;
        auto [popup, frame] =
            PopupRoot<POPUP_MultiRewardItem>(b, POPUP_MultiRewardItem::kPopupName, 800, 600);
        // Starts as false, since Init only ever raises it, for rewards that were not just taken.
        popup.m_CloseWhenFrameOutside = false;
        popup.m_Title = &LocalizedLabel(Child(frame, "Title", {0, 250, 0}), 600, 40, 3);
        engine::TemplateNode back = Child(frame, "EffectBack");
        popup.m_EffectBackPanel = &back.Add<UIPanel>();
        engine::TemplateNode list = Child(frame, "List", {0, 20, 0});
        // Five cells of 140 fill the width of 700, and two of 180 fill the height of 360, so ten
        // rewards are visible at once.
        UIDraggablePanel2& drag = VerticalList(list, 700, 360, 140.0f, 180.0f, 5);
        popup.m_DragPanel = &drag;
        engine::TemplateNode rowNode = Child(list, "Row");
        UIWidget& rowWidget = Widget<UIWidget>(rowNode, 140, 180, 3);
        Collider(rowWidget);
        UIMultiRewardItemListContent& content = rowNode.Add<UIMultiRewardItemListContent>();
        UIRewardListItem& row = rowNode.Add<UIRewardListItem>();
        row.m_RewardRoot = &rowWidget;
        row.m_RewardParent = &Child(rowNode, "Parent", {0, 20, 0}).object();
        row.m_AddWidgetDepth = 4;
        engine::TemplateNode icon = Child(rowNode, "Icon", {0, 20, 0});
        Widget<UISprite>(icon, 100, 100, 4);
        row.m_RewardIcon = &icon.Add<UIIcon>();
        RewardBadgeIcon(row);
        RewardFrame(row);
        row.m_RewardValue = &Widget<UILabel>(Child(rowNode, "Value", {0, -60, 0}), 140, 30, 5);
        // The row callbacks reach the reward row through this link and skip a row where it is
        // empty.
        content.m_Reward = &row;
        // The row built here is the pattern the list makes its rows from.
        drag.TemplatePrefab = &rowNode.object();
        engine::TemplateNode one = Child(frame, "OneButton", {0, -250, 0});
        popup.m_1ButtonRoot = &Widget<UIWidget>(one, 300, 80, 4);
        popup.m_1Button = &CenterAlignButton(one, "Btn", {0, 0, 0});
        engine::TemplateNode two = Child(frame, "TwoButtons", {0, -250, 0});
        popup.m_2ButtonRoot = &Widget<UIWidget>(two, 600, 80, 4);
        engine::TemplateNode grid = Child(two, "Grid");
        UIGrid& g = grid.Add<UIGrid>();
        g.cellWidth = 220.0f;
        g.pivot = UIPivot::Center;
        popup.m_2ButtonGrid = &g;
        // Three buttons are built in advance for SetupButtons to fill; the grid spaces them 220
        // apart around its centre.
        for (int i = 0; i < 3; ++i) CenterAlignButton(grid, "Btn" + std::to_string(i), {0, 0, 0});
      });
}
