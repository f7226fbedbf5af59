/*
 * Reads each member of clips as a sound description stored under its member name, then makes sure
 * that the clips the game asks for by name are present.
 */
#include "data/DataSound.h"

#include <string>

#include "data/JsonObject.h"

void DataSound::Read(const JsonValue& root, DataSound& out) {
    JsonObject file = root.AsObject();
    const JsonValue clips = file.Field("clips");
    JsonObject list = clips.AsObject();
    for (const std::string& name : clips.MemberNames()) {
        const JsonValue entry = list.Field(name);
        ClipDesc desc;
        std::string error;
        // The null test must stay first, because the node is dereferenced right after it.
        if (entry.Node() == nullptr || !ClipDesc::FromJson(name, *entry.Node(), desc, error)) {
            entry.Fail(error);
            return;
        }
        out.clips.Add(name, std::move(desc));
    }
    for (std::string_view name : REQUIRED_CLIPS) {
        // Testing FileOk each time means only the first missing clip is reported.
        if (clips.FileOk() && !out.clips.Contains(name)) clips.Fail("missing clip \"" + std::string(name) + "\"");
    }
    file.RejectUnknownFields();
}
