/*
 * Shows two terms documents side by side and takes the player's agreement. OpenPopup passes the
 * popup's type in a property record; Init reads it, picks the bottom row and loads both texts,
 * from the data folder if possible and otherwise from the built-in resources. Each tick flips its
 * own flag and then runs AfterTick, which acts once both are set: it reports the agreement where
 * the type calls for it and closes. The template supplies the widgets that all of this relies on.
 */
#include "startup/POPUP_TermsAndConditions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "app/GameMain.h"
#include "base/URLData.h"
#include "data/ConfigManager.h"
#include "data/LocalizeManager.h"
#include "data/LocalizeText.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIPanel.h"
#include "kvl/data/WholeFile.h"
#include "net/dispatch/Network.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "startup/StartAccountPort.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

// A terms text is a few pages.
constexpr size_t kMaxTermsBytes = 4 << 20;

// A table's file name must stay inside the config folder.
bool SafeName(const std::string& name) {
  // Refuses an empty name, a leading slash, a backslash and two dots in a row anywhere, even
  // inside a word. A slash further in is allowed, so a table may name a file in a subfolder.
  return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos &&
         name.find('\\') == std::string::npos;
}

// A missing file is an ordinary result and gives nullopt silently, since ReadDocument tries
// several places. A file that exists but cannot be read within the 4 MiB limit is logged too.
std::optional<std::string> ReadDataFile(const std::string& path) {
  std::error_code error;
  // The overload with an error code reports trouble as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::string why;
  const std::optional<std::vector<uint8_t>> bytes =
      KVL::WholeFile::TryRead(path, why, kMaxTermsBytes);
  if (!bytes) {
    engine::Log::Warning("the terms file " + path + " cannot be read: " + why);
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

// An asset with empty text still counts as found, so the search in ReadDocument stops at it.
std::optional<std::string> ReadResource(const std::string& path) {
  if (const auto* text = engine::Resources::Load<engine::TextAsset>(path)) return text->text();
  return std::nullopt;
}

}  // namespace

// The record carries the type to Init. Without a manager it is destroyed here, along with the
// callback.
void POPUP_TermsAndConditions::OpenPopup(POPUP_TYPE type, delegatePopupCallback callback) {
  auto record = std::make_unique<PopupTermsAndConditionsProperty>();
  record->m_PopupName = kPopupName;
  record->m_PopupType = type;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Tries four places and takes the first hit. For a default row "Terms_English" with localize
// "English", language "Korean" and agreement 2, it looks for "Terms_Korean_2" in the data folder,
// then in the resources, and then for plain "Terms_English" in the same two places. The result is
// nullopt when all four miss.
std::optional<std::string> POPUP_TermsAndConditions::ReadDocument(const StartupPorts::TermsRow& row,
                                                                  const std::string& language,
                                                                  int agreementIdx,
                                                                  const std::string& dataFolder,
                                                                  const std::string& resourcePath) {
  std::string name = row.fileName;
  // An empty localize must be kept out: searching for an empty string succeeds at position 0, and
  // the language would be put in front of the name.
  if (row.isDefault && row.localize != language && !row.localize.empty()) {
    if (const size_t at = name.find(row.localize); at != std::string::npos)
      name.replace(at, row.localize.size(), language);
  }
  // Index 0 means no suffix, while 2 gives "_2".
  const std::string suffix = agreementIdx != 0 ? "_" + std::to_string(agreementIdx) : std::string();
  const auto dataFile = [&](const std::string& file) -> std::optional<std::string> {
    // A refused name counts as not found, so the search simply goes on to the resources.
    if (!SafeName(file)) return std::nullopt;
    return ReadDataFile(dataFolder + "/config/" + file + ".bytes");
  };
  // The data folder comes before the resources at each step, so a file there replaces the built-in
  // text of the same name.
  if (auto text = dataFile(name + suffix)) return text;
  if (auto text = ReadResource(resourcePath + "/" + name + suffix)) return text;
  if (auto text = dataFile(row.fileName)) return text;
  return ReadResource(resourcePath + "/" + row.fileName);
}

void POPUP_TermsAndConditions::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  PopupBase::Init(addedPanelDepth, std::move(property));
  // Read after the base Init, which has taken over the record. With a record of another type,
  // mType keeps the value it had.
  if (const auto* record = PropertyAs<PopupTermsAndConditionsProperty>())
    mType = record->m_PopupType;
  // These two types share a row that has no buttons, so ticking both boxes is how the player moves
  // on.
  const bool account = mType == POPUP_TYPE::ACCOUNT_CREATE || mType == POPUP_TYPE::Installed;
  m_bottomAccount->gameObject().SetActive(account);
  m_bottomAgreeDenied->gameObject().SetActive(mType == POPUP_TYPE::InstalledAgreeDenied);
  m_bottomSetting->gameObject().SetActive(mType == POPUP_TYPE::SETTING);
  // The flags and the tick marks must agree from the start, because the click methods flip the
  // flag and copy it to the mark.
  mCheckLeftTOS = false;
  mCheckRightTOS = false;
  m_LeftCheck->gameObject().SetActive(false);
  m_RightCheck->gameObject().SetActive(false);
  LoadDocument(1, m_LeftOSTextList.get(), m_LeftOSScroll.get());
  LoadDocument(2, m_RightOSTextList.get(), m_RightOSScroll.get());
}

// Lays out both texts again after Init. It also covers a side for which LoadDocument returned
// early, before its own Relayout.
void POPUP_TermsAndConditions::PostInit() {
  Relayout(m_LeftOSTextList.get(), m_LeftOSScroll.get());
  Relayout(m_RightOSTextList.get(), m_RightOSScroll.get());
}

void POPUP_TermsAndConditions::Relayout(UILabel* list, UIScrollView* scroll) {
  // The label is marked first, so that the scroll view does not measure the old text.
  if (list != nullptr) list->MarkAsChanged();
  // The text's first line at the top of the view, the bounds measured for the new height.
  if (scroll != nullptr) scroll->ResetPosition();
}

// Without a table row the label keeps what it shows. With a row but no readable document it is
// emptied, so no text from elsewhere is taken for the terms.
void POPUP_TermsAndConditions::LoadDocument(int order, UILabel* list, UIScrollView* scroll) {
  if (list == nullptr) return;
  const auto& find = StartupPorts::Data().findTerms;
  const LocalizeManager* strings = LocalizeManager::Instance();
  // Without a LocalizeManager the language is empty, and the row lookup still runs with that.
  const std::string language = strings != nullptr ? strings->GetLocalize() : std::string();
  const std::optional<StartupPorts::TermsRow> row = find ? find(order, language) : std::nullopt;
  if (!row) return;
  const int agreement = PlayerData::Instance().mAppConfig().agreement_idx;
  const std::optional<std::string> text =
      ReadDocument(*row, language, agreement, URLData::GetDataFilePath(),
                   ConfigManager::Instance().RESOURCE_PATH);
  // Line by line, as the list shows them; a file's carriage returns are no lines of their own.
  std::string shown;
  if (text) {
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The break goes before a line and only once there is text. "A\r\n\r\nB\r\n" becomes "A", a
      // blank line and "B", with no break at the end; blank lines at the very start are dropped.
      if (!shown.empty()) shown += '\n';
      shown += line;
    }
  }
  list->set_text(shown);
  // A size of 0 or less keeps the template's font size. It is set before Relayout because it
  // changes the height that is measured.
  if (row->textSize > 0) list->set_fontSize(row->textSize);
  Relayout(list, scroll);
}

// A second tap takes the tick away again, so AfterTick must look at both flags every time.
void POPUP_TermsAndConditions::OnLeftTOSClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mCheckLeftTOS = !mCheckLeftTOS;
  m_LeftCheck->gameObject().SetActive(mCheckLeftTOS);
  AfterTick();
}

void POPUP_TermsAndConditions::OnRightTOSClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mCheckRightTOS = !mCheckRightTOS;
  m_RightCheck->gameObject().SetActive(mCheckRightTOS);
  AfterTick();
}

// Runs after every tap on either box and does nothing until both are ticked. The order of ticking
// does not matter.
void POPUP_TermsAndConditions::AfterTick() {
  if (!mCheckLeftTOS || !mCheckRightTOS || mAgreed) return;
  // A settings popup only shows the texts.
  if (mType == POPUP_TYPE::SETTING) return;
  // Set before anything is sent, so clearing and ticking a box again while the popup closes cannot
  // send the agreement twice.
  mAgreed = true;
  // The Installed type sends nothing and leaves the login flags alone; it only closes.
  if (mType != POPUP_TYPE::Installed) {
    Network::Instance().SendPacket(C2G_AccountAgree{});
    StartAccountPort& account = StartAccountPort::Get();
    // Both flags are removed at once, without waiting for an answer from the server.
    account.RemoveLoginFlag(eLOGIN_HAS_FLAG::NeedAgree);
    account.RemoveLoginPostFlag(eLOGINPOST_HAS_FLAG::NeedAgreeForce);
  }
  Close();
}

// Closes without reporting an agreement; the packet and the flags belong to AfterTick alone.
void POPUP_TermsAndConditions::OnAgreeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  Close();
}

// Refusing the terms ends the game, so the popup is not closed and its callback is not called from
// here.
void POPUP_TermsAndConditions::OnDenyClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (GameMain* main = GameMain::Instance()) main->ApplicationQuit(false);
}

// Closing on the back key is added only for the settings type, where no agreement is awaited.
void POPUP_TermsAndConditions::HandleBackKeyClicked() {
  PopupBase::HandleBackKeyClicked();
  if (mType == POPUP_TYPE::SETTING) Close();
}

void RegisterPOPUP_TermsAndConditionsTemplate() {
  engine::TemplateRegistry::Register(
      "Prefabs/POPUP/POPUP_TermsAndConditions", [](engine::TemplateBuilder& b) {
        using namespace template_parts;
        PopupParts<POPUP_TermsAndConditions> parts =
            PopupRoot<POPUP_TermsAndConditions>(b, POPUP_TermsAndConditions::kPopupName, 1000, 600);
        POPUP_TermsAndConditions& popup = parts.popup;
        // Builds one column and fills the popup's references through its reference parameters.
        // Both columns thus share one layout and differ in position, click method and the fields
        // they fill.
        const auto side = [&](const char* name, float x, const char* method,
                              engine::Ref<UISprite>& box, engine::Ref<UIWidget>& tick,
                              engine::Ref<UILabel>& list, engine::Ref<UIScrollView>& view) {
          engine::TemplateNode root = Child(parts.frame, name, {x, 0, 0});
          // Behind the text: a drag anywhere in the view scrolls it, between lines too.
          engine::TemplateNode drag = Child(root, "DragArea", {0, 80, 0});
          // Has the size and place of the clip region below, 440 by 300, so the whole visible area
          // takes drags.
          Collider(Widget<UIWidget>(drag, 440, 300, 2));
          UIDragScrollView& dragScroll = drag.Add<UIDragScrollView>();
          engine::TemplateNode scroll = Child(root, "Scroll", {0, 80, 0});
          UIPanel& clip = scroll.Add<UIPanel>();
          clip.set_depth(2);
          clip.set_clipping(UIPanel::Clipping::SoftClip);
          clip.set_baseClipRegion({0, 0, 440, 300});
          UIScrollView& scrollView = scroll.Add<UIScrollView>();
          scrollView.movement = UIScrollView::Movement::Vertical;
          view = &scrollView;
          // Linked only now because the drag area is created before the scroll view it moves.
          dragScroll.scrollView = &scrollView;
          // The text grows downwards from the view's top edge as its lines come.
          // (The pivot change keeps the rectangle in place: the top edge is at the view's.)
          UILabel& text = Widget<UILabel>(Child(scroll, "TextList"), 420, 300, 3);
          text.set_pivot(UIWidget::Pivot::Top);
          text.set_overflowMethod(UILabel::Overflow::ResizeHeight);
          list = &text;
          engine::TemplateNode check = Child(root, "Check", {0, -110, 0});
          UISprite& sprite = Widget<UISprite>(check, 60, 60, 3);
          Collider(sprite);
          box = &sprite;
          // Init hides this mark and the click method shows or hides it; the box around it stays
          // visible and takes the tap.
          tick = &Widget<UISprite>(Child(check, "Tick"), 50, 50, 4);
          EventDelegate::Add(check.Add<UIEventTrigger>().onClick, EventDelegate(&popup, method));
        };
        side("Left", -240, "OnLeftTOSClicked", popup.m_LeftTOSSprite, popup.m_LeftCheck,
             popup.m_LeftOSTextList, popup.m_LeftOSScroll);
        side("Right", 240, "OnRightTOSClicked", popup.m_RightTOSSprite, popup.m_RightCheck,
             popup.m_RightOSTextList, popup.m_RightOSScroll);
        // Takes the row as a parameter, so a button is shown and hidden together with the row it
        // belongs to.
        const auto button = [&](engine::TemplateNode& row, const char* name, float x,
                                const char* method, const char* key) {
          engine::TemplateNode node = Child(row, name, {x, 0, 0});
          Collider(Widget<UISprite>(node, 240, 70, 3));
          EventDelegate::Add(node.Add<UIEventTrigger>().onClick, EventDelegate(&popup, method));
          engine::TemplateNode label = Child(node, "Label");
          Widget<UILabel>(label, 220, 40, 4);
          label.Add<LocalizeText>().m_Key = key;
        };
        // The three bottom rows sit at the same place, and Init shows at most one of them.
        engine::TemplateNode account = Child(parts.frame, "BottomAccount", {0, -220, 0});
        popup.m_bottomAccount = &Widget<UIWidget>(account, 900, 80, 2);
        engine::TemplateNode setting = Child(parts.frame, "BottomSetting", {0, -220, 0});
        popup.m_bottomSetting = &Widget<UIWidget>(setting, 900, 80, 2);
        button(setting, "Btn_Agree", 0, "OnAgreeClicked", "POPUP_OK");
        engine::TemplateNode denied = Child(parts.frame, "BottomAgreeDenied", {0, -220, 0});
        popup.m_bottomAgreeDenied = &Widget<UIWidget>(denied, 900, 80, 2);
        button(denied, "Btn_Deny", -200, "OnDenyClicked", "POPUP_Exit");
        button(denied, "Btn_Agree", 200, "OnAgreeClicked", "POPUP_OK");
      });
}
