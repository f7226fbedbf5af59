// The stored profile as the game reads it back: any text, decoded member by member into DataPlayer.
// What the decoder keeps must survive a save and a second read unchanged.
#include "FuzzSupport.h"
#include "platform/JsonHelpers.h"
#include "profile/DataPlayer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<nlohmann::json> json = JsonParse(fuzz::Text(data, size));
    if (!json || !json->is_object()) return 0;
    DataPlayer first;
    FromJson(*json, first, [](const std::string& message) {
        fuzz::Require(!message.empty(), "every profile problem has a message");
    });
    const nlohmann::json saved = ToJson(first);
    DataPlayer second;
    FromJson(nlohmann::json::parse(saved.dump()), second,
             [](const std::string&) { fuzz::Require(false, "a saved profile reads back without problems"); });
    fuzz::Require(ToJson(second) == saved, "a saved profile reads back unchanged");
    return 0;
}
