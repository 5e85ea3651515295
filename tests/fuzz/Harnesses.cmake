# The fuzz harnesses: one file each, tests/fuzz/fuzz_<name>.cpp, defining
# LLVMFuzzerTestOneInput and checking properties with FUZZ_CHECK (FuzzKit.h).
#
# To add a harness: write tests/fuzz/fuzz_<name>.cpp, add one line to the list
# below, and if it helps add tests/fuzz/dict/<dictionary>.dict and make
# MakeSeeds.cpp write start inputs into <seeds>/<name>/. scripts/fuzz.sh runs
# every harness of the list, and the normal tests replay its start inputs and
# the inputs saved in tests/fuzz/regressions/<name>/; nothing else needs an edit.
set(OSTRAVEL_FUZZERS
  # name              largest input (bytes)   dictionary (- for none)
  playerfile          8192                    playerfile
  playerfile_records  8192                    playerfile
  resources           65536                   resources
  pictures            65536                   pictures
  wave                65536                   wave
  text                512                     -
  netlines            16384                   netlines
)

# The names alone, in list order.
set(OSTRAVEL_FUZZER_NAMES "")
list(LENGTH OSTRAVEL_FUZZERS _fz_n)
math(EXPR _fz_last "${_fz_n} - 1")
foreach(_i RANGE 0 ${_fz_last} 3)
  list(GET OSTRAVEL_FUZZERS ${_i} _name)
  list(APPEND OSTRAVEL_FUZZER_NAMES ${_name})
endforeach()

# The tool that writes the start inputs with the project's own writers.
macro(ostravel_fuzz_seed_tool)
  if(NOT TARGET ostravel-fuzz-seeds)
    add_executable(ostravel-fuzz-seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/MakeSeeds.cpp)
    target_link_libraries(ostravel-fuzz-seeds PRIVATE ostravel_all)
    target_include_directories(ostravel-fuzz-seeds PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/fuzz)
    if(TARGET ostravel_assets_generated)
      add_dependencies(ostravel-fuzz-seeds ostravel_assets_generated)
    endif()
  endif()
endmacro()
