// Registration of a third of the design tables (the others: TableRegistrarsA.cpp and
// TableRegistrarsB.cpp). Their loaders are instantiated here, a few to a unit, so that no unit
// compiles them all and the code they share is compiled three times, not once per table.
#include "data/DialogueGuideInfoManager.h"
#include "data/RaidAnnounceInfoManager.h"
#include "data/RaidInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/SoulTower2InfoManager.h"
#include "data/SoulTowerInfoManager.h"
#include "data/TableRegistrarDefinition.h"
#include "data/TalkInfoManager.h"
#include "data/TermsInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "data/WorldMapIconInfoManager.h"

template void RegistTable<DialogueGuideInfoManager>(bool, bool, bool);
template void RegistTable<RaidAnnounceInfoManager>(bool, bool, bool);
template void RegistTable<RaidInfoManager>(bool, bool, bool);
template void RegistTable<SkillInfoManager>(bool, bool, bool);
template void RegistTable<SoulTower2InfoManager>(bool, bool, bool);
template void RegistTable<SoulTowerInfoManager>(bool, bool, bool);
template void RegistTable<TalkInfoManager>(bool, bool, bool);
template void RegistTable<TermsInfoManager>(bool, bool, bool);
template void RegistTable<UseItemInfoManager>(bool, bool, bool);
template void RegistTable<WorldMapIconInfoManager>(bool, bool, bool);
