// Level records: one entry (what --level-record reads) and the whole list of data/levels.json.
#include <string>

#include "FuzzTarget.h"
#include "board/LevelStat.h"
#include "platform/core/Log.h"
#include "progress/LevelRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::SetEcho(false);
    const std::string_view text = AsText(data, size);
    LevelStat record;
    std::string error;
    if (!LevelStat::ReadRecord(text, record, error) && error.empty()) __builtin_trap();  // a refusal says why
    (void)LevelRecords::Parse(text);
    return 0;
}
