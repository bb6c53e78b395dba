#pragma once
// The full text of an exception for disconnect details and logs: its class name and message.
#include <exception>
#include <string>

namespace KVL {

std::string ExceptionText(const std::exception& exception);

}  // namespace KVL
