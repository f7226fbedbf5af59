/*
 * Runs one set of tests against the in-memory and the SQLite preference store, so that either can
 * stand in for the other. A StoreKind supplies the function that builds the store, and the fixture
 * calls it before each test with a directory of its own. The tests then use only the PrefStore
 * interface: typed reads with a default, writes, deletion and nested batches.
 */
#include <climits>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/MemoryPrefStore.h"
#include "platform/SqlitePrefStore.h"
#include "store/TempDirectory.h"

namespace {

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PrefStore>(const std::filesystem::path& directory)> make;
};

std::unique_ptr<PrefStore> MakeSqliteStore(const std::filesystem::path& directory) {
    std::string error;
    std::unique_ptr<PrefStore> store = SqlitePrefStore::Open({directory, "game", {}, {}}, error);
    // A failed open is reported here with its reason; the null store is then returned, and the
    // ASSERT in SetUp stops the test before it is used.
    EXPECT_TRUE(store) << error;
    return store;
}

// Both stores answer the same way; only the SQLite one keeps values across runs.
class PrefStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store_ = GetParam().make(temp_.Path());
        ASSERT_TRUE(store_);
    }

    // Declared before store_ so that it is destroyed after it: the store lets go of its files
    // before the directory object ends.
    TempDirectory temp_;
    std::unique_ptr<PrefStore> store_;
};

TEST_P(PrefStoreTest, MissingKeyGivesTheDefault) {
    EXPECT_FALSE(store_->HasKey("NEW_PLAYER"));
    EXPECT_EQ(store_->GetString("NEW_PLAYER", "fallback"), "fallback");
    EXPECT_EQ(store_->GetInt("NEW_PLAYER", -7), -7);
    EXPECT_TRUE(store_->GetBool("NEW_PLAYER", true));
}

TEST_P(PrefStoreTest, ValuesRoundTrip) {
    // The length is given because the text holds a null; without it the string would end after
    // "a". The byte 0xff also makes it invalid as UTF-8, so values must be kept as plain bytes.
    const std::string binary("a\0b\xff\n", 5);
    EXPECT_TRUE(store_->SetString("text", "{\"days\": 12}"));
    EXPECT_TRUE(store_->SetString("empty", ""));
    EXPECT_TRUE(store_->SetString("binary", binary));
    // The empty string is a key like others.
    EXPECT_TRUE(store_->SetString("", "empty key"));
    EXPECT_TRUE(store_->SetInt("min", INT_MIN));
    EXPECT_TRUE(store_->SetInt("max", INT_MAX));
    EXPECT_TRUE(store_->SetInt("zero", 0));
    EXPECT_TRUE(store_->SetBool("yes", true));
    EXPECT_TRUE(store_->SetBool("no", false));

    EXPECT_EQ(store_->GetString("text", ""), "{\"days\": 12}");
    // A stored empty string, like the stored zero below, is a value and must not be taken for a
    // missing key.
    EXPECT_EQ(store_->GetString("empty", "x"), "");
    EXPECT_TRUE(store_->HasKey("empty"));
    EXPECT_EQ(store_->GetString("binary", ""), binary);
    EXPECT_EQ(store_->GetString("", ""), "empty key");
    EXPECT_EQ(store_->GetInt("min", 0), INT_MIN);
    EXPECT_EQ(store_->GetInt("max", 0), INT_MAX);
    EXPECT_EQ(store_->GetInt("zero", 5), 0);
    EXPECT_TRUE(store_->GetBool("yes", false));
    EXPECT_FALSE(store_->GetBool("no", true));
}

// The last write decides the type, and reading as another type gives the caller's default without
// converting. The defaults are chosen to show this: a stored 1 would convert to true, but GetBool
// gives false, and the text "1" gives 9 as an integer.
TEST_P(PrefStoreTest, KeyHoldsOneTypeAtATime) {
    store_->SetInt("CONSENT_SETUP", 1);
    EXPECT_TRUE(store_->HasKey("CONSENT_SETUP"));
    EXPECT_EQ(store_->GetString("CONSENT_SETUP", "d"), "d");
    EXPECT_FALSE(store_->GetBool("CONSENT_SETUP", false));
    store_->SetBool("CONSENT_SETUP", true);
    EXPECT_EQ(store_->GetInt("CONSENT_SETUP", 9), 9);
    EXPECT_TRUE(store_->GetBool("CONSENT_SETUP", false));
    store_->SetString("CONSENT_SETUP", "1");
    EXPECT_EQ(store_->GetInt("CONSENT_SETUP", 9), 9);
    EXPECT_EQ(store_->GetString("CONSENT_SETUP", ""), "1");
}

TEST_P(PrefStoreTest, DeleteKeyRemovesOnlyThatKey) {
    store_->SetString("a", "1");
    store_->SetString("b", "2");
    store_->DeleteKey("a");
    // Deleting a key that was never set does nothing.
    store_->DeleteKey("never-set");
    EXPECT_FALSE(store_->HasKey("a"));
    EXPECT_EQ(store_->GetString("a", "gone"), "gone");
    EXPECT_EQ(store_->GetString("b", ""), "2");
    // A deleted key can be set again, and its value is still readable after Flush.
    store_->SetString("a", "back");
    store_->Flush();
    EXPECT_EQ(store_->GetString("a", ""), "back");
}

// A run's end banks its kills and removes the saved run: both or neither, and the second only counts
// once the outermost level of the batch ends.
TEST_P(PrefStoreTest, BatchIsReadInsideAndStoredByItsOutermostCommit) {
    ASSERT_TRUE(store_->SetInt("kills", 803));
    ASSERT_TRUE(store_->SetString("run", "day 3"));
    store_->BeginBatch();
    EXPECT_TRUE(store_->SetInt("kills", 1534));
    store_->DeleteKey("run");
    store_->BeginBatch();
    EXPECT_TRUE(store_->SetBool("banked", true));
    // Ends only the inner level. It reports success, but the batch stays open until the second
    // CommitBatch.
    EXPECT_TRUE(store_->CommitBatch());
    // Called before and after the outer commit with the same expectations: reads inside a batch
    // already see its writes and deletions, and committing changes none of them.
    auto expectBanked = [this] {
        EXPECT_EQ(store_->GetInt("kills", 0), 1534);
        EXPECT_FALSE(store_->HasKey("run"));
        EXPECT_EQ(store_->GetString("run", "none"), "none");
        EXPECT_TRUE(store_->GetBool("banked", false));
    };
    expectBanked();
    EXPECT_TRUE(store_->CommitBatch());
    expectBanked();
    EXPECT_TRUE(store_->SetInt("kills", 1600)) << "single writes work again after a batch";
    EXPECT_EQ(store_->GetInt("kills", 0), 1600);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreTest,
                         ::testing::Values(StoreKind{"Memory",
                                                     [](const std::filesystem::path&) {
                                                         // Needs no directory, as this store keeps nothing on
                                                         // disk.
                                                         return std::make_unique<MemoryPrefStore>();
                                                     }},
                                           StoreKind{"Sqlite", MakeSqliteStore}),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

}  // namespace
