// A function of a system DLL looked up at run time, for what older Windows
// (or Wine) lacks: nullptr where the module or the function is missing.
#pragma once

#include <windows.h>

namespace zamfor {

template <typename Function>
Function SystemFunction(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name))) : nullptr;
}

}  // namespace zamfor
