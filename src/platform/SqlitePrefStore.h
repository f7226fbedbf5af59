#pragma once

#include <filesystem>
#include <functional>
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
    // Receives damaged values and failed writes; empty writes them to stderr.
    std::function<void(const std::string& message)> onProblem;
};

// The preference store on disk: one SQLite database per store, every value sealed with the key file's
// secret and bound to its key name, every write its own committed transaction unless a batch is open:
// a batch is one SQLite transaction.
class SqlitePrefStore : public PrefStore {
public:
    // Returns nothing and a message naming the file at fault when the database or the key file cannot be
    // used. Never deletes, replaces or re-keys existing data to get going.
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

    SqlitePrefStore(const StoreOptions& options, std::filesystem::path databasePath);

    bool OpenDatabase(std::string& error);
    bool OpenKey(std::string& error);
    bool CheckKey(std::string& error);
    bool PrepareStatements(std::string& error);
    bool Prepare(const char* sql, Statement& statement, std::string& error);
    std::optional<bool> HoldsSealedData(std::string& error);

    bool Write(const std::string& key, ValueType type, std::string_view payload);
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
    int batchDepth_ = 0;
    // Set by the first failure in the open batch: SQLite may have rolled the transaction back already,
    // so later writes of the batch are refused rather than committed one by one.
    bool batchFailed_ = false;
    std::vector<unsigned char> sealed_;
    std::string plaintext_;
};
