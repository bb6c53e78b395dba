#pragma once
// The arena-lab deck checks that need the design tables: a season's chosen cards against its deck
// groups and offers, its point-card and duplicate-card modes, and full equipment. A result of 0 is
// valid; the other codes say which rule failed.
#include <vector>

#include "net/messages/CS_ArenaLabModeData_PointCard.h"
#include "net/messages/CS_ArenaLabPlayCardData.h"
#include "net/messages/CS_ArenaLabSeasonData.h"

// -1 for no cards; per deck group in order of first appearance, -1000 for a group other than 1 or 2
// in a dual season, -1001 for one other than 1 otherwise; then the first card whose offer check
// fails gives that check's code.
int CheckValidCards(const CS_ArenaLabSeasonData& season,
                    const std::vector<CS_ArenaLabPlayCardData>* cards);
// The point-card mode's check, else the duplicate-card mode's, else 0.
int CheckValidMode(const CS_ArenaLabSeasonData& season, int mode_point,
                   const std::vector<CS_ArenaLabPlayCardData>* cards);
// The points of the cards by grade entries only; 0 without cards or a point-card mode.
int CalcModePoint(const CS_ArenaLabSeasonData& season,
                  const std::vector<CS_ArenaLabPlayCardData>* cards);
// -1 when mode_point exceeds the maximum; a deck group other than 1 or 2 gives group - 1000; -10
// for a card without a table row; -20 when the cards' points (grade and card entries) differ from
// mode_point.
int CheckValid(const CS_ArenaLabModeData_PointCard& mode, int mode_point,
               const std::vector<CS_ArenaLabPlayCardData>* cards);
// A weapon, an armour and an accessary, each with its jewel sockets filled.
bool IsSetFullEquips(const CS_ArenaLabPlayCardData& card);
