/*
 * Checks how QVRIAP keeps purchase records in a file of their own for a given account, platform
 * and world. Tests load an account, add or remove records, then look at the list in memory, at the
 * raw bytes, or at the deciphered XML. Dropping the QVRIAP instance stands in for a restart,
 * because the next load can then take its records from the file alone. Later tests cover account
 * switches, unreadable files, a refused write, the editor's plain format and the logged-in
 * account.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_XML.h"
#include "platform/NativeTestKit_test.h"
#include "platform/PlatformAccountKit_test.h"
#include "platform/QVRIAP.h"

namespace {

namespace fs = std::filesystem;
using Account = QVRIAP::Account;

// Binary mode keeps the bytes as stored, which the comparisons below rely on. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class QVRIAPSaveDataTest : public ::testing::Test {
 protected:
  QVRIAPSaveDataTest() : h(NativeTestKit::Options(engine::RuntimePlatform::Android)) {}
  void SetUp() override { QVRIAP::ClearInstance(); }
  void TearDown() override {
    QVRIAP::ClearInstance();
    // The hook is static, so one left behind by a test would go on refusing file writes in the
    // tests after it.
    AtomicFile::BeforeRename = nullptr;
    NativeTestKit::ResetDevice();
  }
  QVRIAP& iap() { return QVRIAP::Instance(); }
  std::string Plain(const std::string& path) {
    return WQX_XML::LoadXmlFromEncryptFile(path, GlobalData::GET_EKEY());
  }

  engine::testing::Harness h;
  PlatformAccountKit account;
  // The slash in the account id is deliberate: it must not turn into a folder when the id becomes
  // part of a file name.
  const Account first{"a/b", LoginPlatform::Google, 3};
  const Account second{"other", LoginPlatform::Guest, 3};
};

TEST_F(QVRIAPSaveDataTest, TheFileNameNamesAccountPlatformAndWorld) {
  // The slash becomes an underscore, so a/b on Google in world 3 gives saveiap_a_b_Google_S3.dat.
  EXPECT_EQ(QVRIAP::SaveFileName(first), "saveiap_a_b_Google_S3.dat");
  EXPECT_EQ(QVRIAP::SaveFileName(Account{"x", LoginPlatform::Guest, 12}),
            "saveiap_x_Guest_S12.dat");
}

TEST_F(QVRIAPSaveDataTest, ARecordIsWrittenWithItsNineAttributesInOrderAndEnciphered) {
  iap().LoadSavedData(first);
  iap().AddSavedData("gem_100", "T1", "P1", "", "", "", "R", false, true);
  // The list is handed out read-only and AddSavedData is given no price, so the cast is how the
  // test fills the three price fields. They reach the file through the DoSave that follows.
  QVRIAP::IAPSaveData& record = const_cast<QVRIAP::IAPSaveData&>(iap().SavedIAPList().back());
  record.localized_price = "$0.99";
  record.real_currency = "USD";
  record.real_price = 0.99f;
  ASSERT_TRUE(iap().DoSave());

  EXPECT_EQ(ReadBytes(iap().FilePath()).find("gem_100"), std::string::npos)
      << "no plain text in the file";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(Plain(iap().FilePath()).c_str()));
  const pugi::xml_node data = doc.child("SavedIAP2").child("Data");
  std::vector<std::pair<std::string, std::string>> attributes;
  // Pairs in a vector compare in sequence, so a changed attribute order fails the test just as a
  // changed value does.
  for (pugi::xml_attribute a : data.attributes()) attributes.emplace_back(a.name(), a.value());
  EXPECT_EQ(attributes,
            (std::vector<std::pair<std::string, std::string>>{{"product", "gem_100"},
                                                              {"transaction", "T1"},
                                                              {"payload", "P1"},
                                                              {"token", ""},
                                                              {"signature", ""},
                                                              {"receipt", "R"},
                                                              {"localized_price", "$0.99"},
                                                              {"real_currency", "USD"},
                                                              {"real_price", "0.99"}}));
  EXPECT_STREQ(data.text().as_string(), "");
  // One added record must give one Data element, with no sibling after it.
  EXPECT_TRUE(data.next_sibling().empty());
}

TEST_F(QVRIAPSaveDataTest, RecordsWithoutResultTextOrTransactionSurviveARestart) {
  iap().LoadSavedData(first);
  iap().AddSaveData_Store("gem_100", "", "P1", "", false, false);      // before the store answered
  iap().AddSaveData_Store("gem_500", "T2", "P2", "R2", false, false);  // paid, not yet granted
  iap().AddSaveData_Store("gem_500", "T3", "", "R3", true, false);     // delivered by the store
  // Without this the list would still be in memory, and the load would prove nothing about the
  // file.
  QVRIAP::ClearInstance();
  iap().LoadSavedData(first);
  ASSERT_EQ(iap().SavedIAPList().size(), 3u);
  EXPECT_EQ(iap().SavedIAPList()[0].payload, "P1");
  EXPECT_EQ(iap().SavedIAPList()[1].transaction_id, "T2");
  EXPECT_EQ(iap().SavedIAPList()[1].receipt, "R2");
  EXPECT_EQ(iap().SavedIAPList()[2].transaction_id, "T3");
  EXPECT_FALSE(iap().SavedIAPList()[2].is_restore) << "not stored";
}

TEST_F(QVRIAPSaveDataTest, RecordValidity) {
  struct Case {
    std::string product, transaction, payload;
    bool valid;
  };
  // A record needs a product and at least one of transaction and payload: gem_100 with T1 alone
  // passes, gem_100 with neither fails, and T1 with P1 but no product fails.
  const Case cases[] = {
      {"gem_100", "T1", "P1", true}, {"gem_100", "", "P1", true}, {"gem_100", "T1", "", true},
      {"gem_100", "", "", false},    {"", "T1", "P1", false},
  };
  for (const Case& c : cases) {
    QVRIAP::IAPSaveData record;
    record.product_id = c.product;
    record.transaction_id = c.transaction;
    record.payload = c.payload;
    EXPECT_EQ(record.IsValid(), c.valid) << c.product << "/" << c.transaction << "/" << c.payload;
  }
}

TEST_F(QVRIAPSaveDataTest, AddingAndRemovingMatchProductPayloadAndTransaction) {
  iap().LoadSavedData(first);
  // Renders a record as product:transaction:payload. An empty transaction leaves two colons
  // together, as in gem_500::P3.
  auto ids = [&] {
    std::vector<std::string> list;
    for (const auto& r : iap().SavedIAPList())
      list.push_back(r.product_id + ":" + r.transaction_id + ":" + r.payload);
    return list;
  };
  iap().AddSaveData_Store("gem_100", "", "P1", "", false, true);
  iap().AddSaveData_Store("gem_100", "T1", "P1", "R", false, true);  // the same purchase, answered
  // The first add had no transaction, so the second, with equal product and payload, fills its
  // place and the list stays at one entry.
  EXPECT_EQ(ids(), std::vector<std::string>{"gem_100:T1:P1"});
  iap().AddSaveData_Store("gem_100", "", "P2", "", false, true);
  iap().AddSavedData("gem_100", "T9", "P2", "{}", "", "", "", false,
                     true);  // replaces the empty one only
  iap().AddSavedData("gem_100", "T8", "P2", "{}", "", "", "", false,
                     true);  // another transaction stays
  // T9 took over the P2 record that had no transaction. When T8 came, that record already carried
  // T9, so T8 was appended as a purchase of its own.
  EXPECT_EQ(ids(), (std::vector<std::string>{"gem_100:T1:P1", "gem_100:T9:P2", "gem_100:T8:P2"}));

  // The three removals go from narrow to wide: by product, transaction and payload, then by
  // product and payload whatever the transaction, then by product alone.
  iap().RemoveSavedData("gem_100", "T9", "P2", true);
  EXPECT_EQ(ids(), (std::vector<std::string>{"gem_100:T1:P1", "gem_100:T8:P2"}));
  iap().RemoveSavedData("gem_100", "P1", true);
  EXPECT_EQ(ids(), std::vector<std::string>{"gem_100:T8:P2"});
  iap().AddSaveData_Store("gem_500", "", "P3", "", false, true);
  iap().RemoveSavedData("gem_100", true);
  EXPECT_EQ(ids(), std::vector<std::string>{"gem_500::P3"});

  P_InAppPurchaseData wanted;
  wanted.product_id = "gem_500";
  // The stored gem_500 record has no transaction, so T5 does not rule it out while product and
  // payload agree. Changing the payload to P4 does.
  wanted.transaction_id = "T5";
  wanted.payload = "P3";
  ASSERT_NE(iap().FindSavedData(wanted), nullptr)
      << "a record without transaction matches by product and payload";
  wanted.payload = "P4";
  EXPECT_EQ(iap().FindSavedData(wanted), nullptr);
}

TEST_F(QVRIAPSaveDataTest, ASecondAccountSeesNoneOfTheFirstsRecords) {
  iap().LoadSavedData(first);
  iap().AddSaveData_Store("gem_100", "T1", "P1", "R", false, false);
  const std::string firstFile = iap().FilePath();

  iap().LoadSavedData(second);
  EXPECT_TRUE(iap().SavedIAPList().empty());
  EXPECT_FALSE(iap().HasRestore());
  pugi::xml_document doc;
  // An empty string does not parse as a document, so this also shows that loading the second
  // account left a readable file, though it has no records.
  ASSERT_TRUE(doc.load_string(Plain(iap().FilePath()).c_str()));
  EXPECT_TRUE(doc.child("SavedIAP2").child("Data").empty());

  iap().LoadSavedData(first);
  ASSERT_EQ(iap().SavedIAPList().size(), 1u) << "the first account's file kept its record";
  EXPECT_EQ(iap().FilePath(), firstFile);
}

TEST_F(QVRIAPSaveDataTest, TheSameAccountWithoutItsFileKeepsAndWritesItsList) {
  iap().LoadSavedData(first);
  iap().AddSaveData_Store("gem_100", "T1", "P1", "R", false, false);
  // The list in memory still belongs to the same account here, so the load keeps it and writes the
  // file anew. Loading another account, as in the test before, starts from that account's file
  // instead.
  fs::remove(iap().FilePath());
  iap().LoadSavedData(first);
  EXPECT_EQ(iap().SavedIAPList().size(), 1u);
  EXPECT_TRUE(fs::exists(iap().FilePath()));
}

TEST_F(QVRIAPSaveDataTest, ADamagedFileIsMovedAsideNotOverwritten) {
  // The name x is only a means to get the documents folder.
  const std::string folder = fs::path(WQX_Path::GetDocumentsFilePath("x")).parent_path().string();
  const std::string path = WQX_Path::GetDocumentsFilePath(QVRIAP::SaveFileName(first));
  struct Case {
    std::string name;
    std::string bytes;
  };
  const Case cases[] = {
      {"not enciphered", "<SavedIAP2><Data product=\"gem_100\" payload=\"P\"/></SavedIAP2>"},
      {"cut short", std::string("\x13\x37\x42\x01\x02\x03\x04\x05\x06\x07\x08\x09", 12)},
  };
  for (const Case& c : cases) {
    // Leftovers of the case before would be counted as copies below.
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    fs::create_directories(folder);
    std::ofstream(path, std::ios::binary) << c.bytes;
    h.log().Clear();
    // Must come before the load: with the same account still in memory, its list could be kept and
    // hide what the damaged file gives.
    QVRIAP::ClearInstance();
    iap().LoadSavedData(first);
    EXPECT_TRUE(iap().SavedIAPList().empty()) << c.name;
    EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, "cannot be read")) << c.name;
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
        ++aside;
        // The copy must hold the damaged bytes unchanged, so nothing that was in the file is lost.
        EXPECT_EQ(ReadBytes(entry.path().string()), c.bytes) << c.name;
      }
    }
    EXPECT_EQ(aside, 1) << c.name;
  }

  // A valid document under another root is no record file either.
  pugi::xml_document other;
  // The root differs from SavedIAP2 by its last character, so the file deciphers and parses but is
  // still refused.
  other.append_child("SavedIAP");
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
  ASSERT_TRUE(WQX_XML::SaveXmlDocToEncryptFile(path, other, GlobalData::GET_EKEY()));
  QVRIAP::ClearInstance();
  iap().LoadSavedData(first);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
      << "the file and its copy";
}

TEST_F(QVRIAPSaveDataTest, AFailedWriteKeepsTheFileBefore) {
  iap().LoadSavedData(first);
  iap().AddSaveData_Store("gem_100", "T1", "P1", "R", false, false);
  const std::string before = ReadBytes(iap().FilePath());
  // Returning false stops the write before the new content replaces the old file.
  AtomicFile::BeforeRename = [](const std::string&) { return false; };
  iap().AddSaveData_Store("gem_500", "T2", "P2", "R", false, false);
  EXPECT_EQ(ReadBytes(iap().FilePath()), before);
  // The refused write does not undo the add: both records stay in memory while the file still
  // holds the first one.
  EXPECT_EQ(iap().SavedIAPList().size(), 2u) << "the list in memory is unchanged";
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, "QVRIAP.DoSave"));
}

TEST_F(QVRIAPSaveDataTest, TheEditorKeepsThePlainDocument) {
  // Set before the first load, so that writing and reading back both happen as in the editor.
  engine::Application::set_platform(engine::RuntimePlatform::WindowsEditor);
  iap().LoadSavedData(first);
  iap().AddSaveData_Store("gem_100", "T1", "P1", "R", false, false);
  EXPECT_NE(ReadBytes(iap().FilePath()).find("product=\"gem_100\""), std::string::npos);
  QVRIAP::ClearInstance();
  iap().LoadSavedData(first);
  EXPECT_EQ(iap().SavedIAPList().size(), 1u);
}

TEST_F(QVRIAPSaveDataTest, LoadingForTheLoggedInAccountUsesTheDeviceSave) {
  PlatformAccountKit::SignIn();
  SaveData::LoadUserData("a/b", LoginPlatform::Google, 3, true);
  // Without an argument the account comes from the login made above, which gives the same file
  // name as loading a/b, Google and world 3 by hand.
  iap().LoadSavedData();
  EXPECT_EQ(fs::path(iap().FilePath()).filename(), "saveiap_a_b_Google_S3.dat");
  PlayerDataBaseManager::ClearFromLogout();
  QVRIAP::ClearInstance();
  iap().LoadSavedData();
  // With nobody logged in no file is chosen: the path stays empty and a warning is logged.
  EXPECT_TRUE(iap().FilePath().empty());
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, "no account is logged in"));
}

}  // namespace
