/*
 * Runs the equipment tab of the inventory: its list, ordering, detail popups and the two package
 * modes, sell and dissolve. RefreshRight is the centre: it reads the entries for the current
 * content, narrows them to the active mode, sorts them and redraws, and the scroll view then calls
 * back to fill rows by index. A row touch goes to the sell panel, the dissolve panel or the detail
 * popup, depending on which panel shows. Callbacks hold a Ref to their owner and test it, since
 * popups and network answers can outlive the tab.
 */
#include "screens/inventory/UIPageInventoryEquipment.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "engine/tasks/TaskHandle.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/inventory/POPUP_DropGuide.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "ui/POPUP_Message.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

void Sound(const char* name) {
  SoundPort::Get().PlayOneShot(name);
}

void Toast(const char* key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

void RaiseEvent(std::string_view name, engine::Component* sender) {
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CustomEvent(name, sender);
}

// A negative expand id marks a piece held individually; a stack carries 0 there and is known by
// its item id.
bool IsIndividual(const EquipmentPairDataInfo& e) {
  return e.m_ExpandIDN < 0;
}
// An entry without an info row counts as grade 0, and likewise as socket 0 below, so sorting needs
// no null checks of its own.
int Grade(const EquipmentPairDataInfo& e) {
  return e.m_Info != nullptr ? e.m_Info->Grade : 0;
}
int Socket(const EquipmentPairDataInfo& e) {
  return e.m_Info != nullptr ? static_cast<int>(e.m_Info->SocketType) : 0;
}

}  // namespace

// ---- row

void UIInventoryEquipmentListContent::Init(delegateEquipmentClickedCallback callback) {
  mEquipmentClickedCallback = std::move(callback);
  // The callback above is replaced on each call, but the icon is looked up once. It has to be the
  // first child of the parent, which is where the tab's Init puts it in the template row.
  if (mEquip || !m_EquipParent || m_EquipParent->transform().childCount() == 0) return;
  mEquip = m_EquipParent->transform().GetChild(0)->gameObject().GetComponent<UI_Equip>();
  if (mEquip) {
    mEquip->Init();
    mEquip->ClickEnable(false, nullptr);
  }
}

void UIInventoryEquipmentListContent::Setup(const EquipmentInfo& row, int32_t expandIdn,
                                            int32_t count, bool selectionMode) {
  EquipmentIDN = row.IDN;
  ExpandIDN = expandIdn;
  if (mEquip) {
    mEquip->Setup(&row, count);
    // Applied after the normal Setup, and only for individual pieces; a stack needs no more than
    // its row and count.
    if (expandIdn < 0) mEquip->SetupExpand(expandIdn);
    mEquip->SetShow(true);
  }
  if (m_CheckBox) m_CheckBox->set_alpha(selectionMode ? 1.0f : 0.0f);
}

// Disable wins over the red alert when both are set. With neither, the colour is left as it was,
// because the cover is made fully transparent anyway.
void UIInventoryEquipmentListContent::FilterOn(bool disable, bool redAlert, bool selected) {
  if (m_Block) {
    if (disable) {
      m_Block->set_color({0, 0, 0, 1});
    } else if (redAlert) {
      m_Block->set_color({75.0f / 255.0f, 0, 0, 1});
    }
    m_Block->set_alpha(disable || redAlert ? 1.0f : 0.0f);
  }
  SetupSelected(selected);
}

void UIInventoryEquipmentListContent::SetupSelected(bool selected) {
  if (m_Selected) m_Selected->set_alpha(selected ? 1.0f : 0.0f);
}

void UIInventoryEquipmentListContent::OnClick() {
  Sound("UI_Button_A");
  if (mEquipmentClickedCallback) mEquipmentClickedCallback(EquipmentIDN, ExpandIDN);
}

// ---- grade counter

void UIPageInventoryEquipmentPackageDissolveSelected::Init(int grade) {
  Grade = grade;
  if (m_BG) m_BG->set_color(UIColor::GetCardGradeColor(grade));
  // Starts the counter at zero; later numbers come from the dissolve panel's Refresh.
  Setup(0);
}

void UIPageInventoryEquipmentPackageDissolveSelected::Setup(int count) {
  if (m_SelectedCount) m_SelectedCount->set_text(std::to_string(count));
}

// ---- dissolve panel

std::vector<int> UIPageInventoryEquipmentDissolve::CountByGrade(
    const std::vector<Selected>& selection, int counters, bool lastTakesHigher) {
  // Slot i counts grade i + 1. Grades 1, 3 and 5 with three counters give 1, 0, 2 when the last
  // one takes higher grades and 1, 0, 1 when it does not. A negative counter number is treated as
  // zero, giving an empty result.
  std::vector<int> counts(static_cast<size_t>(std::max(counters, 0)), 0);
  for (const Selected& s : selection) {
    for (int i = 0; i < counters; ++i) {
      const int grade = i + 1;
      const bool last = i == counters - 1;
      if (s.grade == grade || (last && lastTakesHigher && s.grade > grade))
        ++counts[static_cast<size_t>(i)];
    }
  }
  return counts;
}

// Builds the counters from the grid's children, where the nth child stands for grade n. It runs
// from the tab's Begin and ends hidden without asking for a rebuild, as the tab has not been shown
// yet.
void UIPageInventoryEquipmentDissolve::Init(UIPageInventoryEquipment& tab) {
  mUIPageInventoryEquipment = &tab;
  mSelectedGradeList.clear();
  const int maxGrade = PlayerEquipData::Instance().GetProductMaxGrade();
  if (m_SelectGrid) {
    int i = 0;
    engine::Transform& parent = m_SelectGrid->gameObject().transform();
    for (int c = 0; c < parent.childCount(); ++c) {
      engine::GameObject* child = &parent.GetChild(c)->gameObject();
      const int grade = ++i;
      auto* counter = child->GetComponent<UIPageInventoryEquipmentPackageDissolveSelected>();
      // With a highest product grade of 5, the sixth child and those after it are switched off.
      // This is done before Reposition so that the grid is laid out with the final set.
      if (grade > maxGrade || counter == nullptr) {
        child->SetActive(false);
        continue;
      }
      counter->Init(grade);
      mSelectedGradeList.emplace_back(*counter);
    }
    m_SelectGrid->Reposition();
  }
  SetShow(false, false);
}

// Hiding throws the choice away, so the next showing starts empty. Pass rebuild as true when the
// tab must refilter its list for the changed mode, and false when the caller refreshes the tab
// itself or does not need it.
void UIPageInventoryEquipmentDissolve::SetShow(bool show, bool rebuild) {
  // Set first, because both the button's look and the tab's Refresh read it further down.
  IsShow = show;
  if (show) {
    if (m_Panel) m_Panel->set_alpha(1.0f);
    Refresh();
  } else {
    if (m_Panel) m_Panel->set_alpha(0.0f);
    mSelectedEquipmentList.clear();
  }
  UpdatePackageButton();
  if (rebuild && mUIPageInventoryEquipment) mUIPageInventoryEquipment->Refresh();
}

bool UIPageInventoryEquipmentDissolve::IsContain(const EquipmentPairDataInfo& entry) const {
  // The key is made with grade 0 while stored entries carry their real grade, so this lookup needs
  // Selected's equality to compare the ids and leave the grade out.
  const Selected key{entry.m_Item.idn, entry.m_ExpandIDN, 0};
  return std::find(mSelectedEquipmentList.begin(), mSelectedEquipmentList.end(), key) !=
         mSelectedEquipmentList.end();
}

void UIPageInventoryEquipmentDissolve::OnEquipmentClicked(const EquipmentPairDataInfo& entry) {
  // The grade is kept with the ids so that Refresh can count the choice without looking the pieces
  // up again.
  const Selected key{entry.m_Item.idn, entry.m_ExpandIDN, Grade(entry)};
  const auto found = std::find(mSelectedEquipmentList.begin(), mSelectedEquipmentList.end(), key);
  if (found != mSelectedEquipmentList.end()) {
    mSelectedEquipmentList.erase(found);
  } else {
    mSelectedEquipmentList.push_back(key);
  }
  Refresh();
}

void UIPageInventoryEquipmentDissolve::Refresh() {
  // The base build's last counter also counts the grades above it.
  const bool lastTakesHigher = GlobalData::g_GlobalType() == eGlobalType::_NOT_USED_KR;
  // The counter number is taken from the list itself, so counts has exactly one slot for each
  // counter in the loop below.
  const std::vector<int> counts = CountByGrade(
      mSelectedEquipmentList, static_cast<int>(mSelectedGradeList.size()), lastTakesHigher);
  for (size_t i = 0; i < mSelectedGradeList.size(); ++i) {
    if (mSelectedGradeList[i]) mSelectedGradeList[i]->Setup(counts[i]);
  }
}

void UIPageInventoryEquipmentDissolve::UpdatePackageButton() {
  if (m_PackageDissolveButton) m_PackageDissolveButton->set_activeIndex(IsShow ? 1 : 0);
  if (!m_PackageDissolveButtonText) return;
  const std::string text = GlobalData::GetLocalizeText(
      IsShow ? "PAGE_Inventory_EquipmentDissolveCancel" : "PAGE_Inventory_EquipmentDissolve");
  m_PackageDissolveButtonText->set_text(
      IsShow ? UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::BeigeStrong) : text);
}

void UIPageInventoryEquipmentDissolve::SetActiveButton(bool active) {
  if (m_PackageDissolveButton) m_PackageDissolveButton->gameObject().SetActive(active);
}

void UIPageInventoryEquipmentDissolve::OnRunPackageDissolveClicked() {
  Sound("UI_Button_B");
  // Running with nothing chosen leaves the mode, and the rebuild brings back the entries the
  // dissolve filter had taken out.
  if (mSelectedEquipmentList.empty()) {
    SetShow(false, true);
    return;
  }
  engine::Ref<UIPageInventoryEquipmentDissolve> self(this);
  POPUP_Message::OpenNoYesPopup(
      true, GlobalData::GetLocalizeText("PAGE_Inventory_EquipmentDissolvePackageConfirm"),
      [self](int btnId, const ValueArray&) {
        if (self && btnId == 1) self->SendDissolve();
      });
}

// Sends the choice as two lists, stacks by item id and individual pieces by expand id. The input
// lock taken here is released on three paths: in the answer's handler, in the callback when the
// panel is gone, and at the end when nothing was sent.
void UIPageInventoryEquipmentDissolve::SendDissolve() {
  C2G_EquipmentDissolvePackage request;
  for (const Selected& s : mSelectedEquipmentList) {
    // The choice holds each (idn, expand idn) once, so each goes out once.
    if (s.expandIdn == 0) {
      request.equipment_idn_list.push_back(s.idn);
    } else {
      request.expand_idn_list.push_back(s.expandIdn);
    }
  }
  GameMain* main = GameMain::Instance();
  if (main != nullptr) main->LockInput();
  engine::Ref<UIPageInventoryEquipmentDissolve> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_EquipmentDissolvePackage, G2C_EquipmentDissolvePackageAck>(
          request, [self](const G2C_EquipmentDissolvePackageAck& ack) {
            if (self) {
              self->G2C_EquipmentDissolvePackageAckHandler(ack);
            } else if (GameMain* m = GameMain::Instance()) {
              m->UnlockInput();
            }
          });
  if (!sent && main != nullptr) main->UnlockInput();
}

void UIPageInventoryEquipmentDissolve::G2C_EquipmentDissolvePackageAckHandler(
    const G2C_EquipmentDissolvePackageAck& ack) {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  std::optional<CS_RewardApplyData> apply;
  // Both parts of the answer are optional. Missing apply data is passed on as an empty optional,
  // and a missing reward list becomes an empty one.
  if (ack.reward_apply_data) apply = *ack.reward_apply_data;
  StartTask(PlayerData::Instance().RealRewardProcess(
      ack.real_reward_list.value_or(std::vector<CS_RewardData>{}), apply, false,
      eREWARD_EFFECT_ID::UI_GetItem, true));
  // Leaving the mode drops the choice, whose pieces were just dissolved, and makes the tab read
  // its list again.
  SetShow(false, true);
}

// ---- tab

UIPageInventoryEquipment::CInventoryEquipmentMemeory&
UIPageInventoryEquipment::InventoryEquipmentMemory() {
  // One object for the whole run of the program, so the chosen order survives the tab being torn
  // down: UnInit writes it and the next Init reads it.
  static CInventoryEquipmentMemeory memory;
  return memory;
}

std::vector<EquipmentPairDataInfo> UIPageInventoryEquipment::CreateContentPairs(
    eINVENTORY_CONTENTS content) {
  using S = eEQUIP_SOCKET_TYPE;
  // Chooses the entries by content. Upgrade materials are asked for along with weapons, armour and
  // accessories, and the resource case takes the same ones out, so they are not listed twice.
  // Other contents give an empty list.
  const PlayerEquipData& model = PlayerEquipData::Instance();
  switch (content) {
    case eINVENTORY_CONTENTS::Equipment:
      return model.CreatePairData(eEQUIP_FILTER_FLAG::ResEquipUpgrade,
                                  {S::Weapon, S::Armor, S::Accessary});
    case eINVENTORY_CONTENTS::Jewel:
      return model.CreatePairData(eEQUIP_FILTER_FLAG::None, {S::Jewel});
    case eINVENTORY_CONTENTS::Resource: {
      std::vector<EquipmentPairDataInfo> list =
          model.CreatePairData(eEQUIP_FILTER_FLAG::None, {S::Resource});
      // The socket upgrade materials are listed with the equipment instead.
      std::erase_if(list, [](const EquipmentPairDataInfo& e) {
        return e.m_Info != nullptr && e.m_Info->HasEquipFilter(eEQUIP_FILTER_FLAG::ResEquipUpgrade);
      });
      return list;
    }
    default:
      return {};
  }
}

// Sorts in place for the given content. For equipment, entries of the chosen socket come first,
// then grade decides, then the later tie-breaks. With armour chosen and descending order, a grade
// 1 armour still comes before a grade 5 weapon, because the socket test is decided before grade is
// looked at.
void UIPageInventoryEquipment::SortPairs(std::vector<EquipmentPairDataInfo>& pairs,
                                         eINVENTORY_CONTENTS content, eEQUIPMENT_ORDER_BY order,
                                         bool descending) {
  using E = EquipmentPairDataInfo;
  if (content == eINVENTORY_CONTENTS::Equipment) {
    const int chosen = static_cast<int>(order);
    std::stable_sort(pairs.begin(), pairs.end(), [chosen, descending](const E& a, const E& b) {
      if (chosen != 0) {
        // Compares the order's number directly with the socket type's number, so the two enums
        // must keep the same values for the same kinds.
        const bool ca = Socket(a) == chosen;
        const bool cb = Socket(b) == chosen;
        if (ca != cb) return ca;
      }
      if (Grade(a) != Grade(b)) return descending ? Grade(a) > Grade(b) : Grade(a) < Grade(b);
      // With no socket chosen, equal grades are grouped by socket in rising order, whichever way
      // the grades run.
      if (chosen == 0 && Socket(a) != Socket(b)) return Socket(a) < Socket(b);
      // Within a grade, individual pieces come before stacks when descending and after them when
      // ascending. The last tie-break puts the higher item id first in both directions.
      if (IsIndividual(a) != IsIndividual(b))
        return descending ? IsIndividual(a) : !IsIndividual(a);
      return a.m_Item.idn > b.m_Item.idn;
    });
  } else if (content == eINVENTORY_CONTENTS::Jewel || content == eINVENTORY_CONTENTS::Resource) {
    std::stable_sort(pairs.begin(), pairs.end(), [descending](const E& a, const E& b) {
      if (Grade(a) != Grade(b)) return descending ? Grade(a) > Grade(b) : Grade(a) < Grade(b);
      return a.m_Item.idn > b.m_Item.idn;
    });
  }
}

// A piece that can be dissolved is kept out of package sell even when it could be sold. An entry
// without an info row does not qualify either.
bool UIPageInventoryEquipment::CanSellInPackage(const EquipmentPairDataInfo& e) {
  return e.m_Info != nullptr && e.m_Info->IsEnableSell() && !e.m_Info->IsEnableDissolve();
}

void UIPageInventoryEquipment::Init(PAGE_Inventory& page) {
  InventoryTabBody::Init(page);
  const CInventoryEquipmentMemeory& memory = InventoryEquipmentMemory();
  mCurrentOrderByType = memory.LastOrderByType;
  mIsEquipmentDescending = memory.IsEquipmentDescending;
  // The template row carries one icon, which every row made from it copies.
  if (!mEquipment && m_EquipmentTemplate && m_EquipmentTemplate->m_EquipParent) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mEquipment = prefabs->GetUI<UI_Equip>("UI_Equip", m_EquipmentTemplate->m_EquipParent.get());
      if (mEquipment) mEquipment->ClickEnable(false, nullptr);
    }
  }
  if (!m_EquipmentScrollView) return;
  // Stays below the creation of the template's icon: a row copied before that would have no child
  // for its Init to pick up.
  engine::Ref<UIPageInventoryEquipment> self(this);
  m_EquipmentScrollView->Init<UIInventoryEquipmentListContent>(
      1,
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->OnEquipmentListContentsInitCallback(rows);
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->OnEquipmentListContentsRemoveCallback(rows);
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->OnIconScrollChangeCallback(rows);
      });
}

void UIPageInventoryEquipment::OnEquipmentListContentsInitCallback(UIDraggablePanel2::Rows rows) {
  engine::Ref<UIPageInventoryEquipment> self(this);
  for (DP2ListItemBase* row : rows) {
    if (auto* content = row->ItemComponent<UIInventoryEquipmentListContent>()) {
      // Each row reports a touch by its ids, not by its index, so the handler works whatever place
      // the entry has in the sorted list.
      content->Init([self](int32_t idn, int32_t expandIdn) {
        if (self) self->OnEquipmentClicked(idn, expandIdn);
      });
    }
  }
}

void UIPageInventoryEquipment::OnEquipmentListContentsRemoveCallback(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    if (auto* content = row->ItemComponent<UIInventoryEquipmentListContent>()) content->UnInit();
  }
}

void UIPageInventoryEquipment::OnIconScrollChangeCallback(UIDraggablePanel2::Rows rows) {
  for (DP2ListItemBase* row : rows) {
    // Rows the scroll view has not marked keep their content, which avoids filling them again
    // while scrolling.
    if (!row->NeedRefresh) continue;
    if (auto* content = row->ItemComponent<UIInventoryEquipmentListContent>())
      SetupRow(*content, row->Index());
  }
}

void UIPageInventoryEquipment::OnMenuChangePostCallback(UIPageInventoryMenu& shown) {
  RaiseEvent("EquipmentMenu_Tabchange", &shown);
}

bool UIPageInventoryEquipment::HandleBackKeyProcess() {
  // Without a menu manager the back key counts as not handled here.
  return m_MenuManager && m_MenuManager->OnBackButtonProcess();
}

void UIPageInventoryEquipment::Begin() {
  InventoryTabBody::Begin();
  if (m_MenuManager) {
    engine::Ref<UIPageInventoryEquipment> self(this);
    m_MenuManager->Init([self](UIPageInventoryMenu& shown) {
      if (self) self->OnMenuChangePostCallback(shown);
    });
  }
  if (m_EquipmentComboBox) {
    // Keys and titles are matched by position, so they must be changed together: 3 is accessory, 2
    // armour, 1 weapon and 0 everything. They are static because the combo box gets their
    // addresses, which must not point at locals that end with this call.
    static const std::vector<int> keys = {3, 2, 1, 0};
    static const std::vector<std::string> titles = {
        "PAGE_Inventory_OrderByAccessary", "PAGE_Inventory_OrderByArmor",
        "PAGE_Inventory_OrderByWeapon", "PAGE_Inventory_OrderByAll"};
    engine::Ref<UIPageInventoryEquipment> self(this);
    m_EquipmentComboBox->Init(
        static_cast<int>(mCurrentOrderByType), &keys, &titles, nullptr,
        [self](int key, bool force) {
          if (self) self->OnChangeOrderByCombo(key, force);
        },
        nullptr);
    m_EquipmentComboBox->set_TopItemSound("UI_Button_A");
    m_EquipmentComboBox->set_ItemSound("UI_Button_A");
  }
  if (m_PackageSell) m_PackageSell->Init(UIManagementPackageSell::eSellType::Equipment);
  if (m_PackageDissolve) m_PackageDissolve->Init(*this);
}

void UIPageInventoryEquipment::Show() {
  InventoryTabBody::Show();
  // Both modes are switched off without callbacks or a rebuild, since the full refresh at the end
  // of this method does that work once.
  if (m_PackageSell) m_PackageSell->SetShow(false, nullptr, nullptr);
  if (m_PackageDissolve) m_PackageDissolve->SetShow(false, false);
  UpdateEquipmentListDescending();
  if (m_EquipmentScrollView) m_EquipmentScrollView->ResetPosition();
  auto* page = dynamic_cast<PAGE_Inventory*>(mPAGE_Inventory.get());
  // Must be set before RefreshRight, which chooses the entries by it. If the page is not a
  // PAGE_Inventory the content is None and the list comes out empty.
  mCurrentInventoryContent = page != nullptr ? page->SelectedContent() : eINVENTORY_CONTENTS::None;
  if (m_EquipmentComboBoxPanel) {
    m_EquipmentComboBoxPanel->set_alpha(
        mCurrentInventoryContent == eINVENTORY_CONTENTS::Equipment ? 1.0f : 0.0f);
  }
  RaiseEvent("PAGE_Inventory_Equipment_Show", this);
  RefreshRight(true);
}

void UIPageInventoryEquipment::Hide() {
  InventoryTabBody::Hide();
}

void UIPageInventoryEquipment::Refresh() {
  if (m_MenuManager) m_MenuManager->Refresh();
  RefreshRight(true);
}

// Gives the template's icon back, takes down rows and menus and saves the order for the next
// opening. Changes to the order reach the shared memory only here.
void UIPageInventoryEquipment::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mEquipment)
    prefabs->ReleaseUI(mEquipment.get());
  mEquipment = nullptr;
  if (m_EquipmentScrollView) m_EquipmentScrollView->ItemDestroy();
  if (m_MenuManager) m_MenuManager->UnInit();
  CInventoryEquipmentMemeory& memory = InventoryEquipmentMemory();
  memory.LastOrderByType = mCurrentOrderByType;
  memory.IsEquipmentDescending = mIsEquipmentDescending;
}

bool UIPageInventoryEquipment::AnySellable() const {
  // Looks at the list as it is now, already narrowed when a mode is on. Callers that switch modes
  // therefore have to bring back the full list before asking; the same goes for AnyDissolvable.
  return std::any_of(mEquipmentPairDataList.begin(), mEquipmentPairDataList.end(),
                     &CanSellInPackage);
}

bool UIPageInventoryEquipment::AnyDissolvable() const {
  return std::any_of(mEquipmentPairDataList.begin(), mEquipmentPairDataList.end(), &CanDissolve);
}

// With rebuild true the entries are read again from the player's data and filtered for the mode in
// force. With false the present entries are only sorted and drawn again, which is enough when the
// order or the marks changed but not the holdings.
void UIPageInventoryEquipment::RefreshRight(bool rebuild) {
  if (rebuild) {
    mEquipmentPairDataList = CreateContentPairs(mCurrentInventoryContent);
    // Dissolve is tested first, so it decides the filter if both panels were showing.
    if (m_PackageDissolve && m_PackageDissolve->IsShow) {
      std::erase_if(mEquipmentPairDataList,
                    [](const EquipmentPairDataInfo& e) { return !CanDissolve(e); });
    } else if (m_PackageSell && m_PackageSell->IsShow) {
      std::erase_if(mEquipmentPairDataList,
                    [](const EquipmentPairDataInfo& e) { return !CanSellInPackage(e); });
    }
  }
  SortPairs(mEquipmentPairDataList, mCurrentInventoryContent, mCurrentOrderByType,
            mIsEquipmentDescending);
  // A cover lies over a button with nothing to act on and takes its touches.
  if (m_PackageSellButtonCover) m_PackageSellButtonCover->gameObject().SetActive(!AnySellable());
  if (m_PackageDissolveButtonCover)
    m_PackageDissolveButtonCover->gameObject().SetActive(!AnyDissolvable());
  // A tutorial may move an entry to the front here.
  RaiseEvent("EquipmentListRefresh", this);
  // Comes after the event, so that an entry moved during it is drawn in its new place.
  Redraw();
}

// Hands the scroll view only the number of entries; the rows fetch their content by index through
// SetupRow. The empty-list text shows exactly when that number is zero.
void UIPageInventoryEquipment::Redraw() {
  if (m_EquipmentScrollView)
    m_EquipmentScrollView->Refresh(static_cast<int>(mEquipmentPairDataList.size()));
  if (m_DontHaveEquipItemText)
    m_DontHaveEquipItemText->set_alpha(mEquipmentPairDataList.empty() ? 1.0f : 0.0f);
}

void UIPageInventoryEquipment::SetupRow(UIInventoryEquipmentListContent& row, int index) {
  // Guards against an index from before the list became shorter; such a row is left untouched.
  if (index < 0 || index >= static_cast<int>(mEquipmentPairDataList.size())) return;
  const EquipmentPairDataInfo& e = mEquipmentPairDataList[static_cast<size_t>(index)];
  // Rows are named by their place so that a player (and a route) can name them.
  row.gameObject().set_name("Equipment_" + std::to_string(index));
  if (e.m_Info == nullptr) return;
  const bool dissolving = m_PackageDissolve && m_PackageDissolve->IsShow;
  const bool selling = m_PackageSell && m_PackageSell->IsShow;
  // The check box shows on every row while selling, but while dissolving only on entries that can
  // be dissolved.
  const bool selectionMode = selling || (dissolving && CanDissolve(e));
  row.Setup(*e.m_Info, e.m_ExpandIDN, e.m_Item.count, selectionMode);
  // Choosing a socket does not remove the others from the list: they sort to the end and get the
  // black cover. With order 1 chosen, an entry whose socket is 2 is covered. Jewels and resources
  // are not covered this way, even if an order is still remembered.
  const bool disabled = mCurrentInventoryContent == eINVENTORY_CONTENTS::Equipment &&
                        mCurrentOrderByType != eEQUIPMENT_ORDER_BY::All &&
                        Socket(e) != static_cast<int>(mCurrentOrderByType);
  const bool selected = (selling && m_PackageSell->IsContain(e.m_Item.idn, e.m_ExpandIDN)) ||
                        (dissolving && m_PackageDissolve->IsContain(e));
  row.FilterOn(disabled, false, selected);
}

// Gives the object behind a list place, or null for a place outside the list or one the scroll
// view has no row for.
engine::GameObject* UIPageInventoryEquipment::GetItem(int index) const {
  if (!m_EquipmentScrollView || index < 0 ||
      index >= static_cast<int>(mEquipmentPairDataList.size()))
    return nullptr;
  DP2ListItemBase* row = m_EquipmentScrollView->GetItem(index);
  return row != nullptr ? row->Target.get() : nullptr;
}

void UIPageInventoryEquipment::OnEquipmentClicked(int32_t idn, int32_t expandIdn) {
  if (m_PackageSell && m_PackageSell->IsShow) {
    // Nothing to redraw here: the sell panel calls the refresh callback it was opened with, which
    // redraws the rows.
    m_PackageSell->OnSellItemClicked(idn, expandIdn);
    return;
  }
  if (!m_PackageDissolve || !m_PackageDissolve->IsShow) {
    OpenPopupEquipmentManagement(idn, expandIdn);
    return;
  }
  // An individual piece is found by its expand id alone. A stack needs both tests, because an
  // individual piece can share its item id and must not be taken for the stack.
  const auto found = std::find_if(mEquipmentPairDataList.begin(), mEquipmentPairDataList.end(),
                                  [&](const EquipmentPairDataInfo& e) {
                                    return expandIdn != 0
                                               ? e.m_ExpandIDN == expandIdn
                                               : e.m_ExpandIDN == 0 && e.m_Item.idn == idn;
                                  });
  if (found == mEquipmentPairDataList.end() || !CanDissolve(*found)) return;
  m_PackageDissolve->OnEquipmentClicked(*found);
  // The choice changes marks only, so the list needs neither reading nor sorting again.
  Redraw();
}

void UIPageInventoryEquipment::OpenPopupEquipmentManagement(int32_t idn, int32_t expandIdn) {
  const PlayerEquipData& model = PlayerEquipData::Instance();
  // A remembered individual piece reopens only while that piece is held; a stack while one is.
  const bool held = expandIdn < 0 ? model.FindExpandEquipData(expandIdn) != nullptr
                                  : idn >= 1 && model.GetPossessionCount(idn) >= 1;
  // Also stops the cleared memory from opening anything: ids 0 and 0 take the stack branch, where
  // the item id has to be at least 1.
  if (!held) return;
  PAGE_Inventory::CPageInventoryMemory& memory = PAGE_Inventory::PageInventoryMemory();
  // Remembered while the popup is open, so that it can be opened again; the close callback sets
  // both back to zero.
  memory.OpenPopupEquipmentIDN = idn;
  memory.OpenPopupEquipmentExpandIDN = expandIdn;
  engine::Ref<UIPageInventoryEquipment> self(this);
  POPUP_Equipment::OpenPopupInInventory(
      idn, expandIdn,
      [self] {
        if (self) self->Refresh();
      },
      [self, idn](int btnId, const ValueArray&) {
        PAGE_Inventory::CPageInventoryMemory& m = PAGE_Inventory::PageInventoryMemory();
        // Done before the Ref test, so the memory is cleared even when the tab no longer exists.
        m.OpenPopupEquipmentIDN = m.OpenPopupEquipmentExpandIDN = 0;
        if (!self) return;
        // A promotion changes what the player holds, so the tab is refreshed. A recipe request
        // moves to the product menu and takes the item id along as its argument. Other ways of
        // closing need nothing more here.
        if (btnId == static_cast<int>(POPUP_Equipment::eCLOSE_TYPE::EquipmentPromotion)) {
          self->Refresh();
        } else if (btnId == static_cast<int>(POPUP_Equipment::eCLOSE_TYPE::EquipmentRecipe) &&
                   self->m_MenuManager) {
          self->m_MenuManager->TabChange(MENU_PRODUCT,
                                         std::make_shared<const ValueArray>(ValueArray{idn}));
        }
      });
}

void UIPageInventoryEquipment::OpenPopupEquipmentDropGuide(int32_t idn, int32_t expandIdn) {
  // Uses its own pair of remembered ids, apart from those of the equipment popup, so closing one
  // does not forget the other. Here any way of closing refreshes the tab.
  PAGE_Inventory::CPageInventoryMemory& memory = PAGE_Inventory::PageInventoryMemory();
  memory.OpenPopupEquipmentDropGuideIDN = idn;
  memory.OpenPopupEquipmentDropGuideExpandIDN = expandIdn;
  engine::Ref<UIPageInventoryEquipment> self(this);
  POPUP_DropGuide::OpenPopup_Equip(
      idn, expandIdn, PAGE_Inventory::kPageName, [self](int, const ValueArray&) {
        PAGE_Inventory::CPageInventoryMemory& m = PAGE_Inventory::PageInventoryMemory();
        m.OpenPopupEquipmentDropGuideIDN = m.OpenPopupEquipmentDropGuideExpandIDN = 0;
        if (self) self->Refresh();
      });
}

// Hides both panels quietly: SetShow is used instead of Close, so the sell panel's callback does
// not run, and the dissolve panel asks for no rebuild. The list keeps its mode filter until the
// next RefreshRight with rebuild.
void UIPageInventoryEquipment::ClosePackageSellAndDisolve() {
  if (m_PackageSell && m_PackageSell->IsShow) m_PackageSell->SetShow(false, nullptr, nullptr);
  if (m_PackageDissolve) m_PackageDissolve->SetShow(false, false);
}

void UIPageInventoryEquipment::UpdateEquipmentListDescending() {
  if (m_EquipmentListOrderByIcon)
    m_EquipmentListOrderByIcon->set_activeIndex(mIsEquipmentDescending ? 1 : 0);
}

void UIPageInventoryEquipment::OnClickedEquipmentListOrder() {
  Sound("UI_Button_A");
  mIsEquipmentDescending = !mIsEquipmentDescending;
  UpdateEquipmentListDescending();
  // The list goes back to its start, as the old scroll position means nothing in the new order.
  // The entries are the same, so sorting them again is enough.
  if (m_EquipmentScrollView) m_EquipmentScrollView->ResetPosition();
  RefreshRight(false);
}

void UIPageInventoryEquipment::OnChangeOrderByCombo(int key, bool /*force*/) {
  // Keys outside 0 to the accessory value are ignored, so the cast below gives one of the known
  // orders.
  if (key < 0 || key > static_cast<int>(eEQUIPMENT_ORDER_BY::Accessory)) return;
  mCurrentOrderByType = static_cast<eEQUIPMENT_ORDER_BY>(key);
  if (m_EquipmentScrollView) m_EquipmentScrollView->ResetPosition();
  RefreshRight(false);
}

void UIPageInventoryEquipment::OnPackageSellClicked() {
  Sound("UI_Button_A");
  if (!m_PackageSell) return;
  // Leaves dissolve mode with a rebuild first. The list held only dissolvable entries until then,
  // and the AnySellable test below has to see the full one.
  if (m_PackageDissolve && m_PackageDissolve->IsShow) m_PackageDissolve->SetShow(false, true);
  if (m_PackageSell->IsShow) {
    m_PackageSell->Close();
    return;
  }
  if (!AnySellable()) {
    Toast("PAGE_Inventory_ErrNotExistEquipmentSell");
    return;
  }
  engine::Ref<UIPageInventoryEquipment> self(this);
  // SetShow runs the first callback once the panel counts as open, so that Refresh already narrows
  // the list to sellable entries. The second callback runs on each toggle and only redraws,
  // keeping the same entries.
  m_PackageSell->SetShow(
      true,
      [self] {
        if (self) self->Refresh();
      },
      [self] {
        if (self) self->RefreshRight(false);
      });
}

void UIPageInventoryEquipment::OnPackageEquipmentDissolveClicked() {
  Sound("UI_Button_B");
  if (!m_PackageDissolve) return;
  // Close, unlike a plain SetShow, runs the callback that refreshes this tab. The full list is
  // therefore back before AnyDissolvable looks at it.
  if (m_PackageSell && m_PackageSell->IsShow) m_PackageSell->Close();
  if (m_PackageDissolve->IsShow) {
    m_PackageDissolve->SetShow(false, true);
    return;
  }
  if (!AnyDissolvable()) {
    Toast("PAGE_Inventory_ErrNotExistEquipmentDissolve");
    return;
  }
  // The rebuild flag makes the panel call this tab's Refresh, which narrows the list to
  // dissolvable entries.
  m_PackageDissolve->SetShow(true, true);
}

// Gives the same message as OnPackageSellClicked does when nothing can be sold, without touching
// either mode; the next method does so for dissolving.
void UIPageInventoryEquipment::OnNotExistEquipmentSellClicked() {
  Sound("UI_Button_A");
  Toast("PAGE_Inventory_ErrNotExistEquipmentSell");
}

void UIPageInventoryEquipment::OnNotExistEquipmentDissoveClicked() {
  Sound("UI_Button_A");
  Toast("PAGE_Inventory_ErrNotExistEquipmentDissolve");
}
