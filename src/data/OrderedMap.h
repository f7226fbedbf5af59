#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A catalogue keyed by id that keeps the authored order: the shop pools and the weapon templates are
// walked "in catalogue order", so a plain hash or tree map would not do.
template <typename V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    // Returns false, and keeps the first value, when the key is already present.
    bool Add(std::string key, V value) {
        if (index_.contains(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    const V* Find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool Contains(std::string_view key) const { return index_.find(key) != index_.end(); }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;
};
