// Registration of a third of the design tables (the others: TableRegistrarsA.cpp and
// TableRegistrarsC.cpp). Their loaders are instantiated here, a few to a unit, so that no unit
// compiles them all and the code they share is compiled three times, not once per table.
#include "data/CollectionInfoManager.h"
#include "data/DungeonDropInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "data/ImagesInfoManager.h"
#include "data/ItemMixInfoManager.h"
#include "data/MainContentsIconInfoManager.h"
#include "data/TableRegistrarDefinition.h"

template void RegistTable<CollectionInfoManager>(bool, bool, bool);
template void RegistTable<DungeonDropInfoManager>(bool, bool, bool);
template void RegistTable<DungeonInfoManager>(bool, bool, bool);
template void RegistTable<EquipmentInfoManager>(bool, bool, bool);
template void RegistTable<EquipmentSetInfoManager>(bool, bool, bool);
template void RegistTable<GameItemInfoManager>(bool, bool, bool);
template void RegistTable<ImagesInfoManager>(bool, bool, bool);
template void RegistTable<ItemMixInfoManager>(bool, bool, bool);
template void RegistTable<MainContentsIconInfoManager>(bool, bool, bool);
