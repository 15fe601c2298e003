#pragma once

#include <filesystem>
#include <string>

namespace game {

/// The game's identifiers at the advertising service and the addresses of the web pages the
/// menu links to, read from assets/services.json so that none of them is written in code:
///
///     {"ads": {"appID": "...", "bannerViewAdId": "...", "fullScreenAdID": "...",
///              "rewardedAdID": "..."},
///      "links": {"quellaronGe": "https://...", "quellaronEn": "https://...",
///                "stickers": "https://..."}}
struct ServiceSettings {
    std::string appID;           ///< the application at the advertising service
    std::string bannerViewAdId;  ///< banner unit
    std::string fullScreenAdID;  ///< interstitial unit
    std::string rewardedAdID;    ///< rewarded video unit
    std::string quellaronGe;     ///< the Georgian video channel
    std::string quellaronEn;     ///< the English video channel
    std::string stickers;        ///< the sticker shop's page

    /// Reads `file`; throws engine::LoadError "<file>: <what is wrong>" when it is missing,
    /// is not JSON, or lacks one of the values (each must be a non-empty string).
    static ServiceSettings Load(const std::filesystem::path& file);
    /// services.json in an assets folder.
    static ServiceSettings FromAssets(const std::filesystem::path& assetsDir);
};

}  // namespace game
