#pragma once
// SaveCustomerServiceData: the account's customer-support history
// "save_cs_{id}_{platform}_S{world}.dat" (region suffix after ".dat"; root
// "SaveCustomerServiceData"): the inquiries sent, oldest first, and the last reply address used.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "kvl/data/DateTime.h"
#include "kvl/data/Singleton.h"
#include "net/messages/Enums.h"

class SaveCustomerServiceData : public KVL::Singleton<SaveCustomerServiceData> {
 public:
  struct SavedContentsData {
    int32_t category_idn = 0;
    std::string contents;
    std::string email;
    KVL::DateTime submit_local_time;   // the device's time at sending
    KVL::DateTime submit_server_time;  // the time the service reported
  };

  static constexpr const char* ROOT = "SaveCustomerServiceData";

  static std::string FileName(std::string_view login_id, LoginPlatform platform, int32_t world);
  // Reads the file of the current account, world and region unless it is the one loaded.
  void Load();
  std::string mLastSavedEmail;
  const std::vector<SavedContentsData>& mSavedList() const { return saved_; }
  // The entry's address becomes the last one; the entry is appended, the oldest dropped while more
  // than limit are kept, and the file is written.
  void AddData(const SavedContentsData& entry, int32_t limit);

  void FromRoot(pugi::xml_node root);
  pugi::xml_document ToDocument() const;

 private:
  std::string path_;
  bool loaded_ = false;
  bool writable_ = true;
  std::vector<SavedContentsData> saved_;
};
