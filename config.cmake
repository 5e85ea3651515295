# Build settings of the player-file scrambler. Files written with one set of
# values can be read only with the same values.
set(OSTRAVEL_KEY_SUFFIX "~" CACHE STRING "One non-digit character appended to every scrambler key")
set(OSTRAVEL_FILE_CHECK_TEXT "4719" CACHE STRING "Four distinct digits of the check key")
set(OSTRAVEL_SP_SLOT_MUL 37 CACHE STRING "Campaign deck slot key: mul * slot + add (0..999)")
set(OSTRAVEL_SP_SLOT_ADD 11 CACHE STRING "")
set(OSTRAVEL_MP_SLOT_MUL 53 CACHE STRING "Network deck slot key: mul * slot + add (0..999)")
set(OSTRAVEL_MP_SLOT_ADD 29 CACHE STRING "")
set(OSTRAVEL_SP_ROW_MUL 13 CACHE STRING "Campaign collection row key: mul * row + add (0..99)")
set(OSTRAVEL_SP_ROW_ADD 5 CACHE STRING "")
set(OSTRAVEL_MP_ROW_MUL 19 CACHE STRING "Network collection row key: mul * row + add (0..99)")
set(OSTRAVEL_MP_ROW_ADD 17 CACHE STRING "")
set(OSTRAVEL_SLOT_MARKER_BASE "f" CACHE STRING "Deck entry marker: this character + slot")
set(OSTRAVEL_ROW_MARKER_BASE "Q" CACHE STRING "Count entry marker: this character + row")

include(${CMAKE_SOURCE_DIR}/cmake/ScramblerSettings.cmake)
ostravel_scrambler_defs(_scrambler_defs)
# The data library and everything built after it (the tests' own decoder)
# see the same values.
target_compile_definitions(ostravel_data PRIVATE ${_scrambler_defs})
add_compile_definitions(${_scrambler_defs})
