#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zd {

// A key the program reads or writes: its section, its name as the program
// spells it (files may spell it in any letter case), and the value a newly
// installed file holds.
struct SettingKey {
  std::string_view section;
  std::string_view name;
  std::string_view installed;
};

// A family of keys told apart by a number after a common start: "bg1",
// "bg2", … in a section.
struct NumberedKey {
  std::string_view section;
  std::string_view prefix;
  std::string name(long long number) const { return std::string(prefix) + std::to_string(number); }
};

// Every key of the program's files, in one place.
namespace keys {

// The settings file, ZD.ini. A value of "number" in a comment marks a key that
// start-up compares with or adds to a number: the installed file holds one.
inline constexpr SettingKey kSplash{"Options", "splash", "1"};          // number; 312: no splash screen
inline constexpr SettingKey kSound{"Options", "sound", "1"};            // number
inline constexpr SettingKey kRandomBackground{"Options", "randombg", "0"};  // number
inline constexpr SettingKey kStretch{"Options", "stretch", "0"};
inline constexpr SettingKey kZeroWarning{"Warnings", "zero", "1"};      // number
inline constexpr SettingKey kNewGameWarning{"Warnings", "new", "1"};    // number
inline constexpr SettingKey kQuitWarning{"Warnings", "quit", "1"};      // number
inline constexpr SettingKey kWebWarning{"Warnings", "web", "1"};        // number
inline constexpr SettingKey kMailingListSent{"Warnings", "mlist", "0"};
inline constexpr SettingKey kGamesCounter{"Log", "counter", "0"};       // number
inline constexpr SettingKey kCountry{"Reg", "country", ""};
inline constexpr SettingKey kBackgroundFile{"Path", "bg", ""};
inline constexpr SettingKey kBackgroundPicture{"Path", "bgpic", ""};
inline constexpr SettingKey kBackgroundCount{"Backgrounds", "antal", "0"};
inline constexpr NumberedKey kBackgroundFound{"Backgrounds", "bg"};
inline constexpr std::string_view kColourSchemeSection = "Color";
inline constexpr std::string_view kLocalTopTenSection = "Top10";
inline constexpr SettingKey kNick{"Top10", "nick", ""};
inline constexpr SettingKey kDefaultRowName{"Top10", "nadef", "Zorvane"};
inline constexpr SettingKey kDefaultRowPoints{"Top10", "podef", "0"};
inline constexpr SettingKey kDefaultRowCheck{"Top10", "kedef", "0"};
// The single keys of ZD.ini, each of which the installed file holds.
inline constexpr std::array kSettingsFile{
    kSplash,         kSound,          kRandomBackground,  kStretch,         kZeroWarning,
    kNewGameWarning, kQuitWarning,    kWebWarning,        kMailingListSent, kGamesCounter,
    kCountry,        kBackgroundFile, kBackgroundPicture, kBackgroundCount, kNick,
    kDefaultRowName, kDefaultRowPoints, kDefaultRowCheck};

// The information file, Current.zdc.
inline constexpr SettingKey kWorkingFolder{"Zorvane Dice", "dir", ""};
inline constexpr SettingKey kReleaseDate{"Zorvane Dice", "date", ""};
inline constexpr SettingKey kEdition{"Zorvane Dice", "edition", "99"};
inline constexpr SettingKey kVersion{"Zorvane Dice", "version", "4.1"};
inline constexpr SettingKey kPatch{"Zorvane Dice", "patch", "0"};
inline constexpr SettingKey kPlatform{"Zorvane Dice", "platform", "Windows 95/98"};
inline constexpr SettingKey kRelease{"Zorvane Dice", "release", ""};
inline constexpr std::string_view kWebsiteSection = "Website";
inline constexpr std::string_view kEmailSection = "Email";
inline constexpr std::string_view kMessageSection = "Mess";
inline constexpr SettingKey kPackage{"Resources", "pack", ""};
inline constexpr SettingKey kUnpackedCount{"Resources", "del", "0"};
inline constexpr NumberedKey kUnpacked{"Resources", "del"};
inline constexpr std::string_view kGlobalTopTenSection = "Global";
inline constexpr SettingKey kGlobalDate{"Global", "date", ""};

// A background file, *.zdcs.
inline constexpr std::string_view kBackgroundSection = "Colset";
inline constexpr SettingKey kPicture{"Colset", "picture", ""};
inline constexpr SettingKey kBackgroundVersion{"Colset", "version", ""};

}  // namespace keys

}  // namespace zd
