#include "platform/AnalyticsEventFile.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/DebugCustom.h"

bool AnalyticsEventFile::CheckWritable(std::string& error) const {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        error = "cannot create " + path_.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::ofstream out(path_, std::ios::app);
    if (!out) {
        error = "cannot open " + path_.string() + " for appending";
        return false;
    }
    return true;
}

bool AnalyticsEventFile::Append(const nlohmann::json& line) const {
    std::ofstream out(path_, std::ios::app);
    out << line.dump() << '\n';
    out.flush();
    if (out) return true;
    DebugCustom::LogError("Analytics line not written to " + path_.string());
    return false;
}
