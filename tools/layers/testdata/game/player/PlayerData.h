#pragma once
struct PlayerData {};
