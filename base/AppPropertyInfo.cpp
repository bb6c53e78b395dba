/*
 * Turns one XML row into build settings. Load reads the row's attributes first, then hands each
 * named child element through ReadRecord to a reader that fills one record. Besides filling the
 * object, Load can set the global store type, which depends on the running build's identifier
 * being known already. DebugInfo reports afterwards which records were found.
 */
#include "base/AppPropertyInfo.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "engine/app/Application.h"
#include "framework/core/WQX_XML.h"
#include "kvl/data/StringManager.h"
#include "kvl/data/XMLUtil.h"
#include "net/messages/Enums.h"

namespace {

using KVL::XMLUtil;

// These four shorten the attribute reads below; the fallback is the value a row gets when it
// leaves the attribute out.
std::string Str(pugi::xml_node node, const char* name, const char* fallback = "") {
  return XMLUtil::ParseAttribute(node, name, fallback);
}
bool Bool(pugi::xml_node node, const char* name, bool fallback) {
  return XMLUtil::ParseAttribute<bool>(node, name, fallback);
}
int Int(pugi::xml_node node, const char* name, int fallback) {
  return XMLUtil::ParseAttribute<int>(node, name, fallback);
}
float Float(pugi::xml_node node, const char* name, float fallback) {
  return XMLUtil::ParseAttribute<float>(node, name, fallback);
}

// The entries keep the order of the Data elements in the document.
AppPropertyInfo::SplashInfo ReadSplash(pugi::xml_node node) {
  AppPropertyInfo::SplashInfo splash;
  splash.PageFadeTime = Float(node, "PageFadeTime", 0.5f);
  for (pugi::xml_node item : node.children("Data")) {
    AppPropertyInfo::SplashInfo::SplashData data;
    data.SplashName = Str(item, "Name");
    data.IsImage = Bool(item, "IsImage", false);
    data.IsBundle = Bool(item, "IsBundle", false);
    data.MovieLength = Float(item, "MovieLength", 0.0f);
    // Without the attribute this is white, the same as the field's own default.
    data.BGColor = UIColor::GetColor(Str(item, "BGColor", "FFFFFF"));
    // Parsed only when the attribute is present, so an entry without it keeps the (1, 1) it was
    // built with; Vec3Value works the same way with (1, 1, 1).
    if (const auto text = XMLUtil::AttributeText(item, "Vec2Value")) {
      data.Vector2Value = WQX_XML::Vector2Parse(*text, data.Vector2Value);
    }
    if (const auto text = XMLUtil::AttributeText(item, "Vec3Value")) {
      data.Vector3Value = WQX_XML::Vector3Parse(*text, data.Vector3Value);
    }
    data.IsText = Bool(item, "IsText", false);
    data.Text = KVL::ReplaceLineBreaks(Str(item, "Text"));
    splash.DataList.push_back(std::move(data));
  }
  return splash;
}

AppPropertyInfo::TitleInfo ReadTitle(pugi::xml_node node) {
  AppPropertyInfo::TitleInfo title;
  title.PartNumber = Int(node, "PartNumber", 0);
  title.TITLE_EFFECT = Str(node, "TITLE_EFFECT");
  title.BG_IMAGE_DAY = Str(node, "BG_IMAGE_DAY");
  title.BG_IMAGE_NIGHT = Str(node, "BG_IMAGE_NIGHT");
  title.BG_RESOURCE_PATH = Str(node, "BG_RESOURCE_PATH");
  title.TITLE_EFFECT_RESOURCE = Str(node, "TITLE_EFFECT_RESOURCE");
  title.SHOW_BI_IMAGE = Bool(node, "SHOW_BI_IMAGE", false);
  title.FXBelowUI = Bool(node, "FXBelowUI", false);
  return title;
}

AppPropertyInfo::LocalizeInfo ReadLocalize(pugi::xml_node node) {
  AppPropertyInfo::LocalizeInfo localize;
  localize.DefaultFont = Str(node, "DefaultFont");
  // Every Support element adds an entry, even one without the attribute, which then stands in the
  // list as an empty name.
  for (pugi::xml_node item : node.children("Support"))
    localize.SupportList.push_back({Str(item, "SupportLanguage")});
  return localize;
}

AppPropertyInfo::NaverInfo ReadNaver(pugi::xml_node node) {
  AppPropertyInfo::NaverInfo naver;
  naver.ClientID = Str(node, "ClientID");
  naver.ClientSecret = Str(node, "ClientSecret");
  naver.ClientName = Str(node, "ClientName");
  naver.CafeID = Int(node, "CafeID", 0);
  naver.ConsumerKey = Str(node, "ConsumerKey");
  naver.ConsumerSecureKey = Str(node, "ConsumerSecureKey");
  naver.CommunityNo = Int(node, "CommunityNo", 0);
  naver.DefaultChannel = Str(node, "DefaultChannel", "en");
  naver.DefaultChannelID = Int(node, "DefaultChannelID", 0);
  naver.LoungeNo = Int(node, "LoungeNo", 0);
  for (pugi::xml_node item : node.children("PlugChannel")) {
    AppPropertyInfo::NaverInfo::PlugChannelInfo channel{Str(item, "Channel"),
                                                        Int(item, "ChannelID", 0)};
    // A channel needs both a name and an id of at least 1. An element with Channel="ko" and no
    // ChannelID reads as id 0 and is dropped, so a lookup of "ko" gives the default id.
    if (channel.Channel.empty() || channel.ChannelID < 1) continue;
    naver.PlugChannelList.push_back(std::move(channel));
  }
  return naver;
}

// The record from the row's first child element of that name, or none.
template <class Record, class Read>
std::optional<Record> ReadRecord(const KVL::XmlSelector& row, const char* name, Read read) {
  const pugi::xml_node node = row.SelectSingleNode(name);
  // Only a missing element gives none. An element without attributes still gives a record, filled
  // with fallbacks, so has_value() tells that the element was there, not that it was filled in.
  if (!node) return std::nullopt;
  return read(node);
}

}  // namespace

// The header only declares eAppStoreType without its values, so None can be named here but not as
// a default in the class.
AppPropertyInfo::AppPropertyInfo() : DevStoreType(eAppStoreType::None) {}

bool AppPropertyInfo::LocalizeInfo::IsSupport(std::string_view localize) const {
  for (const SupportInfo& support : SupportList) {
    if (support.SupportLanguage == localize) return true;
  }
  return false;
}

// The last name has its comma too: "en" and "ko" give "en,ko,", and no languages give an empty
// text.
std::string AppPropertyInfo::LocalizeInfo::ToString() const {
  std::string text;
  for (const SupportInfo& support : SupportList) text += support.SupportLanguage + ",";
  return text;
}

// The first entry of that name wins; an unknown channel gets DefaultChannelID, which is 0 when the
// row sets none.
int AppPropertyInfo::NaverInfo::FindPlugChannelId(std::string_view channel) const {
  for (const PlugChannelInfo& plug : PlugChannelList) {
    if (plug.Channel == channel) return plug.ChannelID;
  }
  return DefaultChannelID;
}

void AppPropertyInfo::Load(KVL::XmlSelector& node) {
  // A missing or empty identifier leaves the field as it was, which is editor in a new object.
  if (const auto text = XMLUtil::AttributeText(node, "AppIdentifier"); text && !text->empty()) {
    if (const auto id = GlobalData::ParseApplicationIdentifier(*text)) {
      AppIdentifier = *id;
    } else {
      // An unknown name is reported but does not stop the row: the identifier keeps its earlier
      // value and the remaining settings are still read.
      KVL::XMLUtil::WarnParse(*text, "ApplicationIdentifier",
                              "Requested value '" + std::string(*text) + "' was not found.");
    }
  }
  DefaultLocalize = XMLUtil::ParseAttribute(node, "DefaultLocalize", "");
  GameRatingIndex = XMLUtil::ParseAttribute<int>(node, "GameRatingIndex", 0);
  DevStoreType = XMLUtil::ParseAttribute<eAppStoreType>(node, "DevStoreType", eAppStoreType::None);
  // Local builds take their store type from their row (the build information must be read first).
  const ApplicationIdentifier running = GlobalData::g_ApplicationIdentifier();
  // Needs AppIdentifier and DevStoreType from above, so it must stay after them. Rows of other
  // builds are loaded too and must not touch the global value, and a row with store type None
  // leaves it alone. A new row without an identifier counts as the editor's, so in the editor it
  // can set the store type.
  if (DevStoreType != eAppStoreType::None && AppIdentifier == running &&
      (running == ApplicationIdentifier::editor || running == ApplicationIdentifier::local_aos)) {
    GlobalData::set_g_StoreType(DevStoreType);
  }
  LoginAllowFlag =
      XMLUtil::ParseAttribute<eLoginAllowFlag>(node, "LoginAllowFlag", eLoginAllowFlag::Guest);
  // Elsewhere the two Apple sign-ins are taken out whatever the row says: Guest with AppleID
  // becomes Guest, and a row with AppleID alone is left with no sign-in.
  if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer) {
    LoginAllowFlag =
        LoginAllowFlag & ~(eLoginAllowFlag::AppleGameCenter | eLoginAllowFlag::AppleID);
  }
  NotificationChannelID = XMLUtil::ParseAttribute(node, "NotificationChannelID", "");

  // Each record is assigned anew, so loading again drops a record whose element is no longer
  // there.
  SplashProperty = ReadRecord<SplashInfo>(node, "Splash", ReadSplash);
  TitleProperty = ReadRecord<TitleInfo>(node, "Title", ReadTitle);
  LocalizeProperty = ReadRecord<LocalizeInfo>(node, "Localize", ReadLocalize);
  NaverProperty = ReadRecord<NaverInfo>(node, "Naver", ReadNaver);
  // The records from here on are filled by position. The values must follow the order of the
  // struct's members: two strings swapped here or in the header would still compile and end up in
  // each other's field.
  OneSignalProperty = ReadRecord<OneSignalInfo>(node, "OneSignal", [](pugi::xml_node n) {
    return OneSignalInfo{Str(n, "AppID"), Str(n, "GoogleProjectNumber")};
  });
  GoogleProperty = ReadRecord<GoogleInfo>(node, "Google", [](pugi::xml_node n) {
    return GoogleInfo{Str(n, "AppID"), Str(n, "IosClientID"), Str(n, "WebClientID")};
  });
  FacebookProperty = ReadRecord<FacebookInfo>(
      node, "Facebook", [](pugi::xml_node n) { return FacebookInfo{Str(n, "AppID")}; });
  AppleProperty = ReadRecord<AppleInfo>(
      node, "Apple", [](pugi::xml_node n) { return AppleInfo{Str(n, "AppID")}; });
  LineProperty = ReadRecord<LineInfo>(node, "Line", [](pugi::xml_node n) {
    return LineInfo{Str(n, "ChannelID"), Str(n, "ChannelSecret")};
  });
  AdjustProperty = ReadRecord<AdjustInfo>(
      node, "Adjust", [](pugi::xml_node n) { return AdjustInfo{Str(n, "AppToken")}; });
  QuickSDKProperty = ReadRecord<QuickSDKInfo>(node, "QuickSDK", [](pugi::xml_node n) {
    // GuestLogin is the second member, between the product code and the login ids.
    return QuickSDKInfo{Str(n, "ProductCode"), Bool(n, "GuestLogin", false), Str(n, "QQLoginID"),
                        Str(n, "QQULink"),     Str(n, "WeChatLoginID"),      Str(n, "WeChatSecret"),
                        Str(n, "WeChatULink")};
  });
  HMSProperty = ReadRecord<HMSInfo>(node, "HMS", [](pugi::xml_node n) {
    return HMSInfo{Str(n, "ApplicationID"), Str(n, "MerchantID"), Str(n, "MerchantName")};
  });
  YSDKProperty = ReadRecord<YSDKInfo>(node, "YSDK", [](pugi::xml_node n) {
    // The 30 given here is what a record read from XML gets, whatever the struct's own default
    // says; change both together. The same holds for AdColonySet below.
    return YSDKInfo{Str(n, "ZoneID"), Str(n, "MidasAppKey"), Int(n, "LoginTimeout", 30)};
  });
  IronSrc = ReadRecord<IronSrcProperty>(node, "IronSrc", [](pugi::xml_node n) {
    return IronSrcProperty{Str(n, "AppKey"), Str(n, "AdMobID"), Bool(n, "AdColonySet", true)};
  });
  X7 = ReadRecord<X7Property>(node, "X7",
                              [](pugi::xml_node n) { return X7Property{Str(n, "AppKey")}; });
}

std::string AppPropertyInfo::DebugInfo() const {
  std::string records;
  // Joins the names with commas between them, so Splash and Title alone give "Splash,Title". A new
  // record type needs its own call here to show up.
  const auto add = [&records](bool present, const char* name) {
    if (present) records += std::string(records.empty() ? "" : ",") + name;
  };
  add(SplashProperty.has_value(), "Splash");
  add(TitleProperty.has_value(), "Title");
  add(LocalizeProperty.has_value(), "Localize");
  add(NaverProperty.has_value(), "Naver");
  add(OneSignalProperty.has_value(), "OneSignal");
  add(GoogleProperty.has_value(), "Google");
  add(FacebookProperty.has_value(), "Facebook");
  add(AppleProperty.has_value(), "Apple");
  add(LineProperty.has_value(), "Line");
  add(AdjustProperty.has_value(), "Adjust");
  add(QuickSDKProperty.has_value(), "QuickSDK");
  add(HMSProperty.has_value(), "HMS");
  add(YSDKProperty.has_value(), "YSDK");
  add(IronSrc.has_value(), "IronSrc");
  add(X7.has_value(), "X7");
  // The identifier and the sign-in flags are printed as numbers, the store type by name. Languages
  // is blank without a Localize record and otherwise ends in a comma.
  return KVL::Format(
      "AppIdentifier={0} DefaultLocalize={1} LoginAllowFlag={2} DevStoreType={3} Languages={4} "
      "Records={5}",
      static_cast<int>(AppIdentifier), DefaultLocalize, static_cast<int>(LoginAllowFlag),
      KVL::EnumText::ToString(DevStoreType), LocalizeProperty ? LocalizeProperty->ToString() : "",
      records);
}
