/*
 * Wraps a store and reports the value of each key once, before the first operation on it goes
 * through. Every keyed method calls Touch first; Touch uses Probe, which reads the inner store
 * directly.
 */
#include "app/RecordingPrefStore.h"

namespace {
using Kind = ReplayLog::StoreKind;
}  // namespace

void RecordingPrefStore::Touch(const std::string& key) {
    if (touched_.contains(key)) return;
    touched_.insert(key);
    report_(Probe(key));
}

ReplayLog::StoreValue RecordingPrefStore::Probe(const std::string& key) {
    ReplayLog::StoreValue value{storeIndex_, key, Kind::Missing, {}, 0};
    if (!inner_->HasKey(key)) return value;
    // If the key holds text, both reads return it and agree. If each read returns its own default,
    // the texts differ and the next type is tried. The number and flag reads below work the same
    // way.
    std::string text = inner_->GetString(key, std::string(1, '\x01'));
    if (text == inner_->GetString(key, std::string(1, '\x02'))) {
        value.kind = Kind::Text;
        value.text = std::move(text);
        return value;
    }
    int number = inner_->GetInt(key, 0);
    if (number == inner_->GetInt(key, 1)) {
        value.kind = Kind::Int;
        value.number = number;
        return value;
    }
    bool flag = inner_->GetBool(key, false);
    if (flag == inner_->GetBool(key, true)) {
        value.kind = Kind::Bool;
        value.number = flag ? 1 : 0;
    }
    // A key that exists but matches none of the three types is still reported as Missing.
    return value;
}

bool RecordingPrefStore::HasKey(const std::string& key) {
    Touch(key);
    return inner_->HasKey(key);
}

std::string RecordingPrefStore::GetString(const std::string& key, const std::string& defaultValue) {
    Touch(key);
    return inner_->GetString(key, defaultValue);
}

bool RecordingPrefStore::SetString(const std::string& key, const std::string& value) {
    // Touching before the write matters: afterwards the report would hold the new value instead of
    // the one the session started with.
    Touch(key);
    return inner_->SetString(key, value);
}

int RecordingPrefStore::GetInt(const std::string& key, int defaultValue) {
    Touch(key);
    return inner_->GetInt(key, defaultValue);
}

bool RecordingPrefStore::SetInt(const std::string& key, int value) {
    Touch(key);
    return inner_->SetInt(key, value);
}

bool RecordingPrefStore::GetBool(const std::string& key, bool defaultValue) {
    Touch(key);
    return inner_->GetBool(key, defaultValue);
}

bool RecordingPrefStore::SetBool(const std::string& key, bool value) {
    Touch(key);
    return inner_->SetBool(key, value);
}

void RecordingPrefStore::DeleteKey(const std::string& key) {
    // Once the key is deleted, its old value could no longer be reported.
    Touch(key);
    inner_->DeleteKey(key);
}
