#pragma once
// UI_DropListItem: one row of the drop guide: where an item drops (a world dungeon stage with its
// number and difficulty, an event dungeon, or another content), over that place's background. A
// click leads there: the server's shortcut jump when it sent one, else the guide's own dungeon
// popup or the event dungeon page; a place the player cannot play yet answers with a toast.
//
//   row.Init([popup = engine::Ref(popup)](int idn, eDUNGEON_DIFFICULTY d) {
//     if (popup) popup->OpenDungeonPopup(idn, d);
//   });
//   row.Setup(info);
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_DropGuideInfoData.h"

class UI_DropListItem : public engine::Behaviour {
  ENGINE_COMPONENT(UI_DropListItem, engine::Behaviour)

 public:
  // One place of the guide as the player model keeps it: the server's record, the dungeon (or
  // event dungeon) it names, whether the player may go there and the level that opens it.
  struct DropGuideInfoClientData {
    CS_DropGuideInfoData csData;
    std::optional<CS_DropGuideDungeonData> dungeon_data;
    std::optional<CS_DropGuideEventDungeonData> event_dungeon_data;
    bool isPlayEnable = false;
    int unlockLevel = 0;
  };
  // The guide's popup for a world dungeon stage.
  using OpenDungeonPopup = std::function<void(int dungeonIdn, eDUNGEON_DIFFICULTY difficulty)>;

  engine::Ref<LocalizeText> m_DungeonName;
  engine::Ref<WQYarrow_ImageLoader> m_BackImage;
  engine::Ref<LocalizeText> m_DungeonDifficulty;
  engine::Ref<UISprite> m_IMGDisable;
  engine::Ref<UISprite> m_RadillRoot;
  engine::Ref<LocalizeText> m_RadillDungeonNo;
  engine::Ref<UISprite> m_HeavenialRoot;
  engine::Ref<LocalizeText> m_HeavenialDungeonNo;
  engine::Ref<UISprite> m_ContentRoot;
  engine::Ref<UISprite> m_ContentTop_Right;
  engine::Ref<LocalizeText> m_ContentTitle;
  ENGINE_REFS(m_DungeonName, m_BackImage, m_DungeonDifficulty, m_IMGDisable, m_RadillRoot,
              m_RadillDungeonNo, m_HeavenialRoot, m_HeavenialDungeonNo, m_ContentRoot,
              m_ContentTop_Right, m_ContentTitle)
  ENGINE_METHODS(OnClick)

  // World dungeon numbers above this are heavenial stages, numbered from it.
  static constexpr int kHeavenialBase = 1000;

  void Init(OpenDungeonPopup openDungeonPopup) { mOpenDungeonPopup = std::move(openDungeonPopup); }
  void UnInit();
  void Setup(const DropGuideInfoClientData& data);
  void OnClick();

  const DropGuideInfoClientData& InfoData() const { return infoData; }
  // The slot frame of a content other than a world dungeon, and its title key's suffix.
  static const char* ContentFrameSprite(eDropGuideContentType type);
  static const char* ContentTitleSuffix(eDropGuideContentType type);
  // The image number a background key names (the whole key, a decimal integer), or none.
  static std::optional<int> BackgroundImageId(std::string_view key);

 private:
  bool IsWorldDungeon() const;
  void SetBackground(const std::string& imageKey);

  OpenDungeonPopup mOpenDungeonPopup;
  DropGuideInfoClientData infoData;
};
