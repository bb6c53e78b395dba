// The document side of WQX_XML: plain and enciphered files, loading, SafeLoad and records.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/testing/LogCapture.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/core/WQX_XML.h"
#include "kvl/testing/TempFolder.h"
#include "kvl/testing/TestEnums.h"

namespace {

using KVL::testing::TempFolder;

constexpr const char* kKey = "k3y-k3y!";
const std::string kMark = "\xEF\xBB\xBF";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

std::unique_ptr<pugi::xml_document> SaveData(const char* value = "1") {
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_node root = doc->append_child("SaveData");
  pugi::xml_node device = root.append_child("Device");
  WQX_XML::AddAttribute(device, "LastSelectedServerGroup", std::string(value));
  WQX_XML::AddAttribute(device, "Name", std::string("a \"b\" <c> & 'd'\nline"));
  return doc;
}

std::string Print(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

class WQX_XMLDocumentTest : public testing::Test {
 protected:
  void TearDown() override { AtomicFile::BeforeRename = nullptr; }
  TempFolder dir_;
  engine::testing::LogCapture log_;
};

TEST_F(WQX_XMLDocumentTest, PlainFilesCarryTheMarkAndOurDeclarationAndRoundTrip) {
  const std::string file = dir_ / "save/main.xml";
  auto doc = SaveData();
  doc->prepend_child(pugi::node_declaration).append_attribute("encoding") = "utf-16";
  ASSERT_TRUE(WQX_XML::SaveXmlDocToFile(file, *doc));
  const std::string bytes = TempFolder::ReadText(file);
  EXPECT_EQ(bytes.substr(0, kMark.size() + kDeclaration.size() + 1), kMark + kDeclaration + "\n");
  EXPECT_NE(bytes.find("\n  <Device "), std::string::npos)
      << bytes;  // indented, one element per line
  EXPECT_EQ(bytes.find("utf-16"), std::string::npos);

  const std::string text = WQX_XML::LoadXmlFromFile(file);
  EXPECT_EQ(text.substr(0, kDeclaration.size()), kDeclaration);
  auto back = WQX_XML::SafeLoad(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(Print(back->document_element()), Print(SaveData()->document_element()));
  EXPECT_EQ(WQX_XML::GetErrorString(), "");
}

TEST_F(WQX_XMLDocumentTest, AnEncipheredFileIsTheCipherOfThePlainFile) {
  ASSERT_TRUE(WQX_XML::SaveXmlDocToFile(dir_ / "plain.xml", *SaveData()));
  ASSERT_TRUE(WQX_XML::SaveXmlDocToEncryptFile(dir_ / "save.dat", *SaveData(), kKey));
  std::vector<uint8_t> plain;
  ASSERT_TRUE(WQX_Bytes::BytesDESDecrypt(TempFolder::Read(dir_ / "save.dat"), kKey, plain));
  EXPECT_EQ(plain, TempFolder::Read(dir_ / "plain.xml"));
  EXPECT_EQ(WQX_XML::LoadXmlFromEncryptFile(dir_ / "save.dat", kKey),
            WQX_XML::LoadXmlFromFile(dir_ / "plain.xml"));

  ASSERT_TRUE(WQX_XML::SaveXmlToEncryptFile(dir_ / "table.xml", "<DataList/>", kKey));
  EXPECT_EQ(WQX_XML::LoadXmlFromEncryptFile(dir_ / "table.xml", kKey), "<DataList/>");
  ASSERT_TRUE(WQX_XML::SaveXmlToFile(dir_ / "text.xml", "<a>\r\n</a>"));
  EXPECT_EQ(TempFolder::ReadText(dir_ / "text.xml"), kMark + "<a>\r\n</a>");
  EXPECT_TRUE(log_.warnings().empty());
}

TEST_F(WQX_XMLDocumentTest, LoadFailuresAnswerTheEmptyTextAndSayWhy) {
  const std::string missing = dir_ / "missing.dat";
  EXPECT_EQ(WQX_XML::LoadXmlFromFile(missing), "");
  EXPECT_EQ(WQX_XML::GetErrorString(), "File(" + missing + ") does not exists");
  EXPECT_EQ(WQX_XML::LoadXmlFromEncryptFile(missing, kKey), "");
  EXPECT_EQ(WQX_XML::GetErrorString(), "File(" + missing + ") does not exists");
  // The key is checked before the file is looked at.
  EXPECT_EQ(WQX_XML::LoadXmlFromEncryptFile(missing, "7chars!"), "");
  EXPECT_EQ(WQX_XML::GetErrorString(), "invalid key : key length must be 8!");
  EXPECT_TRUE(log_.warnings().empty());

  ASSERT_TRUE(WQX_XML::SaveXmlDocToEncryptFile(dir_ / "save.dat", *SaveData(), kKey));
  EXPECT_EQ(WQX_XML::LoadXmlFromEncryptFile(dir_ / "save.dat", "other-k!"), "");
  EXPECT_NE(WQX_XML::GetErrorString().find("padding"), std::string::npos)
      << WQX_XML::GetErrorString();
  EXPECT_EQ(log_.warnings().size(), 1u);
  // A successful load clears the last error.
  EXPECT_NE(WQX_XML::LoadXmlFromEncryptFile(dir_ / "save.dat", kKey), "");
  EXPECT_EQ(WQX_XML::GetErrorString(), "");
}

TEST_F(WQX_XMLDocumentTest, ReadingHonoursTheByteOrderMark) {
  TempFolder::WriteText(dir_ / "le.xml", std::string("\xFF\xFE<\0a\0/\0>\0", 10));
  TempFolder::WriteText(dir_ / "be.xml", std::string("\xFE\xFF\0<\0a\0/\0>", 10));
  TempFolder::WriteText(dir_ / "none.xml", "<a>\xC3\xA9</a>");
  EXPECT_EQ(WQX_XML::LoadXmlFromFile(dir_ / "le.xml"), "<a/>");
  EXPECT_EQ(WQX_XML::LoadXmlFromFile(dir_ / "be.xml"), "<a/>");
  EXPECT_EQ(WQX_XML::LoadXmlFromFile(dir_ / "none.xml"), "<a>\xC3\xA9</a>");
}

TEST_F(WQX_XMLDocumentTest, AFailedSaveKeepsThePreviousFile) {
  const std::string file = dir_ / "save.dat";
  ASSERT_TRUE(WQX_XML::SaveXmlDocToEncryptFile(file, *SaveData("1"), kKey));
  const std::vector<uint8_t> before = TempFolder::Read(file);

  AtomicFile::BeforeRename = [](const std::string&) {
    return false;
  };  // interrupted between write and rename
  EXPECT_FALSE(WQX_XML::SaveXmlDocToEncryptFile(file, *SaveData("2"), kKey));
  EXPECT_EQ(log_.warnings().size(), 1u);
  AtomicFile::BeforeRename = nullptr;
  EXPECT_EQ(TempFolder::Read(file), before);

  EXPECT_FALSE(WQX_XML::SaveXmlDocToEncryptFile(file, *SaveData("3"), "7chars!"));
  EXPECT_FALSE(WQX_XML::SaveXmlToEncryptFile(file, "<x/>", "nine char"));
  EXPECT_EQ(TempFolder::Read(file), before);
  EXPECT_EQ(TempFolder::List(dir_.path()), std::vector<std::string>{"save.dat"});
  auto doc = WQX_XML::SafeLoad(WQX_XML::LoadXmlFromEncryptFile(file, kKey));
  ASSERT_TRUE(doc);
  EXPECT_EQ(
      WQX_XML::ParseAttribute(doc->child("SaveData").child("Device"), "LastSelectedServerGroup", 0),
      1);
}

TEST_F(WQX_XMLDocumentTest, AFolderThatCannotBeMadeReachesTheCaller) {
  TempFolder::WriteText(dir_ / "plain", "x");
  EXPECT_THROW(WQX_XML::SaveXmlDocToFile(dir_ / "plain/save.xml", *SaveData()), std::system_error);
  EXPECT_THROW(WQX_XML::SaveXmlToEncryptFile(dir_ / "plain/sub/t.xml", "<x/>", kKey),
               std::system_error);
}

TEST_F(WQX_XMLDocumentTest, SafeLoad) {
  int calls = 0;
  auto count = [&](const std::string&) { ++calls; };
  EXPECT_EQ(WQX_XML::SafeLoad("", count), nullptr);
  EXPECT_TRUE(log_.warnings().empty());
  EXPECT_EQ(WQX_XML::SafeLoad("<a>\n<b></a>", count), nullptr);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(log_.warnings().size(), 1u);
  EXPECT_NE(log_.warnings()[0].find("Line 2"), std::string::npos) << log_.warnings()[0];
  EXPECT_TRUE(WQX_XML::SafeLoad(kMark + "<a/>"));
  // Entities are never expanded from a document type.
  auto doc = WQX_XML::SafeLoad("<!DOCTYPE a [<!ENTITY x \"boom\">]><a v=\"&x;\"/>");
  ASSERT_TRUE(doc);
  EXPECT_STREQ(doc->child("a").attribute("v").value(), "&x;");
}

TEST_F(WQX_XMLDocumentTest, ResourcesAreNamedByFolderAndNameAsGiven) {
  TempFolder::WriteText(dir_ / "res/Data/Config.xml", "<Config/>");
  TempFolder::WriteText(dir_ / "res/DataConfig.xml", "<Other/>");
  engine::Resources::SetRoot(dir_ / "res");
  EXPECT_EQ(WQX_XML::LoadXmlFromResource("Data/", "Config"), "<Config/>");
  EXPECT_EQ(WQX_XML::LoadXmlFromResource("Data", "Config"), "<Other/>");
  EXPECT_EQ(WQX_XML::LoadXmlFromResource("Data/", "Missing"), "");
  EXPECT_EQ(WQX_XML::GetErrorString(), "Resource(Missing) does not exists");
  engine::Resources::Reset();
}

// A record as the asset-bundle package reads one.
struct Item {
  std::string AssetName;
  std::string AssetType;
  static constexpr std::string_view XmlName = "AssetInfo";
  template <class Self, class Fields>
  static void XmlFields(Self& self, Fields& fields) {
    fields("AssetName", self.AssetName);
    fields("AssetType", self.AssetType);
  }
  bool operator==(const Item&) const = default;
};

struct Info {
  std::string BundleName;
  int32_t BundleVersion = 0;
  KVL::DateTime BuildTime;
  bool Security = false;
  KVL::testing::Flags Kind = KVL::testing::Flags::A;
  float Scale = 1.0f;
  std::vector<Item> mAssetInfos;
  std::vector<std::string> Tags;
  static constexpr std::string_view XmlName = "AssetBundleInfo";
  template <class Self, class Fields>
  static void XmlFields(Self& self, Fields& fields) {
    fields("BundleName", self.BundleName);
    fields("BundleVersion", self.BundleVersion);
    fields("BuildTime", self.BuildTime);
    fields("Security", self.Security);
    fields("Kind", self.Kind);
    fields("Scale", self.Scale);
    fields("mAssetInfos", self.mAssetInfos);
    fields("Tags", self.Tags);
  }
  bool operator==(const Info&) const = default;
};

Info Sample() {
  return Info{"inner <&>",
              7,
              KVL::DateTime(2024, 3, 5, 7, 8, 9, 250, KVL::DateTimeKind::Utc),
              true,
              KVL::testing::Flags::B,
              0.1f,
              {{"a", "Texture2D"}, {"b", "TextAsset"}},
              {"x", ""}};
}

TEST_F(WQX_XMLDocumentTest, RecordsRoundTripThroughTextAndFiles) {
  std::string text;
  ASSERT_TRUE(WQX_XML::SerializeObjectToText(Sample(), text));
  EXPECT_EQ(text.substr(0, kDeclaration.size()), kDeclaration);
  EXPECT_NE(text.find("<BuildTime>2024-03-05T07:08:09.25Z</BuildTime>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Security>true</Security>"), std::string::npos);
  EXPECT_NE(text.find("<mAssetInfos>\n    <AssetInfo>"), std::string::npos) << text;
  EXPECT_EQ(WQX_XML::DeserializeObjectFromString<Info>("label", text), Sample());
  // Stray characters ahead of the declaration are dropped.
  EXPECT_EQ(WQX_XML::DeserializeObjectFromString<Info>("label", "\xEF\xBB\xBFx" + text), Sample());

  ASSERT_TRUE(WQX_XML::SerializeObjectToFile(dir_ / "info.xml", Sample()));
  EXPECT_EQ(TempFolder::ReadText(dir_ / "info.xml"), kMark + text);
  EXPECT_EQ(WQX_XML::DeserializeObjectFromFile<Info>(dir_ / "info.xml"), Sample());
  ASSERT_TRUE(WQX_XML::SerializeEncryptObject(dir_ / "info.dat", Sample(), kKey));
  EXPECT_EQ(WQX_XML::DeserializeObjectFromEncryptFile<Info>(dir_ / "info.dat", kKey), Sample());

  EXPECT_FALSE(WQX_XML::SerializeEncryptObject(dir_ / "x.dat", Sample(), "short"));
  EXPECT_EQ(WQX_XML::GetSerializedErrorString(), "invalid key : key length must be 8!");
  EXPECT_THROW(WQX_XML::SerializeObjectToFile(dir_ / "no/such/folder.xml", Sample()),
               std::system_error);
}

TEST_F(WQX_XMLDocumentTest, RecordReadsAreStrict) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"<AssetBundleInfo>\n<BundleName>x</BundleName>\n<Extra/>\n</AssetBundleInfo>",
       "Unknown Element : (3) Extra::src"},
      {"<AssetBundleInfo\n odd=\"1\"/>", "Unknown Attribute : (1) odd / 1::src"},
      {"<AssetBundleInfo>text</AssetBundleInfo>", "Unknown Node : (1) #text / text::src"},
      {"<AssetBundleInfo><mAssetInfos><Other/></mAssetInfos></AssetBundleInfo>",
       "Unknown Element : (1) Other::src"},
      {"<AssetBundleInfo>\n\n<BundleVersion>x1</BundleVersion></AssetBundleInfo>",
       "There is an error in XML document (3, 2). Input string was not in a correct format.::src"},
      {"<Other/>",
       "There is an error in XML document (1, 2). <Other xmlns=''> was not expected.::src"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WQX_XML::DeserializeObjectFromString<Info>("src", c.text), std::nullopt) << c.text;
    EXPECT_EQ(WQX_XML::GetErrorString(), c.error);
  }
  EXPECT_EQ(
      WQX_XML::DeserializeObjectFromString<Info>("src", "<AssetBundleInfo><a></AssetBundleInfo>"),
      std::nullopt);
  EXPECT_NE(WQX_XML::GetErrorString().find("There is an error in XML document (1, "),
            std::string::npos);
  // Namespace declarations are no unknown attributes; missing fields keep their initial values.
  const auto info = WQX_XML::DeserializeObjectFromString<Info>(
      "src",
      "<AssetBundleInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><BundleVersion> 3 "
      "</BundleVersion></AssetBundleInfo>");
  ASSERT_TRUE(info) << WQX_XML::GetErrorString();
  EXPECT_EQ(info->BundleVersion, 3);
  EXPECT_EQ(info->Scale, 1.0f);
  TempFolder::WriteText(dir_ / "res/Bundle/Info.xml",
                        "<AssetBundleInfo><BundleVersion>4</BundleVersion></AssetBundleInfo>");
  engine::Resources::SetRoot(dir_ / "res");
  EXPECT_EQ(WQX_XML::DeserializeObjectFromResource<Info>("Bundle/", "Info")->BundleVersion, 4);
  EXPECT_EQ(WQX_XML::DeserializeObjectFromResource<Info>("Bundle/", "None"), std::nullopt);
  EXPECT_EQ(WQX_XML::GetErrorString(), "Resource(None) does not exists");
  engine::Resources::Reset();
  EXPECT_EQ(WQX_XML::DeserializeObjectFromFile<Info>(dir_ / "missing.xml"), std::nullopt);
  EXPECT_EQ(WQX_XML::GetErrorString(), "File(" + (dir_ / "missing.xml") + ") does not exists");
}

}  // namespace
