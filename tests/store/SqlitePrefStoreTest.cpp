/*
 * Tests the SQLite preference store against real database and key files, including damaged rows,
 * exchanged keys, symbolic links and processes killed while writing. The fixture opens stores in a
 * data directory below a temporary one and collects what they report in problems_, so a test can
 * check both the value read and the report made. RawDatabase alters rows over a connection of its
 * own, after which the test reads through the store to see how it reacts. Durability is judged by
 * destroying a store, or killing its process, and opening the same files again.
 */
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "platform/SqlitePrefStore.h"
#include "store/TempDirectory.h"

namespace {

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Returns only the permission bits, so the file type that st_mode also holds does not disturb a
// comparison with 0600. A failed stat is recorded as a test failure but does not end the test.
unsigned FileMode(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// A second connection that reaches into the database as an attacker or a disk fault would.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& path) {
        // Opened without SQLITE_OPEN_CREATE, so a wrong path fails here and does not quietly
        // produce an empty database.
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    ~RawDatabase() { sqlite3_close_v2(database_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    std::string Value(const std::string& key) { return Query("SELECT value FROM prefs WHERE key = ?1", key); }
    // Works by UPDATE, so key must already have a row: an UPDATE that matches nothing also ends in
    // SQLITE_DONE. With asText the same bytes are stored as TEXT and not as a BLOB, which is a
    // kind of damage of its own.
    void SetValue(const std::string& key, const std::string& bytes, bool asText = false) {
        sqlite3_stmt* statement = Prepare("UPDATE prefs SET value = ?2 WHERE key = ?1");
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (asText) {
            sqlite3_bind_text(statement, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        } else {
            // For an empty string data() is still not null, so SQLite stores a blob of length
            // zero; a null pointer would store NULL.
            sqlite3_bind_blob(statement, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        }
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
    }
    void Execute(const char* sql) {
        EXPECT_EQ(sqlite3_exec(database_, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(database_);
    }
    bool HasRow(const std::string& key) {
        return Query("SELECT count(*) FROM prefs WHERE key = ?1", key) == "1";
    }
    // Returns the values set aside for key, oldest id first, and checks on the way that each
    // found_at parses as a UTC time. An empty result means that nothing was set aside.
    std::vector<std::string> Damaged(const std::string& key) {
        std::vector<std::string> blobs;
        sqlite3_stmt* statement = Prepare("SELECT value, found_at FROM damaged WHERE key = ?1 ORDER BY id");
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            blobs.push_back(Column(statement, 0));
            std::optional<DateTime> foundAt = DateTime::Parse(Column(statement, 1));
            EXPECT_TRUE(foundAt && foundAt->Kind() == DateTimeKind::Utc) << Column(statement, 1);
        }
        sqlite3_finalize(statement);
        return blobs;
    }

private:
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(database_, sql, -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(database_);
        return statement;
    }
    // Copies by byte count, so zero bytes inside sealed data survive. SQLite gives a null pointer
    // for NULL and for a blob of length zero, and both become an empty string. The pointer is
    // fetched before the size, the order SQLite advises, because fetching can convert the value.
    static std::string Column(sqlite3_stmt* statement, int column) {
        const char* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                    : "";
    }
    // Gives the first column of the first row, or an empty string when there is no row. The result
    // is copied before sqlite3_finalize, which ends the life of the column's memory.
    std::string Query(const char* sql, const std::string& key) {
        sqlite3_stmt* statement = Prepare(sql);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::string result = sqlite3_step(statement) == SQLITE_ROW ? Column(statement, 0) : "";
        sqlite3_finalize(statement);
        return result;
    }

    sqlite3* database_ = nullptr;
};

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    // The report callback captures the fixture and appends to problems_, so a store made with
    // these options must not outlive the test object.
    StoreOptions Options(const std::string& storeName = "game") {
        return {
            DataPath(), storeName, {}, [this](const std::string& message) { problems_.push_back(message); }};
    }
    // A failed open is recorded but does not stop the test, and null is returned, so a caller that
    // goes on to use the store asserts on it first.
    std::unique_ptr<SqlitePrefStore> Open(const std::string& storeName = "game") {
        std::string error;
        std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(Options(storeName), error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    // Expects the open to fail with a message and returns that message, so that the test can check
    // which path or setting it names.
    std::string FailedOpen(const StoreOptions& options) {
        std::string error;
        EXPECT_FALSE(SqlitePrefStore::Open(options, error));
        EXPECT_FALSE(error.empty());
        return error;
    }
    std::filesystem::path DataPath() const { return temp_.Path() / "data"; }
    std::filesystem::path DatabasePath() const { return DataPath() / "game.db"; }
    std::filesystem::path KeyPath() const { return DataPath() / "morvane.key"; }

    TempDirectory temp_;
    std::vector<std::string> problems_;
};

TEST_F(SqlitePrefStoreTest, ValuesSurviveReopeningAndFilesArePrivate) {
    {
        std::unique_ptr<SqlitePrefStore> store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->DatabasePath(), DatabasePath());
        store->SetString("PLAYER_DATA_com.zeph.morvane.survival", "{\"heroPieces\": 12}");
        store->SetInt("coins", -300);
        store->SetBool("NEW_PLAYER", false);
        store->SetString("gone", "x");
        store->DeleteKey("gone");
    }
    EXPECT_EQ(FileMode(DataPath()), 0700u);
    EXPECT_EQ(FileMode(KeyPath()), 0600u);
    EXPECT_EQ(FileMode(DatabasePath()), 0600u);

    // The first store was destroyed at the end of the block above, so these values come from the
    // files and not from its memory.
    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("PLAYER_DATA_com.zeph.morvane.survival", ""), "{\"heroPieces\": 12}");
    EXPECT_EQ(store->GetInt("coins", 0), -300);
    EXPECT_FALSE(store->GetBool("NEW_PLAYER", true));
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_TRUE(problems_.empty());
}

TEST_F(SqlitePrefStoreTest, ValuesAreSealedAtRest) {
    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_TRUE(store);
    const std::string profile = "{\"characterLevels\": [1, 2, 3]}";
    store->SetString("profile", profile);
    std::string blob = RawDatabase(DatabasePath()).Value("profile");
    // The profile has 30 characters, so the blob must be 31 bytes plus the overhead: the store
    // seals one byte more than the text.
    EXPECT_EQ(blob.size(), profile.size() + 1 + SecretKeyFile::OVERHEAD_BYTES);
    EXPECT_EQ(blob.find("characterLevels"), std::string::npos);
}

TEST_F(SqlitePrefStoreTest, StoresShareTheKeyFileButNotTheirValues) {
    std::unique_ptr<SqlitePrefStore> game = Open("game");
    std::unique_ptr<SqlitePrefStore> ads = Open("ads");
    ASSERT_TRUE(game && ads);
    game->SetString("flag", "game");
    ads->SetString("flag", "ads");
    EXPECT_EQ(game->GetString("flag", ""), "game");
    EXPECT_EQ(ads->GetString("flag", ""), "ads");
    EXPECT_TRUE(std::filesystem::exists(DataPath() / "ads.db"));
    // Two databases but a single .key file: the second open has to take over the key that the
    // first one made.
    auto keyFiles = std::count_if(std::filesystem::directory_iterator(DataPath()), {},
                                  [](const auto& entry) { return entry.path().extension() == ".key"; });
    EXPECT_EQ(keyFiles, 1);
}

TEST_F(SqlitePrefStoreTest, DamagedValueIsReportedOnceKeptAsideAndReadsAsMissing) {
    // One way of spoiling a row: apply receives the sealed blob and returns the bytes to plant in
    // its place, and asText plants them as TEXT.
    struct Damage {
        const char* name;
        std::function<std::string(const std::string&)> apply;
        bool asText = false;
    };
    const Damage damages[] = {
        {"flipped ciphertext byte", [](std::string blob) { return blob[30] ^= 0x20, blob; }},
        {"flipped nonce byte", [](std::string blob) { return blob[0] ^= 0x01, blob; }},
        {"flipped tag byte", [](std::string blob) { return blob.back() ^= 0x80, blob; }},
        {"cut to ten bytes", [](const std::string& blob) { return blob.substr(0, 10); }},
        {"last byte cut", [](const std::string& blob) { return blob.substr(0, blob.size() - 1); }},
        {"emptied", [](const std::string&) { return std::string(); }},
        {"replaced by text", [](const std::string&) { return std::string("{\"heroPieces\": 9999}"); }, true},
    };
    const std::string key = "PLAYER_DATA_com.zeph.morvane.survival";
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Each round starts from an empty directory and an empty report list, so rows and reports
        // of an earlier kind of damage cannot be counted in this one.
        std::filesystem::remove_all(DataPath());
        problems_.clear();
        std::unique_ptr<SqlitePrefStore> store = Open();
        ASSERT_TRUE(store);
        store->SetString(key, "{\"heroPieces\": 12}");
        store->SetString("other", "intact");

        RawDatabase raw(DatabasePath());
        std::string damaged = damage.apply(raw.Value(key));
        // The row changes while the store is open, so the checks below pass only if the store
        // looks at the database again and does not answer from values it remembers.
        raw.SetValue(key, damaged, damage.asText);

        // This first access meets the damage, reports it and moves the row away. GetString then
        // finds no row and returns the default, which is why two accesses leave one report.
        EXPECT_FALSE(store->HasKey(key));
        EXPECT_EQ(store->GetString(key, "default"), "default");
        ASSERT_EQ(problems_.size(), 1u);
        EXPECT_NE(problems_[0].find(DatabasePath().string()), std::string::npos) << problems_[0];
        EXPECT_NE(problems_[0].find(key), std::string::npos) << problems_[0];
        EXPECT_FALSE(raw.HasRow(key));
        // What is kept are the planted bytes exactly as found, even for the emptied value, which
        // gives one entry of length zero.
        EXPECT_EQ(raw.Damaged(key), std::vector<std::string>{damaged});

        // Writing the key afresh leaves the evidence where it is.
        EXPECT_TRUE(store->SetString(key, "{\"heroPieces\": 0}"));
        EXPECT_EQ(store->GetString(key, ""), "{\"heroPieces\": 0}");
        EXPECT_EQ(store->GetString("other", ""), "intact");
        EXPECT_EQ(raw.Damaged(key), std::vector<std::string>{damaged});
        EXPECT_EQ(problems_.size(), 1u);
    }
}

TEST_F(SqlitePrefStoreTest, BlobMovedUnderAnotherKeyDoesNotOpen) {
    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_TRUE(store);
    store->SetString("heroPieces", "99999");
    store->SetString("coins", "5");
    RawDatabase raw(DatabasePath());
    // The copied blob is intact, but it was sealed under the name "heroPieces", and that name
    // takes part in opening it. It must fail under "coins" while the row it came from still opens.
    raw.SetValue("coins", raw.Value("heroPieces"));

    EXPECT_EQ(store->GetString("coins", "none"), "none");
    EXPECT_EQ(store->GetString("heroPieces", ""), "99999");
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("\"coins\""), std::string::npos) << problems_[0];
}

TEST_F(SqlitePrefStoreTest, DefaultReportGoesToStandardError) {
    std::string error;
    StoreOptions options = Options();
    options.onProblem = nullptr;
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(options, error);
    ASSERT_TRUE(store) << error;
    store->SetInt("coins", 5);
    RawDatabase(DatabasePath()).SetValue("coins", "garbage");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(store->GetInt("coins", -1), -1);
    EXPECT_EQ(store->GetInt("coins", -1), -1);
    std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find(DatabasePath().string()), std::string::npos) << output;
    EXPECT_NE(output.find("\"coins\""), std::string::npos) << output;
    // The find returns the first newline. If that is also the last character, the two reads above
    // produced exactly one line.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "reported once: " << output;
}

TEST_F(SqlitePrefStoreTest, MissingKeyFileNextToSealedDataIsNeverReplaced) {
    // The unnamed store is destroyed at the end of this statement, so the database is closed
    // before its key file is moved away.
    Open()->SetString("profile", "precious");
    std::filesystem::path saved = temp_.Path() / "saved.key";
    std::filesystem::rename(KeyPath(), saved);
    std::string database = FileBytes(DatabasePath());

    std::string error = FailedOpen(Options());
    EXPECT_NE(error.find(KeyPath().string()), std::string::npos) << error;
    // A new key could not open the values sealed with the old one, so the open must fail without
    // creating a key and without changing the database. Putting the old file back then makes
    // everything readable again.
    EXPECT_FALSE(std::filesystem::exists(KeyPath()));
    EXPECT_EQ(FileBytes(DatabasePath()), database);

    std::filesystem::rename(saved, KeyPath());
    EXPECT_EQ(Open()->GetString("profile", ""), "precious");
}

// A new database is made in one transaction: an open that fails half-way leaves no half-made store,
// and one that succeeds leaves a write-ahead database that a later open takes as this store's own.
TEST_F(SqlitePrefStoreTest, ANewDatabaseIsMadeWholeOrNotAtAll) {
    StoreOptions unusableKey = Options();
    // The key's folder does not exist, so the key file cannot be created and the open has to fail.
    unusableKey.keyFile = temp_.Path() / "no-such-folder" / "morvane.key";
    FailedOpen(unusableKey);
    // Uses a read-only connection for each call, so that looking at the file neither creates it
    // nor changes it. The result is -1 when the query yields no row, which no expected count can
    // match.
    auto count = [this](const char* sql) {
        sqlite3* database = nullptr;
        EXPECT_EQ(sqlite3_open_v2(DatabasePath().c_str(), &database, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(database, sql, -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(database);
        int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close_v2(database);
        return value;
    };
    // The read-only open shows that the database file exists, and the count of 0 that no table was
    // left in it. The next open must be able to complete such a file.
    EXPECT_EQ(count("SELECT count(*) FROM sqlite_master"), 0);

    ASSERT_TRUE(Open());
    EXPECT_EQ(count("SELECT count(*) FROM meta WHERE name IN ('store', 'key_check')"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'wal'"), 1);
    StoreOptions again = Options();
    again.dataExpected = true;
    std::string error;
    auto reopened = SqlitePrefStore::Open(again, error);
    ASSERT_TRUE(reopened) << error;
    EXPECT_EQ(reopened->LossNotice(), "");
    EXPECT_TRUE(problems_.empty());
}

TEST_F(SqlitePrefStoreTest, KeyFileFromElsewhereIsRefused) {
    Open()->SetString("profile", "precious");
    std::string original = FileBytes(KeyPath());
    SecretKeyFile stranger(temp_.Path() / "stranger.key");
    std::string error;
    ASSERT_TRUE(stranger.Create(error)) << error;
    // The stranger's key is well formed and of the right size, so a size check cannot tell it
    // apart. The open itself must notice that it does not belong to this database, before any
    // value is read and set aside as damaged; hence the empty problems_ below.
    WriteFile(KeyPath(), FileBytes(stranger.Path()));

    error = FailedOpen(Options());
    EXPECT_NE(error.find(KeyPath().string()), std::string::npos) << error;
    EXPECT_TRUE(problems_.empty());

    WriteFile(KeyPath(), original);
    EXPECT_EQ(Open()->GetString("profile", ""), "precious");
}

TEST_F(SqlitePrefStoreTest, KeyFileOfWrongSizeIsRefused) {
    std::filesystem::create_directories(DataPath());
    for (std::size_t size : {std::size_t{0}, std::size_t{16}, std::size_t{31}, std::size_t{33}}) {
        WriteFile(KeyPath(), std::string(size, 'k'));
        std::string error = FailedOpen(Options());
        EXPECT_NE(error.find(KeyPath().string()), std::string::npos) << error;
        // A key file that is refused must also be left as it was, not replaced by a new one.
        EXPECT_EQ(FileBytes(KeyPath()), std::string(size, 'k'));
    }
}

TEST_F(SqlitePrefStoreTest, KeyFilePathIsASetting) {
    StoreOptions options = Options();
    options.keyFile = temp_.Path() / "elsewhere.key";
    std::string error;
    ASSERT_TRUE(SqlitePrefStore::Open(options, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(options.keyFile));
    EXPECT_FALSE(std::filesystem::exists(KeyPath()));
}

TEST_F(SqlitePrefStoreTest, FileThatIsNotADatabaseIsKeptAsideUntouched) {
    // The first content has no SQLite header at all. The second has a proper one followed by
    // filler, 16 + 4080 = 4096 bytes, so it gets past a check of the header alone. The explicit
    // length 16 keeps the zero byte that ends the header text.
    const std::string contents[] = {
        std::string(5000, 'x'),
        std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'),
    };
    for (const std::string& content : contents) {
        std::filesystem::remove_all(DataPath());
        std::filesystem::create_directories(DataPath());
        WriteFile(DatabasePath(), content);
        std::unique_ptr<SqlitePrefStore> store = Open();
        ASSERT_TRUE(store);
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(DataPath())) {
            // Only the start of the new name is fixed, so the test searches for it. The store
            // itself opens with a new database, and the loss notice tells where the old file went.
            if (entry.path().filename().string().starts_with("game.db.damaged-")) aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(FileBytes(aside[0]), content);
        EXPECT_NE(store->LossNotice().find(aside[0].string()), std::string::npos) << store->LossNotice();
    }
}

TEST_F(SqlitePrefStoreTest, EveryFileIsPrivateEvenUnderAPermissiveUmask) {
    const mode_t previousMask = umask(0);
    {
        std::unique_ptr<SqlitePrefStore> store = Open();
        ASSERT_TRUE(store);
        store->SetString("PLAYER_DATA", "{}");
        store->Flush();
        // SQLite normally deletes the -wal and -shm files when the last connection closes, so they
        // are checked while the store is still open and after a write has brought them into being.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::path file = DatabasePath();
            file += suffix;
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
            EXPECT_EQ(FileMode(file), 0600u) << file;
        }
    }
    umask(previousMask);
    EXPECT_EQ(FileMode(DataPath()), 0700u);
    EXPECT_EQ(FileMode(KeyPath()), 0600u);
}

TEST_F(SqlitePrefStoreTest, StoreLeftReadableByOthersIsMadePrivate) {
    ASSERT_TRUE(Open());
    // Loosens both files by hand; merely opening the store again must bring them back to 0600.
    ASSERT_EQ(chmod(DatabasePath().c_str(), 0644), 0);
    ASSERT_EQ(chmod(KeyPath().c_str(), 0644), 0);
    ASSERT_TRUE(Open());
    EXPECT_EQ(FileMode(DatabasePath()), 0600u);
    EXPECT_EQ(FileMode(KeyPath()), 0600u);
}

TEST_F(SqlitePrefStoreTest, SymbolicLinksInTheDataDirectoryAreNeverFollowed) {
    const std::filesystem::path outside = temp_.Path() / "outside";
    const struct {
        const char* name;
        std::filesystem::path link;
        bool targetExists;
    } cases[] = {
        {"dangling database", DatabasePath(), false},
        {"database elsewhere", DatabasePath(), true},
        {"key elsewhere", KeyPath(), true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(DataPath());
        // Removing the data directory deletes a link in it but not the link's target, so the
        // target is removed separately before the next case.
        std::filesystem::remove_all(outside);
        std::filesystem::create_directories(DataPath());
        if (c.targetExists) WriteFile(outside, "not yours");
        std::filesystem::create_symlink(outside, c.link);
        std::string error = FailedOpen(Options());
        // The message must name the link inside the data directory, since that is what the user
        // has to remove.
        EXPECT_NE(error.find(c.link.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find("symbolic link"), std::string::npos) << c.name << ": " << error;
        // The exists call looks at the target. For the dangling link it shows that no file was
        // created through it, and for the others that the target was not deleted.
        EXPECT_EQ(std::filesystem::exists(outside), c.targetExists) << c.name;
        if (c.targetExists) {
            EXPECT_EQ(FileBytes(outside), "not yours") << c.name;
        }
    }
}

TEST_F(SqlitePrefStoreTest, StoreNameMustBeAPlainFileName) {
    for (const char* name : {"", "..", "../game", "a/b"}) {
        std::string error = FailedOpen(Options(name));
        EXPECT_NE(error.find("name"), std::string::npos) << error;
    }
    // From the data directory, "../game" would lead to exactly this file, one level up.
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "game.db"));
}

std::string KillTestKey(int index) {
    return "key" + std::to_string(index);
}

// Computes the value from the index alone, so the parent can work out what the child wrote without
// being told. Index 27 gives 927 times 'b' followed by "27"; length, letter and ending vary, so a
// mixed-up value shows.
std::string KillTestValue(int index) {
    return std::string(900 + index % 300, static_cast<char>('a' + index % 26)) + std::to_string(index);
}

TEST_F(SqlitePrefStoreTest, EveryCommittedValueSurvivesAKilledWriter) {
    constexpr int KILL_AFTER = 300;
    // Far above KILL_AFTER, so that the writer is still busy when the signal comes. Should it
    // reach the limit, it exits with 2 and the check for SIGKILL fails.
    constexpr int WRITE_LIMIT = 200'000;
    // Creates the store and closes it again before the fork, because an SQLite connection must not
    // be carried into a child process.
    ASSERT_TRUE(Open());
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        close(acks[0]);
        std::string error;
        std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(Options(), error);
        for (int i = 0; store && i < WRITE_LIMIT; ++i) {
            if (!store->SetString(KillTestKey(i), KillTestValue(i))) _exit(3);
            // The index is sent only after SetString has returned true, so each number the parent
            // reads stands for a write the store has confirmed. The child leaves by _exit, which
            // skips the test framework's cleanup in the copied process.
            if (write(acks[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
        }
        _exit(2);
    }
    // The parent must close its copy of the write end; otherwise read would never see the end of
    // the pipe and the loop would hang after the child's death.
    close(acks[1]);
    int lastCommitted = -1;
    int index = 0;
    // Goes on reading after the kill until the pipe is empty, since the child may have confirmed
    // more writes by then. lastCommitted can therefore be above 300, and all those values are
    // checked too.
    while (read(acks[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
        lastCommitted = index;
        if (index == KILL_AFTER) kill(writer, SIGKILL);
    }
    close(acks[0]);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer stopped by itself: " << status;
    ASSERT_GE(lastCommitted, KILL_AFTER);

    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_TRUE(store);
    for (int i = 0; i <= lastCommitted; ++i) {
        ASSERT_EQ(store->GetString(KillTestKey(i), "lost"), KillTestValue(i)) << i;
    }
    EXPECT_TRUE(problems_.empty());
}

// A store that keeps the profile's totals and the saved run, as the game does around a run's end.
void WriteBeforeRunEnd(PrefStore& store) {
    EXPECT_TRUE(store.SetInt("kills", 803));
    EXPECT_TRUE(store.SetString("run", "day 3"));
}

// Expects exactly the state left by WriteBeforeRunEnd, so the two must be changed together. The
// absent "banked" key shows that nothing of a later batch got through.
void ExpectBeforeRunEnd(PrefStore& store) {
    EXPECT_EQ(store.GetInt("kills", 0), 803);
    EXPECT_EQ(store.GetString("run", ""), "day 3");
    EXPECT_FALSE(store.HasKey("banked"));
}

TEST_F(SqlitePrefStoreTest, BatchOfAKilledProcessLeavesEveryKeyAsItWas) {
    ASSERT_TRUE(Open());
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        std::string error;
        std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(Options(), error);
        if (!store) _exit(2);
        WriteBeforeRunEnd(*store);
        store->BeginBatch();
        store->SetInt("kills", 1534);
        store->DeleteKey("run");
        store->SetBool("banked", true);
        // SIGKILL lets no destructor run, so the process neither commits the batch nor rolls it
        // back. The next open has to find the state from before BeginBatch.
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer stopped by itself: " << status;

    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_TRUE(store);
    ExpectBeforeRunEnd(*store);
    EXPECT_TRUE(problems_.empty());
}

// SQLite may roll a transaction back on its own after some failures; writes after the failure must
// then not be committed one by one.
TEST_F(SqlitePrefStoreTest, FailedWriteRollsBackItsWholeBatchAndIsReported) {
    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_TRUE(store);
    WriteBeforeRunEnd(*store);
    // The trigger stays in the database after this connection closes. RAISE(ABORT) undoes only the
    // failing statement and leaves the transaction open, so rolling back the earlier "kills" write
    // is up to the store.
    RawDatabase(DatabasePath())
        .Execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'refused' BEGIN SELECT "
            "RAISE(ABORT, 'disk says no'); END");
    store->BeginBatch();
    // Inside a batch, true means only that the write was accepted so far: this 1534 is gone after
    // the rollback, and 803 is read again.
    EXPECT_TRUE(store->SetInt("kills", 1534));
    EXPECT_FALSE(store->SetString("refused", "x"));
    // DeleteKey returns nothing, so its refusal after the failure can be seen only in the reports
    // and in "run" still being there.
    store->DeleteKey("run");
    EXPECT_FALSE(store->SetBool("banked", true));
    EXPECT_FALSE(store->CommitBatch());

    ExpectBeforeRunEnd(*store);
    EXPECT_FALSE(store->HasKey("refused"));
    auto mentions = [this](const std::string& fragment) {
        return std::any_of(problems_.begin(), problems_.end(), [&](const std::string& problem) {
            return problem.find(fragment) != std::string::npos;
        });
    };
    EXPECT_TRUE(mentions("cannot store key \"refused\"")) << testing::PrintToString(problems_);
    EXPECT_TRUE(mentions("key \"run\" was not written")) << testing::PrintToString(problems_);
    EXPECT_TRUE(mentions("a batch of writes was not stored")) << testing::PrintToString(problems_);
    EXPECT_TRUE(store->SetInt("kills", 900)) << "the next write stands on its own again";
    // Closes the old store first; a plain assignment would open the new one while the old one was
    // still open.
    store.reset();
    store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("kills", 0), 900);
    EXPECT_EQ(store->GetString("run", ""), "day 3");
}

}  // namespace
