#pragma once

#include <string>
#include <utility>
#include <vector>

class SqlitePrefStore;

// Keeps the player told about the preference stores. A database kept aside when a store opened is told
// in a popup once the home screen is up, and closing the popup is the acknowledgement the stores record.
// Values a failing disk refused are written again every few seconds, with a notice each time they are
// still refused and one when they are stored.
class StoreWatch {
public:
    static constexpr double RETRY_SECONDS = 3.0;

    explicit StoreWatch(std::vector<SqlitePrefStore*> stores) : stores_(std::move(stores)) {}

    // The stores' loss notices, one a line; empty when no store lost its database.
    std::string LossText() const;
    // Every frame, with the real time in seconds.
    void Update(double realtime);

private:
    void Prime();
    void TellLoss();
    bool AnyUnsaved() const;
    void RetryWrites(double realtime);

    std::vector<SqlitePrefStore*> stores_;
    bool primed_ = false;
    bool lossTold_ = false;
    bool unsaved_ = false;
    double lastRetry_ = 0.0;
};
