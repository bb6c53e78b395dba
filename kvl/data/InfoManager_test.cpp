#include "kvl/data/InfoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "kvl/data/BinaryWriter.h"
#include "kvl/data/DesCbc.h"
#include "kvl/testing/LogCapture.h"
#include "kvl/testing/TestEnums.h"

namespace {
// Two names equal but for their letter case: the first one is the answer for either text.
enum class eCased : int32_t { Lower = 1, Upper = 2, Other = 3 };
}  // namespace

template <>
struct KVL::EnumNames<eCased> {
  static constexpr std::string_view TypeName = "eCased";
  static constexpr std::pair<std::string_view, eCased> Entries[] = {
      {"fire", eCased::Lower}, {"Fire", eCased::Upper}, {"Water", eCased::Other}};
};

namespace KVL {
namespace {

using testing::eElement;
using testing::LogCapture;

struct CardInfo : InfoBase {
  int IDN = 0;
  std::string ID, Name;
  int Grade = 0;
  eElement Race = eElement::None;
  float Rate = 0;
  int appended = 0;

  void Load(XmlSelector& node) override {
    IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
    ID = XMLUtil::ParseAttribute<std::string>(node, "ID", "");
    Name = XMLUtil::ParseAttribute<std::string>(node, "Name", "");
    Grade = XMLUtil::ParseAttribute<int>(node, "Grade", -1);
    Race = XMLUtil::ParseAttribute<eElement>(node, "Race", eElement::None);
    Rate = XMLUtil::ParseAttribute<float>(node, "Rate", 0.0f);
  }
  void LoadAppend(XmlSelector& /*node*/) override { ++appended; }

  auto Tie() const { return std::tie(IDN, ID, Name, Grade, Race, Rate, appended); }
};

class CardInfoManager : public InfoManager<CardInfo, CardInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Card"; }

  bool mergeSameKey = true;
  int throwAtIdn = -1;
  int preLoads = 0;
  int postLoads = 0;
  std::string dataIdSeenInRows;
  int lookupDuringLoad = 0;  // a row with this IDN looks up the text key "a"
  int foundDuringLoad = 0;   // the IDN of the row it found

  CardInfo& AddOutsideALoad(int idn, std::string_view id) {
    CardInfo info;
    info.IDN = idn;
    return AddInfo(std::move(info), idn, id);
  }

 protected:
  void ParsingRow(XmlSelector& row) override {
    dataIdSeenInRows = DATA_XML_ID;
    const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
    const std::string id = XMLUtil::ParseAttribute<std::string>(row, "ID", "");
    if (idn == 0) {
      Log::WriteWarning("TBL_Card: a row without IDN");
      return;
    }
    if (CardInfo* loaded = GetInfoByIntKey(idn); loaded != nullptr && mergeSameKey) {
      loaded->LoadAppend(row);
      return;
    }
    if (throwAtIdn == idn) throw std::runtime_error("row class failure");
    if (lookupDuringLoad == idn) {
      const CardInfo* found = GetInfoByStrKey("a");
      foundDuringLoad = found != nullptr ? found->IDN : -1;
    }
    CardInfo info;
    info.Load(row);
    AddInfo(std::move(info), idn, id);
  }
  void PreLoadData(XmlSelector& /*node*/) override { ++preLoads; }
  void PostLoadData(XmlSelector& /*node*/) override { ++postLoads; }
};

constexpr const char* kCardTable = R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="12" data_id="TBL_Card" created_time="2021-03-04 05:06:07">
  <Row IDN="1" ID="card_slime" Name="Slime" Grade="1" Race="Water" Rate="0.5"/>
  <!-- rows may carry comments between them -->
  <Row IDN="2" ID="card_dragon" Name="Dragon &amp; Rider" Grade="5" Race="fire" Rate="1.25"/>
  <Row IDN="3" ID="" Name="Nameless" Grade="x" Race="Wind"/>
  <Row IDN="2" ID="card_dragon" Name="second part"/>
  <Row IDN="4" ID="card_wisp" Name="&#x30A6;&#x30A3;&#x30B9;&#x30D7;" Grade="2" Race="Fire|Wind"/>
</DataList>
)";

const std::map<int16_t, std::string> kCardFields = {{1, "IDN"},   {2, "ID"},   {3, "Name"},
                                                    {4, "Grade"}, {5, "Race"}, {6, "Rate"}};
constexpr const char* kTestKey = "k3y-test";

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

std::vector<uint8_t> BinaryOf(const char* xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml));
  BinaryWriter writer;
  XmlBinary::WriteXml(writer, doc, kCardFields);
  return writer.TakeBytes();
}

class InfoManagerTest : public ::testing::Test {
 public:
  void SetUp() override {
    DateTime::SetClock([] { return DateTime(2024, 5, 6, 7, 8, 9).Ticks(); });
  }
  void TearDown() override {
    DateTime::SetClock({});
    CardInfoManager::ClearInstance();
    DataListManager::ClearInstance();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(dir_);
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  static bool ResetSingletons() {
    CardInfoManager::ClearInstance();
    CardInfoManager::DATA_XML_ID.clear();
    DataListManager::ClearInstance();
    return true;
  }

  bool reset_ = ResetSingletons();  // before `cards` binds to a fresh instance
  CardInfoManager& cards = CardInfoManager::Instance();
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("kvl_info_manager_" + std::to_string(::getpid()));
};

struct FormCase {
  const char* name;
  bool useReader;
  std::function<void(InfoManagerTest&, CardInfoManager&)> load;
};

class InfoManagerFormTest : public InfoManagerTest,
                            public ::testing::WithParamInterface<FormCase> {};

TEST_P(InfoManagerFormTest, EveryFormLoadsTheSameRowsKeysAndVersion) {
  cards.Regist(true, GetParam().useReader, true);
  LogCapture log;
  GetParam().load(*this, cards);

  EXPECT_EQ(cards.Version(), 12);
  EXPECT_EQ(cards.CreatedTime(), DateTime(2021, 3, 4, 5, 6, 7));
  EXPECT_EQ(cards.LastLoadTime(), DateTime::Now());
  EXPECT_EQ(CardInfoManager::DATA_XML_ID, "TBL_Card");
  EXPECT_EQ(cards.dataIdSeenInRows, "TBL_Card");
  EXPECT_EQ(cards.preLoads, 1);
  EXPECT_EQ(cards.postLoads, 1);
  ASSERT_EQ(cards.Count(), 4);
  using Row = std::tuple<int, std::string, std::string, int, eElement, float, int>;
  std::vector<Row> rows;
  for (const CardInfo& info : cards.Values()) rows.emplace_back(info.Tie());
  EXPECT_EQ(rows,
            (std::vector<Row>{{1, "card_slime", "Slime", 1, eElement::Water, 0.5f, 0},
                              {2, "card_dragon", "Dragon & Rider", 5, eElement::Fire, 1.25f, 1},
                              {3, "", "Nameless", -1, eElement::Wind, 0.0f, 0},
                              {4, "card_wisp", "\u30A6\u30A3\u30B9\u30D7", 2,
                               static_cast<eElement>(5), 0.0f, 0}}));
  for (int i = 0; i < cards.Count(); ++i) {
    const CardInfo* info = cards.GetInfoByIndex(i);
    EXPECT_EQ(cards.GetInfoByIntKey(info->IDN), info);
    if (!info->ID.empty()) {
      EXPECT_EQ(cards.GetInfoByStrKey(info->ID), info);
    }
  }
  EXPECT_FALSE(cards.ContainsStrKey(""));
  EXPECT_EQ(cards.GetInfoByStrKey("CARD_SLIME"), nullptr);  // text keys are exact
  EXPECT_EQ(log.warnings,
            (std::vector<std::string>{
                "XMLUtil.Exception:x[Int32]:Input string was not in a correct format."}));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, InfoManagerFormTest,
    ::testing::Values(
        FormCase{"XmlTextAsDocument", false, [](auto&, auto& m) { m.ImmediateLoad(kCardTable); }},
        FormCase{"XmlTextAsReader", true, [](auto&, auto& m) { m.ImmediateLoad(kCardTable); }},
        FormCase{"XmlBytesAsDocument", false,
                 [](auto&, auto& m) { m.LoadData(TableSource::Bytes(Bytes(kCardTable))); }},
        FormCase{"XmlBytesAsReader", true,
                 [](auto&, auto& m) { m.LoadData(TableSource::Bytes(Bytes(kCardTable))); }},
        FormCase{"XmlFileAsDocument", false,
                 [](auto& t, auto& m) {
                   m.LoadData(TableSource::XmlFile(t.WriteFile("card.xml", Bytes(kCardTable))));
                 }},
        FormCase{"XmlFileAsReader", true,
                 [](auto& t, auto& m) {
                   m.LoadData(TableSource::XmlFile(t.WriteFile("card.xml", Bytes(kCardTable))));
                 }},
        FormCase{
            "BinaryBytes", true,
            [](auto&, auto& m) { m.LoadData(TableSource::BinaryBytes(BinaryOf(kCardTable))); }},
        FormCase{"BinaryFile", false,
                 [](auto& t, auto& m) {
                   m.LoadData(TableSource::BinaryFile(
                       t.WriteFile("card.xml.bin.bytes", BinaryOf(kCardTable))));
                 }},
        FormCase{"BinaryFileAddress", false,
                 [](auto& t, auto& m) {
                   const std::string path = t.WriteFile("card.xml.bin.bytes", BinaryOf(kCardTable));
                   m.LoadData(TableSource::BinaryFile("file://" + path));
                 }},
        FormCase{"EncipheredBinary", false,
                 [](auto&, auto& m) {
                   const auto cipher = DesCbc::EncryptWithTextKey(BinaryOf(kCardTable), kTestKey);
                   m.LoadData(TableSource::BinaryBytes(cipher.bytes, kTestKey));
                 }},
        FormCase{"ThroughTheRegistry", false,
                 [](auto&, auto&) {
                   const auto cipher = DesCbc::EncryptWithTextKey(BinaryOf(kCardTable), kTestKey);
                   EXPECT_TRUE(DataListManager::Instance().Load(
                       "TBL_Card", TableSource::BinaryBytes(cipher.bytes, kTestKey)));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoManagerTest, LoadingAgainReplacesEveryRow) {
  cards.ImmediateLoad(kCardTable);
  cards.ImmediateLoad(
      R"(<DataList version="13" data_id="TBL_Card"><Row IDN="9" ID="nine"/></DataList>)");
  ASSERT_EQ(cards.Count(), 1);
  EXPECT_EQ(cards.Version(), 13);
  EXPECT_EQ(cards.GetInfoByIntKey(1), nullptr);
  EXPECT_EQ(cards.GetInfoByStrKey("card_slime"), nullptr);
  EXPECT_NE(cards.GetInfoByStrKey("nine"), nullptr);
}

// A load that fails for any reason leaves the table exactly as the last accepted load made it:
// rows (not even moved), keys, header values and the table class's data id.
struct FailureCase {
  const char* name;
  bool useReader;
  std::function<void(InfoManagerTest&, CardInfoManager&)> load;
  bool throws;
  std::vector<std::string> warnings, errors;
};

// Rows 101 to 400 with text keys "k101"..., those at the given IDNs keyed "k150" instead.
std::string ManyRowsKeyedK150At(std::initializer_list<int> repeats) {
  std::string xml = R"(<DataList data_id="TBL_Card">)";
  for (int i = 101; i <= 400; ++i) {
    const bool repeat = std::find(repeats.begin(), repeats.end(), i) != repeats.end();
    xml +=
        "<Row IDN=\"" + std::to_string(i) + "\" ID=\"k" + std::to_string(repeat ? 150 : i) + "\"/>";
  }
  return xml + "</DataList>";
}

std::string ManyRowsThenBroken() {
  std::string xml = R"(<DataList data_id="TBL_Card">)";
  for (int i = 101; i <= 400; ++i) xml += "<Row IDN=\"" + std::to_string(i) + "\"/>";
  return xml + "<Row IDN=\"401\"></DataList>";
}

auto Text(std::string xml) {
  return [xml](InfoManagerTest&, CardInfoManager& m) { m.LoadData(TableSource::Text(xml)); };
}
// Rows with a loaded key are refused instead of merged.
auto NoMerge(std::function<void(InfoManagerTest&, CardInfoManager&)> load) {
  return [load](InfoManagerTest& t, CardInfoManager& m) {
    m.mergeSameKey = false;
    load(t, m);
  };
}
auto File(std::string path) {
  return [path](InfoManagerTest&, CardInfoManager& m) { m.LoadData(TableSource::XmlFile(path)); };
}

TEST_F(InfoManagerTest, AFailedLoadKeepsTheTableAsItWas) {
  const std::string otherTable =
      R"(<DataList version="7" data_id="TBL_Skill"><Row IDN="1"/></DataList>)";
  const std::string noMismatch = "Data id(TBL_Card != ) Not matched!";
  std::vector<uint8_t> cut = BinaryOf(kCardTable);
  cut.resize(cut.size() - 3);
  const std::vector<uint8_t> cipher =
      DesCbc::EncryptWithTextKey(BinaryOf(kCardTable), kTestKey).bytes;
  const FailureCase cases[] = {
      {"WrongDataId",
       false,
       Text(otherTable),
       false,
       {"Data id(TBL_Card != TBL_Skill) Not matched!"},
       {}},
      {"WrongDataIdReader",
       true,
       Text(otherTable),
       false,
       {"Data id(TBL_Card != TBL_Skill) Not matched!"},
       {}},
      {"MalformedDocument", false, Text(ManyRowsThenBroken()), true, {}, {}},
      // The reader has handed out most rows before the fault; they are dropped.
      {"MalformedReader", true, Text(ManyRowsThenBroken()), true, {}, {}},
      {"MissingFile", false, File("/nonexistent/card.xml"), true, {}, {}},
      {"RemoteUrl", false, File("http://example.com/card.xml"), true, {}, {}},
      {"MissingFileReader", true, File("/nonexistent/card.xml"), false, {noMismatch}, {}},
      {"RemoteUrlReader", true, File("http://example.com/card.xml"), false, {noMismatch}, {}},
      {"DuplicateIntKey",
       false,
       NoMerge(Text(
           R"(<DataList data_id="TBL_Card"><Row IDN="11" ID="a"/><Row IDN="12" ID="b"/><Row IDN="12" ID="c"/></DataList>)")),
       true,
       {},
       {"InfoManager AddInfo Exception : 12-c"}},
      {"DuplicateTextKey",
       false,
       NoMerge(Text(
           R"(<DataList data_id="TBL_Card"><Row IDN="11" ID="a"/><Row IDN="12" ID="a"/></DataList>)")),
       true,
       {},
       {"InfoManager AddInfo Exception : 12-a"}},
      // Text keys are checked once the rows are read: the first row refused is named, whichever
      // key refuses a later one.
      {"DuplicateTextKeyBeforeADuplicateIntKey",
       false,
       NoMerge(Text(
           R"(<DataList data_id="TBL_Card"><Row IDN="11" ID="a"/><Row IDN="12" ID="a"/><Row IDN="13" ID="b"/><Row IDN="11" ID="c"/></DataList>)")),
       true,
       {},
       {"InfoManager AddInfo Exception : 12-a"}},
      {"DuplicateTextKeysAmongManyRows",
       false,
       NoMerge(Text(ManyRowsKeyedK150At({390, 222}))),
       true,
       {},
       {"InfoManager AddInfo Exception : 222-k150"}},
      {"DuplicateTextKeysAmongManyRowsBinary",
       false,
       NoMerge([](auto&, auto& m) {
         m.LoadData(TableSource::BinaryBytes(BinaryOf(ManyRowsKeyedK150At({151}).c_str())));
       }),
       true,
       {},
       {"InfoManager AddInfo Exception : 151-k150"}},
      {"RowClassThrows",
       false,
       [](auto&, auto& m) {
         m.throwAtIdn = 3;
         m.ImmediateLoad(kCardTable);
       },
       true,
       {},
       {}},
      {"CutBinary",
       false,
       [&](auto&, auto& m) { m.LoadData(TableSource::BinaryBytes(cut)); },
       true,
       {},
       {}},
      {"WrongCipherKey",
       false,
       [&](auto&, auto& m) { m.LoadData(TableSource::BinaryBytes(cipher, "wrongkey")); },
       true,
       {},
       {}},
      {"MissingBinaryFile",
       false,
       [](auto&, auto& m) {
         m.LoadData(TableSource::BinaryFile("/nonexistent/card.xml.bin.bytes"));
       },
       true,
       {},
       {}},
      {"RemoteBinaryUrl",
       false,
       [](auto&, auto& m) {
         m.LoadData(TableSource::BinaryFile("http://example.com/card.xml.bin.bytes"));
       },
       true,
       {},
       {}},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    CardInfoManager::ClearInstance();
    CardInfoManager& table = CardInfoManager::Instance();
    table.Regist(true, false, true);
    table.ImmediateLoad(kCardTable);
    ASSERT_EQ(table.Count(), 4);
    const CardInfo* slime = table.GetInfoByStrKey("card_slime");
    const DateTime loadedAt = table.LastLoadTime();
    DateTime::SetClock([] { return DateTime(2030, 1, 1).Ticks(); });
    table.UseXMLReader = c.useReader;

    LogCapture log;
    if (c.throws) {
      EXPECT_ANY_THROW(c.load(*this, table));
    } else {
      EXPECT_NO_THROW(c.load(*this, table));
    }
    EXPECT_EQ(log.warnings, c.warnings);
    EXPECT_EQ(log.errors, c.errors);
    EXPECT_EQ(table.Count(), 4);
    EXPECT_EQ(table.GetInfoByStrKey("card_slime"), slime);
    EXPECT_EQ(table.GetInfoByIntKey(1), slime);
    EXPECT_EQ(table.GetInfoByIndex(0), slime);
    EXPECT_EQ(table.GetInfoByIntKey(4)->ID, "card_wisp");
    for (int key : {3, 11, 12, 101}) EXPECT_EQ(table.ContainsIntKey(key), key == 3) << key;
    EXPECT_FALSE(table.ContainsStrKey("a"));
    EXPECT_EQ(table.Version(), 12);
    EXPECT_EQ(table.CreatedTime(), DateTime(2021, 3, 4, 5, 6, 7));
    EXPECT_EQ(table.LastLoadTime(), loadedAt);
    EXPECT_EQ(CardInfoManager::DATA_XML_ID, "TBL_Card");
    EXPECT_EQ(table.postLoads, 1);
    DateTime::SetClock([] { return DateTime(2024, 5, 6, 7, 8, 9).Ticks(); });
  }
}

TEST_F(InfoManagerTest, ATableThatNeverLoadedStaysEmptyAfterAFailedLoad) {
  LogCapture log;
  cards.ImmediateLoad(R"(<DataList version="7" data_id="TBL_Skill"><Row IDN="1"/></DataList>)");
  EXPECT_EQ(cards.Count(), 0);
  EXPECT_EQ(cards.Version(), 0);
  EXPECT_EQ(CardInfoManager::DATA_XML_ID, "");
  cards.mergeSameKey = false;
  EXPECT_THROW(cards.ImmediateLoad(
                   R"(<DataList data_id="TBL_Card"><Row IDN="1"/><Row IDN="1"/></DataList>)"),
               std::invalid_argument);
  EXPECT_EQ(cards.Count(), 0);
  EXPECT_FALSE(cards.ContainsIntKey(1));
  // and a good load afterwards is taken whole
  cards.mergeSameKey = true;
  cards.ImmediateLoad(kCardTable);
  EXPECT_EQ(cards.Count(), 4);
}

// A text key repeated in a load is refused when the rows are read; a look-up meanwhile finds
// the first row with it. Outside a load a repeated key is refused at once and adds nothing.
TEST_F(InfoManagerTest, ARepeatedTextKeyIsFoundByItsFirstRowUntilTheLoadFails) {
  LogCapture log;
  cards.mergeSameKey = false;
  cards.lookupDuringLoad = 13;
  EXPECT_THROW(
      cards.ImmediateLoad(
          R"(<DataList data_id="TBL_Card"><Row IDN="11" ID="a"/><Row IDN="12" ID="a"/><Row IDN="13" ID="b"/></DataList>)"),
      std::invalid_argument);
  EXPECT_EQ(cards.foundDuringLoad, 11);
  EXPECT_EQ(log.errors, std::vector<std::string>{"InfoManager AddInfo Exception : 12-a"});
  EXPECT_EQ(cards.Count(), 0);

  cards.mergeSameKey = true;
  cards.ImmediateLoad(kCardTable);
  const CardInfo* slime = cards.GetInfoByStrKey("card_slime");
  EXPECT_THROW(cards.AddOutsideALoad(90, "card_slime"), std::invalid_argument);
  EXPECT_EQ(cards.Count(), 4);
  EXPECT_FALSE(cards.ContainsIntKey(90));
  EXPECT_EQ(cards.GetInfoByStrKey("card_slime"), slime);
  EXPECT_EQ(cards.AddOutsideALoad(91, "card_new").IDN, 91);
  EXPECT_EQ(cards.GetInfoByStrKey("card_new")->IDN, 91);
}

TEST_F(InfoManagerTest, IndexBounds) {
  cards.ImmediateLoad(kCardTable);
  EXPECT_EQ(cards.GetInfoByIndex(-1), nullptr);
  EXPECT_EQ(cards.GetInfoByIndex(cards.Count()), nullptr);
  EXPECT_FALSE(cards.Contains(-1));
  EXPECT_FALSE(cards.Contains(cards.Count()));
  EXPECT_TRUE(cards.Contains(0));
}

TEST_F(InfoManagerTest, ReaderFindsRowsWhereverTheyStandDocumentTakesRootChildren) {
  constexpr const char* nested =
      R"(<DataList data_id="TBL_Card"><Group><Row IDN="1"/></Group><Row IDN="2"/></DataList>)";
  cards.UseXMLReader = true;
  LogCapture log;
  cards.ImmediateLoad(nested);
  EXPECT_EQ(cards.Count(), 2);
  cards.UseXMLReader = false;
  cards.ImmediateLoad(nested);
  // The document mode hands "Group" to the row class, which refuses it for its missing key.
  EXPECT_EQ(cards.Count(), 1);
  EXPECT_EQ(log.warnings, (std::vector<std::string>{"TBL_Card: a row without IDN"}));
}

TEST_F(InfoManagerTest, BinaryRequestForATableWithoutTheSwitchReadsXml) {
  cards.Regist(false, false, false);
  cards.LoadData(TableSource::BinaryBytes(Bytes(kCardTable)));
  EXPECT_EQ(cards.Count(), 4);
  EXPECT_THROW(cards.LoadData(TableSource::BinaryBytes(BinaryOf(kCardTable))), std::runtime_error);
  // A binary file reads as the empty text.
  EXPECT_THROW(cards.LoadData(
                   TableSource::BinaryFile(WriteFile("card.xml.bin.bytes", BinaryOf(kCardTable)))),
               std::runtime_error);
  cards.UseXMLReader = true;
  LogCapture log;
  cards.LoadData(TableSource::BinaryBytes(BinaryOf(kCardTable)));
  EXPECT_EQ(log.warnings, (std::vector<std::string>{"Data id(TBL_Card != ) Not matched!"}));
  EXPECT_EQ(cards.Count(), 4);
}

// A row class that reads child elements, forward on a reader or from its node.
struct WordInfo : InfoBase {
  int type = 0;
  std::vector<std::string> words;
  void Load(XmlSelector& node) override {
    type = XMLUtil::ParseAttribute<int>(node, "Type", 0);
    if (const pugi::xml_node row = node.XmlNode()) {
      for (pugi::xml_node word : row.children("Word"))
        words.emplace_back(word.attribute("Text").value());
      return;
    }
    XmlReader& reader = *node.Reader();
    if (reader.IsEmptyElement()) return;
    const int depth = reader.Depth();
    while (reader.Read() &&
           !(reader.GetNodeType() == XmlReader::NodeType::EndElement && reader.Depth() == depth)) {
      if (reader.GetNodeType() == XmlReader::NodeType::Element && reader.Name() == "Word") {
        words.emplace_back(reader.GetAttribute("Text").value_or(""));
      }
    }
  }
  void LoadAppend(XmlSelector& /*node*/) override {}
};

class WordInfoManager : public InfoManager<WordInfo, WordInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBD_AbuseText"; }

 protected:
  void ParsingRow(XmlSelector& row) override {
    WordInfo info;
    info.Load(row);
    AddInfo(std::move(info), ++counter_, "");
  }
  void PreLoadData(XmlSelector& /*node*/) override { counter_ = 0; }

 private:
  int counter_ = 0;
};

TEST_F(InfoManagerTest, RowClassesReadChildElementsInBothXmlModes) {
  constexpr const char* xml = R"(<DataList data_id="TBD_AbuseText">
    <Row Type="1"><Word Text="a"/><Word Text="b"/></Row><Row Type="2"/><Row Type="3"><Word Text="c"/></Row></DataList>)";
  for (bool reader : {false, true}) {
    WordInfoManager::ClearInstance();
    WordInfoManager& words = WordInfoManager::Instance();
    words.UseXMLReader = reader;
    words.ImmediateLoad(xml);
    ASSERT_EQ(words.Count(), 3) << reader;
    EXPECT_EQ(words.GetInfoByIntKey(1)->words, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(words.GetInfoByIntKey(2)->words.empty());
    EXPECT_EQ(words.GetInfoByIntKey(3)->words, (std::vector<std::string>{"c"}));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(words.GetInfoByIntKey(i)->type, i);
  }
  WordInfoManager::ClearInstance();

  // Tables hand their rows over as document nodes; the reader branch still serves a selector
  // that stands on a reader.
  auto reader = XmlReader::FromText(R"(<Row Type="7"><Word Text="x"/></Row>)");
  ASSERT_TRUE(reader->Read());
  XmlSelector onReader(*reader);
  WordInfo direct;
  direct.Load(onReader);
  EXPECT_EQ(direct.type, 7);
  EXPECT_EQ(direct.words, (std::vector<std::string>{"x"}));
}

// Rows whose columns differ: another order, a column first seen late, missing ones. The row class
// asks for numbered columns through one buffer whose text changes at the same address.
struct SlotInfo : InfoBase {
  int IDN = 0;
  std::string ID;
  std::vector<std::string> slots;
  int attributes = 0;
  void Load(XmlSelector& row) override {
    IDN = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
    ID = XMLUtil::ParseAttribute<std::string>(row, "ID", "-");
    attributes = row.AttributeCount();
    std::string name;
    for (int i = 1; i <= 3; ++i) {
      name = "Slot_" + std::to_string(i);
      slots.push_back(XMLUtil::ParseAttribute<std::string>(row, name, "-"));
    }
  }
  void LoadAppend(XmlSelector& /*node*/) override {}
  auto Tie() const { return std::tie(IDN, ID, slots, attributes); }
};

class SlotInfoManager : public InfoManager<SlotInfo, SlotInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Slot"; }

 protected:
  void ParsingRow(XmlSelector& row) override {
    SlotInfo info;
    info.Load(row);
    const int idn = info.IDN;
    AddInfo(std::move(info), idn, "");
  }
};

TEST_F(InfoManagerTest, ColumnsMayDifferFromRowToRowInEveryForm) {
  constexpr const char* xml = R"(<DataList data_id="TBL_Slot">
    <Row IDN="1" ID="a" Slot_1="x" Slot_2="y"/>
    <Row ID="b" IDN="2" Slot_2="z"/>
    <Row IDN="3" Slot_3="late" Slot_1="w"/>
    <Row Slot_3="" IDN="4"/>
    <Row/>
  </DataList>)";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml));
  BinaryWriter writer;
  XmlBinary::WriteXml(writer, doc,
                      {{1, "IDN"}, {2, "ID"}, {3, "Slot_1"}, {4, "Slot_2"}, {5, "Slot_3"}});
  const std::vector<uint8_t> binary = writer.TakeBytes();

  using Row = std::tuple<int, std::string, std::vector<std::string>, int>;
  const std::vector<Row> expected = {{1, "a", {"x", "y", "-"}, 4},
                                     {2, "b", {"-", "z", "-"}, 3},
                                     {3, "-", {"w", "-", "late"}, 3},
                                     {4, "-", {"-", "-", "-"}, 2},
                                     {0, "-", {"-", "-", "-"}, 0}};
  struct Case {
    const char* name;
    bool reader, binary;
  };
  for (const Case& c :
       {Case{"document", false, false}, Case{"reader", true, false}, Case{"binary", false, true}}) {
    SCOPED_TRACE(c.name);
    SlotInfoManager::ClearInstance();
    SlotInfoManager& slots = SlotInfoManager::Instance();
    slots.Regist(false, c.reader, c.binary);
    slots.LoadData(c.binary ? TableSource::BinaryBytes(binary) : TableSource::Text(xml));
    std::vector<Row> rows;
    for (const SlotInfo& info : slots.Values()) rows.emplace_back(info.Tie());
    EXPECT_EQ(rows, expected);
  }
  SlotInfoManager::ClearInstance();
}

// A row class whose reads follow the row: the order of its columns and the one it skips change
// with the row's key, so what a load learnt from the rows before is wrong for some rows.
struct OrderInfo : InfoBase {
  int IDN = 0;
  std::vector<std::pair<std::string, std::string>> read;
  void Load(XmlSelector& row) override {
    IDN = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
    for (const char* name : OrderOf(IDN))
      read.emplace_back(name, XMLUtil::ParseAttribute<std::string>(row, name, "-"));
  }
  void LoadAppend(XmlSelector& /*node*/) override {}
  // Rows 1-4 and 9 read A B C D E; the others rotate, reverse or skip.
  static std::vector<const char*> OrderOf(int idn) {
    switch (idn) {
      case 5:
        return {"B", "C", "D", "E", "A"};
      case 6:
        return {"E", "D", "C", "B", "A"};
      case 7:
        return {"A", "C", "D", "E"};
      case 8:
        return {"D"};
      case 10:
        return {"A", "A", "E", "B"};
      default:
        return {"A", "B", "C", "D", "E"};
    }
  }
};

class OrderInfoManager : public InfoManager<OrderInfo, OrderInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Order"; }

 protected:
  void ParsingRow(XmlSelector& row) override {
    OrderInfo info;
    info.Load(row);
    const int idn = info.IDN;
    AddInfo(std::move(info), idn, "");
  }
};

TEST_F(InfoManagerTest, RowClassesThatChangeTheOrderOfTheirReadsOrSkipColumnsReadTheRightValues) {
  std::string rows;
  for (int idn = 1; idn <= 11; ++idn) {
    const std::string n = std::to_string(idn);
    // Rows 7 and 8 write their columns in another order; row 9 lacks C; row 10 repeats A; row 11
    // repeats B where the rows before have B, after its first value.
    if (idn == 7)
      rows += "<Row C=\"c7\" IDN=\"7\" A=\"a7\" E=\"e7\" D=\"d7\" B=\"b7\"/>";
    else if (idn == 8)
      rows += "<Row IDN=\"8\" D=\"d8\"/>";
    else if (idn == 9)
      rows += "<Row IDN=\"9\" A=\"a9\" B=\"b9\" D=\"d9\" E=\"e9\"/>";
    else if (idn == 10)
      rows += "<Row IDN=\"10\" A=\"a10\" A=\"second\" B=\"b10\" C=\"c10\" D=\"d10\" E=\"e10\"/>";
    else if (idn == 11)
      rows += "<Row IDN=\"11\" B=\"b11\" A=\"a11\" B=\"second\" C=\"c11\" D=\"d11\" E=\"e11\"/>";
    else
      rows += "<Row IDN=\"" + n + "\" A=\"a" + n + "\" B=\"b" + n + "\" C=\"c" + n + "\" D=\"d" +
              n + "\" E=\"e" + n + "\"/>";
    rows += "\n";
  }
  const std::string plain = "<DataList data_id=\"TBL_Order\">\n" + rows + "</DataList>\n";
  // The same rows behind a comment the plain reading does not take, so they go through the
  // document.
  const std::string document =
      "<DataList data_id=\"TBL_Order\"><?note x?>\n" + rows + "</DataList>\n";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(plain.c_str()));
  // What each row's reads should give, straight from the document.
  std::vector<std::vector<std::pair<std::string, std::string>>> expected;
  for (pugi::xml_node row : doc.child("DataList").children("Row")) {
    auto& values = expected.emplace_back();
    for (const char* name : OrderInfo::OrderOf(row.attribute("IDN").as_int())) {
      const pugi::xml_attribute a = row.attribute(name);
      values.emplace_back(name, a ? a.value() : "-");
    }
  }
  ASSERT_EQ(expected.size(), 11u);
  ASSERT_EQ(expected[9][0].second, "a10");
  BinaryWriter writer;
  XmlBinary::WriteXml(writer, doc, {{1, "IDN"}, {2, "A"}, {3, "B"}, {4, "C"}, {5, "D"}, {6, "E"}});
  const std::vector<uint8_t> binary = writer.TakeBytes();

  struct Case {
    const char* name;
    const std::string* text;
    bool reader, binary;
  };
  for (const Case& c :
       {Case{"plain", &plain, false, false}, Case{"plain streamed", &plain, true, false},
        Case{"document", &document, false, false},
        Case{"document streamed", &document, true, false}, Case{"binary", nullptr, false, true}}) {
    SCOPED_TRACE(c.name);
    OrderInfoManager::ClearInstance();
    OrderInfoManager& table = OrderInfoManager::Instance();
    table.Regist(false, c.reader, c.binary);
    // Twice: a second load starts from nothing the first one learnt.
    for (int load = 0; load < 2; ++load) {
      table.LoadData(c.binary ? TableSource::BinaryBytes(binary) : TableSource::Text(*c.text));
      ASSERT_EQ(table.Count(), 11);
      for (int i = 0; i < 11; ++i)
        EXPECT_EQ(table.GetInfoByIndex(i)->read, expected[static_cast<size_t>(i)])
            << "row " << i + 1;
    }
  }
  OrderInfoManager::ClearInstance();
}

// One column read as every kind a row class reads, then one of two columns through a buffer whose
// text changes from row to row at the same address.
struct KindsInfo : InfoBase {
  int IDN = 0;
  int i = 0;
  uint8_t u8 = 0;
  int16_t i16 = 0;
  int64_t i64 = 0;
  uint32_t u32 = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  eElement e = eElement::None;
  testing::eSkillFrom s = testing::eSkillFrom::None;
  eCased c = eCased::Other;
  std::string text, other, otherLong, otherMiddle;
  void Load(XmlSelector& row) override {
    IDN = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
    i = XMLUtil::ParseAttribute<int>(row, "V", -1);
    u8 = XMLUtil::ParseAttribute<uint8_t>(row, "V", uint8_t{9});
    i16 = XMLUtil::ParseAttribute<int16_t>(row, "V", int16_t{-9});
    i64 = XMLUtil::ParseAttribute<int64_t>(row, "V", int64_t{-99});
    u32 = XMLUtil::ParseAttribute<uint32_t>(row, "V", 99u);
    f = XMLUtil::ParseAttribute<float>(row, "V", -7.0f);
    d = XMLUtil::ParseAttribute<double>(row, "V", -7.0);
    b = XMLUtil::ParseAttribute<bool>(row, "V", true);
    e = XMLUtil::ParseAttribute<eElement>(row, "V", static_cast<eElement>(99));
    s = XMLUtil::ParseAttribute<testing::eSkillFrom>(row, "V",
                                                     static_cast<testing::eSkillFrom>(99));
    c = XMLUtil::ParseAttribute<eCased>(row, "V", static_cast<eCased>(99));
    text = XMLUtil::ParseAttribute<std::string>(row, "V", "dflt");
    // The same address row after row, with another name on every other row.
    static char name[2], longName[24];
    name[0] = IDN % 2 == 0 ? 'V' : 'W';
    other = XMLUtil::ParseAttribute<std::string>(row, std::string_view(name, 1), "-");
    std::memcpy(longName, IDN % 2 == 0 ? "A_column_name_longer_1" : "A_column_name_longer_2", 23);
    otherLong = XMLUtil::ParseAttribute<std::string>(row, std::string_view(longName, 22), "-");
    static char middleName[12];
    std::memcpy(middleName, IDN % 2 == 0 ? "Column_no_1" : "Column_no_2", 12);
    otherMiddle = XMLUtil::ParseAttribute<std::string>(row, std::string_view(middleName, 11), "-");
  }
  void LoadAppend(XmlSelector& /*node*/) override {}
};

class KindsInfoManager : public InfoManager<KindsInfo, KindsInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Kinds"; }

 protected:
  void ParsingRow(XmlSelector& row) override {
    KindsInfo info;
    info.Load(row);
    const int idn = info.IDN;
    AddInfo(std::move(info), idn, "");
  }
};

template <class F>
auto Bits(F value) {
  std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t> bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST_F(InfoManagerTest, EveryKindReadsAColumnsTextAsItsConversionDoesWhateverTheForm) {
  // Texts at and around the edges of each kind's common form.
  const std::vector<std::string> texts = {"0",
                                          "",
                                          "7",
                                          "-7",
                                          "+7",
                                          " 7",
                                          "7 ",
                                          "007",
                                          "-0",
                                          "255",
                                          "256",
                                          "-1",
                                          "32767",
                                          "-32769",
                                          "123456789",
                                          "-123456789",
                                          "1234567890",
                                          "2147483647",
                                          "2147483648",
                                          "-2147483648",
                                          "-2147483649",
                                          "4294967295",
                                          "99999999999999999999",
                                          "1.5",
                                          "-1.5",
                                          "-0.0",
                                          "0.1",
                                          "0.3",
                                          "3.14159",
                                          "2.675",
                                          "9999999",
                                          "99999999",
                                          "16777217",
                                          "1234567.5",
                                          "123456.7",
                                          "0.0000001",
                                          "0.12345678901234567",
                                          "123456789012345",
                                          "1234567890123456",
                                          "12345678.9012345",
                                          "9007199254740993",
                                          "7404.0117",
                                          "68.981130",
                                          "8.929802527",
                                          "1.",
                                          ".5",
                                          "-.5",
                                          "1e3",
                                          "1E3",
                                          "1.5e-3",
                                          "1e39",
                                          "1e-50",
                                          "3.4028235e38",
                                          "340282350000000000000000000000000000000",
                                          "-",
                                          "--1",
                                          "1-",
                                          "1.2.3",
                                          "x",
                                          "1,5",
                                          "1 .5",
                                          "true",
                                          "TRUE",
                                          "True",
                                          "tRuE",
                                          "false",
                                          "FALSE",
                                          "fAlSe",
                                          " true",
                                          "true ",
                                          "truee",
                                          "tru",
                                          "t",
                                          "yes",
                                          "1",
                                          "Fire",
                                          "fire",
                                          "FIRE",
                                          " Fire",
                                          "Fire ",
                                          "Fire,Water",
                                          "Fire, Wind",
                                          "Fire|Water",
                                          "fire|water",
                                          "Firee",
                                          "Fir",
                                          "Earth",
                                          "3",
                                          "Wind",
                                          "None",
                                          "item",
                                          "ITEM",
                                          "Card|Item",
                                          "Skill",
                                          "card",
                                          "1|2",
                                          "Fore",
                                          "Wand",
                                          "Cart",
                                          "itEx",
                                          "falsy",
                                          "trve",
                                          "1000",
                                          "-1000",
                                          "0000",
                                          "12345678",
                                          "-12345678",
                                          "87654321",
                                          "00000001",
                                          "99990000",
                                          "1234a678",
                                          "12:45",
                                          "12/45",
                                          "1234567/",
                                          "/2345678",
                                          "-9999999",
                                          "123456:8"};
  std::string rows;
  for (size_t k = 0; k < texts.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    rows += "<Row IDN=\"" + n + "\" V=\"" + texts[k] + "\" W=\"w" + n +
            "\" A_column_name_longer_1=\"a" + n + "\" A_column_name_longer_2=\"b" + n +
            "\" Column_no_1=\"c" + n + "\" Column_no_2=\"d" + n + "\"/>\n";
  }
  const std::string plain = "<DataList data_id=\"TBL_Kinds\">\n" + rows + "</DataList>\n";
  const std::string document =
      "<DataList data_id=\"TBL_Kinds\"><?note x?>\n" + rows + "</DataList>\n";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(plain.c_str()));
  BinaryWriter writer;
  XmlBinary::WriteXml(writer, doc,
                      {{1, "IDN"},
                       {2, "V"},
                       {3, "W"},
                       {4, "A_column_name_longer_1"},
                       {5, "A_column_name_longer_2"},
                       {6, "Column_no_1"},
                       {7, "Column_no_2"}});
  const std::vector<uint8_t> binary = writer.TakeBytes();

  // What the conversions give for each text, and their warnings in the order the rows read.
  std::vector<KindsInfo> expected(texts.size());
  std::vector<std::string> expectedWarnings;
  {
    LogCapture log;
    for (size_t k = 0; k < texts.size(); ++k) {
      const std::string& t = texts[k];
      KindsInfo& x = expected[k];
      x.IDN = static_cast<int>(k + 1);
      x.i = XMLUtil::SafeParse<int>(t, -1);
      x.u8 = XMLUtil::SafeParse<uint8_t>(t, 9);
      x.i16 = XMLUtil::SafeParse<int16_t>(t, -9);
      x.i64 = XMLUtil::SafeParse<int64_t>(t, -99);
      x.u32 = XMLUtil::SafeParse<uint32_t>(t, 99u);
      x.f = XMLUtil::SafeParse<float>(t, -7.0f);
      x.d = XMLUtil::SafeParse<double>(t, -7.0);
      x.b = XMLUtil::SafeParse<bool>(t, true);
      x.e = XMLUtil::SafeParse<eElement>(t, static_cast<eElement>(99));
      x.s = XMLUtil::SafeParse<testing::eSkillFrom>(t, static_cast<testing::eSkillFrom>(99));
      x.c = XMLUtil::SafeParse<eCased>(t, static_cast<eCased>(99));
      x.text = t.empty() ? "dflt" : t;
      x.other = x.IDN % 2 != 0 ? "w" + std::to_string(k + 1) : t.empty() ? "-" : t;
      x.otherLong = (x.IDN % 2 == 0 ? "a" : "b") + std::to_string(k + 1);
      x.otherMiddle = (x.IDN % 2 == 0 ? "c" : "d") + std::to_string(k + 1);
    }
    expectedWarnings = log.warnings;
  }
  ASSERT_GT(expectedWarnings.size(), 100u);
  ASSERT_EQ(XMLUtil::SafeParse<eCased>("Fire", eCased::Other), eCased::Lower);

  struct Case {
    const char* name;
    const std::string* text;
    bool binary;
  };
  for (const Case& c : {Case{"plain", &plain, false}, Case{"document", &document, false},
                        Case{"binary", nullptr, true}}) {
    SCOPED_TRACE(c.name);
    KindsInfoManager::ClearInstance();
    KindsInfoManager& table = KindsInfoManager::Instance();
    table.Regist(false, false, c.binary);
    for (int load = 0; load < 2; ++load) {
      LogCapture log;
      table.LoadData(c.binary ? TableSource::BinaryBytes(binary) : TableSource::Text(*c.text));
      ASSERT_EQ(table.Count(), static_cast<int>(texts.size()));
      for (size_t k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE("text '" + texts[k] + "'");
        const KindsInfo& got = *table.GetInfoByIndex(static_cast<int>(k));
        const KindsInfo& want = expected[k];
        EXPECT_EQ(got.IDN, want.IDN);
        EXPECT_EQ(got.i, want.i);
        EXPECT_EQ(got.u8, want.u8);
        EXPECT_EQ(got.i16, want.i16);
        EXPECT_EQ(got.i64, want.i64);
        EXPECT_EQ(got.u32, want.u32);
        EXPECT_EQ(Bits(got.f), Bits(want.f)) << got.f << " against " << want.f;
        EXPECT_EQ(Bits(got.d), Bits(want.d)) << got.d << " against " << want.d;
        EXPECT_EQ(got.b, want.b);
        EXPECT_EQ(got.e, want.e);
        EXPECT_EQ(got.s, want.s);
        EXPECT_EQ(got.c, want.c);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.other, want.other);
        EXPECT_EQ(got.otherLong, want.otherLong);
        EXPECT_EQ(got.otherMiddle, want.otherMiddle);
      }
      EXPECT_EQ(log.warnings, expectedWarnings);
    }
  }
  KindsInfoManager::ClearInstance();
}

TEST_F(InfoManagerTest, ARepeatedAttributeReadsItsFirstValueInTheDocument) {
  SlotInfoManager& slots = SlotInfoManager::Instance();
  slots.ImmediateLoad(
      R"(<DataList data_id="TBL_Slot"><Row IDN="1" Slot_1="first" Slot_1="second"/></DataList>)");
  ASSERT_EQ(slots.Count(), 1);
  EXPECT_EQ(slots.GetInfoByIndex(0)->slots[0], "first");
  EXPECT_EQ(slots.GetInfoByIndex(0)->attributes, 3);
  SlotInfoManager::ClearInstance();
}

TEST_F(InfoManagerTest, RowsStayWhereTheyAreUntilTheNextLoad) {
  cards.ImmediateLoad(kCardTable);
  ASSERT_EQ(cards.Count(), 4);
  const CardInfo* first = &cards.Values().front();
  for (int i = 0; i < cards.Count(); ++i) EXPECT_EQ(cards.GetInfoByIndex(i), first + i);
  EXPECT_EQ(cards.GetInfoByStrKey("card_wisp"), first + 3);
  const CardInfoManager& constCards = cards;
  EXPECT_EQ(constCards.GetInfoByIntKey(2), first + 1);
}

TEST_F(InfoManagerTest, RegistryAnswersForRegisteredIdsOnly) {
  DataListManager& registry = DataListManager::Instance();
  EXPECT_EQ(registry.GetVersion("TBL_Card"), -1);
  EXPECT_FALSE(registry.Load("TBL_Card", kCardTable));
  EXPECT_EQ(cards.Count(), 0);

  cards.Regist(true, false, true);
  WordInfoManager::Instance().Regist(false, true, false);
  cards.Regist(false, true, true);  // again: the later switches, the first place
  EXPECT_EQ(registry.GetDataList(), (std::vector<std::string>{"TBL_Card", "TBD_AbuseText"}));
  EXPECT_EQ(registry.GetServerDataList(), (std::vector<std::string>{"TBL_Card", "TBD_AbuseText"}));
  std::string serverData = "unchanged";
  EXPECT_FALSE(registry.GetServerData("TBL_Card", serverData));
  EXPECT_EQ(serverData, "unchanged");
  EXPECT_TRUE(registry.UseXmlBinary("TBL_Card"));
  EXPECT_FALSE(registry.UseXmlBinary("TBD_AbuseText"));
  EXPECT_FALSE(registry.UseXmlBinary("TBL_None"));

  EXPECT_TRUE(registry.Load("TBL_Card", kCardTable));
  EXPECT_EQ(registry.GetVersion("TBL_Card"), 12);
  EXPECT_EQ(cards.Count(), 4);

  // Handlers are replaced, and an empty one removes the id from its map.
  registry.AddHandler(
      "TBL_Card", nullptr, [] { return 99; }, nullptr, nullptr);
  EXPECT_FALSE(registry.Load("TBL_Card", kCardTable));
  EXPECT_EQ(registry.GetVersion("TBL_Card"), 99);
  EXPECT_EQ(registry.GetDataList(), (std::vector<std::string>{"TBD_AbuseText"}));
  WordInfoManager::ClearInstance();
}

TEST_F(InfoManagerTest, RegisteredManagerOutlivesItsSingletonReference) {
  cards.Regist(false, false, false);
  CardInfoManager::ClearInstance();
  EXPECT_TRUE(DataListManager::Instance().Load("TBL_Card", kCardTable));
  EXPECT_EQ(DataListManager::Instance().GetVersion("TBL_Card"), 12);
  EXPECT_EQ(CardInfoManager::Instance().Count(), 0);  // a new, empty instance
}

}  // namespace
}  // namespace KVL
