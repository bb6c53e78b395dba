#pragma once
// POPUP_DeckSelect: the choice of one deck out of a caller's list of decks, optionally against a
// time-out shown by a progress bar. The close callback's button id is the picked deck's index in
// the list, -1 when none is picked; with a time-out the popup closes itself when the time is up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UI_CardMiddle.h"

class UIPopupDeckSelectContent;

class POPUP_DeckSelect : public PopupBase {
  ENGINE_COMPONENT(POPUP_DeckSelect, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_DeckSelect";
  struct DeckCardData {
    std::vector<int32_t> card_idns;
  };

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIDraggablePanel2> m_CardListPanel;
  engine::Ref<UILabel> m_TopInformation;
  engine::Ref<UILabel> m_CenterInformation;
  engine::Ref<UIProgressBar> m_ProgressBar;
  ENGINE_REFS(m_Title, m_CardListPanel, m_TopInformation, m_CenterInformation, m_ProgressBar)

  static void OpenPopup(std::string title, std::vector<DeckCardData> decks, std::string information,
                        int timeout_seconds, delegatePopupCallback closed);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void OnSelectedDeck(int deck_index, bool selected);
  int SelectedDeck() const { return mSelectedDeck; }

 protected:
  // Runs the time-out.
  void Update() override;

 private:
  int mSelectedDeck = -1;
  // The running time-out: seconds gone of its length; none runs below 0.
  float mElapsed = -1.0f;
  float mTimeOut = 0.0f;
};

class PopupDeckSelectProperty : public PopupProperty {
 public:
  PopupDeckSelectProperty() { m_PopupName = POPUP_DeckSelect::kPopupName; }
  std::string m_Title;
  std::vector<POPUP_DeckSelect::DeckCardData> m_DeckList;
  std::string m_Information;
  float m_TimeOutSeconds = 0.0f;
};

// One deck of the choice: its owned cards packed from the first slot, and its select button.
class UIPopupDeckSelectContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupDeckSelectContent, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_SelectedFrame;
  std::vector<engine::Ref<engine::GameObject>> m_CardParents;
  engine::Ref<UISpriteMulti> m_SelectedButton;
  engine::Ref<UILabel> m_SelectedText;
  ENGINE_REFS(m_SelectedFrame)
  ENGINE_OPTIONAL_REFS(m_CardParents, m_SelectedButton, m_SelectedText, mCardList, mPopupDeckSelect)
  ENGINE_METHODS(OnClickedDeck)

  int DeckIndex() const { return mDeckIndex; }
  bool Selected() const { return mSelected; }
  // The cards shown, in slot order.
  std::vector<int32_t> ShownCards() const;

  void Init(POPUP_DeckSelect& owner);
  void Setup(int index, const POPUP_DeckSelect::DeckCardData& deck, bool selected);
  void SetSelected(bool selected);
  void OnClickedDeck();
  void UnInit();

 private:
  int mDeckIndex = -1;
  std::vector<engine::Ref<UI_CardMiddle>> mCardList;
  engine::Ref<POPUP_DeckSelect> mPopupDeckSelect;
  bool mSelected = false;
  std::vector<int32_t> mShown;
};

void RegisterPOPUP_DeckSelectTemplate();
