/*
 * Keeps preferences as sealed values in a SQLite database. Open inspects the file, sets up the
 * tables, loads or makes the key, checks it and marks the store before it prepares the statements
 * used afterwards. Reads look first at values still waiting in memory, then in the database, and
 * move a value that does not open to a table of its own. A write that fails outside a batch waits
 * in unsaved_ for a later retry; one that fails inside a batch undoes the whole batch. plaintext_
 * and sealed_ are shared buffers, so a view into them lasts only until the next call that fills
 * them.
 */
#include "platform/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <initializer_list>
#include <span>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/DataDirectory.h"
#include "platform/DateTime.h"
#include "platform/PrivateFile.h"

namespace {

// How long SQLite keeps trying for a lock held by another connection before a statement fails as
// busy.
constexpr int BUSY_TIMEOUT_MS = 2000;
// The queries in Diagnose and MarkStore spell out this name and the two other meta names below, so
// a change must be made in both places.
constexpr std::string_view KEY_CHECK_NAME = "key_check";
// Associated data of the key check; no preference key can collide with it, they live in another table.
constexpr std::string_view KEY_CHECK_BINDING = "morvane key check";
// Names the store a database belongs to, so that one store's file copied over another's is told apart.
constexpr std::string_view STORE_MARKER_NAME = "store";
// What was kept aside at an open, until the person acknowledges it.
constexpr std::string_view LOSS_NOTICE_NAME = "loss_notice";
// The header is 15 characters and a zero byte. The explicit length keeps that last byte, which a
// view made from the bare literal would drop.
constexpr std::string_view DATABASE_HEADER{"SQLite format 3\0", 16};

// A damaged value is moved, blob untouched, from `prefs` to `damaged` the first time a read finds it. The
// key then reads as missing and the game may write it afresh without touching the evidence, which stays
// for inspection; reads and writes never delete or overwrite a row of `damaged`.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS damaged(id INTEGER PRIMARY KEY, key TEXT NOT NULL, value BLOB, found_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);
)sql";

// Borrows a prepared statement for one run and resets it at the end, which ends its read or write
// and readies it for the next use. A reset keeps the old bindings, so each use must bind every
// parameter of its statement. Declare it after the Statement it borrows, so that the reset comes
// before the finalising.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() { sqlite3_reset(statement_); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so text and blobs must stay
    // alive and unchanged until the use ends.
    void BindText(int index, std::string_view text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    void BindBlob(int index, std::span<const unsigned char> blob) {
        sqlite3_bind_blob(statement_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
    }
    int Step() { return sqlite3_step(statement_); }
    // The bytes belong to SQLite and last only until the next step or the reset, so they must be
    // used while this object lives.
    std::span<const unsigned char> ColumnBlob(int column) {
        const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(statement_, column));
        return {data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
    }

private:
    // Not owned; finalising is left to the Statement that holds it.
    sqlite3_stmt* statement_;
};

// SQLite creates files readable by everyone; the store's file is made private instead (new or old), and
// its -wal, -shm and -journal files copy that mode when SQLite creates them.
bool MakePrivateFile(const std::filesystem::path& path, std::string& error) {
    // Opening the file is enough to create it with the right mode, so the descriptor is closed at
    // once and SQLite opens the file itself.
    int fd = PrivateFile::Open(path, O_CREAT | O_RDWR, "the preference store", error);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// The name becomes a file in the data directory, and a slash would lead out of it.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// SQLite takes a file shorter than its first page for an empty database and writes over it.
bool HasDatabaseHeader(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char header[DATABASE_HEADER.size()] = {};
    in.read(header, sizeof header);
    // The count is tested too, because a file of fewer than 16 bytes fills only part of the
    // buffer.
    return in.gcount() == sizeof header && std::string_view(header, sizeof header) == DATABASE_HEADER;
}

// The stamp counts whole seconds, so two calls within a second give the same text; KeepAside adds
// a number when that name is taken.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    return fmt::format("{:%Y%m%dT%H%M%SZ}", parts);
}

}  // namespace

void SqlitePrefStore::DatabaseCloser::operator()(sqlite3* database) const {
    // The v2 form may be called while statements are still unfinalised; the connection then goes
    // away with the last of them.
    sqlite3_close_v2(database);
}

void SqlitePrefStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// Only records paths and options. Whatever can fail happens in Open, which can return an error.
SqlitePrefStore::SqlitePrefStore(const StoreOptions& options, std::filesystem::path databasePath)
    : databasePath_(std::move(databasePath)),
      storeName_(options.storeName),
      onProblem_(options.onProblem),
      key_(options.keyFile.empty() ? options.dataDirectory / SecretKeyFile::DEFAULT_FILE_NAME
                                   : options.keyFile) {}

SqlitePrefStore::~SqlitePrefStore() = default;

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const StoreOptions& options, std::string& error) {
    if (!IsPlainFileName(options.storeName)) {
        error = fmt::format("the preference store name \"{}\" is not a plain file name", options.storeName);
        return nullptr;
    }
    if (!DataDirectory::Ensure(options.dataDirectory, error)) return nullptr;
    std::unique_ptr<SqlitePrefStore> store(
        new SqlitePrefStore(options, options.dataDirectory / (options.storeName + ".db")));
    // The order matters. OpenKey must run before CheckKey and MarkStore write their rows, because
    // any row in meta makes a missing key file an error. MarkStore follows CheckKey, so a database
    // that the key does not open is never marked. On a failure the store is destroyed, and closing
    // the connection rolls back an unfinished creation.
    if (!store->Inspect(options.dataExpected, error) || !store->SetUpDatabase(error) ||
        !store->OpenKey(error) || !store->CheckKey(error) || !store->MarkStore(error) ||
        !store->FinishCreation(error) || !store->PrepareStatements(error)) {
        return nullptr;
    }
    return store;
}

bool SqlitePrefStore::FinishCreation(std::string& error) {
    // An existing store has nothing to finish: SetUpDatabase opened no transaction and has already
    // set synchronous=NORMAL.
    if (!creating_) return true;
    creating_ = false;
    sqlite3* handle = database_.get();
    // The commit comes first because SQLite does not let the synchronous setting change inside a
    // transaction.
    if (sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(handle, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    error = fmt::format("cannot create the preference store {}: {}", databasePath_.string(), LastError());
    return false;
}

bool SqlitePrefStore::OpenDatabase(std::string& error) {
    // Must come before SQLite opens the file, which would otherwise create it with its own, wider
    // mode.
    if (!MakePrivateFile(databasePath_, error)) return false;
    sqlite3* handle = nullptr;
    // SQLITE_OPEN_NOFOLLOW makes SQLite refuse a path that is a symbolic link.
    int result = sqlite3_open_v2(databasePath_.c_str(), &handle,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // Owned before the result is tested, since SQLite usually gives a handle even on failure, and
    // it must be closed. It is null only when there was no memory for one.
    database_.reset(handle);
    if (result != SQLITE_OK) {
        error = fmt::format("cannot open the preference store {}: {}", databasePath_.string(),
                            handle ? sqlite3_errmsg(handle) : sqlite3_errstr(result));
        return false;
    }
    sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
    return true;
}

// Decides, before anything is written to it, whether the file on disk is this store's database.
bool SqlitePrefStore::Inspect(bool dataExpected, std::string& error) {
    std::error_code failure;
    std::uintmax_t size = std::filesystem::file_size(databasePath_, failure);
    // Only a missing file may count as a first start. With any other failure, such as a denied
    // permission, data may be there, so the open stops.
    bool missing = failure == std::errc::no_such_file_or_directory;
    if (failure && !missing) {
        error = fmt::format("cannot read the preference store {}: {}", databasePath_.string(), failure.message());
        return false;
    }
    std::string problem;
    if (!missing && size > 0) {
        if (!OpenDatabase(error)) return false;
        problem = Diagnose(dataExpected);
        // A sound database stays open for the steps that follow, and nothing is created.
        if (problem.empty()) return true;
        // Folding the journal into the file on closing would change what is kept aside.
        sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The connection must be closed before KeepAside gives the files another name.
        database_.reset();
    } else if (dataExpected) {
        // A missing or empty file is normal at a first start and a loss only where data was
        // expected.
        problem = missing ? "is missing" : "is empty";
    }
    if (!problem.empty() && !KeepAside(problem, error)) return false;
    // Only a first start takes the quick unsynced path in SetUpDatabase. A store that replaces a
    // lost one is made with normal syncing, like an existing one.
    creating_ = problem.empty();
    return OpenDatabase(error);
}

// Empty when the file is this store's sound database, else what is wrong with it. The quick check does
// not compare an index with its table, and a lookup through a damaged key index finds nothing: the value
// would read as missing and the next write would add a second row for its key.
std::string SqlitePrefStore::Diagnose(bool dataExpected) {
    // Must precede the queries: SQLite would take a file cut to a few bytes for an empty database,
    // and the integrity check would then find nothing wrong.
    if (!HasDatabaseHeader(databasePath_)) return "is not a whole SQLite database (cut short or overwritten)";
    std::string text;
    // The check gives the single row "ok" or a list of problems, of which the first is reported.
    // When the query itself fails, text holds the error instead.
    if (!QueryText("PRAGMA integrity_check", text)) return fmt::format("cannot be read ({})", text);
    if (text != "ok") return fmt::format("is damaged ({})", text);
    // Asks for the table first, because selecting from a missing meta would fail and be taken for
    // an unreadable file.
    if (!QueryText("SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'meta')", text))
        return fmt::format("cannot be read ({})", text);
    std::string marker;
    if (text == "1" && !QueryText("SELECT value FROM meta WHERE name = 'store'", marker))
        return fmt::format("cannot be read ({})", marker);
    // A marker settles the matter alone: a match is sound whatever dataExpected says, and another
    // name is a problem.
    if (!marker.empty()) {
        return marker == storeName_ ? "" : fmt::format("belongs to the store \"{}\", not \"{}\"", marker, storeName_);
    }
    // A database from before the marker is this store's own once its key check is there.
    if (text == "1" && !QueryText("SELECT EXISTS(SELECT 1 FROM meta WHERE name = 'key_check')", text))
        return fmt::format("cannot be read ({})", text);
    // Without marker and key check, a database passes only if no data was expected. One without a
    // meta table leaves text at "0" and comes here too.
    return text == "1" || !dataExpected ? "" : "holds no data of this store";
}

// The first column of the first row as text, empty when there is none; false, and the error in text, when
// the statement fails.
bool SqlitePrefStore::QueryText(const char* sql, std::string& text) {
    sqlite3_stmt* handle = nullptr;
    int result = sqlite3_prepare_v2(database_.get(), sql, -1, &handle, nullptr);
    // Finalises the statement on every way out; the result is copied into text before that.
    Statement statement(handle);
    if (result == SQLITE_OK) result = sqlite3_step(handle);
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        text = LastError();
        return false;
    }
    // A NULL in the column gives a null pointer, which reads as empty text, just like no row at
    // all.
    const unsigned char* column = result == SQLITE_ROW ? sqlite3_column_text(handle, 0) : nullptr;
    text = column ? reinterpret_cast<const char*>(column) : "";
    return true;
}

// The file and its journal are linked under one new name before any is unlinked: link() refuses a name that
// exists, so an earlier kept-aside file is never replaced, and a failure leaves everything where it was.
bool SqlitePrefStore::KeepAside(const std::string& problem, std::string& error) {
    // With no file there is nothing to move, and only the notice is made. MarkStore writes it into
    // the new database later.
    if (!std::filesystem::exists(databasePath_)) {
        lossNotice_ = fmt::format(
            "{} {} although the key file {} shows that data was kept here; an empty store was started in its "
            "place",
            databasePath_.string(), problem, key_.Path().string());
        Report(lossNotice_);
        return true;
    }
    const std::string base = fmt::format("{}.damaged-{}", databasePath_.string(), UtcStamp());
    std::string aside = base;
    // The first try has no number; if that name is taken, "-2" follows, then "-3" and so on. Any
    // error other than a taken name ends the attempt.
    for (int copy = 2; link(databasePath_.c_str(), aside.c_str()) != 0; ++copy) {
        if (errno != EEXIST) {
            error = fmt::format("the preference store {} {}, but it cannot be kept aside as {}: {}; it was left as it is",
                                databasePath_.string(), problem, aside, std::strerror(errno));
            return false;
        }
        aside = fmt::format("{}-{}", base, copy);
    }
    std::vector<std::string> moved{databasePath_.string()};
    // The -wal file may hold commits that are not yet in the main file. It keeps its suffix after
    // the new name, since SQLite finds a journal by the database's name.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = databasePath_.string() + suffix;
        if (!std::filesystem::exists(from)) continue;
        if (link(from.c_str(), (aside + suffix).c_str()) != 0) {
            error = fmt::format("the preference store {} {}, but its journal {} cannot be kept aside: {}; it was left as it is",
                                databasePath_.string(), problem, from, std::strerror(errno));
            return false;
        }
        moved.push_back(from);
    }
    // Reached only when every file has its second name, so removing the old names loses no data
    // and frees the path for a new database.
    for (const std::string& path : moved) unlink(path.c_str());
    lossNotice_ = fmt::format("{} {}; it was kept aside, untouched, as {} and an empty store was started in its place",
                              databasePath_.string(), problem, aside);
    Report(lossNotice_);
    return true;
}

// A new installation's database is made in one transaction that is not synced: until the first
// checkpoint, which syncs the file, nothing in it is less durable than a commit to the journal under
// synchronous=NORMAL. A power cut before then leaves a file that the next open keeps aside.
bool SqlitePrefStore::SetUpDatabase(std::string& error) {
    sqlite3* handle = database_.get();
    // Set before the transaction begins, because SQLite does not change this setting inside one.
    // The same holds for the switch to the write-ahead journal below.
    if (creating_ && sqlite3_exec(handle, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error =
            fmt::format("cannot prepare the preference store {}: {}", databasePath_.string(), LastError());
        return false;
    }
    if (!UseWriteAheadJournal(error)) return false;
    // For a new store the transaction stays open after this method: the tables, the key check and
    // the marker all join it, and FinishCreation commits them together. For an existing store each
    // statement commits by itself.
    const char* start = creating_ ? "BEGIN IMMEDIATE" : "PRAGMA synchronous=NORMAL";
    if (sqlite3_exec(handle, start, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(handle, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error =
            fmt::format("cannot prepare the preference store {}: {}", databasePath_.string(), LastError());
        return false;
    }
    return true;
}

bool SqlitePrefStore::UseWriteAheadJournal(std::string& error) {
    Statement journalMode;
    if (!Prepare("PRAGMA journal_mode=WAL", journalMode, error)) return false;
    StatementUse use(journalMode.get());
    if (use.Step() == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(journalMode.get(), 0))) == "wal") {
        return true;
    }
    error = fmt::format("the preference store {} cannot use a write-ahead journal: {}",
                        databasePath_.string(), LastError());
    return false;
}

bool SqlitePrefStore::OpenKey(std::string& error) {
    // An existing key file is loaded or the open fails; it is never replaced by a new one here.
    if (key_.Exists()) return key_.Load(error);
    std::optional<bool> holdsData = HoldsSealedData(error);
    // No answer means that the query failed and error is already set, which must not pass for an
    // empty store.
    if (!holdsData) return false;
    if (*holdsData) {
        error = fmt::format(
            "the key file {} is missing, but the preference store {} holds values sealed with it; restore "
            "the "
            "key file (a new key would leave every stored value unreadable)",
            key_.Path().string(), databasePath_.string());
        return false;
    }
    return key_.Create(error);
}

// A key file swapped for another one would otherwise make every value read as damaged, one by one.
bool SqlitePrefStore::CheckKey(std::string& error) {
    Statement select;
    if (!Prepare("SELECT value FROM meta WHERE name = ?1", select, error)) return false;
    StatementUse selectUse(select.get());
    selectUse.BindText(1, KEY_CHECK_NAME);
    int result = selectUse.Step();
    if (result == SQLITE_ROW) {
        // Only success counts here: the sealed text is empty, and plaintext_ merely serves as a
        // buffer.
        if (key_.Open(selectUse.ColumnBlob(0), KEY_CHECK_BINDING, plaintext_)) return true;
        error = fmt::format(
            "the key file {} does not open the preference store {} (it was replaced or belongs "
            "to other data); restore the matching key file",
            key_.Path().string(), databasePath_.string());
        return false;
    }
    // No row yet means a new database or one without a key check, so the current key seals an
    // empty text for later opens to test.
    if (result == SQLITE_DONE) {
        Statement insert;
        if (!Prepare("INSERT INTO meta(name, value) VALUES(?1, ?2)", insert, error)) return false;
        key_.Seal({}, KEY_CHECK_BINDING, sealed_);
        StatementUse insertUse(insert.get());
        insertUse.BindText(1, KEY_CHECK_NAME);
        // Binds sealed_ without a copy, so nothing may seal another value before the step below.
        insertUse.BindBlob(2, sealed_);
        if (insertUse.Step() == SQLITE_DONE) return true;
    }
    error = fmt::format("cannot read the preference store {}: {}", databasePath_.string(), LastError());
    return false;
}

// An older database without a marker takes this store's; a loss found by this open is kept until it is
// acknowledged, and one found earlier is given again.
bool SqlitePrefStore::MarkStore(std::string& error) {
    // OR IGNORE leaves a marker that is already there.
    bool stored = ExecuteWithTexts("INSERT OR IGNORE INTO meta(name, value) VALUES(?1, ?2)",
                                   {STORE_MARKER_NAME, storeName_});
    if (stored && !lossNotice_.empty()) {
        // A new loss replaces an older notice that was not acknowledged.
        stored = ExecuteWithTexts("INSERT OR REPLACE INTO meta(name, value) VALUES(?1, ?2)",
                                  {LOSS_NOTICE_NAME, lossNotice_});
    } else if (stored) {
        // With no such row lossNotice_ stays empty. If the query fails it receives the error text,
        // but then Open fails and the store is discarded.
        stored = QueryText("SELECT value FROM meta WHERE name = 'loss_notice'", lossNotice_);
        if (stored && !lossNotice_.empty()) Report(fmt::format("{} (not acknowledged yet)", lossNotice_));
    }
    if (stored) return true;
    error = fmt::format("cannot prepare the preference store {}: {}", databasePath_.string(), LastError());
    return false;
}

void SqlitePrefStore::AcknowledgeLoss() {
    if (lossNotice_.empty()) return;
    // Cleared even if the row cannot be deleted, so that this run is done with the notice; the
    // next open reads the row and reports it again.
    lossNotice_.clear();
    if (!ExecuteWithTexts("DELETE FROM meta WHERE name = ?1", {LOSS_NOTICE_NAME})) {
        Report(fmt::format("preference store {}: cannot record that the loss was acknowledged, it will be told "
                           "again: {}",
                           databasePath_.string(), LastError()));
    }
}

bool SqlitePrefStore::ExecuteWithTexts(const char* sql, std::initializer_list<std::string_view> texts) {
    sqlite3_stmt* handle = nullptr;
    int result = sqlite3_prepare_v2(database_.get(), sql, -1, &handle, nullptr);
    Statement statement(handle);
    if (result != SQLITE_OK) return false;
    StatementUse use(handle);
    int index = 1;
    // The texts fill ?1, ?2 and so on in list order.
    for (std::string_view text : texts) use.BindText(index++, text);
    return use.Step() == SQLITE_DONE;
}

// Runs after the tables exist, since SQLite checks table names when it compiles a statement. BEGIN
// IMMEDIATE takes the write lock at the start, so another writer is met there and not halfway
// through a group of writes.
bool SqlitePrefStore::PrepareStatements(std::string& error) {
    return Prepare("SELECT value FROM prefs WHERE key = ?1", select_, error) &&
           Prepare(
               "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
               "excluded.value",
               upsert_, error) &&
           Prepare("DELETE FROM prefs WHERE key = ?1", remove_, error) &&
           Prepare(
               "INSERT INTO damaged(key, value, found_at) SELECT key, value, ?2 FROM prefs WHERE key = ?1",
               copyToDamaged_, error) &&
           Prepare("BEGIN IMMEDIATE", begin_, error) && Prepare("COMMIT", commit_, error) &&
           Prepare("ROLLBACK", rollback_, error);
}

bool SqlitePrefStore::Prepare(const char* sql, Statement& statement, std::string& error) {
    sqlite3_stmt* handle = nullptr;
    int result = sqlite3_prepare_v3(database_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
    // Takes the handle over even on failure, when it is null, and finalises whatever the statement
    // held before.
    statement.reset(handle);
    if (result == SQLITE_OK) return true;
    if (result == SQLITE_NOTADB) {
        error = fmt::format(
            "{} is not a SQLite database ({}); it was left as it is: move it away to start an "
            "empty store",
            databasePath_.string(), LastError());
    } else {
        error = fmt::format("cannot use the preference store {}: {}", databasePath_.string(), LastError());
    }
    return false;
}

// True, false, or nothing when the database cannot be read. Rows in meta count as well: a store
// without any preferences still has its key check, which a new key could not open.
std::optional<bool> SqlitePrefStore::HoldsSealedData(std::string& error) {
    Statement query;
    if (!Prepare("SELECT EXISTS(SELECT 1 FROM prefs) OR EXISTS(SELECT 1 FROM damaged) OR EXISTS(SELECT 1 "
                 "FROM meta)",
                 query, error)) {
        return std::nullopt;
    }
    StatementUse use(query.get());
    if (use.Step() != SQLITE_ROW) {
        error = fmt::format("cannot read the preference store {}: {}", databasePath_.string(), LastError());
        return std::nullopt;
    }
    return sqlite3_column_int(query.get(), 0) != 0;
}

// Opens the value instead of only looking for its row, so a damaged one counts as missing and is
// moved aside by this call.
bool SqlitePrefStore::HasKey(const std::string& key) {
    return ReadPlaintext(key);
}

std::string SqlitePrefStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::optional<std::string_view> payload = ReadPayload(key, ValueType::String);
    // The payload is a view into plaintext_, so it is copied before it leaves the store.
    return payload ? std::string(*payload) : defaultValue;
}

bool SqlitePrefStore::SetString(const std::string& key, const std::string& value) {
    return Write(key, ValueType::String, value);
}

int SqlitePrefStore::GetInt(const std::string& key, int defaultValue) {
    std::optional<std::string_view> payload = ReadPayload(key, ValueType::Int);
    int value = 0;
    if (!payload) return defaultValue;
    auto [end, failure] = std::from_chars(payload->data(), payload->data() + payload->size(), value);
    // The whole payload must be a number in the range of int: "12x" stops early and an overflow
    // sets failure, and both give the default.
    return failure == std::errc() && end == payload->data() + payload->size() ? value : defaultValue;
}

bool SqlitePrefStore::SetInt(const std::string& key, int value) {
    // Room enough for any 32-bit int; the longest, -2147483648, takes 11 characters.
    char text[16];
    auto written = std::to_chars(text, text + sizeof text, value);
    return Write(key, ValueType::Int, std::string_view(text, written.ptr));
}

bool SqlitePrefStore::GetBool(const std::string& key, bool defaultValue) {
    std::optional<std::string_view> payload = ReadPayload(key, ValueType::Bool);
    // Payloads other than "0" and "1" give the default rather than count as true.
    if (!payload || (*payload != "0" && *payload != "1")) return defaultValue;
    return *payload == "1";
}

bool SqlitePrefStore::SetBool(const std::string& key, bool value) {
    return Write(key, ValueType::Bool, value ? "1" : "0");
}

void SqlitePrefStore::DeleteKey(const std::string& key) {
    if (RefusedByBatch(key)) return;
    if (batchDepth_ > 0) {
        StoreInBatch(key, std::nullopt);
        return;
    }
    // While older values wait, a deletion must join them instead of going straight to the
    // database; otherwise a later retry would bring the deleted key back.
    if (unsaved_.empty()) {
        if (Store(key, std::nullopt)) return;
        Report(fmt::format("preference store {}: cannot delete key \"{}\": {}; the deletion is kept in memory "
                           "and written again until the disk takes it",
                           databasePath_.string(), key, LastError()));
    }
    // An entry without a sealed value stands for a deletion.
    KeepUnsaved(key, std::nullopt);
    RetryUnsavedValues();
}

void SqlitePrefStore::Flush() {
    // A passive checkpoint folds in what it can without waiting for readers or writers. Committed
    // values are already in the journal, so one that stops partway loses nothing.
    if (sqlite3_wal_checkpoint_v2(database_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
        SQLITE_OK) {
        Report(fmt::format("preference store {}: cannot fold the journal into the database: {}",
                           databasePath_.string(), LastError()));
    }
}

void SqlitePrefStore::BeginBatch() {
    // Only the outermost batch opens a transaction; inner ones just count, and must be matched by
    // as many calls of CommitBatch.
    if (batchDepth_ > 0) {
        ++batchDepth_;
        return;
    }
    // A batch only starts on a store with nothing waiting: otherwise its commit would write over values
    // that are still only in memory, or read older ones back.
    batchFailed_ = !RetryUnsavedValues();
    // Raised after the retry, which refuses to run inside a batch. A batch that cannot start is
    // counted too, so that its CommitBatch still pairs up and returns false.
    ++batchDepth_;
    if (batchFailed_) {
        Report(fmt::format("preference store {}: a batch of writes was refused: earlier values are not stored yet",
                           databasePath_.string()));
        batchFailed_ = true;
        return;
    }
    if (!ExecuteStep(begin_.get())) {
        Report(fmt::format("preference store {}: cannot begin a batch of writes: {}", databasePath_.string(),
                           LastError()));
        batchFailed_ = true;
    }
}

bool SqlitePrefStore::CommitBatch() {
    if (batchDepth_ == 0) return true;
    // An inner commit stores nothing yet and only tells whether the batch is still good. A later
    // failure can still undo its writes.
    if (--batchDepth_ > 0) return !batchFailed_;
    if (!batchFailed_) {
        if (ExecuteStep(commit_.get())) return true;
        Report(fmt::format("preference store {}: a batch of writes was not stored: {}",
                           databasePath_.string(), LastError()));
    } else {
        Report(fmt::format("preference store {}: a batch of writes was not stored: one of them failed",
                           databasePath_.string()));
    }
    // Some errors make SQLite roll back by itself, and a refused batch never began. Autocommit is
    // off only while a transaction is open, so ROLLBACK runs only then.
    if (!sqlite3_get_autocommit(database_.get())) ExecuteStep(rollback_.get());
    batchFailed_ = false;
    return false;
}

bool SqlitePrefStore::RefusedByBatch(const std::string& key) {
    // Once a batch has failed, a write could only be rolled back with it. If the batch never began
    // there is no transaction at all, and the write would be stored alone, outside the group it
    // belongs to.
    if (batchDepth_ == 0 || !batchFailed_) return false;
    Report(fmt::format("preference store {}: key \"{}\" was not written: its batch has already failed",
                       databasePath_.string(), key));
    return true;
}

void SqlitePrefStore::FailBatch() {
    // Does nothing outside a batch, so shared code such as Write may call it either way.
    if (batchDepth_ > 0) batchFailed_ = true;
}

// The stored plaintext is one type letter followed by the value's text.
bool SqlitePrefStore::Write(const std::string& key, ValueType type, std::string_view payload) {
    if (RefusedByBatch(key)) return false;
    // The damaged value still lies under this key, and the write below would replace it, so it has
    // to be moved first. The write is refused as long as that fails.
    if (!stuckDamaged_.empty() && stuckDamaged_.contains(key)) {
        std::string failure;
        if (!SetAside(key, failure)) {
            Report(
                fmt::format("preference store {}: key \"{}\" was not written: its damaged value could not be "
                            "moved aside yet ({})",
                            databasePath_.string(), key, failure));
            FailBatch();
            return false;
        }
        stuckDamaged_.erase(key);
    }
    // SetInt with 42 gives the letter for Int followed by "42"; ReadPayload compares the letter
    // and cuts it off.
    plaintext_.assign(1, static_cast<char>(type));
    plaintext_.append(payload);
    // The key's name is sealed in as associated data, so a blob copied to another key's row does
    // not open there.
    key_.Seal(plaintext_, key, sealed_);
    if (batchDepth_ > 0) return StoreInBatch(key, sealed_);
    if (unsaved_.empty()) {
        StatementUse use(upsert_.get());
        use.BindText(1, key);
        use.BindBlob(2, sealed_);
        if (use.Step() == SQLITE_DONE) return true;
        Report(fmt::format("preference store {}: cannot store key \"{}\": {}; the value is kept in memory and "
                           "written again until the disk takes it",
                           databasePath_.string(), key, LastError()));
        // Nothing is retried at once after a fresh failure; the next write, deletion or batch does
        // that.
        KeepUnsaved(key, sealed_);
        return false;
    }
    // Older values are waiting, so this one joins them and all are tried together. True means that
    // the whole group is stored.
    KeepUnsaved(key, sealed_);
    return RetryUnsavedValues();
}

// Writes that follow a failed one join it in memory, so the database only ever moves from one state the
// game wrote to a later one.
void SqlitePrefStore::KeepUnsaved(const std::string& key, std::optional<std::vector<unsigned char>> sealed) {
    // Each key has at most one entry, and a later value or deletion replaces the earlier one. The
    // order among entries therefore does not matter.
    auto found = std::find_if(unsaved_.begin(), unsaved_.end(),
                              [&key](const UnsavedValue& value) { return value.key == key; });
    if (found != unsaved_.end()) {
        found->sealed = std::move(sealed);
    } else {
        unsaved_.push_back({key, std::move(sealed)});
    }
}

// The pointer leads into unsaved_ and lasts only until that list changes.
const SqlitePrefStore::UnsavedValue* SqlitePrefStore::FindUnsaved(std::string_view key) const {
    auto found = std::find_if(unsaved_.begin(), unsaved_.end(),
                              [key](const UnsavedValue& value) { return value.key == key; });
    return found != unsaved_.end() ? &*found : nullptr;
}

bool SqlitePrefStore::RetryUnsavedValues() {
    if (unsaved_.empty()) return true;
    // SQLite has no nested transactions, and the retry needs one of its own.
    if (batchDepth_ > 0) return false;
    if (!ExecuteStep(begin_.get())) return false;
    // Stops at the first value that fails. The rollback then removes those already written, while
    // unsaved_ stays complete for the next try.
    bool stored = std::all_of(unsaved_.begin(), unsaved_.end(),
                              [this](const UnsavedValue& value) { return Store(value.key, value.sealed); });
    if (!stored || !ExecuteStep(commit_.get())) {
        ExecuteStep(rollback_.get());
        return false;
    }
    Report(fmt::format("preference store {}: the {} values kept in memory after a failed write are stored now",
                       databasePath_.string(), unsaved_.size()));
    // Emptied only after the commit, so until then every value is still held in memory.
    unsaved_.clear();
    return true;
}

bool SqlitePrefStore::Store(const std::string& key, const std::optional<std::vector<unsigned char>>& sealed) {
    // No sealed value means a deletion. Deleting a key that has no row also ends with SQLITE_DONE
    // and counts as success.
    StatementUse use(sealed ? upsert_.get() : remove_.get());
    use.BindText(1, key);
    if (sealed) use.BindBlob(2, *sealed);
    return use.Step() == SQLITE_DONE;
}

// Inside a batch a failure is not kept for later: the whole batch rolls back and its caller is told.
bool SqlitePrefStore::StoreInBatch(const std::string& key, const std::optional<std::vector<unsigned char>>& sealed) {
    if (Store(key, sealed)) return true;
    Report(fmt::format("preference store {}: cannot {} key \"{}\": {}", databasePath_.string(),
                       sealed ? "store" : "delete", key, LastError()));
    FailBatch();
    return false;
}

bool SqlitePrefStore::ReadPlaintext(const std::string& key) {
    if (!unsaved_.empty()) {
        // A waiting entry hides the row in the database: a value is opened from memory, and a
        // waiting deletion reads as missing even though the old row may still be there.
        if (const UnsavedValue* value = FindUnsaved(key)) return value->sealed && key_.Open(*value->sealed, key, plaintext_);
    }
    bool damaged = false;
    {
        // The block ends the select before OnDamaged moves the row, so no read is still open on it
        // when that transaction starts.
        StatementUse use(select_.get());
        use.BindText(1, key);
        int result = use.Step();
        if (result == SQLITE_ROW) {
            if (key_.Open(use.ColumnBlob(0), key, plaintext_)) return true;
            damaged = true;
        } else if (result != SQLITE_DONE) {
            // A failed read is reported and counts as missing, but not as damaged, so nothing is
            // moved.
            Report(fmt::format("preference store {}: cannot read key \"{}\": {}", databasePath_.string(), key,
                               LastError()));
        }
    }
    if (damaged) OnDamaged(key);
    return false;
}

std::optional<std::string_view> SqlitePrefStore::ReadPayload(const std::string& key, ValueType type) {
    // A value stored as another type gives nothing, so GetInt on a key written by SetString
    // returns its default.
    if (!ReadPlaintext(key) || plaintext_.empty() || plaintext_[0] != static_cast<char>(type))
        return std::nullopt;
    // The view is good only until plaintext_ is filled again by the next read or write.
    return std::string_view(plaintext_).substr(1);
}

void SqlitePrefStore::OnDamaged(const std::string& key) {
    std::string problem = fmt::format(
        "preference store {}: the value of key \"{}\" does not open (altered, cut short or sealed with "
        "another "
        "key); it reads as missing",
        databasePath_.string(), key);
    std::string failure;
    if (SetAside(key, failure)) {
        // The key may have been stuck since an earlier read; now that its row is gone, writes to
        // it need not wait.
        stuckDamaged_.erase(key);
        Report(problem + " and was moved, untouched, to the table \"damaged\"");
    } else if (stuckDamaged_.insert(key).second) {
        Report(fmt::format(
            "{}; it could not be moved aside ({}), so it stays under its key and writes to the key "
            "wait until it can be moved",
            problem, failure));
    }
}

// Inside a batch the move joins the batch's transaction, so the batch's fate is the move's.
bool SqlitePrefStore::SetAside(const std::string& key, std::string& failure) {
    // Outside a batch the copy and the deletion get their own transaction, so the value ends up in
    // exactly one of the two tables.
    const bool ownTransaction = batchDepth_ == 0;
    if (!ownTransaction) {
        if (batchFailed_) {
            failure = "the open batch of writes has failed";
            return false;
        }
    } else if (!ExecuteStep(begin_.get())) {
        failure = LastError();
        return false;
    }
    std::string foundAt = DateTime::UtcNow().ToIso8601();
    bool moved = false;
    {
        // The copy must come before the deletion, whose success would leave nothing to copy. If
        // the key has no row, both steps change nothing and still succeed.
        StatementUse copy(copyToDamaged_.get());
        copy.BindText(1, key);
        copy.BindText(2, foundAt);
        moved = copy.Step() == SQLITE_DONE;
    }
    if (moved) {
        StatementUse remove(remove_.get());
        remove.BindText(1, key);
        moved = remove.Step() == SQLITE_DONE;
    }
    if (moved && (!ownTransaction || ExecuteStep(commit_.get()))) return true;
    // Read before the rollback, whose own result would replace the message.
    failure = LastError();
    if (ownTransaction) {
        ExecuteStep(rollback_.get());
    } else {
        FailBatch();
    }
    return false;
}

// For statements that return no rows and take no parameters, such as BEGIN, COMMIT and ROLLBACK.
bool SqlitePrefStore::ExecuteStep(sqlite3_stmt* statement) {
    StatementUse use(statement);
    return use.Step() == SQLITE_DONE;
}

// SQLite keeps only the outcome of the latest call on the connection, so ask right after the
// failure and before any other statement runs.
std::string SqlitePrefStore::LastError() const {
    return sqlite3_errmsg(database_.get());
}

void SqlitePrefStore::Report(const std::string& message) const {
    // Without a handler the message goes to standard error, so that no problem passes silently.
    if (onProblem_) {
        onProblem_(message);
    } else {
        std::fprintf(stderr, "morvane: %s\n", message.c_str());
    }
}
