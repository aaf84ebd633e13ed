// libFuzzer entry point for the save-file decoder. Any input must be decoded or refused without
// a crash, an over-read or an oversized allocation; a record that is accepted must come back
// unchanged after being written and read again.
#include "engine/DeviceClock.h"
#include "game/save/NrbfDocument.h"
#include "game/save/NrbfReader.h"
#include "game/save/SaveCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using vorna::SaveCodec;

namespace {
[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "save fuzz: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vorna::FixedDeviceClock clock = [] {
        vorna::FixedDeviceClock c;
        c.offsetMinutes = 60;
        return c;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    vorna::NrbfDocument doc;
    std::string error;
    if (!vorna::NrbfReader::Read(bytes, doc, error) && error.empty()) Broken("a refusal without a reason");

    const SaveCodec::Decoded d = SaveCodec::Decode(bytes, clock);
    switch (d.kind) {
        case SaveCodec::Decoded::Kind::Error:
            if (d.error.empty()) Broken("a refusal without a reason");
            if (!(d.player == vorna::PlayerData{}) || !(d.quest == vorna::QuestData{}))
                Broken("a partial record");
            break;
        case SaveCodec::Decoded::Kind::Player: {
            SaveCodec::Decoded again = SaveCodec::Decode(SaveCodec::EncodePlayer(d.player), clock);
            if (again.kind != d.kind || !(again.player == d.player))
                Broken("a player record changed on rewriting");
            break;
        }
        case SaveCodec::Decoded::Kind::Quest: {
            SaveCodec::Decoded again = SaveCodec::Decode(SaveCodec::EncodeQuest(d.quest), clock);
            if (again.kind != d.kind || !(again.quest == d.quest))
                Broken("a quest record changed on rewriting");
            break;
        }
    }
    return 0;
}
