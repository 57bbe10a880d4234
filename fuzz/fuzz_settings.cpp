// The settings file: whatever Quellon.ini holds, loading gives values inside
// the load rules, and saving them back edits the file so that they load again.
#include <cstring>

#include "FuzzSupport.h"
#include "settings/Config.h"
#include "settings/PrivateProfile.h"
#include "settings/Settings.h"

using namespace zamfor;
using namespace zamfor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = ScratchDir();
    WriteBytes(dir + "/Quellon.ini", data, size);
    const CConfig config((dir + "/Zamfor.exe").c_str());
    FUZZ_CHECK(config.HasFile());

    Settings settings;
    LoadSettings(settings, config);
    const SettingsValues loaded = ValuesOf(settings);
    FUZZ_CHECK(loaded.PlaySpeed >= 1 && loaded.PlaySpeed <= 10);
    FUZZ_CHECK(loaded.numbersolve >= 0 && loaded.numbersolve <= 2);
    FUZZ_CHECK(!loaded.alwayspow || loaded.numbersolve == 2);
    FUZZ_CHECK(loaded.PlayTime >= 6 || loaded.AlwaysPlayAgain);
    FUZZ_CHECK(loaded.SoundFile.size() < CConfig::kStringCapacity);
    FUZZ_CHECK(loaded.SoundFile.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);

    // A short buffer: the copy is cut, never overrun, and always terminated.
    char small[8];
    std::memset(small, 'x', sizeof small);
    const uint32_t n = ProfileGetString("SOUND", "SoundFile:", "", small, 5, config.Path());
    FUZZ_CHECK(n < 5 && small[n] == '\0' && small[5] == 'x');

    // Saving edits the file in place; what was loaded loads again. The sound
    // file's name is left out: a value loses one pair of quotes per read.
    SaveSettings(loaded, config);
    Settings again;
    LoadSettings(again, config);
    SettingsValues reloaded = ValuesOf(again);
    reloaded.SoundFile = loaded.SoundFile;
    FUZZ_CHECK(reloaded == loaded);
    return 0;
}
