/*
 * Plays music on two channels that cross-fade and sound effects on pooled audio sources. An effect
 * request passes the settings, a short de-duplication window and a per-clip count before a source
 * is spawned; a timer then returns a non-looping source when its clip ends. Battle music chains
 * itself, as each track schedules the next random pick, and starting other music cancels that
 * chain. Clips are matched by name, and an empty clip is silently ignored, so a missing sound
 * needs no check by the caller.
 */
#include "services/SoundManager.h"

#include "core/Constant.h"
#include "data/MusicLibrary.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "services/AudioSourcePoolingObj.h"
#include "services/Helper.h"
#include "services/SoundSettings.h"

namespace {

// The expected number of distinct clips that can start within one de-duplication window.
constexpr size_t DEDUP_CAPACITY = 64;
constexpr const char* HOME_TRACK = "home";

}  // namespace

// Takes a pointer to a member, so the clip is looked up on the current manager at the moment of
// the call and callers need not hold an instance.
void SoundManager::Play(Clip SoundManager::*clip) {
    if (Instance() != nullptr) Instance()->PlaySoundFx(Instance()->*clip);
}

void SoundManager::OnAwake() {
    // Clearing a vector keeps its capacity, so recording started clips allocates only when more
    // than 64 fall into one window.
    lstPlayingSound.reserve(DEDUP_CAPACITY);
}

void SoundManager::OnDisable() {
    settingChange_.Dispose();
    dedupReset_.Dispose();
    StopFades();
    disposables.Dispose();
    // A disposed group has to be reset before it can collect new entries.
    disposables.Reset();
    CancelPlaylist();
}

void SoundManager::Update() {
    cachedExpFrame = false;
}

void SoundManager::Init() {
    if (inited_) return;
    // Guards against a second subscription and a second repeating timer when Init is called again.
    inited_ = true;
    settingChange_ = engine().events().SubscribeDisposable(Constant::ON_SOUND_SETTING_CHANGE,
                                                          [this](const EventPayload&) { OnToggleMusic(); });
    // The list is cleared on a fixed beat, not per clip, so a repeat is blocked for anything from
    // almost nothing up to DEDUP_FRAMES, depending on when in the window the clip started.
    dedupReset_ = engine().scheduler().EveryFrames(DEDUP_FRAMES, [this] { lstPlayingSound.clear(); });
    PlayMusic(musicHome, true);
}

bool SoundManager::MusicOn() const {
    const SoundSettings* settings = SoundSettings::Instance();
    // Without a settings object, music counts as switched on.
    return settings == nullptr || settings->GetMusicSetting();
}

bool SoundManager::SoundOn() const {
    const SoundSettings* settings = SoundSettings::Instance();
    return settings == nullptr || settings->GetSoundSetting();
}

// Applies the stored setting instead of flipping a state, so repeated calls are harmless. Channels
// are muted, not stopped, which leaves the battle playlist running.
void SoundManager::OnToggleMusic() {
    const bool mute = !MusicOn();
    if (music_1 != nullptr) music_1->SetMute(mute);
    if (music_2 != nullptr) music_2->SetMute(mute);
}

void SoundManager::StopFades() {
    Scheduler& scheduler = engine().scheduler();
    // Finds the fades through the channel that FadeTo set as their target; the two must stay in
    // step.
    if (music_1 != nullptr) scheduler.KillTweens(music_1);
    if (music_2 != nullptr) scheduler.KillTweens(music_2);
}

void SoundManager::CancelPlaylist() {
    playlist_.Dispose();
}

// The fade runs on real time, so music changes while the game is paused too.
void SoundManager::FadeTo(AudioSource& channel, float to, bool stopWhenSilent) {
    engine()
        .scheduler()
        .TweenFloat(channel.volume(), to, MUSIC_FADE, [&channel](float v) { channel.SetVolume(v); })
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .SetTarget(&channel)
        .OnComplete([&channel, stopWhenSilent] {
            if (!stopWhenSilent) return;
            // PlayMusic chooses its channels by isPlaying(), so the silent one must be stopped to
            // become free for the next track.
            channel.Stop();
            channel.SetClip(nullptr);
        });
}

void SoundManager::PlayMusic(const Clip& audio, bool isLoop) {
    if (audio == nullptr || music_1 == nullptr || music_2 == nullptr) return;
    // Drops the pending battle follow-up, which would otherwise replace the music started here.
    CancelPlaylist();
    OnToggleMusic();
    StopFades();
    auto start = [&](AudioSource& channel, float volume) {
        channel.SetClip(audio);
        channel.SetLoop(isLoop);
        channel.SetVolume(volume);
        channel.Play();
    };
    if (!music_1->isPlaying() && !music_2->isPlaying()) {
        start(*music_1, ValueBGMusic);
        return;
    }
    // If an interrupted fade left both channels playing, music_1 is taken as the fading one and
    // music_2 is restarted with the new clip.
    AudioSource& fading = music_1->isPlaying() ? *music_1 : *music_2;
    AudioSource& rising = music_1->isPlaying() ? *music_2 : *music_1;
    // A cut-off fade may have left any volume, so the fade-out starts from the full music level.
    fading.SetVolume(ValueBGMusic);
    start(rising, 0.0f);
    FadeTo(fading, 0.0f, true);
    FadeTo(rising, ValueBGMusic, false);
}

void SoundManager::PlayMusicHome() {
    PlayMusic(musicHome, true);
}

void SoundManager::PlayMusicBattle() {
    if (musicBattle.empty()) return;
    const Clip& clip = musicBattle[static_cast<size_t>(engine().random().Range(0, static_cast<int>(musicBattle.size())))];
    if (clip == nullptr) return;
    PlayMusic(clip, false);
    // Must come after PlayMusic, which cancels playlist_. The timer uses real time, and the next
    // pick is random again, so the same track may repeat.
    playlist_ = engine().scheduler().After(clip->length(), [this] { PlayMusicBattle(); }, TimeMode::Real);
}

void SoundManager::Play(std::string_view clipName) {
    if (Instance() != nullptr) Instance()->PlaySoundFx(clipName);
}

void SoundManager::PlaySoundFx(std::string_view clipName, bool loop) {
    PlaySoundFx(FindClip(clipName), loop);
}

void SoundManager::PlaySoundFx(const Clip& clip, bool loop) {
    if (clip == nullptr || ValueFXSound <= 0.0f || !SoundOn() || audioPrefabs == nullptr) return;
    const std::string& key = clip->name();
    for (const Clip& started : lstPlayingSound) {
        if (started->name() == key) return;
    }
    // Recorded before the count check, so a request refused there still blocks the same clip for
    // the rest of the window.
    lstPlayingSound.push_back(clip);
    auto playing = playingSoundDic.find(key);
    if (playing != playingSoundDic.end()) {
        if (playing->second > maxSfxPerSound) return;
        playing->second += 1;
    } else {
        playingSoundDic.emplace(key, 1);
    }
    AudioSourcePoolingObj* source = Helper::SpawnAudioSource(*audioPrefabs);
    if (source == nullptr) {
        // Gives back the count taken above, since no source exists to release it later.
        ReleaseKey(key);
        return;
    }
    SetAudio(*source, clip, loop, true);
}

void SoundManager::SetAudio(AudioSourcePoolingObj& source, const Clip& clip, bool loop, bool canDespawn) {
    source.currentClipPlaying = clip->name();
    AudioSource* audio = source.audioSource;
    if (audio == nullptr) return;
    audio->SetClip(clip);
    audio->SetLoop(loop);
    audio->SetVolume(ValueFXSound);
    audio->Play();
    // A looping source, or one with canDespawn false, gets no timer and plays until something else
    // returns it.
    if (loop || !canDespawn) return;
    // The timer lives in the source's own group, which is disposed when the source goes back or is
    // destroyed, so the bare reference never outlives it; one pointer keeps the callback allocation-free.
    AudioSourcePoolingObj* played = &source;
    source.disposable().Add(engine().scheduler().After(
        clip->length(),
        [played] {
            // The manager is looked up when the timer fires, so the callback does nothing if it is
            // gone by then.
            if (SoundManager* sound = Instance()) sound->Despawn(played);
        },
        TimeMode::Real));
}

void SoundManager::Despawn(AudioSourcePoolingObj* audio) {
    // A source already back in the pool is left alone, which avoids stopping and filing it twice.
    if (audio == nullptr || audio->inPool()) return;
    if (audio->audioSource != nullptr) audio->audioSource->Stop();
    audio->Despawn();
}

void SoundManager::ReleaseKey(const std::string& key) {
    auto playing = playingSoundDic.find(key);
    // The count stops at zero and the entry stays in the map for the clip's next use.
    if (playing != playingSoundDic.end() && playing->second > 0) playing->second -= 1;
}

void SoundManager::PlayRevicedExpSound() {
    if (cachedExpFrame) return;
    // Collecting many pickups in one frame makes one request; Update lowers the flag again.
    cachedExpFrame = true;
    PlaySoundFx(revicedExpSfx);
}

// Every track not named HOME_TRACK becomes a battle track. Music already playing is not touched;
// the new clips take effect at the next start.
void SoundManager::UseMusic(const MusicLibrary& music) {
    musicHome = music.Clip(HOME_TRACK);
    musicBattle.clear();
    for (const std::string& name : music.Names()) {
        if (name != HOME_TRACK) musicBattle.push_back(music.Clip(name));
    }
}

void SoundManager::SetClips(std::map<std::string, Clip, std::less<>> clips) {
    clips_ = std::move(clips);
    // Ties each field to its clip name; a new effect field needs a row here to be filled.
    const std::pair<Clip*, std::string_view> named[] = {
        {&buttonSfx, "buttonSfx"},
        {&openChestSfx, "openChestSfx"},
        {&revicedItemSfx, "revicedItemSfx"},
        {&revicedSkillSfx, "revicedSkillSfx"},
        {&upgradeSfx, "upgradeSfx"},
        {&revicedCoinSfx, "revicedCoinSfx"},
        {&coinMultiSfx, "coinMultiSfx"},
        {&revicedExpSfx, "revicedExpSfx"},
        {&reviveSfx, "reviveSfx"},
        {&dieSfx, "dieSfx"},
        {&winSfx, "winSfx"},
        {&loseSfx, "loseSfx"},
        {&warningSfx, "warningSfx"},
        {&fuseSfx, "fuseSfx"},
        {&lightningStrikeSfx, "lightningStrikeSfx"},
        {&lightningZapSfx, "lightningZapSfx"},
        {&enemyHitSfx, "enemyHitSfx"},
        {&enemyDieSfx, "enemyDieSfx"},
        {&playerHurtSfx, "playerHurtSfx"},
        {&levelUpSfx, "levelUpSfx"},
        {&bossArriveSfx, "bossArriveSfx"},
    };
    // A name absent from the new set leaves its field empty instead of keeping the earlier clip.
    for (const auto& [field, name] : named) *field = FindClip(name);
}

const SoundManager::Clip& SoundManager::FindClip(std::string_view name) const {
    // Static, so a reference can be returned for an unknown name. A reference to a found clip
    // lasts only until SetClips replaces the map.
    static const Clip NONE;
    auto found = clips_.find(name);
    return found != clips_.end() ? found->second : NONE;
}
