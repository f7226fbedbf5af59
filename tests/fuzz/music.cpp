// One track of assets/music: the JSON arrangement and the note text of its patterns, made into a score.
#include "FuzzSupport.h"
#include "data/AssetReader.h"
#include "data/MusicTrackReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AssetReader reader("music/fuzz.json");
    std::shared_ptr<const MusicScore> score;
    if (reader.LoadText(fuzz::Text(data, size))) score = MusicTrackReader::Read(reader.Root());
    fuzz::Require((score != nullptr) == reader.Ok(), "a track is refused exactly when a problem is named");
    return 0;
}
