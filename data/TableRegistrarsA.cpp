// Registration of half of the design tables (the other half: TableRegistrarsB.cpp). Their
// loaders are instantiated here, a few to a unit, so that no unit compiles them all and the
// code they share is compiled twice, not once per table.
#include "data/AbuseTextInfoManager.h"
#include "data/AccountLevelInfoManager.h"
#include "data/AchievementInfoManager.h"
#include "data/BadgeInfoManager.h"
#include "data/CardInfoManager.h"
#include "data/CardLevelExpInfoManager.h"
#include "data/CardLevelParamInfoManager.h"
#include "data/CardPieceInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/CollectionInfoManager.h"
#include "data/DungeonDropInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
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
template void RegistTable<CollectionInfoManager>(bool, bool, bool);
template void RegistTable<DungeonDropInfoManager>(bool, bool, bool);
template void RegistTable<DungeonInfoManager>(bool, bool, bool);
template void RegistTable<EquipmentInfoManager>(bool, bool, bool);
template void RegistTable<EquipmentSetInfoManager>(bool, bool, bool);
