/*
 * Gives sprite names used by code one compile-time spelling each, and gathers the same constants
 * into a list that can be walked, so a check over the list covers each name declared here.
 */
#pragma once
#include <array>
#include <string_view>

namespace vorna {

// The sprites the screens name in code (the data names the others). Start-up checks that the
// sprite book holds each of them.
struct UiSprites {
    static constexpr const char* Coin = "coin";
    static constexpr const char* BackHop = "btn_backhop";
    static constexpr const char* Skill = "btn_skill";
    static constexpr const char* QuestNew = "quest_new";
    static constexpr const char* QuestComplete = "quest_complete";
    static constexpr const char* Settings = "settings";
    static constexpr const char* SoundOn = "sound_on";
    static constexpr const char* SoundOff = "sound_off";
    static constexpr const char* MusicOn = "music_on";
    static constexpr const char* MusicOff = "music_off";
    static constexpr const char* Heroes = "menu_heroes";
    static constexpr const char* Ranks = "menu_ranks";
    static constexpr const char* Awards = "menu_awards";
    static constexpr const char* AwardLocked = "award_locked";
    static constexpr const char* DailyGift = "daily_gift";
    static constexpr const char* WatchVideo = "watch_video";
    // A name added above needs its entry here and a larger count too. More entries than the count
    // do not compile; fewer leave empty views at the end of the array.
    static constexpr std::array<std::string_view, 16> All{
        Coin,    BackHop,  Skill,  QuestNew, QuestComplete, Settings,    SoundOn,   SoundOff,
        MusicOn, MusicOff, Heroes, Ranks,    Awards,        AwardLocked, DailyGift, WatchVideo};
};

}  // namespace vorna
