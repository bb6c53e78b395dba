// QVRIAP's pending records: the list operations and the enciphered file.
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/GlobalData.h"
#include "engine/app/Application.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_File.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/EnumNames.h"
#include "platform/QVRIAP.h"
#include "player/PlayerDataBaseManager.h"
#include "player/SaveData.h"

namespace {

// Keeps one account's unfinished purchases in a list in memory and mirrors that list to the
// account's file. Loading picks the account and the path, and the add and remove methods then
// change the list and rewrite the whole file unless the caller is batching. The path doubles as
// the write permit: while it is empty, saving refuses and changes live only in memory. The
// SDK-specific add methods map their own fields onto the common record and meet in AddRecord,
// which decides what a new record replaces.
constexpr const char* kRoot = "SavedIAP2";
constexpr const char* kData = "Data";

// Both fields must match exactly, and two empty payloads count as equal. Records of one product
// without a payload therefore all match each other, which is why most callers compare the
// transaction as well.
bool SameProductPayload(const QVRIAP::IAPSaveData& r, std::string_view product,
                        std::string_view payload) {
  return r.product_id == product && r.payload == payload;
}

}  // namespace

// LoadSavedData uses this as its filter. Product "p" with payload "x" and no transaction passes,
// as does "p" with transaction "T1" and no payload; "p" alone does not.
bool QVRIAP::IAPSaveData::IsValid() const {
  return !product_id.empty() && (!payload.empty() || !transaction_id.empty());
}

// result_json and is_restore have no place in the packet and stay behind. Product, transaction and
// payload are the three fields FindSavedData uses to get from a packet back to its record.
P_InAppPurchaseData QVRIAP::IAPSaveData::ToPacket() const {
  P_InAppPurchaseData data;
  data.product_id = product_id;
  data.transaction_id = transaction_id;
  data.payload = payload;
  data.token = token;
  data.receipt = receipt;
  data.signature = signature;
  data.localize_price = localized_price;
  data.real_currency = real_currency;
  data.real_price = real_price;
  return data;
}

// The text is built first and cleaned as a whole, so a login id with forbidden characters still
// yields a usable name. Login "u1" on world 3 gives a name that starts with "saveiap_u1_" and ends
// with "_S3.dat". Changing this format would leave existing files unfound.
std::string QVRIAP::SaveFileName(const Account& account) {
  const std::string name = "saveiap_" + account.login_id + "_" +
                           KVL::EnumText::ToString(account.platform) + "_S" +
                           std::to_string(account.world_idn) + ".dat";
  return WQX_File::ValidFileNameConvert(name, '_');
}

std::optional<QVRIAP::Account> QVRIAP::CurrentLoginAccount() {
  if (!PlayerDataBaseManager::mIsLogin()) return std::nullopt;
  const SaveUserData& save = SaveData::Instance();
  // The empty save of no account names nobody; purchases must not be filed under it.
  if (save.LoginID().empty()) return std::nullopt;
  return Account{save.LoginID(), save.Platform(), save.WorldIDN()};
}

void QVRIAP::LoadSavedData() {
  const std::optional<Account> account = CurrentLoginAccount();
  // Returning here leaves the list, the account and the path of the previous load as they were.
  if (!account) {
    Debug::LogWarning("QVRIAP.LoadSavedData: no account is logged in");
    return;
  }
  LoadSavedData(*account);
}

void QVRIAP::LoadSavedData(const Account& account) {
  // Records belong to their account: another account starts from its own file or from nothing.
  if (mAccount != account) mSavedIAPList.clear();
  mAccount = account;
  // Set on each load, so a path that MoveAside emptied becomes usable again here.
  mFilePath = WQX_Path::GetDocumentsFilePath(SaveFileName(account));

  std::error_code ec;
  if (!std::filesystem::exists(mFilePath, ec)) {
    // Creates the file at once. For the same account the list was not cleared above, so records
    // still in memory are written back.
    DoSave();
    return;
  }
  // Must be the same choice as in DoSave, or the file could not be read back in the form it was
  // written.
  const bool plain = engine::Application::isEditor();
  const std::string text = plain
                               ? WQX_XML::LoadXmlFromFile(mFilePath)
                               : WQX_XML::LoadXmlFromEncryptFile(mFilePath, GlobalData::GET_EKEY());
  std::string parseError;
  std::unique_ptr<pugi::xml_document> doc =
      text.empty() ? nullptr
                   : WQX_XML::SafeLoad(text, [&](const std::string& e) { parseError = e; });
  // An empty text, a failed parse and a missing root all end in an empty node, so the single test
  // below covers the three cases.
  const pugi::xml_node root = doc ? doc->child(kRoot) : pugi::xml_node();
  if (!root) {
    MoveAside(text.empty() ? "unreadable"
                           : (parseError.empty() ? "no SavedIAP2 root" : parseError));
    // The order matters: the damaged file has to be out of the way before a new one is written. If
    // the move failed, the path is empty by now and this call writes nothing.
    DoSave();
    return;
  }
  // Cleared only once the root has been found, so an unreadable file does not cost the same
  // account the records it still holds in memory.
  mSavedIAPList.clear();
  for (pugi::xml_node node : root.children(kData)) {
    // An attribute that is absent reads as empty text and a missing price as 0. is_restore keeps
    // its default of false.
    IAPSaveData record;
    record.product_id = node.attribute("product").as_string();
    record.transaction_id = node.attribute("transaction").as_string();
    record.payload = node.attribute("payload").as_string();
    record.token = node.attribute("token").as_string();
    record.signature = node.attribute("signature").as_string();
    record.receipt = node.attribute("receipt").as_string();
    record.localized_price = node.attribute("localized_price").as_string();
    record.real_currency = node.attribute("real_currency").as_string();
    record.real_price = WQX_XML::ParseAttribute<float>(node, "real_price", 0.0f);
    record.result_json = node.text().as_string();
    // A record dropped here also disappears from the file at the next save, because DoSave writes
    // only what the list holds.
    if (record.IsValid()) mSavedIAPList.push_back(std::move(record));
  }
}

void QVRIAP::MoveAside(const std::string& reason) {
  // The time to the second goes into the name, so files set aside at different times stay side by
  // side.
  const std::string aside =
      mFilePath + ".damaged-" + KVL::DateTime::UtcNow().ToString("yyyyMMddHHmmss");
  std::error_code ec;
  std::filesystem::rename(mFilePath, aside, ec);
  if (ec) {
    // Kept where it is: writing the list would replace it, so the list is not written over it.
    Debug::LogWarningFormat(
        "QVRIAP: pending purchases file {0} cannot be read ({1}) nor moved aside: {2}", mFilePath,
        reason, ec.message());
    // An empty path makes DoSave return false until the next LoadSavedData sets it again;
    // additions and removals up to then exist only in memory.
    mFilePath.clear();
    return;
  }
  Debug::LogWarningFormat("QVRIAP: pending purchases file {0} cannot be read ({1}); kept as {2}",
                          mFilePath, reason, aside);
}

bool QVRIAP::DoSave() {
  if (mFilePath.empty()) {
    Debug::LogWarning("QVRIAP.DoSave: no pending purchases file for the account");
    return false;
  }
  // The document is rebuilt from the list on each save, so a removed record vanishes simply by not
  // being written.
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(kRoot);
  for (const IAPSaveData& record : mSavedIAPList) {
    pugi::xml_node node = root.append_child(kData);
    node.append_attribute("product") = record.product_id.c_str();
    node.append_attribute("transaction") = record.transaction_id.c_str();
    node.append_attribute("payload") = record.payload.c_str();
    node.append_attribute("token") = record.token.c_str();
    node.append_attribute("signature") = record.signature.c_str();
    node.append_attribute("receipt") = record.receipt.c_str();
    node.append_attribute("localized_price") = record.localized_price.c_str();
    node.append_attribute("real_currency") = record.real_currency.c_str();
    WQX_XML::AddAttribute(node, "real_price", record.real_price);
    // The result is stored as the element's text rather than as an attribute. Skipping an empty
    // one loses nothing, since a missing text loads as empty.
    if (!record.result_json.empty()) node.text().set(record.result_json.c_str());
  }
  try {
    std::error_code ec;
    // The error code is not examined; if the folder cannot be created, the write that follows
    // fails and is logged there.
    std::filesystem::create_directories(std::filesystem::path(mFilePath).parent_path(), ec);
    const bool saved =
        engine::Application::isEditor()
            ? WQX_XML::SaveXmlDocToFile(mFilePath, doc)
            : WQX_XML::SaveXmlDocToEncryptFile(mFilePath, doc, GlobalData::GET_EKEY());
    if (!saved) Debug::LogWarningFormat("QVRIAP.DoSave: {0} was not written", mFilePath);
    return saved;
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("QVRIAP.DoSave: ") + e.what());
    return false;
  }
}

// With is_batch true the change stays in memory, so the caller has to call DoSave after the last
// step of the batch.
void QVRIAP::SaveUnlessBatch(bool is_batch) {
  if (!is_batch) DoSave();
}

void QVRIAP::AddRecord(IAPSaveData record, bool keepOtherTransactions, bool is_batch) {
  // Without a payload (a purchase the store delivered) product and payload name no purchase:
  // only the same transaction is replaced.
  const bool byTransaction = keepOtherTransactions || record.payload.empty();
  // Example: "p"/"x" was stored without a transaction before the purchase, and the store then
  // answers with "T1"; the new record replaces the old one. If "p"/"x" with "T2" is also listed,
  // it survives only when the comparison goes by transaction.
  std::erase_if(mSavedIAPList, [&](const IAPSaveData& r) {
    if (!SameProductPayload(r, record.product_id, record.payload)) return false;
    return !byTransaction || r.transaction_id.empty() || r.transaction_id == record.transaction_id;
  });
  // The call also fills the currency and price through its reference arguments, so it has to run
  // before the record is moved into the list.
  record.localized_price =
      GetProductLocalizePrice(record.product_id, record.real_currency, record.real_price);
  mSavedIAPList.push_back(std::move(record));
  SaveUnlessBatch(is_batch);
}

void QVRIAP::AddSavedData(const std::string& product_id, const std::string& transaction_id,
                          const std::string& payload, const std::string& result_json,
                          const std::string& token, const std::string& signature,
                          const std::string& receipt, bool is_restore, bool is_batch) {
  IAPSaveData r;
  r.product_id = product_id;
  r.transaction_id = transaction_id;
  r.payload = payload;
  r.result_json = result_json;
  r.token = token;
  r.signature = signature;
  r.receipt = receipt;
  r.is_restore = is_restore;
  AddRecord(std::move(r), true, is_batch);
}

// Unlike AddSavedData, this replaces all records with the same product and non-empty payload,
// whatever their transaction.
void QVRIAP::AddSaveData_Store(const std::string& product_id, const std::string& transaction_id,
                               const std::string& payload, const std::string& receipt,
                               bool is_restore, bool is_batch) {
  IAPSaveData r;
  r.product_id = product_id;
  r.transaction_id = transaction_id;
  r.payload = payload;
  r.receipt = receipt;
  r.is_restore = is_restore;
  AddRecord(std::move(r), false, is_batch);
}

// The username travels in the signature field, so it is saved, loaded and sent under that name.
void QVRIAP::AddSaveData_Apple(const std::string& product_id, const std::string& transaction_id,
                               const std::string& payload, const std::string& receipt,
                               const std::string& username, bool is_restore, bool is_batch) {
  AddSavedData(product_id, transaction_id, payload, "", "", username, receipt, is_restore,
               is_batch);
}

// order_id becomes the transaction and extra_param the payload, so these two identify the record.
// The remaining values are only carried along: cp_order_id as receipt, the quickgame receipt as
// signature and its transaction id as token.
void QVRIAP::AddSaveData_QuickSDK(const std::string& product_id, const std::string& order_id,
                                  const std::string& cp_order_id, const std::string& extra_param,
                                  const std::string& quickgame_receipt,
                                  const std::string& quickgame_transaction_id, bool is_restore,
                                  bool is_batch) {
  AddSavedData(product_id, order_id, extra_param, "", quickgame_transaction_id, quickgame_receipt,
               cp_order_id, is_restore, is_batch);
}

// No transaction is known here, so the payload is what tells two purchases of the same product
// apart.
void QVRIAP::AddSaveData_X7(const std::string& product_id, const std::string& pay_load,
                            bool is_restore, bool is_batch) {
  IAPSaveData r;
  r.product_id = product_id;
  r.payload = pay_load;
  r.is_restore = is_restore;
  AddRecord(std::move(r), false, is_batch);
}

// request_id serves as the payload and order_id as the transaction; merchant_id is carried in the
// receipt field.
void QVRIAP::AddSaveData_HMS(const std::string& product_no, const std::string& order_id,
                             const std::string& merchant_id, const std::string& request_id,
                             bool is_restore, bool is_batch) {
  AddSavedData(product_no, order_id, request_id, "", "", "", merchant_id, is_restore, is_batch);
}

// ysdk_ext fills the transaction and pay_reserve the payload; pay_channel is not stored.
void QVRIAP::AddSaveData_YSDK(const std::string& product_no, const std::string& ysdk_ext,
                              const std::string& /*pay_channel*/, const std::string& pay_reserve,
                              const std::string& result_json, bool is_restore, bool is_batch) {
  AddSavedData(product_no, ysdk_ext, pay_reserve, result_json, "", "", "", is_restore, is_batch);
}

void QVRIAP::RemoveSavedData(const std::string& product_id, bool is_batch) {
  std::erase_if(mSavedIAPList, [&](const IAPSaveData& r) { return r.product_id == product_id; });
  SaveUnlessBatch(is_batch);
}

// Removing "p"/"T1"/"x" also takes "p"/"x" without a transaction, the entry written before the
// store answered, but leaves "p"/"x" with "T2".
void QVRIAP::RemoveSavedData(const std::string& product_id, const std::string& transaction_id,
                             const std::string& payload, bool is_batch) {
  std::erase_if(mSavedIAPList, [&](const IAPSaveData& r) {
    return SameProductPayload(r, product_id, payload) &&
           (r.transaction_id.empty() || r.transaction_id == transaction_id);
  });
  SaveUnlessBatch(is_batch);
}

void QVRIAP::RemoveSavedData(const std::string& product_id, const std::string& payload,
                             bool is_batch) {
  std::erase_if(mSavedIAPList,
                [&](const IAPSaveData& r) { return SameProductPayload(r, product_id, payload); });
  SaveUnlessBatch(is_batch);
}

// The file itself remains, holding just an empty root, so the next load finds a readable file with
// no records.
void QVRIAP::RemoveSaveDataAll() {
  mSavedIAPList.clear();
  DoSave();
}

// The exact match gets a full pass first, so an earlier entry without a transaction cannot hide a
// later one that names it. The pointer refers into the vector: any add, remove or load may
// invalidate it, so use it before changing the list.
QVRIAP::IAPSaveData* QVRIAP::FindSavedData(const P_InAppPurchaseData& data) {
  for (IAPSaveData& r : mSavedIAPList) {
    if (SameProductPayload(r, data.product_id, data.payload) &&
        r.transaction_id == data.transaction_id)
      return &r;
  }
  for (IAPSaveData& r : mSavedIAPList) {
    if (SameProductPayload(r, data.product_id, data.payload) && r.transaction_id.empty()) return &r;
  }
  return nullptr;
}
