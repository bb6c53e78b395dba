/*
 * Gives the port's defaulted constructor and destructor their out-of-line definitions.
 */
#include "player/ContentModelPort.h"

ContentModelPort::ContentModelPort() = default;
ContentModelPort::~ContentModelPort() = default;
