/*
 * Builds a label's text from a string-table key and writes it to the UILabel on the same object.
 * The text setters store the key, arguments and replacements and then rebuild at once, while
 * SetAddedText only stores. Refresh picks the path: a web text goes through LocalizeManager,
 * anything else through UpdateText, which looks up and formats the text and hands it to PostUpdate
 * for replacements and added texts. The inputs are kept, so enabling the object or changing the
 * language can repeat the build.
 */
#include "data/LocalizeText.h"

#include "data/LocalizeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "kvl/data/ClientStringData.h"

namespace {

KVL::ClientStringData& Strings() {
  return KVL::ClientStringData::Instance();
}

// A key's text, or the text itself when it is no key.
std::string Translated(std::string_view textOrKey) {
  return Strings().GetString(textOrKey);
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "a" to "aa" turns "aba" into "aabaa". An empty from would match at every
// position and never end, which is why PostUpdate skips empty sources.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

void LocalizeText::SetText(std::string_view key, std::optional<std::vector<Param>> parms) {
  mInternalKey = key;
  mParams = std::move(parms);
  mUsedWebText = false;
  mWebTextKey.clear();
  mReplaceData.reset();
  UpdateText();
}

void LocalizeText::SetTextWeb(std::string_view key, std::optional<std::vector<Param>> parms) {
  mInternalKey = key;
  mWebTextKey = key;
  mParams = std::move(parms);
  mUsedWebText = true;
  mReplaceData.reset();
  UpdateWebText();
}

void LocalizeText::SetTextWithReplace(std::string_view key,
                                      std::optional<std::vector<LTReplaceData>> replace_datas,
                                      std::optional<std::vector<Param>> parms) {
  mInternalKey = key;
  mParams = std::move(parms);
  mUsedWebText = false;
  mWebTextKey.clear();
  mReplaceData = std::move(replace_datas);
  UpdateText();
}

void LocalizeText::SetAddedText(bool front, std::optional<std::vector<std::string>> textOrKey) {
  (front ? mFrontAddedText : mBackAddedText) = std::move(textOrKey);
}

// Only the key changes: arguments, replacements and the web flag stay, so after SetTextWeb the
// next Refresh goes through LocalizeManager again.
void LocalizeText::UpdateText(std::string_view text) {
  mInternalKey = text;
  UpdateText();
}

void LocalizeText::UpdateText() {
  UILabel* label = Label();
  // Without a label the scale and spacing reset below stays pending.
  if (label == nullptr) return;
  std::string text;
  if (!mParams) {
    text = Strings().GetString(mInternalKey);
  } else {
    // Arguments that are keys are shown as their texts; the texts live here during the call.
    std::vector<std::string> translated(mParams->size());
    std::vector<KVL::FormatArg> args;
    args.reserve(mParams->size());
    for (size_t i = 0; i < mParams->size(); ++i) {
      const Param& param = (*mParams)[i];
      if (param.IsText() && Strings().Contains(param.Text())) {
        translated[i] = Strings().GetString(param.Text());
        args.emplace_back(translated[i]);
      } else {
        args.push_back(param.Arg());
      }
    }
    text = args.empty() ? Strings().GetString(mInternalKey)
                        : Strings().GetString(mInternalKey, false, args);
  }
  label->set_text(PostUpdate(std::move(text)));
  if (m_bUseCustomSize) {
    transform().set_localScale(engine::Vector3::one);
    label->set_spacingX(0);
    m_bUseCustomSize = false;
  }
}

std::string LocalizeText::PostUpdate(std::string text) const {
  if (mReplaceData) {
    // Replacements run in order on the result so far, so a later one also finds what an earlier
    // one inserted: "a" to "b", then "b" to "c", turns "a" into "c".
    for (const LTReplaceData& data : *mReplaceData) {
      if (data.m_Source.empty() || !data.m_Replace) continue;
      const std::string replace = Strings().Contains(*data.m_Replace)
                                      ? Strings().GetString(*data.m_Replace)
                                      : *data.m_Replace;
      ReplaceAll(text, data.m_Source, replace);
    }
  }
  if (mFrontAddedText) {
    for (const std::string& added : *mFrontAddedText) text = Translated(added) + text;
  }
  if (mBackAddedText) {
    for (const std::string& added : *mBackAddedText) text += Translated(added);
  }
  return text;
}

void LocalizeText::UpdateWebText() {
  // Without a manager the label keeps what it shows.
  if (LocalizeManager* manager = LocalizeManager::Instance()) {
    manager->ApplyWebLocalizeText(mWebTextKey, engine::Ref<LocalizeText>(this), nullptr);
  }
}

void LocalizeText::Refresh() {
  if (mUsedWebText) {
    UpdateWebText();
  } else {
    UpdateText();
  }
}

void LocalizeText::OnLocalizeUpdate() {
  Refresh();
  if (mLocalizeUpdateCallback) mLocalizeUpdateCallback();
}

void LocalizeText::FirstStep() {
  // A key set before the first enable wins over the scene key.
  if (mInternalKey.empty()) mInternalKey = m_Key;
  mStarted = true;
  Refresh();
}

void LocalizeText::Start() {
  if (!mStarted) FirstStep();
}

void LocalizeText::OnEnable() {
  Label();
  if (!mStarted) FirstStep();
  Refresh();
}

// A miss is not remembered: each call searches again until the object has a label, so callers must
// expect null.
UILabel* LocalizeText::Label() {
  // An instantiated copy carries the original's looked-up label: it looks up its own.
  if (!mLabel || &mLabel->gameObject() != &gameObject())
    mLabel = gameObject().GetComponent<UILabel>();
  return mLabel.get();
}

std::string LocalizeText::GetText() {
  UILabel* label = Label();
  return label == nullptr ? std::string() : label->text();
}

float LocalizeText::alpha() {
  UILabel* label = Label();
  return label == nullptr ? 1.0f : label->alpha();
}

void LocalizeText::set_alpha(float value) {
  if (UILabel* label = Label()) label->set_alpha(value);
}

engine::Color LocalizeText::GetColor() {
  UILabel* label = Label();
  return label == nullptr ? engine::Color::white : label->color();
}

void LocalizeText::SetColor(const engine::Color& color) {
  if (UILabel* label = Label()) label->set_color(color);
}
