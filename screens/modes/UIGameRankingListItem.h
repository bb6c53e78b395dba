#pragma once
// UIGameRankingListItem: one row of a ranking list (UIGameRankingList): the rank with its frame and
// colour, the name of the player or guild, the player's key card or the guild's emblem, and one
// or two detail values (damage or clear time, and the guild of a player) drawn by the record's
// ranking type. The player's own row uses the second background. A tap on a player's row opens
// the profile tooltip of that nickname.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "screens/modes/GameRankingRecord.h"
#include "ui/UIBase.h"
#include "ui/UI_CardSmall.h"

// A detail value of a row: its icon (0 damage, 1 clear) and its text, in a table.
class DetailBase : public engine::Behaviour {
  ENGINE_COMPONENT(DetailBase, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_Root;
  engine::Ref<UITable> m_DetailTable;
  engine::Ref<UISpriteMulti> m_DetailIcon;
  engine::Ref<UILabel> m_DetailValue;
  ENGINE_REFS(m_Root, m_DetailTable, m_DetailIcon, m_DetailValue)

  void SetShow(bool show) { m_Root->SetActive(show); }
  bool mLaidOut = false;
};

// A detail with a second value on the left: the player's guild with its emblem.
class DetailTwo : public DetailBase {
  ENGINE_COMPONENT(DetailTwo, DetailBase)

 public:
  engine::Ref<engine::GameObject> m_DetailLeftIcon;
  engine::Ref<UILabel> m_DetailLeftValue;
  engine::Ref<engine::GameObject> m_DetailLeftUIParent;
  ENGINE_REFS(m_DetailLeftIcon, m_DetailLeftValue, m_DetailLeftUIParent)
};

class UIGameRankingListItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIGameRankingListItem, engine::Behaviour)

 public:
  enum eCreateUIFlag : int { None = 0, CardSmall = 1, GuildEmblem = 2, GuildDetailEmblem = 4 };

  engine::Ref<UISpriteMulti> m_RankBG;
  engine::Ref<UISpriteMulti> m_RankFrame;
  engine::Ref<UILabel> m_RankNum;
  engine::Ref<UILabel> m_RankName;
  engine::Ref<UISpriteMulti> m_DetailBG;
  engine::Ref<DetailBase> m_DetailOne;
  engine::Ref<DetailTwo> m_DetailTwo;
  engine::Ref<engine::GameObject> m_CardSmallParent;
  engine::Ref<engine::GameObject> m_GuildEmblemParent;
  ENGINE_REFS(m_RankBG, m_RankFrame, m_RankNum, m_RankName, m_DetailBG, m_DetailOne, m_DetailTwo,
              m_CardSmallParent, m_GuildEmblemParent)
  ENGINE_OPTIONAL_REFS(mCardSmall, mGuildEmblem, mGuildDetailEmblem)
  ENGINE_METHODS(OnClickPopupProfile)

  // Takes the widgets the flags ask for; the own row shows the second backgrounds.
  void Init(int createFlags, bool isMine);
  void UnInit();
  void SetupEmpty();
  // Null leaves the row empty.
  void Setup(const GameRankingRecord* record);
  void SetRankNum(int rank);
  void OnClickPopupProfile();

  const std::string& AccountNickName() const { return mAccountNickName; }
  UI_CardSmall* Card() const { return mCardSmall.get(); }

 private:
  void ShowEmblem(engine::Ref<UIBase>& emblem, const std::string& code);
  void Draw(const CS_RGCB_GuildRankData& row);
  void Draw(const CS_RGCB_GuildUserRankData& row);
  void Draw(const CS_RGCB_BattleUserRankData& row);
  void Draw(const CS_TrainingCenteRankingData& row);
  void ShowUser(int level, const std::string& nickname, int key_card_idn);
  // Shows the parts a type draws and hides the others.
  void Parts(bool one, bool two, bool card, bool emblem);
  // The preset on the label unless it has it already.
  static void Preset(UILabel& label, std::string& applied, const char* preset);
  void DetailValue(DetailBase& detail, int icon, const std::string& text, const char* preset);

  engine::Ref<UI_CardSmall> mCardSmall;
  engine::Ref<UIBase> mGuildEmblem;
  engine::Ref<UIBase> mGuildDetailEmblem;
  std::string mAccountNickName;
  std::string mRankPreset, mDetailOnePreset, mDetailTwoPreset;
};
