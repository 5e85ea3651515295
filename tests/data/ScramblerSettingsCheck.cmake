# Runs the configure-time check of the scrambler settings on its own:
#   cmake -DOSTRAVEL_KEY_SUFFIX=... -P ScramblerSettingsCheck.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScramblerSettings.cmake)
ostravel_scrambler_defs(_defs)
message(STATUS "${_defs}")
