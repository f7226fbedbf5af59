/*
 * Damages, removes or starves the storage under the SQLite preference store and checks that no
 * loss passes silently. When Open finds a database it cannot use, it keeps the old file under
 * another name, starts an empty one, and reports the loss through a callback and a notice that
 * returns at later openings until acknowledged. When the disk is full, refused writes wait in
 * memory, are read back from there and can be retried, whereas a refused batch is dropped as a
 * whole. Files are altered as raw bytes or through a separate connection, so the stores are closed
 * first.
 */
#include <sqlite3.h>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/SqlitePrefStore.h"
#include "store/FullDisk.h"
#include "store/TempDirectory.h"

namespace {

// The LIKE 'PLAYER_DATA%' queries rely on how this key begins, and the flipped bit falls in its
// fourth character.
constexpr const char* PROFILE_KEY = "PLAYER_DATA_com.zeph.morvane.survival";
constexpr const char* PROFILE = "{\"coins\": 4200, \"characterLevels\": [3, 5, 1]}";

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Lists the main database files kept aside. Companion -wal and -shm files are left out, or one
// loss could count several times. Directory iteration has no fixed order, hence the sort.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("game.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Runs one query on a database file through a connection of its own; the first column of each row.
std::vector<std::string> Rows(const std::filesystem::path& path, const char* sql) {
    sqlite3* database = nullptr;
    std::vector<std::string> rows;
    // Without the CREATE flag a missing file makes the open fail instead of quietly producing an
    // empty database.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(database, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    // A statement without results, such as the DELETE further down, is carried out by the first
    // step and yields no rows.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // SQL NULL comes back as a null pointer, from which a std::string must not be built.
        rows.emplace_back(text ? text : "");
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(database);
    return rows;
}

class DatabaseLossTest : public ::testing::Test {
protected:
    // dataExpected separates a loss from a new installation when there is no database. The
    // callback captures the fixture, so a store must not outlive it. A failed open still returns,
    // with a null pointer, so callers check it before use.
    std::unique_ptr<SqlitePrefStore> Open(const std::string& storeName, bool dataExpected) {
        StoreOptions options{DataPath(), storeName, {},
                             [this](const std::string& message) { problems_.push_back(message); }, dataExpected};
        std::string error;
        std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(options, error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    // A profile in game.db and an advert store beside it, as a played installation has them.
    void MakeProfile() {
        // Both stores close when this function returns, which leaves whole files on disk for the
        // tests to alter.
        std::unique_ptr<SqlitePrefStore> game = Open("game", false);
        std::unique_ptr<SqlitePrefStore> ads = Open("ads", false);
        ASSERT_TRUE(game && ads);
        game->SetString(PROFILE_KEY, PROFILE);
        for (int i = 0; i < 40; ++i) game->SetInt("key_" + std::to_string(i), i);
        ads->SetBool("ads_removed", true);
        EXPECT_TRUE(game->LossNotice().empty());
        EXPECT_TRUE(ads->LossNotice().empty()) << ads->LossNotice();
        // Drops earlier reports, so a test counts just those that follow the loss.
        problems_.clear();
    }
    std::filesystem::path DataPath() const { return temp_.Path() / "data"; }
    std::filesystem::path GamePath() const { return DataPath() / "game.db"; }

    TempDirectory temp_;
    std::vector<std::string> problems_;
};

// One way to lose game.db. The told text is a fragment the notice must contain; keptAside is false
// where no file is left to keep.
struct Loss {
    const char* name;
    std::function<void(const std::filesystem::path& directory)> cause;
    const char* told;
    bool keptAside;
};

TEST_F(DatabaseLossTest, LostDatabaseIsKeptAsideToldAndToldAgainUntilAcknowledged) {
    const Loss losses[] = {
        {"deleted", [](const auto& dir) { std::filesystem::remove(dir / "game.db"); }, "is missing", false},
        {"truncated to 0 bytes", [](const auto& dir) { std::filesystem::resize_file(dir / "game.db", 0); },
         "is empty", true},
        {"truncated to 1 byte", [](const auto& dir) { std::filesystem::resize_file(dir / "game.db", 1); },
         "is not a whole SQLite database", true},
        {"overwritten", [](const auto& dir) { WriteFile(dir / "game.db", std::string(5000, 'x')); },
         "is not a whole SQLite database", true},
        {"ads.db copied over it",
         [](const auto& dir) {
             // The copy is a sound SQLite file, so its structure gives nothing away; the store
             // name recorded inside it does.
             std::filesystem::copy_file(dir / "ads.db", dir / "game.db",
                                        std::filesystem::copy_options::overwrite_existing);
         },
         "belongs to the store \"ads\"", true},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.name);
        // Each case starts with an empty folder, or files kept aside by the case before would be
        // counted too.
        std::filesystem::remove_all(DataPath());
        MakeProfile();
        loss.cause(DataPath());
        // Read between the damage and the reopening, because Open moves the file away. For the
        // deleted case this is empty and not compared.
        std::string damaged = FileBytes(GamePath());
        {
            std::unique_ptr<SqlitePrefStore> store = Open("game", true);
            ASSERT_TRUE(store);
            EXPECT_NE(store->LossNotice().find(loss.told), std::string::npos) << store->LossNotice();
            ASSERT_EQ(problems_.size(), 1u);
            EXPECT_EQ(problems_[0], store->LossNotice());
            std::vector<std::filesystem::path> aside = KeptAside(DataPath());
            ASSERT_EQ(aside.size(), loss.keptAside ? 1u : 0u);
            if (loss.keptAside) {
                EXPECT_NE(store->LossNotice().find(aside[0].string()), std::string::npos) << store->LossNotice();
                EXPECT_EQ(FileBytes(aside[0]), damaged);
            }
            EXPECT_FALSE(store->HasKey(PROFILE_KEY));
            // Saving new values does not acknowledge the loss. The store closes at the end of this
            // block, and the next one must tell the loss again.
            store->SetString(PROFILE_KEY, "{}");
        }
        std::unique_ptr<SqlitePrefStore> again = Open("game", true);
        ASSERT_TRUE(again);
        EXPECT_NE(again->LossNotice().find(loss.told), std::string::npos) << "an unacknowledged loss is told again";
        EXPECT_EQ(again->GetString(PROFILE_KEY, ""), "{}");
        again->AcknowledgeLoss();
        // Closed first, so the opening below can learn of the acknowledgement from disk alone.
        again.reset();
        EXPECT_TRUE(Open("game", true)->LossNotice().empty());
    }
}

TEST_F(DatabaseLossTest, FlippedBitInTheKeyIndexIsFoundAndTheOldRowKept) {
    MakeProfile();
    // SQLite creates this index itself to keep the keys unique. It holds a second copy of each
    // key, and its root page says where to look for it.
    std::string rootPage = Rows(GamePath(), "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'")[0];
    ASSERT_TRUE(std::filesystem::exists(GamePath()));
    // Editing the bytes of game.db is meaningful only if no newer pages are waiting in the
    // write-ahead log.
    EXPECT_FALSE(std::filesystem::exists(DataPath() / "game.db-wal")) << "closing folds the journal in";
    std::string bytes = FileBytes(GamePath());
    const std::size_t pageSize = 4096;
    // Pages are numbered from 1, so page n starts at (n - 1) * 4096. Searching within this page
    // finds the index's copy of the key, not the table's.
    std::size_t pageStart = (std::stoul(rootPage) - 1) * pageSize;
    std::size_t inPage = bytes.substr(pageStart, pageSize).find(PROFILE_KEY);
    ASSERT_NE(inPage, std::string::npos);
    // Offset 3 is the Y of PLAYER_DATA: 0x59 ^ 0x04 = 0x5D, a closing bracket. The table row keeps
    // its right key, so the damage shows only when index and table are compared.
    bytes[pageStart + inPage + 3] ^= 0x04;
    WriteFile(GamePath(), bytes);

    std::unique_ptr<SqlitePrefStore> store = Open("game", true);
    ASSERT_TRUE(store);
    EXPECT_NE(store->LossNotice().find("is damaged"), std::string::npos) << store->LossNotice();
    std::vector<std::filesystem::path> aside = KeptAside(DataPath());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileBytes(aside[0]), bytes);
    // NOT INDEXED makes SQLite read the table itself and not the damaged index.
    std::vector<std::string> oldRows = Rows(aside[0], "SELECT key FROM prefs NOT INDEXED WHERE key LIKE 'PLAYER_DATA%'");
    EXPECT_EQ(oldRows.size(), 1u) << "the old profile row is in the file kept aside";
    store->SetString(PROFILE_KEY, "{}");
    store.reset();
    // With the damaged index still in use, a lookup could miss the old row and the write could add
    // a second one.
    EXPECT_EQ(Rows(GamePath(), "SELECT count(*) FROM prefs NOT INDEXED WHERE key LIKE 'PLAYER_DATA%'")[0], "1");
}

TEST_F(DatabaseLossTest, EarlierKeptAsideFileIsNeverReplaced) {
    MakeProfile();
    std::filesystem::resize_file(GamePath(), 1);
    // The returned store is a temporary and closes at the end of the statement, so the fresh
    // game.db it made can be truncated next.
    Open("game", true);
    std::filesystem::resize_file(GamePath(), 0);
    Open("game", true);
    std::vector<std::filesystem::path> aside = KeptAside(DataPath());
    ASSERT_EQ(aside.size(), 2u);
    // The files were cut to 1 and 0 bytes, so a sum of 1 shows that both were kept as they were.
    EXPECT_EQ(std::filesystem::file_size(aside[0]) + std::filesystem::file_size(aside[1]), 1u);
}

TEST_F(DatabaseLossTest, NewInstallationAndOlderDatabasesStartWithoutAWord) {
    {
        std::unique_ptr<SqlitePrefStore> game = Open("game", false);
        std::unique_ptr<SqlitePrefStore> ads = Open("ads", false);
        ASSERT_TRUE(game && ads);
        EXPECT_TRUE(game->LossNotice().empty());
        EXPECT_TRUE(ads->LossNotice().empty());
        game->SetString(PROFILE_KEY, PROFILE);
    }
    EXPECT_EQ(Rows(GamePath(), "SELECT value FROM meta WHERE name = 'store'"),
              std::vector<std::string>{"game"});
    // A database written before the marker existed keeps its values and takes the marker.
    Rows(GamePath(), "DELETE FROM meta WHERE name = 'store'");
    // Data is expected and the store marker is gone, yet the profile is there, so this has to pass
    // as an older database and not as a loss.
    std::unique_ptr<SqlitePrefStore> store = Open("game", true);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->LossNotice().empty()) << store->LossNotice();
    EXPECT_EQ(store->GetString(PROFILE_KEY, ""), PROFILE);
    EXPECT_TRUE(KeptAside(DataPath()).empty());
    EXPECT_TRUE(problems_.empty());
}

TEST_F(DatabaseLossTest, WritesRefusedByAFullDiskAreKeptReadBackAndStoredLater) {
    FullDisk disk;
    std::unique_ptr<SqlitePrefStore> store = Open("game", false);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetInt("coins", 100));
    ASSERT_TRUE(store->SetString("gone", "x"));
    problems_.clear();

    disk.Fill();
    // False means not on disk, but the value is kept in memory. The later 300 replaces this 250,
    // and reads give 300 while the file still holds 100.
    EXPECT_FALSE(store->SetInt("coins", 250));
    EXPECT_FALSE(store->SetString(PROFILE_KEY, PROFILE));
    store->DeleteKey("gone");
    EXPECT_FALSE(store->SetInt("coins", 300));
    ASSERT_EQ(problems_.size(), 1u) << "one report per failure, not per retry";
    EXPECT_NE(problems_[0].find("coins"), std::string::npos) << problems_[0];
    EXPECT_TRUE(store->HasUnsavedValues());
    EXPECT_EQ(store->GetInt("coins", 0), 300);
    EXPECT_EQ(store->GetString(PROFILE_KEY, ""), PROFILE);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_FALSE(store->RetryUnsavedValues());
    // The two rows are coins and gone: the deletion of gone exists in memory alone until the retry
    // succeeds.
    EXPECT_EQ(Rows(GamePath(), "SELECT count(*) FROM prefs")[0], "2") << "what was stored stays stored";

    disk.Free();
    EXPECT_TRUE(store->RetryUnsavedValues());
    EXPECT_FALSE(store->HasUnsavedValues());
    // Closed and reopened, so the values below have to come from the file.
    store.reset();
    store = Open("game", false);
    EXPECT_EQ(store->GetInt("coins", 0), 300);
    EXPECT_EQ(store->GetString(PROFILE_KEY, ""), PROFILE);
    EXPECT_FALSE(store->HasKey("gone"));
}

// A batch is all or nothing even on a failing disk: it never commits over values still only in memory.
TEST_F(DatabaseLossTest, ABatchOnAFullDiskStoresNothingAndTheWaitingValuesStayKept) {
    FullDisk disk;
    std::unique_ptr<SqlitePrefStore> store = Open("game", false);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetInt("kills", 10));
    disk.Fill();
    // Leaves three values of kills to tell apart: 10 on disk, 20 waiting in memory and 30 in the
    // batch that follows.
    EXPECT_FALSE(store->SetInt("kills", 20));

    store->BeginBatch();
    EXPECT_FALSE(store->SetInt("kills", 30));
    store->DeleteKey("savedRun");
    EXPECT_FALSE(store->CommitBatch());
    EXPECT_EQ(store->GetInt("kills", 0), 20) << "the value waiting in memory, not the refused batch";
    EXPECT_TRUE(store->HasUnsavedValues());

    disk.Free();
    ASSERT_TRUE(store->SetString("savedRun", "day 3"));
    // The disk has room again, and the batch's 30 takes the place of the waiting 20. No unsaved
    // value is left that a later retry could write over it.
    store->BeginBatch();
    EXPECT_TRUE(store->SetInt("kills", 30));
    store->DeleteKey("savedRun");
    EXPECT_TRUE(store->CommitBatch());
    EXPECT_FALSE(store->HasUnsavedValues());
    store.reset();
    store = Open("game", false);
    EXPECT_EQ(store->GetInt("kills", 0), 30);
    EXPECT_FALSE(store->HasKey("savedRun"));
}

}  // namespace
