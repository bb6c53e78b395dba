/*
 * Tests the reports of LayerCheck and the target list that TargetGraph parses. The fixture tests
 * read a real folder through ReadTree, while the case tests parse a manifest written here and, for
 * includes, lay one file over a small tree in memory. Whole lists of reports are compared, so an
 * extra report fails a test just as a missing one does. A manifest has one tab-separated record
 * per line: a target with folder and role, a source of a target, or a link between two names.
 */
#include "tools/layers/LayerCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace {

using qvr::layers::LayerCheck;
using qvr::layers::TargetGraph;

// Prints through the violation's own operator<<, so the comparisons cover the file, the line
// number and the format as well as the text.
std::vector<std::string> Lines(const std::vector<LayerCheck::Violation>& violations) {
  std::vector<std::string> lines;
  for (const auto& v : violations) {
    std::ostringstream line;
    line << v;
    lines.push_back(line.str());
  }
  return lines;
}

// The target list of a fixture folder of testdata/.
std::optional<TargetGraph> FixtureGraph(const std::string& root) {
  std::ifstream in(root + "/qvr-targets.tsv");
  const std::string manifest((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  std::string error;
  auto graph = TargetGraph::Parse(manifest, error);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
  // function that has one. Callers therefore assert the optional before they use it.
  EXPECT_TRUE(graph) << error;
  return graph;
}

TEST(LayerCheckTest, ThePlantedReachUpOfTheFixtureIsReported) {
  const std::string root = QVR_TEST_DATA_DIR "/planted";
  const auto graph = FixtureGraph(root);
  ASSERT_TRUE(graph);
  const LayerCheck::Tree tree = LayerCheck::ReadTree(root);
  // Pins what ReadTree picks up from the fixture, so that a file wrongly skipped or wrongly read
  // shows here and not as a puzzling list of reports.
  ASSERT_EQ(tree.size(), 5u);
  EXPECT_EQ(
      Lines(LayerCheck::Check(*graph, tree)),
      (std::vector<std::string>{
          "kvl/data/Table.h:4: includes \"engine/core/Vector.h\" of engine, a layer above kvl",
          "kvl/data/Table.h:4: includes \"engine/core/Vector.h\" of engine_core, which kvl_data "
          "does not link",
      }));
}

// A small tree of every layer: libraries, their tests, a generated-header folder and test kits.
const char* const kManifest =
    "target\tkvl_data\tkvl/data\tlibrary\n"
    "source\tkvl_data\tkvl/data/Text.cpp\n"
    "target\tkvl_testing\tkvl/testing\tlibrary\n"
    "link\tkvl_testing\tkvl_data\n"
    "target\tengine_core\tengine/core\tlibrary\n"
    "link\tengine_core\tkvl_data\n"
    "target\tengine_testing\tengine/testing\tlibrary\n"
    "link\tengine_testing\tengine_core\n"
    "link\tengine_testing\tGTest::gtest\n"
    "target\tnet_messages\tnet/messages\tlibrary\n"
    "link\tnet_messages\tkvl_data\n"
    "target\tframework_media\tframework/media\tlibrary\n"
    "link\tframework_media\tengine_core\n"
    "target\tframework_media_tests\tframework/media\ttest\n"
    "source\tframework_media_tests\tframework/media/Image_test.cpp\n"
    "link\tframework_media_tests\tframework_media\n"
    "link\tframework_media_tests\tengine_testing\n"
    "target\tsandbox\tsandbox\tlibrary\n"
    "link\tsandbox\tnet_messages\n"
    "target\tsandbox_tests\tsandbox\ttest\n"
    "target\tui\tui\tlibrary\n"
    "link\tui\tframework_media\n"
    "target\tdata\tdata\tlibrary\n"
    "link\tdata\tui\n"
    "link\tdata\tnet_messages\n"
    "target\tapp\tapp\tlibrary\n"
    "link\tapp\tnet_messages\n"
    "target\tapp_tests\tapp\ttest\n"
    "source\tapp_tests\tapp/Road_test.cpp\n"
    "link\tapp_tests\tapp\n"
    "link\tapp_tests\t$<LINK_ONLY:sandbox>\n";

// Mostly the paths matter here, since includes are resolved against them. The texts hold nothing
// to report, and net/messages/Generated.h is left out on purpose of the generated-header case,
// which needs an include that the tree does not contain.
LayerCheck::Tree BaseTree() {
  return {
      {"kvl/data/Text.h", "#pragma once\n"},         {"kvl/testing/Capture.h", "#pragma once\n"},
      {"engine/core/Vector.h", "#pragma once\n"},    {"engine/testing/Harness.h", "#pragma once\n"},
      {"framework/media/Image.h", "#pragma once\n"}, {"sandbox/Kit_test.h", "#pragma once\n"},
      {"sandbox/Sandbox.h", "#pragma once\n"},       {"ui/Page.h", "#pragma once\n"},
  };
}

struct Case {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // differ from the other cases.
  const char* name;
  const char* path;
  const char* text;
  // In the order in which they are found; empty when the file keeps the rules.
  std::vector<std::string> expected;  // the violations' texts
};

class LayerCheckCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(LayerCheckCaseTest, ReportsExactlyWhatBreaksTheRules) {
  const Case& c = GetParam();
  std::string error;
  const auto graph = TargetGraph::Parse(kManifest, error);
  ASSERT_TRUE(graph) << error;
  LayerCheck::Tree tree = BaseTree();
  tree[c.path] = c.text;
  std::vector<std::string> texts;
  for (const auto& v : LayerCheck::Check(*graph, tree)) {
    // The base files must stay silent: a report against one of them would come from the set-up and
    // not from the case.
    EXPECT_EQ(v.file, c.path);
    texts.push_back(v.text);
  }
  EXPECT_EQ(texts, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCheckCaseTest,
    ::testing::Values(
        Case{"OwnLayerAndBelow",
             "framework/media/Image.cpp",
             "#include \"framework/media/Image.h\"\n#include \"engine/core/Vector.h\"\n  #  "
             "include \"kvl/data/Text.h\"\n",
             {}},
        Case{"ReachUp",
             "kvl/data/Table.h",
             "#pragma once\n#include \"engine/core/Vector.h\"\n",
             {"includes \"engine/core/Vector.h\" of engine, a layer above kvl",
              "includes \"engine/core/Vector.h\" of engine_core, which kvl_data does not link"}},
        Case{"TestSupportInALibraryHeader",
             "framework/media/Cache_testing.h",
             "#include \"engine/testing/Harness.h\"\n",
             {"includes \"engine/testing/Harness.h\" of engine_testing, which framework_media does "
              "not link"}},
        Case{"TestSupportInATestHeader",
             "framework/media/Cache_test.h",
             "#include \"engine/testing/Harness.h\"\n",
             {}},
        Case{"AnotherFoldersTestKitInATestThatLinksItsLibrary",
             "app/Road_test.cpp",
             "#include \"sandbox/Kit_test.h\"\n",
             {}},
        Case{"ATestKitInALibrary",
             "app/Road.cpp",
             "#include \"sandbox/Kit_test.h\"\n",
             {"includes the test header \"sandbox/Kit_test.h\" outside a test"}},
        Case{"ATestKitOfALibraryNotLinked",
             "framework/media/Image_test.cpp",
             "#include \"sandbox/Kit_test.h\"\n",
             {"includes \"sandbox/Kit_test.h\" of sandbox, a layer above framework",
              "includes the test header \"sandbox/Kit_test.h\" of sandbox/, whose library "
              "framework_media_tests "
              "does not link"}},
        Case{"TablesIncludeNoScreens",
             "data/Card.h",
             "#include \"ui/Page.h\"\n",
             {"includes \"ui/Page.h\": data/ and battle/ include no app/, ui/, screens/, startup/ "
              "or platform/ "
              "code"}},
        Case{"GeneratedHeaderOfALinkedFolder",
             "sandbox/Server.cpp",
             "#include \"sandbox/Sandbox.h\"\n#include \"net/messages/Generated.h\"\n",
             {}},
        Case{"AnIncludeOfNothing",
             "app/Road.cpp",
             "#include \"nowhere/Thing.h\"\n",
             {"includes \"nowhere/Thing.h\", which names no file of the tree"}},
        Case{"TheInsideOfALowerLayer",
             "framework/media/Text.h",
             "auto x = KVL::"
             "detail::Convert;\n// KVL::"
             "detail in a comment\nMyKVL::"
             "detailed y;\n",
             {"names KVL::"
              "detail, the inside of kvl/"}},
        Case{"ALayersOwnInside",
             "kvl/data/Text.cpp",
             "auto x = KVL::"
             "detail::Convert;\n",
             {}},
        Case{"TheInsideInTheLayersOwnFuzzTarget",
             "fuzz/kvl_data/table.cpp",
             "auto x = KVL::"
             "detail::Convert;\n",
             {}},
        Case{"TheInsideInAnotherLayersFuzzTarget",
             "fuzz/framework_core/text.cpp",
             "auto x = KVL::"
             "detail::Convert;\n",
             {"names KVL::"
              "detail, the inside of kvl/"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TargetGraphTest, FilesBelongToTheirSourceListsAndFolders) {
  std::string error;
  const auto graph = TargetGraph::Parse(kManifest, error);
  ASSERT_TRUE(graph) << error;
  // Text.cpp is owned through its source record, Text.h only through its folder. Deep.h shows that
  // a folder does not inherit the target of the folder above it.
  const struct {
    const char* path;
    const char* owner;  // "" for none
  } cases[] = {
      {"kvl/data/Text.cpp", "kvl_data"},
      {"kvl/data/Text.h", "kvl_data"},
      {"app/Road_test.cpp", "app_tests"},
      {"sandbox/Kit_test.h", "sandbox_tests"},
      {"ui/Page_test.h", "ui"},       // a folder without tests: its library
      {"kvl/data/inner/Deep.h", ""},  // a folder of no target
      {"README.h", ""},
  };
  for (const auto& c : cases) {
    const TargetGraph::Target* owner = graph->OwnerOf(c.path);
    // No owner is compared as an empty string, so a case can state it and a null pointer is not
    // followed.
    EXPECT_EQ(owner == nullptr ? "" : owner->name, c.owner) << c.path;
  }
  // Links are followed through other targets: app_tests names app, and app names net_messages.
  EXPECT_TRUE(graph->Links(*graph->Find("app_tests"), *graph->Find("net_messages")))
      << "through app";
  // The manifest writes this link as $<LINK_ONLY:sandbox>, so it is found only if the wrapper is
  // taken off the name.
  EXPECT_TRUE(graph->Links(*graph->Find("app_tests"), *graph->Find("sandbox"))) << "a private link";
  // A link counts in one direction: sandbox reaches net_messages and kvl_data, and neither leads
  // to app.
  EXPECT_FALSE(graph->Links(*graph->Find("sandbox"), *graph->Find("app")));
}

TEST(TargetGraphTest, AMalformedListIsRefusedNamingTheLine) {
  // The record at fault is the last one in each text, so the two-record cases prove that lines are
  // counted from 1 and not just reported as the first.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"target\ta\tx\tlibrary\nlink\tb\tc\n", "line 2: 'b' is not listed before"},
      {"target\ta\tx\tplugin\n", "line 1: unknown role 'plugin'"},
      {"target\ta\tx\n", "line 1: a target record has a name, a folder and a role"},
      {"target\ta\tx\tlibrary\ntarget\ta\ty\tlibrary\n", "line 2: the target is listed twice"},
      {"object\ta\n", "line 1: unknown record 'object'"},
  };
  for (const auto& c : cases) {
    // Declared anew for each case, so a message left by the case before cannot satisfy the
    // comparison.
    std::string error;
    EXPECT_FALSE(TargetGraph::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

std::vector<std::string> CycleTexts(const char* manifest) {
  std::string error;
  const auto graph = TargetGraph::Parse(manifest, error);
  EXPECT_TRUE(graph) << error;
  std::vector<std::string> lines;
  // Guarded because the failed EXPECT above does not leave the function, and an empty optional
  // must not be dereferenced. The empty list returned then may equal a case's expectation, but the
  // test has already failed.
  if (graph) lines = Lines(LayerCheck::Cycles(*graph));
  return lines;
}

TEST(LayerCheckTest, TheGameFixturesPlantedIncludesAndCycleAreReported) {
  const std::string root = QVR_TEST_DATA_DIR "/game";
  const auto graph = FixtureGraph(root);
  ASSERT_TRUE(graph);
  // Each include gives a single report: player, ui and platform are all game code and so of equal
  // rank, which leaves only the missing link to complain about.
  EXPECT_EQ(Lines(LayerCheck::Check(*graph, LayerCheck::ReadTree(root))),
            (std::vector<std::string>{
                "player/PlayerData.cpp:4: includes \"platform/QVRLogin.h\" of platform, which "
                "player does not link",
                "ui/UIColor.cpp:4: includes \"platform/QVRLogin.h\" of platform, which ui does not "
                "link",
            }));
  // The first library is named again at the end to close the circle, and its folder gives the
  // CMakeLists.txt of the report.
  EXPECT_EQ(Lines(LayerCheck::Cycles(*graph)),
            (std::vector<std::string>{
                "player/CMakeLists.txt:1: the game-code libraries link in a cycle: player -> ui -> "
                "player"}));
}

struct CycleCase {
  const char* name;
  const char* manifest;
  // One line per circle, in full, with the CMakeLists.txt it is reported at.
  std::vector<std::string> expected;
};

class LayerCheckCycleTest : public ::testing::TestWithParam<CycleCase> {};

TEST_P(LayerCheckCycleTest, ReportsEachGroupOfGameLibrariesThatLinkInACircleOnce) {
  EXPECT_EQ(CycleTexts(GetParam().manifest), GetParam().expected);
}

// Each manifest isolates one limit of the search. screens_home links into a circle but nothing in
// the circle links back, so it is not listed. ui_tests closes a loop only in appearance: app links
// ui, and no library links the test. The two engine libraries do link each other, but their
// folders rank below game code and are filtered out. The layered tree reuses kManifest, where data
// links ui without a way back.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCheckCycleTest,
    ::testing::Values(
        CycleCase{"ALayeredTreeHasNone", kManifest, {}},
        CycleCase{"ThreeLibrariesInACircleAndATailIntoIt",
                  "target\tapp\tapp\tlibrary\nlink\tapp\tui\n"
                  "target\tui\tui\tlibrary\nlink\tui\tplayer\n"
                  "target\tplayer\tplayer\tlibrary\nlink\tplayer\tapp\n"
                  "target\tscreens_home\tscreens/home\tlibrary\nlink\tscreens_home\tapp\n",
                  {"app/CMakeLists.txt:1: the game-code libraries link in a cycle: app -> ui -> "
                   "player -> app"}},
        CycleCase{"TwoSeparateCircles",
                  "target\ta\ta\tlibrary\nlink\ta\tb\ntarget\tb\tb\tlibrary\nlink\tb\ta\n"
                  "target\tc\tc\tlibrary\nlink\tc\td\ntarget\td\td\tlibrary\nlink\td\tc\n",
                  {"a/CMakeLists.txt:1: the game-code libraries link in a cycle: a -> b -> a",
                   "c/CMakeLists.txt:1: the game-code libraries link in a cycle: c -> d -> c"}},
        CycleCase{"ATestThatLinksBackIsNoCycle",
                  "target\tui\tui\tlibrary\ntarget\tapp\tapp\tlibrary\nlink\tapp\tui\n"
                  "target\tui_tests\tui\ttest\nlink\tui_tests\tapp\nlink\tui_tests\tui\n",
                  {}},
        CycleCase{"LowerLayersAreNotGameCode",
                  "target\tengine_core\tengine/core\tlibrary\nlink\tengine_core\tengine_ui\n"
                  "target\tengine_ui\tengine/ui\tlibrary\nlink\tengine_ui\tengine_core\n",
                  {}}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

}  // namespace
