#include "platform/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <charconv>
#include <cstdio>
#include <span>

#include <fmt/format.h>

#include "platform/DataDirectory.h"
#include "platform/DateTime.h"

namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;
constexpr std::string_view KEY_CHECK_NAME = "key_check";
// Associated data of the key check; no preference key can collide with it, they live in another table.
constexpr std::string_view KEY_CHECK_BINDING = "morvane key check";

// A damaged value is moved, blob untouched, from `prefs` to `damaged` the first time a read finds it. The
// key then reads as missing and the game may write it afresh without touching the evidence, which stays
// for inspection; reads and writes never delete or overwrite a row of `damaged`.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS damaged(id INTEGER PRIMARY KEY, key TEXT NOT NULL, value BLOB, found_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);
)sql";

class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() { sqlite3_reset(statement_); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void BindText(int index, std::string_view text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    void BindBlob(int index, std::span<const unsigned char> blob) {
        sqlite3_bind_blob(statement_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
    }
    int Step() { return sqlite3_step(statement_); }
    std::span<const unsigned char> ColumnBlob(int column) {
        const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(statement_, column));
        return {data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
    }

private:
    sqlite3_stmt* statement_;
};

// SQLite creates files readable by everyone; the store's file starts private instead, and its journal
// files copy that mode.
void CreatePrivateFile(const std::filesystem::path& path) {
    int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) close(fd);
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

void SqlitePrefStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void SqlitePrefStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefStore::SqlitePrefStore(const StoreOptions& options, std::filesystem::path databasePath)
    : databasePath_(std::move(databasePath)),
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
    if (!store->OpenDatabase(error) || !store->OpenKey(error) || !store->CheckKey(error) ||
        !store->PrepareStatements(error)) {
        return nullptr;
    }
    return store;
}

bool SqlitePrefStore::OpenDatabase(std::string& error) {
    CreatePrivateFile(databasePath_);
    sqlite3* handle = nullptr;
    int result =
        sqlite3_open_v2(databasePath_.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database_.reset(handle);
    if (result != SQLITE_OK) {
        error = fmt::format("cannot open the preference store {}: {}", databasePath_.string(),
                            handle ? sqlite3_errmsg(handle) : sqlite3_errstr(result));
        return false;
    }
    sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
    Statement journalMode;
    // The first statement reads the file header, so a file that is not a database fails here, untouched.
    if (!Prepare("PRAGMA journal_mode=WAL", journalMode, error)) return false;
    StatementUse use(journalMode.get());
    if (use.Step() != SQLITE_ROW ||
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(journalMode.get(), 0))) != "wal") {
        error = fmt::format("the preference store {} cannot use a write-ahead journal: {}",
                            databasePath_.string(), LastError());
        return false;
    }
    if (sqlite3_exec(handle, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(handle, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error =
            fmt::format("cannot prepare the preference store {}: {}", databasePath_.string(), LastError());
        return false;
    }
    return true;
}

bool SqlitePrefStore::OpenKey(std::string& error) {
    if (key_.Exists()) return key_.Load(error);
    std::optional<bool> holdsData = HoldsSealedData(error);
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
        if (key_.Open(selectUse.ColumnBlob(0), KEY_CHECK_BINDING, plaintext_)) return true;
        error = fmt::format(
            "the key file {} does not open the preference store {} (it was replaced or belongs "
            "to other data); restore the matching key file",
            key_.Path().string(), databasePath_.string());
        return false;
    }
    if (result == SQLITE_DONE) {
        Statement insert;
        if (!Prepare("INSERT INTO meta(name, value) VALUES(?1, ?2)", insert, error)) return false;
        key_.Seal({}, KEY_CHECK_BINDING, sealed_);
        StatementUse insertUse(insert.get());
        insertUse.BindText(1, KEY_CHECK_NAME);
        insertUse.BindBlob(2, sealed_);
        if (insertUse.Step() == SQLITE_DONE) return true;
    }
    error = fmt::format("cannot read the preference store {}: {}", databasePath_.string(), LastError());
    return false;
}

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

bool SqlitePrefStore::HasKey(const std::string& key) {
    return ReadPlaintext(key);
}

std::string SqlitePrefStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::optional<std::string_view> payload = ReadPayload(key, ValueType::String);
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
    return failure == std::errc() && end == payload->data() + payload->size() ? value : defaultValue;
}

bool SqlitePrefStore::SetInt(const std::string& key, int value) {
    char text[16];
    auto written = std::to_chars(text, text + sizeof text, value);
    return Write(key, ValueType::Int, std::string_view(text, written.ptr));
}

bool SqlitePrefStore::GetBool(const std::string& key, bool defaultValue) {
    std::optional<std::string_view> payload = ReadPayload(key, ValueType::Bool);
    if (!payload || (*payload != "0" && *payload != "1")) return defaultValue;
    return *payload == "1";
}

bool SqlitePrefStore::SetBool(const std::string& key, bool value) {
    return Write(key, ValueType::Bool, value ? "1" : "0");
}

void SqlitePrefStore::DeleteKey(const std::string& key) {
    if (RefusedByBatch(key)) return;
    StatementUse use(remove_.get());
    use.BindText(1, key);
    if (use.Step() != SQLITE_DONE) {
        Report(fmt::format("preference store {}: cannot delete key \"{}\": {}", databasePath_.string(), key,
                           LastError()));
        FailBatch();
    }
}

void SqlitePrefStore::Flush() {
    if (sqlite3_wal_checkpoint_v2(database_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
        SQLITE_OK) {
        Report(fmt::format("preference store {}: cannot fold the journal into the database: {}",
                           databasePath_.string(), LastError()));
    }
}

void SqlitePrefStore::BeginBatch() {
    if (batchDepth_++ > 0) return;
    batchFailed_ = false;
    if (!ExecuteStep(begin_.get())) {
        Report(fmt::format("preference store {}: cannot begin a batch of writes: {}", databasePath_.string(),
                           LastError()));
        batchFailed_ = true;
    }
}

bool SqlitePrefStore::CommitBatch() {
    if (batchDepth_ == 0) return true;
    if (--batchDepth_ > 0) return !batchFailed_;
    if (!batchFailed_) {
        if (ExecuteStep(commit_.get())) return true;
        Report(fmt::format("preference store {}: a batch of writes was not stored: {}",
                           databasePath_.string(), LastError()));
    } else {
        Report(fmt::format("preference store {}: a batch of writes was not stored: one of them failed",
                           databasePath_.string()));
    }
    if (!sqlite3_get_autocommit(database_.get())) ExecuteStep(rollback_.get());
    batchFailed_ = false;
    return false;
}

bool SqlitePrefStore::RefusedByBatch(const std::string& key) {
    if (batchDepth_ == 0 || !batchFailed_) return false;
    Report(fmt::format("preference store {}: key \"{}\" was not written: its batch has already failed",
                       databasePath_.string(), key));
    return true;
}

void SqlitePrefStore::FailBatch() {
    if (batchDepth_ > 0) batchFailed_ = true;
}

// The stored plaintext is one type letter followed by the value's text.
bool SqlitePrefStore::Write(const std::string& key, ValueType type, std::string_view payload) {
    if (RefusedByBatch(key)) return false;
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
    plaintext_.assign(1, static_cast<char>(type));
    plaintext_.append(payload);
    key_.Seal(plaintext_, key, sealed_);
    StatementUse use(upsert_.get());
    use.BindText(1, key);
    use.BindBlob(2, sealed_);
    if (use.Step() == SQLITE_DONE) return true;
    Report(fmt::format("preference store {}: cannot store key \"{}\": {}", databasePath_.string(), key,
                       LastError()));
    FailBatch();
    return false;
}

bool SqlitePrefStore::ReadPlaintext(const std::string& key) {
    bool damaged = false;
    {
        StatementUse use(select_.get());
        use.BindText(1, key);
        int result = use.Step();
        if (result == SQLITE_ROW) {
            if (key_.Open(use.ColumnBlob(0), key, plaintext_)) return true;
            damaged = true;
        } else if (result != SQLITE_DONE) {
            Report(fmt::format("preference store {}: cannot read key \"{}\": {}", databasePath_.string(), key,
                               LastError()));
        }
    }
    if (damaged) OnDamaged(key);
    return false;
}

std::optional<std::string_view> SqlitePrefStore::ReadPayload(const std::string& key, ValueType type) {
    if (!ReadPlaintext(key) || plaintext_.empty() || plaintext_[0] != static_cast<char>(type))
        return std::nullopt;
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
    failure = LastError();
    if (ownTransaction) {
        ExecuteStep(rollback_.get());
    } else {
        FailBatch();
    }
    return false;
}

bool SqlitePrefStore::ExecuteStep(sqlite3_stmt* statement) {
    StatementUse use(statement);
    return use.Step() == SQLITE_DONE;
}

std::string SqlitePrefStore::LastError() const {
    return sqlite3_errmsg(database_.get());
}

void SqlitePrefStore::Report(const std::string& message) const {
    if (onProblem_) {
        onProblem_(message);
    } else {
        std::fprintf(stderr, "morvane: %s\n", message.c_str());
    }
}
