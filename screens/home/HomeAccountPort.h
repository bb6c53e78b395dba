#pragma once
// HomeAccountPort: what the home screen reads of the account's models (PlayerData's points, flag
// words and configurations, the package model's gem-store event). The player models install the
// implementation; this base is a client before any login: no points, no flags.
#include <cstdint>
#include <functional>

#include "framework/core/ServicePort.h"
#include "kvl/data/DateTime.h"

struct CS_PointChargeConfig;
enum class ePOINT_TYPE : std::uint8_t;
enum class eAppConfigFlag : std::uint8_t;
enum class eCheckUpdateDataFlag2 : std::int32_t;
enum class eLOGINPOST_HAS_FLAG : std::int32_t;

class HomeAccountPort : public ServicePort<HomeAccountPort> {
 public:
  struct PointData {
    int32_t m_Point = 0;
    int32_t m_MaxPoint = -1;  // -1: no maximum
    KVL::DateTime m_LastChargeTime = KVL::DateTime::MinValue();
  };
  using PointChanged = std::function<void(ePOINT_TYPE type, int32_t value, int32_t max)>;

  virtual PointData GetPointData(ePOINT_TYPE /*type*/) { return {}; }
  virtual bool IsPointHide(ePOINT_TYPE /*type*/) { return false; }
  virtual const CS_PointChargeConfig* GetPointChargetConfig(ePOINT_TYPE /*type*/) { return nullptr; }
  // PlayerData's point-change event; the answer names the subscription.
  virtual int AddOnUpdatePoint(PointChanged /*callback*/) { return 0; }
  virtual void RemoveOnUpdatePoint(int /*subscription*/) {}
  virtual void PurchasePoint(ePOINT_TYPE /*type*/) {}
  virtual bool HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG /*flag*/) { return false; }
  virtual bool HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2 /*flag*/) { return false; }
  virtual bool HasAppConfigFlag(eAppConfigFlag /*flag*/) { return false; }
  // The package model's gem-store event mark; nextCheck: when to look again (the largest date for
  // never).
  virtual bool GemStoreEventAlarm(KVL::DateTime& nextCheck) {
    nextCheck = KVL::DateTime::MaxValue();
    return false;
  }
  // QVRIAP.HasRestore: a purchase waits for its restore.
  virtual bool HasRestore() { return false; }
};
