#pragma once
// POPUP_CardDisassemble: turns one card, or a package of cards, into card pieces. It shows what is
// lost and any running drop bonus, refuses when too few cards would remain, asks when a card still
// counts for a collection, offers to take the cards' equipment off first, then sends
// C2G_CardExtraction (one card) or C2G_CardExtractionPackage and shows the rewards. The close
// callback gets 1 after a disassembly.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/C_RewardDataEquipmentExpand.h"
#include "screens/growth/UIPopupCardDisassembleUnEquipmentPopup.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardMiddle.h"
#include "ui/UI_CardSmall.h"

struct G2C_CardExtractionAck;
struct G2C_CardExtractionPackageAck;

class PopupCardDisassembleProperty : public PopupProperty {
 public:
  std::vector<CS_CardData> m_CardDatas;
};

class POPUP_CardDisassemble;

// A package list row: the card, with the drop icon when its drop info raises its EXP drop; a touch
// names the card above the list.
class UIPopupCardDisassembleContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDisassembleContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UISprite> m_DropIcon;
  ENGINE_REFS(m_CardParent, m_DropIcon)
  ENGINE_OPTIONAL_REFS(mCard, mParent)
  ENGINE_METHODS(OnCardClicked)

  void Init(POPUP_CardDisassemble& popup);
  void UnInit() { mParent = nullptr; }
  void Setup(const CS_CardData& card);
  void OnCardClicked();
  UI_CardSmall* Card() const { return mCard.get(); }

 private:
  engine::Ref<UI_CardSmall> mCard;
  engine::Ref<POPUP_CardDisassemble> mParent;
  int32_t mCardIDN = 0;
};

class POPUP_CardDisassemble : public PopupBase {
  ENGINE_COMPONENT(POPUP_CardDisassemble, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_CardDisassemble";

  engine::Ref<UIWidget> m_DisassembleSingle;
  engine::Ref<UIWidget> m_DisassemblePackage;
  engine::Ref<UIPopupCardDisassembleUnEquipmentPopup> m_UnEquipEquipmentPopup;
  engine::Ref<UILabel> m_SingleCardName;
  engine::Ref<UILabel> m_PackagCardName;
  engine::Ref<UILabel> m_CardCount;
  engine::Ref<UILabel> m_CardDescription;
  engine::Ref<UILabel> m_DropExpDescription;
  engine::Ref<UIWidget> m_SingleDropIcon;
  engine::Ref<engine::GameObject> m_SingleCardParent;
  engine::Ref<UIDraggablePanel2> m_ScrollView;
  engine::Ref<UIPopupCardDisassembleContent> m_Template;
  engine::Ref<UIScrollView> m_DescriptionScroll;
  engine::Ref<engine::GameObject> m_Guide_OKBtn;
  ENGINE_REFS(m_DisassembleSingle, m_DisassemblePackage, m_UnEquipEquipmentPopup, m_SingleCardName,
              m_PackagCardName, m_CardCount, m_CardDescription, m_DropExpDescription,
              m_SingleDropIcon, m_SingleCardParent, m_ScrollView, m_Template)
  ENGINE_OPTIONAL_REFS(m_DescriptionScroll, m_Guide_OKBtn, mCardMiddle, mCard)
  ENGINE_METHODS(OnExtractionClicked)

  static void OpenPopup(const CS_CardData& card, delegatePopupCallback closed);
  static void OpenPopup(std::vector<CS_CardData> cards, delegatePopupCallback closed);

  // The least number of cards that must remain: 3 while the gacha tutorial is due, else the card
  // configuration's.
  static int32_t MinHasCardCount();
  // The rewards shown after a disassembly: the pieces first, then the server's list, then the
  // returned stacks; last the returned individual equipment, each with its own record.
  struct ShownRewards {
    std::vector<CS_RewardData> rewards;
    std::vector<C_RewardDataEquipmentExpand> equipment;
  };
  static ShownRewards BuildRewards(const G2C_CardExtractionAck& ack, int32_t card_idn);
  static ShownRewards BuildRewards(const G2C_CardExtractionPackageAck& ack);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void Begin() override;
  void OnReActive(std::string_view popupName, bool interaction) override;
  void HandleBackKeyClicked() override;

  void OnExtractionClicked();
  void OnPackageCardClicked(int32_t card_idn);
  const std::vector<CS_CardData>& CardDataList() const { return mCardDataList; }
  UI_CardMiddle* CardMiddle() const { return mCardMiddle.get(); }

 private:
  void UpdateDropExpInfo();
  void OnRunCardExtraction(int btn_id);
  void UnEquipmentCloseCallback(int btn_id, const std::vector<int32_t>& expand_idns);
  void Finish(ShownRewards shown, std::optional<CS_RewardApplyData> apply, bool single);
  engine::Task AppearReward(ShownRewards shown, std::optional<CS_RewardApplyData> apply,
                            bool single);

  void SetupRows(UIDraggablePanel2::Rows rows);

  std::vector<CS_CardData> mCardDataList;
  engine::Ref<UI_CardMiddle> mCardMiddle;
  engine::Ref<UI_CardSmall> mCard;
  bool mHasEnchantPlusCard = false;
};

void RegisterPOPUP_CardDisassembleTemplate();
