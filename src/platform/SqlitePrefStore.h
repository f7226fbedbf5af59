#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PrefStore.h"
#include "platform/SecretKeyFile.h"

struct sqlite3;
struct sqlite3_stmt;

struct StoreOptions {
    std::filesystem::path dataDirectory;
    // "game" or "ads": the database is <dataDirectory>/<storeName>.db.
    std::string storeName;
    // Empty: <dataDirectory>/morvane.key, shared by the stores of one data directory.
    std::filesystem::path keyFile;
    // Receives damaged values, lost databases and failed writes; empty writes them to stderr.
    std::function<void(const std::string& message)> onProblem;
    // The data directory held data before this launch (its key file existed): a missing, emptied or
    // unmarked database is then reported as lost instead of being taken for a new installation.
    bool dataExpected = false;
};

// The preference store on disk: one SQLite database per store, every value sealed with the key file's
// secret and bound to its key name, every write its own committed transaction unless a batch is open:
// a batch is one SQLite transaction.
class SqlitePrefStore : public PrefStore {
public:
    // Returns nothing and a message naming the file at fault when the database or the key file cannot be
    // used. Never deletes, replaces or re-keys existing data to get going: a database that is damaged,
    // belongs to another store or was lost is kept aside under a new name, the store starts empty and
    // LossNotice says so.
    static std::unique_ptr<SqlitePrefStore> Open(const StoreOptions& options, std::string& error);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    bool HasKey(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    bool SetInt(const std::string& key, int value) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    bool SetBool(const std::string& key, bool value) override;
    void DeleteKey(const std::string& key) override;
    // Values are durable once a setter returns; this only folds the journal back into the database file.
    void Flush() override;
    void BeginBatch() override;
    bool CommitBatch() override;

    const std::filesystem::path& DatabasePath() const { return databasePath_; }

    // What was kept aside and why, when an open started the store afresh; it is kept in the new database
    // and given again at every open until AcknowledgeLoss.
    const std::string& LossNotice() const { return lossNotice_; }
    void AcknowledgeLoss();

    // Values whose write failed stay in memory, are read back from there, and are written again, all in
    // one transaction, by the next write or RetryUnsavedValues; returns whether none is left.
    bool HasUnsavedValues() const { return !unsaved_.empty(); }
    bool RetryUnsavedValues();

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    enum class ValueType : char { String = 's', Int = 'i', Bool = 'b' };
    // A sealed value, or a deletion when empty.
    struct UnsavedValue {
        std::string key;
        std::optional<std::vector<unsigned char>> sealed;
    };

    SqlitePrefStore(const StoreOptions& options, std::filesystem::path databasePath);

    bool Inspect(bool dataExpected, std::string& error);
    std::string Diagnose(bool dataExpected);
    bool QueryText(const char* sql, std::string& text);
    bool KeepAside(const std::string& problem, std::string& error);
    bool OpenDatabase(std::string& error);
    bool SetUpDatabase(std::string& error);
    bool UseWriteAheadJournal(std::string& error);
    bool MarkStore(std::string& error);
    bool FinishCreation(std::string& error);
    bool ExecuteWithTexts(const char* sql, std::initializer_list<std::string_view> texts);
    bool OpenKey(std::string& error);
    bool CheckKey(std::string& error);
    bool PrepareStatements(std::string& error);
    bool Prepare(const char* sql, Statement& statement, std::string& error);
    std::optional<bool> HoldsSealedData(std::string& error);

    bool Write(const std::string& key, ValueType type, std::string_view payload);
    bool Store(const std::string& key, const std::optional<std::vector<unsigned char>>& sealed);
    bool StoreInBatch(const std::string& key, const std::optional<std::vector<unsigned char>>& sealed);
    void KeepUnsaved(const std::string& key, std::optional<std::vector<unsigned char>> sealed);
    const UnsavedValue* FindUnsaved(std::string_view key) const;
    bool ReadPlaintext(const std::string& key);
    std::optional<std::string_view> ReadPayload(const std::string& key, ValueType type);
    void OnDamaged(const std::string& key);
    bool SetAside(const std::string& key, std::string& failure);
    bool RefusedByBatch(const std::string& key);
    void FailBatch();
    bool ExecuteStep(sqlite3_stmt* statement);
    std::string LastError() const;
    void Report(const std::string& message) const;

    std::filesystem::path databasePath_;
    std::string storeName_;
    std::function<void(const std::string&)> onProblem_;
    SecretKeyFile key_;
    Database database_;
    Statement select_;
    Statement upsert_;
    Statement remove_;
    Statement copyToDamaged_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    // Damaged values that could not be moved aside yet: their keys refuse writes until the move succeeds.
    std::set<std::string, std::less<>> stuckDamaged_;
    std::vector<UnsavedValue> unsaved_;
    std::string lossNotice_;
    int batchDepth_ = 0;
    // The open is making a new installation's database, in one transaction.
    bool creating_ = false;
    // Set by the first failure in the open batch: SQLite may have rolled the transaction back already,
    // so later writes of the batch are refused rather than committed one by one.
    bool batchFailed_ = false;
    std::vector<unsigned char> sealed_;
    std::string plaintext_;
};
