// The rune mix presentation: the piece's icon (or the invalid piece), the effect's build-up and
// finish through the effect player with the frame waiting for the build-up, the halt on close and
// the effect's release, and the opener's parameters handed back.
#include "screens/inventory/POPUP_RuneMix.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screens/inventory/EquipmentScene_test.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

// Records the effect calls; the build-up lasts a second, as the content's emitter does.
class RuneFx : public SoundPort {
 public:
  bool LoadEffectImmediate(std::string_view effect, int) override {
    played.push_back("load " + std::string(effect));
    return true;
  }
  // The second returned here is the time the popup waits before it shows its frame.
  float PlayEffectEmitterClone(std::string_view effect, std::string_view emitter, float,
                               engine::GameObject*, std::string*) override {
    played.push_back("clone " + std::string(effect) + "/" + std::string(emitter));
    return 1.0f;
  }
  float PlayEffectEmitterStaticName(std::string_view effect, std::string_view emitter) override {
    played.push_back("play " + std::string(effect) + "/" + std::string(emitter));
    return 0.5f;
  }
  void HaltEffect(std::string_view effect) override {
    played.push_back("halt " + std::string(effect));
  }
  void DestroyEffect(std::string_view effect) override {
    played.push_back("destroy " + std::string(effect));
  }
  // Static, so the calls can be read after the port has been handed to Install, and still after it
  // is replaced. For the same reason it outlives a test and has to be cleared before an exact
  // comparison.
  inline static std::vector<std::string> played;
};

constexpr const char* kPopup = "UIRoot/PopupRoot/POPUP_RuneMix/Frame/";

TEST(RuneMixPopup, TheFrameShowsAfterTheBuildUpAndAnUnknownPieceIsInvalid) {
  engine::testing::Harness h;
  inventory_testing::InventoryScene s(h);
  ASSERT_TRUE(s.Start());
  inventory_testing::LoadEquipmentRows();
  RuneFx::played.clear();
  SoundPort::Install(std::make_unique<RuneFx>());
  int closed = 0;
  ValueArray params;
  // 999 stands for a piece with no row. The 7 is an opener's parameter that the popup itself
  // doesn't read; it has to come back through the callback.
  POPUP_RuneMix::OpenPopup(999,
                           [&](int btnId, const ValueArray& p) {
                             closed = btnId;
                             params = p;
                           },
                           {7});
  ASSERT_TRUE(s.shell.RunUntilPopup());
  auto* popup = dynamic_cast<POPUP_RuneMix*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(s.Label(std::string(kPopup) + "Content/Name"), "Invalid");
  ASSERT_NE(popup->Equip(), nullptr) << "the piece is shown by an equipment icon";
  // The icon keeps the requested number although its picture is the invalid one.
  EXPECT_EQ(popup->Equip()->EquipmentIDN(), 999);
  EXPECT_EQ(popup->Equip()->m_Item->IconName(), "icon_equip_Invalid");
  EXPECT_FLOAT_EQ(popup->m_Frame->alpha(), 0.0f) << "hidden during the build-up";
  // The exact list also shows that the finish has not been played yet.
  EXPECT_EQ(RuneFx::played, (std::vector<std::string>{"load UI_RuneMix", "clone UI_RuneMix/Act"}));
  // Enough frames to outlast the one-second build-up.
  h.Frames(90);
  EXPECT_FLOAT_EQ(popup->m_Frame->alpha(), 1.0f);
  EXPECT_EQ(RuneFx::played.back(), "play UI_RuneMix/Finish") << "the finish follows the build-up";
  // Emptied so that the comparison after the close sees the closing calls alone.
  RuneFx::played.clear();
  s.TapClosing(std::string(kPopup) + "Btn_Close");
  h.Frames(10);
  // A plain close reports -1 and still hands back the opener's parameters.
  EXPECT_EQ(closed, -1);
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(*params[0].As<int>(), 7);
  // The order matters: Close halts the effect first, then UnInit destroys it.
  EXPECT_EQ(RuneFx::played, (std::vector<std::string>{"halt UI_RuneMix", "destroy UI_RuneMix"}));
  // Puts a plain port back, so that later tests don't go on recording.
  SoundPort::Install(std::make_unique<SoundPort>());
}

TEST(RuneMixPopup, AKnownPieceShowsItsRowsIcon) {
  engine::testing::Harness h;
  inventory_testing::InventoryScene s(h);
  ASSERT_TRUE(s.Start());
  inventory_testing::LoadEquipmentRows();
  // The expected icon name is taken from the row itself, so the test holds whatever icon the
  // loaded data gives piece 10.
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(10);
  ASSERT_NE(row, nullptr);
  // Opens without a callback and with the default empty parameters, which the opener allows.
  POPUP_RuneMix::OpenPopup(10, nullptr);
  ASSERT_TRUE(s.shell.RunUntilPopup());
  auto* popup = dynamic_cast<POPUP_RuneMix*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->Equip(), nullptr);
  EXPECT_EQ(popup->Equip()->EquipmentIDN(), 10);
  EXPECT_EQ(popup->Equip()->m_Item->IconName(), "icon_equip_" + row->IconID);
}

// The name stays hidden with the frame through the build-up, then its clip brings it in: it fades
// in from a larger size and settles at full size and full alpha.
TEST(RuneMixPopup, TheNameAnimatesInWhenTheFrameShows) {
  engine::testing::Harness h;
  inventory_testing::InventoryScene s(h);
  ASSERT_TRUE(s.Start());
  inventory_testing::LoadEquipmentRows();
  // Needed for its one-second build-up, which gives the test a span in which the name is hidden.
  // The recorded calls are not read here, so the list isn't cleared.
  SoundPort::Install(std::make_unique<RuneFx>());
  POPUP_RuneMix::OpenPopup(10, nullptr);
  ASSERT_TRUE(s.shell.RunUntilPopup());
  auto* popup = dynamic_cast<POPUP_RuneMix*>(PopupManager::Instance()->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->m_EquipTextAnim.get(), nullptr);
  UILabel& name = *popup->m_EquipText;
  engine::Animation& anim = *popup->m_EquipTextAnim;
  // The name is hidden through its parent: it sits under Content, whose alpha is 0. Its own clip
  // has not started.
  EXPECT_FALSE(name.isVisible()) << "hidden during the build-up";
  EXPECT_FALSE(anim.isPlaying());
  // Stops at the moment the frame shows instead of after a fixed time, so the 0.1 s below counts
  // from the clip's start.
  ASSERT_TRUE(h.RunUntil([&] { return popup->m_Frame->alpha() == 1.0f; }, 120, "frame shown"));
  EXPECT_TRUE(anim.isPlaying()) << "the name's clip plays as the frame shows";
  // A quarter into the 0.4 s clip: the scale is still on its way down from 1.6, and alpha, which
  // takes 0.2 s to fill, is about half.
  h.Seconds(0.1f);
  const engine::Vector3 growing = name.transform().localScale();
  EXPECT_GT(growing.x, 1.05f) << "it comes in larger than its size";
  EXPECT_LT(name.alpha(), 1.0f) << "and still fading in";
  // 0.6 s in all, past the clip's end. It plays once, so the last keys, scale 1 and alpha 1, must
  // remain.
  h.Seconds(0.5f);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_FLOAT_EQ(name.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(name.transform().localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(name.alpha(), 1.0f);
  EXPECT_TRUE(name.isVisible());
  SoundPort::Install(std::make_unique<SoundPort>());
}

}  // namespace
