/*
 * Maps each log kind to a constant string that callers need not free.
 */
#include "base/eGAME_ACTION_LOG_TYPE.h"

const char* ToName(eGAME_ACTION_LOG_TYPE type) {
  switch (type) {
    case eGAME_ACTION_LOG_TYPE::None:
      return "None";
    case eGAME_ACTION_LOG_TYPE::AP:
      return "AP";
    case eGAME_ACTION_LOG_TYPE::PL:
      return "PL";
    case eGAME_ACTION_LOG_TYPE::PLF:
      return "PLF";
    case eGAME_ACTION_LOG_TYPE::PO:
      return "PO";
    case eGAME_ACTION_LOG_TYPE::POF:
      return "POF";
    case eGAME_ACTION_LOG_TYPE::PC:
      return "PC";
    case eGAME_ACTION_LOG_TYPE::ND:
      return "ND";
  }
  // A number cast to the enum that matches no case also reads as None.
  return "None";
}
