#pragma once
// UIHallOfFameUserInfo: one hall of fame entry, laid out by its category and key: the rank badge or
// the season badge, the key card or the guild's emblem, the name and two or three values with
// their icons. A tap opens the player's tooltip or, for guild lists, the guild bubble.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "screens/modes/HallOfFameEntry.h"
#include "ui/UIBase.h"
#include "ui/UI_CardSmall.h"

class UIHallOfFameUserInfo : public engine::Behaviour {
  ENGINE_COMPONENT(UIHallOfFameUserInfo, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UILabel> m_RankText;
  engine::Ref<UISprite> m_RankBG;
  engine::Ref<UILabel> m_Title;
  engine::Ref<UIWidget> m_DetailBar;
  engine::Ref<UISprite> m_Icon1ArenaTier;
  engine::Ref<UISprite> m_Icon1ArenaDivision;
  engine::Ref<UISprite> m_Icon1;
  engine::Ref<engine::GameObject> m_SmallGuildEmblemPos;
  engine::Ref<UISprite> m_Icon2;
  engine::Ref<UILabel> m_Text1;
  engine::Ref<UILabel> m_Text2;
  engine::Ref<UITable> m_Icon3Table;
  engine::Ref<UISprite> m_Icon3;
  engine::Ref<UILabel> m_Text3;
  engine::Ref<UIWidget> m_SmallCardPos;
  engine::Ref<UIWidget> m_EmblemPos;
  engine::Ref<UISprite> m_Frame;
  std::vector<engine::Ref<UIRect>> m_UpdateAnchors;
  // Name and detail widths with the face shown, then without.
  int m_NameSize[2] = {642, 784};
  int m_DetailBarSize[2] = {657, 794};
  ENGINE_REFS(m_Root, m_RankText, m_RankBG, m_Title, m_DetailBar, m_Icon1ArenaTier,
              m_Icon1ArenaDivision, m_Icon1, m_SmallGuildEmblemPos, m_Icon2, m_Text1, m_Text2,
              m_Icon3Table, m_Icon3, m_Text3, m_SmallCardPos, m_EmblemPos, m_Frame)
  ENGINE_OPTIONAL_REFS(m_UpdateAnchors, mCardSmall, mGuildEmblem, mSmallGuildEmblem)
  ENGINE_METHODS(OnUserInfoClicked)

  void Init();
  void UnInit();
  void Setup(eHallOfFameUI_TabFlag category, const std::string& key, const HallOfFameEntry& entry);
  void SetShowFace(bool show);
  void SetRankImg(int rank);
  void SetSeasonBadge(int season);
  void SetCardSmall(int card_idn);
  void SetGuildEmblem(const std::string& emblem);
  void SetSmallGuildEmblem(const std::string& emblem);
  void RemoveSmallGuildEemble();
  void OnUserInfoClicked();

  const std::optional<HallOfFameEntry>& Info() const { return mInfo; }
  UI_CardSmall* CardSmall() const { return mCardSmall.get(); }
  bool ShowFace() const { return mShowFace; }

 private:
  void Face(int rank);
  void GuildNameWithEmblem(const std::string& name, const std::string& emblem);
  void Value2(const char* icon, const std::string& text);
  void ReleaseCard();
  void ReleaseEmblem();

  engine::Ref<UI_CardSmall> mCardSmall;
  engine::Ref<UIBase> mGuildEmblem;
  engine::Ref<UIBase> mSmallGuildEmblem;
  std::optional<HallOfFameEntry> mInfo;
  eHallOfFameUI_TabFlag mContentsType = eHallOfFameUI_TabFlag::None;
  std::string mSubkey;
  bool mShowFace = true;
};
