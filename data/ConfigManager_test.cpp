// The table registry and loading against real files in a temporary folder: which local file a
// table takes, the version rule, files that fail, server folders, the version list and tables
// sent by the server in chunks.
#include "data/ConfigManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/AbuseTextInfoManager.h"
#include "data/CardInfoManager.h"
#include "data/FakePorts_testing.h"
#include "data/TermsInfoManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/testing/LogCapture.h"
#include "framework/core/Base64.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/BinaryWriter.h"
#include "kvl/data/DataListManager.h"
#include "kvl/data/DesCbc.h"
#include "kvl/data/InfoManager.h"
#include "kvl/testing/LogCapture.h"
#include "kvl/testing/TempFolder.h"

namespace {

using KVL::testing::TempFolder;

using Bytes = std::vector<uint8_t>;
using engine::LogType;

// Eight characters, the length of a DES key. The last case swaps in a five-character key to make
// enciphering fail.
constexpr const char* kKey = "k3y-test";

// The smallest row the tables can hold. An attribute missing from the XML leaves IDN at 0 and Name
// empty.
struct NameRow : KVL::InfoBase {
  int IDN = 0;
  std::string Name;
  void Load(KVL::XmlSelector& row) override {
    IDN = KVL::XMLUtil::ParseAttribute<int>(row, "IDN", 0);
    Name = KVL::XMLUtil::ParseAttribute<std::string>(row, "Name", "");
  }
  void LoadAppend(KVL::XmlSelector& /*row*/) override {}
};

// Manager is the derived class itself, so CardTable and TermsTable each get their own Instance()
// although they share this code.
template <class Manager>
class NameTable : public KVL::InfoManager<NameRow, Manager> {
 protected:
  void ParsingRow(KVL::XmlSelector& row) override {
    const int idn = KVL::XMLUtil::ParseAttribute<int>(row, "IDN", 0);
    // A missing IDN and an explicit 0 both end here. The throw gives the failure cases a row that
    // parses as XML but cannot be added.
    if (idn == 0) throw std::runtime_error("a row without IDN");
    NameRow info;
    info.Load(row);
    // AddInfo needs "this->" because it belongs to a base class that depends on Manager, where an
    // unqualified name would not be looked up.
    this->AddInfo(std::move(info), idn, "");
  }
};

// A table with the binary form and one without.
class CardTable : public NameTable<CardTable> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Card"; }
};
class TermsTable : public NameTable<TermsTable> {
 public:
  std::string_view DATA_ID() const override { return "TBC_Terms"; }
};

// A table with a single row under key 1, the key that CardName() asks for. The name goes in
// unescaped, so callers must pass names without quotes, "<" or "&".
std::string Xml(std::string_view id, int version, std::string_view name) {
  return KVL::Format(
      R"(<?xml version="1.0" encoding="utf-8"?><DataList version="{0}" data_id="{1}"><Row IDN="1" Name="{2}"/></DataList>)",
      version, id, name);
}
Bytes AsBytes(std::string_view text) {
  return {text.begin(), text.end()};
}
// Parses the text and writes it again in binary form. The map lists the two row attributes that
// Xml() produces. EXPECT is used because the fatal ASSERT macros do not compile in a function that
// returns a value.
Bytes Binary(std::string_view xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(std::string(xml).c_str()));
  KVL::BinaryWriter writer;
  KVL::XmlBinary::WriteXml(writer, doc, {{1, "IDN"}, {2, "Name"}});
  return writer.TakeBytes();
}
// The default key is the one SetUp gives the fake shell. Passing another key makes a file that the
// loader cannot decipher properly.
Bytes Encipher(const Bytes& plain, std::string_view key = kKey) {
  return KVL::DesCbc::EncryptWithTextKey(plain, key).bytes;
}

// An LZF stream of literal runs only, which the decompressor takes as any other.
Bytes LzfLiterals(std::string_view text) {
  // In LZF a control byte below 32 announces a literal run one byte longer than its value. A text
  // of 70 characters becomes runs of 32, 32 and 6 with control bytes 31, 31 and 5, so 73 bytes in
  // all. An empty text gives an empty stream.
  Bytes out;
  for (size_t i = 0; i < text.size(); i += 32) {
    const size_t n = std::min<size_t>(32, text.size() - i);
    out.push_back(static_cast<uint8_t>(n - 1));
    out.insert(out.end(), text.begin() + static_cast<ptrdiff_t>(i),
               text.begin() + static_cast<ptrdiff_t>(i + n));
  }
  return out;
}
// The form a table has on the wire: compressed first, then Base64. Tests cut this text into
// chunks.
std::string ServerText(std::string_view xml) {
  return Base64::Encode(LzfLiterals(xml));
}

// Runs the real ConfigManager and registry over two small tables, with a fake shell whose folders
// lie in a temporary folder. The managers are singletons, so every case depends on SetUp and
// TearDown clearing them.
class ConfigManagerTest : public ::testing::Test {
 protected:
  // The fake shell must be in place before the tables are reset and registered. The card table is
  // registered first, and that order decides loading and the version list. It is server data with
  // a binary form; the terms table is neither.
  void SetUp() override {
    shell_ = &InstallFake<FakeShellPort>(folder_.path());
    shell_->key = kKey;
    ResetTables();
    CardTable::Instance().Regist(true, true, true);
    TermsTable::Instance().Regist(false, true, false);
  }
  void TearDown() override {
    ResetTables();
    engine::Resources::Reset();
    ShellPort::Reset();
  }
  // A new start for the next case of a table: no tables, no files, no resources.
  void Fresh() {
    // For loops that run several cases inside one test. The singletons go before the files, and
    // SetUp then installs a new fake, so shell_ changes and earlier settings on it are lost. The
    // error_code overload keeps a failed removal from throwing.
    TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(folder_ / "qvrdata", ignored);
    std::filesystem::remove_all(folder_ / "qvrserver", ignored);
    SetUp();
  }
  // Clearing ConfigManager also drops tables half assembled from chunks. The registry goes
  // together with the tables registered in it, so no handler from one case is left for the next.
  // AbuseTextInfoManager is here because the Init case registers the real one.
  static void ResetTables() {
    ConfigManager::ClearInstance();
    CardTable::ClearInstance();
    TermsTable::ClearInstance();
    AbuseTextInfoManager::ClearInstance();
    KVL::DataListManager::ClearInstance();
  }

  // The iterator constructor keeps zero bytes, which binary tables may contain; a C string would
  // end at the first one.
  void BuiltIn(const std::string& path, const Bytes& bytes) {
    engine::Resources::Add(
        path, std::make_unique<engine::TextAsset>(path, std::string(bytes.begin(), bytes.end())));
  }
  std::string DataFile(const std::string& name) const {
    return shell_->DataFilePath("config") + "/" + name;
  }
  // The folder is asked for at each call, so the same name gives another path once a test changes
  // the shell's version.
  std::string ServerFile(const std::string& name) const {
    return configs().ServerConfigFolder() + "/" + name;
  }
  // Creates missing folders first. The stream is a temporary, so the file is flushed and closed
  // when the statement ends, before a reload can read it.
  static void Write(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  static ConfigManager& configs() { return ConfigManager::Instance(); }
  // The name in row 1 tells which source the table was loaded from; "(none)" means that the row is
  // missing.
  static std::string CardName() {
    const NameRow* row = CardTable::Instance().GetInfoByIntKey(1);
    return row == nullptr ? "(none)" : row->Name;
  }

  // A member rather than part of SetUp, so the folder outlives TearDown and is shared by all the
  // rounds that Fresh() starts.
  TempFolder folder_;
  FakeShellPort* shell_ = nullptr;
};

// Each case: the data-folder and server files present (name -> version); the file the table
// takes and whether it counts as enciphered.
struct ChoiceCase {
  const char* name;
  std::vector<std::string> present;
  // Serves both as a key into the paths and as the expected row name, because each file's row is
  // named after its form.
  std::string chosen;
  bool enciphered;
};

// Every local file has version 6 against the built-in 5, so each would pass the version rule alone
// and only the search order can decide. The cases list their files in differing sets to compare
// neighbouring forms.
TEST_F(ConfigManagerTest, TheFirstLocalFileThatExistsIsTakenInItsForm) {
  const std::vector<ChoiceCase> cases = {
      {"BinaryBeforeEncipheredXml", {".xml.bin.bytes", ".xml.bytes"}, ".xml.bin.bytes", false},
      {"ServerFileFirst",
       {"server", ".xml.bin.enc.bytes", ".xml.bin.bytes", ".xml.bytes", ".xml"},
       "server",
       true},
      {"EncipheredBinaryBeforeBinary",
       {".xml.bin.enc.bytes", ".xml.bin.bytes", ".xml"},
       ".xml.bin.enc.bytes",
       true},
      {"EncipheredXmlBeforePlain", {".xml.bytes", ".xml"}, ".xml.bytes", true},
      {"PlainXml", {".xml"}, ".xml", false},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    BuiltIn("Config/TBL_Card.xml.bin", Binary(Xml("TBL_Card", 5, "built-in")));
    std::map<std::string, std::string> paths;
    for (const std::string& form : c.present) {
      const std::string xml = Xml("TBL_Card", 6, form);
      std::string path;
      if (form == "server") {
        path = ServerFile("TBL_Card.xml");
        Write(path, Encipher(AsBytes(xml)));
      } else {
        path = DataFile("TBL_Card" + form);
        const bool binary = form.find(".bin") != std::string::npos;
        // Only forms in the data folder get here. The server file is handled above and is
        // enciphered in every case.
        const bool enciphered = form == ".xml.bytes" || form == ".xml.bin.enc.bytes";
        const Bytes plain = binary ? Binary(xml) : AsBytes(xml);
        Write(path, enciphered ? Encipher(plain) : plain);
      }
      paths[form] = path;
    }
    engine::testing::LogCapture log;
    configs().Reload();
    EXPECT_EQ(CardName(), c.chosen);
    EXPECT_EQ(CardTable::Instance().Version(), 6);
    EXPECT_TRUE(log.Contains(LogType::Warning, KVL::Format("- Load:File{0}:encrypted:{1}",
                                                           paths[c.chosen], c.enciphered)));
    // The files passed over stay on disk, although their version 6 is no longer above the loaded
    // one: the version rule is applied to the chosen file alone.
    for (const auto& [form, path] : paths) EXPECT_TRUE(Exists(path)) << form;
  }
}

TEST_F(ConfigManagerTest, AFileNotNewerThanTheBuiltInRowsIsDeleted) {
  struct Case {
    int version;
    bool loads;
  };
  // The built-in rows have version 5. Version 4 is older, 5 shows that an equal version counts as
  // not newer, and 6 loads. The card table covers the binary path and the terms table the text
  // path.
  for (const Case c : {Case{4, false}, Case{5, false}, Case{6, true}}) {
    SCOPED_TRACE(c.version);
    Fresh();
    BuiltIn("Config/TBL_Card.xml.bin", Binary(Xml("TBL_Card", 5, "built-in")));
    BuiltIn("Config/TBC_Terms", AsBytes(Xml("TBC_Terms", 5, "built-in terms")));
    Write(DataFile("TBL_Card.xml.bin.bytes"), Binary(Xml("TBL_Card", c.version, "downloaded")));
    Write(DataFile("TBC_Terms.xml"), AsBytes(Xml("TBC_Terms", c.version, "downloaded terms")));
    configs().Reload();
    EXPECT_EQ(CardName(), c.loads ? "downloaded" : "built-in");
    EXPECT_EQ(TermsTable::Instance().GetInfoByIntKey(1)->Name,
              c.loads ? "downloaded terms" : "built-in terms");
    EXPECT_EQ(Exists(DataFile("TBL_Card.xml.bin.bytes")), c.loads);
    EXPECT_EQ(Exists(DataFile("TBC_Terms.xml")), c.loads);
    EXPECT_EQ(CardTable::Instance().Version(), c.loads ? c.version : 5);
  }
}

// A local file that fails leaves the built-in rows; the cases differ in the warning and in
// whether the file is deleted.
struct FailureCase {
  const char* name;
  std::string file;
  Bytes bytes;
  std::string warning;  // a warning of the engine log containing this, or of the table log when kvl
  bool kvlWarning;
  bool deleted;
};

// Each damaged file states version 9 against the built-in 5, so the version rule cannot be what
// keeps the old rows. A load that throws deletes the file, while a text without a DataList or with
// another table's id is left on disk.
TEST_F(ConfigManagerTest, AFailingFileKeepsTheBuiltInRows) {
  Bytes cut = Binary(Xml("TBL_Card", 9, "cut"));
  // Half of the bytes are enough to start reading, but the reader runs past the end before the
  // table is complete.
  cut.resize(cut.size() / 2);
  const std::vector<FailureCase> cases = {
      {"BadXml", "TBL_Card.xml",
       AsBytes("<DataList version=\"9\" data_id=\"TBL_Card\"><Row IDN=\"1\""), "Malformed XML",
       false, true},
      {"RowFailure", "TBL_Card.xml",
       AsBytes(R"(<DataList version="9" data_id="TBL_Card"><Row Name="x"/></DataList>)"),
       "a row without IDN", false, true},
      {"WrongDataId", "TBL_Card.xml", AsBytes(Xml("TBL_Skill", 9, "skill")),
       "Data id(TBL_Card != TBL_Skill) Not matched!", true, false},
      {"NoDataList", "TBL_Card.xml", AsBytes("<Other version=\"9\"/>"), "", false, false},
      {"CutBinary", "TBL_Card.xml.bin.bytes", cut, "Unable to read beyond the end of the stream.",
       false, true},
      {"BinaryUnderAnotherKey", "TBL_Card.xml.bin.enc.bytes",
       Encipher(Binary(Xml("TBL_Card", 9, "x")), "0therKey"), "", false, true},
      {"XmlUnderAnotherKey", "TBL_Card.xml.bytes",
       Encipher(AsBytes(Xml("TBL_Card", 9, "x")), "0therKey"), "", false, false},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    BuiltIn("Config/TBL_Card.xml.bin", Binary(Xml("TBL_Card", 5, "built-in")));
    Write(DataFile(c.file), c.bytes);
    engine::testing::LogCapture log;
    KVL::testing::LogCapture kvlLog;
    configs().Reload();
    EXPECT_EQ(CardName(), "built-in");
    EXPECT_EQ(CardTable::Instance().Version(), 5);
    EXPECT_EQ(Exists(DataFile(c.file)), !c.deleted);
    if (c.kvlWarning) {
      // Compares the whole list, so exactly one table warning is allowed. The engine log below
      // only has to contain the text, since it also records the file choice.
      EXPECT_EQ(kvlLog.warnings, std::vector<std::string>{c.warning});
    } else if (!c.warning.empty()) {
      EXPECT_TRUE(log.Contains(LogType::Warning, c.warning));
    }
    // Besides the file choice, every failure but the silent ones says why.
    EXPECT_GE(log.Count(LogType::Warning) + static_cast<int>(kvlLog.warnings.size()),
              c.name == std::string("NoDataList") ? 1 : 2);
  }
}

TEST_F(ConfigManagerTest, AMissingOrBrokenBuiltInResourceIsReportedAndTheOtherTablesStillLoad) {
  // The card table is first in the order, so the terms table loading afterwards shows that one
  // failure does not end the loop.
  BuiltIn("Config/TBL_Card.xml.bin", AsBytes("not a table"));
  BuiltIn("Config/TBC_Terms", AsBytes(Xml("TBC_Terms", 3, "terms")));
  engine::testing::LogCapture log;
  configs().Reload();
  EXPECT_EQ(CardTable::Instance().Count(), 0);
  EXPECT_EQ(TermsTable::Instance().GetInfoByIntKey(1)->Name, "terms");
  EXPECT_EQ(log.Count(LogType::Warning), 1);

  // With no resources and no local files there is one warning per table. The rows already loaded
  // are not cleared first.
  engine::Resources::Reset();
  log.Clear();
  configs().Reload();
  EXPECT_EQ(
      log.Texts(LogType::Warning),
      (std::vector<std::string>{"-- Config Resource Not found!", "-- Config Resource Not found!"}));
  EXPECT_EQ(TermsTable::Instance().Count(), 1);  // kept from before
}

// Files without the suffix lie beside the suffixed ones, so a loader that ignored the region would
// pick up a "base" name. The terms table has no built-in resource here and still takes its local
// file.
TEST_F(ConfigManagerTest, TheRegionSuffixNamesEveryFile) {
  shell_->suffix = "-WL";
  BuiltIn("Config/TBL_Card-WL.xml.bin", Binary(Xml("TBL_Card", 5, "WL built-in")));
  BuiltIn("Config/TBL_Card.xml.bin", Binary(Xml("TBL_Card", 5, "base built-in")));
  Write(DataFile("TBC_Terms-WL.xml"), AsBytes(Xml("TBC_Terms", 2, "WL terms")));
  Write(DataFile("TBC_Terms.xml"), AsBytes(Xml("TBC_Terms", 2, "base terms")));
  configs().Reload();
  EXPECT_EQ(CardName(), "WL built-in");
  EXPECT_EQ(TermsTable::Instance().GetInfoByIntKey(1)->Name, "WL terms");
}

TEST_F(ConfigManagerTest, FoldersOfOtherClientVersionsGoAtTheNextReload) {
  // The foreign versions 50 and 60 are far above 7, so either file would win if it were read. The
  // text file directly in the server folder shows that only folders are removed.
  const std::string server = shell_->ServerDataFilePath("");
  Write(server + "/0.9.0.0/config/TBL_Card.xml",
        Encipher(AsBytes(Xml("TBL_Card", 50, "old client"))));
  Write(server + "/1.0.0.0/config/TBL_Card.xml",
        Encipher(AsBytes(Xml("TBL_Card", 60, "other client"))));
  Write(server + "/notes.txt", AsBytes("kept"));
  Write(ServerFile("TBL_Card.xml"), Encipher(AsBytes(Xml("TBL_Card", 7, "this client"))));
  BuiltIn("Config/TBL_Card.xml.bin", Binary(Xml("TBL_Card", 5, "built-in")));
  configs().Reload();
  EXPECT_FALSE(Exists(server + "/0.9.0.0"));
  EXPECT_FALSE(Exists(server + "/1.0.0.0"));
  EXPECT_TRUE(Exists(server + "/notes.txt"));
  EXPECT_EQ(CardName(), "this client");

  // A new client version: its own folder is empty, the check reports the built-in version again.
  shell_->version = "1.2.4.0";
  configs().Reload();
  EXPECT_FALSE(Exists(server + "/1.2.3.4"));
  EXPECT_EQ(CardName(), "built-in");
  const auto list = configs().GetTBLVersionList();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].tbl_id, "TBL_Card");
  EXPECT_EQ((*list)[0].version, 5);
}

TEST_F(ConfigManagerTest, TheVersionListHoldsTheServerDataTablesInRegistrationOrder) {
  KVL::DataListManager& registry = KVL::DataListManager::Instance();
  // Registered directly, without a manager: a loader that does nothing, a fixed version of 3 and a
  // server-data function returning true, which puts it in the version list.
  registry.AddHandler(
      "TBL_Skill", [](const KVL::TableSource&) {}, [] { return 3; },
      [](std::string&) { return true; }, nullptr);
  CardTable::Instance().ImmediateLoad(Xml("TBL_Card", 12, "x"));
  const auto list = configs().GetTBLVersionList();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);  // TBC_Terms is not server data
  EXPECT_EQ((*list)[0].tbl_id, "TBL_Card");
  EXPECT_EQ((*list)[0].version, 12);
  EXPECT_EQ((*list)[1].tbl_id, "TBL_Skill");
  EXPECT_EQ((*list)[1].version, 3);

  // Only the registry is emptied and the terms table registered again. With no server-data table
  // the result is an empty optional, not an empty list.
  KVL::DataListManager::ClearInstance();
  TermsTable::Instance().Regist(false, true, false);
  EXPECT_FALSE(configs().GetTBLVersionList());
}

TEST_F(ConfigManagerTest, InitRegistersTheTablesInTheirOrderWithTheirSwitches) {
  // SetUp has registered the two small tables, which would otherwise appear in the list compared
  // below.
  KVL::DataListManager::ClearInstance();
  configs().FirstInit();
  EXPECT_EQ(shell_->appPropertyRegistrations,
            (std::vector<std::array<bool, 3>>{{false, false, false}}));
  configs().Init();
  const AbuseTextInfoManager& words = AbuseTextInfoManager::Instance();
  EXPECT_FALSE(words.IsServerData);
  EXPECT_TRUE(words.UseXMLReader);
  EXPECT_FALSE(words.UseXmlBinary());
  // Every table in the order of the game, but the loading images (the shell's, which the fake
  // shell does not register).
  EXPECT_EQ(
      KVL::DataListManager::Instance().GetDataList(),
      (std::vector<std::string>{"TBC_AppProperty",      "TBL_AccountLevel",  "TBL_Card",
                                "TBL_CardLevelExp",     "TBL_Skill",         "TBL_Equipment",
                                "TBL_EquipmentSet",     "TBL_CardType",      "TBL_Dungeon",
                                "TBL_DungeonDrop",      "TBL_Achievement",   "TBL_UseItem",
                                "TBL_SoulTower",        "TBL_SoulTower2",    "TBL_CardLevelParam",
                                "TBL_CardPiece",        "TBL_Raid",          "TBL_GameItem",
                                "TBL_ItemMix",          "TBL_Collection",    "TBL_Badge",
                                "TBL_RaidAnnounce",     "TBL_Talk",          "TBD_AbuseText",
                                "TBC_MainContentsIcon", "TBC_DialogueGuide", "TBC_WorldMapIcon",
                                "TBC_Images",           "TBC_Terms"}));
  const std::vector<std::string> serverData = KVL::DataListManager::Instance().GetServerDataList();
  // Yields server data first, binary form second. A table counts as server data only when it is in
  // the registry's list and its own function agrees.
  const auto switches = [&](const std::string& id) {
    const KVL::DataListManager& registry = KVL::DataListManager::Instance();
    std::string unused;
    const bool server = std::find(serverData.begin(), serverData.end(), id) != serverData.end() &&
                        registry.GetServerData(id, unused);
    return std::array<bool, 2>{server, registry.UseXmlBinary(id)};
  };
  EXPECT_EQ(switches("TBL_Card"), (std::array<bool, 2>{true, true}));
  EXPECT_EQ(switches("TBL_Badge"), (std::array<bool, 2>{true, true}));
  EXPECT_EQ(switches("TBL_RaidAnnounce"), (std::array<bool, 2>{false, true}));
  EXPECT_EQ(switches("TBL_Talk"), (std::array<bool, 2>{false, true}));
  EXPECT_EQ(switches("TBC_WorldMapIcon"), (std::array<bool, 2>{false, false}));
  EXPECT_EQ(switches("TBC_Terms"), (std::array<bool, 2>{false, false}));
  EXPECT_TRUE(CardInfoManager::Instance().UseXMLReader);
  EXPECT_TRUE(TermsInfoManager::Instance().UseXMLReader);
}

TEST_F(ConfigManagerTest, ReloadAsyncLoadsOneTablePerStepAndReportsProgress) {
  KVL::DataListManager::ClearInstance();
  std::vector<std::string> loaded;
  for (int i = 0; i < 30; ++i) {
    const std::string id = "TBL_T" + std::to_string(i);
    BuiltIn("Config/" + id, AsBytes("<DataList/>"));
    // The handlers keep a reference to the local vector. TearDown clears the registry before
    // another case could run them.
    KVL::DataListManager::Instance().AddHandler(
        id, [&loaded, id](const KVL::TableSource&) { loaded.push_back(id); }, [] { return 0; },
        nullptr, nullptr);
  }
  Write(shell_->ServerDataFilePath("0.1.0.0/config/TBL_T0.xml"), AsBytes("old"));
  std::vector<int> progress;
  // The call already does work before it returns: the old folder is gone, the first table is
  // loaded and progress is reported. The first value is 10 + truncate(1 / 30 * 80) = 12.
  engine::Task task = configs().ReloadAsync(10, 90, [&](int value) { progress.push_back(value); });
  EXPECT_FALSE(Exists(shell_->ServerDataFilePath("0.1.0.0")));
  ASSERT_EQ(loaded.size(), 1u);
  ASSERT_EQ(progress, std::vector<int>{12});
  for (size_t step = 1; step < 30; ++step) {
    ASSERT_TRUE(task.Step());
    EXPECT_EQ(loaded.size(), step + 1);
    EXPECT_GE(progress.back(), progress[progress.size() - 2]);
  }
  // Table 15 of 30 gives 10 + 40 = 50, and the last gives 10 + 80 = 90. The task also pauses after
  // the last table, so one more Step() is needed to finish it.
  EXPECT_EQ(progress[14], 50);
  EXPECT_EQ(progress.back(), 90);
  EXPECT_EQ(loaded.back(), "TBL_T29");
  EXPECT_FALSE(task.Step());
}

// ---- tables from the server

// One G2C_TBLDataUpdateNotify.
void Send(std::string id, std::string text, bool eof, bool endOfList = false) {
  CS_TBLClientData data;
  data.tbl_id = std::move(id);
  data.tbl_base64 = std::move(text);
  data.is_eof = eof;
  ConfigManager::Instance().ReloadTBLData(&data, 1, endOfList);
}

TEST_F(ConfigManagerTest, AServerTableInChunksIsAppliedOnceAtItsEndAndStored) {
  BuiltIn("Config/TBL_Card.xml.bin", Binary(Xml("TBL_Card", 5, "built-in")));
  configs().Reload();
  const std::string card = ServerText(Xml("TBL_Card", 8, "from the server"));
  const std::string terms = ServerText(Xml("TBC_Terms", 2, "server terms"));
  // Rounds a third down to a multiple of four, so every cut falls between whole Base64 groups. A
  // text of 176 characters gives chunks of 56, 56 and 64.
  const size_t third = card.size() / 3 / 4 * 4;
  Send("TBL_Card", card.substr(0, third), false);
  // Chunks of two tables are mixed on purpose: each has to be joined to the text of its own id.
  Send("TBC_Terms", terms.substr(0, 8), false);
  Send("TBL_Card", card.substr(third, third), false);
  EXPECT_EQ(CardName(), "built-in");
  // An empty chunk is ignored whole, its end-of-list flag too.
  Send("TBL_Card", "", true, true);
  // A null chunk has no effect either. Both tables stay pending although the end-of-list flag is
  // set.
  configs().ReloadTBLData(nullptr, 3, true);
  EXPECT_EQ(configs().PendingServerTables(), 2u);
  Send("TBL_Card", card.substr(2 * third), true);
  EXPECT_EQ(CardName(), "from the server");
  EXPECT_EQ(CardTable::Instance().Version(), 8);
  EXPECT_EQ(configs().PendingServerTables(), 1u);  // the terms are still coming
  EXPECT_EQ(WQX_XML::LoadXmlFromEncryptFile(ServerFile("TBL_Card.xml"), kKey),
            Xml("TBL_Card", 8, "from the server"));

  // The stored text is what the next reload takes.
  CardTable::ClearInstance();
  CardTable::Instance().Regist(true, true, true);
  // The new, empty table takes the built-in version 5 and then the stored file's 8, so the name
  // can only come from that file.
  configs().Reload();
  EXPECT_EQ(CardName(), "from the server");

  // The first eight characters came before the reload above, which leaves tables being assembled
  // alone.
  Send("TBC_Terms", terms.substr(8), true, true);
  EXPECT_EQ(TermsTable::Instance().GetInfoByIntKey(1)->Name, "server terms");
  EXPECT_EQ(configs().PendingServerTables(), 0u);
}

TEST_F(ConfigManagerTest, TheEndOfTheListDropsWhatIsStillBeingAssembled) {
  const std::string card = ServerText(Xml("TBL_Card", 8, "from the server"));
  Send("TBL_Card", card.substr(0, 8), false);
  // The chunk does not end its own table, but the end-of-list flag discards both pending tables.
  Send("TBC_Terms", "AAAA", false, true);
  EXPECT_EQ(configs().PendingServerTables(), 0u);
  // The rest of the table now starts a new text, which is no table.
  engine::testing::LogCapture log;
  // The eight lost characters were six bytes, among them the first control byte, so the remainder
  // starts in the middle of a literal run.
  Send("TBL_Card", card.substr(8), true);
  EXPECT_EQ(CardTable::Instance().Count(), 0);
}

TEST_F(ConfigManagerTest, ChunksOfUnknownTablesAndOversizedTablesAreDropped) {
  engine::testing::LogCapture log;
  Send("TBL_Unknown", "AAAA", false);
  // The id would become part of a file name. It is not registered, so its chunk is dropped even
  // though it claims to be complete.
  Send("../../escape", "AAAA", true);
  EXPECT_EQ(configs().PendingServerTables(), 0u);
  EXPECT_EQ(log.Count(LogType::Warning), 2);

  // Each chunk is 16 MiB + 4 characters. One fits under the 32 MiB limit, two exceed it by 8, so
  // the second makes the table overflow.
  const std::string big(ConfigManager::kMaxServerTableText / 2 + 4, 'A');
  Send("TBL_Card", big, false);
  Send("TBL_Card", big, false);
  EXPECT_EQ(configs().PendingServerTables(), 0u);
  Send("TBL_Card", "AAAA", false);  // still the dropped table's
  EXPECT_EQ(configs().PendingServerTables(), 0u);
  // The last chunk of the oversized table ends the dropping. The table sent next under the same id
  // starts afresh and is applied.
  Send("TBL_Card", "AAAA", true);
  Send("TBL_Card", ServerText(Xml("TBL_Card", 8, "next")), true);
  EXPECT_EQ(CardName(), "next");
}

TEST_F(ConfigManagerTest, BadServerTextsFailCleanly) {
  BuiltIn("Config/TBL_Card.xml.bin", Binary(Xml("TBL_Card", 5, "built-in")));
  configs().Reload();
  // Not Base64: an error for the packet handler, and nothing left behind.
  EXPECT_THROW(Send("TBL_Card", "not*base64", true), std::invalid_argument);
  EXPECT_EQ(configs().PendingServerTables(), 0u);
  // Not LZF: nothing applied.
  engine::testing::LogCapture log;
  // The first byte is above 31, so the stream opens with a back reference while there is no output
  // yet to refer to.
  Send("TBL_Card", Base64::Encode(AsBytes("\xE0\xFF")), true);
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_EQ(CardName(), "built-in");
  EXPECT_TRUE(shell_->criticalBugs.empty());
  // Not a table: a warning, a critical bug, nothing stored.
  log.Clear();
  // This text decodes and decompresses; only its XML is cut short. The failure therefore comes
  // from loading the table, and the text is not stored.
  Send("TBL_Card", ServerText("<DataList data_id=\"TBL_Card\"><Row"), true);
  EXPECT_EQ(CardName(), "built-in");
  EXPECT_EQ(log.Count(LogType::Warning), 1);
  EXPECT_EQ(shell_->criticalBugs.size(), 1u);
  EXPECT_FALSE(Exists(ServerFile("TBL_Card.xml")));
}

TEST_F(ConfigManagerTest, AServerTableThatCannotBeStoredIsACriticalBug) {
  shell_->key = "short";  // the data cipher refuses it
  // Called directly, without chunks. The rows are applied although enciphering the file fails, so
  // the new table lasts in memory only.
  configs().LoadConfigFromServer("TBL_Card", Xml("TBL_Card", 8, "kept in memory"));
  EXPECT_EQ(CardName(), "kept in memory");
  EXPECT_EQ(shell_->criticalBugs.size(), 1u);
}

}  // namespace
