# cmake -DSOURCE=FILE -DOUTPUT=FILE.gz [-DMAN_VERSION=x.y.z] -P Compress.cmake
# Writes SOURCE compressed with gzip -9n (no name, no time stamp: the same text gives the same bytes), as
# Debian wants man pages and changelogs. With MAN_VERSION, SOURCE is a man page whose .TH line's fourth
# field ("Multiplayer Mission Utility x.y.z") is set to that version first.

file(READ ${SOURCE} text)
if(DEFINED MAN_VERSION)
  set(pattern "(\\.TH [^\n]*\"Multiplayer Mission Utility )[^\"]*\"")
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${SOURCE}: no .TH line with \"Multiplayer Mission Utility <version>\"")
  endif()
  string(REGEX REPLACE "${pattern}" "\\1${MAN_VERSION}\"" text "${text}")
endif()
get_filename_component(name ${OUTPUT} NAME_WLE)
set(plain ${OUTPUT}.tmp/${name})
file(WRITE ${plain} "${text}")
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9n -c ${plain} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
file(REMOVE_RECURSE ${OUTPUT}.tmp)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "gzip failed on ${SOURCE}")
endif()
