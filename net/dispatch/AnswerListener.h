#pragma once
// How Network and NetworkContent register the listener of a request's answer.
#include "net/dispatch/NetworkHandler.h"

// Registers `listener` once for the answer and shows the busy indicator. False, with the refusal
// logged, when the answer's id is never passed on to listeners (`forwarded` false): the listener
// would wait for ever.
bool ListenForAnswer(MessageDirection direction, const char* request, const KVL::ValueInfo& answer,
                     bool forwarded, NetworkHandler::PacketDelegate listener);
