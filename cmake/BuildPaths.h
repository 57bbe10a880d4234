// Paths of this build, each defined only for the programs given it by
// zamfor_build_paths (cmake/BuildPaths.cmake).
#pragma once

extern "C" {
extern const char ZAMFOR_SOURCE_DIR[];           // the clone
extern const char ZAMFOR_RESOURCE_BITMAP_DIR[];  // the simulated game's pictures
extern const char ZAMFOR_RESOURCES_DIR[];
extern const char ZAMFOR_DEFAULT_BPS[];          // the shipped cell layout
extern const char ZAMFOR_TOOL[];
extern const char ZAMFOR_TOOL_EXE[];
extern const char ZAMFOR_EXE[];
extern const char POPPITSIM_EXE[];
}
