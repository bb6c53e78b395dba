#pragma once
// AppPropertyInfo: one row of "TBC_AppProperty", the per-build configuration: splash sequence,
// title artwork, languages, the sign-in platforms offered and the settings of each outside service.
// Six attributes of the row, then one record per child element ("Splash", "Title", ...); a missing
// attribute gives its default, a missing element leaves its record empty. Records come from the
// document form of the table only (the forward and binary readers see no child elements).
//
// Secrets: LineInfo::ChannelSecret, QuickSDKInfo::WeChatSecret, NaverInfo::ClientSecret and
// ConsumerSecureKey, YSDKInfo::MidasAppKey are content the SDKs need; nothing here logs or dumps
// them (DebugInfo leaves them out) and nobody else should.
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/GlobalTypes.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "kvl/data/InfoBase.h"

enum class eAppStoreType : std::uint8_t;

class AppPropertyInfo : public KVL::InfoBase {
 public:
  struct SplashInfo {
    struct SplashData {
      std::string SplashName;
      bool IsImage = false;
      bool IsBundle = false;
      float MovieLength = 0.0f;
      engine::Color BGColor = engine::Color::white;
      engine::Vector2 Vector2Value{1.0f, 1.0f};
      engine::Vector3 Vector3Value{1.0f, 1.0f, 1.0f};
      bool IsText = false;
      std::string Text;  // "\n" pairs of the table are line breaks here
    };
    float PageFadeTime = 0.5f;
    std::vector<SplashData> DataList;
  };
  struct TitleInfo {
    int PartNumber = 0;
    std::string TITLE_EFFECT, BG_IMAGE_DAY, BG_IMAGE_NIGHT, BG_RESOURCE_PATH, TITLE_EFFECT_RESOURCE;
    bool SHOW_BI_IMAGE = false;
    bool FXBelowUI = false;
  };
  struct LocalizeInfo {
    struct SupportInfo {
      std::string SupportLanguage;
    };
    std::string DefaultFont;
    std::vector<SupportInfo> SupportList;
    // Exact, case-sensitive.
    bool IsSupport(std::string_view localize) const;
    // Each supported name followed by ",".
    std::string ToString() const;
  };
  struct NaverInfo {
    struct PlugChannelInfo {
      std::string Channel;
      int ChannelID = 0;
    };
    std::string ClientID, ClientSecret, ClientName;
    int CafeID = 0;
    std::string ConsumerKey, ConsumerSecureKey;
    int CommunityNo = 0;
    std::string DefaultChannel = "en";
    int DefaultChannelID = 0;
    int LoungeNo = 0;
    std::vector<PlugChannelInfo> PlugChannelList;  // without empty channels and ids below 1
    int FindPlugChannelId(std::string_view channel) const;
  };
  struct OneSignalInfo {
    std::string AppID, GoogleProjectNumber;
  };
  struct GoogleInfo {
    std::string AppID, IosClientID, WebClientID;
  };
  struct FacebookInfo {
    std::string AppID;
  };
  struct AppleInfo {
    std::string AppID;
  };
  struct LineInfo {
    std::string ChannelID, ChannelSecret;
  };
  struct AdjustInfo {
    std::string AppToken;
  };
  struct QuickSDKInfo {
    std::string ProductCode;
    bool GuestLogin = false;
    std::string QQLoginID, QQULink, WeChatLoginID, WeChatSecret, WeChatULink;
  };
  struct HMSInfo {
    std::string ApplicationID, MerchantID, MerchantName;
  };
  struct YSDKInfo {
    std::string ZoneID, MidasAppKey;
    int LoginTimeout = 30;
  };
  struct IronSrcProperty {
    std::string AppKey, AdMobID;
    bool AdColonySet = true;
  };
  struct X7Property {
    std::string AppKey;
  };

  AppPropertyInfo();

  ApplicationIdentifier AppIdentifier = ApplicationIdentifier::editor;
  std::string DefaultLocalize;
  int GameRatingIndex = 0;  // -1 hides the age-rating mark
  eAppStoreType DevStoreType;
  eLoginAllowFlag LoginAllowFlag = eLoginAllowFlag::Guest;
  std::string NotificationChannelID;
  std::optional<SplashInfo> SplashProperty;
  std::optional<TitleInfo> TitleProperty;
  std::optional<LocalizeInfo> LocalizeProperty;
  std::optional<NaverInfo> NaverProperty;
  std::optional<OneSignalInfo> OneSignalProperty;
  std::optional<GoogleInfo> GoogleProperty;
  std::optional<FacebookInfo> FacebookProperty;
  std::optional<AppleInfo> AppleProperty;
  std::optional<LineInfo> LineProperty;
  std::optional<AdjustInfo> AdjustProperty;
  std::optional<QuickSDKInfo> QuickSDKProperty;
  std::optional<HMSInfo> HMSProperty;
  std::optional<YSDKInfo> YSDKProperty;
  std::optional<IronSrcProperty> IronSrc;
  std::optional<X7Property> X7;

  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}
  // The row's build, languages and which records it has: no identifiers, keys or secrets.
  std::string DebugInfo() const override;
};
