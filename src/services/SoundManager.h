#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Disposable.h"
#include "platform/DisposableGroup.h"
#include "services/Singleton.h"

class AudioClip;
class AudioSource;
class AudioSourcePoolingObj;
class MusicLibrary;
class Template;

// The music and the short effects. Music plays on two channels that cross-fade on real time whenever
// the track changes: the home track loops, and a run's battle tracks follow one another at random.
// Every effect gets a pooled source that goes back when its clip ends; one clip starts at most once
// per three frames and never more than a fixed number of times at once, so a crowd stays readable.
class SoundManager : public Singleton<SoundManager> {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr int DEDUP_FRAMES = 3;
    static constexpr float MUSIC_FADE = 0.5f;

    // One of the named clips below, played by the scene's manager; nothing happens without one.
    static void Play(Clip SoundManager::*clip);
    // A clip of the catalogue by name, likewise.
    static void Play(std::string_view clipName);

    void OnAwake() override;
    void OnDisable() override;
    void Update() override;

    // Start-up: listens to the settings and starts the home music.
    void Init() override;
    bool MusicOn() const;
    bool SoundOn() const;
    void OnToggleMusic();
    void PlayMusic(const Clip& audio, bool isLoop);
    void PlayMusicHome();
    void PlayMusicBattle();
    void PlaySoundFx(const Clip& clip, bool loop = false);
    // The clip of sounds.json of that name; nothing plays for a name the catalogue lacks.
    void PlaySoundFx(std::string_view clipName, bool loop = false);
    void SetAudio(AudioSourcePoolingObj& source, const Clip& clip, bool loop, bool canDespawn);
    void Despawn(AudioSourcePoolingObj* audio);
    void PlayRevicedExpSound();
    // The pooled source counted under key has gone back or been destroyed.
    void ReleaseKey(const std::string& key);

    // The home track is "home"; every other track of the library joins the battle playlist.
    void UseMusic(const MusicLibrary& music);
    // The effect clips synthesised from the catalogue, by name.
    void SetClips(std::map<std::string, Clip, std::less<>> clips);
    const Clip& FindClip(std::string_view name) const;

    // The scene object's authored parts.
    AudioSource* music_1 = nullptr;
    AudioSource* music_2 = nullptr;
    Clip musicHome;
    std::vector<Clip> musicBattle;
    const Template* audioPrefabs = nullptr;

    float ValueFXSound = 1.0f;
    float ValueBGMusic = 1.0f;
    int32_t maxSfxPerSound = 20;
    std::map<std::string, int32_t, std::less<>> playingSoundDic;

    Clip buttonSfx, openChestSfx, revicedItemSfx, revicedSkillSfx, upgradeSfx, revicedCoinSfx, coinMultiSfx,
        revicedExpSfx, reviveSfx, dieSfx, winSfx, loseSfx, warningSfx, fuseSfx, lightningStrikeSfx,
        lightningZapSfx;
    // The fight's own cues.
    Clip enemyHitSfx, enemyDieSfx, playerHurtSfx, levelUpSfx, bossArriveSfx;

private:
    void FadeTo(AudioSource& channel, float to, bool stopWhenSilent);
    void StopFades();
    void CancelPlaylist();

    DisposableGroup disposables;
    Disposable playlist_;
    Disposable settingChange_;
    Disposable dedupReset_;
    // The clips themselves, not their names: a caller may drop a clip the limit refused while the
    // window still has to remember it.
    std::vector<Clip> lstPlayingSound;
    bool cachedExpFrame = false;
    bool inited_ = false;
    std::map<std::string, Clip, std::less<>> clips_;
};
