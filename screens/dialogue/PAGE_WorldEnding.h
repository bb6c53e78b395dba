#pragma once
// PAGE_WorldEnding: the first world's ending, a full-screen picture, a few text lines and a chain
// of clips interleaved with talks. The page only plays; its tutorial script (Dialogue_WorldEnding)
// decides what comes next from the events the page raises on the controller ("UIEnding_*"). Without
// a tutorial due the page sends the player home at once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "screens/dialogue/Dialogue_WorldEnding.h"
#include "ui/PageBase.h"

class PAGE_WorldEnding : public PageBase, public WorldEndingHost {
  ENGINE_COMPONENT(PAGE_WorldEnding, PageBase)
  ENGINE_REFS(m_RootWidget, m_BGImageLoader, m_Animation)
  ENGINE_OPTIONAL_REFS(m_LabelList)

 public:
  static constexpr const char* kPageName = "PAGE_WorldEnding";

  engine::Ref<UIWidget> m_RootWidget;
  engine::Ref<WQYarrow_ImageLoader> m_BGImageLoader;
  engine::Ref<engine::Animation> m_Animation;
  std::vector<engine::Ref<UILabel>> m_LabelList;

  void Begin() override;
  void UnInit() override;

  void Setup(std::string_view image_id, std::vector<std::string> text_list) override;
  void Setup(std::string_view image_id) override;
  void Play() override;
  void PlayBackgroundAni() override;
  void PlayBackgroundEndAni() override;

  const std::vector<std::string>& TextList() const { return mTextList; }

 private:
  void LoadBackground(std::string_view image_id);
  void TextStep();
  // Plays the clip (when the page has it) and answers its length.
  float PlayClip(std::string_view clip);
  void After(float seconds, std::function<void()> action);
  engine::Task WaitThen(float seconds, std::function<void()> action);
  void Raise(std::string_view event);

  std::vector<std::string> mTextList;
};

// Registers "Prefabs/PAGE/PAGE_WorldEnding".
void RegisterPAGE_WorldEndingTemplate();
