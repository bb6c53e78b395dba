/*
 * Promotes one piece of equipment into the product its EquipmentInfo row names, and builds the
 * popup's template. Init finds the piece's record, by expand idn or by card and socket, and copies
 * it together with its data row; Refresh draws the result, materials, links and cost from these
 * two. The promotion button checks materials, then cost, and Send passes the request on with input
 * locked. The ack starts a routine that plays the effects, shows the made piece, applies the
 * rewards and closes the popup with button id 1. The template must add six material slots in the
 * order that GetMaterialByMaterialCount expects.
 */
#include "screens/inventory/POPUP_EquipmentPromotion.h"

#include "screens/inventory/ButtonCaption.h"

#include <memory>
#include <string>

#include <algorithm>
#include <initializer_list>
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIConstants.h"
#include "engine/ui/UITexture.h"
#include "framework/core/WQX_Bytes.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"
#include "ui/POPUP_RewardItem.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip_Equipment.h"
#include "ui/UI_Equip.h"

namespace {

// Gives back one LockInput. Send and the effect routine each take their own lock, so each has to
// reach this once on its way out.
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

// Equipment gets its name from the equipment tooltip; the other reward types go through the
// general reward text.
std::string RewardName(eREWARD_TYPE type, int32_t value) {
  if (type == eREWARD_TYPE::EquipmentIDN) return Tooltip_Equipment::GetName(value, 0);
  return GlobalData::GetRewardText(type, value, 0, false, false, true, false);
}

}  // namespace

// Refresh calls this for each slot every time it runs, so the reward item's own Init sits behind
// mIsInitRun, while the back reference is set on each call.
void UIPopupEquipmentPromotionMaterial::Init(POPUP_EquipmentPromotion& popup) {
  mPOPUP_EquipmentPromotion = &popup;
  if (mIsInitRun) return;
  mIsInitRun = true;
  if (m_RewardItem) m_RewardItem->Init(nullptr);
}

// Clearing the flag lets a later Init set the reward item up again; a slot that was never
// initialised leaves its reward item alone.
void UIPopupEquipmentPromotionMaterial::UnInit() {
  if (mIsInitRun && m_RewardItem) m_RewardItem->UnInit();
  mIsInitRun = false;
}

// A non-null base marks the slot of the piece being promoted: its icon takes the record's upgrade
// and jewels, and the label reads as base material instead of an amount. A null base makes it an
// ordinary requirement with held and needed counts.
void UIPopupEquipmentPromotionMaterial::Setup(eREWARD_TYPE type, int32_t value, int32_t count,
                                              const CS_EquipmentExpandData* base) {
  if (m_Widget) m_Widget->gameObject().SetActive(true);
  if (m_RewardItem) {
    m_RewardItem->Setup(type, value, count);
    // The piece itself shows its upgrade and its jewels.
    if (base != nullptr) {
      // Looked up after Setup because the icon belongs to the reward item and sits under its
      // reward parent; if no equipment icon is found there, the upgrade and jewels are skipped.
      if (auto* icon = m_RewardItem->m_RewardParent
                           ? m_RewardItem->m_RewardParent->GetComponentInChildren<UI_Equip>(true)
                           : nullptr) {
        // Both fields are optional in the record; an absent one is passed on as null.
        icon->UpdateUpgrade(base->upgrade_data ? &*base->upgrade_data : nullptr);
        icon->UpdateResource(base->equipment_resource_list ? &*base->equipment_resource_list
                                                           : nullptr);
      }
    }
  }
  if (!m_Count) return;
  if (base != nullptr) {
    m_Count->set_text(GlobalData::GetLocalizeText("POPUP_EquipmentPromotion_BaseMaterial"));
    return;
  }
  const int32_t held = PlayerData::Instance().GetHaveItemCount(type, value, 0);
  // Only the held number turns red, and only when short: 3 held of 5 gives a red 3 followed by "/
  // 5", while 5 of 5 stays in the label's own colour.
  m_Count->set_text(KVL::Format(held < count ? "[EA3427]{0}[-] / {1}" : "{0} / {1}", held, count));
}

// Hides the slot without clearing its contents; the next Setup switches the widget on again.
void UIPopupEquipmentPromotionMaterial::SetEmpty() {
  if (m_Widget) m_Widget->gameObject().SetActive(false);
}

// Null for an index outside the list, so callers have to test the result.
MaterialLinkBase* UIPopupEquipmentPromotionLinkManager::LinkAt(int index) const {
  return index >= 0 && index < static_cast<int>(m_Links.size())
             ? m_Links[static_cast<size_t>(index)].get()
             : nullptr;
}

// Works out which materials are at hand and passes that to Light. Example: with two requirements,
// 4 held of 3 and 1 held of 2, held becomes true, true, false and the call is Light(2, false,
// true, true, false). A null row returns before anything is switched off.
void UIPopupEquipmentPromotionLinkManager::Setup(const EquipmentInfo* row) {
  if (row == nullptr) return;
  AllOffWidgets();
  const auto& reqs = row->PromotionInfo.ReqList;
  // Capped at two because held has three entries, the first of which is taken by the piece itself;
  // requirement i goes to entry i + 1.
  const int n = std::min<int>(static_cast<int>(reqs.size()), 2);
  bool held[3] = {true, false, false};
  for (int i = 0; i < n; ++i) {
    held[i + 1] = PlayerData::Instance().GetHaveItemCount(
                      reqs[static_cast<size_t>(i)].ReqType, reqs[static_cast<size_t>(i)].ReqValue,
                      0) >= reqs[static_cast<size_t>(i)].ReqCount;
  }
  // Covers the requirements alone, not the cost. With no requirements it stays true.
  bool all = true;
  for (int i = 0; i < n; ++i) all = all && held[i + 1];
  Light(n, all, held[0], held[1], held[2]);
}

// For a piece addressed by its expand idn. No card idn is set here; Init searches the player's
// equipment when the card idn is below 1.
void POPUP_EquipmentPromotion::OpnePopup(int32_t expandIdn, delegatePopupCallback callback) {
  auto record = std::make_unique<PopupEquipmentPromotionProperty>();
  record->m_PopupName = kPopupName;
  record->m_ExpandIDN = expandIdn;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// For a piece worn by a card. The expand idn is not known yet; Init reads it from the card's
// socket and stores it in the property.
void POPUP_EquipmentPromotion::OpnePopup(int32_t cardIdn, eEQUIP_SOCKET_TYPE socket,
                                         delegatePopupCallback callback) {
  auto record = std::make_unique<PopupEquipmentPromotionProperty>();
  record->m_PopupName = kPopupName;
  record->m_CardIDN = cardIdn;
  record->m_SocketType = socket;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Maps a material to its slot, where count includes the piece itself. The slots lie in three
// consecutive groups: 0 for one material, 1 and 2 for two, 3 to 5 for three. So index 1 of 3 is
// slot 4. An index outside the count, or a count above three, gives -1, which callers must treat
// as no slot.
int POPUP_EquipmentPromotion::GetMaterialByMaterialCount(int count, int index) {
  if (index < 0 || index >= count) return -1;
  switch (count) {
    case 1:
      return 0;
    case 2:
      return 1 + index;
    case 3:
      return 3 + index;
    default:
      return -1;
  }
}

// Resolves everything the later steps depend on, then draws once. When no record or row is found,
// mSourceEquipmentInfo is null: the title and result are left unset, Refresh stops after hiding
// the slots, and the promotion button does nothing.
void POPUP_EquipmentPromotion::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // Paired with the Unload in UnInit.
  SoundPort::Get().Load("UI_ItemMake");
  // The layout's picture, from the content pack (a template cannot load files while it is built).
  if (!m_BackGroundAsset)
    m_BackGroundAsset = engine::Resources::Load<engine::TextAsset>(kBackGroundAssetPath);
  // The loader is handed a bare pointer to the texture that m_BackGround owns, so it is made to
  // let go before that texture is replaced.
  if (m_BackGroundLoader) {
    m_BackGroundLoader->UnSet();
    if (m_BackGroundAsset) m_BackGround = WQX_Bytes::ImageLoad(*m_BackGroundAsset);
    if (m_BackGround) m_BackGroundLoader->SetupByTexture(m_BackGround.get());
  }
  // The const is cast away because the expand idn found through the card is written back into the
  // property below.
  auto* prop =
      const_cast<PopupEquipmentPromotionProperty*>(PropertyAs<PopupEquipmentPromotionProperty>());
  if (prop == nullptr) return;
  const CS_EquipmentExpandData* record = nullptr;
  if (prop->m_CardIDN < 1) {
    record = PlayerEquipData::Instance().FindExpandEquipData(prop->m_ExpandIDN);
  } else if (const CS_CardData* card = PlayerCardData::Instance().GetCard(prop->m_CardIDN)) {
    record = card->GetEquipmentExpandData(prop->m_SocketType);
    // Send takes the expand idn from the property, so without this a worn piece would be requested
    // without the idn of its record.
    if (record != nullptr) prop->m_ExpandIDN = record->expand_idn;
  }
  // Kept as a copy, so the popup doesn't hold a pointer into the player's or card's data while it
  // is open.
  if (record != nullptr) mEquipExpandData = *record;
  mSourceEquipmentInfo =
      record != nullptr ? EquipmentInfoManager::Instance().GetInfoByIntKey(record->equipment_idn)
                        : nullptr;
  if (mSourceEquipmentInfo != nullptr) {
    const EquipmentPromotionInfo& p = mSourceEquipmentInfo->PromotionInfo;
    mPromotionRewardData = CS_RewardData::Make(p.RewardType, p.RewardValue, p.RewardCount);
    if (m_Title) {
      m_Title->set_text(
          KVL::Format(GlobalData::GetLocalizeText("POPUP_EquipmentPromotion_TitlePrefix"),
                      RewardName(p.RewardType, p.RewardValue)));
    }
    if (m_PromotionRewardItem) m_PromotionRewardItem->Init(&*mPromotionRewardData);
    // The badge of the set the result belongs to, following the promotion chain.
    const int setIdn =
        EquipmentInfoManager::Instance().GetEquipmentSetSkillForProduct(mSourceEquipmentInfo);
    const EquipmentSetInfo* set =
        setIdn > 0 ? EquipmentSetInfoManager::Instance().GetInfoByIntKey(setIdn) : nullptr;
    // The badge comes from PrefabManager and has to be handed back to it, which UnInit does.
    if (set != nullptr && m_ParentEquipmentSet) {
      if (PrefabManager* prefabs = PrefabManager::Instance()) {
        m_EquipmentSet = prefabs->GetUI<UI_EquipSet>("UI_EquipSet", m_ParentEquipmentSet.get());
        if (m_EquipmentSet) {
          m_EquipmentSet->AddWidgetsDepth(30, -1);
          m_EquipmentSet->Setup(set);
        }
      }
    }
  }
  Refresh();
}

void POPUP_EquipmentPromotion::Begin() {
  PopupBase::Begin();
  // The effects are loaded five steps above the effect panel's first render queue, or above the
  // general first queue when there is no panel.
  const int queue =
      m_EffectPanel ? m_EffectPanel->BeginRenderQueue() : UIConstants::kFirstRenderQueue;
  SoundPort::Get().LoadEffectImmediate(ITEM_MAKE_EFFECT_CUSTOM_ID, queue + 5);
  SoundPort::Get().LoadEffectImmediate(ITEM_MAKE_RESULT_EFFECT_CUSTOM_ID, queue + 5);
}

// Undoes Init and Begin. The badge is released before its reference is cleared, and the loader
// drops the texture before m_BackGround frees it; the other way round the loader would be left
// with a dangling pointer.
void POPUP_EquipmentPromotion::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && m_EquipmentSet)
    prefabs->ReleaseUI(m_EquipmentSet.get());
  m_EquipmentSet = nullptr;
  if (m_BackGroundLoader) m_BackGroundLoader->UnSet();
  m_BackGround.reset();
  for (const auto& m : m_Materials) {
    if (m) m->UnInit();
  }
  if (m_PromotionRewardItem) m_PromotionRewardItem->UnInit();
  SoundPort::Get().DestroyEffect(ITEM_MAKE_EFFECT_CUSTOM_ID);
  SoundPort::Get().DestroyEffect(ITEM_MAKE_RESULT_EFFECT_CUSTOM_ID);
  SoundPort::Get().Unload("UI_ItemMake");
  PopupBase::UnInit();
}

// Hides all slots first and then fills those the requirement count calls for, so a slot from
// another group can't stay visible.
void POPUP_EquipmentPromotion::Refresh() {
  if (m_PromotionRewardItem && mPromotionRewardData) {
    m_PromotionRewardItem->Setup(*mPromotionRewardData);
    // The result keeps the piece's jewels.
    if (mEquipExpandData && m_PromotionRewardItem->m_RewardParent) {
      if (auto* icon =
              m_PromotionRewardItem->m_RewardParent->GetComponentInChildren<UI_Equip>(true)) {
        icon->UpdateResource(mEquipExpandData->equipment_resource_list
                                 ? &*mEquipExpandData->equipment_resource_list
                                 : nullptr);
      }
    }
  }
  if (m_LinkManager) m_LinkManager->Setup(mSourceEquipmentInfo);
  for (const auto& m : m_Materials) {
    if (!m) continue;
    m->Init(*this);
    m->SetEmpty();
  }
  if (mSourceEquipmentInfo == nullptr) return;
  const EquipmentPromotionInfo& p = mSourceEquipmentInfo->PromotionInfo;
  // The piece itself counts as a material. Two requirements give count 3, which puts the piece in
  // slot 3 and the requirements in slots 4 and 5.
  const int count = static_cast<int>(p.ReqList.size()) + 1;
  // Null when the count has no layout, the template has too few slots or the reference is empty;
  // the material is then simply not drawn.
  const auto at = [&](int index) -> UIPopupEquipmentPromotionMaterial* {
    const int slot = GetMaterialByMaterialCount(count, index);
    return slot >= 0 && slot < static_cast<int>(m_Materials.size())
               ? m_Materials[static_cast<size_t>(slot)].get()
               : nullptr;
  };
  if (UIPopupEquipmentPromotionMaterial* base = at(0)) {
    base->Setup(eREWARD_TYPE::EquipmentIDN, mSourceEquipmentInfo->IDN, 1,
                mEquipExpandData ? &*mEquipExpandData : nullptr);
  }
  for (size_t i = 0; i < p.ReqList.size(); ++i) {
    if (UIPopupEquipmentPromotionMaterial* m = at(static_cast<int>(i) + 1)) {
      m->Setup(p.ReqList[i].ReqType, p.ReqList[i].ReqValue, p.ReqList[i].ReqCount, nullptr);
    }
  }
  // A cost type of None means the promotion is free: the icon is made transparent rather than
  // deactivated, and the price is left blank.
  const bool noCost = p.CostType == eREWARD_TYPE::None;
  if (m_CostIcon) {
    m_CostIcon->SetAlpha(noCost ? 0.0f : 1.0f);
    if (!noCost) m_CostIcon->SetupRewardIcon(p.CostType, p.CostValue);
  }
  if (m_Cost) {
    if (noCost) {
      m_Cost->set_text("");
    } else {
      // This only colours the price; the check that can stop a promotion is made when the button
      // is clicked.
      const bool short_ =
          PlayerData::Instance().GetHaveItemCount(p.CostType, p.CostValue, 0) < p.CostCount;
      m_Cost->set_text(UIColor::GetColorizePreSetString(
          KVL::Format("{0:N0}", p.CostCount),
          short_ ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::WhiteGra));
    }
  }
  // Comes last, as the icon and price text set above may have changed size.
  if (m_CostTable) m_CostTable->Reposition();
}

// Materials are checked before the cost, and the first one that is short shows the alarm and ends
// the click. Nothing is sent until both checks have passed.
void POPUP_EquipmentPromotion::OnRunPromotionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mSourceEquipmentInfo == nullptr) return;
  const EquipmentPromotionInfo& p = mSourceEquipmentInfo->PromotionInfo;
  for (const EquipmentPromotionInfo::PromotionReqInfo& req : p.ReqList) {
    if (PlayerData::Instance().GetHaveItemCount(req.ReqType, req.ReqValue, 0) < req.ReqCount) {
      if (AlarmManager* alarms = AlarmManager::Instance())
        alarms->Show("POPUP_EquipmentPromotion_DonthaveItem");
      return;
    }
  }
  // A promotion without a cost type is shown free, so it asks for no cost check.
  if (p.CostType == eREWARD_TYPE::None) {
    Send();
    return;
  }
  // The answer may arrive after this call has returned, so the callback keeps a reference and
  // tests it before sending. Button id 1 is the answer that goes ahead.
  engine::Ref<POPUP_EquipmentPromotion> self(this);
  PlayerData::Instance().CheckEnoughReward(
      CS_RewardData::Make(p.CostType, p.CostValue, p.CostCount),
      [self](int btnId) {
        if (self && btnId == 1) self->Send();
      },
      ePointMixDisableContents::EquipPromotion, false);
}

// Input is locked before the request goes out, which keeps a second click from sending it again
// while the ack is awaited.
void POPUP_EquipmentPromotion::Send() {
  const auto* prop = PropertyAs<PopupEquipmentPromotionProperty>();
  if (prop == nullptr || mSourceEquipmentInfo == nullptr) return;
  C2G_EquipmentPromotion request;
  request.card_idn = prop->m_CardIDN;
  request.equipment_idn = mSourceEquipmentInfo->IDN;
  request.expand_idn = prop->m_ExpandIDN;
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  engine::Ref<POPUP_EquipmentPromotion> self(this);
  // The ack callback unlocks before testing self, so the lock is released even if the popup is
  // gone by then.
  const bool sent = PlayerNetwork::SendAwaited<C2G_EquipmentPromotion, G2C_EquipmentPromotionAck>(
      request, [self](const G2C_EquipmentPromotionAck& ack) {
        Unlock();
        if (self) self->G2C_EquipmentPromotionAckHandler(ack);
      });
  // If the request could not be sent, the lock is given back here instead of in the ack callback.
  if (!sent) Unlock();
}

// The made piece is taken from the new expand data if the ack has it, otherwise from the plain
// equipment data. With neither, made stays empty and the routine skips the reward popup.
void POPUP_EquipmentPromotion::G2C_EquipmentPromotionAckHandler(
    const G2C_EquipmentPromotionAck& ack) {
  std::optional<CS_RewardData> made;
  if (ack.new_expand_data) {
    made = CS_RewardData::Make(eREWARD_TYPE::EquipmentIDN, ack.new_expand_data->equipment_idn, 1);
  } else if (ack.new_equip_data) {
    made = CS_RewardData::Make(eREWARD_TYPE::EquipmentIDN, ack.new_equip_data->idn, 1);
  }
  // Copied out because the ack is only a reference here, while the routine started below runs on
  // over many frames.
  std::optional<CS_RewardApplyData> apply;
  if (ack.reward_apply_data) apply = *ack.reward_apply_data;
  StartTask(PlayEquipmentPromotionEffect(
      made, ack.real_reward_list.value_or(std::vector<CS_RewardData>{}), apply));
}

// Plays the result in fixed order: material flashes, the making effect, the reward popup for the
// made piece, the remaining rewards, then the close. The parameters are taken by value since they
// must survive every co_await.
engine::Task POPUP_EquipmentPromotion::PlayEquipmentPromotionEffect(
    std::optional<CS_RewardData> made, std::vector<CS_RewardData> rewards,
    std::optional<CS_RewardApplyData> apply) {
  // A lock of its own, as the one from Send was released when the ack came in. It is held until
  // the rewards have been processed.
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  SoundPort& fx = SoundPort::Get();
  fx.PlayOneShot("UI_ItemMake");
  // Each material flashes, then the result: each step waits the length of its effect.
  const int count = mSourceEquipmentInfo != nullptr
                        ? static_cast<int>(mSourceEquipmentInfo->PromotionInfo.ReqList.size()) + 1
                        : 1;
  // The flashes start together in one frame, since the loop never waits. Each pass overwrites
  // wait, so the single pause afterwards lasts as long as the last flash that was played.
  float wait = 0.0f;
  for (int i = 0; i < count; ++i) {
    const int slot = GetMaterialByMaterialCount(count, i);
    if (slot < 0 || slot >= static_cast<int>(m_Materials.size()) ||
        !m_Materials[static_cast<size_t>(slot)])
      continue;
    UIPopupEquipmentPromotionMaterial& material = *m_Materials[static_cast<size_t>(slot)];
    // Without a reward item the flash is placed on the slot itself.
    engine::GameObject* target =
        material.m_RewardItem ? &material.m_RewardItem->gameObject() : &material.gameObject();
    wait =
        fx.PlayEffectEmitterClone(ITEM_MAKE_RESULT_EFFECT_CUSTOM_ID, "Act", 1.0f, target, nullptr);
  }
  // A length of zero, as when no slot was found, goes straight on to the next effect.
  if (wait > 0.0f) co_await engine::WaitSeconds{wait};
  // The emitter is picked by material count: a piece with two requirements plays "Act_3", one with
  // none plays "Act_1".
  const std::string emitter = KVL::Format("{0}_{1}", "Act", count);
  const float make = fx.PlayEffectEmitterStaticNameOn(
      ITEM_MAKE_EFFECT_CUSTOM_ID, emitter, emitter, 1.0f,
      m_PromotionRewardItem ? &m_PromotionRewardItem->gameObject() : nullptr);
  if (make > 0.0f) co_await engine::WaitSeconds{make};
  // The routine stays here, checking once a frame, until the reward popup's callback sets the
  // flag.
  if (made) {
    // Shared with the reward popup's callback, which may outlive this routine.
    const auto closed = std::make_shared<bool>(false);
    POPUP_RewardItem::OpenPopup(
        *made, eREWARD_EFFECT_ID::UI_GetItem,
        GlobalData::GetLocalizeText("POPUP_EquipmentPromotion_PromotionSuccessMessage"),
        [closed](int, const ValueArray&) { *closed = true; });
    while (!*closed) co_await engine::NextFrame{};
  }
  // The reward task is stepped by hand, one step per frame, so that the unlock and close below
  // wait for it to finish.
  engine::Task present = PlayerData::Instance().RealRewardProcess(
      std::move(rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
  Unlock();
  // Must be set before Close; the opener's callback can tell a completed promotion by this id.
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(1);
  // Turns off the default closing sound for this close.
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

namespace {

using namespace template_parts;

// Shared by the result and the six material slots. The "Parent" child is the one searched later
// for the equipment icon.
UIRewardListItem& RewardWidget(const engine::TemplateNode& node) {
  UIRewardListItem& item = node.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(node, 100, 100, 5);
  item.m_RewardParent = &Child(node, "Parent").object();
  item.m_AddWidgetDepth = 5;
  return item;
}

// Builds the frame and wires each widget to its popup field. Slots, lines, glows and links are
// found by index, so the order in which they are added matters.
void BuildPopupEquipmentPromotion(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_EquipmentPromotion>(b, POPUP_EquipmentPromotion::kPopupName, 900, 620);
  engine::TemplateNode background = Child(frame, "Background");
  Widget<UITexture>(background, 880, 600, 2);
  popup.m_BackGroundLoader = &background.Add<WQYarrow_ImageLoader>();
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 270, 0}), 700, 34, 4);
  engine::TemplateNode result = Child(frame, "Result", {0, 170, 0});
  popup.m_PromotionRewardItem = &RewardWidget(result);
  popup.m_ParentEquipmentSet = &Child(frame, "EquipSet", {70, 210, 0}).object();
  engine::TemplateNode links = Child(frame, "Links", {0, 60, 0});
  UIPopupEquipmentPromotionLinkManager& linkManager =
      links.Add<UIPopupEquipmentPromotionLinkManager>();
  // Line, glow and link with the same n belong together; the three lists have to grow in step.
  for (int n = 0; n < 3; ++n) {
    linkManager.m_BackGroundLines.emplace_back(
        Widget<UISprite>(Child(links, "Line_" + std::to_string(n)), 500, 20, 3));
    linkManager.m_Effects.emplace_back(
        Widget<UISprite>(Child(links, "Glow_" + std::to_string(n)), 520, 40, 3));
    engine::TemplateNode linkNode = Child(links, "Link_" + std::to_string(n));
    UIPopupEquipmentPromotionLink& link = linkNode.Add<UIPopupEquipmentPromotionLink>();
    link.m_ParentWidget = &Widget<UIWidget>(linkNode, 500, 20, 4);
    // One sprite group for each combination of the three materials, from a single one up to all
    // three, which makes seven groups per link.
    for (auto [name, group] :
         std::initializer_list<std::pair<const char*, MaterialLinkBase::Widgets*>>{
             {"1", &link.m_Material_1_Widgets},
             {"2", &link.m_Material_2_Widgets},
             {"3", &link.m_Material_3_Widgets},
             {"1_2", &link.m_Material_1_2_Widgets},
             {"1_3", &link.m_Material_1_3_Widgets},
             {"2_3", &link.m_Material_2_3_Widgets},
             {"1_2_3", &link.m_Material_1_2_3_Widgets}}) {
      group->emplace_back(Widget<UISprite>(Child(linkNode, name), 500, 8, 5));
    }
    linkManager.m_Links.emplace_back(link);
  }
  popup.m_LinkManager = &linkManager;
  // Six slots are the 1 + 2 + 3 that GetMaterialByMaterialCount shares out; adding or reordering
  // them means changing that mapping too. They stand 120 apart, from x = -300 for slot 0 to x =
  // 300 for slot 5.
  for (int i = 0; i < 6; ++i) {
    engine::TemplateNode node = Child(frame, "Material_" + std::to_string(i),
                                      {-300.0f + 120.0f * static_cast<float>(i), 60, 0});
    UIPopupEquipmentPromotionMaterial& material = node.Add<UIPopupEquipmentPromotionMaterial>();
    material.m_Widget = &Widget<UIWidget>(node, 110, 140, 3);
    material.m_RewardItem = &RewardWidget(Child(node, "Reward", {0, 20, 0}));
    material.m_Count = &Widget<UILabel>(Child(node, "Count", {0, -50, 0}), 110, 26, 40);
    popup.m_Materials.emplace_back(material);
  }
  engine::TemplateNode cost = Child(frame, "CostTable", {0, -150, 0});
  UITable& costTable = cost.Add<UITable>();
  // Two columns put the icon and the price side by side.
  costTable.columns = 2;
  popup.m_CostTable = &costTable;
  engine::TemplateNode costIcon = Child(cost, "0_Icon");
  Widget<UISprite>(costIcon, 40, 40, 4);
  popup.m_CostIcon = &costIcon.Add<UIIcon>();
  popup.m_Cost = &Widget<UILabel>(Child(cost, "1_Cost"), 200, 30, 4);
  // Begin reads this panel's render queue to place the effects.
  engine::TemplateNode effects = Child(frame, "Effects");
  UIPanel& effectPanel = effects.Add<UIPanel>();
  effectPanel.set_depth(20);
  popup.m_EffectPanel = &effectPanel;
  // The handler is bound by its name as a string, so renaming the method means changing it here as
  // well.
  inventory_template::ButtonCaption(
      ClickButton(frame, "Btn_Promotion", {0, -240, 0}, 220, 70, 4, popup, "OnRunPromotionClicked"),
      200, 5, "POPUP_Equipment_Promotion");
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {420, 280, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

// The path is built from the same kPopupName that OpnePopup puts in the record, so the two must
// stay equal for the popup to be found. It has to run before the popup is first opened.
void RegisterPOPUP_EquipmentPromotionTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_EquipmentPromotion::kPopupName),
      BuildPopupEquipmentPromotion);
}
