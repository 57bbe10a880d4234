# The release: one folder a player unpacks and runs, with the files the
# program reads beside it. `cmake --install DIR --prefix OUT` lays it out;
# the `release` target also zips it as release/Zamfor-<version>.zip.
set(ZAMFOR_VERSION 7.6)
set(ZAMFOR_RELEASE_FILES
  ${ZAMFOR_ROOT}/resources/Quellon.ini
  ${ZAMFOR_ROOT}/resources/bps.txt
  ${ZAMFOR_ROOT}/resources/Quellon.wav
  ${ZAMFOR_ROOT}/resources/Zamfor.html)

install(FILES ${ZAMFOR_RELEASE_FILES} DESTINATION .)
set(release_program)
if(TARGET Zamfor)
  install(TARGETS Zamfor RUNTIME DESTINATION .)
  set(release_program COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Zamfor> Zamfor/)
endif()

set(release_root ${CMAKE_BINARY_DIR}/release)
file(MAKE_DIRECTORY ${release_root})
add_custom_target(release
  COMMAND ${CMAKE_COMMAND} -E rm -rf Zamfor Zamfor-${ZAMFOR_VERSION}.zip
  COMMAND ${CMAKE_COMMAND} -E make_directory Zamfor
  COMMAND ${CMAKE_COMMAND} -E copy ${ZAMFOR_RELEASE_FILES} Zamfor/
  ${release_program}
  COMMAND ${CMAKE_COMMAND} -E tar cf Zamfor-${ZAMFOR_VERSION}.zip --format=zip Zamfor
  WORKING_DIRECTORY ${release_root}
  COMMENT "Packing ${release_root}/Zamfor-${ZAMFOR_VERSION}.zip"
  VERBATIM)
if(TARGET Zamfor)
  add_dependencies(release Zamfor)
endif()

if(ZAMFOR_TESTS)
  set(release_has_program OFF)
  if(TARGET Zamfor)
    set(release_has_program ON)
  endif()
  add_test(NAME release_layout COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR}
           -DOUT=${CMAKE_BINARY_DIR}/release/installed -DROOT=${ZAMFOR_ROOT} -DPROGRAM=${release_has_program}
           -P ${ZAMFOR_ROOT}/tests/release/CheckLayout.cmake)
  set_tests_properties(release_layout PROPERTIES LABELS release_layout)
endif()
