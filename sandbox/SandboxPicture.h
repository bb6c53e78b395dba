#pragma once
// SandboxPicture: the pictures a scenario's web addresses name (banners, event and notice
// pictures), made on request instead of stored: "/pictures/WxH/NAME.png" is a PNG of W by H
// pixels (1 to 2048 each) in one colour taken from NAME, so that two pictures look apart.
#include <optional>
#include <string>
#include <string_view>

namespace SandboxPicture {

inline constexpr std::string_view kPrefix = "/pictures/";
inline constexpr int kMaxSide = 2048;

// The PNG a picture path names; none for a path that is not one (wrong form, size out of range).
std::optional<std::string> ForPath(std::string_view path);
// A PNG of one colour, RGB.
std::string SolidPng(int width, int height, unsigned char r, unsigned char g, unsigned char b);

}  // namespace SandboxPicture
