// Raw bytes as a player file, loaded with each of a few PINs.
#include "PlayerFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::Init();
    fuzzkit::CheckFile(fuzzkit::Bytes(data, size));
    return 0;
}
