/*
 * Defines the enumerations that describe a patch entry, its processing and its outcome, along with
 * the tables that tie their values to text. Each KVL::EnumNames specialization pairs an enum's
 * members with the spelling used in the lists, so an enum and its table have to change together.
 * Two of the enums are bit sets and get operator| and HasFlag; the others hold one value at a
 * time.
 */
#pragma once
// The patcher's enumerations, with the member names the patch lists write (read in any letter
// case, or as numbers; flag sets as names joined by "|").
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "kvl/data/EnumNames.h"

// How an entry's file is fetched.
enum class eQVRPatchType : int32_t { None = 0, Config = 1, Asset = 2, Download = 3 };

// What an entry's file is, and so how it is applied.
enum class eQVRPatch_ApplyType : int32_t {
  // The numbers are written out because a list may give a number instead of a name; renumbering a
  // member would change what such a list means.
  None = 0,
  Network = 1,
  DataList = 2,
  Localize = 3,
  Font = 4,
  Skin = 5,
  Sound = 6,
  Prefab = 7,
  Archive = 8,
  FullPatch = 9,
};

// Sent with each progress report: Download while the body arrives, Apply while the worker runs,
// ApplyFinished once at its end. There is no None, so a zero value reads as Download.
enum class eQVRPatch_ApplyState : int32_t {
  Download = 0,
  Apply = 1,
  ApplyFinished = 2,
  RecoveryCheck = 3
};

enum class eQVRPatch_WaitingType : int32_t { None = 0, WebURL = 1, ImageURL = 2 };

// The kind of checksum a file is compared by; its name also appears in the message for a file that
// does not pass.
enum class eCheckSumType : int32_t { None = 0, CRC = 1, MD5 = 2 };

// A bit set: each member needs a bit of its own, so the next one would be 4, not 3.
enum class ePatchOptionFlag : int32_t { None = 0, SeqLegacy = 1, OnlyLogin = 2 };

// The verdict of one pass on one entry.
enum class eIsNewVerionType : int32_t {
  // Alternatives, not bits: RemoveOld is 3, which would equal PatchNew and PatchDelta combined.
  // The operators below therefore leave this enum out.
  None = 0,
  PatchNew = 1,
  PatchDelta = 2,
  RemoveOld = 3,
  FullPatch = 4
};

// What a completed pass reloads.
enum class eReloadFlag : uint8_t { None = 0, Config = 1, Localize = 2, Font = 4 };

enum class eStreamingPatchType : int32_t {
  None = 0,
  CopyExtractWhenFirst = 1,
  CopyWhenDeltaPatch = 2
};

// The constraint limits the operator to the two flag enums; combining members of another enum here
// does not compile.
template <class E>
requires std::is_same_v<E, ePatchOptionFlag> || std::is_same_v<E, eReloadFlag>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  // Config | Font is 1 | 4 = 5. The cast back is needed because an enum class does not convert by
  // itself, and a uint8_t operand is widened to int.
  return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}
// True when the two share at least one bit: a set of 5 has Font (4) but not Localize (2). Asking
// for None gives false, since it has no bits.
template <class E>
requires std::is_same_v<E, ePatchOptionFlag> || std::is_same_v<E, eReloadFlag>
constexpr bool HasFlag(E set, E flag) {
  using U = std::underlying_type_t<E>;
  return (static_cast<U>(set) & static_cast<U>(flag)) != 0;
}

// A specialization has to be declared before code first uses it for its enum; keeping it beside
// the enum ensures that for whoever includes this header.
template <>
struct KVL::EnumNames<eQVRPatchType> {
  using E = eQVRPatchType;
  static constexpr std::string_view TypeName = "eQVRPatchType";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None}, {"Config", E::Config}, {"Asset", E::Asset}, {"Download", E::Download}};
};

template <>
struct KVL::EnumNames<eQVRPatch_ApplyType> {
  using E = eQVRPatch_ApplyType;
  static constexpr std::string_view TypeName = "eQVRPatch_ApplyType";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None},          {"Network", E::Network}, {"DataList", E::DataList},
      {"Localize", E::Localize},  {"Font", E::Font},       {"Skin", E::Skin},
      {"Sound", E::Sound},        {"Prefab", E::Prefab},   {"Archive", E::Archive},
      {"FullPatch", E::FullPatch}};
};

template <>
struct KVL::EnumNames<eQVRPatch_ApplyState> {
  using E = eQVRPatch_ApplyState;
  static constexpr std::string_view TypeName = "eQVRPatch_ApplyState";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"Download", E::Download},
                                                               {"Apply", E::Apply},
                                                               {"ApplyFinished", E::ApplyFinished},
                                                               {"RecoveryCheck", E::RecoveryCheck}};
};

template <>
struct KVL::EnumNames<eQVRPatch_WaitingType> {
  using E = eQVRPatch_WaitingType;
  static constexpr std::string_view TypeName = "eQVRPatch_WaitingType";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None}, {"WebURL", E::WebURL}, {"ImageURL", E::ImageURL}};
};

template <>
struct KVL::EnumNames<eCheckSumType> {
  using E = eCheckSumType;
  static constexpr std::string_view TypeName = "eCheckSumType";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None}, {"CRC", E::CRC}, {"MD5", E::MD5}};
};

// Holds single flags only. A combination such as 3 has no row of its own; it is written as
// "SeqLegacy|OnlyLogin".
template <>
struct KVL::EnumNames<ePatchOptionFlag> {
  using E = ePatchOptionFlag;
  static constexpr std::string_view TypeName = "ePatchOptionFlag";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None}, {"SeqLegacy", E::SeqLegacy}, {"OnlyLogin", E::OnlyLogin}};
};

// The misspelt type name is the enum's real identifier, and the string repeats it exactly.
template <>
struct KVL::EnumNames<eIsNewVerionType> {
  using E = eIsNewVerionType;
  static constexpr std::string_view TypeName = "eIsNewVerionType";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"None", E::None},
                                                               {"PatchNew", E::PatchNew},
                                                               {"PatchDelta", E::PatchDelta},
                                                               {"RemoveOld", E::RemoveOld},
                                                               {"FullPatch", E::FullPatch}};
};

template <>
struct KVL::EnumNames<eStreamingPatchType> {
  using E = eStreamingPatchType;
  static constexpr std::string_view TypeName = "eStreamingPatchType";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None},
      {"CopyExtractWhenFirst", E::CopyExtractWhenFirst},
      {"CopyWhenDeltaPatch", E::CopyWhenDeltaPatch}};
};
