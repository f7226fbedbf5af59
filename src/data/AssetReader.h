#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>

#include "data/JsonValue.h"

class Localization;

// One authored JSON file being read: holds the parsed document and the first error found in it,
// already written as "file: json-path: message". Later errors are dropped so that the person sees
// the cause, not its consequences.
class AssetReader {
public:
    explicit AssetReader(std::string fileName, const Localization* texts = nullptr)
        : fileName_(std::move(fileName)), texts_(texts) {}

    // Reads dataDir/fileName and parses it; false (with the error recorded) when that fails.
    bool LoadFile(const std::string& dataDir);
    // Only reads dataDir/fileName, for a reader of its own; false (with the error recorded) when that fails.
    bool ReadFile(const std::string& dataDir, std::string& text);
    bool LoadText(std::string_view text);

    JsonValue Root() { return JsonValue(&document_, "", this); }

    void Fail(std::string_view path, std::string_view message);
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& FileName() const { return fileName_; }
    // The English texts that text keys are checked against; none means no key is known.
    const Localization* Texts() const { return texts_; }

private:
    std::string fileName_;
    const Localization* texts_;
    nlohmann::json document_;
    std::string error_;
};
