// Patch passes end to end against the sandbox's HTTP role: a fresh install to generation 1 (a
// full-patch zip, an LZ4 archive, plain files, a table, a text table of the common list and two
// bundles whose CRCs reach the bundle manager), then generation 2 by a delta chain; and the
// failures, each of which must fail its entry and leave the installed data as it was.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/bundles/AssetBundlePacker.h"
#include "framework/core/WQX_Bytes.h"
#include "startup/LZ4File.h"
#include "startup/OctoDeltaWriter_testing.h"
#include "startup/PatchTestKit_test.h"
#include "startup/QVRTextAsset.h"

namespace {

using KVL::testing::TempFolder;

namespace fs = std::filesystem;
using patchtest::Crc;
using patchtest::PatchTestKit;
using patchtest::Replace;

// Builds the archive in a temporary folder and returns its bytes. The last argument 0 of
// zip_source_buffer leaves the buffers with the caller, and libzip reads them as late as
// zip_close(), so members must stay alive until then. Names go in as given, which lets a test
// store one that climbs out of the folder.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& members) {
  TempFolder folder;
  const std::string path = folder / "archive.zip";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [name, bytes] : members) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    EXPECT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
  }
  EXPECT_EQ(zip_close(archive), 0);
  return TempFolder::ReadText(path);
}

// Packs text assets, given as pairs of asset path and text, into a bundle called name and returns
// its bytes. A failure shows as a failed expectation with the packer's own error, and the caller
// still gets whatever bytes there are.
std::string Bundle(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& texts) {
  engine::AssetBundlePacker packer(name);
  for (const auto& [asset, text] : texts) EXPECT_TRUE(packer.AddText(asset, text));
  std::string bytes, error;
  EXPECT_TRUE(packer.Pack(bytes, error)) << error;
  return bytes;
}

std::string Lz4(const std::string& bytes) {
  const std::vector<uint8_t> packed = LZ4File::CompressBytes(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return {packed.begin(), packed.end()};
}

// Order matters: from is the basis that must already be installed, to is what applying the delta
// yields. A chain needs one delta per step, such as Delta(text3, text4) followed by Delta(text4,
// text5).
std::string Delta(const std::string& from, const std::string& to) {
  auto span = [](const std::string& s) {
    return std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  };
  const std::vector<uint8_t> delta = OctoDeltaWriter::Diff(span(from), span(to));
  return {delta.begin(), delta.end()};
}

// size and CRC attributes of a file's bytes
std::string Sum(const std::string& bytes) {
  // Tests find an entry in the served list by searching for this very text, for example
  // Version="2" followed by Sum(plain). A change to the spacing or the order of the attributes has
  // to reach the list and the searches alike, which it does as long as both call Sum().
  return "FileSize=\"" + std::to_string(bytes.size()) + "\" FileCRC=\"" +
         std::to_string(Crc(bytes)) + "\"";
}

// Sorted, because the iterator promises no order and the result is compared with literal lists and
// with earlier calls. The data folder must exist, or the iterator throws.
std::vector<std::string> DataFiles(const PatchTestKit& kit) {
  std::vector<std::string> files;
  const fs::path root = kit.Data("");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file())
      files.push_back(entry.path().lexically_relative(root).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Holds the contents of generation 1 and the later versions of the text bundle, and records in
// calls what the patcher hands to the game's loaders. Tests call Install() for a finished
// generation 1, then serve an edited list and run another pass.
class QVRPatchPassTest : public ::testing::Test {
 public:
  // Each hook appends one line to calls, so a test can compare what was applied, with which bytes
  // and in which order. The hooks capture this and are set in the constructor's body, when calls
  // has already been built.
  QVRPatchPassTest() {
    StartupPorts::Data().loadConfig = [this](const std::string& id, std::span<const uint8_t> bytes,
                                             bool binary) {
      calls.push_back("table " + id + (binary ? " binary " : " text ") +
                      std::string(bytes.begin(), bytes.end()));
      return true;
    };
    StartupPorts::Data().loadLocalize = [this](const std::string& language,
                                               std::span<const uint8_t> bytes) {
      calls.push_back("texts " + language + " " + std::string(bytes.begin(), bytes.end()));
    };
    StartupPorts::Data().reloadConfig = [this] { calls.push_back("reload tables"); };
    StartupPorts::Data().reloadLocalize = [this] { calls.push_back("reload texts"); };
    StartupPorts::Data().fontReload = [this] { calls.push_back("reload font"); };
  }

  // Generation 1, served; the list's text.
  std::string ServeGeneration1() {
    // Files a and b are not served on their own, just inside full.zip, so finding them installed
    // proves that the full patch was unpacked. The address of the common file holds a folder "2",
    // the entry's Version, because the common list sets VerURL="true".
    kit.Serve("data/full.zip", zip);
    kit.Serve("data/data/big.bin.lz4", Lz4(big));
    kit.Serve("data/data/c.txt", plain);
    kit.Serve("data/config/CardTable.xml.bin.bytes", table);
    kit.Serve("data/bundle/info/info.qbundle", info);
    kit.Serve("data/bundle/text/t_ui.qbundle", text3);
    kit.Serve("data/common/2/localize/English.xml.bin.bytes", english);
    kit.ServeCommon(R"(<PatchCommon BaseURL="$base/common" VerURL="true"><List>
        <E ID="English" Location="localize" FileName="English.xml.bin.bytes" PatchType="Config" ApplyType="Localize"
           Version="2" )" +
                    Sum(english) + "/></List></PatchCommon>");
    // Two entries state a CompressedFileSize: the full patch its true size and big a round 1000
    // that is not the archive's real length. Tests can thus tell sizes taken from the list from
    // bytes really received.
    std::string list = R"(<Patch BaseURL="$base" Version="1.0.1" Checksum="CRC" Alert="100000000">
      <DataURL Common="$common"/>
      <List>
        <F ID="full" FileName="full" ApplyType="FullPatch" PatchType="Download" ArchiveExt="zip" FileSize="1"
           CompressedFileSize=")" +
                       std::to_string(zip.size()) + R"("/>
        <E ID="a" Location="data" FileName="a.txt" PatchType="Download" )" +
                       Sum(a) + R"(/>
        <E ID="b" Location="data" FileName="b.txt" PatchType="Download" )" +
                       Sum(b) + R"(/>
        <E ID="big" Location="data" FileName="big.bin" PatchType="Download" ApplyType="Archive" ArchiveExt="lz4"
           Version="2" CompressedFileSize="1000" )" +
                       Sum(big) + R"(/>
        <E ID="plain" Location="data" FileName="c.txt" PatchType="Download" Version="2" )" +
                       Sum(plain) + R"(/>
        <E ID="CardTable" Location="config" FileName="CardTable.xml.bin.bytes" PatchType="Config" ApplyType="DataList"
           Version="3" )" +
                       Sum(table) + R"(/>
        <E ID="info" Location="bundle/info" FileName="info.qbundle" PatchType="Download" ApplyType="Prefab" Version="2"
           BundleCRC=")" +
                       std::to_string(Crc(info)) + "\" " + Sum(info) + R"(/>
        <E ID="text" Location="bundle/text" FileName="t_ui.qbundle" PatchType="Download" ApplyType="Prefab" Version="3"
           BundleCRC=")" +
                       std::to_string(Crc(text3)) + "\" " + Sum(text3) + R"(/>
      </List>
    </Patch>)";
    kit.ServeList(list);
    return list;
  }

  // Generation 1 installed; the stored list's text.
  std::string Install() {
    // Installs through a normal pass, so the files and the stored list agree as they would for a
    // player. Clearing the patcher and calls afterwards means that what a test then sees comes
    // from its own passes.
    ServeGeneration1();
    const PatchTestKit::Pass pass = kit.Update();
    EXPECT_TRUE(pass.completed);
    EXPECT_EQ(pass.error, "");
    kit.patch().Clear();
    calls.clear();
    return kit.StoredList();
  }

  // The fallback text turns a missing bundle or asset into a readable mismatch in the caller's
  // comparison instead of a read from an empty optional.
  std::string MakeText(const std::string& name) {
    const std::optional<std::string> text =
        QVRBundleManager::GetAsset<QVRTextAsset>(eBUNDLE_ASSET_TYPE::Text)->MakeText("", name);
    return text.value_or("(no bundle)");
  }

  // Members are initialised in this order, and zip is built from a and b, so those two must stay
  // above it.
  PatchTestKit kit;
  std::vector<std::string> calls;
  const std::string a = "file a, carried by the full patch";
  const std::string b = "file b, carried by the full patch";
  const std::string zip = Zip({{"data/a.txt", a}, {"data/b.txt", b}});
  // 200007 bytes that are nearly all alike, so the LZ4 archive is far smaller than the file. The
  // different ending shows up an output that was cut short.
  const std::string big = std::string(200000, 'z') + "the end";
  const std::string plain = "plain file, generation 2";
  const std::string table = "<CardTable/>";
  const std::string english = "English texts";
  // This index leads from the data name "hello" to the bundle t_ui and the asset path inside it.
  // The path must equal the one packed into text3, text4 and text5, or MakeText("hello") finds
  // nothing.
  const std::string info = Bundle(
      "info",
      {{"assetbundleinfos", R"(<AssetInfoList><Bundle Name="t_ui" Type="Text" Path="bundle/text">
                                         <Data Name="hello" Asset="Assets/Bundle/Text/hello.txt"/></Bundle></AssetInfoList>)"}});
  const std::string text3 = Bundle("t_ui", {{"Assets/Bundle/Text/hello.txt", "hello, version 3"}});
  const std::string text4 = Bundle("t_ui", {{"Assets/Bundle/Text/hello.txt", "hello, version 4"}});
  const std::string text5 =
      Bundle("t_ui", {{"Assets/Bundle/Text/hello.txt", "hello, version 5 and more"}});
};

TEST_F(QVRPatchPassTest, AFreshInstallReachesGenerationOne) {
  // Three leftovers that neither list names. The exact file list below shows that they are
  // deleted, and the two in config and localize are also what brings the table and text reloads at
  // the end of calls.
  kit.WriteData("config/stale.xml", "an old table");
  kit.WriteData("localize/Korean.bytes", "old texts");
  kit.WriteData("old/unclaimed.txt", "no entry names me");
  ServeGeneration1();
  const PatchTestKit::Pass pass = kit.Update();
  ASSERT_TRUE(pass.completed);
  EXPECT_EQ(pass.error, "");
  EXPECT_EQ(DataFiles(kit), (std::vector<std::string>{
                                "bundle/info/info.qbundle", "bundle/text/t_ui.qbundle",
                                "config/CardTable.xml.bin.bytes", "data/a.txt", "data/b.txt",
                                "data/big.bin", "data/c.txt", "localize/English.xml.bin.bytes"}));
  EXPECT_EQ(kit.ReadData("data/a.txt"), a);
  EXPECT_EQ(kit.ReadData("data/big.bin"), big);
  EXPECT_EQ(kit.ReadData("data/c.txt"), plain);
  // Entries of the main list are applied before those of the common list, and the reloads follow
  // after both. The font hook stays silent.
  EXPECT_EQ(calls, (std::vector<std::string>{"table CardTable binary <CardTable/>",
                                             "texts English English texts", "reload tables",
                                             "reload texts"}));
  // The CRCs are looked up by file name, not by the bundle's own name, and must equal the
  // BundleCRC values of the list.
  EXPECT_EQ(QVRBundleManager::GetAssetBundleCRC("t_ui.qbundle"), Crc(text3));
  EXPECT_EQ(QVRBundleManager::GetAssetBundleCRC("info.qbundle"), Crc(info));
  EXPECT_EQ(MakeText("hello"), "hello, version 3");
  EXPECT_NE(kit.StoredList().find("Version=\"1.0.1\""), std::string::npos);
  EXPECT_TRUE(fs::exists(WQX_Path::GetDocumentsFilePath(QVRPatch::COMMON_FILE_NAME())));
  // The size alert saw the full patch and the entries downloaded one by one.
  ASSERT_EQ(pass.sizeChecks.size(), 1u);
  // The 1000 is what entry big lists as its CompressedFileSize. The other entries list none and
  // add nothing, although they are downloaded too.
  EXPECT_EQ(pass.sizeChecks[0], static_cast<int64_t>(zip.size()) + 1000);
}

TEST_F(QVRPatchPassTest, ADeltaChainBringsGenerationTwo) {
  Install();
  // What an interrupted chain left behind must not be taken as the basis.
  kit.WriteData("bundle/text/t_ui.qbundle.patched", "garbage of an interrupted pass");
  // The steps are 3 to 4 and 4 to 5, the second packed as LZ4. No delta leads straight from 3 to
  // 5, so skipping a step or applying them in the wrong order cannot give text5.
  kit.Serve("data/bundle/text/t_ui.qbundle.d4", Delta(text3, text4));
  kit.Serve("data/bundle/text/t_ui.qbundle.d5.lz4", Lz4(Delta(text4, text5)));
  std::string list = ServeGeneration1();
  // This MinClient retires entry b for the running client, which the RemoveOld verdict below
  // confirms. Its file is then deleted although the entry is still in the list.
  list = Replace(list, R"(FileName="b.txt" PatchType="Download")",
                 R"(FileName="b.txt" PatchType="Download" MinClient="1.1")");
  // The searched text includes the closing "/>" so that the entry can be given children. The
  // deltas stand out of order, 3, 5, 4, and have to be sorted by version. The one for version 3 is
  // not served: that version is installed already, and asking for it would fail the entry.
  list =
      Replace(list,
              R"(Version="3"
           BundleCRC=")" +
                  std::to_string(Crc(text3)) + "\" " + Sum(text3) + "/>",
              R"(Version="5" BundleCRC=")" + std::to_string(Crc(text5)) + "\" " + Sum(text5) + R"(>
             <D FileName="t_ui.qbundle.d3" Version="3"/>
             <D FileName="t_ui.qbundle.d5" Version="5" ArchiveExt="lz4" CompressedFileSize="70"/>
             <D FileName="t_ui.qbundle.d4" Version="4" CompressedFileSize="30"/>
           </E>)");
  // The size check to come is the sum of what the two needed deltas list, 70 for d5 and 30 for d4,
  // which makes 100.
  kit.ServeList(list);
  const PatchTestKit::Pass pass = kit.Update();
  ASSERT_TRUE(pass.completed);
  EXPECT_EQ(pass.error, "");
  EXPECT_EQ(kit.ReadData("bundle/text/t_ui.qbundle"), text5);
  EXPECT_FALSE(kit.HasData("data/b.txt")) << "a retired entry's file goes";
  EXPECT_EQ(DataFiles(kit), (std::vector<std::string>{
                                "bundle/info/info.qbundle", "bundle/text/t_ui.qbundle",
                                "config/CardTable.xml.bin.bytes", "data/a.txt", "data/big.bin",
                                "data/c.txt", "localize/English.xml.bin.bytes"}));
  // Only the deltas are work: the full patch is not downloaded outside full-patch mode.
  EXPECT_EQ(pass.sizeChecks, (std::vector<int64_t>{100}));
  // The verdicts show why each file changed or stayed: text moves by deltas, plain has the same
  // version as the stored list and is left alone, b is retired.
  std::map<std::string, eIsNewVerionType> verdicts;
  for (const auto& entry : kit.patch().NewList())
    verdicts[entry->ID] = entry->RuntimeIsNewVersionType;
  EXPECT_EQ(verdicts["text"], eIsNewVerionType::PatchDelta);
  EXPECT_EQ(verdicts["plain"], eIsNewVerionType::None);
  EXPECT_EQ(verdicts["b"], eIsNewVerionType::RemoveOld);
  // Dropping loaded bundles makes MakeText() read the file that the chain left on disk. The CRC
  // must be known even after this.
  QVRBundleManager::DestroyAll();
  EXPECT_EQ(QVRBundleManager::GetAssetBundleCRC("t_ui.qbundle"), Crc(text5));
  EXPECT_EQ(MakeText("hello"), "hello, version 5 and more");
}

TEST_F(QVRPatchPassTest, AFailedEntryLeavesTheInstalledDataAsItWas) {
  // One row per way to fail. The row's edit gets the list of generation 1 and returns the one to
  // serve; id names the entry that must appear in the error, and retry says whether the pass
  // should offer another try.
  struct Case {
    const char* what;
    std::string id;
    // Edits the served generation-1 list (and serves what it needs).
    std::function<std::string(QVRPatchPassTest&, std::string)> edit;
    bool retry = false;
  };
  // Raises plain to version 3 so that it has to be downloaded. served is what the server really
  // sends, with an empty text leaving the server as it is, and listed is what size and checksum
  // are computed from. The cases that use it are the ones expected to offer a retry.
  auto plainVersion3 = [](QVRPatchPassTest& t, std::string list, const std::string& served,
                          const std::string& listed) {
    if (!served.empty()) t.kit.Serve("data/data/c.txt", served);
    return Replace(list, R"(Version="2" )" + Sum(t.plain),
                   R"(Version="3" Require="true" )" + Sum(listed));
  };
  const Case cases[] = {
      {"a 404", "plain",
       [&](QVRPatchPassTest& t, std::string list) {
         // The file of generation 1 is still being served, so it has to go; otherwise the entry
         // would fail by its size and not by the 404.
         t.kit.Unserve("data/data/c.txt");
         return plainVersion3(t, list, "", "generation 3");
       },
       true},
      {"a short body", "plain",
       [&](QVRPatchPassTest& t, std::string list) {
         // Ten bytes arrive where the list promises the twelve of "generation 3", so the size
         // gives it away.
         return plainVersion3(t, list, "generation", "generation 3");
       },
       true},
      {"a bad checksum", "plain",
       [&](QVRPatchPassTest& t, std::string list) {
         // "generation 4" has the same twelve bytes in length as the listed text, so the size
         // agrees and the checksum alone can tell.
         return plainVersion3(t, list, "generation 4", "generation 3");
       },
       true},
      {"a bad delta", "text",
       [](QVRPatchPassTest& t, std::string list) {
         // One bit in the middle of a valid delta is flipped, so its length stays the same. The
         // list still asks for text4, and the installed text3 has to survive the attempt.
         std::string bad = Delta(t.text3, t.text4);
         bad[bad.size() / 2] ^= 0x01;
         t.kit.Serve("data/bundle/text/t_ui.qbundle.d4", bad);
         return Replace(list,
                        R"(Version="3"
           BundleCRC=")" + std::to_string(Crc(t.text3)) +
                            "\" " + Sum(t.text3) + "/>",
                        R"(Version="4" )" + Sum(t.text4) +
                            R"(><D FileName="t_ui.qbundle.d4" Version="4"/></E>)");
       }},
      {"a zip member outside the folder", "pack",
       [](QVRPatchPassTest& t, std::string list) {
         // The harmless member comes first and would land on the installed data/c.txt. An unpacker
         // that wrote members as it met them would have replaced that file before reaching the bad
         // name, and the check of c.txt below would catch it.
         t.kit.Serve("data/data/pack.zip",
                     Zip({{"c.txt", "overwritten"}, {"../../escape.txt", "out"}}));
         return Replace(
             list, "</List>",
             R"(<E ID="pack" FileName="pack" Location="data" ApplyType="Archive" PatchType="Download"
                              ArchiveExt="zip" FileSize="1"/></List>)");
       }},
      {"a location outside the data folder", "outside",
       [](QVRPatchPassTest& t, std::string list) {
         // The file is served and its size of 1 is right, so the Location is what must make this
         // entry fail.
         t.kit.Serve("data/x.txt", "x");
         return Replace(list, "</List>",
                        R"(<E ID="outside" Location="../.." FileName="x.txt" PatchType="Download"
                                              FileSize="1"/></List>)");
       }},
  };
  for (const Case& c : cases) {
    QVRPatchPassTest& t = *this;
    // All cases share one fixture, so each begins by bringing the data folder back to generation 1
    // and noting the state it must find again at the end.
    const std::string stored = Install();
    const std::vector<std::string> files = DataFiles(kit);
    // ServeGeneration1() runs before the edit, being its argument. Done the other way round it
    // would serve again the files that an edit removed or replaced.
    kit.ServeList(c.edit(t, ServeGeneration1()));
    const PatchTestKit::Pass pass = kit.Update();
    ASSERT_TRUE(pass.completed) << c.what;
    // The failure is reported by entry, as a line break and the ID, while the pass itself still
    // counts as completed.
    EXPECT_EQ(pass.error, "\n" + c.id) << c.what;
    EXPECT_EQ(pass.retry, c.retry) << c.what;
    EXPECT_EQ(kit.StoredList(), stored) << c.what << ": nothing is stored";
    EXPECT_EQ(DataFiles(kit), files) << c.what;
    EXPECT_EQ(kit.ReadData("data/c.txt"), plain) << c.what;
    EXPECT_EQ(kit.ReadData("bundle/text/t_ui.qbundle"), text3) << c.what;
    EXPECT_FALSE(fs::exists(fs::path(kit.Data("")).parent_path() / "escape.txt")) << c.what;
    EXPECT_FALSE(fs::exists(fs::path(kit.Data("")).parent_path().parent_path() / "x.txt"))
        << c.what;
    kit.patch().Clear();
  }
}

TEST_F(QVRPatchPassTest, ARetryReportsWhatFailedAgainAndStoresOnlyOnSuccess) {
  const std::string stored = Install();
  std::string list = ServeGeneration1();
  // The list promises version 3 of plain while the server has no such file, so the pass and the
  // first retry meet the same failure.
  list = Replace(list, R"(Version="2" )" + Sum(plain),
                 R"(Version="3" )" + Sum(std::string("generation 3")));
  kit.ServeList(list);
  kit.Unserve("data/data/c.txt");
  PatchTestKit::Pass pass = kit.Update();
  EXPECT_EQ(pass.error, "\nplain");

  pass = kit.RunRetry();
  ASSERT_TRUE(pass.completed);
  EXPECT_EQ(pass.error, "\nplain") << "a retry that fails again is no success";
  EXPECT_EQ(kit.StoredList(), stored);
  EXPECT_EQ(kit.ReadData("data/c.txt"), plain);

  // The server now has just the bytes that the list promised, so a retry succeeds without a new
  // list being served.
  kit.Serve("data/data/c.txt", "generation 3");
  pass = kit.RunRetry();
  EXPECT_EQ(pass.error, "");
  EXPECT_EQ(kit.ReadData("data/c.txt"), "generation 3");
  EXPECT_NE(kit.StoredList(), stored);
}

TEST_F(QVRPatchPassTest, TheReloadsOfAFailedPassComeWithTheRetryThatSucceeds) {
  Install();
  // Files no entry names: the pass deletes them, so the tables and texts they held must reload.
  kit.WriteData("config/Retired.xml.bin.bytes", "<Retired/>");
  kit.WriteData("localize/Retired.bytes", "retired texts");
  kit.ServeList(Replace(ServeGeneration1(), R"(Version="2" )" + Sum(plain),
                        R"(Version="3" )" + Sum(std::string("generation 3"))));
  kit.Unserve("data/data/c.txt");
  PatchTestKit::Pass pass = kit.Update();
  ASSERT_EQ(pass.error, "\nplain");
  // The deletion has already happened in the pass that failed. The reload it calls for must
  // therefore be remembered until a retry succeeds, since by then the files are gone and there is
  // nothing left to notice.
  EXPECT_FALSE(kit.HasData("config/Retired.xml.bin.bytes"));
  EXPECT_EQ(calls, std::vector<std::string>{}) << "nothing reloads before the pass succeeds";

  kit.Serve("data/data/c.txt", "generation 3");
  pass = kit.RunRetry();
  ASSERT_EQ(pass.error, "");
  EXPECT_EQ(calls, (std::vector<std::string>{"reload tables", "reload texts"}));

  // A later success reloads only what its own pass deleted.
  calls.clear();
  // The same list is served again and nothing is left to delete, so a reload here would mean that
  // the remembered one was not cleared.
  kit.patch().Clear();
  EXPECT_EQ(kit.Update().error, "");
  EXPECT_EQ(calls, std::vector<std::string>{});
}

TEST_F(QVRPatchPassTest, ACommonListThatCannotBeReadKeepsTheCommonFilesAndTheirStoredList) {
  // Three lists that cannot be used: an empty body, markup that breaks off, and well-formed markup
  // with a different root element. None may be taken for a common list without entries, which
  // would delete the installed files.
  for (const char* served : {"", "<PatchCommon", "<Other/>"}) {
    const std::string commonPath = WQX_Path::GetDocumentsFilePath(QVRPatch::COMMON_FILE_NAME());
    Install();
    const std::string storedCommon = TempFolder::ReadText(commonPath);
    // Puts the good main list back, along with a good common list that the next line replaces, so
    // the common list is the one thing wrong.
    ServeGeneration1();
    kit.ServeCommon(served);
    const PatchTestKit::Pass pass = kit.Update();
    ASSERT_TRUE(pass.completed) << served;
    EXPECT_EQ(pass.error, "") << served;
    EXPECT_EQ(kit.ReadData("localize/English.xml.bin.bytes"), english) << served;
    EXPECT_EQ(TempFolder::ReadText(commonPath), storedCommon) << served;
    EXPECT_EQ(calls, std::vector<std::string>{}) << served << ": no text was deleted";
    kit.patch().Clear();
  }
  // A common list that lists nothing is read: its old files go.
  ServeGeneration1();
  // The contrast to the loop above: this list is readable and empty, so deleting the English texts
  // is right. A text file went but no table, hence the single reload.
  kit.ServeCommon("<PatchCommon><List/></PatchCommon>");
  EXPECT_EQ(kit.Update().error, "");
  EXPECT_FALSE(kit.HasData("localize/English.xml.bin.bytes"));
  EXPECT_EQ(calls, std::vector<std::string>{"reload texts"});
}

TEST_F(QVRPatchPassTest, AFileDeletedBetweenTwoFetchesOfTheSameListIsNoticed) {
  Install();
  // The first fetch finds every file in place. The second gets the same list, so a comparison of
  // lists shows no change and the patcher has to look at the disk again.
  ASSERT_TRUE(kit.Fetch()) << kit.fetchError;
  EXPECT_FALSE(kit.patch().CheckFileListNotExist());
  std::filesystem::remove(kit.Data("data/c.txt"));
  ASSERT_TRUE(kit.Fetch()) << kit.fetchError;
  EXPECT_TRUE(kit.patch().CheckFileListNotExist());
  const PatchTestKit::Pass pass = kit.RunPass();
  EXPECT_EQ(pass.error, "");
  EXPECT_EQ(kit.ReadData("data/c.txt"), plain) << "the next pass downloads it again";
}

TEST_F(QVRPatchPassTest, AFullDiskStopsThePass) {
  Install();
  std::string list = ServeGeneration1();
  // The bytes match the list, so writing them is the step that can fail.
  kit.Serve("data/data/c.txt", "generation 3");
  kit.ServeList(Replace(list, R"(Version="2" )" + Sum(plain),
                        R"(Version="3" )" + Sum(std::string("generation 3"))));
  // The staged download goes to a device that is always full.
  fs::create_symlink("/dev/full", kit.Data("data/c.txt.part"));
  const PatchTestKit::Pass pass = kit.Update();
  ASSERT_TRUE(pass.completed);
  // A full disk is reported by this tag at the front, unlike other failures, which begin with a
  // line break and an entry's ID. The installed c.txt stays whole because the download is written
  // to the ".part" file beside it.
  EXPECT_TRUE(pass.error.starts_with("[DISKFULL]")) << pass.error;
  EXPECT_NE(pass.error.find("Disk full"), std::string::npos) << pass.error;
  EXPECT_EQ(kit.ReadData("data/c.txt"), plain);
}

TEST_F(QVRPatchPassTest, TheReportsFollowTheFullPatchTheArchivesWorkerAndTheBytesReceived) {
  ServeGeneration1();
  const PatchTestKit::Pass pass = kit.Update();
  ASSERT_TRUE(pass.completed);
  ASSERT_EQ(pass.error, "");
  using State = eQVRPatch_ApplyState;
  const auto& reports = pass.reports;
  ASSERT_FALSE(reports.empty());
  // Nothing of a fresh install is there to check.
  for (const auto& r : reports) EXPECT_NE(r.state, State::RecoveryCheck);

  // The full patch: announced as one of one, its own reports count 0 of 0, then one of one.
  std::vector<PatchTestKit::Report> full;
  // An index of 1 marks the reports of the full patch, 0 those of the single entries.
  for (const auto& r : reports)
    if (r.index == 1) full.push_back(r);
  ASSERT_GE(full.size(), 3u);
  EXPECT_EQ(std::tie(full.front().count, full.front().total, full.front().progress),
            std::make_tuple(0, 1, 0.0f));
  EXPECT_EQ(std::tie(full.back().count, full.back().total, full.back().progress),
            std::make_tuple(1, 1, 1.0f));
  bool unpacked = false;
  // The first and last reports are the announcements checked above, so the loop covers those in
  // between, where the worker's end must also turn up.
  for (size_t i = 1; i + 1 < full.size(); ++i) {
    EXPECT_EQ(std::tie(full[i].count, full[i].total), std::make_tuple(0, 0)) << i;
    unpacked = unpacked || (full[i].state == State::ApplyFinished && full[i].progress == 1.0f);
  }
  EXPECT_TRUE(unpacked) << "the full patch's worker reports its end";

  // The LZ4 archive, the first entry the count loop counts: half for the download, the rest for
  // the worker, never falling back.
  std::vector<PatchTestKit::Report> archive;
  // The second condition picks the first counted entry, which is big. The total of 6 stands for
  // big, plain, CardTable, info, text and English; a and b are missing from it because the full
  // patch has brought them.
  for (const auto& r : reports)
    if (r.index == 0 && r.count == 1) archive.push_back(r);
  ASSERT_GE(archive.size(), 4u);
  EXPECT_EQ(archive.front().total, 6) << "five entries of the main list and one common";
  EXPECT_EQ(archive.front().progress, 0.0f);
  EXPECT_EQ(std::tie(archive.back().progress, archive.back().state),
            std::make_tuple(1.0f, State::Download));
  bool half = false, finished = false;
  for (size_t i = 1; i < archive.size(); ++i) {
    const auto& r = archive[i];
    if (i + 1 < archive.size()) {
      EXPECT_GE(r.progress, archive[i - 1].progress) << i;
    }
    // The last report returns to the Download state with a progress of 1, so it is left out of
    // this bound and was checked on its own above.
    if (r.state == State::Download && i + 1 < archive.size()) {
      EXPECT_LE(r.progress, 0.5f) << i;
    }
    if (r.state == State::Apply) {
      EXPECT_GE(r.progress, 0.5f) << i;
    }
    // Comparing floats for equality works here because 0.5 and 1 have exact binary forms.
    half = half || (r.state == State::Download && r.progress == 0.5f);
    finished = finished || (r.state == State::ApplyFinished && r.progress == 1.0f);
  }
  EXPECT_TRUE(half) << "the download ends at one half";
  EXPECT_TRUE(finished);

  // Every file's bytes count once; the size of the work and the sizes' display stay as listed.
  int64_t last = 0;
  // The received bytes add up over the whole pass and must not fall back between entries, while
  // the total stays at the listed size of the archive's 1000 plus the zip.
  for (const auto& r : reports) {
    EXPECT_GE(r.downloaded, last);
    last = r.downloaded;
    EXPECT_EQ(r.totalSize, static_cast<int64_t>(zip.size()) + 1000);
    EXPECT_TRUE(r.showSizes);
  }
  // Counts what really came over the connection: the true length of the LZ4 archive in place of
  // the listed 1000, and a and b just as part of the zip.
  const int64_t received =
      static_cast<int64_t>(zip.size() + Lz4(big).size() + plain.size() + table.size() +
                           info.size() + text3.size() + english.size());
  EXPECT_EQ(reports.back().downloaded, received);
}

TEST_F(QVRPatchPassTest, ARecoveryPassChecksEveryEntryAndDownloadsOnlyTheDamagedFile) {
  Install();
  // ShowDownSize="false" is what makes showSizes false in the reports of this pass.
  kit.ServeList(Replace(ServeGeneration1(), R"(Alert="100000000")",
                        R"(Alert="100000000" ShowDownSize="false")"));
  std::string damaged = plain;
  // Turns the first letter from "p" into "P". Size and version still agree with the list, so
  // nothing but a checksum of the file's bytes can reveal the damage.
  damaged[0] ^= 0x20;  // same size, other bytes
  kit.WriteData("data/c.txt", damaged);
  ASSERT_TRUE(kit.Fetch(true)) << kit.fetchError;
  const PatchTestKit::Pass pass = kit.RunPass();
  ASSERT_TRUE(pass.completed);
  EXPECT_EQ(pass.error, "");
  EXPECT_EQ(kit.ReadData("data/c.txt"), plain);

  // Nine entries: the full patch, a, b, big, plain, CardTable, info, text and the common list's
  // English.
  const int32_t entries = static_cast<int32_t>(kit.patch().NewList().size());
  ASSERT_EQ(entries, 9);
  std::vector<int32_t> checked;
  // Checking reports once per entry, with count running from 1 to 9, and downloads nothing yet.
  // The later reports count just the one file to repair.
  for (const auto& r : pass.reports) {
    EXPECT_FALSE(r.showSizes);
    if (r.state != eQVRPatch_ApplyState::RecoveryCheck) continue;
    checked.push_back(r.count);
    EXPECT_EQ(std::tie(r.total, r.progress, r.index, r.downloaded),
              std::make_tuple(entries, 1.0f, 0, int64_t{0}));
  }
  EXPECT_EQ(checked, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(pass.sizeChecks, (std::vector<int64_t>{0})) << "the damaged file lists no size";
  EXPECT_EQ(pass.reports.back().total, 1) << "one entry to download";
}

TEST_F(QVRPatchPassTest, EachConfigurationIsAppliedByItsKindAndAnUndecipherableOneIsLeftOut) {
  calls.clear();
  // The version is recorded too, as the loader must be given the one from the entry, 4 in this
  // list.
  StartupPorts::Network().load = [this](std::span<const uint8_t> bytes, int32_t version) {
    calls.push_back("network " + std::to_string(version) + " " +
                    std::string(bytes.begin(), bytes.end()));
  };
  const std::string sealedText = "<SealedTable/>";
  std::vector<uint8_t> sealed;
  // Enciphered with the key that the game itself holds, so an entry marked Encrypt="true" must
  // reach the loader as the plain text again.
  ASSERT_TRUE(WQX_Bytes::BytesDESEncrypt(
      std::span(reinterpret_cast<const uint8_t*>(sealedText.data()), sealedText.size()),
      GlobalData::GET_EKEY(), sealed));
  const std::string cipher(sealed.begin(), sealed.end());
  // Its size and checksum in the list are right, so the download succeeds and the failure comes at
  // deciphering.
  const std::string broken = "not enciphered";
  const std::string open = "<OpenTable/>";
  const std::string network = "<Network/>";
  const std::string texts = "Korean texts";
  kit.Serve("data/config/SealedTable.xml.bin.enc.bytes", cipher);
  kit.Serve("data/config/BrokenTable.xml", broken);
  kit.Serve("data/config/OpenTable.xml", open);
  kit.Serve("data/config/Network.xml", network);
  kit.Serve("data/localize/Korean.bytes", texts);
  // The sums are taken over the enciphered bytes, so they are checked against what was downloaded
  // and not against the deciphered text. Of the tables, the one with ".bin" in its file name is
  // expected as binary and the one without as text, whatever the bytes look like.
  kit.ServeList(R"(<Patch BaseURL="$base" Version="1.0.1" Checksum="CRC"><List>
      <E ID="SealedTable" Location="config" FileName="SealedTable.xml.bin.enc.bytes" PatchType="Config"
         ApplyType="DataList" Encrypt="true" )" +
                Sum(cipher) + R"(/>
      <E ID="BrokenTable" Location="config" FileName="BrokenTable.xml" PatchType="Config"
         ApplyType="DataList" Encrypt="true" )" +
                Sum(broken) + R"(/>
      <E ID="OpenTable" Location="config" FileName="OpenTable.xml" PatchType="Config" ApplyType="DataList" )" +
                Sum(open) + R"(/>
      <E ID="Network" Location="config" FileName="Network.xml" PatchType="Config" ApplyType="Network"
         Version="4" )" +
                Sum(network) + R"(/>
      <E ID="Korean" Location="localize" FileName="Korean.bytes" PatchType="Config" ApplyType="Localize" )" +
                Sum(texts) + R"(/>
    </List></Patch>)");
  const PatchTestKit::Pass pass = kit.Update();
  ASSERT_TRUE(pass.completed);
  EXPECT_EQ(pass.error, "") << "a configuration that cannot be deciphered fails no entry";
  // The calls follow the order of the list, with BrokenTable missing between the two other tables.
  // No reload appears, since this pass deletes no file.
  EXPECT_EQ(calls, (std::vector<std::string>{"table SealedTable binary <SealedTable/>",
                                             "table OpenTable text <OpenTable/>",
                                             "network 4 <Network/>", "texts Korean Korean texts"}));
  // The list is stored although one table was left out, so the pass counts as a full success.
  EXPECT_NE(kit.StoredList(), "");
}

}  // namespace
