# zamfor_build_paths(target NAME value [NAME value ...])
# Gives a program paths of this build (the clone, a program's file) as
# `extern "C" const char NAME[]`, declared in cmake/BuildPaths.h. Each is
# defined in a generated object of its own: given to every object as a
# define, a clone's own path would make all of them miss what another clone
# left in the compiler cache.
function(zamfor_build_paths target)
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args name value)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/build_paths/${target}_${name}.cpp)
    file(GENERATE OUTPUT ${out} CONTENT "extern \"C\" const char ${name}[] = \"${value}\";\n")
    target_sources(${target} PRIVATE ${out})
  endwhile()
  target_include_directories(${target} PRIVATE ${ZAMFOR_ROOT}/cmake)
endfunction()
