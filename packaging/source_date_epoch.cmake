# The time every file in the package carries, in seconds since 1970, set as
# CPACK_MOTION_PLAN_SOURCE_DATE_EPOCH, which CPackConfig.cmake hands on to
# cpack: the time of the changelog's top entry, which a tarball carries as
# well as a clone does, so that every build of the same sources gives the
# same package; or SOURCE_DATE_EPOCH, when it is set as cmake runs.
block(PROPAGATE CPACK_MOTION_PLAN_SOURCE_DATE_EPOCH)
set(changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
# A new entry brings a new time.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})

# The first trailer line is the top entry's. It must be well formed: a
# later, well-formed one would give an older version's time.
file(READ ${changelog} entries)
string(REGEX MATCH "\n -- [^\n]*" trailer "${entries}")
string(STRIP "${trailer}" trailer)
set(date "[A-Z][a-z][a-z], [0-9][0-9]? [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9]")
set(time "[0-9][0-9]:[0-9][0-9]:[0-9][0-9] [+-][0-9][0-9][0-9][0-9]")
if(NOT trailer MATCHES "^-- [^<]+ <[^>]+>  (${date} ${time})$")
  set(found "it has none")
  if(trailer)
    set(found "the first reads '${trailer}'")
  endif()
  message(FATAL_ERROR "${changelog}: the package's time comes from the top entry's trailer "
                      "line, which must read like ' -- name <mail>  Thu, 17 Dec 2026 "
                      "12:00:00 +0000'; ${found}")
endif()
# Debian's coreutils reads the date as the changelog writes it.
execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s RESULT_VARIABLE failed
                OUTPUT_VARIABLE CPACK_MOTION_PLAN_SOURCE_DATE_EPOCH
                ERROR_VARIABLE why OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_STRIP_TRAILING_WHITESPACE)
if(failed)
  message(FATAL_ERROR "${changelog}: cannot read the top entry's date: ${why}")
endif()

if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '$ENV{SOURCE_DATE_EPOCH}', not seconds since 1970")
  endif()
  set(CPACK_MOTION_PLAN_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
endif()
endblock()
