/*
 * Looks the text up in the client strings and ignores grade and gradient, so no colour is added.
 */
#include "data/CardGradeTextPort.h"

#include "kvl/data/ClientStringData.h"

std::string CardGradeTextPort::GetColorizeCardString(std::string_view text_or_key, int /*grade*/,
                                                     bool /*gradient*/) const {
  return KVL::ClientStringData::Instance().GetString(text_or_key);
}
