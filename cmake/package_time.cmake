# Read by cpack as it starts: the time the package's files carry, SOURCE_DATE_EPOCH, is
# the last commit's time, or midnight (UTC) of the release date where the source is not
# a git checkout. A SOURCE_DATE_EPOCH already set, by a distribution's build, is kept.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "")
  if(CPACK_OMBRIVEL_GIT)
    execute_process(COMMAND ${CPACK_OMBRIVEL_GIT} -C ${CPACK_OMBRIVEL_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    execute_process(COMMAND date -u -d ${CPACK_OMBRIVEL_DATE} +%s
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no time for the package's files: no git log, and date cannot read ${CPACK_OMBRIVEL_DATE}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
