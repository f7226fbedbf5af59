/*
 * Measures writing a 4096-byte value through the preference store, then the same size of write in
 * plain SQLite and sealing alone, to show where the store's time goes. Each benchmark works in its
 * own temporary directory and draws values from the same kind of eight-value cycle. Setup happens
 * before the timed loop, and a failure to open the store or database or to create the key skips
 * the benchmark with an error.
 */
#include <sqlite3.h>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/SecretKeyFile.h"
#include "platform/SqlitePrefStore.h"

namespace {

constexpr std::size_t VALUE_BYTES = 4096;
constexpr const char* PROFILE_KEY = "PLAYER_DATA_com.zeph.morvane.survival";

class BenchDirectory {
public:
    BenchDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "morvane-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern itself becomes the path. On failure
        // path_ stays empty and the destructor has nothing to remove.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchDirectory() {
        // With an error code, a failed removal is reported there instead of being thrown out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the directory while the other object still used it.
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Successive writes differ in every byte, as sealed values always do: SQLite skips rewriting the pages of
// an updated value whose bytes did not change, which would flatter the unsealed commit.
class ValueCycle {
public:
    ValueCycle() {
        for (std::size_t k = 0; k < values_.size(); ++k) {
            values_[k].resize(VALUE_BYTES);
            // The cast keeps the low byte. Byte 10 is 310, stored as 54, in value 0 and 327,
            // stored as 71, in value 1; the offsets 0 to 119 keep all eight values apart at every
            // position.
            for (std::size_t j = 0; j < VALUE_BYTES; ++j) values_[k][j] = static_cast<char>(j * 31 + k * 17);
        }
    }
    // Returns a reference to a value built beforehand, so neither filling nor copying it is timed.
    const std::string& Next() { return values_[next_++ % values_.size()]; }

private:
    std::array<std::string, 8> values_;
    std::size_t next_ = 0;
};

void SqlitePrefStoreSetString4K(benchmark::State& state) {
    // Declared before the store, so the store is destroyed first and the files are removed after
    // it.
    BenchDirectory directory;
    std::string error;
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open({directory.Path(), "game", {}, {}}, error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    ValueCycle values;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->SetString(PROFILE_KEY, values.Next()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * VALUE_BYTES));
}

// The same write-ahead commit with no sealing, for comparison.
void PlainWalCommit4K(benchmark::State& state) {
    BenchDirectory directory;
    sqlite3* database = nullptr;
    std::string path = (directory.Path() / "plain.db").string();
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_open(path.c_str(), &database) != SQLITE_OK ||
        sqlite3_exec(database,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL);",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(
            database,
            "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
            "excluded.value",
            -1, &upsert, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is read before the close. No statement
        // exists on these paths, so none needs finalizing.
        state.SkipWithError(sqlite3_errmsg(database));
        sqlite3_close(database);
        return;
    }
    ValueCycle values;
    for (auto _ : state) {
        const std::string& value = values.Next();
        // SQLITE_STATIC makes SQLite use the caller's bytes without a copy; they must stay
        // unchanged until the step is done, which holds as values outlives the loop.
        sqlite3_bind_text(upsert, 1, PROFILE_KEY, -1, SQLITE_STATIC);
        sqlite3_bind_blob(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        // Outside an explicit transaction each step commits by itself: the first inserts the row,
        // later ones update it.
        benchmark::DoNotOptimize(sqlite3_step(upsert));
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(upsert);
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    sqlite3_finalize(upsert);
    sqlite3_close(database);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * VALUE_BYTES));
}

void SealOnly4K(benchmark::State& state) {
    BenchDirectory directory;
    SecretKeyFile key(directory.Path() / "bench.key");
    std::string error;
    if (!key.Create(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ValueCycle values;
    // Kept outside the loop so that its storage can be reused between iterations.
    std::vector<unsigned char> sealed;
    for (auto _ : state) {
        key.Seal(values.Next(), PROFILE_KEY, sealed);
        benchmark::DoNotOptimize(sealed.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * VALUE_BYTES));
}

// Each repetition runs the whole function again, with a new directory, and only aggregates such as
// mean and deviation are reported.
constexpr int REPETITIONS = 10;

BENCHMARK(SqlitePrefStoreSetString4K)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainWalCommit4K)
    ->Repetitions(REPETITIONS)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SealOnly4K)->Repetitions(REPETITIONS)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
