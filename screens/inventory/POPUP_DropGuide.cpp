/*
 * Opens and runs the popup that lists the places where a piece of equipment or a card piece can be
 * got. The typed openers lead to OpenPopup, which takes the guide from PlayerDropGuideData or
 * first asks the server for it, and Show then packs a copy into the popup's property record. Init
 * reads that record, sorts the sources and binds them to the list's rows. A tap on a row comes
 * back to OpenDungeonPopup, which leads on to the heavenial map or the stage popup. The end of the
 * code builds the node tree and fills in the fields that Init uses.
 */
#include "screens/inventory/POPUP_DropGuide.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "battle/engine/BattleData.h"
#include "data/DungeonInfo.h"
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UITexture.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerNetwork.h"
#include "screens/dungeons/POPUP_WorldDungeonStage.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/TemplateParts.h"
#include "ui/UI_DropListItem.h"

namespace {

void NoDropInfo() {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show("POPUP_Guide_NoDropInfo");
}

int32_t WorldDungeon(const POPUP_DropGuide::Source& s) {
  return s.dungeon_data ? s.dungeon_data->dungeon_idn : 0;
}
int32_t Difficulty(const POPUP_DropGuide::Source& s) {
  return s.dungeon_data ? static_cast<int32_t>(s.dungeon_data->difficulty) : 0;
}
int32_t EventDungeon(const POPUP_DropGuide::Source& s) {
  return s.event_dungeon_data ? s.event_dungeon_data->dungeon_idn : 0;
}

// The map's target marks: every place of the guide with a dungeon, in the guide's order.
std::vector<DungeonDropItemInfo> Targets(const std::vector<POPUP_DropGuide::Source>& sources) {
  using Category = DungeonInfo::eDungeonInfoCategory;
  std::vector<DungeonDropItemInfo> targets;
  for (const POPUP_DropGuide::Source& s : sources) {
    if (!s.dungeon_data) continue;
    const int32_t idn = s.dungeon_data->dungeon_idn;
    targets.emplace_back(idn, s.dungeon_data->stage_idn_list,
                         DungeonInfo::GetDungeonInfoOnlyKey(idn, Category::Name),
                         DungeonInfo::GetDungeonInfo(idn, Category::BackGroundImage),
                         s.dungeon_data->difficulty);
  }
  return targets;
}

// Copies field by field, so a new value that a row should show has to be added here too.
UI_DropListItem::DropGuideInfoClientData ToRow(const POPUP_DropGuide::Source& s) {
  UI_DropListItem::DropGuideInfoClientData row;
  row.csData = s.csData;
  row.dungeon_data = s.dungeon_data;
  row.event_dungeon_data = s.event_dungeon_data;
  row.isPlayEnable = s.isPlayEnable;
  row.unlockLevel = s.unlockLevel;
  return row;
}

}  // namespace

void POPUP_DropGuide::OpenPopup_Equip(int32_t equipmentIdn, int32_t expandIdn,
                                      std::string_view returnPage, delegatePopupCallback callback) {
  // The expand idn travels as the general integer value and comes out in Init as m_IntValue, where
  // the equipment info takes it.
  OpenPopup(eDROPGUIDE_TYPE::Equip, equipmentIdn, returnPage, std::move(callback), expandIdn);
}

void POPUP_DropGuide::OpenPopup_CardPiece(int32_t cardIdn, std::string_view returnPage,
                                          delegatePopupCallback callback) {
  // The last value is 0 because Init does not read it for a card piece.
  OpenPopup(eDROPGUIDE_TYPE::CardPiece, cardIdn, returnPage, std::move(callback), 0);
}

// The record owns copies of the guide and of the page name, so the popup does not depend on the
// model's entry staying as it is. Without a PopupManager the record is dropped and the callback is
// not called.
void POPUP_DropGuide::Show(std::string returnPage, delegatePopupCallback callback,
                           const PlayerDropGuideData::DropGuideData& guide, int32_t intValue) {
  auto record = std::make_unique<PopupDropGuideProperty>();
  record->m_PopupName = kPopupName;
  record->ReturnPage = std::move(returnPage);
  record->m_DropGuideData = guide;
  record->m_IntValue = intValue;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Ends in one of three ways: a cached guide opens the popup at once, a cached guide without a list
// shows only the alarm, and an unknown guide is requested first. A list that is present but empty
// still opens the popup, with no rows.
void POPUP_DropGuide::OpenPopup(eDROPGUIDE_TYPE type, int32_t idn, std::string_view returnPage,
                                delegatePopupCallback callback, int32_t intValue) {
  PlayerDropGuideData& model = PlayerDropGuideData::Instance();
  if (PlayerDropGuideData::DropGuideData* cached = model.GetDropGuideData(type, idn)) {
    if (!cached->drop_guide_client_list) {
      NoDropInfo();
      return;
    }
    // Works on the cached entry itself and must run before Show, which copies it.
    PlayerDropGuideData::CheckPlayEnable(*cached);
    Show(std::string(returnPage), std::move(callback), *cached, intValue);
    return;
  }
  C2G_DropGuideInfoGet request;
  request.drop_guide_type = type;
  request.drop_guide_idn = idn;
  GameMain* main = GameMain::Instance();
  // The lock is released once, either in the reply or, when nothing was sent, on the function's
  // last line. An early return added in between has to release it as well.
  if (main != nullptr) main->LockInput();
  const bool sent = PlayerNetwork::SendAwaited<C2G_DropGuideInfoGet, G2C_DropGuideInfoGetAck>(
      request, [type, idn, page = std::string(returnPage), callback,
                intValue](const G2C_DropGuideInfoGetAck&) {
        // The reply arrives later, so GameMain is looked up again and not captured. For the same
        // reason the page name was copied out of the string_view into a string.
        if (GameMain* m = GameMain::Instance()) m->UnlockInput();
        // The reply object itself is not read. The handler relies on the answer being in the model
        // by the time it runs.
        const PlayerDropGuideData::DropGuideData* guide =
            PlayerDropGuideData::Instance().GetDropGuideData(type, idn);
        if (guide == nullptr || !guide->drop_guide_client_list) {
          NoDropInfo();
          return;
        }
        Show(page, callback, *guide, intValue);
      });
  if (!sent && main != nullptr) main->UnlockInput();
}

// Playable places come first, then lower content types, then higher dungeon idns, harder
// difficulties and higher event idns. Among places of one content type, playable dungeons 3 and 5
// and locked dungeon 9 end up as 5, 3, 9. Full ties keep the order they came in.
void POPUP_DropGuide::SortSources(std::vector<Source>& sources) {
  std::stable_sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) {
    if (a.isPlayEnable != b.isPlayEnable) return a.isPlayEnable;
    if (a.csData.content_type != b.csData.content_type)
      return a.csData.content_type < b.csData.content_type;
    if (WorldDungeon(a) != WorldDungeon(b)) return WorldDungeon(a) > WorldDungeon(b);
    if (Difficulty(a) != Difficulty(b)) return Difficulty(a) > Difficulty(b);
    return EventDungeon(a) > EventDungeon(b);
  });
}

void POPUP_DropGuide::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // The base takes over the property here, so PropertyAs can only be asked afterwards.
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* prop = PropertyAs<PopupDropGuideProperty>();
  if (prop == nullptr) return;
  mDropGuideInfoList = prop->m_DropGuideData.drop_guide_client_list.value_or(std::vector<Source>{});
  SortSources(mDropGuideInfoList);
  if (m_DragPanel) {
    // The callbacks are kept by the list and its rows, so they hold a Ref that can be tested
    // instead of a bare pointer to the popup.
    engine::Ref<POPUP_DropGuide> self(this);
    m_DragPanel->Init<UI_DropListItem>(
        static_cast<int>(mDropGuideInfoList.size()),
        [self](UIDraggablePanel2::Rows rows) {
          // The first of the three row callbacks connects the tap handler, the second disconnects
          // it, and the third fills in the data.
          for (DP2ListItemBase* row : rows) {
            if (auto* item = row->ItemComponent<UI_DropListItem>()) {
              item->Init([self](int idn, eDUNGEON_DIFFICULTY difficulty) {
                if (self) self->OpenDungeonPopup(idn, difficulty);
              });
            }
          }
        },
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* item = row->ItemComponent<UI_DropListItem>()) item->UnInit();
          }
        },
        [self](UIDraggablePanel2::Rows rows) {
          if (!self) return;
          for (DP2ListItemBase* row : rows) {
            // A row may carry an index outside the list, and -1 cast to size_t would become a huge
            // number, so the range is checked before the cast. Rows that need no refresh are
            // skipped.
            const int index = row->Index();
            if (!row->NeedRefresh || index < 0 ||
                index >= static_cast<int>(self->mDropGuideInfoList.size()))
              continue;
            if (auto* item = row->ItemComponent<UI_DropListItem>()) {
              item->Setup(ToRow(self->mDropGuideInfoList[static_cast<size_t>(index)]));
            }
          }
        });
  }
  if (m_HaveItemInfo) {
    // Any type other than CardPiece is treated as equipment.
    const bool piece = prop->m_DropGuideData.drop_guide_type == eDROPGUIDE_TYPE::CardPiece;
    m_HaveItemInfo->Init(piece ? eSELLABLE_ITEM_TYPE::CardPiece : eSELLABLE_ITEM_TYPE::Equipment,
                         true, 40, 50);
    if (piece) {
      m_HaveItemInfo->SetupCard(prop->m_DropGuideData.drop_guide_idn);
    } else {
      m_HaveItemInfo->SetupEquipment(prop->m_DropGuideData.drop_guide_idn, prop->m_IntValue, false);
    }
  }
  if (m_DragPanel) m_DragPanel->Refresh(static_cast<int>(mDropGuideInfoList.size()));
}

void POPUP_DropGuide::UnInit() {
  // The rows are destroyed before the list is cleared, as they were filled from it by index.
  PopupBase::UnInit();
  if (m_DragPanel) m_DragPanel->ItemDestroy();
  if (m_HaveItemInfo) m_HaveItemInfo->UnInit();
  mDropGuideInfoList.clear();
}

void POPUP_DropGuide::OpenDungeonPopup(int32_t dungeonIdn, eDUNGEON_DIFFICULTY difficulty) {
  const auto* prop = PropertyAs<PopupDropGuideProperty>();
  if (prop == nullptr) return;
  // The idn alone decides which way to go: one above kHeavenialBase opens the heavenial map, while
  // one equal to it or below opens the stage popup.
  if (dungeonIdn > UI_DropListItem::kHeavenialBase) {
    // The heavenial map checks its own lock; no return page is recorded for it.
    PlayerDungeonData::Instance().OnDungeonPortalSelected(ePORTAL_CONTENS::Heavenial, dungeonIdn, 0,
                                                          difficulty, Targets(mDropGuideInfoList));
    return;
  }
  // Recorded before the stage popup opens, so that a battle started from there finds the page to
  // return to.
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = prop->ReturnPage;
  engine::Ref<POPUP_DropGuide> self(this);
  POPUP_WorldDungeonStage::OpenPopup(
      dungeonIdn, std::nullopt, false, difficulty,
      [self](int, const ValueArray&) {
        // The number owned may have changed by the time the stage popup calls back, so the count
        // is read again. The popup itself may have closed meanwhile, hence the test of the Ref.
        if (self && self->m_HaveItemInfo) self->m_HaveItemInfo->UpdateHaveCount();
      },
      0.01f);
}

namespace {

using namespace template_parts;

// Returns the LocalizeText and not the label, because the row's fields set their texts through it.
LocalizeText& Text(const engine::TemplateNode& parent, const char* name,
                   const engine::Vector3& at) {
  engine::TemplateNode node = Child(parent, name, at);
  Widget<UILabel>(node, 400, 30, 6);
  return node.Add<LocalizeText>();
}

// One place: its name, difficulty and number over its background, the content frame and title,
// and the cover of a place not open yet.
void BuildDropListItem(const engine::TemplateNode& row) {
  // The layers go up from the row at 3 through the background at 4 and the frames at 5 to the
  // texts at 6; the disable cover at 8 lies over them all.
  Collider(Widget<UISprite>(row, 680, 100, 3));
  UI_DropListItem& item = row.Add<UI_DropListItem>();
  engine::TemplateNode back = Child(row, "Back");
  Widget<UITexture>(back, 680, 100, 4);
  item.m_BackImage = &back.Add<WQYarrow_ImageLoader>();
  item.m_DungeonName = &Text(row, "Name", {0, 20, 0});
  item.m_DungeonDifficulty = &Text(row, "Difficulty", {0, -20, 0});
  engine::TemplateNode radill = Child(row, "Radill", {-280, 0, 0});
  item.m_RadillRoot = &Widget<UISprite>(radill, 80, 80, 5);
  item.m_RadillDungeonNo = &Text(radill, "No", {});
  // Shares the spot at -280 with the Radill node above; each has its own frame and number, so the
  // row can show one or the other.
  engine::TemplateNode heavenial = Child(row, "Heavenial", {-280, 0, 0});
  item.m_HeavenialRoot = &Widget<UISprite>(heavenial, 80, 80, 5);
  item.m_HeavenialDungeonNo = &Text(heavenial, "No", {});
  engine::TemplateNode content = Child(row, "Content");
  item.m_ContentRoot = &Widget<UISprite>(content, 680, 100, 5);
  item.m_ContentTop_Right = &Widget<UISprite>(Child(row, "ContentTop", {280, 30, 0}), 100, 30, 6);
  item.m_ContentTitle = &Text(row, "Title", {0, 0, 0});
  item.m_IMGDisable = &Widget<UISprite>(Child(row, "Disable"), 680, 100, 8);
}

void BuildPopupDropGuide(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_DropGuide>(b, POPUP_DropGuide::kPopupName, 760, 720);
  popup.m_HaveItemInfo = &BuildHaveItemInfo(Child(frame, "ItemInfo", {0, 260, 0}));
  // Rows 100 high in cells of 110 leave a gap of 10, and the 480 high view shows a little over
  // four of them.
  engine::TemplateNode scroll = Child(frame, "List", {0, -60, 0});
  UIDraggablePanel2& drag = VerticalList(scroll, 700, 480, 700.0f, 110.0f, 1);
  engine::TemplateNode row = Child(scroll, "Row");
  BuildDropListItem(row);
  drag.TemplatePrefab = &row.object();
  popup.m_DragPanel = &drag;
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {350, 330, 0}, 60, 60, 4, popup, "OnCloseClicked");
  // The field wants the button component, so it is fetched from the node that ClickButton returns.
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
}

}  // namespace

// Registers the builder under the popup's name, the same constant that Show puts into the record,
// so the two always agree.
void RegisterPOPUP_DropGuideTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_DropGuide::kPopupName),
                                     BuildPopupDropGuide);
}
