// The patch lists: what a list reads as, the verdict on each entry, and the checksum rules.
#include "startup/QVRPatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "framework/core/WQX_Text.h"
#include "startup/PatchTestKit_test.h"

namespace {

using KVL::testing::TempFolder;

using patchtest::Crc;
using patchtest::PatchTestKit;

pugi::xml_document Parse(const std::string& xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
  return doc;
}

// ---- reading ----

TEST(QVRPatchListTest, EntriesTakeTheirDefaultsAndDeltasTheirOwnersFolder) {
  PatchTestKit kit;
  QVRPatch& patch = kit.patch();
  const pugi::xml_document doc = Parse(R"(
    <Patch BaseURL="http://cdn/data" Version="1.0.3" URLSuffix="true" Checksum="crc" OptionFlags="SeqLegacy|OnlyLogin"
           DownloadMessage="line one\nline two" Alert="500">
      <List>
        <!-- a comment among the entries -->
        <A FileName="plain.bin" FileSize="10" Build="7"/>
        <B ID="owner" Location="bundle/x" FileName="x.qbundle" PatchType="download" Require="true" Version="5"
           FileSize="20" Url="http://other/base" FileCRC="4294967295">
          <D5 FileName="x.d5" Version="5" Build="3"/>
          <D4 FileName="x.d4" Version="4" Location="elsewhere" PatchType="Asset"/>
        </B>
        <C ID="dropped" FileName="zero.bin" FileSize="0"><D FileName="z.d2" Version="2"/></C>
      </List>
    </Patch>)");
  std::string error;
  ASSERT_TRUE(patch.ReadPatchList(doc.child("Patch"), false, error)) << error;
  ASSERT_EQ(patch.NewList().size(), 2u);
  const PatchInfo& plain = *patch.NewList()[0];
  EXPECT_EQ(plain.ID, "plain.bin");
  EXPECT_EQ(plain.PatchType, eQVRPatchType::None);
  EXPECT_EQ(plain.Version, 1);
  EXPECT_EQ(plain.DownloadURL, "http://cdn/data/7");
  EXPECT_EQ(plain.GetURL(), "http://cdn/data/7/plain.bin");
  const PatchInfo& owner = *patch.NewList()[1];
  EXPECT_EQ(owner.PatchType, eQVRPatchType::Download);
  EXPECT_EQ(owner.DownloadURL, "http://other/base");
  EXPECT_EQ(owner.FileCRC, 4294967295u);
  ASSERT_EQ(owner.DeltaPatchList().size(), 2u);
  const PatchInfo& d4 = *owner.DeltaPatchList()[0];
  const PatchInfo& d5 = *owner.DeltaPatchList()[1];
  EXPECT_EQ(d4.Version, 4);  // by version, not by file order
  EXPECT_EQ(d4.Location, "elsewhere");
  EXPECT_EQ(d4.PatchType, eQVRPatchType::Asset);
  EXPECT_EQ(d5.Location, "bundle/x");
  EXPECT_EQ(d5.PatchType, eQVRPatchType::Download);
  EXPECT_TRUE(d5.IsRequire);
  EXPECT_TRUE(d5.IsDeltaPatch);
  EXPECT_EQ(d5.MainPatchInfo, &owner);
  EXPECT_EQ(d5.DownloadURL, "http://cdn/data/3");
  EXPECT_EQ(patch.ChecksumType(), eCheckSumType::CRC);
  EXPECT_TRUE(patch.HasOptionFlag(ePatchOptionFlag::OnlyLogin));
  EXPECT_FALSE(patch.HasPatch()) << "SeqLegacy downloads at once";
  EXPECT_EQ(patch.ClientDownloadMessage(), "line one\nline two");
  EXPECT_EQ(patch.AlertSize(), 500);
  EXPECT_EQ(*patch.PatchVersion(), KVL::Version(1, 0, 3));
}

// The build is version 1.2.3.5 (GlobalData::VERSION), of build revision 40 here.
TEST(QVRPatchListTest, TheMarketRuleChoosesTheLoginHostAndTheListsToFetch) {
  struct Case {
    const char* what;
    std::string market;  // the list's market attributes
    bool isMarket;
  };
  const Case cases[] = {
      {"before the market version", R"(MarketVer="1.3")", false},
      {"from the market version on", R"(MarketVer="1.2.3.5")", true},
      {"from the market revision on", R"(MarketRev="40")", true},
      {"before the market revision", R"(MarketRev="41")", false},
  };
  for (const Case& c : cases) {
    PatchTestKit kit;
    GlobalData::SetBuildInfoLoader([] {
      GlobalData::BuildInfo info;
      info.m_XRevision = 40;
      return info;
    });
    std::string host = "unset";
    int32_t port = -1;
    StartupPorts::Network().setCustomLoginHost = [&](const std::string& h, int32_t p) {
      host = h;
      port = p;
    };
    const pugi::xml_document doc = Parse(R"(
      <Patch Version="1.0" BaseURL="http://live" LiveHost="live.host" LivePort="7000" )" +
                                         c.market + R"(
             MarketHost="market.host" MarketPort="0" MarketBaseURL="http://market" MarketPatchInfo="http://m/list.xml">
        <DataURL Common="http://c/live.xml" MarketCommon="http://c/market.xml"/>
        <List><E FileName="a" FileSize="1"/></List>
      </Patch>)");
    std::string error;
    ASSERT_TRUE(kit.patch().ReadPatchList(doc.child("Patch"), false, error));
    // A port below 1 hands on no host: the network configuration's server applies.
    EXPECT_EQ(host, c.isMarket ? "" : "live.host") << c.what;
    EXPECT_EQ(port, c.isMarket ? 0 : 7000) << c.what;
    EXPECT_EQ(kit.patch().NewList()[0]->DownloadURL, c.isMarket ? "http://market" : "http://live")
        << c.what;
  }
}

TEST(QVRPatchListTest, NoticeAndWaitingAreKeptOnlyWhenUsable) {
  PatchTestKit kit;
  const pugi::xml_document doc = Parse(R"(
    <Patch Version="1.0">
      <Notice><Message URL="http://n">first\nsecond</Message></Notice>
      <Waiting WaitType="ImageURL" BaseURL="http://img">
        <Data Value="w1.png"/><Data Value="" ShowTime="3"/><Data Value="w2.png" ShowTime="0"/><Data Value="w3.png" URL="http://x"/>
      </Waiting>
      <OBB VER="4" URL="http://obb" Main="main.obb"/>
    </Patch>)");
  std::string error;
  ASSERT_TRUE(kit.patch().ReadPatchList(doc.child("Patch"), false, error));
  ASSERT_TRUE(kit.patch().GetNotice());
  EXPECT_EQ(kit.patch().GetNotice()->Message, "first\nsecond");
  ASSERT_TRUE(kit.patch().GetWaitingInfo());
  const auto& values = kit.patch().GetWaitingInfo()->ValueDataList;
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].GetURL(), "http://img/w1.png");
  EXPECT_EQ(values[1].GetURL(), "http://x/w3.png");
  ASSERT_NE(kit.patch().GetOBBInfo(), nullptr);
  EXPECT_EQ(kit.patch().GetOBBInfo()->VER, 4);

  const pugi::xml_document empty = Parse(
      R"(<Patch><Notice><Message/></Notice><Waiting WaitType="None" BaseURL="x"><Data Value="a"/></Waiting></Patch>)");
  ASSERT_TRUE(kit.patch().ReadPatchList(empty.child("Patch"), false, error));
  EXPECT_FALSE(kit.patch().GetNotice());
  EXPECT_FALSE(kit.patch().GetWaitingInfo());
  EXPECT_FALSE(kit.patch().ReadPatchList(pugi::xml_node(), false, error));
}

// ---- checksums ----

TEST(QVRPatchChecksumTest, EachMethodChecksWhatTheListGives) {
  const std::string bytes = "abcd";
  std::string md5;
  ASSERT_TRUE(WQX_Text::MD5HashCryptToBase64(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), md5));
  struct Case {
    const char* checksum;
    std::string attributes;
    bool file;
    bool passes;
  };
  const std::string crc = std::to_string(Crc(bytes));
  const Case cases[] = {
      {"CRC", "FileCRC=\"0\"", true, true},
      {"CRC", "FileCRC=\"" + crc + "\"", true, true},
      {"CRC", "FileCRC=\"12345\"", true, false},
      {"CRC", "FileCRC=\"0\"", false, false},
      {"MD5", "MD5Hash=\"\"", true, true},
      {"MD5", "MD5Hash=\"" + md5 + "\"", true, true},
      {"MD5", "MD5Hash=\"AAAAAAAAAAAAAAAAAAAAAA==\"", true, false},
      {"None", "FileSize=\"0\"", true, true},
      {"None", "FileSize=\"4\"", true, true},
      {"None", "FileSize=\"5\"", true, false},
  };
  for (const Case& c : cases) {
    PatchTestKit kit;
    if (c.file) kit.WriteData("d/f.bin", bytes);
    // A common entry: only main entries need a size.
    const pugi::xml_document main = Parse(std::string("<Patch Checksum=\"") + c.checksum + "\"/>");
    const pugi::xml_document common =
        Parse("<PatchCommon><List><E Location=\"d\" FileName=\"f.bin\" " + c.attributes +
              "/></List></PatchCommon>");
    std::string error;
    ASSERT_TRUE(kit.patch().ReadPatchList(main.child("Patch"), false, error));
    ASSERT_TRUE(kit.patch().ReadCommonPatchList(common.child("PatchCommon"), false));
    PatchInfo& entry = *kit.patch().NewList()[0];
    EXPECT_EQ(kit.patch().ChecksumFile(entry.GetFilePath(), entry), c.passes)
        << c.checksum << " " << c.attributes;
  }
}

// ---- verdicts ----

TEST(QVRPatchVerdictTest, EachEntryGetsItsVerdict) {
  const std::string bytes = "abcd";
  const std::string crc = std::to_string(Crc(bytes));
  // The stored entry "e" at version 2, and its file.
  const std::string stored = R"(<Patch Version="1.0.1"><List>
      <E ID="e" Location="d" FileName="f.bin" Version="2" FileSize="4"/></List></Patch>)";
  auto list = [&](const std::string& version, const std::string& entry) {
    return "<Patch Version=\"" + version + "\" Checksum=\"CRC\" BaseURL=\"$base\"><List>" + entry +
           "</List></Patch>";
  };
  const std::string current =
      "<E ID=\"e\" Location=\"d\" FileName=\"f.bin\" Version=\"2\" FileSize=\"4\" FileCRC=\"" +
      crc + "\"";
  struct Case {
    const char* what;
    std::string storedList;  // empty: none stored
    std::string newList;
    std::string file;  // the data file's bytes; empty: missing
    bool recovery = false;
    bool failedBundle = false;
    eIsNewVerionType verdict;
    bool existCheck;
  };
  const Case cases[] = {
      {"no stored list", "", list("1.0.1", current + "/>"), bytes, false, false,
       eIsNewVerionType::PatchNew, true},
      {"a newer list version", stored, list("1.0.2", current + "/>"), bytes, false, false,
       eIsNewVerionType::PatchNew, true},
      {"not in the stored list", stored,
       list("1.0.1", "<E ID=\"other\" Location=\"d\" FileName=\"f.bin\" FileSize=\"4\"/>"), bytes,
       false, false, eIsNewVerionType::PatchNew, true},
      {"the file is missing", stored, list("1.0.1", current + "/>"), "", false, false,
       eIsNewVerionType::PatchNew, true},
      {"another archive type", stored, list("1.0.1", current + " ArchiveExt=\"lz4\"/>"), bytes,
       false, false, eIsNewVerionType::PatchNew, false},
      {"newer, with deltas", stored,
       list("1.0.1",
            "<E ID=\"e\" Location=\"d\" FileName=\"f.bin\" Version=\"3\" FileSize=\"4\"><D "
            "FileName=\"f.d3\" Version=\"3\"/></E>"),
       bytes, false, false, eIsNewVerionType::PatchDelta, true},
      {"newer, without deltas", stored,
       list("1.0.1",
            "<E ID=\"e\" Location=\"d\" FileName=\"f.bin\" Version=\"3\" FileSize=\"4\"/>"),
       bytes, false, false, eIsNewVerionType::PatchNew, true},
      {"current", stored, list("1.0.1", current + "/>"), bytes, false, false,
       eIsNewVerionType::None, false},
      {"current, recovery, damaged", stored, list("1.0.1", current + "/>"), "abce", true, false,
       eIsNewVerionType::PatchNew, false},
      {"current, recovery, intact", stored, list("1.0.1", current + "/>"), bytes, true, false,
       eIsNewVerionType::None, false},
      {"current, failed bundle, damaged", stored,
       list("1.0.1", current + " AutoRecovery=\"true\"/>"), "abce", false, true,
       eIsNewVerionType::PatchNew, false},
      {"current, not a failed bundle, damaged", stored,
       list("1.0.1", current + " AutoRecovery=\"true\"/>"), "abce", false, false,
       eIsNewVerionType::None, false},
      {"retired below the app version", stored, list("1.0.1", current + " MinClient=\"1.1\"/>"),
       bytes, false, false, eIsNewVerionType::RemoveOld, false},
      {"retired below the app build", stored,
       list("1.0.1", current + " MinClient=\"1.2.3.5\" MinBuild=\"4\"/>"), bytes, false, false,
       eIsNewVerionType::RemoveOld, false},
      {"not retired above the app version", stored, list("1.0.1", current + " MinClient=\"1.3\"/>"),
       bytes, false, false, eIsNewVerionType::None, false},
      {"version 1 in full-patch mode", "",
       list("1.0.1",
            "<E ID=\"e\" Location=\"d\" FileName=\"f.bin\" FileSize=\"4\"/>"
            "<F ID=\"full\" FileName=\"full\" ApplyType=\"FullPatch\" ArchiveExt=\"zip\" "
            "FileSize=\"9\"/>"),
       bytes, false, false, eIsNewVerionType::None, false},
  };
  for (const Case& c : cases) {
    PatchTestKit kit;
    GlobalData::SetBuildInfoLoader([] {
      GlobalData::BuildInfo info;
      info.m_BuildNumber = 5;
      return info;
    });
    StartupPorts::Save().assetbundleFailedList = [&] {
      return c.failedBundle ? std::vector<std::string>{kit.Data("d/f.bin")}
                            : std::vector<std::string>{};
    };
    if (!c.storedList.empty())
      TempFolder::WriteText(WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME()),
                            c.storedList);
    if (!c.file.empty()) kit.WriteData("d/f.bin", c.file);
    kit.ServeList(c.newList);
    ASSERT_TRUE(kit.Fetch(c.recovery)) << c.what << ": " << kit.fetchError;
    bool existCheck = false;
    EXPECT_EQ(kit.patch().IsNewVersion(*kit.patch().NewList()[0], existCheck), c.verdict) << c.what;
    EXPECT_EQ(existCheck, c.existCheck) << c.what;
  }
}

TEST(QVRPatchVerdictTest, CommonTextsAreMatchedByIdAndFileName) {
  const std::string stored = R"(<PatchCommon><List>
      <E ID="English" Location="localize" FileName="English.bytes" ApplyType="Localize" Version="2"/></List></PatchCommon>)";
  const std::string main = R"(<Patch Version="1.0"><DataURL Common="$common"/><List/></Patch>)";
  for (const auto& [fileName, verdict] :
       {std::pair{"English.bytes", eIsNewVerionType::None},
        std::pair{"English2.bytes", eIsNewVerionType::PatchNew}}) {
    PatchTestKit kit;
    TempFolder::WriteText(WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME()),
                          kit.Expand(main));
    TempFolder::WriteText(WQX_Path::GetDocumentsFilePath(QVRPatch::COMMON_FILE_NAME()), stored);
    kit.WriteData(std::string("localize/") + fileName, "texts");
    kit.ServeList(main);
    kit.ServeCommon(
        std::string(R"(<PatchCommon><List><E ID="English" Location="localize" FileName=")") +
        fileName + R"(" ApplyType="Localize" Version="2"/></List></PatchCommon>)");
    ASSERT_TRUE(kit.Fetch()) << kit.fetchError;
    ASSERT_EQ(kit.patch().NewList().size(), 1u);
    EXPECT_TRUE(kit.patch().NewList()[0]->IsCommonPatch);
    bool existCheck = false;
    EXPECT_EQ(kit.patch().IsNewVersion(*kit.patch().NewList()[0], existCheck), verdict) << fileName;
  }
}

TEST(QVRPatchFetchTest, FailuresReachTheCallerOnceAndStoreNothing) {
  struct Case {
    const char* what;
    std::string list;  // empty: not served
    std::string error;
  };
  const Case cases[] = {
      {"no list on the server", "", "404(Not Found)"},
      {"a list that is no XML", "<Patch", "CODE:"},
      {"a list without Patch", "<Other/>", "CODE:the list has no Patch element"},
  };
  for (const Case& c : cases) {
    PatchTestKit kit;
    if (!c.list.empty()) kit.ServeList(c.list);
    EXPECT_FALSE(kit.Fetch()) << c.what;
    EXPECT_TRUE(kit.fetchError.starts_with(c.error)) << c.what << ": " << kit.fetchError;
    EXPECT_EQ(kit.StoredList(), "") << c.what;
  }
}

TEST(QVRPatchFetchTest, AnUnreadableStoredListIsDroppedAndTheFetchGoesOnAsAFirstInstall) {
  PatchTestKit kit;
  const std::string storedPath = WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME());
  TempFolder::WriteText(storedPath, "");
  kit.ServeList(R"(<Patch Version="1.0"><List><E FileName="a" FileSize="1"/></List></Patch>)");
  ASSERT_TRUE(kit.Fetch()) << kit.fetchError;
  EXPECT_FALSE(std::filesystem::exists(storedPath));
  EXPECT_FALSE(kit.patch().PrevPatchVersion());
  EXPECT_TRUE(kit.patch().HasPatch());
}

TEST(QVRPatchFetchTest, AMarketListReplacesTheMainListAndFetchesNoThird) {
  PatchTestKit kit;
  kit.ServeList(R"(<Patch Version="1.0" MarketVer="1.0" MarketPatchInfo=")" +
                kit.Url("1.0/win/market.xml") +
                R"("><List><E ID="main" FileName="a" FileSize="1"/></List></Patch>)");
  kit.Serve("1.0/win/market.xml",
            R"(<Patch Version="1.1" MarketVer="1.0" MarketPatchInfo=")" +
                kit.Url("1.0/win/third.xml") +
                R"("><List><E ID="market" FileName="b" FileSize="1"/></List></Patch>)");
  ASSERT_TRUE(kit.Fetch()) << kit.fetchError;
  ASSERT_EQ(kit.patch().NewList().size(), 1u);
  EXPECT_EQ(kit.patch().NewList()[0]->ID, "market");
  EXPECT_EQ(*kit.patch().PatchVersion(), KVL::Version(1, 1));
}

}  // namespace
