/*
 * Checks sound effects and music in a launched game world, using silent clips. Effects go through
 * a limit per clip and a short time window, then play on pooled sources that return when the clip
 * ends. Music alternates between two channels that fade into each other. The tests step the
 * world's frames and compare the number of sources in use, the count of playing clips and the
 * state of both channels. Settings are switched through the player, and saved preferences must be
 * in place before the launch.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Constant.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "player/Player.h"
#include "render/AllocationCounter.h"
#include "services/AudioSourcePoolingObj.h"
#include "services/ObjectPooler.h"
#include "services/SoundManager.h"
#include "support/TestWorld.h"

namespace {

// A silent clip of a known length: the manager's bookkeeping only depends on names and lengths.
SoundManager::Clip Silence(const std::string& name, float seconds) {
    // The length follows from the sample count: 2 seconds need twice the sample rate in zeros,
    // with any fraction of a sample cut off.
    return std::make_shared<const AudioClip>(
        name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::SAMPLE_RATE), 0.0f));
}

class SoundManagerTest : public ::testing::Test {
protected:
    static constexpr float FRAME = TestWorld::FRAME;

    SoundManagerTest() {
        // Stored before the launch, so the flag is already there when start-up runs.
        world.engine().prefs().SetBool(Constant::GDPR_SHOWED, true);
        world.Launch();
    }

    SoundManager& sound() { return world.sound(); }
    // Frames covering at least this many seconds of real time.
    void Seconds(float seconds) { world.Step(static_cast<int>(seconds / FRAME) + 2); }
    // Counts the sources that are out of the pool under the prefab's name, for all clips together.
    size_t Sources() { return world.pooler().ActiveCount(sound().audioPrefabs->name()); }
    // Returns the first source found outside the pool, or null. With several out, which one comes
    // back depends on the scene's search order, so the tests use it while a single source is out.
    AudioSourcePoolingObj* ActiveSource() {
        std::vector<AudioSourcePoolingObj*> sources;
        world.scene().FindObjectsOfType(sources);
        for (AudioSourcePoolingObj* source : sources) {
            if (!source->inPool()) return source;
        }
        return nullptr;
    }
    AudioSource& Channel(int i) { return *(i == 1 ? sound().music_1 : sound().music_2); }
    // The channel that has this clip, if any.
    AudioSource* Holding(const SoundManager::Clip& clip) {
        // Channel 1 is searched first, so when both channels hold the clip this returns channel 1,
        // whichever started last.
        for (int i : {1, 2}) {
            if (Channel(i).clip() == clip) return &Channel(i);
        }
        return nullptr;
    }

    TestWorld world;
    SoundManager::Clip tick = Silence("tick", 2.0f);
    SoundManager::Clip home = Silence("home", 6.0f);
    SoundManager::Clip other = Silence("other", 6.0f);
};

TEST_F(SoundManagerTest, OneClipStartsOncePerWindowHoweverOftenItIsAsked) {
    sound().PlaySoundFx(tick);
    // Dropped, because the same clip has already started in this window.
    sound().PlaySoundFx(tick);
    EXPECT_EQ(Sources(), 1u);
    EXPECT_EQ(world.Playing("tick"), 1);
    sound().PlaySoundFx(Silence("tock", 2.0f));
    EXPECT_EQ(Sources(), 2u) << "another clip in the same frame is not held back";

    world.NextSoundWindow();
    sound().PlaySoundFx(tick);
    // The clip lasts 2 seconds, so the first start is still playing beside the second. With the
    // other clip that makes three sources.
    EXPECT_EQ(world.Playing("tick"), 2);
    EXPECT_EQ(Sources(), 3u);
}

TEST_F(SoundManagerTest, AtMostOneMoreThanTheLimitOfOneClipPlaysAtOnce) {
    sound().maxSfxPerSound = 3;
    for (int i = 0; i < 8; ++i) {
        sound().PlaySoundFx(tick);
        world.NextSoundWindow();
    }
    // A start is refused only when more than the limit already play: with a limit of 3, the fourth
    // still passes and the fifth does not.
    EXPECT_EQ(world.Playing("tick"), 4);
    EXPECT_EQ(Sources(), 4u);

    Seconds(tick->length());
    EXPECT_EQ(world.Playing("tick"), 0) << "every source went back when its clip ended";
    EXPECT_EQ(Sources(), 0u);
    sound().PlaySoundFx(tick);
    // The count has fallen back with the finished clips; one that stayed up would refuse this
    // start.
    EXPECT_EQ(world.Playing("tick"), 1);
}

// The window remembers a refused clip after its caller has let go of it.
TEST_F(SoundManagerTest, AClipRefusedByTheLimitMayBeDroppedAtOnce) {
    // A limit of 0 still lets one copy play and refuses the next.
    sound().maxSfxPerSound = 0;
    sound().PlaySoundFx(Silence("once", 2.0f));
    world.NextSoundWindow();
    // This temporary clip is refused and released at the end of the statement. The next request is
    // compared with what the window remembers of it, so the window must not depend on the caller
    // keeping the clip alive.
    sound().PlaySoundFx(Silence("once", 2.0f));
    sound().PlaySoundFx(Silence("once", 2.0f));
    sound().PlaySoundFx(tick);
    EXPECT_EQ(world.Playing("once"), 1);
    // A different clip is counted separately and still starts.
    EXPECT_EQ(world.Playing("tick"), 1);
}

TEST_F(SoundManagerTest, SoundOffStartsNothingAndLetsPlayingEffectsFinish) {
    sound().PlaySoundFx(tick);
    AudioSourcePoolingObj* playing = ActiveSource();
    ASSERT_NE(playing, nullptr);
    world.player().ToggleSoundSetting();
    // Moves on to a new window, so that the requests below are refused by the switch and not by
    // the window.
    world.NextSoundWindow();

    sound().PlaySoundFx(tick);
    // Effects can be asked for by clip or by name, and the switch has to stop both ways.
    sound().PlaySoundFx("buttonSfx");
    EXPECT_EQ(Sources(), 1u);
    EXPECT_TRUE(playing->audioSource->isPlaying());
    Seconds(tick->length());
    EXPECT_EQ(Sources(), 0u);
    EXPECT_EQ(world.Playing("tick"), 0);
}

TEST_F(SoundManagerTest, SourcesThatLeaveWithThePoolsDoNotStayCounted) {
    struct Case {
        const char* what;
        void (*leave)(TestWorld& world, AudioSourcePoolingObj& source);
    };
    const Case cases[] = {
        {"pools cleared", [](TestWorld& w, AudioSourcePoolingObj&) { w.pooler().ClearPool(); }},
        {"source destroyed",
         [](TestWorld& w, AudioSourcePoolingObj& s) { w.scene().Destroy(&s.gameObject()); }},
    };
    // The strictest setting: a single copy still counted by mistake would refuse the next start.
    sound().maxSfxPerSound = 0;
    for (const Case& c : cases) {
        sound().PlaySoundFx(tick);
        ASSERT_EQ(world.Playing("tick"), 1) << c.what;
        // Exactly one copy was just seen playing, so there is an active source to pass on.
        c.leave(world, *ActiveSource());
        // Gives a pending destruction its frame and leaves the window in which the clip last
        // started, which would otherwise block the next request.
        world.NextSoundWindow();
        EXPECT_EQ(world.Playing("tick"), 0) << c.what;
        sound().PlaySoundFx(tick);
        EXPECT_EQ(world.Playing("tick"), 1) << c.what << ": the clip is heard again";
        // Lets the clip end, so the next case starts from a count of zero.
        Seconds(tick->length());
    }
}

TEST_F(SoundManagerTest, MusicSwitchedOffDuringAFadeMutesBothAndComesBackWhereItIs) {
    sound().PlayMusic(home, true);
    Seconds(0.5f);
    sound().PlayMusic(other, true);
    // A few frames into the fade, so both channels are in use when the music is switched off.
    world.Step(6);
    world.player().ToggleMusicSetting();
    EXPECT_TRUE(Channel(1).mute() && Channel(2).mute());

    // The fade keeps running while muted; it has to finish for the old track to be stopped and its
    // clip released.
    Seconds(SoundManager::MUSIC_FADE);
    AudioSource* current = Holding(other);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(Holding(home), nullptr) << "the faded track was stopped";
    EXPECT_TRUE(current->isPlaying()) << "muted music keeps running";
    const float before = current->time();
    world.player().ToggleMusicSetting();
    EXPECT_FALSE(Channel(1).mute() || Channel(2).mute());
    EXPECT_TRUE(current->isPlaying());
    // Muting is kept apart from the volume, so the fade could reach the full level unheard and
    // nothing has to be restored.
    EXPECT_FLOAT_EQ(current->volume(), sound().ValueBGMusic);
    EXPECT_GE(current->time(), before) << "resumed, not restarted";
    // The track has run for the 6 frames before the switch as well as the whole fade, so its time
    // lies beyond the fade's length.
    EXPECT_GT(before, SoundManager::MUSIC_FADE);
}

TEST_F(SoundManagerTest, PlayingTheTrackAlreadyPlayingStartsItAfreshOnTheOtherChannel) {
    sound().PlayMusic(home, true);
    Seconds(1.0f);
    AudioSource& old = *Holding(home);
    const float playedFor = old.time();
    sound().PlayMusic(home, true);

    // Picked by address, because both channels now hold the same clip and a search by clip could
    // return either.
    AudioSource& fresh = &old == &Channel(1) ? Channel(2) : Channel(1);
    EXPECT_EQ(fresh.clip(), home);
    EXPECT_TRUE(fresh.isPlaying());
    EXPECT_LT(fresh.time(), playedFor);
    EXPECT_TRUE(old.isPlaying()) << "the old start fades out";
    Seconds(SoundManager::MUSIC_FADE);
    EXPECT_FALSE(old.isPlaying());
    // The clip is released too, so a channel that has faded out no longer counts as holding the
    // track.
    EXPECT_EQ(old.clip(), nullptr);
    EXPECT_FLOAT_EQ(fresh.volume(), sound().ValueBGMusic);
}

TEST_F(SoundManagerTest, EffectsAllocateNothingOnceThePoolHasGrown) {
    const SoundManager::Clip shortClip = Silence("blip", 0.1f);
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            sound().PlaySoundFx(shortClip);
            sound().PlaySoundFx("enemyHitSfx");
            sound().PlayRevicedExpSound();
            world.Step();
        }
    };
    // The first round makes the pooled sources and grows the containers; only the second,
    // identical round is measured.
    play(120);
    const size_t before = AllocationCounter::count();
    play(120);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    // Makes sure that effects were really playing, since a silent round would allocate nothing
    // either.
    EXPECT_GT(world.Playing("blip"), 0);
}

// A profile saved with both switches off is obeyed from the first frame of the next launch.
TEST(SoundStartupTest, SwitchesSavedOffApplyAtTheNextLaunch) {
    std::string profile;
    {
        TestWorld first;
        first.Launch();
        first.player().ToggleMusicSetting();
        first.player().ToggleSoundSetting();
        // The saved text is all that passes to the second world; the first is closed at the end of
        // this block.
        profile = first.engine().prefs().GetString(Constant::PLAYER_DATA(), "");
    }
    TestWorld world;
    world.engine().prefs().SetString(Constant::PLAYER_DATA(), profile);
    const SoundManager::Clip home = Silence("home", 6.0f);
    // Set before the launch, because start-up is what begins the home music.
    world.sound().musicHome = home;
    world.Launch();

    AudioSource& channel = *world.sound().music_1;
    EXPECT_EQ(channel.clip(), home);
    // The music starts even when switched off and is only muted, so switching it on later has a
    // running track to uncover.
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_TRUE(channel.mute() && world.sound().music_2->mute());
    world.sound().PlaySoundFx("buttonSfx");
    EXPECT_EQ(world.Playing("buttonSfx"), 0);
}

}  // namespace
