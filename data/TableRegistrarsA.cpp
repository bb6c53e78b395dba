// Registration of a third of the design tables (the others: TableRegistrarsB.cpp and
// TableRegistrarsC.cpp). Their loaders are instantiated here, a few to a unit, so that no unit
// compiles them all and the code they share is compiled three times, not once per table.
#include "data/AbuseTextInfoManager.h"
#include "data/AccountLevelInfoManager.h"
#include "data/AchievementInfoManager.h"
#include "data/BadgeInfoManager.h"
#include "data/CardInfoManager.h"
#include "data/CardLevelExpInfoManager.h"
#include "data/CardLevelParamInfoManager.h"
#include "data/CardPieceInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/TableRegistrarDefinition.h"

template void RegistTable<AbuseTextInfoManager>(bool, bool, bool);
template void RegistTable<AccountLevelInfoManager>(bool, bool, bool);
template void RegistTable<AchievementInfoManager>(bool, bool, bool);
template void RegistTable<BadgeInfoManager>(bool, bool, bool);
template void RegistTable<CardInfoManager>(bool, bool, bool);
template void RegistTable<CardLevelExpInfoManager>(bool, bool, bool);
template void RegistTable<CardLevelParamInfoManager>(bool, bool, bool);
template void RegistTable<CardPieceInfoManager>(bool, bool, bool);
template void RegistTable<CardTypeInfoManager>(bool, bool, bool);
