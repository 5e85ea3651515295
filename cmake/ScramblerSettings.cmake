# Checks the build settings of the player-file scrambler and turns them into
# compile definitions. A bad value stops the configure. Characters travel as
# their character codes: written as a character, a "#" in a definition is
# read as the start of a comment by make and silently dropped.

# Defaults for script mode (cmake -P), where there is no cache.
foreach(_pair KEY_SUFFIX=~ FILE_CHECK_TEXT=4719 SP_SLOT_MUL=37 SP_SLOT_ADD=11 MP_SLOT_MUL=53 MP_SLOT_ADD=29
        SP_ROW_MUL=13 SP_ROW_ADD=5 MP_ROW_MUL=19 MP_ROW_ADD=17 SLOT_MARKER_BASE=f ROW_MARKER_BASE=Q)
  string(FIND "${_pair}" "=" _eq)
  string(SUBSTRING "${_pair}" 0 ${_eq} _name)
  math(EXPR _eq "${_eq} + 1")
  string(SUBSTRING "${_pair}" ${_eq} -1 _value)
  if(NOT DEFINED OSTRAVEL_${_name})
    set(OSTRAVEL_${_name} "${_value}")
  endif()
endforeach()

# The code of the one printable ASCII character in var.
function(_ostravel_char_code var out)
  string(LENGTH "${${var}}" _n)
  if(NOT _n EQUAL 1)
    message(FATAL_ERROR "${var} must be exactly one character (it is \"${${var}}\")")
  endif()
  string(HEX "${${var}}" _hex)
  math(EXPR _code "0x${_hex}")
  if(_code LESS 32 OR _code GREATER 126)
    message(FATAL_ERROR "${var} must be a printable ASCII character")
  endif()
  set(${out} ${_code} PARENT_SCOPE)
endfunction()

# mul * n + add must lie in lo..hi for n = 1..count.
function(_ostravel_formula prefix count lo hi)
  foreach(_v ${prefix}_MUL ${prefix}_ADD)
    if(NOT "${${_v}}" MATCHES "^-?[0-9]+$")
      message(FATAL_ERROR "${_v} must be a whole number (it is \"${${_v}}\")")
    endif()
  endforeach()
  foreach(_n RANGE 1 ${count})
    math(EXPR _k "${${prefix}_MUL} * ${_n} + ${${prefix}_ADD}")
    if(_k LESS ${lo} OR _k GREATER ${hi})
      message(FATAL_ERROR "${prefix}_MUL * ${_n} + ${prefix}_ADD is ${_k}, outside ${lo}..${hi}")
    endif()
  endforeach()
endfunction()

function(ostravel_scrambler_defs out)
  _ostravel_char_code(OSTRAVEL_KEY_SUFFIX _suffix)
  if(_suffix GREATER_EQUAL 48 AND _suffix LESS_EQUAL 57)
    message(FATAL_ERROR "OSTRAVEL_KEY_SUFFIX must not be a digit")
  endif()

  if(NOT "${OSTRAVEL_FILE_CHECK_TEXT}" MATCHES "^[0-9][0-9][0-9][0-9]$")
    message(FATAL_ERROR "OSTRAVEL_FILE_CHECK_TEXT must be four digits (it is \"${OSTRAVEL_FILE_CHECK_TEXT}\")")
  endif()
  foreach(_i RANGE 0 3)
    string(SUBSTRING "${OSTRAVEL_FILE_CHECK_TEXT}" ${_i} 1 _d)
    string(REGEX MATCHALL "${_d}" _same "${OSTRAVEL_FILE_CHECK_TEXT}")
    list(LENGTH _same _times)
    if(_times GREATER 1)
      message(FATAL_ERROR "OSTRAVEL_FILE_CHECK_TEXT must have four different digits")
    endif()
  endforeach()

  _ostravel_formula(OSTRAVEL_SP_SLOT 10 0 999)
  _ostravel_formula(OSTRAVEL_MP_SLOT 10 0 999)
  _ostravel_formula(OSTRAVEL_SP_ROW 4 0 99)
  _ostravel_formula(OSTRAVEL_MP_ROW 4 0 99)

  _ostravel_char_code(OSTRAVEL_SLOT_MARKER_BASE _slot)
  _ostravel_char_code(OSTRAVEL_ROW_MARKER_BASE _row)
  math(EXPR _slot_last "${_slot} + 10")
  math(EXPR _row_last "${_row} + 4")
  if(_slot LESS 32 OR _slot_last GREATER 126 OR _row LESS 32 OR _row_last GREATER 126)
    message(FATAL_ERROR "the marker bases plus 1..10 (slots) and 1..4 (rows) must stay printable ASCII")
  endif()

  set(${out}
    OSTRAVEL_KEY_SUFFIX=${_suffix}
    "OSTRAVEL_FILE_CHECK_TEXT=\"${OSTRAVEL_FILE_CHECK_TEXT}\""
    OSTRAVEL_SP_SLOT_MUL=${OSTRAVEL_SP_SLOT_MUL}
    OSTRAVEL_SP_SLOT_ADD=${OSTRAVEL_SP_SLOT_ADD}
    OSTRAVEL_MP_SLOT_MUL=${OSTRAVEL_MP_SLOT_MUL}
    OSTRAVEL_MP_SLOT_ADD=${OSTRAVEL_MP_SLOT_ADD}
    OSTRAVEL_SP_ROW_MUL=${OSTRAVEL_SP_ROW_MUL}
    OSTRAVEL_SP_ROW_ADD=${OSTRAVEL_SP_ROW_ADD}
    OSTRAVEL_MP_ROW_MUL=${OSTRAVEL_MP_ROW_MUL}
    OSTRAVEL_MP_ROW_ADD=${OSTRAVEL_MP_ROW_ADD}
    OSTRAVEL_SLOT_MARKER_BASE=${_slot}
    OSTRAVEL_ROW_MARKER_BASE=${_row}
    PARENT_SCOPE)
endfunction()
