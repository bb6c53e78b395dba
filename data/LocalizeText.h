#pragma once
// LocalizeText: the component beside a UILabel that shows the text of a string-table key instead
// of a fixed text. It keeps the key, format arguments, text replacements and texts added in front
// and behind, and rebuilds the label's text when it is enabled, when any of these change and when
// the language changes ("OnLocalizeUpdate"). A web-text key ("_wt_...") is shown through
// LocalizeManager.
//
//   label.AddComponent<LocalizeText>().SetText("POPUP_Post_Count", {LocalizeText::Param(3)});
//
// The text: the key's text (a missing key shows itself), formatted with the arguments, each
// argument that is a key shown as its text; then each replacement (a replacement that is a key
// inserts its text); then the front texts, each put in front (the last ends up first); then the
// back texts, each appended. Front and back entries that are keys show their texts.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/Format.h"

class LocalizeText : public engine::Behaviour {
  ENGINE_COMPONENT(LocalizeText, engine::Behaviour)

 public:
  // A text to find and what replaces it (itself a key or a plain text; none replaces nothing).
  struct LTReplaceData {
    LTReplaceData(std::string source, std::optional<std::string> replace)
        : m_Source(std::move(source)), m_Replace(std::move(replace)) {}
    std::string m_Source;
    std::optional<std::string> m_Replace;
  };
  // One format argument, kept for the refreshes to come: a text (shown translated when it is a
  // key) or a value.
  class Param {
   public:
    Param(std::string text) : text_(std::move(text)), isText_(true) {}  // NOLINT: implicit
    Param(const char* text) : Param(std::string(text)) {}               // NOLINT
    template <class T>
    requires(std::is_arithmetic_v<T>) Param(T value) : value_(value) {}  // NOLINT
    Param(KVL::DateTime value) : value_(value) {}                        // NOLINT
    Param(KVL::TimeSpan value) : value_(value) {}                        // NOLINT

    bool IsText() const { return isText_; }
    const std::string& Text() const { return text_; }
    KVL::FormatArg Arg() const { return isText_ ? KVL::FormatArg(text_) : value_; }

   private:
    std::string text_;
    KVL::FormatArg value_;
    bool isText_ = false;
  };
  using delLocalizeUpdateCallback = std::function<void()>;

  // The key the label starts with (set in the scene).
  std::string m_Key;
  // The first refresh resets the object's scale to one and the label's letter spacing to 0.
  bool m_bUseCustomSize = true;

  const std::string& InternalKey() const { return mInternalKey; }

  void SetText(std::string_view key) { SetText(key, std::nullopt); }
  void SetText(std::string_view key, std::optional<std::vector<Param>> parms);
  void SetTextWeb(std::string_view key, std::optional<std::vector<Param>> parms);
  void SetTextWithReplace(std::string_view key,
                          std::optional<std::vector<LTReplaceData>> replace_datas) {
    SetTextWithReplace(key, std::move(replace_datas), std::nullopt);
  }
  void SetTextWithReplace(std::string_view key,
                          std::optional<std::vector<LTReplaceData>> replace_datas,
                          std::optional<std::vector<Param>> parms);
  // Texts or keys in front (front) or behind; shown from the next refresh on.
  void SetAddedText(bool front, std::optional<std::vector<std::string>> textOrKey);
  // Shows text as the current key.
  void UpdateText(std::string_view text);
  // Rebuilds the label's text from the current key.
  void UpdateText();
  void SetLocalizeUpdateCallback(delLocalizeUpdateCallback callback) {
    mLocalizeUpdateCallback = std::move(callback);
  }
  // The language changed: refreshes, then calls the update callback.
  void OnLocalizeUpdate();

  // The label on this object, looked up once; null without one.
  UILabel* Label();
  // The label's text; empty without a label.
  std::string GetText();
  // The key set in the scene (not the current one).
  const std::string& GetKey() const { return m_Key; }
  // Without a label: alpha 1 and white, and the setters do nothing.
  float alpha();
  void set_alpha(float value);
  void SetAlpha(float value) { set_alpha(value); }
  engine::Color GetColor();
  void SetColor(const engine::Color& color);

  ENGINE_METHODS(OnLocalizeUpdate)

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void FirstStep();
  void Refresh();
  void UpdateWebText();
  std::string PostUpdate(std::string text) const;

  bool mStarted = false;
  std::string mInternalKey;
  std::optional<std::vector<Param>> mParams;
  bool mUsedWebText = false;
  std::string mWebTextKey;
  std::optional<std::vector<LTReplaceData>> mReplaceData;
  std::optional<std::vector<std::string>> mFrontAddedText;
  std::optional<std::vector<std::string>> mBackAddedText;
  engine::Ref<UILabel> mLabel;
  delLocalizeUpdateCallback mLocalizeUpdateCallback;
};
