#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioClip;

// The game's music: every track of assets/music/*.json (docs/music-format.md), each a streamed
// AudioClip named after its file ("home" for home.json, "battle_1", ...). A track plays through an
// AudioSource like any clip: loop, volume, mute, stop, time and isPlaying all apply, and its length
// is exact whether or not the device synthesises it.
class MusicLibrary {
public:
    static constexpr const char* FOLDER = "music";

    // Reads assetDir/music/*.json in name order. On failure `error` is "music/file: json-path:
    // message" and `out` is untouched.
    static bool Load(const std::string& assetDir, MusicLibrary& out, std::string& error);

    // The track named `name`, or null.
    std::shared_ptr<const AudioClip> Clip(std::string_view name) const;
    // Every track name, in name order.
    std::vector<std::string> Names() const;
    // "music ok: 4 tracks (battle_1 1:16, ...)".
    std::string Summary() const;

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};
