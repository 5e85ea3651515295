# libFuzzer harnesses, one per reader of outside input, built only with
# -DOSTRAVEL_FUZZ=ON and clang in a build folder of their own (scripts/fuzz.sh
# does both, in build/fuzz). The list of harnesses is Harnesses.cmake; the
# normal test build replays their start inputs and saved crash inputs
# (tests/fuzz/CMakeLists.txt).
include(${CMAKE_SOURCE_DIR}/tests/fuzz/Harnesses.cmake)

set(_fz_src ${CMAKE_SOURCE_DIR}/tests/fuzz)
set(OSTRAVEL_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzzers)
file(MAKE_DIRECTORY ${OSTRAVEL_FUZZ_DIR})

ostravel_fuzz_seed_tool()
add_custom_target(ostravel_fuzz_seeds
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:ostravel-fuzz-seeds> ${OSTRAVEL_APP_DIR} ${OSTRAVEL_FUZZ_DIR}/seeds
  COMMENT "Writing the fuzzers' start inputs"
  VERBATIM)
add_dependencies(ostravel_fuzz_seeds ostravel-fuzz-seeds ostravel_assets_generated)

set(_fz_list "")
set(_fz_targets "")
list(LENGTH OSTRAVEL_FUZZERS _fz_n)
math(EXPR _fz_last "${_fz_n} - 1")
foreach(i RANGE 0 ${_fz_last} 3)
  math(EXPR i1 "${i} + 1")
  math(EXPR i2 "${i} + 2")
  list(GET OSTRAVEL_FUZZERS ${i} _name)
  list(GET OSTRAVEL_FUZZERS ${i1} _maxlen)
  list(GET OSTRAVEL_FUZZERS ${i2} _dict)
  add_executable(fuzz_${_name} ${_fz_src}/fuzz_${_name}.cpp)
  target_link_libraries(fuzz_${_name} PRIVATE ostravel_all)
  target_link_options(fuzz_${_name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(fuzz_${_name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${_fz_src})
  set_target_properties(fuzz_${_name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${OSTRAVEL_FUZZ_DIR})
  add_dependencies(fuzz_${_name} ostravel_fuzz_seeds)
  set(_dict_path "-")
  if(NOT _dict STREQUAL "-")
    set(_dict_path ${_fz_src}/dict/${_dict}.dict)
  endif()
  string(APPEND _fz_list "${_name} ${_maxlen} ${_dict_path}\n")
  list(APPEND _fz_targets fuzz_${_name})
endforeach()
# What scripts/fuzz.sh runs: one line per harness, "name max_len dictionary".
file(WRITE ${OSTRAVEL_FUZZ_DIR}/harnesses.txt "${_fz_list}")
add_custom_target(fuzzers DEPENDS ${_fz_targets})
