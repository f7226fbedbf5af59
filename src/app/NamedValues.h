#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The values and operations the console and tests can reach by name ("Time.timeScale",
// "StatsController.AddCoin"). Each answers as text; a setter or call reports a problem as text.
class NamedValues {
public:
    // A value that cannot be read yet answers a text starting with "error: ".
    using Getter = std::function<std::string()>;
    // Returns an empty string on success, else what was wrong with the value.
    using Setter = std::function<std::string(std::string_view value)>;
    // Returns the call's answer; a problem starts with "error: ".
    using Call = std::function<std::string(std::span<const std::string> args)>;

    void AddValue(const std::string& name, Getter get, Setter set = {});
    void AddCall(const std::string& name, Call call);
    void Clear();

    bool Has(const std::string& name) const { return values_.contains(name); }
    // False when the name is unknown.
    bool Get(const std::string& name, std::string& out) const;
    std::string Set(const std::string& name, std::string_view value);
    std::string Invoke(const std::string& name, std::span<const std::string> args);
    // Every value as one JSON object, texts that read as numbers or booleans written as such.
    std::string StateJson() const;
    std::vector<std::string> ValueNames() const;

private:
    struct Entry {
        Getter get;
        Setter set;
    };
    std::map<std::string, Entry> values_;
    std::map<std::string, Call> calls_;
};
