/*
 * Checks the typed accessors of ZPPlayerPrefs by writing through them and looking at the raw
 * advertising store, and the other way round.
 */
#include <string>

#include "profile/ProfileFixture.h"
#include "profile/ZPPlayerPrefs.h"

namespace {

using ZPPlayerPrefsTest = ProfileFixture;

TEST_F(ZPPlayerPrefsTest, FloatsReadCommaDecimalsAndWriteWithADot) {
    EXPECT_EQ(ZPPlayerPrefs::GetFloat("revenue"), 0.0f);
    // The text is planted directly in the store, because SetFloat would write a dot.
    engine().adsPrefs().SetString("revenue", "1,5");
    EXPECT_EQ(ZPPlayerPrefs::GetFloat("revenue"), 1.5f);

    ZPPlayerPrefs::SetFloat("revenue", 2.25f);
    EXPECT_EQ(engine().adsPrefs().GetString("revenue", ""), "2.25");
    EXPECT_EQ(ZPPlayerPrefs::GetFloat("revenue"), 2.25f);
}

TEST_F(ZPPlayerPrefsTest, ValuesLiveInTheAdvertisingStoreAndSurviveAReopen) {
    ZPPlayerPrefs::SetBool("consent", true);
    ZPPlayerPrefs::SetInt("shows", 7);
    ZPPlayerPrefs::SetString("segment", "whale");
    // Opening the stores again shows that the values were persisted.
    OpenStores();

    EXPECT_TRUE(ZPPlayerPrefs::GetBool("consent", false));
    EXPECT_EQ(engine().adsPrefs().GetInt("consent", -1), 1) << "booleans are stored as 0 or 1";
    EXPECT_EQ(ZPPlayerPrefs::GetInt("shows", 0), 7);
    EXPECT_EQ(ZPPlayerPrefs::GetString("segment", ""), "whale");
    // The game store must not receive these keys.
    EXPECT_FALSE(prefs().HasKey("consent"));
    EXPECT_TRUE(ZPPlayerPrefs::GetBool("missing", true));
}

}  // namespace
