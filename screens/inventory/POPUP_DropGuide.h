#pragma once
// POPUP_DropGuide: where an equipment or a card's pieces can be had. The server's answer is kept
// by the player model per (type, idn), so each guide is asked for once and served from there
// afterwards. The held item on top, the places below, playable ones first; a world dungeon opens
// its stage popup (a battle from there returns to the page the opener named), a heavenial one the
// heavenial map, the others their contents.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "net/messages/Enums.h"
#include "player/PlayerDropGuideData.h"
#include "screens/inventory/UIHaveItemInfo.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"

class PopupDropGuideProperty : public PopupProperty {
 public:
  std::string ReturnPage;
  PlayerDropGuideData::DropGuideData m_DropGuideData;
  int32_t m_IntValue = 0;
};

class POPUP_DropGuide : public PopupBase {
  ENGINE_COMPONENT(POPUP_DropGuide, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_DropGuide";
  using Source = PlayerDropGuideData::DropGuideInfoClientData;

  engine::Ref<UIHaveItemInfo> m_HaveItemInfo;
  engine::Ref<UIDraggablePanel2> m_DragPanel;
  ENGINE_OPTIONAL_REFS(m_HaveItemInfo, m_DragPanel)

  static void OpenPopup_Equip(int32_t equipmentIdn, int32_t expandIdn, std::string_view returnPage,
                              delegatePopupCallback callback);
  static void OpenPopup_CardPiece(int32_t cardIdn, std::string_view returnPage,
                                  delegatePopupCallback callback);
  static void OpenPopup(eDROPGUIDE_TYPE type, int32_t idn, std::string_view returnPage,
                        delegatePopupCallback callback, int32_t intValue);
  // Playable first, then by content, world dungeon (higher first), difficulty (higher first) and
  // event dungeon (higher first); stable.
  static void SortSources(std::vector<Source>& sources);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void OpenDungeonPopup(int32_t dungeonIdn, eDUNGEON_DIFFICULTY difficulty);
  const std::vector<Source>& Sources() const { return mDropGuideInfoList; }

 private:
  static void Show(std::string returnPage, delegatePopupCallback callback,
                   const PlayerDropGuideData::DropGuideData& guide, int32_t intValue);
  std::vector<Source> mDropGuideInfoList;
};

void RegisterPOPUP_DropGuideTemplate();
